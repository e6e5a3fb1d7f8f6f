/*
 * Turns the bytes of an HVA file into a VoxelAnimation and back, reporting failures as results
 * rather than as exceptions. CheckLayout holds the size rules that both the in-memory parser and
 * the file reader apply before anything is allocated from the header's counts. The file reader
 * checks the header alone first, then loads just the bytes the animation takes and hands them to
 * the parser; the exact reader wraps the file reader and turns away foreign files. Writing runs
 * the other way: the whole file is built in memory, then saved in one call. The readers fill a
 * local animation and move it to the caller's only on success.
 */
#include "HVA.h"

#include "platform/ReadOnlyFile.h"
#include "platform/SaveFile.h"

#include <algorithm>
#include <bit>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace quolm {

namespace {

// Format and Memory both end up as NotAModel, so the kind alone cannot tell them apart; the code
// stored as an int can, and HvaError casts it back. None would also be given a failure's kind, so
// pass only real errors.
THvaResult Failure(THvaError code, const std::string& message) {
    const TResultKind kind = code == THvaError::Open || code == THvaError::Read
                                 ? TResultKind::CannotOpen
                             : code == THvaError::Write ? TResultKind::CannotWrite
                                                        : TResultKind::NotAModel;
    return FileFailure(kind, {}, message, int(code));
}

// A failure concerning the file `path`.
THvaResult FailureOf(const std::string& path, THvaError code, const std::string& message) {
    THvaResult result = Failure(code, message);
    result.File = path;
    return result;
}

// Built from single bytes, so neither the host's byte order nor the alignment of `p` matters: 2C
// 01 00 00 gives 0x2C + 0x100 = 300. Four readable bytes are the caller's duty.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

void WriteU32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// A 16-byte name field whole: the name is its bytes up to the first zero byte, and the bytes
// after that zero are kept for writing the field back unchanged.
VoxelAnimation::TNameField ReadNameField(const std::uint8_t* bytes) {
    VoxelAnimation::TNameField field;
    std::copy_n(bytes, field.size(), field.begin());
    return field;
}

// The whole field is copied, the bytes after the zero included; `bytes` must have room for all 16.
void WriteNameField(std::uint8_t* bytes, const VoxelAnimation::TNameField& field) {
    std::copy(field.begin(), field.end(), bytes);
}

// Checks that `available` bytes hold the header, the names and the matrices that F and S
// announce, and that they are not too many; sets `needed` to their size. Positions are 64-bit
// and no product is formed that could overflow. Returns an error text, or "" when all is well.
std::string CheckLayout(std::uint64_t available, std::uint32_t frames, std::uint32_t sections,
                        std::uint64_t& needed) {
    // The 64-bit constants make this 64-bit arithmetic although `sections` is 32-bit. Two sections
    // give 24 + 16 * 2 = 56.
    const std::uint64_t namesEnd = HvaHeaderSize + HvaNameFieldSize * sections; // < 2^37
    if (namesEnd > available) {
        return "HVA data truncated: " + std::to_string(sections) + " section names need " +
               std::to_string(namesEnd) + " bytes, there are " + std::to_string(available);
    }
    // The matrix count is compared with the room in whole matrices, because multiplying it by 48
    // before the check could overflow. With 3 frames, 2 sections and 343 bytes, the room is (343 -
    // 56) / 48 = 5, too few for 6 matrices; 344 bytes would do.
    const std::uint64_t matrices = std::uint64_t{frames} * sections; // < 2^64
    const std::uint64_t room = (available - namesEnd) / HvaMatrixSize;
    if (matrices > room) {
        return "HVA data truncated: " + std::to_string(frames) + " frames of " +
               std::to_string(sections) + " sections need " + std::to_string(matrices) +
               " matrices, there is room for " + std::to_string(room);
    }
    needed = namesEnd + HvaMatrixSize * matrices; // <= available
    // Tested after the truncation checks, so the limit applies to what the animation takes and not
    // to the file's size: trailing bytes do not count towards it.
    if (needed > MaxHvaDataSize) {
        return "HVA animation too large: " + std::to_string(needed) + " bytes, the limit is " +
               std::to_string(MaxHvaDataSize);
    }
    return {};
}

std::string TooShortForHeader(std::uint64_t available) {
    return "HVA data too short for its header: " + std::to_string(available) + " bytes, 24 needed";
}

} // namespace

