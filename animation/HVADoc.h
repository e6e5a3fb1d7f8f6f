#pragma once
// The animation editor's document: one HVA animation with the VXL model it poses, the section
// selection and visibility, the current frame, the edit and apply modes and the two palettes the
// views draw with. It holds them privately; every change of the animation is one step of its
// history, and observers hear of every change through a change record. It shows nothing: its
// file operations give results for the front end to show. Qt-free.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "animation/FrameRanges.h"
#include "animation/KeyFrames.h"
#include "hva/VoxelAnimation.h"
#include "model/History.h"
#include "model/Voxel.h"
#include "platform/MessageBox.h"
#include "resources/HouseColours.h"

namespace quolm {

// What changed, as bits; 0 means everything.
enum TUpdateHint : int {
    HintAll = 0,
    HintFrame = 1,          // the current frame or the frame count
    HintColours = 2,        // the palettes
    HintSelection = 4,      // Selected
    HintVisibility = 8,     // Hidden
    HintMatrices = 16,      // matrices of the shown frame
    HintInsertedAfter = 32, // a frame was inserted after the current one
    HintNames = 64,         // section names (the section list shows them; the views do not)
    HintKeys = 128,         // key frames (the timeline shows them; the views do not)
    HintHistory = 256,      // what Undo and Redo can do
    HintModified = 512,     // Modified went on or off
};

enum TApplyMode : int { ApplyCurrentFrame = 0, ApplyAllFrames = 1, ApplyFollowingFrames = 2 };
enum TEditMode : int {
    EditSelection = 0,
    EditTranslation = 1,
    EditRotation = 2,
    EditCentreRotation = 3
};

// What changed, as observers hear it: what (hint bits, HintAll for everything), in which frames
// (all unless narrowed) and which sections (all when empty).
struct THvaChange {
    int Kinds = HintAll;
    TFrameRange Frames{0, ~std::uint32_t(0)};
    std::vector<std::size_t> Sections;

    bool Has(int kinds) const { return Kinds == HintAll || (Kinds & kinds) != 0; }
};

// What a step of the history trades: the animation with its key frames, the frame shown and the
// frames selected.
struct THvaState {
    VoxelAnimation Animation;
    TAnimationKeys Keys;
    std::uint32_t CurrentFrame = 0;
    TFrameRange FrameSelection;
};

// What a file operation gives the front end: whether it succeeded, and the messages to show in
// order (the model reader's notes, why it failed).
struct THvaDocResult {
    bool Ok = false;
    std::vector<TMessage> Messages;
};

class CHVADoc;

// One step of the animation's history: the state of the other side of the change (a few
// kilobytes), traded with the document's on undo and on redo.
class TAnimationStep {
public:
    TAnimationStep(std::string name, THvaState other);
    void Undo(CHVADoc& doc);
    void Redo(CHVADoc& doc);
    std::size_t Bytes() const;
    const std::string& Name() const { return Text; }

private:
    std::string Text;
    THvaState Other;
};

class CHVADoc {
public:
    using Observer = std::function<void(const THvaChange& change)>;
    // Shows the messages so far and asks the user for another model file; nothing when the user
    // cancels.
    using LocateModel = std::function<std::optional<std::string>(const std::vector<TMessage>&)>;
    using THistory = THistoryOf<TAnimationStep, CHVADoc>;

    CHVADoc();
    ~CHVADoc();
    CHVADoc(const CHVADoc&) = delete;
    CHVADoc& operator=(const CHVADoc&) = delete;

    int AddObserver(Observer observer);
    void RemoveObserver(int id);

    // Reads the HVA file and the model beside it (asking `locate` for another while it cannot be
    // read), and the key frames beside the file. Every failure gives a message except a cancelled
    // search and a keys file that cannot be read: then the animation opens without keys and
    // KeysProblem says why. The document is left as it was when the HVA file itself fails, and
    // cleared on the later failures; the history starts empty when it opened or was cleared.
    THvaDocResult Open(const std::string& path, const LocateModel& locate);
    // Writes the animation and its key frames atomically (SaveAnimationFiles); "Failed to save
    // document." and still Modified on failure. When only the keys could not be written the
    // document stays Modified too, and the result fails with SaveProblem's message.
    THvaDocResult Save(const std::string& path);
    // A new animation for `model` that keeps its pose: one frame in which every section stands
    // as the model places it (RestPoseAnimation), the model's section names, no keys.
    void NewFromModel(std::unique_ptr<TVoxel> model);
    // `animation` of `model` (as many sections), as a file read gives them: nothing selected,
    // on frame 0, a new history with nothing to save. False, changing nothing, when the section
    // counts differ.
    bool TakeAnimation(std::unique_ptr<TVoxel> model, VoxelAnimation animation);
    // Back to the empty document.
    void Clear();

