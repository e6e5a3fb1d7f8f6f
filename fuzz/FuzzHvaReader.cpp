// libFuzzer target: the HVA buffer parser on arbitrary bytes. A parsed animation must write back
// to the bytes it came from (trailing bytes dropped; name fields whole, bytes after their zero
// included) and parse again to the same animation; renaming to the same text changes nothing,
// and a new name is written as its text and zero bytes. Any difference aborts.

#include "fuzz/FuzzCheck.h"
#include "hva/HVA.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using quolm::fuzz::Check;

namespace {

// A name field as written for a name set anew: the text, then zero bytes.
bool IsPlainField(const std::uint8_t* written, const std::string& text) {
    for (std::size_t i = 0; i < 16; ++i) {
        if (written[i] != (i < text.size() ? std::uint8_t(text[i]) : 0)) {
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
        Check(!result.Message.empty());
        Check(animation == VoxelAnimation{}); // left as it was
        return 0;
    }

    const std::vector<std::uint8_t> bytes = SerialiseHVA(animation);
    Check(bytes.size() + result.TrailingBytes == size);
    Check(std::memcmp(bytes.data(), data, bytes.size()) == 0);

    // The same texts keep the fields; other texts are written plain.
    VoxelAnimation renamed = animation;
    renamed.SetName(animation.Name());
    for (std::size_t s = 0; s < animation.SectionCount(); ++s) {
        renamed.SetSectionName(s, animation.SectionName(s));
    }
    Check(SerialiseHVA(renamed) == bytes);
    const std::string other = animation.Name() == "x" ? "y" : "x";
    renamed.SetName(other);
    Check(IsPlainField(SerialiseHVA(renamed).data(), other));

    VoxelAnimation again;
    const THvaResult second = ParseHVA(bytes, again);
    Check(second.Ok() && second.TrailingBytes == 0);
    Check(again == animation);
    Check(SerialiseHVA(again) == bytes);
    return 0;
}
