// Opening, saving, creating and clearing the animation editor's document.

#include "animation/HVADoc.h"

#include <system_error>

#include "animation/KeysFile.h"
#include "animation/PosedModel.h"
#include "animation/RestPose.h"
#include "hva/HVA.h"

namespace quolm {
namespace {

constexpr const char* LocateModelText =
    "Please locate the voxel file for this animation.\nHVA voxel animations must be accompanied "
    "by their corresponding voxel file.\nTo avoid seeing this message in the future, always make "
    "sure that the voxel file is placed in the same directory as its animation.";
constexpr const char* WrongModelText =
    "The voxel animation belongs to a different voxel than the one opened.\nPlease ensure that "
    "the correct voxel file is placed in the same directory as the HVA.";

// What was done to a file before it was read or written (an unfinished rewrite finished), as
// messages for the front end.
void Notices(const TFileResult& result, std::vector<TMessage>& messages) {
    for (const std::string& notice : result.Notices) {
        messages.push_back({notice, TMsgDlgType::mtInformation, TMsgDlgButtons::mbOK});
    }
}

// tank.hva gives tank.vxl: the last three characters are replaced.
std::string ModelPathOf(const std::string& path) {
    return path.size() < 3 ? path + "vxl" : path.substr(0, path.size() - 3) + "vxl";
}

} // namespace

// Model stays null unless the read fully succeeds, and Open relies on that to tell whether it must
// ask for another path. Messages are returned either way.
TModelRead ReadModel(const std::string& path) {
    TModelRead out;
    auto model = std::make_unique<TVoxel>();
    TFileResult read;
    try {
        read = model->LoadFromFile(path);
    } catch (const std::bad_alloc&) {
        // Running out of memory gives no model and no message, so Open treats it like any other
        // model that could not be read.
        return out;
    }
    Notices(read, out.Messages);
    // The reader's own notes, as the animation editor has always shown them.
    for (const std::string& warning : read.Warnings) {
        out.Messages.push_back(
            {"Debug:\n" + warning, TMsgDlgType::mtError, TMsgDlgButtons::mbOKCancel});
    }
    // Only this kind of failure puts the reader's own message on the list. Other failures add
    // nothing here and show only as a null Model.
    if (read.Kind == TResultKind::NotAModel) {
        if (read.Notice) {
            out.Messages.push_back({read.Message, TMsgDlgType::mtNotice, TMsgDlgButtons::mbOK});
        } else {
            out.Messages.push_back(
                {"Debug:\n" + read.Message, TMsgDlgType::mtError, TMsgDlgButtons::mbOKCancel});
        }
    }
    if (read.Ok()) {
        out.Model = std::move(model);
    }
    return out;
}

// Everything is read into locals first and the document is replaced near the end. An animation
// that cannot be read therefore leaves the open document untouched, while giving up on the model
// or opening one that does not match clears it.
THvaDocResult CHVADoc::Open(const std::string& path, const LocateModel& locate) {
    THvaDocResult result;
    VoxelAnimation animation;
    const THvaResult read = ReadHVAFile(path, animation);
    Notices(read, result.Messages);
    if (!read) {
        // Which file, and why: the reader's message names it.
        result.Messages.push_back({"Failed to open document.\n" + read.Message,
                                   TMsgDlgType::mtError, TMsgDlgButtons::mbOK});
        return result;
    }
    std::string modelPath = ModelPathOf(path);
    bool asked = false;
    std::unique_ptr<TVoxel> model;
    // The loop ends when a model is read or when no path is chosen. A chosen file that cannot be
    // read goes round again, as often as needed.
    for (;;) {
        TModelRead read = ReadModel(modelPath);
        for (TMessage& message : read.Messages) {
            result.Messages.push_back(std::move(message));
        }
        if ((model = std::move(read.Model))) {
            break;
        }
        // The explanation is given once per Open. Later rounds pass on only what ReadModel
        // reported about the latest choice.
        if (!asked) {
            result.Messages.push_back(
                {LocateModelText, TMsgDlgType::mtWarning, TMsgDlgButtons::mbOK});
            asked = true;
        }
        // The front end shows what there is to show before it asks.
        std::optional<std::string> chosen = locate ? locate(result.Messages) : std::nullopt;
        // These messages have been handed to locate, so they are dropped here to keep them from
        // being returned and shown a second time.
        result.Messages.clear();
        if (!chosen) {
            Clear();
            return result;
        }
        modelPath = *chosen;
    }
    // Only the number of sections is compared: a model of 3 sections with an animation of 2 is
    // refused, whatever the sections are called.
    if (model->Sections.size() != animation.SectionCount()) {
        result.Messages.push_back({WrongModelText, TMsgDlgType::mtError, TMsgDlgButtons::mbOK});
        Clear();
        return result;
    }
    // Keys that cannot be read leave the animation as it is, without keys.
    TKeysRead keys = ReadKeysBeside(path, animation.FrameCount(), animation.SectionCount());
    // TakeModel runs ResetSectionState, which empties State.Keys and KeysNotRead. The keys read
    // from disk and their problem text must be stored after it, or they would be lost.
    State.Animation = std::move(animation);
    TakeModel(std::move(model));
    State.Keys = std::move(keys.Keys);
    KeysNotRead = keys.Problem;
    Path = path;
    UpdateAllViews(HintAll);
    result.Ok = true;
    return result;
}

THvaDocResult CHVADoc::Save(const std::string& path) {
    THvaDocResult result;
    // Cleared first, so that the text of an earlier failure does not outlive this attempt.
    KeysNotSaved.clear();
    const TAnimationSave save = SaveAnimationFiles(path, State.Animation, State.Keys);
    Notices(save.Result, result.Messages);
    if (save.KeysOnly) {
        // The animation is on disk; its keys are not, so the document still holds unsaved work.
        Path = path;
        KeysNotSaved = save.Result.Message;
        result.Messages.push_back({KeysNotSaved, TMsgDlgType::mtError, TMsgDlgButtons::mbOK});
        UpdateAllViews(HintModified);
        return result;
    }
    // Path and the modified state stay as they were, so the document still belongs to its former
    // file.
    if (!save.Result) {
        result.Messages.push_back(
            {"Failed to save document.", TMsgDlgType::mtError, TMsgDlgButtons::mbOK});
        return result;
    }
    Path = path;
    SetModified(false);
    result.Ok = true;
    return result;
}

// The model must not be null, as it is dereferenced at once to build a single-frame rest pose.
// That has to happen before the pointer is moved into TakeModel. Path ends up empty because the
// new animation has no file yet.
void CHVADoc::NewFromModel(std::unique_ptr<TVoxel> model) {
    VoxelAnimation animation = RestPoseAnimation(*model, 1);
    State.Animation = std::move(animation);
    TakeModel(std::move(model));
    Path.clear();
    UpdateAllViews(HintAll);
}

// A refusal leaves the document as it was, but the model passed in is gone, since it was taken by
// value. On success the old keys and history go too, through TakeModel, while Path is kept.
bool CHVADoc::TakeAnimation(std::unique_ptr<TVoxel> model, VoxelAnimation animation) {
    if (!model || model->Sections.size() != animation.SectionCount()) {
        return false;
    }
    State.Animation = std::move(animation);
    TakeModel(std::move(model));
    UpdateAllViews(HintAll);
    return true;
}

void CHVADoc::Clear() {
    State.Animation = VoxelAnimation();
    State.Keys = TAnimationKeys();
    KeysNotRead.clear();
    Voxel.reset();
    ModelPalette = {};
    Highlight = {};
    Remap[0] = 16;
    Remap[1] = 31;
    Path.clear();
    ResetSectionState();
    UpdateAllViews(HintAll);
}

// The shared step for installing a model, which must not be null. It does not update the views;
// each caller does so once its remaining fields are set.
void CHVADoc::TakeModel(std::unique_ptr<TVoxel> model) {
    Voxel = std::move(model);
    // The quolm:: prefix is needed because the member of the same name hides the function.
    // Highlight is derived from this palette, so it comes second.
    ModelPalette = quolm::ModelPalette(*Voxel);
    Highlight = quolm::HighlightPalette(ModelPalette);
    Remap[0] = Voxel->Header.StartPaletteRemap;
    Remap[1] = Voxel->Header.EndPaletteRemap;
    ResetSectionState();
}

// Puts all per-section state back to one unset entry per section. The animation and model must
// already be in place, because SectionCount() sets the sizes.
void CHVADoc::ResetSectionState() {
    SectionFlags.assign(SectionCount(), false);
    HiddenSections.assign(SectionCount(), false);
    SelectedNumber = 0;
    State.Keys = TAnimationKeys(SectionCount());
    KeysNotRead.clear();
    State.CurrentFrame = 0;
    State.FrameSelection = {};
    Anchor = 0;
    // A new document starts a new history, saved as it is.
    Steps.Clear();
}

} // namespace quolm
