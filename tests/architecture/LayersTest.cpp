// The README's table of levels holds for the sources: each folder includes only the folders its
// row allows, nothing below the window folders includes Qt, and every library declares in its
// CMakeLists.txt the libraries whose headers it includes, so that any build type links.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/architecture/SourceTree.h"

namespace quolm::test {
namespace {

namespace fs = std::filesystem;

// Compares what the README table permits with what the sources and CMakeLists.txt files really do.
// The rows are read anew before each test, and a table without rows stops the test there, since
// loops over no rows would pass without checking anything. A path is assigned to a row by its
// longest matching folder, a row's list of uses is expanded into a set of folders, and the include
// test holds the one against the other. The link test works on libraries and their listed sources
// instead, and takes from the rows only the folders to search.
class Layers : public ::testing::Test {
protected:
    void SetUp() override {
        Rows = ReadLayerTable(Root / "README.md");
        ASSERT_FALSE(Rows.empty()) << "no table of levels under '## Architecture' in README.md";
    }

    // An exact match on the folder name, null for a name without a row. The pointer leads into
    // Rows, which stays unchanged after SetUp.
    const TLayerRow* Row(const std::string& folder) const {
        for (const TLayerRow& r : Rows) {
            if (r.Folder == folder) {
                return &r;
            }
        }
        return nullptr;
    }

    // The row folder a project path lies in: the longest one it starts with.
    std::string FolderOf(const std::string& path) const {
        // The slash added to the row's folder keeps "app" from claiming "apple/X.h". For
        // "platform/qt/X.h" the rows "platform" and "platform/qt" both match, and 11 characters
        // beat 8. A path outside the table gives an empty string.
        std::string best;
        for (const TLayerRow& r : Rows) {
            if (path.rfind(r.Folder + "/", 0) == 0 && r.Folder.size() > best.size()) {
                best = r.Folder;
            }
        }
        return best;
    }

    // The size test keeps out an empty level and the dash, which is longer than one byte. Levels
    // that pass are single digits, so comparing them as strings also orders them as numbers.
    static bool IsCore(const TLayerRow& r) {
        return r.Level.size() == 1 && r.Level[0] >= '0' && r.Level[0] <= '3' &&
               std::find(r.Uses.begin(), r.Uses.end(), "Qt Widgets") == r.Uses.end();
    }

    // The folders row `r` may use, and whether it may use Qt; an entry the test cannot read
    // is a failure.
    std::set<std::string> Allowed(const TLayerRow& r, bool& qt) const {
        // qt is only ever set to true here, so the caller has to pass it in as false. The row's
        // own folder is not added for being its own.
        std::set<std::string> allowed;
        for (const std::string& use : r.Uses) {
            const std::string below = " and below";
            if (use == "Qt Widgets") {
                qt = true;
            } else if (use == "every core folder") {
                for (const TLayerRow& other : Rows) {
                    if (IsCore(other)) {
                        allowed.insert(other.Folder);
                    }
                }
            } else if (use.size() > below.size() &&
                       use.compare(use.size() - below.size(), below.size(), below) == 0) {
                // "model and below" has 15 characters and the suffix 10, which leaves "model". The
                // recursion then adds what that row may use, and ends at rows without such an
                // entry.
                const TLayerRow* base = Row(use.substr(0, use.size() - below.size()));
                EXPECT_NE(base, nullptr) << r.Folder << ": '" << use << "'";
                if (base) {
                    // Leave to use Qt is not handed down through "and below": a row that may use
                    // it has to list it itself.
                    bool ignored = false;
                    allowed.insert(base->Folder);
                    const std::set<std::string> more = Allowed(*base, ignored);
                    allowed.insert(more.begin(), more.end());
                }
            } else if (use == "the standard library" || use == "—" || use.empty()) {
                continue;
            } else {
                // An unknown name fails the test without ending it, so the remaining entries are
                // still read.
                EXPECT_NE(Row(use), nullptr)
                    << r.Folder << " may use '" << use << "', which is not a folder of the table";
                allowed.insert(use);
            }
        }
        return allowed;
    }

    // The C++ files of a row's folder, its subfolders included unless they have rows of their
    // own; paths relative to the root.
    std::vector<std::string> SourcesOf(const std::string& folder) const {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(Root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) {
                continue;
            }
            // Forward slashes on every platform, because FolderOf compares with "/".
            const std::string relative = fs::relative(entry.path(), Root).generic_string();
            // The walk from "platform" also meets the files of "platform/qt". FolderOf gives those
            // to the longer row, so they are judged by that row's rules alone.
            if (FolderOf(relative) == folder) {
                files.push_back(relative);
            }
        }
        // Directory iteration has no fixed order; sorting keeps failures in the same order from
        // run to run.
        std::sort(files.begin(), files.end());
        return files;
    }

