#pragma once
// For tests: a fault at a chosen write of the save path, so that a test can show what a failed
// or killed save leaves. Nothing but a test sets it; the programs never do.

#include <optional>

namespace quolm {

enum class TWritePhase {
    NewContent,     // the writes of the new content beside the file
    RewriteInPlace, // the writes that copy the complete new content into a file with other links
};

struct TWriteFault {
    TWritePhase Phase = TWritePhase::NewContent;
    int AtWrite = 1; // the first write of the phase is 1
    // Fail: the write fails with the system's error `Error`. Stop: the process ends at once at
    // that write, before it, as if it were killed: nothing is cleaned up.
    enum { Fail, Stop } What = Fail;
    int Error = 5; // EIO
};

// Sets the fault (none: every write is written); the counts of both phases start again.
void SetWriteFault(std::optional<TWriteFault> fault);

// The platform's writers call this before each write of the phase: it ends the process for a
// Stop, and gives the error code for a Fail (0: write).
int WriteFaultAt(TWritePhase phase);

} // namespace quolm
