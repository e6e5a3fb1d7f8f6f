#include "document/Recovery.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/SaveFile.h"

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
    const fs::path absolute = fs::absolute(file, error);
    return error ? file : absolute.lexically_normal().string();
}

std::string SidecarOf(const std::string& copy) {
    return copy + ".path";
}

std::string ReadSidecar(const fs::path& sidecar) {
    std::ifstream in(sidecar, std::ios::binary);
    std::string original((std::istreambuf_iterator<char>(in)), {});
    return original;
}

} // namespace

TRecoveryStore::TRecoveryStore(std::string folder) : Root(std::move(folder)) {}

std::string TRecoveryStore::DefaultFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state == '/') {
        return std::string(state) + "/Quolm/recovery";
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/state/Quolm/recovery";
}

std::string TRecoveryStore::CopyPathFor(const std::string& original) const {
    const std::string absolute = AbsolutePath(original);
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(PathHash(absolute)));
    return Root + "/" + fs::path(absolute).filename().string() + "." + hash + ".vxl";
}

void TRecoveryStore::Write(const std::string& original,
                           const std::vector<std::uint8_t>& bytes) const {
    fs::create_directories(Root);
    const std::string copy = CopyPathFor(original);
    const std::string absolute = AbsolutePath(original);
    SaveWholeFile(SidecarOf(copy), absolute.data(), absolute.size());
    SaveWholeFile(copy, bytes.data(), bytes.size());
}

void TRecoveryStore::Remove(const std::string& original) const {
    const std::string copy = CopyPathFor(original);
    std::error_code ignored;
    fs::remove(copy, ignored);
    fs::remove(SidecarOf(copy), ignored);
}

std::vector<TRecoveryCopy> TRecoveryStore::Offers() const {
    std::vector<std::pair<fs::file_time_type, TRecoveryCopy>> found;
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (const fs::directory_entry& entry : fs::directory_iterator(Root, error)) {
        const fs::path copy = entry.path();
        if (copy.extension() != ".vxl" || !entry.is_regular_file(error)) {
            continue;
        }
        const fs::path sidecar = SidecarOf(copy.string());
        const auto written = fs::last_write_time(copy, error);
        if (error || !fs::exists(sidecar) || now - written > MaxAge) {
            fs::remove(copy, error);
            fs::remove(sidecar, error);
            continue;
        }
        const std::string original = ReadSidecar(sidecar);
        std::error_code missing;
        const auto saved = fs::last_write_time(original, missing);
        if (!missing && saved >= written) {
            continue; // the file itself was saved after the copy was taken
        }
        found.push_back({written, {copy.string(), original}});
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
