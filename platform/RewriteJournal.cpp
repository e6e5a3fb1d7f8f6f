/*
 * Puts new content into an existing file by way of a journal, so that a copy which stops can be
 * done again. ArmRewrite seals the content with a trailer, syncs it and gives it the journal's
 * name; CompleteRewrite then copies it into the target and removes the journal. On a later open,
 * FinishUnfinishedRewrite finds the journal through the file's inode, checks it under its lock and
 * lets JudgeUnfinishedRewrite decide whether to copy again. The order of syncs, rename and removal
 * matters: the journal must be durable before the target is touched, and the target before the
 * journal goes.
 */
#include "platform/RewriteJournal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/FileNames.h"
#include "platform/PathText.h"

namespace quolm {

namespace {

namespace fs = std::filesystem;

// Eight characters without a terminating zero, so they fill bytes 56 to 63 of the trailer exactly.
constexpr char Magic[8] = {'Q', 'U', 'O', 'L', 'M', 'R', 'W', '1'};
constexpr std::size_t Block = 1 << 16;
// A rewrite that was stopped has written at least its first page.
constexpr std::uint64_t FirstPage = 4096;
// How long an open waits for a rewrite another program is doing.
constexpr std::chrono::seconds RewriteWait{10};

std::string FolderOf(const std::string& path) {
    const fs::path folder = PathOf(path).parent_path();
    // A bare name such as "a.txt" has an empty parent path, which stands for the current folder.
    return folder.empty() ? std::string(".") : PathText(folder);
}

void PutU64(std::uint8_t* at, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        // The lowest byte goes first whatever the machine's byte order: 0x0102 is stored as 02 01
        // and six zeros.
        at[i] = std::uint8_t(value >> (8 * i));
    }
}

std::uint64_t GetU64(const std::uint8_t* at) {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
        // The byte is widened before the shift, since shifting an int by 32 or more is undefined.
        value |= std::uint64_t(at[i]) << (8 * i);
    }
    return value;
}

// FNV-1a, over the bytes as they come.
struct TChecksum {
    std::uint64_t Value = 14695981039346656037ull;
    void Add(const std::uint8_t* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            // Value carries over from one Add to the next, so cutting the content into blocks does
            // not alter the sum.
            Value = (Value ^ bytes[i]) * 1099511628211ull;
        }
    }
};

std::uint64_t ChecksumOf(const TRawFile& file, std::uint64_t size) {
    std::vector<std::uint8_t> buffer(Block);
    TChecksum sum;
    for (std::uint64_t at = 0; at < size;) {
        // The last block is shortened to what is left: 70000 bytes are read as 65536 and then
        // 4464. The trailer behind the content thus stays out of the sum.
        const std::size_t want = std::size_t(std::min<std::uint64_t>(Block, size - at));
        const std::size_t got = file.ReadAt(at, buffer.data(), want);
        if (got != want) {
            throw std::system_error(EIO, std::generic_category(),
                                    "The file '" + file.Path() + "' ended while being read");
        }
        sum.Add(buffer.data(), got);
        at += got;
    }
    return sum.Value;
}

std::vector<std::uint8_t> TrailerBytes(const TJournalTrailer& t) {
    // Bytes 48 to 55 are not filled in below and stay zero; ReadTrailer does not look at them. A
    // change to these offsets must be made there too.
    std::vector<std::uint8_t> bytes(JournalTrailerSize, 0);
    PutU64(&bytes[0], t.ContentSize);
    PutU64(&bytes[8], t.Before.Device);
    PutU64(&bytes[16], t.Before.Inode);
    PutU64(&bytes[24], t.Before.Size);
    PutU64(&bytes[32], std::uint64_t(t.Before.ModifiedNs));
    PutU64(&bytes[40], t.Checksum);
    std::memcpy(&bytes[56], Magic, sizeof Magic);
    return bytes;
}

// The trailer of a complete journal, or none for a file that is no journal of this kind.
std::optional<TJournalTrailer> ReadTrailer(const TRawFile& journal, std::uint64_t size) {
    // Without this check the subtraction below would wrap round for a file shorter than a trailer.
    if (size < JournalTrailerSize) {
        return std::nullopt;
    }
    std::uint8_t bytes[JournalTrailerSize];
    if (journal.ReadAt(size - JournalTrailerSize, bytes, sizeof bytes) != sizeof bytes ||
        std::memcmp(&bytes[56], Magic, sizeof Magic) != 0) {
        return std::nullopt;
    }
    TJournalTrailer t;
    t.ContentSize = GetU64(&bytes[0]);
    t.Before.Device = GetU64(&bytes[8]);
    t.Before.Inode = GetU64(&bytes[16]);
    t.Before.Size = GetU64(&bytes[24]);
    t.Before.ModifiedNs = std::int64_t(GetU64(&bytes[32]));
    t.Checksum = GetU64(&bytes[40]);
    // The recorded length must account for the whole file: 100 bytes of content make a journal of
    // 164. One that was cut or has grown is turned down here.
    if (t.ContentSize != size - JournalTrailerSize) {
        return std::nullopt;
    }
    return t;
}