THvaResult ParseHVA(std::span<const std::uint8_t> bytes, VoxelAnimation& animation) {
    if (bytes.size() < HvaHeaderSize) {
        return Failure(THvaError::Format, TooShortForHeader(bytes.size()));
    }
    const std::uint8_t* data = bytes.data();
    const std::uint32_t frames = ReadU32(data + 16);
    const std::uint32_t sections = ReadU32(data + 20);
    std::uint64_t needed = 0;
    if (std::string error = CheckLayout(bytes.size(), frames, sections, needed); !error.empty()) {
        return Failure(THvaError::Format, std::move(error));
    }
    try {
        VoxelAnimation parsed;
        // Sizing comes first, since the section setters and Transform below check their indices
        // against these counts.
        parsed.Resize(frames, sections);
        parsed.SetNameField(ReadNameField(data));
        const std::uint8_t* p = data + HvaHeaderSize;
        for (std::uint32_t s = 0; s < sections; ++s, p += HvaNameFieldSize) {
            parsed.SetSectionNameField(s, ReadNameField(p));
        }
        // Without the test on `sections`, a file of 24 bytes with no sections could announce 2^32
        // - 1 frames and keep this loop turning for nothing.
        for (std::uint32_t f = 0; f < frames && sections != 0; ++f) {
            for (std::uint32_t s = 0; s < sections; ++s) {
                TMatrix& matrix = parsed.Transform(f, s);
                for (float& value : matrix) {
                    // The bits are taken over, not converted as a number: 00 00 80 3F becomes 1.0.
                    value = std::bit_cast<float>(ReadU32(p));
                    p += 4;
                }
            }
        }
        // The last step that touches the caller's animation, reached only when every allocation
        // has succeeded.
        animation = std::move(parsed);
    } catch (const std::bad_alloc&) {
        return Failure(THvaError::Memory, "Not enough memory for the HVA animation");
    } catch (const std::length_error&) {
        return Failure(THvaError::Memory, "Not enough memory for the HVA animation");
    }
    THvaResult result;
    result.TrailingBytes = bytes.size() - needed;
    return result;
}

THvaResult ReadHVAFile(const std::string& path, VoxelAnimation& animation) {
    const std::string where = "'" + path + "': ";
    // Opening has its own try block so that its system errors are reported as Open and later ones
    // as Read; the optional keeps the file alive across both.
    std::optional<TReadOnlyFile> file;
    try {
        file.emplace(path);
    } catch (const std::system_error& e) {
        return FailureOf(path, THvaError::Open, e.what());
    }
    try {
        const std::uint64_t size = file->Size();
        // Checked before the read, so that a short file is a Format error and not a file that
        // ended early.
        if (size < HvaHeaderSize) {
            return FailureOf(path, THvaError::Format, where + TooShortForHeader(size));
        }
        std::uint8_t header[HvaHeaderSize];
        if (!file->ReadAt(0, header, sizeof header)) {
            return FailureOf(path, THvaError::Read, where + "the file ended while being read");
        }
        std::uint64_t needed = 0;
        std::string error = CheckLayout(size, ReadU32(header + 16), ReadU32(header + 20), needed);
        if (!error.empty()) {
            return FailureOf(path, THvaError::Format, where + error);
        }
        // needed <= MaxHvaDataSize, so the buffer is bounded whatever the file claims; the
        // trailing bytes are not read.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(needed));
        // Reads from offset 0 again, header included. Should the file have changed since the first
        // read, ParseHVA checks the new counts against this buffer and cannot run past it.
        if (!file->ReadAt(0, bytes.data(), bytes.size())) {
            return FailureOf(path, THvaError::Read, where + "the file ended while being read");
        }
        THvaResult result = ParseHVA(bytes, animation);
        result.File = path;
        if (!result) {
            result.Message = where + result.Message;
            return result;
        }
        // The parser saw only the first `needed` bytes, so the trailing ones are counted here from
        // the file's size: 350 bytes with 344 needed leave 6.
        result.TrailingBytes = size - needed;
        result.Stamp = file->Stamp();
        if (file->Notice()) {
            result.Notices.push_back(*file->Notice());
        }
        return result;
    } catch (const std::system_error& e) {
        return FailureOf(path, THvaError::Read, e.what());
    } catch (const std::bad_alloc&) {
        // Covers the buffer above; ParseHVA reports its own lack of memory as a result.
        return FailureOf(path, THvaError::Memory,
                         where + "not enough memory for the HVA animation");
    }
}

