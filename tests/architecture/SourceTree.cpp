/*
 * Reads the README table, #include lines and CMake calls with string searches and regular
 * expressions, without a full parser for any of them. Each reader opens its own file and returns
 * plain records, keeping no data between calls apart from its compiled pattern. A file that cannot
 * be opened reads as empty and gives an empty list, so callers have to check for that where it
 * matters.
 */
#include "tests/architecture/SourceTree.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace quolm::test {

namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    // For text of nothing but blanks first is npos, and substr would throw on it.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// "| 0 | x | y | z |" becomes the four cells 0, x, y and z, the number ReadLayerTable asks for.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    std::getline(in, cell, '|'); // before the first bar
    while (std::getline(in, cell, '|')) {
        cells.push_back(Trim(cell));
    }
    if (!cells.empty() && cells.back().empty()) {
        cells.pop_back(); // after the last bar
    }
    return cells;
}

std::string Unquoted(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '`'), text.end());
    while (!text.empty() && text.back() == '/') {
        text.pop_back();
    }
    return Trim(text);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text without # comments, so that commented words are not taken for targets.
std::string WithoutComments(const std::string& cmake) {
    std::string out;
    std::stringstream in(cmake);
    std::string line;
    while (std::getline(in, line)) {
        // Without a # find gives npos and the whole line is kept. The line break is put back so
        // that words of neighbouring lines do not run together.
        out += line.substr(0, line.find('#')) + "\n";
    }
    return out;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::stringstream in(text);
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

} // namespace

std::vector<TLayerRow> ReadLayerTable(const fs::path& readme) {
    std::vector<TLayerRow> rows;
    std::ifstream in(readme);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            // Any other "## " heading ends the section, while "### " headings do not match the
            // prefix and stay inside it.
            inSection = line == "## Architecture";
            continue;
        }
        if (!inSection || line.rfind("|", 0) != 0) {
            continue;
        }
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() != 4 || cells[1].find('`') == std::string::npos) {
            continue; // the heading and the rule under it
        }
        TLayerRow row{cells[0], Unquoted(cells[1]), {}};
        std::stringstream uses(cells[3]);
        std::string use;
        while (std::getline(uses, use, ',')) {
            row.Uses.push_back(Unquoted(use));
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<TInclude> ReadIncludes(const fs::path& file) {
    // Anchored at the start of the line, so an include behind // is not taken. The first group
    // tells quotes from angle brackets.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<TInclude> includes;
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::smatch m;
        if (std::regex_search(line, m, include)) {
            includes.push_back({m[2].str(), m[1].str() == "<", number});
        }
    }
    return includes;
}

std::vector<TLibrary> ReadLibraries(const fs::path& root, const fs::path& folder) {
    std::vector<TLibrary> libraries;
    const std::string cmake = WithoutComments(ReadAll(root / folder / "CMakeLists.txt"));
    // The arguments run to the first closing bracket and may span lines, as [^)] also matches line
    // breaks.
    static const std::regex call(R"((add_library|target_link_libraries)\s*\(([^)]*)\))");
    for (auto it = std::sregex_iterator(cmake.begin(), cmake.end(), call);
         it != std::sregex_iterator(); ++it) {
        const std::vector<std::string> words = Words((*it)[2].str());
        if (words.empty()) {
            continue;
        }
        if ((*it)[1].str() == "add_library") {
            TLibrary library{words[0], folder, {}, {}};
            for (std::size_t i = 1; i < words.size(); ++i) {
                const std::string& w = words[i];
                // Library kinds and words with a $ name no file that could be opened later.
                if (w != "STATIC" && w != "SHARED" && w != "OBJECT" && w != "MODULE" &&
                    w.find('$') == std::string::npos) {
                    library.Sources.push_back(w);
                }
            }
            libraries.push_back(library);
            continue;
        }
        // Links are added only to libraries declared earlier in the same file; calls for other
        // targets are dropped. Words such as PUBLIC end up in Links too, which does no harm as it
        // is only searched for library names.
        for (TLibrary& library : libraries) {
            if (library.Name == words[0]) {
                library.Links.insert(words.begin() + 1, words.end());
            }
        }
    }
    return libraries;
}

} // namespace quolm::test
