// quolm-cli hva-tween: fills the frames between two key frames of an animation as the
// animation editor's Tween Range does (moves in straight lines, turns by slerp at full scale,
// scales linearly, with an ease), for batch work.

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "animation/Tween.h"
#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Report.h"
#include "hva/HVA.h"
#include "platform/PathText.h"

namespace quolm::cli {

int RunHvaTween(const TWords& given) {
    TWords words = given;
    // --section may be given any number of times.
    std::vector<std::size_t> sections = TakeRepeatedNumbers(words, "--section");
    if (std::find(words.begin(), words.end(), "--keys") != words.end()) {
        return RunHvaTweenKeys(words, sections);
    }
    const TArgs args(words, {"--in-place"}, {{"--from", 1}, {"--to", 1}, {"--ease", 1}});
    const bool inPlace = args.Has("--in-place");
    args.ExpectFilesAndOut({"FILE.hva"}, inPlace);
    const int from = ParseInt(args.Values("--from").front(), 0, 0x7FFFFFFF, "--from");
    const int to = ParseInt(args.Values("--to").front(), 0, 0x7FFFFFFF, "--to");
    if (std::int64_t(to) - std::int64_t(from) < 2) { // no sum that could overflow
        throw TUsageError("--to must lie at least two frames after --from: the frames between "
                          "them are filled");
    }
    const std::string easeName = args.Value("--ease", "linear");
    const std::optional<TEase> ease = EaseOfName(easeName);
    if (!ease) {
        throw TUsageError("--ease must be linear, in, out or inout, not '" + easeName + "'");
    }

    const std::string& path = args.Positional[0];
    VoxelAnimation animation;
    const THvaResult read = ReadHVAFile(path, animation);
    ReportNotices(read);
    if (!read) {
        std::fprintf(stderr, "quolm-cli: %s\n", read.Message.c_str());
        return ExitFailed;
    }
    if (std::uint32_t(to) >= animation.FrameCount()) {
        std::fprintf(stderr, "quolm-cli hva-tween: '%s' has %u frames; --to %d is not one\n",
                     path.c_str(), animation.FrameCount(), to);
        return ExitUsage;
    }
    if (sections.empty()) {
        for (std::size_t s = 0; s < animation.SectionCount(); ++s) {
            sections.push_back(s);
        }
    } else if (sections.back() >= animation.SectionCount()) {
        std::fprintf(stderr,
                     "quolm-cli hva-tween: '%s' has %u sections; --section %zu is not one\n",
                     path.c_str(), animation.SectionCount(), sections.back());
        return ExitUsage;
    }
    const bool changed =
        TweenFrames(animation, std::uint32_t(from), std::uint32_t(to), sections, *ease);
    const std::string out = inPlace ? path : args.Positional[1];
    // Over the file read, only while nobody else changed it since.
    std::error_code error;
    TSaveOptions options;
    if (inPlace || std::filesystem::equivalent(PathOf(out), PathOf(path), error)) {
        options.Unchanged = read.Stamp;
    }
    const THvaResult written = WriteHVAFile(out, animation, options);
    if (!written) {
        std::fprintf(stderr, "quolm-cli: %s\n", written.Message.c_str());
        return ExitFailed;
    }
    std::printf("Frames %d to %d of %zu section(s) tweened between key frames %d and %d (ease "
                "%s)%s\n",
                from + 1, to - 1, sections.size(), from, to, easeName.c_str(),
                changed ? "" : "; they were so already");
    return ExitOk;
}

} // namespace quolm::cli
