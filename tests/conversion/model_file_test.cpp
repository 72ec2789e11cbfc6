// Model files as users write them: what loads, what each mistake is told as and where, and how a
// chart is built from its base.
#include "example_models.h"
#include "model_registry.h"
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace pelmark;

namespace {

// The keys every model needs, before the lines a case adds.
const std::string kHead = "format = 1\nid = \"own\"\ncaption = \"Своя\"\nwidth = 20\n";

// Gives an empty string when the chart has no token for c, as the dropped and lower-case cases
// below expect.
std::string tokenOf(const Model &model, char16_t c)
{
    return encoding::toUtf8(model.table().lookup(c));
}

// Errors are the problems whose warning flag is unset. Returns the first one, or nullptr when
// there are only warnings or no problems at all.
const ModelProblem *firstError(const ModelRegistry &registry)
{
    const auto problems = registry.problems();
    const auto found =
        std::find_if(problems.begin(), problems.end(), [](const auto &p) { return !p.warning; });
    return found == problems.end() ? nullptr : &*found;
}

TEST(ModelFile, TheExampleRegisterLoadsAndCodesItsCharacters)
{
    const std::vector<ModelFileText> files{{"er230.toml", exampleModel("example-er230.toml")}};
    const ModelRegistry registry(files);
    EXPECT_TRUE(registry.problems().empty());
    // Looked up with a name spelled in small letters, while the heading shows capitals.
    const Model *model = registry.find(u"пример er-230");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->id, "example-er230");
    EXPECT_EQ(model->heading, u"Код для Пример ER-230");
    EXPECT_EQ(model->marker, u"строка: ");
    EXPECT_EQ(model->width, 32u);
    EXPECT_TRUE(model->upperCase);
    EXPECT_FALSE(model->builtIn());
    EXPECT_EQ(tokenOf(*model, u' '), "032_");
    EXPECT_EQ(tokenOf(*model, u'Z'), "090_");
    EXPECT_EQ(tokenOf(*model, u'Ч'), "151_");
    // One character can map to several tokens written one after another.
    EXPECT_EQ(tokenOf(*model, u'№'), "078_079_");
    EXPECT_EQ(tokenOf(*model, u'a'), "");                    // lower case is upper-cased before the lookup
    EXPECT_EQ(registry.models().back().id, "example-er230"); // after every built-in model
}

// A file as Notepad saves it must load: a UTF-8 byte order mark, CR LF line ends and a Cyrillic
// file name. It only names a base chart and takes all of its tokens.
TEST(ModelFile, NotepadsByteOrderMarkAndLineEndsAreRead)
{
    const std::string notepad = "\xEF\xBB\xBF"
                                "format = 1\r\nid = \"np\"\r\ncaption = \"Блокнот\"\r\nwidth = 24\r\n"
                                "[chart]\r\nbase = \"tblWin1251\"\r\n";
    const ModelRegistry registry(std::vector<ModelFileText>{{"Блокнот.toml", notepad}});
    // The streamed text is built only when the expectation fails, and by then there is at least
    // one problem for front() to return.
    EXPECT_TRUE(registry.problems().empty()) << registry.problems().front().text();
    ASSERT_NE(registry.findId("np"), nullptr);
    EXPECT_EQ(tokenOf(*registry.findId("np"), u'Я'), "223_");
}

// Whether `message` has a word of three Latin letters outside «», "" and {}, other than the
// format's own keys.
bool hasEnglishOutsideQuotes(std::string_view message)
{
    std::string bare;
    int depth = 0;
    bool inQuotes = false;
    // The first pass keeps only bytes outside «», {} and straight quotes. « and » are matched as
    // whole UTF-8 sequences and move a nesting depth, braces move the same depth, and each "
    // toggles a flag.
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message.substr(i).starts_with("«"))
            ++depth;
        else if (message.substr(i).starts_with("»"))
            --depth;
        else if (message[i] == '{' || message[i] == '}')
            depth += message[i] == '{' ? 1 : -1;
        else if (message[i] == '"')
            inQuotes = !inQuotes;
        else if (depth == 0 && !inQuotes)
            bare += message[i];
    }
    // The format's own keys and the program's name are no English.
    static const std::set<std::string> kOwnWords{"format", "chart", "Pelmark"};
    // The second pass cuts the kept bytes into runs of letters. A run of three or more with at
    // least one small letter counts as English, so all-capital names pass: in "ошибка в записи
    // TOML: ожидалась «]»" only TOML is left, and it has no small letter.
    std::string word;
    // The appended space flushes the last word.
    for (char c : bare + ' ') {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
            continue;
        }
        const bool lower = std::any_of(word.begin(), word.end(), [](char l) { return l >= 'a' && l <= 'z'; });
        if (word.size() >= 3 && lower && !kOwnWords.contains(word)) // TOML, UTF are names
            return true;
        word.clear();
    }
    return false;
}

