// The user's model folders on disk: what is read, in which order, and what is told instead.
#include "model_files.h"
#include "utf8_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

class ModelFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("pelmark-models-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    fs::path write(const fs::path &name, const std::string &bytes) const
    {
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
        return m_dir / name;
    }
    fs::path m_dir;
};

// As Windows Notepad saves it: a byte-order mark, CR LF, and a Cyrillic file name.
TEST_F(ModelFolder, ANotepadFileUnderACyrillicNameIsFoundAndUsed)
{
    write(u8"Мой аппарат.toml", "\xEF\xBB\xBF"
                                "format = 1\r\nid = \"notepad\"\r\ncaption = \"Блокнот\"\r\nwidth = 24\r\n"
                                "[chart]\r\nbase = \"tblWin1251\"\r\n");
    write("readme.txt", "not a model");
    fs::create_directories(m_dir / "folder.toml");
    pelmark::files::FoundModelFiles found;
    pelmark::files::addModelFolder(utf8Path(m_dir), found);
    ASSERT_EQ(found.files.size(), 1u);
    EXPECT_TRUE(found.files.front().file.ends_with(utf8Path(u8"Мой аппарат.toml")));
    EXPECT_EQ(found.problems.size(), 1u); // the folder named like a model is no file
    const pelmark::ModelRegistry registry = pelmark::files::registryOf(std::move(found));
    const pelmark::Model *model = registry.findId("notepad");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->table().lookup(u'Я'), u"223_");
}

TEST_F(ModelFolder, FilesAreReadInNameOrderAndALargeOneIsTold)
{
    write("b.toml", "format = 1\nid = \"twin\"\ncaption = \"Б\"\nwidth = 20\n");
    write("a.toml", "format = 1\nid = \"twin\"\ncaption = \"А\"\nwidth = 20\n");
    const fs::path large = write("large.toml", std::string(pelmark::kMaxModelFileBytes + 1, '#'));
    pelmark::files::FoundModelFiles found;
    pelmark::files::addModelFolder(utf8Path(m_dir), found);
    pelmark::files::addModelFolder(utf8Path(m_dir / "missing"), found); // no folder, no problem
    pelmark::files::addModelPath(utf8Path(m_dir / "missing.toml"), found);
    const pelmark::ModelRegistry registry = pelmark::files::registryOf(std::move(found));
    EXPECT_EQ(registry.findId("twin")->caption, u"А");
    std::vector<std::string> told;
    for (const pelmark::ModelProblem &problem : registry.problems())
        told.push_back(problem.text());
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0], utf8Path(large) + ": файл не прочитан: файл больше 1 МиБ, таких документов не бывает");
    EXPECT_TRUE(told[1].starts_with(utf8Path(m_dir / "missing.toml") + ": файл не прочитан")) << told[1];
    EXPECT_TRUE(told[2].find("id «twin» уже занят моделью из файла") != std::string::npos) << told[2];
}

// A file where the models folder should be, a folder that cannot be read, the same file named
// twice and a caption a built-in model has: each is told in Russian with its place, and nothing
// is read twice.
TEST_F(ModelFolder, WhatIsOddAboutAFolderIsToldInRussian)
{
    const fs::path variant =
        write("variant.toml", "format = 1\nid = \"variant\"\ncaption = \"штрих-мини-к\"\n"
                              "width = 20\n");
    write("models", "not a folder");
    pelmark::files::FoundModelFiles found;
    pelmark::files::addModelFolder(utf8Path(m_dir), found);
    pelmark::files::addModelPath(utf8Path(variant), found);                      // also in the folder
    pelmark::files::addModelPath(utf8Path(m_dir / "." / "variant.toml"), found); // and once more
    pelmark::files::addModelFolder(utf8Path(m_dir / "models"), found);
#ifndef _WIN32
    fs::create_directories(m_dir / "locked");
    fs::permissions(m_dir / "locked", fs::perms::none);
    const bool locked = ::getuid() != 0; // the administrator reads it all the same
    pelmark::files::addModelFolder(utf8Path(m_dir / "locked"), found);
#endif
    ASSERT_EQ(found.files.size(), 1u);
    const pelmark::ModelRegistry registry = pelmark::files::registryOf(std::move(found));
    ASSERT_NE(registry.findId("variant"), nullptr);
    std::vector<std::string> told;
    for (const pelmark::ModelProblem &problem : registry.problems())
        told.push_back(problem.text());
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told[0], utf8Path(m_dir / "models") + ": это файл, а не папка моделей: модели в нём не ищутся");
    EXPECT_EQ(told.back(), utf8Path(variant) +
                               ":3:11: предупреждение: название «штрих-мини-к» уже у встроенной модели: по "
                               "названию выбирается "
                               "та, эту выбирайте по id «variant»");
#ifndef _WIN32
    if (locked) {
        ASSERT_EQ(told.size(), 3u);
        EXPECT_EQ(told[1], utf8Path(m_dir / "locked") + ": папка не прочитана: нет прав на чтение");
    }
    fs::permissions(m_dir / "locked", fs::perms::owner_all);
#endif
}

} // namespace