    const VoxelAnimation& Animation() const { return State.Animation; }
    // The key frames of the animation's sections.
    const TAnimationKeys& Keys() const { return State.Keys; }
    // Why the keys beside the file last opened were not read (empty when they were, or there
    // were none); why the last save did not save the keys.
    const std::string& KeysProblem() const { return KeysNotRead; }
    const std::string& SaveProblem() const { return KeysNotSaved; }
    const TVoxel* Model() const { return Voxel.get(); }
    const TRgbPalette& Palette() const { return ModelPalette; }
    const TRgbPalette& HighlightPalette() const { return Highlight; }
    int RemapStart() const { return Remap[0]; }
    int RemapEnd() const { return Remap[1]; }
    const std::vector<bool>& Selected() const { return SectionFlags; }
    std::uint32_t SelectedCount() const { return SelectedNumber; }
    const std::vector<bool>& Hidden() const { return HiddenSections; }
    std::uint32_t CurrentFrame() const { return State.CurrentFrame; }
    const TFrameRange& FrameSelection() const { return State.FrameSelection; }
    // The frame a Shift-click extends the selection from.
    std::uint32_t SelectionAnchor() const { return Anchor; }
    TApplyMode ApplyMode() const { return Apply; }
    TEditMode EditMode() const { return Mode; }
    // The file the document was read from or saved to; empty when new.
    const std::string& PathName() const { return Path; }

    // The history: Modified is "away from the step saved (or opened)". Its steps take at most
    // its budget (512 MiB unless set); past it the oldest go first.
    const THistory& History() const { return Steps; }
    bool Modified() const { return !Steps.AtSaved(); }
    // The present state becomes the saved one (false), or no state is (true).
    void SetModified(bool modified);
    void SetHistoryBudget(std::size_t bytes) { Steps.SetBudget(bytes); }
    // Runs `change` (it gives whether it changed the animation) as one step named `name`; a
    // change run while another is recorded belongs to that one.
    bool Record(const std::string& name, const std::function<bool()>& change);
    bool CanUndo() const { return Steps.CanUndo(); }
    bool CanRedo() const { return Steps.CanRedo(); }
    // The names of the steps Undo and Redo would take; empty when there is none.
    std::string UndoName() const;
    std::string RedoName() const;
    bool Undo();
    bool Redo();

    std::uint32_t FrameCount() const { return State.Animation.FrameCount(); }
    std::uint32_t SectionCount() const { return State.Animation.SectionCount(); }
    bool HasSections() const { return SectionCount() != 0; }

    // Renames section i (one step); refuses (false) a text longer than 16 characters or holding
    // a zero byte.
    bool RenameSection(std::size_t section, const std::string& name);

    // The section list's selection: one flag per section. Hint 4 when anything changed.
    void SetSelection(const std::vector<bool>& selected);
    // A click in a view: does it select (rather than start a drag)?
    bool ClickSelects(bool ctrl) const;
    // Selects the clicked section (none: empty space) as a view click does.
    void ClickSelect(std::optional<std::size_t> hit, bool ctrl);
    void SetHidden(std::size_t section, bool hidden);

    // The timeline. A plain click shows a frame and selects it alone; a Shift-click selects the
    // frames from the last plain click to it; playback shows frames and keeps the selection.
    // Each updates the views with hint 1 (nothing when the frame does not exist).
    void SetCurrentFrame(std::uint32_t frame);
    void ExtendFrameSelection(std::uint32_t frame);
    void ShowFrame(std::uint32_t frame);
    // Selects `range` and shows `frame` (after a range command); hint 1.
    void SelectFrames(TFrameRange range, std::uint32_t frame);
    // The selected frames: FrameSelection while it lies in the animation and holds
    // CurrentFrame, else CurrentFrame alone (frame commands and the page keys move
    // CurrentFrame without asking the timeline).
    TFrameRange SelectedFrames() const;

