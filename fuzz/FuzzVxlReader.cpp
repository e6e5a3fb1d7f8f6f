// libFuzzer target: the VXL reader on arbitrary bytes. A failed load must say so; a model that
// loads is saved, the saved bytes must load again, and saving that model must give the same
// bytes; any difference aborts.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/Voxel.h"
#include "platform/MessageBox.h"

namespace {

// Big enough for sections of 255 x 255 x 128 cells, small enough that every input stays fast
// and two models at once stay far below libFuzzer's memory limit.
constexpr std::uint64_t FuzzGridByteLimit = 32ull << 20;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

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
    return 0;
}
