// WriteSingleSectionHVA: the exact 88 bytes and the file handling.

#include "hva/HVA.h"

#include "HvaTestSupport.h"

#include <cstring>
#include <system_error>

namespace quolm {
namespace {

using test::Bytes;
using test::ReadFileBytes;
using test::WriteFileBytes;

// The file of the new-project call, written out byte by byte.
// clang-format off
const Bytes NewProjectFile = {
    // header name: length 15, then the first 15 characters of "HVAAnimFromQuolm"
    0x0F, 'H', 'V', 'A', 'A', 'n', 'i', 'm', 'F', 'r', 'o', 'm', 'Q', 'u', 'o', 'l',
    0x01, 0x00, 0x00, 0x00, // frame count 1
    0x01, 0x00, 0x00, 0x00, // section count 1
    // section name "Dummy01" and nine zero bytes
    'D', 'u', 'm', 'm', 'y', '0', '1', 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // the fixed matrix, row 0
    0x00, 0x00, 0x80, 0x3F, 0x20, 0x06, 0xA0, 0xA8, 0xB1, 0xE2, 0x3C, 0xA7, 0x21, 0xD4, 0x81, 0x41,
    // row 1
    0x54, 0x7B, 0x4B, 0xA8, 0x01, 0x00, 0x80, 0x3F, 0xFA, 0x9B, 0x97, 0x28, 0xB7, 0xA1, 0x82, 0xC0,
    // row 2
    0xE6, 0xDB, 0x4B, 0x27, 0x5B, 0x71, 0xB8, 0x28, 0x01, 0x00, 0x80, 0x3F, 0x8D, 0xA2, 0xA1, 0x42,
};
// clang-format on

Bytes Slice(const Bytes& b, std::size_t from, std::size_t count) {
    // The caller must keep from + count within the size of b; nothing here checks it.
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from),
                 b.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// The text must fit in size, because it is copied whole and, unlike in a builder that cuts,
// nothing shortens it.
Bytes FieldOf(const std::string& text, std::size_t size) {
    Bytes field(size, 0);
    std::memcpy(field.data(), text.data(), text.size());
    return field;
}

using SingleSectionHva = test::TempFolderTest;

TEST_F(SingleSectionHva, NewProjectFileIsExactly88Bytes) {
    ASSERT_EQ(NewProjectFile.size(), 88u);
    const std::string path = Path("tank.hva");
    WriteSingleSectionHVA(path, "Dummy01", "HVAAnimFromQuolm");
    EXPECT_EQ(ReadFileBytes(path), NewProjectFile);
    // The same bytes are checked without a file, so a failure shows whether the content or the
    // writing is at fault.
    const auto bytes = SingleSectionHVABytes("Dummy01", "HVAAnimFromQuolm");
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), NewProjectFile);
}

TEST_F(SingleSectionHva, SectionNameOfTwelveCharactersKeepsEight) {
    WriteSingleSectionHVA(Path("a.hva"), "ABCDEFGHIJKL", "HVAAnimFromQuolm");
    const Bytes bytes = ReadFileBytes(Path("a.hva"));
    ASSERT_EQ(bytes.size(), 88u);
    // The field is 16 bytes wide, but only eight characters of the section name are kept and the
    // other eight bytes are zero.
    EXPECT_EQ(Slice(bytes, 24, 16), FieldOf("ABCDEFGH", 16));
    // Cutting the section name must not disturb its surroundings: the header in bytes 0 to 23 and
    // the matrix in bytes 40 to 87 stay as in the reference file.
    EXPECT_EQ(Slice(bytes, 0, 24), Slice(NewProjectFile, 0, 24));
    EXPECT_EQ(Slice(bytes, 40, 48), Slice(NewProjectFile, 40, 48));
}

// A header name field as the quirk stores it: byte 0 the length, then the characters.
Bytes LengthPrefixed(std::uint8_t length, const std::string& text) {
    // The "?" only holds the place of byte 0 until the length overwrites it. LengthPrefixed(3,
    // "Abc") is 3, 'A', 'b', 'c' and twelve zeros, and the text may have at most 15 characters.
    Bytes field = FieldOf("?" + text, 16);
    field[0] = length;
    return field;
}

