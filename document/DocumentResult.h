#pragma once
// What a load or a save of the open model came to, for the front end to put into words.

#include <string>

namespace quolm {

enum class TResultKind {
    Ok,
    CannotOpen,  // the system refused the file (missing, unreadable, a folder, …)
    NotAModel,   // the reader refused the bytes; Code and Message are its own
    CannotWrite, // the system refused the write (a full disk, a read-only folder, …)
    WriteFailed, // the writer stopped; Code and Message are its own
    NothingToSave
};

struct TDocumentResult {
    TResultKind Kind = TResultKind::Ok;
    std::string File;
    // The reader's or the writer's message, or the text of the system's error.
    std::string Message;
    // The system's reason ("No space left on device"), when the system gave one.
    std::string Reason;
    // The reader's or the writer's result code.
    int Code = 0;
    // NotAModel: the file's header does not name a Tiberian Sun or Red Alert 2 voxel file
    // (another game's file that shares the extension, or no model at all).
    bool ForeignFile = false;

    bool Ok() const { return Kind == TResultKind::Ok; }
};

} // namespace quolm
