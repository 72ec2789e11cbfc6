/*
 * Starts the whole workspace in-process for each test, with every outside resource pointed at
 * objects the test owns. SetUp makes a temporary folder the current one and opens an INI settings
 * file inside it. start() then fills a WorkspaceContext with the scripted dialog, that folder as
 * the only help folder, a data folder under it and a URL opener that only records. TearDown
 * destroys the window before it restores the previous folder. Settings live in m_dir, so calling
 * start() again after m_window.reset() reopens the program with whatever the first run saved.
 */
#pragma once

#include "cliche_input_window.h"
#include "document_window.h"
#include "main_window.h"
#include "rich_text_box.h"
#include "scripted_dialog.h"
#include "startup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

// The whole program started in-process, offscreen, with a scripted dialog object, settings in a
// file of the test's own, and "Help.rtf" looked for in the test's own folder.
class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previousFolder = QDir::currentPath();
        // With m_dir current, anything the program writes by a relative path lands in the
        // temporary folder, which QTemporaryDir removes afterwards.
        QDir::setCurrent(m_dir.path());
        m_settings =
            std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    }

    void TearDown() override
    {
        // The window goes first, so whatever it does while being destroyed still runs with the
        // test's folder as the current one.
        m_window.reset();
        QDir::setCurrent(m_previousFolder);
    }

    static QByteArray helpRtf()
    {
        // A minimal RTF document in code page 1251, escaped so that the literal stays plain ASCII.
        return QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'ee\\'ec\\'ee\\'f9\\'fc}");
    }

    void writeHelp() const
    {
        QFile file(m_dir.filePath(QStringLiteral("Help.rtf")));
        // A fatal assertion here returns only from writeHelp, not from the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(helpRtf());
    }

    pelmark::workspace::MainWindow &start()
    {
        pelmark::workspace::WorkspaceContext context;
        context.settings = m_settings.get();
        context.dialog = &m_dialog;
        // Help.rtf is looked for only here, so the program finds it only if writeHelp ran first.
        context.helpFolders = {m_dir.path()};
        context.dataFolder = m_dir.filePath(QStringLiteral("data"));
        // Nothing is launched: the URL is recorded, and returning true reports that it was shown.
        context.openUrl = [this](const QUrl &url) {
            m_openedUrls << url;
            return true;
        };
        m_window = pelmark::workspace::startPelmark(context);
        QApplication::processEvents();
        // The instructions follow the first paint.
        for (int i = 0; i < 100 && m_window && m_window->startHelpPending(); ++i)
            QTest::qWait(5);
        return *m_window;
    }

    pelmark::workspace::MainWindow &main() { return *m_window; }
    // Finds a menu command by its object name; returns null if there is no such action.
    QAction *action(const char *name) const { return m_window->findChild<QAction *>(QLatin1String(name)); }
    // Asserts that the action exists, then processes events so that queued effects have happened
    // before the test checks them.
    void trigger(const char *name)
    {
        QAction *a = action(name);
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
        QApplication::processEvents();
    }
    // The action behind the toolbar button named `key` ("Bold", "New").
    QAction *button(const char *key) const
    {
        auto *tool = m_window->toolBar()->findChild<QToolButton *>(QLatin1String(key));
        // Null when no button has that name or the button carries no action.
        return tool ? tool->defaultAction() : nullptr;
    }
    QString caption(const pelmark::workspace::DocumentWindow *document) const { return document->caption(); }
    QStringList captions() const
    {
        QStringList out;
        for (const auto *document : m_window->documents())
            out << caption(document);
        return out;
    }
    // Dereferences without checking, so it needs an active document.
    pelmark::richtext::RichTextBox &activeBox() { return *m_window->activeDocument()->textBox(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // A file's path as a caption shows it: with backslashes on Windows.
    QString shownPath(const QString &name) const { return QDir::toNativeSeparators(path(name)); }

    QList<QUrl> m_openedUrls; // what the program asked the desktop to show
    QTemporaryDir m_dir;
    QString m_previousFolder;
    std::unique_ptr<QSettings> m_settings;
    ScriptedDialog m_dialog;
    std::unique_ptr<pelmark::workspace::MainWindow> m_window;
};
