// quolm-cli hva-tween --keys: every span between the key frames kept beside the animation
// (tank.hva.keys, as the animation editor saves them) tweened anew with its own ease.

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "animation/KeysFile.h"
#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Report.h"
#include "hva/HVA.h"
#include "platform/PathText.h"

namespace quolm::cli {

// Takes over from RunHvaTween, which has already taken every --section out of the words. An empty
// list means all sections. The list must come in rising order, because only its last number is
// checked against the section count.
int RunHvaTweenKeys(const TWords& words, std::vector<std::size_t> sections) {
    const TArgs args(words, {"--in-place", "--keys"}, {});
    const bool inPlace = args.Has("--in-place");
    args.ExpectFilesAndOut({"FILE.hva"}, inPlace);
    const std::string& path = args.Positional[0];
    VoxelAnimation animation;
    const THvaResult read = ReadHVAFile(path, animation);
    // Comes before the test of the result, so that the notices are told even when the reading
    // failed.
    ReportNotices(read);
    if (!read) {
        std::fprintf(stderr, "quolm-cli: %s\n", read.Message.c_str());
        return ExitFailed;
    }
    const TKeysRead keys = ReadKeysBeside(path, animation.FrameCount(), animation.SectionCount());
    if (!keys.Found) {
        std::fprintf(stderr, "quolm-cli hva-tween: '%s' has no key frames beside it ('%s')\n",
                     path.c_str(), KeysPathOf(path).c_str());
        return ExitFailed;
    }
    // A keys file that is there but has a problem ends the command before any frame is changed or
    // any file written.
    if (!keys.Problem.empty()) {
        std::fprintf(stderr, "quolm-cli hva-tween: %s\n", keys.Problem.c_str());
        return ExitFailed;
    }
    if (!sections.empty() && sections.back() >= animation.SectionCount()) {
        std::fprintf(stderr,
                     "quolm-cli hva-tween: '%s' has %u sections; --section %zu is not one\n",
                     path.c_str(), animation.SectionCount(), sections.back());
        return ExitUsage;
    }
    // Both counts serve only the closing message: the spans with frames inside them, and the
    // chosen sections that have at least one key.
    std::size_t spans = 0, shown = 0;
    for (std::size_t s = 0; s < animation.SectionCount(); ++s) {
        // Walks the animation's sections and looks each one up in the list, so a section named
        // twice is counted once.
        if (sections.empty() || std::find(sections.begin(), sections.end(), s) != sections.end()) {
            for (const TKeySpan& span : keys.Keys.Spans(s)) {
                spans += span.HasInside() ? 1 : 0;
            }
            shown += keys.Keys.Of(s).empty() ? 0 : 1;
        }
    }
    // The answer only changes the wording at the end; the files are saved even when no frame
    // moved.
    const bool changed = RetweenAllSpans(animation, keys.Keys, sections);
    const std::string out = inPlace ? path : args.Positional[1];
    // The keys go beside the animation written, so that it opens with them; over the file read,
    // only while nobody else changed it since.
    std::error_code error;
    // Also finds an OUT that names the file read by another path. When OUT does not exist yet, the
    // error argument makes the comparison false instead of throwing, and the save goes ahead
    // without a stamp.
    const bool overTheRead =
        inPlace || std::filesystem::equivalent(PathOf(out), PathOf(path), error);
    const TAnimationSave save =
        SaveAnimationFiles(out, animation, keys.Keys, overTheRead ? read.Stamp : std::nullopt);
    if (!save.Result) {
        std::fprintf(stderr, "quolm-cli: %s\n", save.Result.Message.c_str());
        return ExitFailed;
    }
    // A chosen section without keys is not counted: three sections of which one has no keys are
    // told as 2.
    std::printf("%zu span(s) of %zu section(s) tweened between their key frames%s\n", spans, shown,
                changed ? "" : "; they were so already");
    return ExitOk;
}

} // namespace quolm::cli
