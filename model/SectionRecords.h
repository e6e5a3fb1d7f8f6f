#pragma once
// A section's file records, kept in memory byte for byte as in the file (little-endian host).

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace quolm {

#pragma pack(push, 1)
struct TVoxelSectionHeader {
    char Name[16]; // NUL-padded; a name of exactly 16 characters has no terminating NUL
    std::uint32_t Number;
    std::uint32_t Unknown1;
    std::uint32_t Unknown2;
};

struct TVoxelSectionTailer {
    std::int32_t SpanStartOfs; // offsets from the start of the file's body block
    std::int32_t SpanEndOfs;
    std::int32_t SpanDataOfs;
    float Scale;
    float Transform[3][4]; // row-major; column 3 is the translation
    float MinBounds[3];
    float MaxBounds[3];
    std::uint8_t XSize;
    std::uint8_t YSize;
    std::uint8_t ZSize;
    std::uint8_t NormalsMode; // 2: Tiberian Sun normals, 4: Red Alert 2 normals
};
#pragma pack(pop)

static_assert(sizeof(TVoxelSectionHeader) == 28, "section header is 28 bytes in the file");
static_assert(sizeof(TVoxelSectionTailer) == 92, "section tailer is 92 bytes in the file");
static_assert(std::endian::native == std::endian::little, "records are kept as the file's bytes");
static_assert(sizeof(float) == 4, "singles are IEEE 754 32-bit");

// Fixed-size name fields: the characters up to the first NUL, at most the field's length.
inline std::string FixedFieldText(const char* field, std::size_t size) {
    std::size_t n = 0;
    while (n < size && field[n] != '\0') {
        ++n;
    }
    return std::string(field, n);
}

} // namespace quolm
