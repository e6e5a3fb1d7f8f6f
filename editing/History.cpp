#include "editing/History.h"

namespace quolm {

void THistory::Clear() {
    Steps.clear();
    Sizes.clear();
    Total = 0;
    Done = 0;
    Saved = 0;
}

void THistory::Record(std::unique_ptr<TEdit> step) {
    if (Saved != Nowhere && Saved > Done) {
        Saved = Nowhere; // the saved state was among the steps Redo could reach
    }
    for (std::size_t i = Done; i < Sizes.size(); ++i) {
        Total -= Sizes[i];
    }
    Steps.resize(Done);
    Sizes.resize(Done);
    Sizes.push_back(step->Bytes());
    Total += Sizes.back();
    Steps.push_back(std::move(step));
    ++Done;
    KeepWithinBudget();
}

const TEdit* THistory::Undo(TVoxel& model) {
    if (Done == 0) {
        return nullptr;
    }
    TEdit& step = *Steps[Done - 1];
    step.Undo(model);
    --Done;
    return &step;
}

const TEdit* THistory::Redo(TVoxel& model) {
    if (Done == Steps.size()) {
        return nullptr;
    }
    TEdit& step = *Steps[Done];
    step.Redo(model);
    ++Done;
    return &step;
}

std::size_t THistory::Bytes() const {
    return Total;
}

void THistory::SetBudget(std::size_t bytes) {
    MaxBytes = bytes;
    KeepWithinBudget();
}

void THistory::KeepWithinBudget() {
    // The oldest go first; the step done last stays, and so does every step Redo can reach.
    while (Done > 1 && Total > MaxBytes) {
        Total -= Sizes.front();
        Steps.pop_front();
        Sizes.pop_front();
        // What the step dropped shared with the next one is the next one's alone now.
        Total -= Sizes.front();
        Sizes.front() = Steps.front()->Bytes();
        Total += Sizes.front();
        --Done;
        if (Saved != Nowhere) {
            Saved = Saved > 0 ? Saved - 1 : Nowhere;
        }
    }
}

} // namespace quolm
