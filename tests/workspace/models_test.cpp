// A technician's own register in the windows: from a model file to the menu, the listing, the
// preview, the key-entry sheet and the settings; and the window that lists the models.
#include "example_models.h"
#include "key_entry_sheet.h"
#include "model_registry.h"
#include "models_window.h"
#include "receipt_preview_window.h"
#include "workspace_fixture.h"

#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace pelmark::workspace;

namespace {

// Both byte arrays are read once, at static initialisation, from the files exampleModel names; the
// tests write them into the model folder or hand them to the add command.
const QByteArray kExampleModel = QByteArray::fromStdString(exampleModel("example-er230.toml"));
// A variant of a built-in register: its chart with three characters changed.
const QByteArray kVariantModel = QByteArray::fromStdString(exampleModel("shtrih-mini-k-v2.toml"));

// Adds helpers to the workspace fixture: they place model files in the user's model folder under
// the test's own directory and reach the models window's widgets by objectName.
class ModelsTest : public WorkspaceTest {
protected:
    QString modelFolder() const { return m_dir.filePath(QStringLiteral("data/models")); }
    void writeModel(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(modelFolder());
        QFile file(QDir(modelFolder()).filePath(name));
        // A failed ASSERT here returns only from this helper; the test goes on and fails later
        // when the model is missing.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QMenu *modelMenu() { return main().findChild<QMenu *>(QStringLiteral("mnuKKMSelect")); }
    ModelsWindow &openModelsWindow()
    {
        trigger("mnuModels");
        // The command is expected to have created the window; the helper returns the one the main
        // window holds.
        ModelsWindow *window = main().existingModelsWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    static QString problemsText(ModelsWindow &window)
    {
        return window.findChild<QPlainTextEdit *>(QStringLiteral("txtModelProblems"))->toPlainText();
    }
    static QStringList listedIds(ModelsWindow &window)
    {
        QStringList ids;
        auto *list = window.findChild<QTreeWidget *>(QStringLiteral("lstModels"));
        // Column 1 of each top-level row holds the model id, such as "mnuAMC100k".
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            ids << list->topLevelItem(i)->text(1);
        return ids;
    }
};

TEST_F(ModelsTest, AnOwnModelWorksEverywhereABuiltInOneDoesAndIsRememberedAfterARestart)
{
    writeHelp();
    // The files are written before start() so that reading the folder at start-up finds them.
    writeModel(QStringLiteral("er230.toml"), kExampleModel);
    writeModel(QStringLiteral("variant.toml"), kVariantModel);
    start();

    // The menu: the built-in items as they were, the variant at the end of «Штрих», then a
    // separator and the own group.
    const QList<QAction *> items = modelMenu()->actions();
    ASSERT_GE(items.size(), 3);
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    QMenu *own = items.back()->menu();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->title(), QStringLiteral("Мои модели"));
    // Only the example model is in the own group, because the variant is filed with the built-in
    // model it varies.
    ASSERT_EQ(own->actions().size(), 1);
    EXPECT_EQ(own->actions().front()->objectName(), QStringLiteral("example-er230"));
    QMenu *shtrih = main().findChild<QMenu *>(QStringLiteral("mnuShtrih"));
    EXPECT_EQ(shtrih->actions().back()->objectName(), QStringLiteral("shtrih-mini-k-v2"));

    // The listing.
    main().clicheWindow().setText(QStringLiteral("Чек №1"));
    trigger("example-er230");
    // The listing is the header line, then the cliche, then one "строка:" line of three-digit
    // codes, each ended by '_'; the thirteen repeated codes before the line's own codes match the
    // thirteen spaces that centre the line on the 32-wide tape below.
    EXPECT_EQ(activeBox().text(), QStringLiteral("Код для Пример ER-230\r\nЧек №1\r\nстрока: ") +
                                      QStringLiteral("032_").repeated(13) +
                                      QStringLiteral("151_133_138_032_078_079_049_\r\nстрока: "));
    main().clicheWindow().setText(QStringLiteral("№ Ёж"));
    trigger("shtrih-mini-k-v2");
    // Only a fragment is checked, since the variant's chart differs from its built-in model in
    // just three characters.
    EXPECT_TRUE(activeBox().text().contains(QStringLiteral("185_032_168_230_")))
        << activeBox().text().toStdString();

    // The preview follows the conversion, lists the model with its width, and keys its sheet.
    main().clicheWindow().setText(QStringLiteral("Чек №1"));
    trigger("example-er230");
    trigger("mnuPreview");
    ReceiptPreviewWindow *preview = main().existingPreviewWindow();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->model().id, "example-er230");
    auto *chooser = preview->findChild<QComboBox *>(QStringLiteral("cboModel"));
    EXPECT_EQ(chooser->currentText(), QStringLiteral("Пример ER-230 — 32"));
    // 13 + 6 + 13 = 32, the model's width; the tape shows the text in capitals.
    EXPECT_EQ(preview->tapeText(), QString(13, ' ') + QStringLiteral("ЧЕК №1") + QString(13, ' '));
    const pelmark::KeyEntrySheet sheet = preview->keyEntrySheet();
    ASSERT_FALSE(sheet.lines.empty());

