#pragma once
// What a read or a write of a file came to, for a front end to put into words: every reader and
// writer answers with it and none shows anything itself.

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/FileStamp.h"

namespace quolm {

enum class TResultKind {
    Ok,
    CannotOpen,  // the system refused the file (missing, unreadable, a folder, …)
    NotAModel,   // the reader refused the bytes; Code and Message are its own
    CannotWrite, // the system refused the write (a full disk, a read-only folder, …)
    WriteFailed, // the writer stopped; Code and Message are its own
    NothingToSave
};

struct TFileResult {
    TResultKind Kind = TResultKind::Ok;
    std::string File;
    // The reader's or the writer's message, or the text of the system's error.
    std::string Message;
    // The system's reason ("No space left on device"), when the system gave one.
    std::string Reason;
    // The reader's or the writer's result code.
    int Code = 0;
    // NotAModel: the file's header does not name a file of the reader's kind (another game's
    // file that shares the extension, or no such file at all).
    bool ForeignFile = false;
    // NotAModel: the reader's message is a notice (a header too short to read) rather than the
    // error of a damaged body.
    bool Notice = false;
    // What the reader noticed in a file it read all the same.
    std::vector<std::string> Warnings;
    // Bytes after the end of the data, which the reader ignored.
    std::uint64_t TrailingBytes = 0;
    // What was done to the file before it was read or written (an unfinished rewrite of it
    // finished), each a sentence for the user.
    std::vector<std::string> Notices;
    // The file read as it was opened: a save over it can ask that it is still so.
    std::optional<TFileStamp> Stamp;

    bool Ok() const { return Kind == TResultKind::Ok; }
    explicit operator bool() const { return Ok(); }
};

// A failure of the given kind with the reader's or writer's message and code.
TFileResult FileFailure(TResultKind kind, const std::string& file, const std::string& message,
                        int code = 0);
// A failure the system reported: its text, and its reason.
TFileResult SystemFailure(TResultKind kind, const std::string& file, const std::system_error& e);

} // namespace quolm