// A label for the trace, the file text, the line its first error must name, and a piece of the
// message that error must contain.
struct BrokenFile {
    const char *what;
    std::string text;
    std::size_t line;
    std::string message; // a part of the message
};

TEST(ModelFile, EachMistakeIsToldWithItsPlaceAndTheFileIsLeftOut)
{
    const std::vector<BrokenFile> cases{
        {"TOML syntax", kHead + "[chart\n", 5, "ошибка в записи TOML: ожидалась «]»"},
        {"not UTF-8", kHead + "heading = \"\xCA\xEE\xE4\"\n", 5,
         "ошибка в записи TOML: в файле есть байты не в кодировке UTF-8"},
        {"an array not closed", kHead + "[chart]\nrules = [\n", 6,
         "ошибка в записи TOML: файл кончается раньше"},
        {"nested too deep", kHead + "x = " + std::string(300, '[') + "\n", 5,
         "ошибка в записи TOML: слишком глубоко вложенные"},
        {"a key twice", kHead + "width = 20\n", 5, "ошибка в записи TOML: этот ключ или раздел уже задан"},
        {"a word without quotes", kHead + "heading = Касса\n", 5,
         "ошибка в записи TOML: непонятное значение"},
        {"unknown key", kHead + "colour = 1\n", 5, "неизвестный ключ «colour»"},
        {"unknown chart key", kHead + "[chart]\nbsae = \"tblAstra\"\n", 6,
         "неизвестный ключ «bsae» в [chart]"},
        {"no format", "id = \"own\"\ncaption = \"Своя\"\nwidth = 20\n", 1, "нет ключа «format»"},
        {"another format", "format = 2\nid = \"own\"\ncaption = \"Своя\"\nwidth = 20\n", 1,
         "«format» должен быть 1"},
        {"no id", "format = 1\ncaption = \"Своя\"\nwidth = 20\n", 1, "нет ключа «id»"},
        {"id with a space", "format = 1\nid = \"my model\"\ncaption = \"Своя\"\nwidth = 20\n", 2,
         "«id» — от 1 до 64"},
        {"no caption", "format = 1\nid = \"own\"\nwidth = 20\n", 1, "нет ключа «caption»"},
        {"empty caption", "format = 1\nid = \"own\"\ncaption = \"\"\nwidth = 20\n", 3,
         "«caption» не может быть пустым"},
        {"caption over two lines", "format = 1\nid = \"own\"\ncaption = \"a\\nb\"\nwidth = 20\n", 3,
         "перевод строки"},
        {"no width", "format = 1\nid = \"own\"\ncaption = \"Своя\"\n", 1, "нет ключа «width»"},
        {"too narrow", "format = 1\nid = \"own\"\ncaption = \"Своя\"\nwidth = 7\n", 4, "от 8 до 80"},
        {"too wide", "format = 1\nid = \"own\"\ncaption = \"Своя\"\nwidth = 81\n", 4, "от 8 до 80"},
        {"width as text", "format = 1\nid = \"own\"\ncaption = \"Своя\"\nwidth = \"32\"\n", 4, "от 8 до 80"},
        {"a built-in's id", "format = 1\nid = \"MNUamc100K\"\ncaption = \"Своя\"\nwidth = 20\n", 2,
         "уже занят встроенной моделью"},
        {"unknown base", kHead + "[chart]\nbase = \"tblNothing\"\n", 6, "основа «tblNothing» не найдена"},
        {"drop without base", kHead + "[chart]\ndrop = \"@\"\n", 6, "«base» не задан"},
        {"empty token", kHead + "[chart]\nrules = [\n  { chars = \"А\", token = \"\" },\n]\n", 7,
         "пустой токен"},
        {"token over two lines", kHead + "[chart]\nrules = [\n  { chars = \"А\", token = \"1\\n\" },\n]\n", 7,
         "токен не может содержать перевод строки"},
        {"empty token in a list",
         kHead + "[chart]\nrules = [ { chars = \"АБ\", tokens = [\"1_\", \"\"] } ]\n", 6, "пустой токен"},
        {"carriage return", kHead + "[chart]\nrules = [ { chars = \"\\r\", code = 13 } ]\n", 6, "U+000D"},
        {"line feed", kHead + "[chart]\nrules = [ { chars = \"a\\n\", code = 13 } ]\n", 6, "U+000A"},
        {"beyond U+FFFF", kHead + "[chart]\nrules = [ { chars = \"\xF0\x9F\x98\x80\", code = 1 } ]\n", 6,
         "суррогатной пары"},
        {"chars and tokens apart",
         kHead + "[chart]\nrules = [\n  { chars = \"АБВ\", tokens = [\"1_\", \"2_\"] },\n]\n", 7,
         "знаков в «chars»: 3, токенов в «tokens»: 2"},
        {"bad token format", kHead + "[chart]\ntoken = \"{kod}_\"\n", 6, "{code}"},
        {"format without a number",
         kHead + "[chart]\nrules = [ { chars = \"А\", code = 1, token = \"A_\" } ]\n", 6, "{code}"},
        {"code and tokens at once",
         kHead + "[chart]\nrules = [ { chars = \"А\", code = 1, tokens = [\"1\"] } ]\n", 6, "или «code»"},
        {"rule without chars", kHead + "[chart]\nrules = [ { code = 1 } ]\n", 6, "нет «chars»"},
        {"negative code", kHead + "[chart]\nrules = [ { chars = \"А\", code = -1 } ]\n", 6,
         "«code» — целое число"},
        {"rule that is no table", kHead + "[chart]\nrules = [ \"АБВ\" ]\n", 6, "правило пишется так"},
        // What a model writes is bounded by what a register holds: a careless file cannot make a
        // listing of gigabytes.
        {"token too long",
         kHead + "[chart]\nrules = [ { chars = \"А\", token = \"" + std::string(500'000, '1') + "\" } ]\n", 6,
         "токен длиннее 32 знаков (500000)"},
        {"token in a list too long",
         kHead + "[chart]\nrules = [ { chars = \"А\", tokens = [\"" + std::string(33, '1') + "\"] } ]\n", 6,
         "токен длиннее 32 знаков (33)"},
        {"token format too long", kHead + "[chart]\ntoken = \"{code}" + std::string(40, '_') + "\"\n", 6,
         "«token» длиннее 32 знаков (46)"},
        {"marker too long", kHead + "marker = \"" + std::string(500'000, 'x') + "\"\n", 5,
         "«marker» длиннее 64 знаков (500000)"},
        {"heading too long", kHead + "heading = \"" + std::string(201, 'x') + "\"\n", 5,
         "«heading» длиннее 200 знаков (201)"},
    };
    // Each file on its own must leave exactly as many models as a default registry holds. Its
    // first error must name broken.toml and the expected line, and text() must start with
    // "broken.toml:<line>:".
    for (const BrokenFile &c : cases) {
        SCOPED_TRACE(c.what);
        const ModelRegistry registry(std::vector<ModelFileText>{{"broken.toml", c.text}});
        EXPECT_EQ(registry.models().size(), ModelRegistry().models().size()); // the built-ins, and only them
        const ModelProblem *problem = firstError(registry);
        ASSERT_NE(problem, nullptr);
        EXPECT_EQ(problem->file, "broken.toml");
        EXPECT_EQ(problem->line, c.line) << problem->text();
        EXPECT_NE(problem->message.find(c.message), std::string::npos) << problem->text();
        EXPECT_TRUE(problem->text().starts_with("broken.toml:" + std::to_string(c.line) + ":"))
            << problem->text();
        // Russian throughout: no English word of the TOML reader gets through. Keys, names and
        // examples stand in quotes.
        EXPECT_FALSE(hasEnglishOutsideQuotes(problem->message)) << c.what << ": " << problem->message;
    }
}

TEST(ModelFile, ABrokenFileLeavesTheOthersLoaded)
{
    // c.toml gets an explicit length of 11 so that the string keeps its leading NUL byte instead
    // of ending there.
    const std::vector<ModelFileText> files{
        {"a.toml", kHead + "colour = 1\n"},
        {"b.toml", "format = 1\nid = \"b\"\ncaption = \"Б\"\nwidth = 20\n[chart]\nbase = \"tblAstra\"\n"},
        {"c.toml", std::string("\0\xFF\xFE garbage", 11)},
    };
    const ModelRegistry registry(files);
    EXPECT_EQ(registry.findId("own"), nullptr);
    EXPECT_NE(registry.findId("b"), nullptr);
    EXPECT_EQ(registry.problems().size(), 2u);
    EXPECT_TRUE(registry.hasErrors());
}

// a and b name each other and c names itself, so each of them is refused with its full circle
// spelled out. d only leans on a, so it is refused because a failed, not as part of a circle. The
// place 6:8 is the quote that opens the base value.
TEST(ModelFile, ACircleOfBasesIsToldOnEveryFileInIt)
{
    const std::vector<ModelFileText> files{
        {"a.toml", "format = 1\nid = \"a\"\ncaption = \"А\"\nwidth = 20\n[chart]\nbase = \"b\"\n"},
        {"b.toml", "format = 1\nid = \"b\"\ncaption = \"Б\"\nwidth = 20\n[chart]\nbase = \"a\"\n"},
        {"c.toml", "format = 1\nid = \"c\"\ncaption = \"В\"\nwidth = 20\n[chart]\nbase = \"c\"\n"},
        {"d.toml", "format = 1\nid = \"d\"\ncaption = \"Г\"\nwidth = 20\n[chart]\nbase = \"a\"\n"},
    };
    const ModelRegistry registry(files);
    for (const char *id : {"a", "b", "c", "d"})
        EXPECT_EQ(registry.findId(id), nullptr) << id;
    std::vector<std::string> told;
    for (const ModelProblem &problem : registry.problems())
        told.push_back(problem.text());
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told[0], "a.toml:6:8: основа «b» замыкается в круг: a → b → a");
    EXPECT_EQ(told[1], "b.toml:6:8: основа «a» замыкается в круг: a → b → a");
    EXPECT_EQ(told[2], "c.toml:6:8: основа «c» замыкается в круг: c → c");
    EXPECT_EQ(told[3], "d.toml:6:8: основа «a» не загружена: в её файле ошибка");
}

// Ids clash regardless of case: "TWIN" in the second file loses to "twin" in the first. The error
// at 2:6 points at the quote that opens the id value.
TEST(ModelFile, ATakenIdKeepsTheFirstFile)
{
    const std::vector<ModelFileText> files{
        {"1.toml", "format = 1\nid = \"twin\"\ncaption = \"Первая\"\nwidth = 20\n"},
        {"2.toml", "format = 1\nid = \"TWIN\"\ncaption = \"Вторая\"\nwidth = 20\n"},
    };
    const ModelRegistry registry(files);
    ASSERT_NE(registry.findId("twin"), nullptr);
    EXPECT_EQ(registry.findId("twin")->caption, u"Первая");
    ASSERT_EQ(registry.problems().size(), 1u);
    EXPECT_EQ(registry.problems().front().text(), "2.toml:2:6: id «TWIN» уже занят моделью из файла 1.toml");
}

// A variant three steps from a built-in chart: each file's own rules come before its base's,
// `drop` takes out only the base's rules, and a base may be named by chart name or by model id.
TEST(ModelFile, BasesChainDropAndOverrideInOrder)
{
    const std::vector<ModelFileText> files{
        {"variant.toml", R"(format = 1
id = "variant"
caption = "Вариант"
width = 24
[chart]
name = "tblVariant"
base = "tblWin1251"
drop = "z№"
rules = [
  { chars = "@", token = "AT_" },
  { chars = "ЁЁ", tokens = ["168_", "999_"] },
]
)"},
        {"second.toml", R"(format = 1
id = "second"
caption = "Второй шаг"
width = 24
[chart]
base = "variant"
token = "K{code:02}"
rules = [ { chars = "А", code = 5 }, { chars = "ё", code = 100, token = "{code}!" } ]
)"},
        {"third.toml", R"(format = 1
id = "third"
caption = "Третий шаг"
width = 24
[chart]
base = "second"
drop = "Ё"
)"},
    };
    // Within variant.toml the second Ё in "ЁЁ" repeats the first. That gives one warning at 11:3,
    // the rule's opening brace, and the first token, 168_, stands.
    const ModelRegistry registry(files);
    ASSERT_EQ(registry.problems().size(), 1u);
    const ModelProblem &duplicate = registry.problems().front();
    EXPECT_TRUE(duplicate.warning);
    EXPECT_EQ(
        duplicate.text(),
        "variant.toml:11:3: предупреждение: знак U+0401 «Ё» уже задан в строке 11; действует первое правило");

    const Model &variant = *registry.findId("variant");
    EXPECT_EQ(variant.chart->name, "tblVariant");
    EXPECT_EQ(tokenOf(variant, u'@'), "AT_");  // its own rule before the base's
    EXPECT_EQ(tokenOf(variant, u'Ё'), "168_"); // the first of its own rules
    EXPECT_EQ(tokenOf(variant, u'z'), "");     // dropped from the base
    EXPECT_EQ(tokenOf(variant, u'y'), "121_"); // kept from the base
    EXPECT_EQ(tokenOf(variant, u'А'), "192_");

    // second names its base by model id and sets a token format, so code 5 under "K{code:02}"
    // gives K05. The ё rule's own token format overrides the chart's, and characters with no rule
    // of their own come through variant.
    const Model &second = *registry.findId("second");
    EXPECT_EQ(tokenOf(second, u'А'), "K05");
    EXPECT_EQ(tokenOf(second, u'ё'), "100!");
    EXPECT_EQ(tokenOf(second, u'@'), "AT_");
    EXPECT_EQ(tokenOf(second, u'Ё'), "168_");

    // third's drop removes the Ё inherited through the chain, leaving it with no token, while А
    // still comes from second. A chart with no name of its own reports an empty name.
    const Model &third = *registry.findId("third");
    EXPECT_EQ(tokenOf(third, u'Ё'), "");
    EXPECT_EQ(tokenOf(third, u'А'), "K05");
    EXPECT_EQ(tokenOf(third, u'Б'), "193_");
    EXPECT_EQ(third.chart->name, "");
}

// A chart that repeats many characters is told of the first few, then of how many more.
TEST(ModelFile, RepeatedCharactersAreToldAFewAtATime)
{
    // Both rules cover the same 15 letters. A code rule numbers its characters upward from its
    // code, so O, the 15th letter from 1, gets 015_ from the first rule and not 64 from the
    // second.
    const std::string rules =
        "{ chars = \"ABCDEFGHIJKLMNO\", code = 1 }, { chars = \"ABCDEFGHIJKLMNO\", code = 50 }";
    const ModelRegistry registry(
        std::vector<ModelFileText>{{"many.toml", kHead + "[chart]\nrules = [ " + rules + " ]\n"}});
    ASSERT_NE(registry.findId("own"), nullptr);
    EXPECT_EQ(encoding::toUtf8(registry.findId("own")->table().lookup(u'O')), "015_");
    // The 15 repeats are told as 10 single warnings plus one summary at 1:1 for the remaining 5,
    // 11 problems in all.
    ASSERT_EQ(registry.problems().size(), 11u);
    EXPECT_EQ(registry.problems().back().text(),
              "many.toml:1:1: предупреждение: ещё правил для уже заданных знаков: 5; для каждого действует "
              "первое правило");
}

// A model that adds nothing to its base points at the very same chart object, name included.
TEST(ModelFile, AModelThatOnlyNamesItsBaseSharesTheBasesChart)
{
    const std::vector<ModelFileText> files{
        {"same.toml",
         "format = 1\nid = \"same\"\ncaption = \"Та же\"\nwidth = 24\n[chart]\nbase = \"tblOkaPK\"\n"}};
    const ModelRegistry registry(files);
    EXPECT_EQ(registry.findId("same")->chart, registry.findId("mnuOKAPK")->chart);
    EXPECT_EQ(registry.findId("same")->chart->name, "tblOkaPK");
}

TEST(ModelFile, TokenFormatsWriteTheirNumbers)
{
    struct Case {
        std::u16string_view format;
        long long code;
        std::u16string_view token;
    };
    // {code:0N} pads with zeros to N digits but never cuts a longer number, so 1234 under 03 gives
    // 1234_. One format may use the number more than once.
    for (const Case &c :
         {Case{u"{code:03}_", 7, u"007_"}, Case{u"{code:03}_", 1234, u"1234_"}, Case{u"{code}", 0, u"0"},
          Case{u"K{code:02}-{code}", 5, u"K05-5"}, Case{u"{code:010}", 42, u"0000000042"}}) {
        const std::optional<TokenFormat> format = TokenFormat::parse(c.format);
        ASSERT_TRUE(format) << encoding::toUtf8(c.format);
        EXPECT_EQ(format->token(c.code), c.token);
    }
    // Widths are accepted up to 20 digits; 21 is refused. Also refused: a width without its
    // leading zero, a format with no {code}, empty braces and unbalanced braces.
    EXPECT_TRUE(TokenFormat::parse(u"{code:020}"));
    for (std::u16string_view bad :
         {u"", u"_", u"{code", u"code}", u"{kod}", u"{code:3}", u"{code:0x}", u"{}", u"{code:021}"})
        EXPECT_FALSE(TokenFormat::parse(bad)) << encoding::toUtf8(bad);
}

// The built-in files, read back on their own as a user would read exported files, give every
// code unit the token the built-in models give it.
TEST(ModelFile, EveryBuiltInFileReadBackGivesTheSameTokens)
{
    // The exported files, read back with no built-ins beside them, must load without a problem,
    // one model per built-in. Each model must keep its text and settings and give the same token
    // for all 65536 code units.
    const ModelRegistry builtIn;
    const ModelRegistry readBack = ModelRegistry::ofFilesAlone(builtInModelFiles());
    EXPECT_TRUE(readBack.problems().empty());
    ASSERT_EQ(readBack.models().size(), builtIn.models().size());
    for (const Model &model : builtIn.models()) {
        SCOPED_TRACE(model.id);
        const Model *copy = readBack.findId(model.id);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->source->text, model.source->text);
        EXPECT_EQ(copy->caption, model.caption);
        EXPECT_EQ(copy->heading, model.heading);
        EXPECT_EQ(copy->marker, model.marker);
        EXPECT_EQ(copy->width, model.width);
        EXPECT_EQ(copy->upperCase, model.upperCase);
        for (char32_t unit = 0; unit <= 0xFFFF; ++unit)
            ASSERT_EQ(copy->table().lookup(char16_t(unit)), model.table().lookup(char16_t(unit)))
                << unsigned(unit);
    }
}

