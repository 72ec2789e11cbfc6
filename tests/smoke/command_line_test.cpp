// The windowed program's own command line answers without opening a window, in Russian. It is
// started as another program starts it, with its output read back; a Windows user who starts it
// from a shortcut sees the same texts in a message box instead.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace {

QString programPath()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(PELMARK_PROGRAM));
}

QString run(const QString &option)
{
    QProcess pelmark;
    pelmark.start(programPath(), {option});
    EXPECT_TRUE(pelmark.waitForFinished(60000)) << pelmark.errorString().toStdString();
    EXPECT_EQ(pelmark.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pelmark.exitCode(), 0);
    // Qt writes a windowed program's answers in the system's code page: UTF-8 on Linux, the ANSI
    // page on Windows, as Windows programs do.
    return QString::fromLocal8Bit(pelmark.readAllStandardOutput());
}

TEST(CommandLine, VersionAndHelpAreAnsweredInRussian)
{
    EXPECT_TRUE(run(QStringLiteral("--version")).contains(QStringLiteral("Pelmark 1.0.0")));
    const QString help = run(QStringLiteral("--help"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Использование:.*--version.*файлы"),
                                   QRegularExpression::DotMatchesEverythingOption)
                    .match(help)
                    .hasMatch())
        << help.toStdString();
}

} // namespace
