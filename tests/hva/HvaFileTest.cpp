// Reading, parsing and writing whole HVA files.

#include "hva/HVA.h"

#include "HvaTestSupport.h"

#include <bit>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>

namespace quolm {
namespace {

using test::Bytes;
using test::ReadFileBytes;
using test::WriteFileBytes;

// Builds HVA bytes field by field, independently of the writer under test.
struct HvaBuilder {
    Bytes bytes;
    HvaBuilder& Field(const std::string& text) { // a 16-byte field, text then zero bytes
        Bytes field(16, 0);
        // Text beyond 16 characters is cut, and text of exactly 16 leaves no zero byte in the
        // field.
        std::memcpy(field.data(), text.data(), std::min<std::size_t>(text.size(), 16));
        bytes.insert(bytes.end(), field.begin(), field.end());
        return *this;
    }
    HvaBuilder& U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            // Shifting puts the lowest byte first whatever the byte order of the host: 0x00010000
            // becomes 00 00 01 00.
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
        return *this;
    }
    // The bits go through unchanged, so the bytes do not depend on any rounding or text form of
    // the number.
    HvaBuilder& F32(float v) { return U32(std::bit_cast<std::uint32_t>(v)); }
};

// Value(1, 2, 5) is 125.25. Quarters of such small numbers are exact in a float, so the tests can
// compare with == and need no tolerance.
float Value(std::size_t f, std::size_t s, std::size_t i) {
    return static_cast<float>(f * 100 + s * 10 + i) + 0.25f;
}

// 2 frames, 3 sections: 24 + 48 + 288 = 360 bytes.
Bytes SampleFile() {
    HvaBuilder b;
    b.Field("Tank").U32(2).U32(3).Field("Body").Field("Turret").Field("ABCDEFGHIJKLMNOP");
    for (std::size_t f = 0; f < 2; ++f) {
        for (std::size_t s = 0; s < 3; ++s) {
            for (std::size_t i = 0; i < 12; ++i) {
                b.F32(Value(f, s, i));
            }
        }
    }
    return b.bytes;
}

// An animation the failing calls must leave alone.
VoxelAnimation Sentinel() {
    // Builds a new object on each call, so a test can compare the one it passed in with an
    // untouched twin. The name, the frame and the named section make it differ from an empty
    // animation, so a failing call that merely cleared its target would be noticed.
    VoxelAnimation a;
    a.SetName("sentinel");
    a.Resize(1, 1);
    a.SetSectionName(0, "keep");
    return a;
}

THvaResult Parse(const Bytes& bytes, VoxelAnimation& a) {
    return ParseHVA(bytes, a);
}

using HvaFile = test::TempFolderTest;

TEST(HvaParse, ReadsTheLayout) {
    VoxelAnimation a;
    const THvaResult r = Parse(SampleFile(), a);
    ASSERT_TRUE(r) << r.Message;
    EXPECT_EQ(r.TrailingBytes, 0u);
    EXPECT_EQ(a.Name(), "Tank");
    ASSERT_EQ(a.FrameCount(), 2u);
    ASSERT_EQ(a.SectionCount(), 3u);
    EXPECT_EQ(a.SectionName(0), "Body");
    EXPECT_EQ(a.SectionName(1), "Turret");
    EXPECT_EQ(a.SectionName(2), "ABCDEFGHIJKLMNOP"); // 16 characters, no zero byte
    for (std::size_t f = 0; f < 2; ++f) {
        for (std::size_t s = 0; s < 3; ++s) {
            for (std::size_t i = 0; i < 12; ++i) {
                EXPECT_EQ(a.Transform(f, s)[i], Value(f, s, i)) << f << "," << s << "," << i;
            }
        }
    }
}

TEST(HvaParse, MatrixOffsetFormula) {
    // The matrix of frame f and section s starts at 24 + 16 S + 48 (f S + s).
    const Bytes bytes = SampleFile();
    VoxelAnimation a;
    ASSERT_TRUE(Parse(bytes, a));
    // For frame 1, section 2 this is 24 + 48 + 48 * 5 = 312, the last matrix of the 360-byte
    // sample.
    const std::size_t offset = 24 + 16 * 3 + 48 * (1 * 3 + 2);
    float first;
    std::memcpy(&first, bytes.data() + offset, 4);
    EXPECT_EQ(a.Transform(1, 2)[0], first);
}

TEST(HvaParse, NamesEndAtTheFirstZeroByte) {
    HvaBuilder b;
    // The name field is written raw because Field() pads with zeros and could not put other bytes
    // after the terminator.
    b.bytes = {'T', 'a', 'n', 'k', 0, 'j', 'u', 'n', 'k', 'j', 'u', 'n', 'k', 1, 2, 3};
    b.U32(0).U32(2);
    // This field starts with a zero, so the section name is empty although "xy" follows it.
    b.bytes.insert(b.bytes.end(), {0, 'x', 'y', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    b.bytes.insert(b.bytes.end(), {'A', 'B', 0, 'C', 'D', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9});
    VoxelAnimation a;
    ASSERT_TRUE(Parse(b.bytes, a));
    EXPECT_EQ(a.Name(), "Tank");
    EXPECT_EQ(a.SectionName(0), "");
    EXPECT_EQ(a.SectionName(1), "AB");
    // Unchanged names are written back with their bytes after the zero, so that an unedited
    // animation saves byte for byte; a name set anew is its characters then zero bytes.
    EXPECT_EQ(SerialiseHVA(a), b.bytes);
    // Setting a name to the value it already has must keep the old bytes after the zero, so the
    // output is still identical to the input.
    a.SetName("Tank");
    a.SetSectionName(1, "AB");
    EXPECT_EQ(SerialiseHVA(a), b.bytes);
    a.SetName("Tonk");
    a.SetSectionName(1, "ABC");
    Bytes renamed = HvaBuilder{}.Field("Tonk").bytes;
    // Section 0 was not renamed, so its bytes after the zero have to survive even though its
    // neighbours' fields were rewritten.
    renamed.insert(renamed.end(), b.bytes.begin() + 16, b.bytes.begin() + 40); // F, S, section 0
    const Bytes abc = HvaBuilder{}.Field("ABC").bytes;
    renamed.insert(renamed.end(), abc.begin(), abc.end());
    EXPECT_EQ(SerialiseHVA(a), renamed);
    // Fields count in equality: the same names with other bytes after the zero differ.
    VoxelAnimation plain;
    ASSERT_TRUE(Parse(HvaBuilder{}.Field("Tank").U32(0).U32(2).Field("").Field("AB").bytes, plain));
    VoxelAnimation junk;
    ASSERT_TRUE(Parse(b.bytes, junk));
    EXPECT_EQ(plain.Name(), junk.Name());
    EXPECT_FALSE(plain == junk);
}

TEST(HvaParse, TrailingBytesAreAcceptedAndIgnored) {
    Bytes bytes = SampleFile();
    VoxelAnimation plain;
    ASSERT_TRUE(Parse(bytes, plain));
    bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
    VoxelAnimation a;
    const THvaResult r = Parse(bytes, a);
    ASSERT_TRUE(r) << r.Message;
    EXPECT_EQ(r.TrailingBytes, 5u);
    // The extra bytes show up only in the result: the animation equals the one parsed without
    // them.
    EXPECT_EQ(a, plain);
}

TEST(HvaParse, EmptyAnimation) {
    VoxelAnimation a = Sentinel();
    // A bare 24-byte header is a valid file. Starting from the sentinel shows that a successful
    // parse replaces the old name, frames and sections completely.
    ASSERT_TRUE(Parse(HvaBuilder{}.Field("").U32(0).U32(0).bytes, a));
    EXPECT_EQ(a, VoxelAnimation{});
}

TEST(HvaParse, ManyFramesWithoutSectionsNeedNoBytes) {
    VoxelAnimation a;
    // Matrix data takes F x S x 48 bytes, which is 0 for S = 0, so the header alone is a complete
    // file whatever the frame count says.
    const Bytes bytes = HvaBuilder{}.Field("x").U32(0xFFFFFFFFu).U32(0).bytes;
    ASSERT_TRUE(Parse(bytes, a));
    EXPECT_EQ(a.FrameCount(), 0xFFFFFFFFu);
    EXPECT_EQ(a.SectionCount(), 0u);
    EXPECT_EQ(SerialiseHVA(a), bytes);
}

TEST(HvaParse, SectionsWithoutFrames) {
    VoxelAnimation a;
    // Section names are stored even when there are no frames: 24 + 2 * 16 = 56 bytes and no
    // matrices.
    ASSERT_TRUE(Parse(HvaBuilder{}.Field("x").U32(0).U32(2).Field("a").Field("b").bytes, a));
    EXPECT_EQ(a.FrameCount(), 0u);
    EXPECT_EQ(a.SectionName(1), "b");
}

TEST(HvaParse, TruncatedAtEveryCutPoint) {
    const Bytes whole = SampleFile();
    // The loop stops one byte short of the full size, since the whole 360 bytes would parse.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        VoxelAnimation a = Sentinel();
        const THvaResult r = Parse(part, a);
        ASSERT_EQ(HvaError(r), THvaError::Format) << "cut at " << cut;
        EXPECT_FALSE(r.Message.empty());
        EXPECT_EQ(a, Sentinel()) << "cut at " << cut;
        // The message must name the part that is incomplete. The header ends at 24 and the three
        // names at 24 + 48 = 72, so a cut at 71 is a names error, while a cut at 72 has every name
        // but no matrix.
        const char* expected = cut < 24 ? "header" : cut < 72 ? "section names" : "matrices";
        EXPECT_NE(r.Message.find(expected), std::string::npos)
            << "cut at " << cut << ": " << r.Message;
    }
}

// Keeps the counts written in the header apart from the amount of data that follows them, so that
// the two can disagree.
struct HostileCase {
    const char* what;
    std::uint32_t frames;
    std::uint32_t sections;
    std::size_t namesPresent; // name fields actually in the data
    std::size_t matrixBytes;  // matrix bytes actually in the data
};

// GoogleTest finds this overload by argument lookup and uses it to print the parameter of a
// failing case instead of its raw bytes.
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.what << " (F " << c.frames << ", S " << c.sections << ")";
}

// Counts that claim far more than the data holds, among them products that wrap around in
// 32 bits (F x S x 48 mod 2^32 small or zero) or even in 64 bits (F x S x 48 > 2^64).
const HostileCase HostileCases[] = {
    {"huge F, one section", 0xFFFFFFFFu, 1, 1, 48},
    {"huge S, few names", 1, 0xFFFFFFFFu, 4, 0},
    {"huge F and S (x48 overflows 64 bits)", 0xFFFFFFFFu, 0xFFFFFFFFu, 4, 0},
    {"F x S = 2^32 (0 in 32 bits)", 0x80000000u, 2, 2, 0},
    {"F x S x 48 = 2^32 + 96 (96 in 32 bits)", 0x55555556u, 3, 3, 96},
    {"F x S = 2^32 with all names present", 0x10000u, 0x10000u, 0x10000, 480},
    {"one matrix byte short", 2, 2, 2, 4 * 48 - 1},
};

class HvaHostile : public ::testing::TestWithParam<HostileCase> {};

Bytes HostileBytes(const HostileCase& c) {
    HvaBuilder b;
    b.Field("hostile").U32(c.frames).U32(c.sections);
    // Names and matrices are filled with the same letter, as only the sizes matter. With F =
    // 0x55555556 and S = 3, F x S is 2^32 + 2, and times 48 that leaves 96 in 32 bits. Exactly 96
    // matrix bytes are supplied, so a size check done in 32 bits would accept the data.
    b.bytes.resize(b.bytes.size() + 16 * c.namesPresent + c.matrixBytes, 'a');
    return b.bytes;
}

TEST_P(HvaHostile, ParseRefusesWithoutAllocating) {
    VoxelAnimation a = Sentinel();
    const THvaResult r = Parse(HostileBytes(GetParam()), a);
    EXPECT_EQ(HvaError(r), THvaError::Format) << r.Message;
    // Missing data has to be reported as truncation, even for counts so large that the announced
    // size would also exceed the size limit.
    EXPECT_NE(r.Message.find("truncated"), std::string::npos) << r.Message;
    EXPECT_EQ(a, Sentinel());
}

INSTANTIATE_TEST_SUITE_P(Counts, HvaHostile, ::testing::ValuesIn(HostileCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Takes only the parameter interface from GoogleTest, because TestWithParam also derives from Test
// and would bring in a second Test base next to the one of the folder fixture.
class HvaHostileFile : public test::TempFolderTest,
                       public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HvaHostileFile, ReadRefuses) {
    const std::string path = Path("hostile.hva");
    WriteFileBytes(path, HostileBytes(GetParam()));
    VoxelAnimation a = Sentinel();
    const THvaResult r = ReadHVAFile(path, a);
    EXPECT_EQ(HvaError(r), THvaError::Format) << r.Message;
    // Reading from a file must add the path to the message, which parsing from memory has no way
    // to know.
    EXPECT_NE(r.Message.find(path), std::string::npos) << r.Message;
    EXPECT_EQ(a, Sentinel());
}

INSTANTIATE_TEST_SUITE_P(Counts, HvaHostileFile, ::testing::ValuesIn(HostileCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(HvaFile, RoundTripIsByteIdentical) {
    const Bytes original = SampleFile();
    const std::string in = Path("in.hva");
    const std::string out = Path("out.hva");
    WriteFileBytes(in, original);
    VoxelAnimation a;
    const THvaResult read = ReadHVAFile(in, a);
    ASSERT_TRUE(read) << read.Message;
    const THvaResult written = WriteHVAFile(out, a);
    ASSERT_TRUE(written) << written.Message;
    EXPECT_EQ(ReadFileBytes(out), original);
    // The in-memory form has to match as well, so that the file writer and SerialiseHVA cannot
    // drift apart.
    EXPECT_EQ(SerialiseHVA(a), original);
}

TEST_F(HvaFile, SpecialFloatsSurviveBitForBit) {
    const std::uint32_t patterns[] = {0x7FC01234u, 0xFFBADBADu, 0x80000000u, 0x7F800000u,
                                      0xFF800000u, 0x00000001u, 0x807FFFFFu, 0x3F800001u,
                                      0xA8A00620u, 0x3F800000u, 0x00000000u, 0x42A1A28Du};
    HvaBuilder b;
    b.Field("floats").U32(1).U32(1).Field("s");
    // The patterns enter as integers and the check compares file bytes. Comparing floats would not
    // do: a NaN is unequal to itself, and 0.0 equals -0.0.
    for (std::uint32_t p : patterns) {
        b.U32(p);
    }
    WriteFileBytes(Path("a.hva"), b.bytes);
    VoxelAnimation a;
    ASSERT_TRUE(ReadHVAFile(Path("a.hva"), a));
    ASSERT_TRUE(WriteHVAFile(Path("b.hva"), a));
    EXPECT_EQ(ReadFileBytes(Path("b.hva")), b.bytes);
}

TEST_F(HvaFile, WriteThenReadGivesTheSameAnimation) {
    VoxelAnimation a;
    a.SetName("HVAAnimFromQuolm");
    a.Resize(5, 2);
    a.SetSectionName(0, "Body");
    a.SetSectionName(1, "ABCDEFGHIJKLMNOP");
    a.Transform(4, 1)[11] = -3.5f;
    a.Transform(0, 0)[3] = 1e30f;
    ASSERT_TRUE(WriteHVAFile(Path("a.hva"), a));
    // 24 + 32 + 480 = 536 bytes.
    EXPECT_EQ(std::filesystem::file_size(Path("a.hva")), 24u + 16 * 2 + 48 * 5 * 2);
    VoxelAnimation back;
    const THvaResult r = ReadHVAFile(Path("a.hva"), back);
    ASSERT_TRUE(r) << r.Message;
    EXPECT_EQ(back, a);
}

TEST_F(HvaFile, TrailingBytesInAFileAreReportedNotRead) {
    Bytes bytes = SampleFile();
    // The extra 1000 bytes would have room for 20 more matrices, but the counts in the header
    // alone decide how much is read.
    bytes.resize(bytes.size() + 1000, 0xEE);
    WriteFileBytes(Path("a.hva"), bytes);
    VoxelAnimation a;
    const THvaResult r = ReadHVAFile(Path("a.hva"), a);
    ASSERT_TRUE(r) << r.Message;
    EXPECT_EQ(r.TrailingBytes, 1000u);
    EXPECT_EQ(a.SectionName(1), "Turret");
}

TEST_F(HvaFile, TruncatedFiles) {
    const Bytes whole = SampleFile();
    // The cuts sit on and around the boundaries: 24 ends the header, 72 the names, 120 the first
    // matrix, and 359 lacks just the last byte. An empty file, cut 0, is a format error and not an
    // open error.
    for (std::size_t cut : {0, 1, 16, 23, 24, 40, 71, 72, 73, 119, 120, 200, 359}) {
        const std::string path = Path("cut" + std::to_string(cut) + ".hva");
        WriteFileBytes(path,
                       Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
        VoxelAnimation a = Sentinel();
        const THvaResult r = ReadHVAFile(path, a);
        EXPECT_EQ(HvaError(r), THvaError::Format) << "cut at " << cut;
        EXPECT_NE(r.Message.find(path), std::string::npos) << r.Message;
        EXPECT_EQ(a, Sentinel()) << "cut at " << cut;
    }
}

TEST_F(HvaFile, AnimationLargerThanTheLimitIsRefused) {
    // A sparse file that really holds every byte its counts announce, 256 MiB and more.
    const std::uint32_t sections = static_cast<std::uint32_t>(MaxHvaDataSize / 64 + 1);
    const std::uint64_t size = 24 + std::uint64_t{64} * sections;
    const std::string path = Path("large.hva");
    WriteFileBytes(path, HvaBuilder{}.Field("big").U32(1).U32(sections).bytes);
    // Extending the file fills it with zeros up to the announced size. The data is then complete,
    // so the refusal can come only from the size limit and not from truncation.
    std::filesystem::resize_file(path, size);
    VoxelAnimation a = Sentinel();
    const THvaResult r = ReadHVAFile(path, a);
    EXPECT_EQ(HvaError(r), THvaError::Format);
    EXPECT_NE(r.Message.find("too large"), std::string::npos) << r.Message;
    EXPECT_EQ(a, Sentinel());
}

TEST_F(HvaFile, MissingFileCannotBeOpened) {
    VoxelAnimation a = Sentinel();
    const std::string path = Path("missing.hva");
    const THvaResult r = ReadHVAFile(path, a);
    EXPECT_EQ(HvaError(r), THvaError::Open);
    EXPECT_NE(r.Message.find(path), std::string::npos) << r.Message;
    EXPECT_EQ(a, Sentinel());
}

TEST_F(HvaFile, FolderAndFifoAreRefusedWithoutWaiting) {
    std::filesystem::create_directory(Path("folder.hva"));
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here,
    // so a reader that waits would hang this test.
    ASSERT_EQ(mkfifo(Path("fifo.hva").c_str(), 0600), 0);
    for (const char* name : {"folder.hva", "fifo.hva"}) {
        VoxelAnimation a = Sentinel();
        const THvaResult r = ReadHVAFile(Path(name), a);
        EXPECT_EQ(HvaError(r), THvaError::Open) << name;
        EXPECT_NE(r.Message.find("not a regular file"), std::string::npos) << r.Message;
        EXPECT_EQ(a, Sentinel());
    }
}

TEST_F(HvaFile, SaveReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    // The old file is much longer than the new 24 + 16 + 48 = 88 bytes, so any remainder of it
    // would show in the comparison.
    WriteFileBytes(Path("a.hva"), Bytes(5000, 0x55));
    VoxelAnimation a;
    a.Resize(1, 1);
    ASSERT_TRUE(WriteHVAFile(Path("a.hva"), a));
    EXPECT_EQ(ReadFileBytes(Path("a.hva")), SerialiseHVA(a));
    EXPECT_EQ(Entries(), std::set<std::string>{"a.hva"});
}

TEST_F(HvaFile, SaveIntoAMissingFolderFails) {
    const std::string path = Path("nowhere/a.hva");
    const THvaResult r = WriteHVAFile(path, VoxelAnimation{});
    EXPECT_EQ(HvaError(r), THvaError::Write);
    EXPECT_NE(r.Message.find(path), std::string::npos) << r.Message;
    EXPECT_TRUE(Entries().empty());
}

TEST_F(HvaFile, FailedWriteLeavesTheOldFileIntact) {
    const Bytes old = SampleFile();
    WriteFileBytes(Path("a.hva"), old);
    VoxelAnimation big;
    big.Resize(20, 5); // 24 + 80 + 4800 bytes, beyond the limit below
    const std::string path = Path("a.hva");
    // The limit applies to a whole process, so the save runs in a child. The child reports through
    // its exit code: 0 for a write error that names the file, 1 for a save that succeeded, 2 for a
    // wrong error or message.
    const int code = test::RunWithFileSizeLimit(1000, [&] {
        const THvaResult r = WriteHVAFile(path, big);
        if (r.Ok()) {
            return 1;
        }
        return HvaError(r) == THvaError::Write && r.Message.find(path) != std::string::npos ? 0 : 2;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(Entries(), std::set<std::string>{"a.hva"}); // the partial file is gone
}

TEST_F(HvaFile, FailedRenameLeavesTheTargetAndNoTemporaryFile) {
    // A file cannot be renamed over a directory, so the target name is occupied by one. It is not
    // empty, so that its content can be seen to survive.
    std::filesystem::create_directories(Path("a.hva/inside"));
    const THvaResult r = WriteHVAFile(Path("a.hva"), VoxelAnimation{});
    EXPECT_EQ(HvaError(r), THvaError::Write);
    EXPECT_TRUE(std::filesystem::is_directory(Path("a.hva/inside")));
    EXPECT_EQ(Entries(), std::set<std::string>{"a.hva"});
}

TEST_F(HvaFile, SaveKeepsThePermissionsOfTheReplacedFile) {
    WriteFileBytes(Path("a.hva"), SampleFile());
    ASSERT_EQ(chmod(Path("a.hva").c_str(), 0640), 0);
    ASSERT_TRUE(WriteHVAFile(Path("a.hva"), VoxelAnimation{}));
    struct stat st {};
    ASSERT_EQ(stat(Path("a.hva").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // The umask can be read only by setting it, so the second call puts the old value back at
    // once.
    const mode_t mask = umask(022);
    umask(mask);
    ASSERT_TRUE(WriteHVAFile(Path("new.hva"), VoxelAnimation{}));
    ASSERT_EQ(stat(Path("new.hva").c_str(), &st), 0);
    // A new file gets the usual default mode: with a umask of 022 that is 0644.
    EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);
}

TEST_F(HvaFile, SaveThroughASymbolicLinkReplacesItsTarget) {
    WriteFileBytes(Path("real.hva"), SampleFile());
    // The link holds a relative target, which is resolved from the link's own folder and not from
    // the working directory.
    std::filesystem::create_symlink("real.hva", Path("link.hva"));
    VoxelAnimation a;
    a.SetName("new");
    ASSERT_TRUE(WriteHVAFile(Path("link.hva"), a));
    // Renaming a new file onto the link's own path would turn the link into a regular file and
    // leave the real one with its old content.
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.hva")));
    EXPECT_EQ(ReadFileBytes(Path("real.hva")), SerialiseHVA(a));
    EXPECT_EQ(Entries(), (std::set<std::string>{"link.hva", "real.hva"}));
}

} // namespace
} // namespace quolm
