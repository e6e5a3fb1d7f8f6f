// Writes the seed corpus of FuzzKeysReader: key frames files as the animation editor saves them
// for an animation of 24 frames and 3 sections.
// Usage: MakeKeysSeeds [folder]   (default fuzz/seeds/keys, which must exist)

#include "animation/KeysFile.h"

#include <cstdio>
#include <fstream>
#include <string>

using namespace quolm;

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "fuzz/seeds/keys";
    TAnimationKeys walk(3);
    for (std::uint32_t f : {0u, 6u, 12u, 23u}) {
        walk.SetKey(0, f);
    }
    walk.SetEase(0, 6, TEase::InOut);
    walk.SetKey(2, 3);
    walk.SetKey(2, 20);
    walk.SetEase(2, 3, TEase::Out);
    const struct {
        const char* Name;
        TAnimationKeys Keys;
    } seeds[] = {{"walk.keys", walk}, {"none.keys", TAnimationKeys(3)}};
    bool failed = false;
    for (const auto& seed : seeds) {
        std::ofstream out(folder + "/" + seed.Name, std::ios::binary | std::ios::trunc);
        out << SerialiseKeys(seed.Keys, 24, 3, "walk.hva");
        if (!out) {
            std::fprintf(stderr, "MakeKeysSeeds: cannot write %s/%s\n", folder.c_str(), seed.Name);
            failed = true;
        }
    }
    return failed ? 1 : 0;
}
