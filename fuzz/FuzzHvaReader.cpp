// libFuzzer target: the HVA buffer parser on arbitrary bytes. A parsed animation must write back
// to the bytes it came from (names normalised to their text and zero bytes, trailing bytes
// dropped) and parse again to the same animation; any difference aborts.

#include "hva/HVA.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A written name field: the input field's bytes up to its first zero byte, then zero bytes.
bool SameNameField(const std::uint8_t* written, const std::uint8_t* input) {
    std::size_t n = 0;
    while (n < 16 && input[n] != 0) {
        ++n;
    }
    if (std::memcmp(written, input, n) != 0) {
        return false;
    }
    for (std::size_t i = n; i < 16; ++i) {
        if (written[i] != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quolm;
    VoxelAnimation animation;
    const THvaResult result = ParseHVA({data, size}, animation);
    if (!result) {
        Check(!result.ErrorMessage.empty());
        Check(animation == VoxelAnimation{}); // left as it was
        return 0;
    }

    const std::vector<std::uint8_t> bytes = SerialiseHVA(animation);
    Check(bytes.size() + result.TrailingBytes == size);
    Check(std::memcmp(bytes.data() + 16, data + 16, 8) == 0); // F and S
    const std::size_t nameFields = 1 + animation.SectionCount();
    for (std::size_t i = 0; i < nameFields; ++i) {
        const std::size_t offset = i == 0 ? 0 : 24 + 16 * (i - 1);
        Check(SameNameField(bytes.data() + offset, data + offset));
    }
    const std::size_t matricesAt = 24 + 16 * std::size_t{animation.SectionCount()};
    Check(std::memcmp(bytes.data() + matricesAt, data + matricesAt, bytes.size() - matricesAt) ==
          0);

    VoxelAnimation again;
    const THvaResult second = ParseHVA(bytes, again);
    Check(second.Ok() && second.TrailingBytes == 0);
    Check(again == animation);
    Check(SerialiseHVA(again) == bytes);
    return 0;
}
