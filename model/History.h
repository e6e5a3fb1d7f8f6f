#pragma once
// A document's history, for both editors' documents: the steps done, in order, and those undone
// that Redo can still reach. Recording a step forgets what Redo could reach. The steps kept take
// at most a budget of bytes: past it the oldest steps go (the newest always stays). The history
// remembers the step the document was last saved at, so that "changed" means "away from it".
//
// A step (TStep) undoes and redoes itself on its target (TTarget) and tells the bytes it keeps:
//   void Undo(TTarget&); void Redo(TTarget&); std::size_t Bytes() const;

#include <cstddef>
#include <deque>
#include <memory>

namespace quolm {

template <class TStep, class TTarget> class THistoryOf {
public:
    static constexpr std::size_t DefaultBudget = std::size_t(512) << 20;

    // No steps; the present state is the saved one.
    void Clear() {
        Steps.clear();
        Sizes.clear();
        Total = 0;
        Done = 0;
        Saved = 0;
    }
    // Takes a step that has been done already.
    void Record(std::unique_ptr<TStep> step) {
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
    // Undoes the last step done, or redoes the first one undone, and gives it; nullptr when there
    // is none. A step that throws (out of memory) leaves the position as it was.
    const TStep* Undo(TTarget& target) {
        if (Done == 0) {
            return nullptr;
        }
        TStep& step = *Steps[Done - 1];
        step.Undo(target);
        --Done;
        return &step;
    }
    const TStep* Redo(TTarget& target) {
        if (Done == Steps.size()) {
            return nullptr;
        }
        TStep& step = *Steps[Done];
        step.Redo(target);
        ++Done;
        return &step;
    }

    bool CanUndo() const { return Done > 0; }
    bool CanRedo() const { return Done < Steps.size(); }
    // How many steps are done (Undo can take back), and how many are kept in all.
    std::size_t Position() const { return Done; }
    std::size_t Count() const { return Steps.size(); }
    // The last step done and the first one undone; nullptr when there is none.
    const TStep* Top() const { return Done > 0 ? Steps[Done - 1].get() : nullptr; }
    const TStep* Next() const { return Done < Steps.size() ? Steps[Done].get() : nullptr; }

    // The present state is the saved one; or no state kept is (a document never saved, or taken
    // from elsewhere).
    void MarkSaved() { Saved = Done; }
    void MarkUnsaved() { Saved = Nowhere; }
    bool AtSaved() const { return Saved == Done; }

    // The bytes the steps kept take.
    std::size_t Bytes() const { return Total; }
    std::size_t Budget() const { return MaxBytes; }
    // A new budget, applied at once.
    void SetBudget(std::size_t bytes) {
        MaxBytes = bytes;
        KeepWithinBudget();
    }

private:
    static constexpr std::size_t Nowhere = ~std::size_t(0);

    void KeepWithinBudget() {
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

    std::deque<std::unique_ptr<TStep>> Steps;
    std::deque<std::size_t> Sizes; // each step's bytes, as measured when it was recorded
    std::size_t Total = 0;
    std::size_t Done = 0;
    std::size_t Saved = 0;
    std::size_t MaxBytes = DefaultBudget;
};

} // namespace quolm
