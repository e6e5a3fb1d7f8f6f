#include "checks/ModelChecks.h"

#include "checks/AnimationBeside.h"
#include "checks/CheckParts.h"
#include "checks/FileFacts.h"
#include "model/Voxel.h"

namespace quolm {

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
    }
    return findings;
}

} // namespace quolm
