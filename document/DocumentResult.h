#pragma once
// What a load or a save of the open model came to: the one result of every reader and writer.

#include "platform/FileResult.h"

namespace quolm {

using TDocumentResult = TFileResult;

} // namespace quolm
