/*
 * Reads one model file from its bytes into a ModelDraft and a list of located problems, and turns
 * chart token formats into concrete tokens. readModelFile builds a fresh FileReader. Its read
 * drops a UTF-8 byte-order mark, parses the TOML, then walks the top table, the [chart] table and
 * each rule. Every error or warning is recorded with its line and column rather than stopping at
 * the first one. A draft is handed back only when no recorded problem is an error.
 * TokenFormat::parse splits a format into literal pieces and zero-padded code placeholders, and
 * token fills them in.
 */
#include "model_file.h"

#include "model.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

// Parse errors come back as values: a model file is users' input, and nothing in it may throw
// through the programs.
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

namespace pelmark {
namespace {

// Ids are checked against this by isIdentifier, and the error text in identifier states the same
// 64.
constexpr std::size_t kMaxIdLength = 64;
// Codes stay far below what a token could show, so `code + index` never overflows.
constexpr long long kMaxCode = 999'999'999;
// A token's zeros stay within what a register could take.
constexpr int kMaxCodeDigits = 20;
// Repeated characters are warned of one by one up to here, then counted.
constexpr std::size_t kNamedRepeats = 10;

std::u16string fromUtf8(std::string_view text)
{
    // The parser has checked the UTF-8 already.
    return utf8::decode(text).value_or(std::u16string());
}

// Always four upper-case hex digits, taken from the top nibble down: 0x0416 gives "U+0416" and
// 0x0A gives "U+000A".
std::string codePointName(char16_t unit)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name = "U+";
    for (int shift = 12; shift >= 0; shift -= 4)
        name += kHex[(unit >> shift) & 0xF];
    return name;
}

// Only ASCII letters, digits, '.', '_' and '-' count, so any byte of a multi-byte UTF-8 character
// fails and non-ASCII ids are rejected.
bool isIdCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// The size is counted in bytes, which for an accepted id equals its character count because every
// accepted character is ASCII.
bool isIdentifier(std::string_view text)
{
    return !text.empty() && text.size() <= kMaxIdLength &&
           std::all_of(text.begin(), text.end(), isIdCharacter);
}

bool hasLineBreak(std::u16string_view text)
{
    return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

// Line and column come from the toml++ source region where the node begins; they are 1-based,
// matching ModelProblem's convention.
SourcePosition positionOf(const toml::node &node)
{
    return {node.source().begin.line, node.source().begin.column};
}

// Collects the problems of one file and knows where each key stands.
class FileReader final {
public:
    // read moves m_reading out when it returns, and readModelFile builds a new reader for every
    // file, so each reader serves a single read.
    explicit FileReader(std::string_view file) : m_file(file) {}

    ModelFileReading read(std::string_view bytes);

private:
    // error and warn both go through add, which stamps the problem with this reader's file name;
    // only errors withhold the draft in read.
    void error(SourcePosition at, std::string message) { add(at, std::move(message), false); }
    void warn(SourcePosition at, std::string message) { add(at, std::move(message), true); }
    void add(SourcePosition at, std::string message, bool warning)
    {
        m_reading.problems.push_back({m_file, at.line, at.column, std::move(message), warning});
    }
    // Each key of `table` not among `known` is an error; `where` names the table in it.
    void reportUnknownKeys(const toml::table &table, std::span<const std::string_view> known,
                           std::string_view where);
    // The value of `node` when it is a whole number from `least` to `most`, else nothing.
    static std::optional<std::int64_t> integerIn(const toml::node &node, std::int64_t least,
                                                 std::int64_t most);

    void readTop(const toml::table &top, ModelDraft &draft);
    void readChart(const toml::node &node, ModelDraft &draft);
    void readRules(const toml::node &node, const TokenFormat &format, ModelDraft &draft);
    void readRule(const toml::node &node, const TokenFormat &format, ModelDraft &draft);
    bool checkRuleCharacters(const toml::node &node, std::u16string_view chars);
    void addRule(ModelDraft &draft, char16_t character, std::u16string token, SourcePosition at);

    std::optional<std::u16string> text(const toml::node &node, std::string_view key,
                                       bool mayBreakLines = false);
    // The text of `node`, told as an error when it is longer than `most` characters.
    std::optional<std::u16string> boundedText(const toml::node &node, std::string_view key, std::size_t most);
    std::optional<TokenFormat> tokenFormat(const toml::node &node);
    // An id or a chart name: its text, or empty when it is none (and the error is told).
    std::string identifier(const toml::node &node, std::string_view what);
    bool tokenIsSound(const toml::node &node, std::u16string_view token);

    std::string m_file;
    ModelFileReading m_reading;
    std::unordered_map<char16_t, std::size_t> m_ruleLines; // character -> line of its first rule
    // Counts every rule after the first for an already seen character; only the first
    // kNamedRepeats get a warning of their own, and read reports the rest as one count.
    std::size_t m_repeatedCharacters = 0;
};

// Rejects any non-string value, such as a number or a table, and, unless mayBreakLines is set, any
// CR or LF in the decoded text; each failure is reported at the node and yields nothing.
std::optional<std::u16string> FileReader::text(const toml::node &node, std::string_view key,
                                               bool mayBreakLines)
{
    const auto *value = node.as_string();
    if (!value) {
        error(positionOf(node), quoted(key) + " должно быть строкой в кавычках");
        return std::nullopt;
    }
    std::u16string result = fromUtf8(value->get());
    if (!mayBreakLines && hasLineBreak(result)) {
        error(positionOf(node), quoted(key) + " не может содержать перевод строки");
        return std::nullopt;
    }
    return result;
}

// A missing required key (format, id, caption, width) is reported at 1:1 because it has no
// position of its own. Optional keys fall back: group stays empty, heading is built from the
// caption, marker gets a default text and upper_case keeps the draft's false.
void FileReader::readTop(const toml::table &top, ModelDraft &draft)
{
    // Any key not in this list is reported as unknown, so a new top-level key must be added here
    // as well as read below.
    static constexpr std::array<std::string_view, 9> kKeys = {
        "format", "id", "caption", "group", "heading", "width", "marker", "upper_case", "chart"};
    reportUnknownKeys(top, kKeys, "");
    const SourcePosition fileStart{1, 1};

    // Only the integer 1 passes integerIn(…, 1, 1); a string "1" or a float 1.0 is reported as a
    // wrong format, just like 2.
    const toml::node *format = top.get("format");
    if (!format)
        error(fileStart, "нет ключа «format»: первая строка файла модели — format = 1");
    else if (!integerIn(*format, 1, 1))
        error(positionOf(*format), "«format» должен быть 1: другого формата эта версия Pelmark не знает");

    // The position is stored even when the value is bad, so that a later clash of ids can point at
    // this key.
    if (const toml::node *id = top.get("id")) {
        draft.idPosition = positionOf(*id);
        draft.id = identifier(*id, "«id»");
    } else {
        error(fileStart, "нет ключа «id»");
    }

    if (const toml::node *caption = top.get("caption")) {
        draft.captionPosition = positionOf(*caption);
        // An empty caption passes boundedText and is rejected here; a bad or too long one is
        // already reported by boundedText and leaves caption empty.
        if (auto value = boundedText(*caption, "caption", kMaxHeadingLength); value && value->empty())
            error(positionOf(*caption), "«caption» не может быть пустым");
        else if (value)
            draft.caption = std::move(*value);
    } else {
        error(fileStart, "нет ключа «caption»");
    }

    if (const toml::node *group = top.get("group"))
        draft.group = boundedText(*group, "group", kMaxHeadingLength).value_or(std::u16string());
    // The default heading must come after the caption is read because it is built from it; with a
    // failed caption it is built from empty text, but the error then withholds the draft anyway.
    if (const toml::node *heading = top.get("heading"))
        draft.heading = boundedText(*heading, "heading", kMaxHeadingLength).value_or(std::u16string());
    else
        draft.heading = u"Код для " + draft.caption;
    if (const toml::node *marker = top.get("marker"))
        draft.marker = boundedText(*marker, "marker", kMaxMarkerLength).value_or(std::u16string());
    else
        draft.marker = u"строка: ";

    // integerIn yields nothing for a non-integer or anything outside
    // kMinModelWidth..kMaxModelWidth, so the cast to size_t is reached only with a value in range.
    if (const toml::node *width = top.get("width")) {
        const std::optional<std::int64_t> value =
            integerIn(*width, std::int64_t(kMinModelWidth), std::int64_t(kMaxModelWidth));
        if (!value)
            error(positionOf(*width), "«width» — целое число от 8 до 80");
        else
            draft.width = std::size_t(*value);
    } else {
        error(fileStart, "нет ключа «width»");
    }

    // is_boolean is checked first, so a string "true" is reported instead of being read as false.
    if (const toml::node *upper = top.get("upper_case")) {
        if (!upper->is_boolean())
            error(positionOf(*upper), "«upper_case» — true или false");
        else
            draft.upperCase = upper->value<bool>().value_or(false);
    }

    // A file with no chart key leaves the chart name, base, drop and rules empty.
    if (const toml::node *chart = top.get("chart"))
        readChart(*chart, draft);
}

// Each unknown key is reported at the key's own position, not its value's; where is appended right
// after the quoted key, so callers pass it with its leading space.
void FileReader::reportUnknownKeys(const toml::table &table, std::span<const std::string_view> known,
                                   std::string_view where)
{
    for (auto &&[key, value] : table) {
        if (std::find(known.begin(), known.end(), key.str()) == known.end())
            error({key.source().begin.line, key.source().begin.column},
                  "неизвестный ключ " + quoted(key.str()) + std::string(where));
    }
}

std::optional<std::int64_t> FileReader::integerIn(const toml::node &node, std::int64_t least,
                                                  std::int64_t most)
{
    // Only integer nodes are considered, so a float such as 8.0 yields nothing; the range test
    // then applies to the exact 64-bit value.
    const std::optional<std::int64_t> value = node.is_integer() ? node.value<std::int64_t>() : std::nullopt;
    return value && *value >= least && *value <= most ? value : std::nullopt;
}

// Returns a copy of the string on success and an empty string after reporting; callers treat empty
// as no usable name.
std::string FileReader::identifier(const toml::node &node, std::string_view what)
{
    const auto *value = node.as_string();
    if (value && isIdentifier(value->get()))
        return value->get();
    error(positionOf(node), std::string(what) + " — от 1 до 64 знаков из A–Z, a–z, 0–9, «.», «_» и «-»");
    return {};
}

// Length is counted in UTF-16 units of the decoded text, so a character outside U+0000–U+FFFF
// counts as two; line breaks are already refused by text.
std::optional<std::u16string> FileReader::boundedText(const toml::node &node, std::string_view key,
                                                      std::size_t most)
{
    std::optional<std::u16string> value = text(node, key);
    if (value && value->size() > most) {
        error(positionOf(node), quoted(key) + " длиннее " + std::to_string(most) + " знаков (" +
                                    std::to_string(value->size()) + ")");
        return std::nullopt;
    }
    return value;
}

// A format is first limited to kMaxTokenLength like a literal token and then parsed; one that does
// not parse is reported with an example of a valid format.
std::optional<TokenFormat> FileReader::tokenFormat(const toml::node &node)
{
    const std::optional<std::u16string> format = boundedText(node, "token", kMaxTokenLength);
    if (!format)
        return std::nullopt;
    std::optional<TokenFormat> parsed = TokenFormat::parse(*format);
    if (!parsed)
        error(positionOf(node),
              "формат токена должен содержать {code} или {code:0N}, например \"{code:03}_\"");
    return parsed;
}

// Reads the chart table in this order: name and base, then drop, then the chart's token format,
// and last its rules using that format.
void FileReader::readChart(const toml::node &node, ModelDraft &draft)
{
    const toml::table *chart = node.as_table();
    if (!chart) {
        error(positionOf(node), "«chart» должен быть разделом [chart]");
        return;
    }
    static constexpr std::array<std::string_view, 5> kKeys = {"name", "base", "token", "drop", "rules"};
    reportUnknownKeys(*chart, kKeys, " в [chart]");
    if (const toml::node *name = chart->get("name")) {
        draft.chartNamePosition = positionOf(*name);
        draft.chartName = identifier(*name, "имя таблицы");
    }
    if (const toml::node *base = chart->get("base")) {
        draft.basePosition = positionOf(*base);
        // base is kept as raw text because it may name either a chart or a model id; only the
        // registry decides which.
        if (const auto *value = base->as_string(); value && !value->get().empty())
            draft.base = value->get();
        else
            error(positionOf(*base), "«base» — имя таблицы или id модели в кавычках");
    }
    // drop may span lines. The missing-base check relies on base having been read just above,
    // since without a base there are no base rules to remove.
    if (const toml::node *drop = chart->get("drop")) {
        draft.drop = text(*drop, "drop", true).value_or(std::u16string());
        if (draft.base.empty())
            error(positionOf(*drop), "«drop» убирает правила основы, а «base» не задан");
    }
    // Rules without a format of their own use this default: code 7 becomes "007_" and code 1234
    // becomes "1234_".
    std::optional<TokenFormat> format = TokenFormat::parse(u"{code:03}_");
    if (const toml::node *token = chart->get("token"))
        format = tokenFormat(*token);
    // When a token key is present but bad, format is empty and the rules are skipped, so a broken
    // format gives one error rather than one per rule.
    if (const toml::node *rules = chart->get("rules"); rules && format)
        readRules(*rules, *format, draft);
}

void FileReader::readRules(const toml::node &node, const TokenFormat &format, ModelDraft &draft)
{
    const toml::array *rules = node.as_array();
    if (!rules) {
        error(positionOf(node), "«rules» — список правил в квадратных скобках");
        return;
    }
    // A rule that fails is reported and skipped while the remaining rules are still read, so a
    // file reports all its bad rules at once.
    for (const toml::node &rule : *rules)
        readRule(rule, format, draft);
}

// Applied to the whole chars string before any rule is added, so one bad character drops every
// rule of that entry.
bool FileReader::checkRuleCharacters(const toml::node &node, std::u16string_view chars)
{
    if (chars.empty()) {
        error(positionOf(node), "пустая строка «chars»");
        return false;
    }
    for (char16_t c : chars) {
        if (c == u'\r' || c == u'\n') {
            error(positionOf(node), "символ " + codePointName(c) +
                                        " (перевод строки) не кодируется: строки "
                                        "разделяет сама программа");
            return false;
        }
        // A character outside U+0000–U+FFFF arrives here as two UTF-16 surrogate units; rules map
        // single units, so such characters are refused rather than split into two rules.
        if (c >= 0xD800 && c <= 0xDFFF) {
            error(positionOf(node), "символ вне U+0000–U+FFFF (половина суррогатной пары " +
                                        codePointName(c) +
                                        ") в правиле не может быть: в тексте клише он не один знак");
            return false;
        }
    }
    return true;
}

// Checks a literal token the way a token format is checked: not empty, on one line and at most
// kMaxTokenLength UTF-16 units.
bool FileReader::tokenIsSound(const toml::node &node, std::u16string_view token)
{
    if (token.empty()) {
        error(positionOf(node), "пустой токен");
        return false;
    }
    if (hasLineBreak(token)) {
        error(positionOf(node), "токен не может содержать перевод строки");
        return false;
    }
    if (token.size() > kMaxTokenLength) {
        error(positionOf(node), "токен длиннее " + std::to_string(kMaxTokenLength) + " знаков (" +
                                    std::to_string(token.size()) + ")");
        return false;
    }
    return true;
}

// Reads one rule table and adds one CodeRule per character of chars. chars is read with line
// breaks allowed so that checkRuleCharacters can name the offending code point.
void FileReader::readRule(const toml::node &node, const TokenFormat &chartFormat, ModelDraft &draft)
{
    const toml::table *rule = node.as_table();
    if (!rule) {
        error(positionOf(node), "правило пишется так: { chars = \"АБВ\", code = 192 }");
        return;
    }
    static constexpr std::array<std::string_view, 4> kKeys = {"chars", "code", "token", "tokens"};
    reportUnknownKeys(*rule, kKeys, " в правиле");
    const toml::node *charsNode = rule->get("chars");
    if (!charsNode) {
        error(positionOf(node), "в правиле нет «chars»");
        return;
    }
    const std::optional<std::u16string> chars = text(*charsNode, "chars", true);
    if (!chars || !checkRuleCharacters(*charsNode, *chars))
        return;

    const toml::node *code = rule->get("code");
    const toml::node *token = rule->get("token");
    const toml::node *tokens = rule->get("tokens");
    const SourcePosition at = positionOf(node);
    // Exactly one way of giving tokens must hold, and a token beside code counts as code's format
    // rather than a second way. Code with token gives 1 and passes; token with tokens or code with
    // tokens gives 2, and none gives 0, all rejected.
    if (int(code != nullptr) + int(tokens != nullptr) + int(token != nullptr && !code) != 1) {
        error(at, "правило задаёт или «code» (и, если надо, «token» как формат), или «token», или «tokens»");
        return;
    }
    // Consecutive characters get consecutive codes: chars "АБВ" with code 192 gives 192, 193 and
    // 194, each formatted by the rule's own token format if it has one, else by the chart's.
    if (code) {
        const std::optional<std::int64_t> first = integerIn(*code, 0, kMaxCode);
        if (!first) {
            error(positionOf(*code), "«code» — целое число от 0 до 999999999");
            return;
        }
        std::optional<TokenFormat> own;
        // A bad own format ends the rule here; the assignment inside the condition both parses the
        // format and keeps it in own.
        if (token && !(own = tokenFormat(*token)))
            return;
        const TokenFormat &format = own ? *own : chartFormat;
        for (std::size_t i = 0; i < chars->size(); ++i)
            addRule(draft, (*chars)[i], format.token(*first + std::int64_t(i)), at);
    } else if (token) {
        // Every character of chars shares this one literal token.
        const std::optional<std::u16string> literal = text(*token, "token", true);
        if (!literal || !tokenIsSound(*token, *literal))
            return;
        for (char16_t c : *chars)
            addRule(draft, c, *literal, at);
    } else {
        const toml::array *list = tokens->as_array();
        if (!list) {
            error(positionOf(*tokens), "«tokens» — список строк: [\"80_\", \"81_\"]");
            return;
        }
        // Both counts are in UTF-16 units, so chars and tokens must pair one to one by position.
        if (list->size() != chars->size()) {
            error(positionOf(*tokens), "знаков в «chars»: " + std::to_string(chars->size()) +
                                           ", токенов в «tokens»: " + std::to_string(list->size()) +
                                           " — их должно быть поровну");
            return;
        }
        // A bad entry stops this rule at that point; rules already added for earlier characters
        // stay in the draft, which the error then withholds.
        for (std::size_t i = 0; i < chars->size(); ++i) {
            const std::optional<std::u16string> literal = text((*list)[i], "tokens", true);
            if (!literal || !tokenIsSound((*list)[i], *literal))
                return;
            addRule(draft, (*chars)[i], *literal, at);
        }
    }
}

// Every rule is appended, repeats included; m_ruleLines keeps only the line of the first rule for
// each character, which the warning cites.
void FileReader::addRule(ModelDraft &draft, char16_t character, std::u16string token, SourcePosition at)
{
    const auto [first, isNew] = m_ruleLines.emplace(character, at.line);
    // The counter grows only for repeats, because of the short-circuit on isNew, so it counts
    // repeats across the whole file rather than per character.
    if (!isNew && ++m_repeatedCharacters <= kNamedRepeats) {
        // Control characters below U+0020 are shown by code point alone rather than printed into
        // the message.
        const std::u16string shown = character < 0x20 ? std::u16string() : std::u16string(1, character);
        warn(at, "знак " + codePointName(character) +
                     (shown.empty() ? "" : " " + quoted(utf8::encode(shown))) + " уже задан в строке " +
                     std::to_string(first->second) + "; действует первое правило");
    }
    draft.rules.push_back({character, std::move(token)});
}

namespace {

// The TOML reader says what it stumbled on in English; the user reads it in Russian. Its wording
// is matched by pieces, most particular first; what no piece matches is told in general terms.
std::string tomlErrorInRussian(std::string_view description)
{
    // Entries are tried in order and the first piece found anywhere in the description wins, so
    // broad pieces such as "digit" must stay after the specific ones that a description may also
    // match.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kWordings{{
        {"utf-8", "в файле есть байты не в кодировке UTF-8; сохраните его в UTF-8"},
        {"end-of-file", "файл кончается раньше, чем закрыта запись (не хватает кавычки или скобки)"},
        {"saw EOF", "файл кончается раньше, чем закрыта запись (не хватает кавычки или скобки)"},
        {"maximum nested value depth", "слишком глубоко вложенные списки или таблицы"},
        {"cannot redefine", "этот ключ или раздел уже задан выше"},
        {"cannot insert", "этот ключ или раздел уже задан выше"},
        {"dangling comma", "лишняя запятая перед «}»"},
        {"saw comma", "лишняя запятая"},
        {"comma or closing ']'", "ожидалась запятая или «]»"},
        {"comma or closing '}'", "ожидалась запятая или «}»"},
        {"expected ']'", "ожидалась «]»"},
        {"expected '='", "ожидался знак «=» после ключа"},
        {"control character", "в тексте управляющий знак; пишите его как \\t или \\u0009"},
        {"escape sequence", "такой обратной косой черты TOML не знает: пишите \\\\ для «\\»"},
        {"leading zeroes", "число не может начинаться с нуля"},
        {"bare key starting character", "ожидалось имя ключа"},
        {"keys, tables, whitespace or comments", "ожидался ключ, раздел [..] или комментарий"},
        {"key or closing '}'", "ожидался ключ или «}»"},
        {"could not determine", "непонятное значение: текст пишется в кавычках, число — цифрами"},
        {"expected value", "ожидалось значение"},
        {"comment or whitespace", "после значения ожидался конец строки или комментарий"},
        {"digit", "неверно записано число, дата или время"},
    }};
    for (const auto &[piece, wording] : kWordings) {
        if (description.find(piece) != std::string_view::npos)
            return std::string(wording);
    }
    // A description that matches none of the pieces still gets a Russian message, never the
    // English text.
    return "неверная запись в этом месте";
}

} // namespace