// Every variant starts as an exported model with its id changed. A built-in that owns its chart
// exports the chart's name too: the name stays with the built-in, with a warning at its place, and
// the copy loads beside every other model and codes every code unit as the original does.
TEST(ModelFile, AnExportedModelWithItsIdChangedLoadsBesideTheOthers)
{
    // Each built-in's own text is loaded with only its id line changed, for example to
    // "mnuAMC100k-copy". The copy may raise warnings but must raise no error.
    const ModelRegistry builtIn;
    for (const Model &model : builtIn.models()) {
        SCOPED_TRACE(model.id);
        std::string text = model.source->text;
        const std::string idLine = "id = \"" + model.id + "\"";
        const std::size_t at = text.find(idLine);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, idLine.size(), "id = \"" + model.id + "-copy\"");
        const ModelRegistry registry(std::vector<ModelFileText>{{"copy.toml", text}});
        EXPECT_FALSE(registry.hasErrors());
        for (const ModelProblem &problem : registry.problems()) {
            EXPECT_TRUE(problem.warning) << problem.text();
            // A warning about the table name must be placed in the copy, because the built-in
            // keeps the name.
            if (problem.text().find("имя таблицы") != std::string::npos) {
                EXPECT_TRUE(problem.text().starts_with("copy.toml:")) << problem.text();
            }
        }
        const Model *copy = registry.findId(model.id + "-copy");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->marker, model.marker);
        EXPECT_EQ(copy->width, model.width);
        for (char32_t unit = 0; unit <= 0xFFFF; ++unit)
            ASSERT_EQ(copy->table().lookup(char16_t(unit)), model.table().lookup(char16_t(unit)))
                << unsigned(unit);
        // The chart's name still leads to the built-in's chart.
        if (!model.chart->name.empty()) {
            // A variant that names the chart must get the built-in's chart object, not the copy's.
            const std::string variant = "format = 1\nid = \"variant\"\ncaption = \"В\"\nwidth = 20\n"
                                        "[chart]\nbase = \"" +
                                        model.chart->name + "\"\n";
            const ModelRegistry withVariant(
                std::vector<ModelFileText>{{"copy.toml", text}, {"variant.toml", variant}});
            ASSERT_NE(withVariant.findId("variant"), nullptr);
            EXPECT_EQ(withVariant.findId("variant")->chart, withVariant.findId(model.id)->chart);
        }
    }
}

