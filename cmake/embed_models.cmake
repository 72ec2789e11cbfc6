# Writes a C++ source holding the built-in model files byte for byte, in the order given, so the
# programs read them with the same reader as a user's files. Run with -DOUTPUT=... -DFILES=a;b;...
set(body "")
set(rows "")
set(index 0)
foreach(file IN LISTS FILES)
    file(READ "${file}" hex HEX)
    string(LENGTH "${hex}" hexLength)
    math(EXPR size "${hexLength} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
    get_filename_component(name "${file}" NAME)
    string(APPEND body "constexpr char kFile${index}[] = {${bytes}};\n")
    string(APPEND rows "        {\"${name}\", std::string(kFile${index}, ${size})},\n")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new" "// Written at build time from data/models; edit the model files, not this.
#include \"model_registry.h\"

namespace pelmark {
namespace {
${body}} // namespace

std::span<const ModelFileText> builtInModelFiles()
{
    static const std::vector<ModelFileText> files{
${rows}    };
    return files;
}

} // namespace pelmark
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
