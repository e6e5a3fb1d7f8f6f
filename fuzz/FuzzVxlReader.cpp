// libFuzzer target: the VXL reader on arbitrary bytes. A failed load must say so; a model that
// loads is saved, the saved bytes must load again, and saving that model must give the same
// bytes; any difference aborts. The checks then read the model and the facts of its bytes
// without changing it, find nothing wrong in the layout the writer made, and the mends leave
// nothing they mend.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "checks/CheckIds.h"
#include "checks/FileFacts.h"
#include "checks/Mend.h"
#include "checks/ModelChecks.h"
#include "fuzz/FuzzCheck.h"
#include "model/Voxel.h"
#include "model/VxlInput.h"
#include "platform/MessageBox.h"

using quolm::fuzz::Check;

namespace {

// Big enough for sections of 255 x 255 x 128 cells, small enough that every input stays fast
// and two models at once stay far below libFuzzer's memory limit.
constexpr std::uint64_t FuzzGridByteLimit = 32ull << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quolm;
    ScriptedResponder boxes; // records the reader's boxes instead of printing them

    TVoxel model;
    model.GridByteLimit = FuzzGridByteLimit;
    model.LoadFromBytes(data, size);
    if (!model.Loaded) {
        Check(model.ErrorCode != VxlOk);
        return 0;
    }
    Check(model.ErrorCode == VxlOk);
    Check(model.Sections.size() == model.Header.NumSections);

    const std::vector<std::uint8_t> first = model.SaveToBytes();
    TVoxel again;
    again.GridByteLimit = FuzzGridByteLimit;
    again.LoadFromBytes(first.data(), first.size());
    Check(again.Loaded);
    const std::vector<std::uint8_t> second = again.SaveToBytes();
    Check(second == first);

    TVxlMemoryInput input(first.data(), first.size());
    const TVxlFileFacts facts = ReadVxlFileFacts(input);
    Check(facts.Complete);
    TModelCheckInput checked;
    checked.Model = &again;
    checked.FileFacts = &facts;
    const std::vector<TFinding> findings = CheckModel(checked);
    Check(again.SaveToBytes() == first);
    for (const TFinding& f : findings) {
        Check(f.Check != CheckId::SectionOffsets && f.Check != CheckId::TrailingBytes &&
              (f.Check != CheckId::HeaderCounts ||
               again.Header.NumTailers != again.Header.NumSections));
    }
    MendModel(again, findings);
    for (const TFinding& f : CheckModel(checked)) {
        Check(!f.Fixable || f.Check != CheckId::NormalPastTable);
    }
    return 0;
}
