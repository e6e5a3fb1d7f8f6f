// The plug-in library's exports: the voxel editor's link and the plug-in host's interface.

#include "OstrandExports.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "platform/FileNames.h"
#include "platform/SameText.h"
#include "plugin/ProgramRunner.h"
#include "plugin/RunEmbeddedEditor.h"

namespace {

const char PlugInName[] = "Fennick v1.1";
const std::size_t LongestCompanionName = 255;

// A null at either level skips the copy, so a caller can ask for the length alone. The count must
// not exceed the text's size.
void CopyWithoutZero(const std::string& text, std::size_t count, char** buffer) {
    if (buffer && *buffer && count > 0) {
        std::memcpy(*buffer, text.data(), count);
    }
}

} // namespace

extern "C" {

int32_t QUOLM_Link_HVA(const char* FileName) {
    if (!FileName) {
        return -1;
    }
    // An exception must not cross into a host that may not be C++: the failure is returned.
    try {
        // The program gets the bare file name as its argument and the file's folder as its working
        // folder.
        const std::string file = FileName;
        quolm::plugin::RunEmbeddedEditor("Prog", quolm::ExtractFileName(file),
                                         quolm::ExtractFilePath(file));
        return 0;
    } catch (const quolm::plugin::TStartError& e) {
        // Caught ahead of std::exception, its base class, or the system's error number would be
        // lost and -1 returned.
        std::fprintf(stderr, "Ostrand: %s\n", e.what());
        return e.Code;
    } catch (const std::exception& e) {
        // Falls through to the -1 after the handlers.
        std::fprintf(stderr, "Ostrand: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Ostrand: the animation editor could not be run\n");
    }
    return -1;
}

int32_t MurAPIVer(void) {
    return 140;
}

int32_t MurGetPlugInName(int32_t MaxLen, char** Buffer) {
    const std::string name = PlugInName;
    // A MaxLen of 5 copies "Fenni" and still returns 12. The sign is tested before the cast,
    // because a negative value would turn into a huge count.
    const std::size_t count = MaxLen > 0 ? std::min(name.size(), std::size_t(MaxLen)) : 0;
    CopyWithoutZero(name, count, Buffer);
    return int32_t(name.size());
}

int32_t MurSupportExtension(const char* Ext) {
    if (!Ext) {
        return 0;
    }
    return quolm::SameText(Ext, "hva") ? 2 : 0;
}

int32_t MurIsValid(int32_t) {
    return 1;
}

int32_t MurAlsoNeed(const char* FileName, char** Buffer) {
    if (!FileName || quolm::ExtractFileExt(FileName) != ".hva") {
        return 0;
    }
    std::string model = quolm::ChangeFileExt(FileName, ".vxl");
    // The caller passes no size, so its buffer must have room for 255 characters.
    model.resize(std::min(model.size(), LongestCompanionName));
    CopyWithoutZero(model, model.size(), Buffer);
    return int32_t(model.size());
}

int32_t MurEdit(intptr_t, const char* Path, const char* Argument, intptr_t, intptr_t, intptr_t,
                intptr_t, intptr_t) {
    // An exception must not cross into a host that may not be C++: the failure is returned.
    try {
        // Null pointers become empty strings here, since a std::string cannot be built from null.
        // A failed start is not told apart from other failures: its error number reaches standard
        // error only, and the result is -1.
        quolm::plugin::RunEmbeddedEditor("PROGLITE", Argument ? Argument : "",
                                         quolm::ExtractFilePath(Path ? Path : ""));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Ostrand: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Ostrand: the animation editor could not be run\n");
    }
    return -1;
}
}
