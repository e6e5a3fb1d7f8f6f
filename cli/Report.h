#pragma once
// How the command-line tool tells a failure: one line on standard error for each.

#include "document/DocumentResult.h"

namespace quolm::cli {

// Prints the failure of a load or a save as one line naming the file and the reason.
void ReportFailure(const TDocumentResult& result);
// Prints what was done to the file before it was read or written (an unfinished rewrite
// finished), one line each on standard error.
void ReportNotices(const TFileResult& result);

} // namespace quolm::cli
