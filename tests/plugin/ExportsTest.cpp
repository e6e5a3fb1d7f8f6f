// The plug-in host's exports of the library, called through dlopen as a host calls them.

#include <cstring>

#include "PluginTestSupport.h"
#include "plugin/OstrandExports.h"

namespace quolm::test {
namespace {

// The library is opened for each test and closed after it, so a pointer from Find must not outlive
// the test.
class Exports : public ::testing::Test {
protected:
    TestLibrary Library{OSTRAND_TEST_LIBRARY};
};

// A buffer that shows how far a copy went: untouched bytes stay '#'.
struct TBuffer {
    TBuffer() { std::memset(Bytes, '#', sizeof Bytes); }
    // Counts the bytes before the first '#'. A terminating zero counts as well: "Fenn" with one
    // would give 5 and fail the comparison. The longest expected text has 255 bytes, so untouched
    // bytes remain among the 400.
    std::size_t Len() const { return std::string(Bytes, sizeof Bytes).find('#'); }
    char Bytes[400];
    // The exports take the address of a pointer to the buffer, so one has to exist as a variable.
    char* Pointer = Bytes;
};

TEST_F(Exports, VersionAndValidity) {
    EXPECT_EQ(Library.Find<decltype(MurAPIVer)>("MurAPIVer")(), 140);
    auto* isValid = Library.Find<decltype(MurIsValid)>("MurIsValid");
    for (int32_t argument : {0, 1, -1, 123456}) {
        EXPECT_EQ(isValid(argument), 1) << argument;
    }
}

TEST_F(Exports, PlugInNameIsCutToMaxLenWithoutAZero) {
    auto* name = Library.Find<decltype(MurGetPlugInName)>("MurGetPlugInName");
    const struct {
        int32_t MaxLen;
        const char* Written;
    } cases[] = {{4, "Fenn"}, {12, "Fennick v1.1"}, {100, "Fennick v1.1"}, {0, ""}, {-3, ""}};
    for (const auto& c : cases) {
        TBuffer buffer;
        // The result is the full length of the name, 12, even when 4 bytes or none were written.
        EXPECT_EQ(name(c.MaxLen, &buffer.Pointer), 12) << c.MaxLen;
        EXPECT_EQ(std::string(buffer.Bytes, buffer.Len()), c.Written) << c.MaxLen;
    }
    EXPECT_EQ(name(20, nullptr), 12); // no buffer: nothing written, no crash
}

TEST_F(Exports, SupportedExtensionIgnoresCaseButNotTheDot) {
    auto* supports = Library.Find<decltype(MurSupportExtension)>("MurSupportExtension");
    const std::pair<const char*, int32_t> cases[] = {
        {"hva", 2}, {"HVA", 2}, {"hVa", 2}, {".hva", 0}, {"vxl", 0}, {"hvaa", 0}, {"", 0}};
    for (const auto& [extension, expected] : cases) {
        EXPECT_EQ(supports(extension), expected) << extension;
    }
    EXPECT_EQ(supports(nullptr), 0);
}

TEST_F(Exports, CompanionModelOnlyForALowerCaseHvaExtension) {
    auto* alsoNeed = Library.Find<decltype(MurAlsoNeed)>("MurAlsoNeed");
    // 8 + 300 + 4 makes 312 characters. The model name is cut to its first 255, which end within
    // the run of 'n', so the extension is lost.
    const std::string longName = "/models/" + std::string(300, 'n') + ".hva";
    const struct {
        std::string File;
        std::string Model; // "" when nothing is needed
    } cases[] = {
        {"a.hva", "a.vxl"}, {"/home/me/my tanks/tank.one.hva", "/home/me/my tanks/tank.one.vxl"},
        {".hva", ".vxl"},   {"a.HVA", ""},
        {"a.Hva", ""},      {"a.hva.bak", ""},
        {"anim", ""},       {"folder.hva/anim", ""},
        {"a.vxl", ""},      {longName, longName.substr(0, 255)},
    };
    for (const auto& c : cases) {
        TBuffer buffer;
        // Unlike the plug-in name's length, this result counts the bytes written after the cut.
        EXPECT_EQ(alsoNeed(c.File.c_str(), &buffer.Pointer), int32_t(c.Model.size())) << c.File;
        EXPECT_EQ(std::string(buffer.Bytes, buffer.Len()), c.Model) << c.File;
    }
    EXPECT_EQ(alsoNeed(nullptr, nullptr), 0);
}

} // namespace
} // namespace quolm::test
