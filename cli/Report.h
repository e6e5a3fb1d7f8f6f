#pragma once
// How the command-line tool tells a failure: one line on standard error for each.

#include "document/DocumentResult.h"
#include "platform/MessageBox.h"

namespace quolm::cli {

// Prints the failure of a load or a save as one line naming the file and the reason.
void ReportFailure(const TDocumentResult& result);

// The message boxes of the core, printed as "kind: text". The reader's and the writer's own
// boxes ("Debug:" errors, the header notice) are left out: the failure they announce is
// reported once, from its result.
class TCliMessageBox : public MessageBoxHandler {
public:
    TModalResult Show(const TMessage& message) override;
};

} // namespace quolm::cli
