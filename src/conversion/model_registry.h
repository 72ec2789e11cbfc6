#pragma once

#include "model.h"
#include "model_file.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelmark {

// A model file to read: the name it is shown by and its bytes.
struct ModelFileText {
    std::string file;
    std::string bytes;
};

// The model files built into the programs, in the order of the model menu.
std::span<const ModelFileText> builtInModelFiles();

// Every model the programs know, found by id: the built-in ones, then the user's files in the order
// given. A file with an error is left out and its problems kept; it never stops the others. The
// models are values, so a registry read again never pulls one from under its user.
class ModelRegistry final {
public:
    // The built-in models alone.
    ModelRegistry();
    // The built-in models and those of `files`; `problems` are the ones met finding the files.
    explicit ModelRegistry(std::span<const ModelFileText> files, std::vector<ModelProblem> problems = {});
    // The models of `files` alone, without the built-in ones: a set of exported files read back.
    static ModelRegistry ofFilesAlone(std::span<const ModelFileText> files);

    std::span<const Model> models() const { return m_models; }
    std::span<const ModelProblem> problems() const { return m_problems; }
    bool hasErrors() const;

    // The model with this id, or nullptr.
    const Model *findId(std::string_view id) const;
    // The model with this id or caption, case ignored in both, or nullptr.
    const Model *find(std::u16string_view idOrCaption) const;

private:
    ModelRegistry(std::vector<Model> models, std::vector<ModelProblem> problems)
        : m_models(std::move(models)), m_problems(std::move(problems))
    {}

    std::vector<Model> m_models;
    std::vector<ModelProblem> m_problems;
};

// The model menu as the windows show it: the built-in models in their order, each group a
// submenu; a user's model at the end of its group's submenu when a built-in model has that group,
// else in its own section after the built-in items.
struct ModelMenuEntry {
    std::u16string group;              // empty for a model in the menu itself
    std::vector<const Model *> models; // exactly one when there is no group
    bool own = false;                  // in the section of the user's models
};
std::vector<ModelMenuEntry> modelMenu(std::span<const Model> models);

// The program's registry: the built-in models until another is installed. Tests and the windows
// install one read with the user's files.
const ModelRegistry &modelRegistry();
void installModelRegistry(ModelRegistry registry);

// The program's models in menu order, and the one called `name` (id or caption, case ignored).
std::span<const Model> modelCatalogue();
const Model *findModel(std::u16string_view name);

} // namespace pelmark
