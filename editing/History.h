#pragma once
// The open model's history: its steps (TEdit) undo and redo themselves on the model.

#include "editing/Edit.h"
#include "model/History.h"

namespace quolm {

using THistory = THistoryOf<TEdit, TVoxel>;

} // namespace quolm
