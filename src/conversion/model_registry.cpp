/*
 * Builds the list of models from built-in and user model files and answers lookups by id or
 * caption. A Resolver takes the readings in order, built-ins first, and claims each id, chart name
 * and caption. It then resolves each chart by walking its base chain depth first, reporting
 * missing bases, failed bases and cycles on the file that names them. A chart is either its base's
 * chart shared as is, or a new one of its own rules followed by the base's rules not dropped. One
 * registry is kept for the whole process, either installed or built from the built-ins on first
 * use.
 */
#include "model_registry.h"

#include "simple_upper.h"
#include "utf8.h"

#include <algorithm>
#include <map>
#include <optional>

namespace pelmark {
namespace {

// Ids are ASCII, and their case is ignored.
char lowerAscii(char c)
{
    // Only A–Z are changed.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return lowerAscii(c); });
    return lower;
}

bool sameAsciiIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// Case is folded by comparing simpleUpper of each unit; the lengths must also match, since equal
// is given both ends.
bool sameIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return simpleUpper(x) == simpleUpper(y); });
}

// Each byte of the id is widened to a UTF-16 unit, so an id given as UTF-16 text matches whatever
// its case.
bool sameIgnoringCase(std::string_view ascii, std::u16string_view text)
{
    return std::equal(ascii.begin(), ascii.end(), text.begin(), text.end(), [](char a, char16_t b) {
        return simpleUpper(char16_t(static_cast<unsigned char>(a))) == simpleUpper(b);
    });
}

// A parsed file on its way into the registry.
struct Entry {
    ModelDraft draft;
    std::shared_ptr<const ModelSource> source;
    // Waiting until resolve starts, Visiting while its base chain is walked, then Done with chart
    // set, or Failed with the problem already reported.
    enum class State { Waiting, Visiting, Done, Failed } state = State::Waiting;
    std::shared_ptr<const Chart> chart;
};

// Takes the files in order, checks that their names are free and builds every chart from its
// base, reporting what does not resolve on the file that names it.
class Resolver final {
public:
    explicit Resolver(std::vector<ModelProblem> &problems) : m_problems(problems) {}

    void add(const ModelFileText &file);
    void add(ModelFileReading reading, std::shared_ptr<const ModelSource> source);
    std::vector<Model> models();

private:
    // Marks the entry failed and reports the error against its file; resolve never works on a
    // Failed entry again.
    void fail(Entry &entry, SourcePosition at, std::string message)
    {
        entry.state = Entry::State::Failed;
        m_problems.push_back({entry.source->file, at.line, at.column, std::move(message), false});
    }
    bool claimNames(Entry &entry);
    std::optional<std::size_t> baseOf(const Entry &entry) const;
    std::shared_ptr<const Chart> resolve(std::size_t index);
    void reportCycle(std::size_t start);

    std::vector<ModelProblem> &m_problems;
    std::vector<Entry> m_entries;
    // Indices of entries whose base is being resolved, deepest last; when a Visiting entry is met
    // again, its place here starts the printed cycle.
    std::vector<std::size_t> m_visiting;
    std::map<std::string, std::size_t> m_ids;         // lower-case id -> entry
    // Chart names are compared as written, unlike ids, which are lower-cased first.
    std::map<std::string, std::size_t> m_chartNames;  // chart name -> entry
    std::map<std::u16string, std::size_t> m_captions; // upper-case caption -> entry
};

void Resolver::add(const ModelFileText &file)
{
    add(readModelFile(file.bytes, file.file),
        std::make_shared<const ModelSource>(ModelSource{false, file.file, file.bytes}));
}

// Every problem of the reading is kept, but a reading without a draft gets no entry. Because the
// reading is taken by value, the static built-in readings can be added to many registries
// unchanged.
void Resolver::add(ModelFileReading reading, std::shared_ptr<const ModelSource> source)
{
    m_problems.insert(m_problems.end(), reading.problems.begin(), reading.problems.end());
    if (!reading.draft)
        return;
    Entry entry{std::move(*reading.draft), std::move(source), Entry::State::Waiting, nullptr};
    if (claimNames(entry))
        m_entries.push_back(std::move(entry));
}

