// libFuzzer target: poses from the clipboard on arbitrary bytes. Poses that parse write back to
// the very bytes they came from, and paste into an animation of their model without a fault;
// any difference aborts.

#include "animation/PoseClipboard.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using quolm::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quolm;
    const std::optional<TPoses> poses = ParsePoses(data, size);
    if (!poses) {
        return 0;
    }
    const std::vector<std::uint8_t> bytes = SerialisePoses(*poses);
    Check(bytes.size() == size && std::equal(bytes.begin(), bytes.end(), data));
    if (poses->ModelSections <= 64) {
        VoxelAnimation animation;
        animation.Resize(3, poses->ModelSections);
        const TPasteResult pasted = PastePoses(animation, *poses, {1, 2});
        Check(pasted.Error.empty());
        VoxelAnimation other;
        other.Resize(3, poses->ModelSections + 1);
        Check(!PastePoses(other, *poses, {0, 0}).Error.empty());
    }
    return 0;
}
