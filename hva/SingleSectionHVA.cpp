// WriteSingleSectionHVA: the 88 bytes a new project's HVA file holds.

#include "HVA.h"

#include "platform/SaveFile.h"

#include <algorithm>

namespace quolm {

namespace {

// The fixed matrix, as the bytes it occupies in the file (row by row, column 0 to 3). These are
// the bytes that must be written; their float values are only close to an identity rotation
// with the translation (16.228579, -4.0822406, 80.817482).
constexpr std::uint8_t FixedMatrix[48] = {
    0x00, 0x00, 0x80, 0x3F, 0x20, 0x06, 0xA0, 0xA8, 0xB1, 0xE2, 0x3C, 0xA7, 0x21, 0xD4, 0x81, 0x41,
    0x54, 0x7B, 0x4B, 0xA8, 0x01, 0x00, 0x80, 0x3F, 0xFA, 0x9B, 0x97, 0x28, 0xB7, 0xA1, 0x82, 0xC0,
    0xE6, 0xDB, 0x4B, 0x27, 0x5B, 0x71, 0xB8, 0x28, 0x01, 0x00, 0x80, 0x3F, 0x8D, 0xA2, 0xA1, 0x42,
};

constexpr std::size_t MaxHeaderNameLength = 15; // byte 0 holds the length
constexpr std::size_t MaxSectionNameLength = 8;

} // namespace

std::array<std::uint8_t, 88> SingleSectionHVABytes(const std::string& SectionName,
                                                   const std::string& HeaderName) {
    std::array<std::uint8_t, 88> bytes{};
    // Header name: a length-prefixed string in the 16-byte field, so at most 15 characters.
    const std::size_t n = std::min(HeaderName.size(), MaxHeaderNameLength);
    bytes[0] = static_cast<std::uint8_t>(n);
    std::copy_n(HeaderName.begin(), n, bytes.begin() + 1);
    bytes[16] = 1; // frame count, little-endian
    bytes[20] = 1; // section count
    std::copy_n(SectionName.begin(), std::min(SectionName.size(), MaxSectionNameLength),
                bytes.begin() + 24);
    std::copy(std::begin(FixedMatrix), std::end(FixedMatrix), bytes.begin() + 40);
    return bytes;
}

void WriteSingleSectionHVA(const std::string& FileName, const std::string& SectionName,
                           const std::string& HeaderName) {
    const std::array<std::uint8_t, 88> bytes = SingleSectionHVABytes(SectionName, HeaderName);
    SaveWholeFile(FileName, bytes.data(), bytes.size()); // one write of all 88 bytes
}

} // namespace quolm
