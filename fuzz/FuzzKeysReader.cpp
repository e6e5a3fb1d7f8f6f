// libFuzzer target: the key frames file beside an animation, on arbitrary text, for an animation
// of 24 frames and 3 sections. Keys that are read lie in the animation, are written back to a
// text that reads as the same keys, and a refused text keeps no key; any difference aborts.

#include "animation/KeysFile.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <string_view>

using quolm::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quolm;
    constexpr std::uint32_t Frames = 24, Sections = 3;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TKeysParse parsed = ParseKeys(text, Frames, Sections);
    if (!parsed.Ok) {
        Check(parsed.Keys.Empty() && !parsed.Error.empty());
        return 0;
    }
    for (std::size_t s = 0; s < parsed.Keys.SectionCount(); ++s) {
        Check(s < Sections || parsed.Keys.Of(s).empty());
        for (const auto& [frame, ease] : parsed.Keys.Of(s)) {
            Check(frame < Frames);
        }
    }
    const std::string written = SerialiseKeys(parsed.Keys, Frames, Sections, "fuzz.hva");
    const TKeysParse again = ParseKeys(written, Frames, Sections);
    Check(again.Ok && again.Keys == parsed.Keys);
    return 0;
}