    // Chosen in the preview, it is the preview's model after a restart.
    const int variant = chooser->findData(QStringLiteral("shtrih-mini-k-v2"), Qt::UserRole + 1);
    ASSERT_GE(variant, 0);
    chooser->setCurrentIndex(variant);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice;
    // emitting it makes the preview take the choice and save it.
    emit chooser->activated(variant);
    // Destroying the main window and starting a new one is a restart: only saved settings carry
    // the choice across.
    m_window.reset();
    start();
    trigger("mnuPreview");
    ASSERT_NE(main().existingPreviewWindow(), nullptr);
    EXPECT_EQ(main().existingPreviewWindow()->model().id, "shtrih-mini-k-v2");
}

TEST_F(ModelsTest, ABrokenFileIsToldInTheModelsWindowAndNeverStopsTheStart)
{
    writeHelp();
    writeModel(QStringLiteral("broken.toml"), "format = 1\nid = \"b\"\ncaption = \"Б\"\nwidth = 99\n");
    writeModel(QStringLiteral("er230.toml"), kExampleModel);
    start();
    // The broken file raises no message box at start; it is reported only in the models window.
    EXPECT_TRUE(m_dialog.messages().isEmpty());
    EXPECT_NE(action("example-er230"), nullptr);
    EXPECT_EQ(action("b"), nullptr);
    trigger("mnuModelProblems");
    ModelsWindow *window = main().existingModelsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(
        problemsText(*window).endsWith(QStringLiteral("broken.toml:4:9: «width» — целое число от 8 до 80")))
        << problemsText(*window).toStdString();
    const QStringList ids = listedIds(*window);
    // 27 is the 26 built-in models plus the example; the broken file adds no row, and own models
    // follow the built-ins.
    EXPECT_EQ(ids.size(), 27);
    EXPECT_EQ(ids.front(), QStringLiteral("mnuAMC100k"));
    EXPECT_EQ(ids.back(), QStringLiteral("example-er230"));
}

// «Добавить модель из файла…» checks before it copies; «Перечитать» takes in what changed on
// disk, and a preview whose model went away shows another.
TEST_F(ModelsTest, AddingCheckingAndReadingAgain)
{
    writeHelp();
    start();
    ModelsWindow &window = openModelsWindow();
    EXPECT_TRUE(problemsText(window).startsWith(QStringLiteral("Ошибок нет.")));

    const QString broken = m_dir.filePath(QStringLiteral("сломанная.toml"));
    QFile brokenFile(broken);
    ASSERT_TRUE(brokenFile.open(QIODevice::WriteOnly));
    brokenFile.write("format = 1\nid = \"mnuAMC100k\"\ncaption = \"Копия\"\nwidth = 18\n");
    brokenFile.close();
    // Queues the path that the next file prompt returns, so the click reads this file with no
    // dialog shown.
    m_dialog.fileAnswers.push_back(broken);
    window.findChild<QPushButton *>(QStringLiteral("cmdAddModel"))->click();
    ASSERT_FALSE(m_dialog.messages().isEmpty());
    EXPECT_TRUE(m_dialog.messages().back().contains(
        QStringLiteral("сломанная.toml:2:6: id «mnuAMC100k» уже занят встроенной моделью")))
        << m_dialog.messages().back().toStdString();
    // A refused file is not copied into the model folder.
    EXPECT_FALSE(QFile::exists(QDir(modelFolder()).filePath(QStringLiteral("сломанная.toml"))));

    const QString good = m_dir.filePath(QStringLiteral("пример.toml"));
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::WriteOnly));
    goodFile.write(kExampleModel);
    goodFile.close();
    m_dialog.fileAnswers.push_back(good);
    window.findChild<QPushButton *>(QStringLiteral("cmdAddModel"))->click();
    EXPECT_TRUE(m_dialog.messages().back().contains(QStringLiteral("«Пример ER-230»")));
    EXPECT_TRUE(QFile::exists(QDir(modelFolder()).filePath(QStringLiteral("пример.toml"))));
    // The added model gets its action and its row in the listing at once, without a restart.
    EXPECT_NE(action("example-er230"), nullptr);
    EXPECT_EQ(listedIds(window).back(), QStringLiteral("example-er230"));

    trigger("mnuPreview");
    auto *chooser = main().existingPreviewWindow()->findChild<QComboBox *>(QStringLiteral("cboModel"));
    const int own = chooser->findData(QStringLiteral("example-er230"), Qt::UserRole + 1);
    ASSERT_GE(own, 0);
    chooser->setCurrentIndex(own);
    EXPECT_EQ(main().existingPreviewWindow()->model().id, "example-er230");

    ASSERT_TRUE(QFile::remove(QDir(modelFolder()).filePath(QStringLiteral("пример.toml"))));
    // Reading the folder again drops the deleted model from the menu, the chooser and the listing,
    // and the preview falls back to mnuAMC100k.
    window.findChild<QPushButton *>(QStringLiteral("cmdReadModels"))->click();
    EXPECT_EQ(action("example-er230"), nullptr);
    EXPECT_EQ(chooser->findData(QStringLiteral("example-er230"), Qt::UserRole + 1), -1);
    EXPECT_EQ(main().existingPreviewWindow()->model().id, "mnuAMC100k");
    EXPECT_FALSE(listedIds(window).contains(QStringLiteral("example-er230")));
}

