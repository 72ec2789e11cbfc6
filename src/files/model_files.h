#pragma once

#include "model_registry.h"

#include <set>
#include <string>
#include <vector>

// Finding the user's model files on disk. What is wrong with a file is a problem to report, never
// a reason to stop: the other files are read all the same.
namespace pelmark::files {

// What was found: the files' bytes, and the problems met finding them.
struct FoundModelFiles {
    std::vector<ModelFileText> files;
    std::vector<ModelProblem> problems;
    std::set<std::string> read; // the files read, by their canonical path: each is read once
};

// Adds the model file at `path` (the system's bytes on Linux, UTF-8 on Windows): a regular file of
// at most 1 MiB, else a problem.
void addModelFile(const std::string &path, FoundModelFiles &found);
// Adds every `*.toml` file of `folder`, in the order of their names. A folder that does not exist
// holds no models and is no problem; a file in its place is one.
void addModelFolder(const std::string &folder, FoundModelFiles &found);

// A folder as addModelFolder, anything else as addModelFile: what a user names on a command line.
void addModelPath(const std::string &path, FoundModelFiles &found);

// The registry of the built-in models and those found.
ModelRegistry registryOf(FoundModelFiles found);

} // namespace pelmark::files
