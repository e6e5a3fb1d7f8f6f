/*
 * Keeps recovery copies of models in one folder and finds those left behind. Each copy has two
 * companions: a .path file holding the original's absolute path, and a .lock file whose lock marks
 * the copy as some running editor's. Held keeps the lock files this store has locked, by copy;
 * Mine tells which copy belongs to which original. A copy is written or removed only once Own has
 * its lock. Offers leaves the copies it returns locked, for Adopt, Discard or Release to settle.
 */
#include "document/Recovery.h"

#include <algorithm>
#include <cerrno>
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

// Gives one key for different spellings of a path: from /maps, both "tank.vxl" and "a/../tank.vxl"
// give /maps/tank.vxl. Only the text is worked on, so links are not resolved, and on an error the
// name comes back as it was given.
std::string AbsolutePath(const std::string& file) {
    std::error_code error;
    const fs::path absolute = fs::absolute(PathOf(file), error);
    return error ? file : PathText(absolute.lexically_normal());
}

std::string SidecarOf(const std::string& copy) {
    return copy + ".path";
}

std::string LockOf(const std::string& copy) {
    return copy + ".lock";
}

// The k-th name of the copies of one file: "tank.vxl.<hash>.vxl", then "....1.vxl", ...
std::string NumberedCopy(const std::string& first, int k) {
    // The name must end in ".vxl", as CopyPathFor makes it: the last 4 characters are cut and put
    // back after the number, so k = 2 gives "tank.vxl.<hash>.2.vxl".
    return k == 0 ? first : first.substr(0, first.size() - 4) + "." + std::to_string(k) + ".vxl";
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

// The file name keeps the copy recognisable, and the hash of the whole path keeps two files of the
// same name in different folders apart.
std::string TRecoveryStore::CopyPathFor(const std::string& original) const {
    const std::string absolute = AbsolutePath(original);
    // 64 bits make 16 hex digits, and one more place is for the closing null.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(PathHash(absolute)));
    return Root + "/" + PathText(PathOf(absolute).filename()) + "." + hash + ".vxl";
}

// Gives true when this store holds the copy's lock, taking it if need be. The lock file stays open
// in Held, so a second call for the same copy does not try to lock it again. False means another
// holder; a lock file that cannot be opened may throw instead, which Offers allows for.
bool TRecoveryStore::Own(const std::string& copy) {
    if (Held.count(copy) != 0) {
        return true;
    }
    TRawFile lock = TRawFile::OpenOrCreate(LockOf(copy), 0600);
    if (!lock.TryLock()) {
        return false; // a running editor's
    }
    Held.emplace(copy, std::move(lock));
    return true;
}

bool TRecoveryStore::IsMine(const std::string& copy) const {
    return std::any_of(Mine.begin(), Mine.end(),
                       [&copy](const auto& entry) { return entry.second == copy; });
}

void TRecoveryStore::RemoveHeld(const std::string& copy) {
    std::error_code ignored;
    // The copy goes first and its lock last, so an editor that ends in between leaves a lock
    // without a copy, which Offers clears away. Errors are ignored, as a file may already be gone.
    fs::remove(PathOf(copy), ignored);
    fs::remove(PathOf(SidecarOf(copy)), ignored);
    fs::remove(PathOf(LockOf(copy)), ignored); // while it is still held
    Held.erase(copy);
    std::erase_if(Mine, [&copy](const auto& entry) { return entry.second == copy; });
}

// The first write for an original picks a free name and notes it in Mine; later writes go over
// that same copy.
void TRecoveryStore::Write(const std::string& original, const std::vector<std::uint8_t>& bytes) {
    // The folder has to be there before Own, which creates the lock file in it.
    MakePrivateFolder(Root);
    const std::string absolute = AbsolutePath(original);
    std::string copy;
    if (const auto mine = Mine.find(absolute); mine != Mine.end()) {
        copy = mine->second;
    } else {
        // Another running editor may keep a copy of the same file: its name is taken.
        for (int k = 0; copy.empty(); ++k) {
            // Numbers 0 to 100 are tried, 101 names in all, before giving up with EBUSY.
            const std::string candidate = NumberedCopy(CopyPathFor(original), k);
            if (Own(candidate)) {
                copy = candidate;
            } else if (k == 100) {
                throw std::system_error(EBUSY, std::generic_category(),
                                        "Every recovery copy of '" + absolute +
                                            "' belongs to another running editor");
            }
        }
        Mine[absolute] = copy;
    }
    const TSaveOptions privateFile{.FollowLinks = false, .Mode = 0600};
    // The .path file is written before the copy, because Offers removes a copy that has none: an
    // editor ending between the two saves must not leave a new copy without its origin.
    SaveWholeFile(SidecarOf(copy), absolute.data(), absolute.size(), privateFile);
    SaveWholeFile(copy, bytes.data(), bytes.size(), privateFile);
}

void TRecoveryStore::Remove(const std::string& original) {
    const auto mine = Mine.find(AbsolutePath(original));
    if (mine != Mine.end()) {
        RemoveHeld(mine->second);
    }
}

// From here on, Write for this original continues in the adopted copy, whatever number its name
// carries. Nothing changes when another editor holds the lock.
void TRecoveryStore::Adopt(const TRecoveryCopy& copy) {
    if (Own(copy.Copy)) {
        Mine[AbsolutePath(copy.Original)] = copy.Copy;
    }
}

void TRecoveryStore::Discard(const TRecoveryCopy& copy) {
    if (Own(copy.Copy)) {
        RemoveHeld(copy.Copy);
    }
}

// Lets go of the lock but leaves the files, so a later Offers, here or in another editor, can find
// the copy again.
void TRecoveryStore::Release(const TRecoveryCopy& copy) {
    std::erase_if(Mine, [&copy](const auto& entry) { return entry.second == copy.Copy; });
    Held.erase(copy.Copy);
}

std::vector<TRecoveryCopy> TRecoveryStore::Offers(std::vector<std::string>* refused) {
    std::vector<std::pair<fs::file_time_type, TRecoveryCopy>> found;
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    std::vector<fs::path> copies, locks;
    // A missing folder sets the error and gives an empty loop, so nothing is offered. The paths
    // are gathered first because files are removed further down, which should not happen during
    // the listing.
    for (const fs::directory_entry& entry : fs::directory_iterator(PathOf(Root), error)) {
        const fs::path path = entry.path();
        if (path.extension() == ".lock") {
            locks.push_back(path);
        } else if (path.extension() == ".vxl" && IsPlainFile(path)) {
            copies.push_back(path);
        }
    }
    // The lock files of copies that are gone, left by an editor that ended between the two.
    for (const fs::path& lock : locks) {
        fs::path copyPath = lock;
        // Without an argument replace_extension drops the last extension:
        // "tank.vxl.<hash>.vxl.lock" gives the copy's own name.
        const std::string copy = PathText(copyPath.replace_extension());
        if (!fs::exists(fs::symlink_status(PathOf(copy), error)) && !Holds(copy)) {
            try {
                TRawFile file = TRawFile::Open(PathText(lock), false, false);
                // Another editor may have locked a name whose copy it has yet to write; its lock
                // cannot be had, so the file stays.
                if (file.TryLock()) {
                    fs::remove(lock, error);
                }
            } catch (const std::exception&) {
            }
        }
    }
    for (const fs::path& copy : copies) {
        try {
            if (!Own(PathText(copy))) {
                continue; // a running editor's copy: not ours to offer or to remove
            }
        } catch (const std::exception&) {
            continue; // no lock to be had: nobody's to take
        }
        const fs::path sidecar = PathOf(SidecarOf(PathText(copy)));
        const auto written = fs::last_write_time(copy, error);
        // A copy whose time cannot be read, that has no .path file or that is older than MaxAge is
        // deleted with its companions, not just skipped.
        if (error || fs::symlink_status(sidecar, error).type() == fs::file_type::not_found ||
            now - written > MaxAge) {
            RemoveHeld(PathText(copy));
            continue;
        }
        const TSmallText text = ReadSmallTextFile(PathText(sidecar), MaxSidecarBytes, false);
        if (!text.Ok) {
            if (refused) {
                refused->push_back("The recovery copy '" + PathText(copy) +
                                   "' is not offered: " + text.Error);
            }
            RemoveHeld(PathText(copy)); // removing a link does not follow it
            continue;
        }
        const std::string& original = text.Text;
        std::error_code missing;
        const auto saved = fs::last_write_time(PathOf(original), missing);
        // A missing original leaves the copy on offer. Equal times count as saved: a copy written
        // at 10:00 is passed over if the file was saved at 10:00, and offered if it was saved at
        // 9:59.
        if (!missing && saved >= written) {
            // The file itself was saved after the copy was taken: kept quiet, and let go.
            if (!IsMine(PathText(copy))) {
                Held.erase(PathText(copy));
            }
            continue;
        }
        found.push_back({written, {PathText(copy), original}});
    }
    // The newest copy comes first.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<TRecoveryCopy> offers;
    for (auto& [time, offer] : found) {
        offers.push_back(std::move(offer));
    }
    return offers;
}

} // namespace quolm