ModelFileReading FileReader::read(std::string_view bytes)
{
    // A UTF-8 byte-order mark, which some editors write, is dropped before parsing.
    constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";
    if (bytes.starts_with(utf8Bom))
        bytes.remove_prefix(utf8Bom.size());
    // m_file is passed as the source path; a syntax error stops here with one problem at the
    // position toml++ reports and no draft.
    toml::parse_result parsed = toml::parse(bytes, m_file);
    if (!parsed) {
        const toml::parse_error &failure = parsed.error();
        error({failure.source().begin.line, failure.source().begin.column},
              "ошибка в записи TOML: " + tomlErrorInRussian(failure.description()));
        return std::move(m_reading);
    }
    ModelDraft draft;
    readTop(parsed.table(), draft);
    // Repeats beyond those named one by one are summed into one warning at 1:1; for example, 14
    // repeats give ten named warnings and one saying 4 more.
    if (m_repeatedCharacters > kNamedRepeats)
        warn({1, 1},
             "ещё правил для уже заданных знаков: " + std::to_string(m_repeatedCharacters - kNamedRepeats) +
                 "; для каждого действует первое правило");
    // Warnings alone keep the draft; a single error anywhere discards it, while every problem is
    // still returned.
    if (!anyError(m_reading.problems))
        m_reading.draft = std::move(draft);
    return std::move(m_reading);
}

} // namespace

