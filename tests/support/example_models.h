#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The example model files users read about (docs/models), as the tests take them: what the
// documentation shows is what the tests run.
inline std::string exampleModel(const std::string &name)
{
    std::ifstream file(std::string(PELMARK_EXAMPLE_MODELS) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}
