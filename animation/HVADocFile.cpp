// Opening, saving, creating and clearing the animation editor's document.

#include "animation/HVADoc.h"

#include <system_error>

#include "animation/KeysFile.h"
#include "animation/PosedModel.h"
#include "animation/RestPose.h"
#include "hva/HVA.h"
#include "platform/MessageBox.h"

namespace quolm {
namespace {

constexpr const char* LocateModelText =
    "Please locate the voxel file for this animation.\nHVA voxel animations must be accompanied "
    "by their corresponding voxel file.\nTo avoid seeing this message in the future, always make "
    "sure that the voxel file is placed in the same directory as its animation.";
constexpr const char* WrongModelText =
    "The voxel animation belongs to a different voxel than the one opened.\nPlease ensure that "
    "the correct voxel file is placed in the same directory as the HVA.";

// What was done to a file before it was read or written (an unfinished rewrite finished).
void TellNotices(const TFileResult& result) {
    for (const std::string& notice : result.Notices) {
        MessageDlg(notice, TMsgDlgType::mtInformation, TMsgDlgButtons::mbOK);
    }
}

// tank.hva gives tank.vxl: the last three characters are replaced.
std::string ModelPathOf(const std::string& path) {
    return path.size() < 3 ? path + "vxl" : path.substr(0, path.size() - 3) + "vxl";
}

} // namespace

std::unique_ptr<TVoxel> ReadModel(const std::string& path) {
    auto model = std::make_unique<TVoxel>();
    TFileResult read;
    try {
        read = model->LoadFromFile(path);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    TellNotices(read);
    // The reader's own boxes, as the animation editor has always shown them.
    for (const std::string& warning : read.Warnings) {
        MessageDlg("Debug:\n" + warning, TMsgDlgType::mtError, TMsgDlgButtons::mbOKCancel);
    }
    if (read.Kind == TResultKind::NotAModel) {
        if (read.Notice) {
            MessageDlg(read.Message, TMsgDlgType::mtNotice, TMsgDlgButtons::mbOK);
        } else {
            MessageDlg("Debug:\n" + read.Message, TMsgDlgType::mtError, TMsgDlgButtons::mbOKCancel);
        }
    }
    return read.Ok() ? std::move(model) : nullptr;
}

bool CHVADoc::Open(const std::string& path, const LocateModel& locate) {
    VoxelAnimation animation;
    const THvaResult read = ReadHVAFile(path, animation);
    TellNotices(read);
    if (!read) {
        // Which file, and why: the reader's message names it.
        MessageDlg("Failed to open document.\n" + read.Message, TMsgDlgType::mtError,
                   TMsgDlgButtons::mbOK);
        return false;
    }
    std::string modelPath = ModelPathOf(path);
    bool asked = false;
    std::unique_ptr<TVoxel> model;
    while (!(model = ReadModel(modelPath))) {
        if (!asked) {
            MessageDlg(LocateModelText, TMsgDlgType::mtWarning, TMsgDlgButtons::mbOK);
            asked = true;
        }
        std::optional<std::string> chosen = locate ? locate() : std::nullopt;
        if (!chosen) {
            Clear();
            return false;
        }
        modelPath = *chosen;
    }
    if (model->Sections.size() != animation.SectionCount()) {
        MessageDlg(WrongModelText, TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        Clear();
        return false;
    }
    // Keys that cannot be read leave the animation as it is, without keys.
    TKeysRead keys = ReadKeysBeside(path, animation.FrameCount(), animation.SectionCount());
    Animation = std::move(animation);
    TakeModel(std::move(model));
    Keys = std::move(keys.Keys);
    KeysProblem = keys.Problem;
    PathName = path;
    UpdateAllViews(HintAll);
    return true;
}

bool CHVADoc::Save(const std::string& path) {
    SaveProblem.clear();
    const TAnimationSave save = SaveAnimationFiles(path, Animation, Keys);
    if (save.KeysOnly) {
        // The animation is on disk; its keys are not, so the document still holds unsaved work.
        PathName = path;
        SaveProblem = save.Result.Message;
        return false;
    }
    if (!save.Result) {
        MessageDlg("Failed to save document.", TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return false;
    }
    Modified = false;
    PathName = path;
    return true;
}

void CHVADoc::NewFromModel(std::unique_ptr<TVoxel> model) {
    VoxelAnimation animation = RestPoseAnimation(*model, 1);
    Animation = std::move(animation);
    TakeModel(std::move(model));
    PathName.clear();
    UpdateAllViews(HintAll);
}

void CHVADoc::Clear() {
    Animation = VoxelAnimation();
    Keys = TAnimationKeys();
    KeysProblem.clear();
    Model.reset();
    Palette = {};
    HighlightPalette = {};
    RemapStart = 16;
    RemapEnd = 31;
    PathName.clear();
    ResetSectionState();
    UpdateAllViews(HintAll);
}

void CHVADoc::TakeModel(std::unique_ptr<TVoxel> model) {
    Model = std::move(model);
    Palette = ModelPalette(*Model);
    HighlightPalette = quolm::HighlightPalette(Palette);
    RemapStart = Model->Header.StartPaletteRemap;
    RemapEnd = Model->Header.EndPaletteRemap;
    ResetSectionState();
}

void CHVADoc::ResetSectionState() {
    Selected.assign(SectionCount(), false);
    Hidden.assign(SectionCount(), false);
    SelectedCount = 0;
    Keys = TAnimationKeys(SectionCount());
    KeysProblem.clear();
    CurrentFrame = 0;
    FrameSelection = {};
    SelectionAnchor = 0;
    Modified = false;
}

} // namespace quolm
