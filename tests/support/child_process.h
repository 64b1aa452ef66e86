#pragma once

// Runs one test of this same suite in a child process, for what must not happen in the suite's
// own process: an address-space cap, a hang.

#include <QCoreApplication>
#include <QProcess>
#include <QString>

#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime cannot run under an address-space cap.
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

struct ChildRun {
    bool finished = false;  // within the time given; a child still running then is killed
    bool passed = false;    // exited normally with 0, its one test passed
    std::string output;
};

// Runs the test `filter` of this executable with `variable` set to `value` in its environment.
inline ChildRun RunTestInChild(const QString& filter, const QString& variable, const QString& value, int milliseconds)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variable, value);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    ChildRun run;
    run.finished = child.waitForFinished(milliseconds);
    if (!run.finished) {
        child.kill();
        child.waitForFinished();
    }
    run.output = QString::fromLocal8Bit(child.readAll()).toStdString();
    run.passed = run.finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                 run.output.find("[  PASSED  ] 1 test") != std::string::npos;
    return run;
}
