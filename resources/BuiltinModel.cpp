// The built-in model: one 10 x 10 x 10 section named "DUMMY01" holding four voxels of colour
// 252 in column (0, 0), with the header palette of the games' usual layout.

#include <cmath>
#include <cstring>

#include "resources/Resources.h"

namespace quolm {

namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(std::uint8_t(v >> (8 * i)));
    }
}

void PutBytes(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(bytes[i]);
    }
}

void PutFloat(std::vector<std::uint8_t>& out, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    Put32(out, bits);
}

void PutRgb(std::vector<std::uint8_t>& out, int r, int g, int b) {
    out.push_back(std::uint8_t(r));
    out.push_back(std::uint8_t(g));
    out.push_back(std::uint8_t(b));
}

// The header palette in full 0..255 components.
void PutHeaderPalette(std::vector<std::uint8_t>& out) {
    static const int basic[16][3] = {
        {0, 0, 0},     {171, 0, 171},  {0, 171, 171},  {0, 171, 0},
        {171, 0, 0},   {171, 85, 0},   {0, 0, 171},    {171, 171, 171},
        {85, 85, 85},  {255, 85, 255}, {85, 255, 255}, {85, 255, 85},
        {255, 85, 85}, {255, 255, 85}, {85, 85, 255},  {255, 255, 255}};
    for (const auto& c : basic) {
        PutRgb(out, c[0], c[1], c[2]);
    }
    for (int i = 0; i < 16; ++i) { // remap range, 255 down to 35
        PutRgb(out, int(std::lround(255 - 220.0 * i / 15)), 0, 0);
    }
    for (int i = 0; i < 32; ++i) { // greys, 255 down to 0
        const int v = int(std::lround(255 - 255.0 * i / 31));
        PutRgb(out, v, v, v);
    }
    const auto& program = ProgramPalette();
    for (int i = 64; i < 200; ++i) { // the display palette's ramps at full range
        PutRgb(out, int(std::lround(program[i * 3] * 255.0 / 63)),
               int(std::lround(program[i * 3 + 1] * 255.0 / 63)),
               int(std::lround(program[i * 3 + 2] * 255.0 / 63)));
    }
    PutRgb(out, 255, 0, 0);
    PutRgb(out, 211, 0, 0);
    PutRgb(out, 167, 0, 0);
    PutRgb(out, 127, 0, 0);
    for (int i = 204; i < 255; ++i) {
        PutRgb(out, 255, 0, 255);
    }
    PutRgb(out, 255, 255, 255);
}

std::vector<std::uint8_t> MakeBuiltinModel() {
    std::vector<std::uint8_t> out;
    out.reserve(1736);
    const char fileType[16] = "Voxel Animation";
    PutBytes(out, fileType, 16);
    Put32(out, 1);   // Unknown
    Put32(out, 1);   // NumSections
    Put32(out, 1);   // NumTailers
    Put32(out, 814); // BodySize
    out.push_back(16);
    out.push_back(31);
    PutHeaderPalette(out);

    const std::uint8_t name[16] = {'D',  'U', 'M', 'M', 'Y',  '0', '1', 0,
                                   0x11, 0,   0,   0,   0x91, 0,   0,   0};
    PutBytes(out, name, 16);
    Put32(out, 0); // Number
    Put32(out, 1); // Unknown1
    Put32(out, 0); // Unknown2

    // Body: start table, end table (only column 0 has spans), then the 14 bytes of column 0.
    for (int table = 0; table < 2; ++table) {
        for (int i = 0; i < 100; ++i) {
            Put32(out, i == 0 ? std::uint32_t(table == 0 ? 0 : 13) : 0xFFFFFFFFu);
        }
    }
    const std::uint8_t column[14] = {4, 4, 252, 2, 252, 2, 252, 2, 252, 2, 4, 2, 0, 0};
    PutBytes(out, column, 14);

    Put32(out, 0);       // SpanStartOfs
    Put32(out, 400);     // SpanEndOfs
    Put32(out, 800);     // SpanDataOfs
    PutFloat(out, 0.0f); // Scale
    for (int i = 0; i < 12; ++i) {
        PutFloat(out, 0.0f); // Transform
    }
    for (int i = 0; i < 3; ++i) {
        PutFloat(out, 0.0f); // MinBounds
    }
    for (int i = 0; i < 3; ++i) {
        PutFloat(out, 10.0f); // MaxBounds
    }
    out.push_back(10);
    out.push_back(10);
    out.push_back(10);
    out.push_back(4); // NormalsMode
    return out;
}

} // namespace

const std::vector<std::uint8_t>& BuiltinModel() {
    static const std::vector<std::uint8_t> model = MakeBuiltinModel();
    return model;
}

} // namespace quolm
