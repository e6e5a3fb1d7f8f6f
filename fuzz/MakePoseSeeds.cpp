// Writes the seed corpus of FuzzPoseReader: poses as the animation editor copies them.
// Usage: MakePoseSeeds [folder]   (default fuzz/seeds/pose, which must exist)

#include "animation/PoseClipboard.h"

#include <cstdio>
#include <fstream>
#include <string>

using namespace quolm;

// Builds one animation of 4 frames and 3 sections, copies two selections out of it and writes each
// as serialised poses to a file of its own. A file that cannot be written is reported and the loop
// goes on, so exit code 1 means at least one failed.
int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "fuzz/seeds/pose";
    VoxelAnimation animation;
    animation.Resize(4, 3);
    for (std::uint32_t f = 0; f < 4; ++f) {
        // The fourth number follows the frame, so copied frames can be told apart: frame 2 gets 2
        // there, frame 3 gets 3.
        animation.SetTransform(f, 1, TMatrix{1, 0, 0, float(f), 0, 1, 0, 0, 0, 0, 1, 7});
    }
    const struct {
        const char* Name;
        std::vector<bool> Sections;
        TFrameRange Frames;
    } seeds[] = {{"one-section-one-frame.pose", {false, true, false}, {2, 2}},
                 {"two-sections-three-frames.pose", {true, false, true}, {1, 3}}};
    bool failed = false;
    for (const auto& seed : seeds) {
        const std::vector<std::uint8_t> bytes =
            SerialisePoses(*CopyPoses(animation, seed.Sections, seed.Frames));
        std::ofstream out(folder + "/" + seed.Name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "MakePoseSeeds: cannot write %s/%s\n", folder.c_str(), seed.Name);
            failed = true;
        }
    }
    return failed ? 1 : 0;
}
