// What a screen reader hears: every control by the Russian name a user sees or would say, every
// tool window as a window with its title, and the preview's verdicts told, not only painted.
#include "library_window.h"
#include "models_window.h"
#include "receipt_preview_window.h"
#include "workspace_fixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QTest>

namespace {

QString accessibleName(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

template <typename Window> Window *toolWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget))
            return window;
    }
    return nullptr;
}

TEST_F(WorkspaceTest, ControlsAreToldByTheirRussianNames)
{
    writeHelp();
    start();
    EXPECT_EQ(accessibleName(main().toolBar()), QStringLiteral("Панель инструментов"));
    const struct {
        const char *key;
        QString name;
    } buttons[] = {{"Bold", QStringLiteral("Полужирный")},
                   {"Italic", QStringLiteral("Курсив")},
                   {"Align Left", QStringLiteral("По левому краю")},
                   {"New", QStringLiteral("Создать")}};
    for (const auto &b : buttons) {
        auto *tool = main().toolBar()->findChild<QToolButton *>(QLatin1String(b.key));
        ASSERT_NE(tool, nullptr) << b.key;
        EXPECT_EQ(accessibleName(tool), b.name) << b.key;
    }
    EXPECT_EQ(accessibleName(main().activeDocument()->textBox()), QStringLiteral("Текст документа"));
    trigger("mnuOpenClish");
    EXPECT_EQ(accessibleName(main().existingClicheWindow()->textBox()), QStringLiteral("Текст клише"));

    trigger("mnuLibrary");
    auto *library = toolWindow<pelmark::workspace::LibraryWindow>();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(accessibleName(library->findChild<QWidget *>(QStringLiteral("txtSearch"))),
              QStringLiteral("Поиск клише"));
    trigger("mnuModels");
    for (QWidget *window : {static_cast<QWidget *>(toolWindow<pelmark::workspace::LibraryWindow>()),
                            static_cast<QWidget *>(toolWindow<pelmark::workspace::ModelsWindow>())}) {
        ASSERT_NE(window, nullptr);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Window) << window->objectName().toStdString();
        EXPECT_EQ(face->text(QAccessible::Name), window->windowTitle());
    }
}

// Ctrl+B, Ctrl+I and Ctrl+U set bold, italic and underline, as in every editor.
TEST_F(WorkspaceTest, CtrlBIAndUFormatTheSelection)
{
    writeHelp();
    start();
    trigger("mnuFileNew");
    activeBox().setText(QStringLiteral("ЧЕК"));
    activeBox().selectAll();
    QWidget *box = main().activeDocument()->textBox();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(activeBox().selBold(), true);
    EXPECT_EQ(activeBox().selItalic(), true);
    EXPECT_EQ(activeBox().selUnderline(), true);
}

// Each model's verdict in the preview's chooser is its tooltip and its accessible description;
// a group caption says it is one and cannot be chosen.
TEST_F(WorkspaceTest, ThePreviewsVerdictsAreTold)
{
    writeHelp();
    start();
    main().clicheWindow().setText(QStringLiteral("№1 ПОЛНОЕ НАИМЕНОВАНИЕ"));
    trigger("mnuPreview");
    auto *preview = main().existingPreviewWindow();
    ASSERT_NE(preview, nullptr);
    auto *chooser = preview->findChild<QComboBox *>();
    ASSERT_NE(chooser, nullptr);
    const int micro = chooser->findData(QStringLiteral("mnuMicro103104K"), Qt::UserRole + 1);
    ASSERT_GE(micro, 0);
    const QModelIndex item = chooser->model()->index(micro, 0);
    const QString verdict = item.data(Qt::UserRole + 3).toString();
    EXPECT_TRUE(verdict.startsWith(QStringLiteral("строка 1 длиннее на"))) << verdict.toStdString();
    EXPECT_EQ(item.data(Qt::ToolTipRole).toString(), verdict);
    EXPECT_EQ(item.data(Qt::AccessibleDescriptionRole).toString(), verdict);
    // Through the accessibility layer as a screen reader reads the open list.
    chooser->showPopup();
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(chooser->view());
    ASSERT_NE(list, nullptr);
    bool told = false;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface *child = list->child(i);
        if (child && child->text(QAccessible::Name).startsWith(QStringLiteral("Микро 103-104К")))
            told = child->text(QAccessible::Description) == verdict;
    }
    EXPECT_TRUE(told);
    chooser->hidePopup();
    for (int i = 0; i < chooser->count(); ++i) {
        const QModelIndex row = chooser->model()->index(i, 0);
        if (row.data(Qt::UserRole + 1).isNull()) {
            EXPECT_FALSE(row.flags() & Qt::ItemIsSelectable) << row.data().toString().toStdString();
            EXPECT_EQ(row.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("заголовок группы"));
        }
    }
}

} // namespace

namespace {

// The input window can be made larger to read a long header, its box follows, and it opens at
// that size again, after closing and after a restart.
TEST_F(WorkspaceTest, TheInputWindowResizesAndKeepsItsSize)
{
    writeHelp();
    start();
    trigger("mnuOpenClish");
    auto *input = main().existingClicheWindow();
    ASSERT_NE(input, nullptr);
    const QSize initial = input->size();
    const int initialBox = input->textBox()->width();
    EXPECT_LT(input->minimumSize().width(), input->maximumSize().width());
    const QSize larger = initial + QSize(200, 150);
    input->resize(larger);
    QApplication::processEvents();
    EXPECT_EQ(input->textBox()->width(), initialBox + 200);
    input->close();
    QApplication::processEvents();
    trigger("mnuOpenClish");
    ASSERT_NE(main().existingClicheWindow(), nullptr);
    EXPECT_EQ(main().existingClicheWindow()->size(), larger);
    main().existingClicheWindow()->close();
    m_window.reset();
    start();
    trigger("mnuOpenClish");
    EXPECT_EQ(main().existingClicheWindow()->size(), larger);
}

} // namespace