// How many of the file's first bytes are the journal's content (at most `limit`), and whether
// the whole file is that content.
std::pair<std::uint64_t, bool> Compare(const TRawFile& file, std::uint64_t fileSize,
                                       const TRawFile& journal, std::uint64_t contentSize) {
    std::vector<std::uint8_t> a(Block), b(Block);
    std::uint64_t same = 0;
    const std::uint64_t common = std::min(fileSize, contentSize);
    while (same < common) {
        const std::size_t want = std::size_t(std::min<std::uint64_t>(Block, common - same));
        const std::size_t got = file.ReadAt(same, a.data(), want);
        // Compares just the bytes the file gave. If it has become shorter since its size was
        // taken, got is below want and the loop ends after this block.
        if (journal.ReadAt(same, b.data(), got) != got) {
            break;
        }
        const auto diff = std::mismatch(a.begin(), a.begin() + std::ptrdiff_t(got), b.begin());
        same += std::uint64_t(diff.first - a.begin());
        if (diff.first != a.begin() + std::ptrdiff_t(got) || got < want) {
            break;
        }
    }
    // Equal bytes are not enough. With 100 bytes of new content at the start of a 150-byte file,
    // the prefix is 100 but the old tail is still there, so the second value is false.
    return {same, same == contentSize && fileSize == contentSize};
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

} // namespace

std::string RewriteJournalPath(const std::string& file, std::uint64_t inode) {
    // The prefix takes 15 characters, the inode 16 hexadecimal digits and the end one more, 32 in
    // all. Inode 255 gives a name ending in 00000000000000ff.
    char name[40];
    std::snprintf(name, sizeof name, ".quolm-rewrite-%016llx",
                  static_cast<unsigned long long>(inode));
    return JoinPath(FolderOf(file), name);
}

std::string ArmRewrite(TRawFile& content, const std::string& contentPath, const std::string& target,
                       const TFileStamp& before) {
    TJournalTrailer trailer;
    // Taken before the trailer is appended, so it counts the content alone.
    trailer.ContentSize = content.Stamp().Size;
    trailer.Before = before;
    trailer.Checksum = ChecksumOf(content, trailer.ContentSize);
    const std::vector<std::uint8_t> bytes = TrailerBytes(trailer);
    std::error_code full;
    // Sync runs only if the whole trailer was appended. A short append that leaves no error code
    // is reported as a full disk.
    if (content.Append(bytes.data(), bytes.size(), full) != bytes.size() ||
        (full = content.Sync())) {
        throw std::system_error(full ? full : std::make_error_code(std::errc::no_space_on_device),
                                "Cannot write the file '" + target + "'");
    }
    const std::string journal = RewriteJournalPath(target, before.Inode);
    // The rename comes after the sync, so the journal's name never stands for content still being
    // written.
    RenameFile(contentPath, journal);
    // The new name has to be durable before the caller starts copying; otherwise a power cut could
    // leave a torn target and no journal to be found.
    SyncFolder(FolderOf(target));
    return journal;
}

void CompleteRewrite(TRawFile& journal, const std::string& journalPath, const std::string& target) {
    const std::uint64_t size = journal.Stamp().Size;
    const std::optional<TJournalTrailer> trailer = ReadTrailer(journal, size);
    if (!trailer) {
        throw std::system_error(EINVAL, std::generic_category(),
                                Quoted(journalPath) + " is no complete rewrite");
    }
    TRawFile file = TRawFile::Open(target, true, false);
    if (!file.Stamp().SameFile(trailer->Before)) {
        // Another file took its name meanwhile: it is not the one to rewrite.
        throw std::system_error(EBUSY, std::generic_category(),
                                "Cannot write the file '" + target +
                                    "': another file took its place");
    }
    std::vector<std::uint8_t> buffer(Block);
    for (std::uint64_t at = 0; at < trailer->ContentSize;) {
        const std::size_t want =
            std::size_t(std::min<std::uint64_t>(Block, trailer->ContentSize - at));
        if (journal.ReadAt(at, buffer.data(), want) != want) {
            throw std::system_error(EIO, std::generic_category(),
                                    Quoted(journalPath) + " ended while being read");
        }
        // Blocks go in from offset 0 upwards. JudgeUnfinishedRewrite relies on this when it takes
        // a matching start as the sign of a stopped copy.
        file.WriteAt(at, buffer.data(), want);
        at += want;
    }
    // Cuts off the old tail when the new content is shorter, after the copy, so a stop before this
    // point leaves a longer file with the new start.
    file.Truncate(trailer->ContentSize);
    if (const std::error_code full = file.Sync()) {
        throw std::system_error(full, "Cannot write the file '" + target + "'");
    }
    if (const std::error_code full = file.Close()) {
        throw std::system_error(full, "Cannot write the file '" + target + "'");
    }
    // Reached only when the target has been synced and closed without error; until then the
    // journal is what a later open would copy from.
    RemoveFile(journalPath);
    SyncFolder(FolderOf(journalPath));
}

