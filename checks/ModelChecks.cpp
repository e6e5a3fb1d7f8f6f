#include "checks/ModelChecks.h"

#include "checks/AnimationBeside.h"
#include "checks/CheckIds.h"
#include "checks/CheckParts.h"
#include "checks/FileFacts.h"
#include "model/Voxel.h"

namespace quolm {

namespace {

// A name the animation beside holds in full as well is the animation's too: cutting it in the
// model alone would part the two, so that is left to the user.
void KeepNamesTheAnimationShares(const TAnimationBeside& animation,
                                 std::vector<TFinding>& findings) {
    if (animation.State != TAnimationBeside::TState::Read) {
        return;
    }
    for (TFinding& f : findings) {
        if (f.Check == CheckId::NameUnterminated && f.Section >= 0 &&
            std::size_t(f.Section) < animation.Animation.SectionCount() &&
            animation.Animation.SectionName(std::size_t(f.Section)) == f.SectionName) {
            f.Fixable = false;
            f.Message += " (the animation beside has the same 16 characters: rename both)";
        }
    }
}

} // namespace

std::vector<TFinding> CheckModel(const TModelCheckInput& input) {
    std::vector<TFinding> findings;
    if (!input.Model) {
        return findings;
    }
    const TVoxel& model = *input.Model;
    TFindingList list(findings, input.File);
    CheckModelHeader(model, input.Options, list);
    if (input.FileFacts) {
        CheckFileFacts(*input.FileFacts, model, input.File, findings);
    }
    for (std::size_t k = 0; k < model.Sections.size(); ++k) {
        CheckSectionRecords(model, int(k), input.Options, list);
        CheckSectionVoxels(*model.Sections[k], int(k), list);
    }
    if (input.Animation) {
        CheckAnimation(model, *input.Animation, input.File, findings);
        KeepNamesTheAnimationShares(*input.Animation, findings);
    }
    return findings;
}

} // namespace quolm
