#pragma once
// The HVA file format: reading and writing whole animations, and the
// one-section file that a new project gets. Qt-free.
//
// Layout, little-endian, no padding: header name (16 bytes), frame count F (u32), section count
// S (u32), S section names (16 bytes each), then F x S matrices of 12 floats (48 bytes each),
// frame by frame, within a frame in section order.
//
// Errors. Reading, parsing and writing a whole animation never throw for a bad file or a failed
// system call; they return a THvaResult whose Code is not None and whose Message says
// what is wrong (the animation passed in is then left as it was). Only WriteSingleSectionHVA
// throws (std::system_error), as its caller handles the error.
//
// What a reader accepts:
// - names are taken up to the first zero byte of their 16-byte fields (any other byte is kept,
//   so a name of 16 non-zero bytes has 16 characters); each field is kept whole as well, bytes
//   after the zero included, and written back as it was while its name is not changed;
// - every count is checked against the bytes actually present before anything is allocated;
//   data too short for the header, the names or the matrices F and S announce is an error
//   (THvaError::Format);
// - bytes after the last matrix are accepted and ignored; their number is reported in
//   THvaResult::TrailingBytes (a file reader does not even read them);
// - F may be any value when S is 0 (no matrices, nothing allocated per frame), and S any value
//   when F is 0 as long as the names are present;
// - an animation of more than MaxHvaDataSize bytes (header, names and matrices) is refused
//   (THvaError::Format), so that a sparse or hostile file cannot make the reader allocate
//   without bound; real animations are a few kilobytes.

#include "hva/VoxelAnimation.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/FileResult.h"
#include "platform/SaveFile.h"

namespace quolm {

inline constexpr std::uint64_t HvaHeaderSize = 24;
inline constexpr std::uint64_t HvaNameFieldSize = 16;
inline constexpr std::uint64_t HvaMatrixSize = 48;
inline constexpr std::uint64_t MaxHvaDataSize = std::uint64_t{256} << 20; // 256 MiB

enum class THvaError {
    None = 0,
    Open,   // the file cannot be opened, or is not a regular file
    Read,   // the system reported an error while reading, or the file shrank
    Format, // the bytes are not a complete HVA animation (too short, inconsistent, too large)
    Write,  // the file cannot be written; an existing file of that name is untouched
    Memory, // not enough memory for an animation the data does hold
};

// The one file result: Code is the THvaError, Message names the file for a file error,
// TrailingBytes (reading) counts the bytes after the last matrix, which are ignored.
using THvaResult = TFileResult;

// The HVA error of a result.
inline THvaError HvaError(const THvaResult& result) {
    return THvaError(result.Code);
}

// Parses a whole HVA file held in memory. On success `animation` is replaced.
THvaResult ParseHVA(std::span<const std::uint8_t> bytes, VoxelAnimation& animation);

// Reads the HVA file `path` (binary). On success `animation` is replaced.
THvaResult ReadHVAFile(const std::string& path, VoxelAnimation& animation);

// ReadHVAFile, refusing as well what holds no animation although its counts fit its bytes (the
// error THvaError::Format, with ForeignFile set): a model, which begins with "Voxel Animation"
// and its zero, and any file whose size is not exactly what its header's frame and section
// counts give, as every real animation's is. For the commands that must tell an animation from
// any other file; the editors and the checks read with ReadHVAFile.
THvaResult ReadHVAFileExactly(const std::string& path, VoxelAnimation& animation);

// The bytes of the animation as an HVA file: the header name's field, F, S, the section names'
// fields and the F x S matrices in index order. A name set anew is its characters then zero
// bytes up to 16; a name read from a file and not changed since keeps its 16 bytes.
std::vector<std::uint8_t> SerialiseHVA(const VoxelAnimation& animation);

// Writes `animation` as the HVA file `path`, atomically: a temporary file in the same folder
// renamed over `path` only when every write succeeded (see platform/SaveFile.h, whose options
// it takes).
THvaResult WriteHVAFile(const std::string& path, const VoxelAnimation& animation,
                        const TSaveOptions& options = {});

// The 88 bytes of a one-frame, one-section HVA file as the format fixes them: byte 0 the length n
// of HeaderName capped at 15, then its first n characters padded with zero bytes to 15; F = 1,
// S = 1; the first 8 characters of SectionName at most, padded with zero bytes to 16; and a
// fixed near-identity matrix, byte for byte.
std::array<std::uint8_t, 88> SingleSectionHVABytes(const std::string& SectionName,
                                                   const std::string& HeaderName);

// Creates or replaces FileName with SingleSectionHVABytes(SectionName, HeaderName), atomically
// as WriteHVAFile does. Throws std::system_error, naming the file, when it cannot be written.
void WriteSingleSectionHVA(const std::string& FileName, const std::string& SectionName,
                           const std::string& HeaderName);

} // namespace quolm
