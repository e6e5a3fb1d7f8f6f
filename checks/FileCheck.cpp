/*
 * Runs one model file through loading, the reading of its raw layout and its animation, and then
 * the checks. Each stage needs the one before it: a load that fails ends the run with a single
 * finding and no model.
 */
#include "checks/FileCheck.h"

#include <new>
#include <system_error>

#include "checks/AnimationBeside.h"
#include "checks/CheckIds.h"
#include "checks/FileFacts.h"
#include "checks/FindingList.h"
#include "model/Voxel.h"

namespace quolm {

namespace {

// Dropping the model here keeps the rule that a result holds one only when it was read, so callers
// can test the pointer.
void Unreadable(TModelFileCheck& check, const std::string& why) {
    TFindingList(check.Findings, check.File).Add(CheckId::VxlUnreadable, TSeverity::Error, why);
    check.Model.reset();
}

} // namespace

TModelFileCheck CheckModelFile(const std::string& path, const TCheckOptions& options,
                               const TFolderListing* folder, std::uint64_t gridByteLimit) {
    TModelFileCheck check;
    check.File = path;
    check.Model = std::make_unique<TVoxel>();
    // Must be set before the load, which is what the limit applies to.
    if (gridByteLimit != 0) {
        check.Model->GridByteLimit = gridByteLimit;
    }
    bool foreign = false;
    try {
        const TFileResult read = check.Model->LoadFromFile(path);
        // Taken before any failure is looked at, so a refused file still carries its stamp and
        // notices.
        check.Stamp = read.Stamp;
        check.Notices = read.Notices;
        // Handled apart from a refused file, so that the finding gives the reason for the failed
        // opening and not a reader's error code.
        if (read.Kind == TResultKind::CannotOpen) {
            Unreadable(check, read.Message);
            return check;
        }
        foreign = read.ForeignFile;
    } catch (const std::bad_alloc&) {
        Unreadable(check, "not enough memory to read the model");
        return check;
    }
    if (!check.Model->Loaded) {
        const std::string code =
            "code " + std::to_string(check.Model->ErrorCode) + ": " + check.Model->ErrorMessage;
        // As info says it: a file of another game that shares the extension, or none at all.
        Unreadable(check, foreign
                              ? "'" + path + "' is not a Tiberian Sun or Red Alert 2 voxel file (" +
                                    code + ")"
                              : "the reader refused it (" + code + ")");
        return check;
    }
    const TVxlFileFacts facts = ReadVxlFileFacts(path);
    const TAnimationBeside animation = ReadAnimationBeside(path, folder);
    TModelCheckInput input;
    // The input only points at the model, facts and animation, which are locals or owned by the
    // result; they outlive the call below.
    input.Model = check.Model.get();
    input.File = path;
    input.FileFacts = &facts;
    input.Animation = &animation;
    input.Options = options;
    check.Findings = CheckModel(input);
    return check;
}

} // namespace quolm
