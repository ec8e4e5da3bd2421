#pragma once
// Runs one disabled test of this test program in a child process under another locale (the locale is
// read once per process) and returns the lines of its output that begin with one of the prefixes.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <initializer_list>
#include <string>

namespace pendrava::testing {

inline std::string RunChildUnderLocale(const QString& locale, const QString& disabledTest,
                                       std::initializer_list<const char*> prefixes)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", locale);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=" + disabledTest, "--gtest_also_run_disabled_tests"});
    if (!child.waitForFinished(60000))
        return "child did not finish";
    std::string lines;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        for (const char* prefix : prefixes)
            if (line.startsWith(prefix))
                lines += line.toStdString() + "\n";
    return lines;
}

} // namespace pendrava::testing