TUnfinishedRewrite JudgeUnfinishedRewrite(const TJournalTrailer& trailer, const TFileStamp& target,
                                          std::int64_t journalWritten, bool holdsNewContent,
                                          std::uint64_t samePrefix) {
    // Identity is tested first, because the size, time and content of another file say nothing
    // about this rewrite.
    if (!target.SameFile(trailer.Before)) {
        return TUnfinishedRewrite::ChangedSince;
    }
    if (holdsNewContent) {
        return TUnfinishedRewrite::AlreadyDone;
    }
    if (target.Size == trailer.Before.Size && target.ModifiedNs == trailer.Before.ModifiedNs) {
        return TUnfinishedRewrite::Finish; // the copy had not begun
    }
    // Torn by the copy: written after the journal was complete, from the new content's start.
    const bool torn = target.ModifiedNs >= journalWritten &&
                      samePrefix >= std::min(trailer.ContentSize, FirstPage);
    // The prefix needed is the smaller of the content's length and 4096. If 300 new bytes went
    // over a 900-byte file and the cut did not follow, a prefix of 300 is enough, provided the
    // file's time is not before the journal's.
    return torn ? TUnfinishedRewrite::Finish : TUnfinishedRewrite::ChangedSince;
}

std::optional<std::string> FinishUnfinishedRewrite(const std::string& path) {
    std::error_code error;
    // Links are resolved first because the journal lies in the folder of the real file. A path
    // that cannot be resolved gives no notice, and the caller's own open has to report it.
    const fs::path resolved = fs::canonical(PathOf(path), error);
    if (error) {
        return std::nullopt;
    }
    const std::string file = PathText(resolved);
    const std::optional<TFileStamp> stamp = StampOf(file);
    if (!stamp) {
        return std::nullopt;
    }
    const std::string journalPath = RewriteJournalPath(file, stamp->Inode);
    if (!StampOf(journalPath, false)) {
        return std::nullopt; // the usual case: one look, and nothing to do
    }
    try {
        TRawFile journal = TRawFile::Open(journalPath, false, false);
        // The program doing a rewrite keeps the journal locked, so getting the lock means it has
        // finished or stopped.
        if (!journal.LockWithin(RewriteWait)) {
            return Quoted(path) + " is being rewritten by another program; it was read as it is";
        }
        const TFileStamp written = journal.Stamp();
        // While this call waited, the other program may have removed the journal, and the open
        // handle would then refer to a file without that name. The path is looked up again to
        // tell.
        const std::optional<TFileStamp> still = StampOf(journalPath, false);
        if (!still || !still->SameFile(written)) {
            return std::nullopt; // the program that rewrote it has just finished
        }
        const std::optional<TJournalTrailer> trailer = ReadTrailer(journal, written.Size);
        // The whole content is checked before a byte of it goes into the target.
        if (!trailer || ChecksumOf(journal, trailer->ContentSize) != trailer->Checksum) {
            return Quoted(journalPath) + " beside " + Quoted(path) +
                   " is no complete rewrite of it; both were left as they are";
        }
        const TRawFile target = TRawFile::Open(file, false);
        const TFileStamp now = target.Stamp();
        const auto [samePrefix, holdsNew] =
            Compare(target, now.Size, journal, trailer->ContentSize);
        // The journal's modification time serves as the time it was completed: the trailer is the
        // last thing written to it, and a rename does not alter that time.
        switch (JudgeUnfinishedRewrite(*trailer, now, written.ModifiedNs, holdsNew, samePrefix)) {
        case TUnfinishedRewrite::AlreadyDone:
            // The copy was complete and just the removal was missing, so there is nothing to tell
            // the user.
            RemoveFile(journalPath);
            return std::nullopt;
        case TUnfinishedRewrite::ChangedSince:
            return Quoted(path) +
                   " changed after a rewrite of it stopped half-way; the new "
                   "content of that rewrite is kept in " +
                   Quoted(journalPath) + ", and the file was left as it is";
        case TUnfinishedRewrite::Finish:
            break;
        }
        // The journal is still locked here, as CompleteRewrite requires. It opens the target by
        // name and checks its identity once more.
        CompleteRewrite(journal, journalPath, file);
        return "A rewrite of " + Quoted(path) +
               " had stopped half-way; it was finished from the complete new content kept beside "
               "it";
    } catch (const std::exception& e) {
        // Failures come back as a notice instead of an exception, so the caller can go on to its
        // own open or save.
        return "A rewrite of " + Quoted(path) + " stopped half-way, and its new content (kept in " +
               Quoted(journalPath) + ") could not be written into it: " + e.what();
    }
}

} // namespace quolm