TEST_F(SingleSectionHva, HeaderNameIsLengthPrefixed) {
    struct Case {
        std::string header;
        Bytes field;
    };
    // The length byte leaves room for 15 characters. Names of 16 and 26 characters therefore store
    // the same field as the one of 15, and the length byte gives the kept count, not the original
    // one.
    const Case cases[] = {
        {"", Bytes(16, 0)},
        {"Abc", LengthPrefixed(3, "Abc")},
        {"ABCDEFGHIJKLMNO", LengthPrefixed(15, "ABCDEFGHIJKLMNO")},
        {"ABCDEFGHIJKLMNOP", LengthPrefixed(15, "ABCDEFGHIJKLMNO")},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", LengthPrefixed(15, "ABCDEFGHIJKLMNO")},
    };
    for (const Case& c : cases) {
        const auto bytes = SingleSectionHVABytes("Dummy01", c.header);
        EXPECT_EQ(Slice(Bytes(bytes.begin(), bytes.end()), 0, 16), c.field) << c.header;
    }
}

TEST_F(SingleSectionHva, ShortAndEmptySectionNames) {
    const auto empty = SingleSectionHVABytes("", "x");
    EXPECT_EQ(Slice(Bytes(empty.begin(), empty.end()), 24, 16), Bytes(16, 0));
    // Eight characters is the longest section name that is stored uncut.
    const auto eight = SingleSectionHVABytes("ABCDEFGH", "x");
    EXPECT_EQ(Slice(Bytes(eight.begin(), eight.end()), 24, 16), FieldOf("ABCDEFGH", 16));
}

TEST_F(SingleSectionHva, ReplacesAnExistingFile) {
    const std::string path = Path("a.hva");
    WriteFileBytes(path, Bytes(4096, 0xAB));
    WriteSingleSectionHVA(path, "Dummy01", "HVAAnimFromQuolm");
    EXPECT_EQ(ReadFileBytes(path), NewProjectFile);
    EXPECT_EQ(Entries(), std::set<std::string>{"a.hva"});
}

// The header field is full, with a length byte of 15 and 15 characters, so it has no zero byte and
// the name reads back as 16 characters.
TEST_F(SingleSectionHva, ReadsBackAsOneFrameOneSection) {
    WriteSingleSectionHVA(Path("a.hva"), "Dummy01", "HVAAnimFromQuolm");
    VoxelAnimation a;
    const THvaResult r = ReadHVAFile(Path("a.hva"), a);
    ASSERT_TRUE(r) << r.Message;
    EXPECT_EQ(r.TrailingBytes, 0u);
    EXPECT_EQ(a.FrameCount(), 1u);
    EXPECT_EQ(a.SectionCount(), 1u);
    // A reader takes the name field up to its first zero byte, the length byte included.
    EXPECT_EQ(a.Name(), "\x0FHVAAnimFromQuol");
    EXPECT_EQ(a.SectionName(0), "Dummy01");
    EXPECT_EQ(a.Transform(0, 0)[0], 1.0f);
    // Elements 3, 7 and 11 are the last of each row of four. They are compared with a tolerance
    // because the decimal texts are rounded, whereas 1.0f above is exact.
    EXPECT_NEAR(a.Transform(0, 0)[3], 16.228579f, 1e-5f);
    EXPECT_NEAR(a.Transform(0, 0)[7], -4.0822406f, 1e-6f);
    EXPECT_NEAR(a.Transform(0, 0)[11], 80.817482f, 1e-5f);
    EXPECT_EQ(SerialiseHVA(a), NewProjectFile); // and writes back to the same bytes
}

TEST_F(SingleSectionHva, MissingFolderRaisesAnErrorNamingTheFile) {
    const std::string path = Path("nowhere/a.hva");
    try {
        WriteSingleSectionHVA(path, "Dummy01", "HVAAnimFromQuolm");
        FAIL() << "no error";
    } catch (const std::system_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    }
    EXPECT_TRUE(Entries().empty());
}

TEST_F(SingleSectionHva, FailedWriteRaisesAndLeavesTheOldFileIntact) {
    const std::string path = Path("a.hva");
    const Bytes old(300, 0x11);
    WriteFileBytes(path, old);
    // A limit of 40 bytes lets the header and the section name through but not the matrix, so the
    // write breaks off partway. The child exits with 0 for an error naming the file, 2 for one
    // that does not, and 1 if nothing was thrown.
    const int code = test::RunWithFileSizeLimit(40, [&] {
        try {
            WriteSingleSectionHVA(path, "Dummy01", "HVAAnimFromQuolm");
        } catch (const std::system_error& e) {
            const bool named = std::string(e.what()).find(path) != std::string::npos;
            return named ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(code, 0);
    // The old content was written before the fork and without the limit, so its 300 bytes must
    // still be there in full.
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(Entries(), std::set<std::string>{"a.hva"});
}

} // namespace
} // namespace quolm