bool anyError(std::span<const ModelProblem> problems)
{
    return std::any_of(problems.begin(), problems.end(),
                       [](const ModelProblem &problem) { return !problem.warning; });
}

// Wraps the name in Russian guillemets and inserts it as is, without escaping.
std::string quoted(std::string_view name)
{
    return "«" + std::string(name) + "»";
}

// Gives "file:line:column: message", dropping line and column when line is 0 and putting a warning
// label before a warning's message.
std::string ModelProblem::text() const
{
    std::string out = file;
    if (line > 0)
        out += ':' + std::to_string(line) + ':' + std::to_string(column);
    out += warning ? ": предупреждение: " : ": ";
    return out + message;
}

// A new FileReader for each call keeps the rule map and the repeat count from carrying over
// between files.
ModelFileReading readModelFile(std::string_view bytes, std::string_view file)
{
    return FileReader(file).read(bytes);
}

// Splits the format into pieces, each holding the literal text before a placeholder and that
// placeholder's width, and ends with a piece of trailing text marked -1. "{code:03}_" gives {"",
// 3} and {"_", -1}; "A{code}B{code}" gives {"A", 0}, {"B", 0} and {"", -1}.
std::optional<TokenFormat> TokenFormat::parse(std::u16string_view format)
{
    if (hasLineBreak(format))
        return std::nullopt;
    TokenFormat parsed;
    std::u16string literal;
    bool placeholder = false;
    for (std::size_t i = 0; i < format.size();) {
        // A '}' outside a placeholder is refused; a placeholder's own closing brace is never seen
        // here because i jumps to close + 1.
        if (format[i] == u'}')
            return std::nullopt;
        if (format[i] != u'{') {
            literal += format[i++];
            continue;
        }
        // The placeholder runs to the nearest '}', so "{co{de}" takes "co{de" as its inside and is
        // then refused.
        const std::size_t close = format.find(u'}', i);
        if (close == std::u16string_view::npos)
            return std::nullopt;
        const std::u16string_view inside = format.substr(i + 1, close - i - 1);
        int digits = 0;
        // The width is one or two digits after "code:0": "code:05" gives 5 and "code:012" gives
        // 12. "code:0" alone is too short, falls to the comparison with "code" and is refused.
        if (inside.starts_with(u"code:0") && inside.size() > 6 && inside.size() <= 8) {
            for (char16_t c : inside.substr(6)) {
                if (c < u'0' || c > u'9')
                    return std::nullopt;
                digits = digits * 10 + (c - u'0');
            }
            if (digits > kMaxCodeDigits)
                return std::nullopt;
        } else if (inside != u"code") {
            return std::nullopt;
        }
        parsed.m_pieces.push_back({std::move(literal), digits});
        literal.clear();
        placeholder = true;
        i = close + 1;
    }
    // Text with no placeholder at all is refused, so a plain literal never passes as a format.
    if (!placeholder)
        return std::nullopt;
    parsed.m_pieces.push_back({std::move(literal), -1});
    return parsed;
}

// Writes code in decimal once, then for each piece appends its literal text and, unless it is the
// final -1 piece, the digits left-padded with zeros to that piece's width. The do-while makes code
// 0 give "0". With {"", 3} and {"_", -1}, 42 gives "042_" and 12345 gives "12345_", since padding
// never truncates.
std::u16string TokenFormat::token(long long code) const
{
    std::u16string digits;
    do {
        digits.insert(digits.begin(), char16_t(u'0' + code % 10));
        code /= 10;
    } while (code > 0);
    std::u16string out;
    for (const Piece &piece : m_pieces) {
        out += piece.text;
        if (piece.digits < 0)
            break;
        if (digits.size() < std::size_t(piece.digits))
            out.append(std::size_t(piece.digits) - digits.size(), u'0');
        out += digits;
    }
    return out;
}

} // namespace pelmark