    void SetEditMode(TEditMode mode);
    void SetApplyMode(TApplyMode mode);
    // Frames a move or rotation changes under ApplyMode: [first, last).
    std::pair<std::uint32_t, std::uint32_t> AppliedFrames() const;
    // A move or rotation of the selected sections: A := transform x A in the applied frames, as
    // one step. Returns whether anything changed: a section selected and a frame to change (then
    // hint 16 for those frames and sections). The pose was set by hand: see KeyPosesSetByHand.
    bool ApplyTransform(const TMatrix& transform);
    // The selected sections, ascending.
    std::vector<std::size_t> SelectedSections() const;

    // Key frames (HVADocKeys.cpp), each a step of the history. After a pose was set by hand in
    // the frames `changed` of `sections`: the frames `keyed` become keys of those sections, and
    // every span that starts or ends at a key inside `changed` is tweened anew with its ease.
    // Returns the hint for the caller to send with its own (128, with 16 when a matrix changed;
    // 0 when nothing did).
    int KeyPosesSetByHand(const std::vector<std::size_t>& sections, TFrameRange changed,
                          TFrameRange keyed);
    // Makes `frame` a key of each listed section without changing a pose. Returns whether a
    // key is new (hint 128).
    bool SetKeys(const std::vector<std::size_t>& sections, std::uint32_t frame);
    // Takes the key at `frame` away from each listed section; the frames between the keys on
    // either side become the tween's and are tweened anew. Returns whether a key went.
    bool RemoveKeys(const std::vector<std::size_t>& sections, std::uint32_t frame);
    // Gives the span of `section` that holds `frame` (From <= frame < To) the ease, and tweens
    // it anew. Returns whether the ease or a matrix changed; false outside a span.
    bool SetSpanEase(std::size_t section, std::uint32_t frame, TEase ease);
    // Tween Range: the frames between `from` and `to` of the sections tweened with the ease,
    // and the span's keys set to match (from and to keys, none between). Returns whether
    // anything changed.
    bool TweenSpan(std::uint32_t from, std::uint32_t to, const std::vector<std::size_t>& sections,
                   TEase ease);

    // Recolours the remap range with house colour k (hint 2); the animation is not changed.
    void SetHouseColour(int k);

private:
    // The document's own commands change its state directly, within a step.
    friend class TAnimationStep;
    friend struct THvaCommandAccess;

    void UpdateAllViews(const THvaChange& change);
    void UpdateAllViews(int hint);
    // KeyPosesSetByHand within the step of the caller.
    int KeyPoses(const std::vector<std::size_t>& sections, TFrameRange changed, TFrameRange keyed);
    // Trades the state with a step's (undo and redo); hint 1 | 16 | 64 | 128.
    void Exchange(THvaState& other);
    void TakeModel(std::unique_ptr<TVoxel> model);
    void ResetSectionState();

    THvaState State;
    std::unique_ptr<TVoxel> Voxel;
    TRgbPalette ModelPalette{};
    TRgbPalette Highlight{};
    int Remap[2] = {16, 31};
    std::vector<bool> SectionFlags; // selected or not, one a section
    std::uint32_t SelectedNumber = 0;
    std::vector<bool> HiddenSections;
    std::uint32_t Anchor = 0;
    TApplyMode Apply = ApplyCurrentFrame;
    TEditMode Mode = EditSelection;
    std::string Path;
    std::string KeysNotRead, KeysNotSaved;
    THistory Steps;
    int Recording = 0; // steps being recorded, one inside another

    std::vector<std::pair<int, Observer>> Observers;
    int NextObserverId = 1;
};

// The model in `path`, or nothing when it cannot be opened or read (or not held in memory); the
// messages tell the reader's notes and why it failed.
struct TModelRead {
    std::unique_ptr<TVoxel> Model;
    std::vector<TMessage> Messages;
};
TModelRead ReadModel(const std::string& path);

// The document's state as its own commands (animation/) change it, within a step of its history.
struct THvaCommandAccess {
    static THvaState& State(CHVADoc& doc) { return doc.State; }
    static std::uint32_t& SelectionAnchor(CHVADoc& doc) { return doc.Anchor; }
    static void Tell(CHVADoc& doc, const THvaChange& change) { doc.UpdateAllViews(change); }
    static void Tell(CHVADoc& doc, int hint) { doc.UpdateAllViews(hint); }
};

} // namespace quolm
