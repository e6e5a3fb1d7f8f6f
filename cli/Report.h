#pragma once
// How the command-line tool tells a failure: one line on standard error for each.

#include "document/DocumentResult.h"

namespace quolm::cli {

// Prints the failure of a load or a save as one line naming the file and the reason.
void ReportFailure(const TDocumentResult& result);

} // namespace quolm::cli
