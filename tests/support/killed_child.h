#pragma once

// Runs this test program once more as a child that plays the user up to a crash: the child is
// started with `variable` set to `value` and only the test `test`, does its work, prints `ready`
// and waits; then, after `whileRunning` if given, it is killed with SIGKILL, as a crash or a
// power cut would end it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <functional>

#ifndef _WIN32
#include <csignal>
#include <sys/types.h>
#endif

inline ::testing::AssertionResult runAndKillChild(const char *variable, const QString &value,
                                                  const char *test, const QByteArray &ready,
                                                  const std::function<void()> &whileRunning = {})
{
#ifdef _WIN32
    (void)variable, (void)value, (void)test, (void)ready, (void)whileRunning;
    return ::testing::AssertionFailure() << "SIGKILL is a POSIX signal";
#else
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(variable), value);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QLatin1String(test)});
    if (!child.waitForStarted(30000))
        return ::testing::AssertionFailure() << "the child did not start";
    QByteArray said;
    while (!said.contains(ready) && child.waitForReadyRead(60000))
        said += child.readAllStandardOutput();
    if (said.contains(ready) && whileRunning)
        whileRunning();
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished(10000);
    if (!said.contains(ready))
        return ::testing::AssertionFailure() << "the child said only: " << said.toStdString();
    return ::testing::AssertionSuccess();
#endif
}

// The child's side: says it is ready, then waits to be killed.
inline void sayReadyAndWait(const char *ready, const std::function<void()> &wait)
{
    std::fputs(ready, stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
    for (;;)
        wait();
}
