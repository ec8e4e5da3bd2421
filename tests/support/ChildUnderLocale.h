#pragma once
// Runs one disabled test of this test program in a child process with an environment variable set
// (a locale or a scale factor, which a process reads once, at start) and returns the lines of its
// output that begin with one of the prefixes, together with the child's gtest failure lines.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <initializer_list>
#include <string>

namespace pendrava::testing {

inline std::string RunChildWithVariable(const QString& name, const QString& value, const QString& disabledTest,
                                        std::initializer_list<const char*> prefixes)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(name, value);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=" + disabledTest, "--gtest_also_run_disabled_tests"});
    if (!child.waitForFinished(120000))
        return "child did not finish";
    std::string lines;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        bool wanted = line.contains(": Failure") || line.startsWith("[  FAILED");
        for (const char* prefix : prefixes)
            wanted = wanted || line.startsWith(prefix);
        if (wanted)
            lines += line.toStdString() + "\n";
    }
    return lines;
}

// The child under the locale, as LC_ALL names it.
inline std::string RunChildUnderLocale(const QString& locale, const QString& disabledTest,
                                       std::initializer_list<const char*> prefixes)
{
    return RunChildWithVariable("LC_ALL", locale, disabledTest, prefixes);
}

} // namespace pendrava::testing