// Records the entry under the index it will get when pushed, m_entries.size(), so it must be
// pushed right after this returns true. A taken id is an error and the entry is dropped; a taken
// chart name or caption is only a warning and the entry stays.
bool Resolver::claimNames(Entry &entry)
{
    const ModelDraft &draft = entry.draft;
    auto takenBy = [this](std::size_t index) {
        const ModelSource &source = *m_entries[index].source;
        return source.builtIn ? std::string("встроенной моделью") : "моделью из файла " + source.file;
    };
    // Built-ins are added first, so a user file can never take a built-in id; "Abc" clashes with a
    // built-in "abc".
    if (const auto taken = m_ids.find(lowerAscii(draft.id)); taken != m_ids.end()) {
        fail(entry, draft.idPosition, "id " + quoted(draft.id) + " уже занят " + takenBy(taken->second));
        return false;
    }
    if (!draft.chartName.empty()) {
        // A model exported from another and given an id of its own still names the chart it came
        // from: the name stays with the first, and this file's chart serves its own model alone.
        if (const auto taken = m_chartNames.find(draft.chartName); taken != m_chartNames.end()) {
            m_problems.push_back(
                {entry.source->file, draft.chartNamePosition.line, draft.chartNamePosition.column,
                 "имя таблицы " + quoted(draft.chartName) + " уже занято " + takenBy(taken->second) +
                     ": другие файлы по этому имени получат ту таблицу, а эта служит только "
                     "своей модели",
                 true});
        } else {
            m_chartNames.emplace(draft.chartName, m_entries.size());
        }
    }
    m_ids.emplace(lowerAscii(draft.id), m_entries.size());
    // A model is chosen by its caption too; a second model of that caption would never be.
    std::u16string caption = draft.caption;
    std::transform(caption.begin(), caption.end(), caption.begin(), simpleUpper);
    if (const auto [taken, isNew] = m_captions.emplace(std::move(caption), m_entries.size()); !isNew) {
        m_problems.push_back({entry.source->file, draft.captionPosition.line, draft.captionPosition.column,
                              "название " + quoted(utf8::encode(draft.caption)) + " уже у " +
                                  (m_entries[taken->second].source->builtIn
                                       ? std::string("встроенной модели")
                                       : "модели из файла " + m_entries[taken->second].source->file) +
                                  ": по названию выбирается та, эту выбирайте по id " + quoted(draft.id),
                              true});
    }
    return true;
}

// A chart name is tried before an id, so a base that matches both picks the chart; only the id
// lookup ignores case.
std::optional<std::size_t> Resolver::baseOf(const Entry &entry) const
{
    if (const auto chart = m_chartNames.find(entry.draft.base); chart != m_chartNames.end())
        return chart->second;
    if (const auto model = m_ids.find(lowerAscii(entry.draft.base)); model != m_ids.end())
        return model->second;
    return std::nullopt;
}

// Names every entry from start to the deepest visitor, as in A → B → A for A based on B based on
// A, and fails each of them with that path. Entries that only lead into the cycle get the
// not-loaded error afterwards instead.
void Resolver::reportCycle(std::size_t start)
{
    const auto first = std::find(m_visiting.begin(), m_visiting.end(), start);
    std::string path;
    for (auto it = first; it != m_visiting.end(); ++it)
        path += m_entries[*it].draft.id + " → ";
    path += m_entries[start].draft.id;
    for (auto it = first; it != m_visiting.end(); ++it) {
        Entry &entry = m_entries[*it];
        fail(entry, entry.draft.basePosition,
             "основа " + quoted(entry.draft.base) + " замыкается в круг: " + path);
    }
}

// Resolves each entry at most once: Done returns the stored chart and Failed returns nothing.
// Trace D → A → B → A: resolving D visits A and B, meets A while it is Visiting and fails A and B
// as a cycle; D then fails because its base is not loaded.
std::shared_ptr<const Chart> Resolver::resolve(std::size_t index)
{
    Entry &entry = m_entries[index];
    switch (entry.state) {
    case Entry::State::Done: return entry.chart;
    case Entry::State::Failed: return nullptr;
    case Entry::State::Visiting: reportCycle(index); return nullptr;
    case Entry::State::Waiting: break;
    }
    ModelDraft &draft = entry.draft;
    std::shared_ptr<const Chart> base;
    if (!draft.base.empty()) {
        const std::optional<std::size_t> baseIndex = baseOf(entry);
        if (!baseIndex) {
            fail(entry, draft.basePosition,
                 "основа " + quoted(draft.base) +
                     " не найдена: нет ни таблицы с таким именем, ни модели с таким id");
            return nullptr;
        }
        // The entry is Visiting only while its base is walked, so a file whose base is its own id
        // is caught as a one-entry cycle.
        entry.state = Entry::State::Visiting;
        m_visiting.push_back(index);
        base = resolve(*baseIndex);
        m_visiting.pop_back();
        if (entry.state == Entry::State::Failed)
            return nullptr; // its own cycle, already told
        if (!base) {
            fail(entry, draft.basePosition,
                 "основа " + quoted(draft.base) + " не загружена: в её файле ошибка");
            return nullptr;
        }
    }
    // A file with no rules, drop or chart name of its own shares its base's Chart object, which
    // lets fitsOfEveryModel judge such models once.
    if (base && draft.rules.empty() && draft.drop.empty() && draft.chartName.empty()) {
        entry.chart = base; // the same chart under the base's name
    } else {
        // Own rules come first, then each base rule whose character is not in drop; drop "АБ"
        // removes the base's rules for those two characters and keeps the rest.
        std::vector<CodeRule> rules = std::move(draft.rules); // the draft's rules are needed no more
        if (base) {
            for (const CodeRule &rule : base->table.rules()) {
                if (draft.drop.find(rule.character) == std::u16string::npos)
                    rules.push_back(rule);
            }
        }
        entry.chart = std::make_shared<const Chart>(Chart{draft.chartName, CodeTable(std::move(rules))});
    }
    entry.state = Entry::State::Done;
    return entry.chart;
}