// Any model, a built-in one included, is saved as the file it was read from: the start of a variant.
TEST_F(ModelsTest, SaveModelAsFileWritesTheFileAsItWasRead)
{
    writeHelp();
    start();
    ModelsWindow &window = openModelsWindow();
    auto *list = window.findChild<QTreeWidget *>(QStringLiteral("lstModels"));
    const QList<QTreeWidgetItem *> found = list->findItems(QStringLiteral("mnuOKAPK"), Qt::MatchExactly, 1);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.front());
    const QString target = m_dir.filePath(QStringLiteral("ока.toml"));
    m_dialog.fileAnswers.push_back(target);
    window.findChild<QPushButton *>(QStringLiteral("cmdSaveModel"))->click();
    ASSERT_EQ(m_dialog.count(QStringLiteral("save")), 1);
    // The save prompt proposes the model's id plus ".toml" as the file name.
    EXPECT_EQ(m_dialog.shown.back().values.fileName, QStringLiteral("mnuOKAPK.toml"));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The written bytes must equal, unchanged, the source text the registry keeps for the model.
    EXPECT_EQ(saved.readAll().toStdString(), pelmark::modelRegistry().findId("mnuOKAPK")->source->text);

    // «Открыть папку моделей» makes the user's folder when there is none yet, and shows it.
    EXPECT_FALSE(QDir(modelFolder()).exists());
    window.findChild<QPushButton *>(QStringLiteral("cmdOpenModelFolder"))->click();
    EXPECT_TRUE(QDir(modelFolder()).exists());
    // m_openedUrls records each URL the window asks to open; exactly one, the folder's, is
    // expected.
    EXPECT_EQ(m_openedUrls, QList<QUrl>{QUrl::fromLocalFile(modelFolder())});
}

} // namespace
