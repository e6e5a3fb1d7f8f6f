#pragma once
// What the architecture tests read from the source tree: the README's table of levels, the
// includes of every source file and the libraries each folder's CMakeLists.txt declares.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quolm::test {

struct TLayerRow {
    std::string Level;             // "0" .. "4", or "—" for one that stands apart
    std::string Folder;            // "platform", "platform/qt", "app", ...
    std::vector<std::string> Uses; // the "may use" cell, one entry per item, as written
};

// The rows of the table under "## Architecture" in README.md; empty when there is none.
std::vector<TLayerRow> ReadLayerTable(const std::filesystem::path& readme);

struct TInclude {
    std::string Path; // as written between the quotes or the angle brackets
    bool Angled = false;
    int Line = 0;
};

// The #include lines of a source file.
std::vector<TInclude> ReadIncludes(const std::filesystem::path& file);

struct TLibrary {
    std::string Name;
    std::filesystem::path Folder;     // where its CMakeLists.txt is, relative to the root
    std::vector<std::string> Sources; // file names as listed, relative to Folder
    std::set<std::string> Links;      // every word of its target_link_libraries calls
};

// The add_library targets of one CMakeLists.txt with their sources and links; `folder` is
// relative to `root`.
std::vector<TLibrary> ReadLibraries(const std::filesystem::path& root,
                                    const std::filesystem::path& folder);

} // namespace quolm::test