TEST(ModelFile, TheBuiltInModelsLoadWithoutAProblem)
{
    // The 26 built-ins load with no problem, and each reports builtIn().
    const ModelRegistry registry;
    EXPECT_TRUE(registry.problems().empty());
    ASSERT_EQ(registry.models().size(), 26u);
    for (const Model &model : registry.models())
        EXPECT_TRUE(model.builtIn()) << model.id;
}

// Own models sit at the end of a built-in group's submenu, or in their own section after it.
TEST(ModelFile, OwnModelsJoinTheirGroupOrFollowTheBuiltInItems)
{
    // Builds a minimal model file, adding a group key only when group is non-empty.
    auto file = [](std::string id, std::string group) {
        return ModelFileText{id + ".toml", "format = 1\nid = \"" + id + "\"\ncaption = \"" + id + "\"\n" +
                                               (group.empty() ? "" : "group = \"" + group + "\"\n") +
                                               "width = 20\n"};
    };
    const std::vector<ModelFileText> files{file("loose", ""), file("shtrih-2", "Штрих"),
                                           file("mine-1", "Мои"), file("mine-2", "Мои")};
    const ModelRegistry registry(files);
    // A model in a built-in group goes at the end of that group's entry, which stays not own.
    // Ungrouped own models form the second-to-last entry, a new group comes last with both its
    // models, and every entry before those two is built-in.
    const std::vector<ModelMenuEntry> menu = modelMenu(registry.models());
    const auto shtrih =
        std::find_if(menu.begin(), menu.end(), [](const auto &e) { return e.group == u"Штрих"; });
    ASSERT_NE(shtrih, menu.end());
    EXPECT_FALSE(shtrih->own);
    EXPECT_EQ(shtrih->models.back()->id, "shtrih-2");
    ASSERT_GE(menu.size(), 2u);
    EXPECT_EQ(menu[menu.size() - 2].models.front()->id, "loose");
    EXPECT_TRUE(menu[menu.size() - 2].own);
    EXPECT_EQ(menu.back().group, u"Мои");
    EXPECT_EQ(menu.back().models.size(), 2u);
    EXPECT_TRUE(std::all_of(menu.begin(), menu.end() - 2, [](const auto &e) { return !e.own; }));
}

// What the fuzzer found stays found: each file reads without a crash, whatever it holds.
TEST(ModelFile, FuzzSeedsAndFindingsReadSafely)
{
    // PELMARK_MODEL_FUZZ names a directory that comes from the build. Each file in its seeds and
    // regressions folders is read as one model file, and the built-ins, at least 26 models, must
    // remain whatever the file holds.
    for (const char *folder : {"seeds", "regressions"}) {
        for (const auto &entry :
             std::filesystem::directory_iterator(std::string(PELMARK_MODEL_FUZZ) + "/" + folder)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            const ModelRegistry registry(std::vector<ModelFileText>{{"fuzz.toml", bytes.str()}});
            EXPECT_GE(registry.models().size(), 26u);
        }
    }
    const ModelRegistry cyrillicAfterAValue(
        std::vector<ModelFileText>{{"ш.toml", kHead + "group = \"А\" Ш\n"}});
    ASSERT_NE(firstError(cyrillicAfterAValue), nullptr);
    EXPECT_EQ(firstError(cyrillicAfterAValue)->line, 5u);
}

} // namespace
