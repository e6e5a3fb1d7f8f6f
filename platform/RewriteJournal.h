#pragma once
// A rewrite in place that can always be finished. A file with other hard links keeps its inode
// when it is saved, so its new content cannot simply replace it: the complete new content is
// first put beside it under a name made from the file's inode (".quolm-rewrite-<inode>"),
// synced, with a trailer naming the file as it was; only then is it copied into the file, and
// the journal removed. Should the copy stop half-way (the process killed, the power gone), any
// program that opens or saves the file through this platform finishes the rewrite first, so
// the file is old or new and never torn.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/FileStamp.h"
#include "platform/RawFile.h"

namespace quolm {

// The journal of a rewrite of `file` (resolved, no symbolic link) whose inode is `inode`.
std::string RewriteJournalPath(const std::string& file, std::uint64_t inode);

// What a journal says about its rewrite: the length of its new content and the file as it was
// before the rewrite began.
struct TJournalTrailer {
    std::uint64_t ContentSize = 0;
    TFileStamp Before;
    std::uint64_t Checksum = 0; // of the content
};
constexpr std::size_t JournalTrailerSize = 64;

// Makes the complete new content in `content` (a new file beside the target, written from its
// start, at `contentPath`) the journal of a rewrite of `target` as `before` stood: the trailer
// goes after the content, everything is synced, and the file takes the journal's name. Gives
// that name. `content` stays open (and locked) for CompleteRewrite. Throws std::system_error
// (a full disk included); the content file is then still at `contentPath`.
std::string ArmRewrite(TRawFile& content, const std::string& contentPath, const std::string& target,
                       const TFileStamp& before);

// Copies the journal's new content into `target` from its start, cuts it to that length, syncs
// it and removes the journal. `journal` is open and locked by the caller. Throws
// std::system_error: the journal then stays, and the next open or save finishes the rewrite.
void CompleteRewrite(TRawFile& journal, const std::string& journalPath, const std::string& target);

// How an unfinished rewrite found beside a file is to be met.
enum class TUnfinishedRewrite {
    Finish,       // the file is as it was before the rewrite, or torn by it: the copy is done again
    AlreadyDone,  // the file holds the new content: only the journal goes
    ChangedSince, // the file is another or changed since: both are left as they are
};
// `target` is the file's stamp now, `journalWritten` the time the journal was completed,
// `holdsNewContent` whether the file's bytes are the new content, `samePrefix` how many of its
// first bytes are the new content's.
TUnfinishedRewrite JudgeUnfinishedRewrite(const TJournalTrailer& trailer, const TFileStamp& target,
                                          std::int64_t journalWritten, bool holdsNewContent,
                                          std::uint64_t samePrefix);

// What a program does before it opens or saves `path`: an unfinished rewrite of the file beside
// it is finished (or, when the file changed since, left alone). Gives a sentence that says what
// was found and done, or nothing when there was no unfinished rewrite. Never throws.
std::optional<std::string> FinishUnfinishedRewrite(const std::string& path);

} // namespace quolm