THvaResult ReadHVAFileExactly(const std::string& path, VoxelAnimation& animation) {
    VoxelAnimation read;
    THvaResult result = ReadHVAFile(path, read);
    // A Format error goes on to the check below, because a model usually fails to parse as an
    // animation and should still be named as a model.
    if (HvaError(result) != THvaError::None && HvaError(result) != THvaError::Format) {
        return result; // the file could not be read at all
    }
    // A model's file type, "Voxel Animation" and its zero, where an animation has its name.
    static constexpr char ModelFileType[16] = "Voxel Animation";
    char start[sizeof ModelFileType] = {};
    try {
        const TReadOnlyFile file(path);
        if (!file.ReadAt(0, start, sizeof start)) {
            // A file too short for 16 bytes compares as zeros and so never matches the model's
            // type.
            std::fill(std::begin(start), std::end(start), '\0');
        }
    } catch (const std::system_error& e) {
        return FailureOf(path, THvaError::Read, e.what());
    }
    const std::string where = "'" + path + "'";
    // All 16 bytes must match, the closing zero included, so an animation named "Voxel Animation2"
    // is not taken for a model. This test comes first and overrides even a successful read.
    if (std::equal(std::begin(start), std::end(start), std::begin(ModelFileType))) {
        result = FailureOf(path, THvaError::Format,
                           where + " is a model (a VXL file), not an animation");
        result.ForeignFile = true;
    } else if (result && result.TrailingBytes != 0) {
        result = FailureOf(
            path, THvaError::Format,
            where + " is not an animation: it holds " + std::to_string(result.TrailingBytes) +
                " bytes more than the " + std::to_string(read.FrameCount()) + " frames of " +
                std::to_string(read.SectionCount()) + " sections its header counts take");
        result.ForeignFile = true;
    } else if (result) {
        animation = std::move(read);
    }
    // A Format error from ReadHVAFile that is no model comes out here as it was, without
    // ForeignFile.
    return result;
}

std::vector<std::uint8_t> SerialiseHVA(const VoxelAnimation& animation) {
    const std::size_t frames = animation.FrameCount();
    const std::size_t sections = animation.SectionCount();
    // frames x sections matrices exist in memory, so this size does not overflow.
    const std::size_t matrices = sections == 0 ? 0 : frames * sections;
    // One frame of one section gives 24 + 16 + 48 = 88 bytes. The writes below advance `p` through
    // exactly this size, in the order ParseHVA reads.
    std::vector<std::uint8_t> bytes(HvaHeaderSize + HvaNameFieldSize * sections +
                                    HvaMatrixSize * matrices);
    std::uint8_t* p = bytes.data();
    WriteNameField(p, animation.NameField());
    WriteU32(p + 16, animation.FrameCount());
    WriteU32(p + 20, animation.SectionCount());
    p += HvaHeaderSize;
    for (std::size_t s = 0; s < sections; ++s, p += HvaNameFieldSize) {
        WriteNameField(p, animation.SectionNameField(s));
    }
    for (std::size_t f = 0; f < frames && sections != 0; ++f) {
        for (std::size_t s = 0; s < sections; ++s) {
            for (float value : animation.Transform(f, s)) {
                WriteU32(p, std::bit_cast<std::uint32_t>(value));
                p += 4;
            }
        }
    }
    return bytes;
}

THvaResult WriteHVAFile(const std::string& path, const VoxelAnimation& animation,
                        const TSaveOptions& options) {
    try {
        // Serialising finishes before the save begins, so running out of memory here leaves an
        // existing file untouched.
        const std::vector<std::uint8_t> bytes = SerialiseHVA(animation);
        SaveWholeFile(path, bytes.data(), bytes.size(), options);
        THvaResult written;
        written.File = path;
        return written;
    } catch (const std::system_error& e) {
        return FailureOf(path, THvaError::Write, e.what());
    } catch (const std::bad_alloc&) {
        return FailureOf(path, THvaError::Memory, "'" + path + "': not enough memory to write it");
    }
}

} // namespace quolm
