#include "cli/ModelFiles.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/SameText.h"

namespace quolm::cli {

namespace fs = std::filesystem;

namespace {

bool IsModelName(const fs::path& path) {
    return SameText(path.extension().string(), ".vxl");
}

void Walk(const fs::path& folder, bool recursive, std::vector<TModelPath>& found) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::directory_entry& entry = *entries;
        std::error_code kindError;
        // A link to a folder is not walked; a link to a file is a file.
        const bool folderHere = entry.symlink_status(kindError).type() == fs::file_type::directory;
        if (folderHere) {
            if (recursive) {
                Walk(entry.path(), recursive, found);
            }
        } else if (IsModelName(entry.path()) && !entry.is_directory(kindError)) {
            found.push_back({entry.path().string(), {}});
        }
    }
    if (error) {
        found.push_back({folder.string(), "cannot read the folder: " + error.message()});
    }
}

} // namespace

std::vector<TModelPath> CollectModelFiles(const std::vector<std::string>& paths, bool recursive) {
    std::vector<TModelPath> found;
    for (const std::string& path : paths) {
        std::error_code error;
        if (fs::is_directory(path, error)) {
            Walk(path, recursive, found);
        } else {
            found.push_back({path, {}}); // read as given; the reader says what is wrong
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const TModelPath& a, const TModelPath& b) { return a.Path < b.Path; });
    // The same file named twice (a/../b.vxl and b.vxl) is looked at once.
    std::set<std::string> seen;
    std::vector<TModelPath> unique;
    for (TModelPath& p : found) {
        std::error_code error;
        const fs::path canonical = fs::weakly_canonical(p.Path, error);
        if (seen.insert(error ? p.Path : canonical.string() + "\n" + p.Problem).second) {
            unique.push_back(std::move(p));
        }
    }
    return unique;
}

} // namespace quolm::cli
