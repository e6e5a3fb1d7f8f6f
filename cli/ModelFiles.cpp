#include "cli/ModelFiles.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

#include "platform/FileNames.h"
#include "platform/FileStamp.h"
#include "platform/PathText.h"
#include "platform/SameText.h"

namespace quolm::cli {

namespace fs = std::filesystem;

namespace {

bool IsModelName(const fs::path& path) {
    return SameText(PathText(path.extension()), ".vxl");
}

void Walk(const std::string& folder, bool recursive, std::vector<TModelPath>& found) {
    std::error_code error;
    fs::directory_iterator entries(PathOf(folder), error);
    std::vector<std::string> names;
    std::vector<std::size_t> here; // the models of this folder itself, among `found`
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::directory_entry& entry = *entries;
        const std::string name = PathText(entry.path().filename());
        names.push_back(name);
        // The kinds come with the folder's listing. A link to a folder is not walked; a link
        // to a file is a file.
        std::error_code kindError;
        const bool link = entry.is_symlink(kindError);
        if (!link && entry.is_directory(kindError)) {
            if (recursive) {
                Walk(JoinPath(folder, name), recursive, found);
            }
        } else if (IsModelName(entry.path()) && !entry.is_directory(kindError)) {
            here.push_back(found.size());
            found.push_back({JoinPath(folder, name), {}, nullptr});
        }
    }
    if (error) {
        found.push_back({folder, "cannot read the folder: " + error.message(), nullptr});
        return;
    }
    const auto listing = std::make_shared<const TFolderListing>(names);
    for (std::size_t i : here) {
        found[i].Folder = listing;
    }
}

// The file itself, whatever name or hard link reaches it; the name for what is not there
// (made only then: most files are there).
template <typename TName> std::string FileKey(const std::string& path, const TName& name) {
    if (const std::optional<TFileStamp> stamp = StampOf(path)) {
        return std::to_string(stamp->Device) + ":" + std::to_string(stamp->Inode);
    }
    return name();
}

// The name of `file`, found under the folder `given`, under the folder's canonical name `root`.
std::string InRoot(const std::string& root, const std::string& file, const std::string& given) {
    return PathText(PathOf(root) / PathOf(file).lexically_relative(PathOf(given)));
}

} // namespace

std::vector<TModelPath> CollectModelFiles(const std::vector<std::string>& paths, bool recursive) {
    // Each with what tells the file (its identity, or for what is not there its name made
    // canonical), so that the same file named twice (a/../b.vxl and b.vxl, or two of its hard
    // links) is looked at once: --fix would otherwise mend it twice at once.
    std::vector<std::pair<TModelPath, std::string>> found;
    for (const std::string& path : paths) {
        std::error_code error;
        const fs::path canonical = fs::weakly_canonical(PathOf(path), error);
        const std::string root = error ? path : PathText(canonical);
        if (!fs::is_directory(PathOf(path), error)) {
            // A file, or what is not there: the reader says why.
            found.push_back({{path, {}, nullptr}, FileKey(path, [&] { return root; })});
            continue;
        }
        std::vector<TModelPath> walked;
        Walk(path, recursive, walked);
        for (TModelPath& p : walked) {
            std::string key = p.Problem.empty()
                                  ? FileKey(p.Path, [&] { return InRoot(root, p.Path, path); })
                                  : InRoot(root, p.Path, path) + "\n" + p.Problem;
            found.push_back({std::move(p), std::move(key)});
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first.Path < b.first.Path; });
    std::set<std::string> seen;
    std::vector<TModelPath> unique;
    for (auto& [p, key] : found) {
        if (seen.insert(key).second) {
            unique.push_back(std::move(p));
        }
    }
    return unique;
}

} // namespace quolm::cli
