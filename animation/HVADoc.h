#pragma once
// The animation editor's document: one HVA animation with the VXL model it poses, the section
// selection and visibility, the current frame, the edit and apply modes and the two palettes the
// views draw with. Observers hear of every change through an update hint. Qt-free.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "animation/FrameRanges.h"
#include "animation/KeyFrames.h"
#include "hva/VoxelAnimation.h"
#include "model/Voxel.h"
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
};

enum TApplyMode : int { ApplyCurrentFrame = 0, ApplyAllFrames = 1, ApplyFollowingFrames = 2 };
enum TEditMode : int {
    EditSelection = 0,
    EditTranslation = 1,
    EditRotation = 2,
    EditCentreRotation = 3
};

class CHVADoc {
public:
    using Observer = std::function<void(int hint)>;
    // Asks the user for another model file; nothing when the user cancels.
    using LocateModel = std::function<std::optional<std::string>()>;

    CHVADoc();
    ~CHVADoc();
    CHVADoc(const CHVADoc&) = delete;
    CHVADoc& operator=(const CHVADoc&) = delete;

    int AddObserver(Observer observer);
    void RemoveObserver(int id);
    void UpdateAllViews(int hint);

    // Reads the HVA file and the model beside it (asking `locate` for another while it cannot be
    // read), and the key frames beside the file. Every failure is reported in a message box
    // except a cancelled search and a keys file that cannot be read: then the animation opens
    // without keys and KeysProblem says why. The document is left as it was when the HVA file
    // itself fails, and cleared on the later failures.
    bool Open(const std::string& path, const LocateModel& locate);
    // Writes the animation and its key frames atomically (SaveAnimationFiles); "Failed to save
    // document." and still Modified on failure. When only the keys could not be written the
    // document stays Modified too, and false comes back with SaveProblem saying so.
    bool Save(const std::string& path);
    // A new animation for `model` that keeps its pose: one frame in which every section stands
    // as the model places it (RestPoseAnimation), the model's section names, no keys.
    void NewFromModel(std::unique_ptr<TVoxel> model);
    // Back to the empty document.
    void Clear();

    std::uint32_t FrameCount() const { return Animation.FrameCount(); }
    std::uint32_t SectionCount() const { return Animation.SectionCount(); }
    bool HasSections() const { return SectionCount() != 0; }

    // Renames section i; refuses (false) a text longer than 16 characters or holding a zero byte.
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
    // A move or rotation of the selected sections: A := transform x A in the applied frames.
    // Returns whether anything changed: a section selected and a frame to change (then
    // Modified and hint 16). The pose was set by hand: see KeyPosesSetByHand.
    bool ApplyTransform(const TMatrix& transform);
    // The selected sections, ascending.
    std::vector<std::size_t> SelectedSections() const;

    // Key frames (HVADocKeys.cpp). After a pose was set by hand in the frames `changed` of
    // `sections`: the frames `keyed` become keys of those sections, and every span that starts
    // or ends at a key inside `changed` is tweened anew with its ease. Returns the hint for the
    // caller to send with its own (128, with 16 when a matrix changed; 0 when nothing did).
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

    // Exchanges the animation with its keys, the current frame and the frame selection with the
    // given ones (undo and redo); hint 1 | 16 | 64 | 128.
    void ExchangeAnimation(VoxelAnimation& animation, TAnimationKeys& keys,
                           std::uint32_t& currentFrame, TFrameRange& frameSelection);

    VoxelAnimation Animation;
    // The key frames of the animation's sections.
    TAnimationKeys Keys;
    // Why the keys beside the file last opened were not read (empty when they were, or there
    // were none); why the last save did not save the keys.
    std::string KeysProblem;
    std::string SaveProblem;
    std::unique_ptr<TVoxel> Model;
    TRgbPalette Palette{};
    TRgbPalette HighlightPalette{};
    int RemapStart = 16;
    int RemapEnd = 31;
    std::vector<bool> Selected;
    std::uint32_t SelectedCount = 0;
    std::vector<bool> Hidden;
    std::uint32_t CurrentFrame = 0;
    TFrameRange FrameSelection;
    std::uint32_t SelectionAnchor = 0; // the frame a Shift-click extends the selection from
    TApplyMode ApplyMode = ApplyCurrentFrame;
    TEditMode EditMode = EditSelection;
    bool Modified = false;
    std::string PathName; // the file the document was read from or saved to; empty when new

private:
    void TakeModel(std::unique_ptr<TVoxel> model);
    void ResetSectionState();

    std::vector<std::pair<int, Observer>> Observers;
    int NextObserverId = 1;
};

// The model in `path`, or nothing when it cannot be opened or read (or not held in memory).
std::unique_ptr<TVoxel> ReadModel(const std::string& path);

} // namespace quolm
