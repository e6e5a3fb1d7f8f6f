#include "document/Recovery.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/PathText.h"
#include "platform/SaveFile.h"
#include "platform/SmallTextFile.h"
#include "platform/UserFolders.h"

namespace quolm {

namespace fs = std::filesystem;

namespace {

// FNV-1a: the same name for the same path in every build.
std::uint64_t PathHash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

std::string AbsolutePath(const std::string& file) {
    std::error_code error;
    const fs::path absolute = fs::absolute(PathOf(file), error);
    return error ? file : PathText(absolute.lexically_normal());
}

std::string SidecarOf(const std::string& copy) {
    return copy + ".path";
}

// A file of the folder itself, not one a link points to.
bool IsPlainFile(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::regular;
}

} // namespace

TRecoveryStore::TRecoveryStore(std::string folder) : Root(std::move(folder)) {}

std::string TRecoveryStore::DefaultFolder() {
    return PathText(PathOf(UserStateFolder()) / "Quolm" / "recovery");
}

std::string TRecoveryStore::CopyPathFor(const std::string& original) const {
    const std::string absolute = AbsolutePath(original);
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(PathHash(absolute)));
    return Root + "/" + PathText(PathOf(absolute).filename()) + "." + hash + ".vxl";
}

void TRecoveryStore::Write(const std::string& original,
                           const std::vector<std::uint8_t>& bytes) const {
    MakePrivateFolder(Root);
    const std::string copy = CopyPathFor(original);
    const std::string absolute = AbsolutePath(original);
    const TSaveOptions privateFile{.FollowLinks = false, .Mode = 0600};
    SaveWholeFile(SidecarOf(copy), absolute.data(), absolute.size(), privateFile);
    SaveWholeFile(copy, bytes.data(), bytes.size(), privateFile);
}

void TRecoveryStore::Remove(const std::string& original) const {
    const std::string copy = CopyPathFor(original);
    std::error_code ignored;
    fs::remove(PathOf(copy), ignored);
    fs::remove(PathOf(SidecarOf(copy)), ignored);
}

std::vector<TRecoveryCopy> TRecoveryStore::Offers(std::vector<std::string>* refused) const {
    std::vector<std::pair<fs::file_time_type, TRecoveryCopy>> found;
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (const fs::directory_entry& entry : fs::directory_iterator(PathOf(Root), error)) {
        const fs::path copy = entry.path();
        if (copy.extension() != ".vxl" || !IsPlainFile(copy)) {
            continue;
        }
        const fs::path sidecar = PathOf(SidecarOf(PathText(copy)));
        const auto written = fs::last_write_time(copy, error);
        if (error || fs::symlink_status(sidecar, error).type() == fs::file_type::not_found ||
            now - written > MaxAge) {
            fs::remove(copy, error);
            fs::remove(sidecar, error);
            continue;
        }
        const TSmallText text = ReadSmallTextFile(PathText(sidecar), MaxSidecarBytes, false);
        if (!text.Ok) {
            if (refused) {
                refused->push_back("The recovery copy '" + PathText(copy) +
                                   "' is not offered: " + text.Error);
            }
            fs::remove(copy, error); // removing a link does not follow it
            fs::remove(sidecar, error);
            continue;
        }
        const std::string& original = text.Text;
        std::error_code missing;
        const auto saved = fs::last_write_time(PathOf(original), missing);
        if (!missing && saved >= written) {
            continue; // the file itself was saved after the copy was taken
        }
        found.push_back({written, {PathText(copy), original}});
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<TRecoveryCopy> offers;
    for (auto& [time, offer] : found) {
        offers.push_back(std::move(offer));
    }
    return offers;
}

} // namespace quolm
