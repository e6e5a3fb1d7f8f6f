/*
 * Puts the outcome of reading and writing files into words on standard error. ReportFailure
 * chooses its wording by the kind of result and prints nothing for Ok, while notices are printed
 * by a call of their own, whatever the result's kind.
 */
#include "cli/Report.h"

#include <cstdio>

#include "cli/TerminalPath.h"

namespace quolm::cli {

void ReportFailure(const TDocumentResult& result) {
    const char* file = result.File.c_str();
    // There is no default, so a kind without a case here would print nothing.
    switch (result.Kind) {
    case TResultKind::Ok:
        return;
    case TResultKind::CannotOpen:
    case TResultKind::CannotWrite:
        std::fprintf(stderr, "quolm-cli: %s\n", result.Message.c_str());
        return;
    case TResultKind::NotAModel:
        if (result.ForeignFile) {
            std::fprintf(stderr,
                         "quolm-cli: '%s' is not a Tiberian Sun or Red Alert 2 voxel file "
                         "(code %d: %s)\n",
                         file, result.Code, result.Message.c_str());
            return;
        }
        std::fprintf(stderr, "quolm-cli: '%s' is not a readable model (code %d: %s)\n", file,
                     result.Code, result.Message.c_str());
        return;
    case TResultKind::WriteFailed:
        // The reason is optional: when there is one it comes first, and the code and message
        // follow in brackets.
        if (result.Reason.empty()) {
            std::fprintf(stderr, "quolm-cli: could not write '%s' (code %d: %s)\n", file,
                         result.Code, result.Message.c_str());
        } else {
            std::fprintf(stderr, "quolm-cli: could not write '%s': %s (code %d: %s)\n", file,
                         result.Reason.c_str(), result.Code, result.Message.c_str());
        }
        return;
    case TResultKind::NothingToSave:
        std::fprintf(stderr, "quolm-cli: could not write '%s': %s\n", file, result.Message.c_str());
        return;
    }
}

void ReportNotices(const TFileResult& result) {
    // A notice may name a path, so its control characters are made visible before it is printed.
    for (const std::string& notice : result.Notices) {
        std::fprintf(stderr, "quolm-cli: %s\n", TerminalPath(notice).c_str());
    }
}

} // namespace quolm::cli
