#pragma once
// A model's history: the steps done, in order, and those undone that Redo can still reach.
// Recording a step forgets what Redo could reach. The steps kept take at most a budget of
// bytes: past it the oldest steps go (the newest always stays). The history remembers the
// step the model was last saved at, so that "changed" means "away from it".

#include <cstddef>
#include <deque>
#include <memory>

#include "editing/Edit.h"

namespace quolm {

class THistory {
public:
    static constexpr std::size_t DefaultBudget = 512u << 20;

    // No steps; the present state is the saved one.
    void Clear();
    // Takes a step that has been done already.
    void Record(std::unique_ptr<TEdit> step);
    // Undoes the last step done, or redoes the first one undone, on `model`, and gives it; nullptr
    // when there is none. A step that throws (out of memory) leaves the position as it was.
    const TEdit* Undo(TVoxel& model);
    const TEdit* Redo(TVoxel& model);

    bool CanUndo() const { return Done > 0; }
    bool CanRedo() const { return Done < Steps.size(); }
    // How many steps are done (Undo can take back), and how many are kept in all.
    std::size_t Position() const { return Done; }
    std::size_t Count() const { return Steps.size(); }
    // The last step done, nullptr when none.
    const TEdit* Top() const { return Done > 0 ? Steps[Done - 1].get() : nullptr; }

    // The present state is the saved one; or no state kept is (a model never saved, or taken
    // from elsewhere).
    void MarkSaved() { Saved = Done; }
    void MarkUnsaved() { Saved = Nowhere; }
    bool AtSaved() const { return Saved == Done; }

    // The bytes the steps kept take.
    std::size_t Bytes() const;
    std::size_t Budget() const { return MaxBytes; }
    // A new budget, applied at once.
    void SetBudget(std::size_t bytes);

private:
    static constexpr std::size_t Nowhere = ~std::size_t(0);
    void KeepWithinBudget();

    std::deque<std::unique_ptr<TEdit>> Steps;
    std::deque<std::size_t> Sizes; // each step's bytes, as measured when it was recorded
    std::size_t Total = 0;
    std::size_t Done = 0;
    std::size_t Saved = 0;
    std::size_t MaxBytes = DefaultBudget;
};

} // namespace quolm
