// Writes the normals data files shipped with the program (onormals.ini and one scheme per game)
// into the folder given as the only argument. The committed files in data/ are its output.

#include <cstdio>
#include <stdexcept>
#include <string>

#include "normals/NormalsData.h"
#include "platform/SaveFile.h"

namespace {

void WriteText(const std::string& path, const std::string& text) {
    quolm::TSaveFile file(path);
    if (file.Write(text.data(), text.size()) != text.size() || !file.Commit()) {
        throw std::runtime_error("the disk is full: " + path);
    }
    std::printf("wrote %s\n", path.c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    try {
        using namespace quolm;
        WriteText(folder + "/onormals.ini", MakeOnormalsIniText());
        for (int mode : {NormalsModeTiberianSun, NormalsModeRedAlert2}) {
            WriteText(folder + "/" + NormalsSchemeFileName(mode), MakeNormalsSchemeText(mode));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