// Resolves entries in order and skips failed ones, so models keep the order of the files,
// built-ins first. Draft fields are moved out, so this runs once per Resolver.
std::vector<Model> Resolver::models()
{
    std::vector<Model> models;
    models.reserve(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        std::shared_ptr<const Chart> chart = resolve(i);
        if (!chart)
            continue;
        ModelDraft &draft = m_entries[i].draft;
        models.push_back({std::move(draft.id), std::move(draft.caption), std::move(draft.group),
                          std::move(draft.heading), draft.width, std::move(draft.marker), draft.upperCase,
                          std::move(chart), m_entries[i].source});
    }
    return models;
}

// Empty until a registry is installed or asked for: the programs install theirs at start, and the
// built-in one is not built for nothing before.
std::shared_ptr<const ModelRegistry> &installedRegistry()
{
    static std::shared_ptr<const ModelRegistry> registry;
    return registry;
}

} // namespace

ModelRegistry::ModelRegistry() : ModelRegistry(std::span<const ModelFileText>()) {}

// Built-in files are added before user files, so they keep every id, chart name and caption;
// problems passed in stay ahead of those found here.
ModelRegistry::ModelRegistry(std::span<const ModelFileText> files, std::vector<ModelProblem> problems)
    : m_problems(std::move(problems))
{
    // The built-in files are the same in every registry: they are parsed once.
    struct BuiltIn {
        ModelFileReading reading;
        std::shared_ptr<const ModelSource> source;
    };
    // Built on first use; each Resolver gets copies of these readings, since add takes its reading
    // by value.
    static const std::vector<BuiltIn> builtIns = [] {
        std::vector<BuiltIn> read;
        for (const ModelFileText &file : builtInModelFiles())
            read.push_back({readModelFile(file.bytes, file.file),
                            std::make_shared<const ModelSource>(ModelSource{true, file.file, file.bytes})});
        return read;
    }();
    Resolver resolver(m_problems);
    for (const BuiltIn &builtIn : builtIns)
        resolver.add(builtIn.reading, builtIn.source);
    for (const ModelFileText &file : files)
        resolver.add(file);
    m_models = resolver.models();
}

// Uses no built-ins, so names are checked and bases resolved among the given files only.
ModelRegistry ModelRegistry::ofFilesAlone(std::span<const ModelFileText> files)
{
    std::vector<ModelProblem> problems;
    Resolver resolver(problems);
    for (const ModelFileText &file : files)
        resolver.add(file);
    std::vector<Model> models = resolver.models();
    return ModelRegistry(std::move(models), std::move(problems));
}

bool ModelRegistry::hasErrors() const
{
    return anyError(m_problems);
}

const Model *ModelRegistry::findId(std::string_view id) const
{
    const auto found = std::find_if(m_models.begin(), m_models.end(),
                                    [&](const Model &model) { return sameAsciiIgnoringCase(model.id, id); });
    return found == m_models.end() ? nullptr : &*found;
}

// Every id is tried before any caption, so a name that is one model's id and another's caption
// picks the id; within each pass the first model in order wins.
const Model *ModelRegistry::find(std::u16string_view name) const
{
    for (const Model &model : m_models) {
        if (sameIgnoringCase(model.id, name))
            return &model;
    }
    for (const Model &model : m_models) {
        if (sameIgnoringCase(model.caption, name))
            return &model;
    }
    return nullptr;
}

// Builds menu entries in catalogue order. A model with a group joins the first entry of that group
// it may join, or else starts a new entry; a model without a group always gets an entry of its
// own.
std::vector<ModelMenuEntry> modelMenu(std::span<const Model> models)
{
    std::vector<ModelMenuEntry> menu;
    auto groupEntry = [&menu](const std::u16string &group, bool own) -> ModelMenuEntry * {
        for (ModelMenuEntry &entry : menu) {
            // A built-in model joins only built-in groups; an own one any group of its caption.
            if (!entry.group.empty() && entry.group == group && (own || !entry.own))
                return &entry;
        }
        return nullptr;
    };
    for (const Model &model : models) {
        const bool own = !model.builtIn();
        ModelMenuEntry *entry = model.group.empty() ? nullptr : groupEntry(model.group, own);
        if (entry)
            entry->models.push_back(&model);
        else
            menu.push_back({model.group, {&model}, own});
    }
    // The user's section follows every built-in item, whatever order the files came in.
    std::stable_partition(menu.begin(), menu.end(), [](const ModelMenuEntry &entry) { return !entry.own; });
    return menu;
}

// Builds the built-in registry on the first call if none was installed.
const ModelRegistry &modelRegistry()
{
    std::shared_ptr<const ModelRegistry> &registry = installedRegistry();
    if (!registry)
        registry = std::make_shared<const ModelRegistry>();
    return *registry;
}

// Replaces the process-wide registry; every lookup made after this goes to the new one.
void installModelRegistry(ModelRegistry registry)
{
    installedRegistry() = std::make_shared<const ModelRegistry>(std::move(registry));
}

std::span<const Model> modelCatalogue()
{
    return modelRegistry().models();
}

const Model *findModel(std::u16string_view name)
{
    return modelRegistry().find(name);
}

} // namespace pelmark
