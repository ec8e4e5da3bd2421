#pragma once
// Runs the real program in a child process and returns how it ended and what it wrote. A program
// that has not ended after a minute is killed and counts as a failure of the test.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace pendrava::testing {

struct Outcome {
    int exitCode = -1; // -1 where the program crashed or did not end
    QByteArray out;
    QByteArray err;
};

inline Outcome RunProgram(const QStringList& arguments, const QProcessEnvironment& environment,
                          const QString& workingDirectory = {})
{
    QProcess child;
    child.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        child.setWorkingDirectory(workingDirectory);
    child.start(QStringLiteral(PENDRAVA_EXECUTABLE), arguments);
    Outcome outcome;
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << "the program did not end";
        return outcome;
    }
    outcome.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    outcome.out = child.readAllStandardOutput();
    outcome.err = child.readAllStandardError();
    return outcome;
}

} // namespace pendrava::testing