    const fs::path Root = QUOLM_SOURCE_DIR;
    std::vector<TLayerRow> Rows;
};

TEST_F(Layers, TheTableNamesEverySourceFolderOnceAndLevelsOnlyGoDown) {
    std::set<std::string> named;
    for (const TLayerRow& r : Rows) {
        EXPECT_TRUE(named.insert(r.Folder).second) << r.Folder << " has two rows";
        EXPECT_TRUE(fs::exists(Root / r.Folder / "CMakeLists.txt")) << r.Folder;
    }
    // Top folders that may have a CMakeLists.txt without needing a row. Names that merely begin
    // with "build", such as "build-debug", are passed over by the prefix test below.
    const std::set<std::string> notSources = {"tests",   "bench", "fuzz", "cmake",
                                              "scripts", "data",  "build"};
    for (const auto& entry : fs::directory_iterator(Root)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && fs::exists(entry.path() / "CMakeLists.txt") &&
            !notSources.count(name) && name.rfind("build", 0) != 0) {
            EXPECT_TRUE(named.count(name)) << name << "/ is not in the table";
        }
    }
    for (const TLayerRow& r : Rows) {
        bool qt = false;
        for (const std::string& used : Allowed(r, qt)) {
            const TLayerRow* u = Row(used);
            // Only pairs of core rows are held to the order of levels. As the comparison is
            // strict, a core row listing "every core folder" would fail on itself; that entry
            // suits rows outside the core.
            if (u && IsCore(*u) && IsCore(r)) {
                EXPECT_LT(u->Level, r.Level) << r.Folder << " may use " << used;
            }
        }
        EXPECT_FALSE(qt && IsCore(r)) << r.Folder;
    }
}

TEST_F(Layers, EachFolderIncludesOnlyWhatItsRowAllows) {
    for (const TLayerRow& r : Rows) {
        bool qt = false;
        const std::set<std::string> allowed = Allowed(r, qt);
        for (const std::string& file : SourcesOf(r.Folder)) {
            for (const TInclude& inc : ReadIncludes(Root / file)) {
                const std::string where = file + ":" + std::to_string(inc.Line) + ": ";
                if (inc.Angled) {
                    // A Q followed by a capital, as in <QWidget>, marks a Qt class header. The
                    // cast is needed because isupper is undefined for negative char values.
                    const bool isQt = inc.Path.size() > 1 && inc.Path[0] == 'Q' &&
                                      std::isupper(static_cast<unsigned char>(inc.Path[1]));
                    EXPECT_TRUE(qt || !isQt) << where << "Qt in " << r.Folder << "/";
                    continue;
                }
                const std::string folder = FolderOf(inc.Path);
                // A quoted path outside the table fails only if its first part is a real folder of
                // the root. A bare "X.h" has no slash and passes.
                if (folder.empty()) {
                    const std::string top = inc.Path.substr(0, inc.Path.find('/'));
                    EXPECT_FALSE(inc.Path.find('/') != std::string::npos &&
                                 fs::is_directory(Root / top))
                        << where << inc.Path << " lies in no folder of the table";
                    continue;
                }
                EXPECT_TRUE(folder == r.Folder || allowed.count(folder))
                    << where << r.Folder << "/ may not use " << folder << "/ (" << inc.Path << ")";
            }
        }
    }
}

TEST_F(Layers, EveryLibraryLinksTheLibrariesWhoseHeadersItIncludes) {
    // Every library of the table's folders and of their subfolders with a CMakeLists.txt.
    std::vector<TLibrary> libraries;
    // The walk from "platform" reaches "platform/qt" too. Without this set its libraries would be
    // stored twice, and the count in owner below would no longer find a folder's only library.
    std::set<fs::path> read;
    for (const TLayerRow& r : Rows) {
        for (const auto& entry : fs::recursive_directory_iterator(Root / r.Folder)) {
            if (entry.is_regular_file() && entry.path().filename() == "CMakeLists.txt") {
                const fs::path folder = fs::relative(entry.path().parent_path(), Root);
                if (!read.insert(folder).second) {
                    continue; // a subfolder with a row of its own
                }
                for (TLibrary& l : ReadLibraries(Root, folder)) {
                    libraries.push_back(std::move(l));
                }
            }
        }
    }
    ASSERT_FALSE(libraries.empty());
    // The library a header belongs to: the one of its folder listing a file of its stem, else
    // the only library of its folder.
    const auto owner = [&](const std::string& header) -> const TLibrary* {
        const fs::path path(header);
        const TLibrary* only = nullptr;
        int inFolder = 0;
        for (const TLibrary& l : libraries) {
            if (l.Folder != path.parent_path()) {
                continue;
            }
            ++inFolder;
            only = &l;
            for (const std::string& source : l.Sources) {
                if (fs::path(source).stem() == path.stem()) {
                    return &l;
                }
            }
        }
        return inFolder == 1 ? only : nullptr;
    };
    for (const TLibrary& l : libraries) {
        std::set<std::string> files;
        for (const std::string& source : l.Sources) {
            const fs::path file = l.Folder / source;
            files.insert(file.generic_string());
            // A header beside a source is read with it even if the CMakeLists.txt does not list
            // it; the set drops the double if it does.
            const fs::path header = fs::path(file).replace_extension(".h");
            if (fs::exists(Root / header)) {
                files.insert(header.generic_string());
            }
        }
        for (const std::string& file : files) {
            for (const TInclude& inc : ReadIncludes(Root / file)) {
                // Angled includes and headers without an owner ask for no link. The others need
                // the owner named in this library's own link calls; reaching it through a third
                // library does not count.
                const TLibrary* o = inc.Angled ? nullptr : owner(inc.Path);
                if (o && o->Name != l.Name) {
                    EXPECT_TRUE(l.Links.count(o->Name))
                        << l.Name << " includes " << inc.Path << " (" << file << ":" << inc.Line
                        << ") but does not link " << o->Name;
                }
            }
        }
    }
}

} // namespace
} // namespace quolm::test
