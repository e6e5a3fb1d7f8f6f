#include "resources/Palettes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "resources/Resources.h"

namespace quolm {

namespace {

// Larger than any JASC-PAL file of 256 entries; a bigger file is not a palette.
constexpr std::size_t MaxPaletteFileBytes = 64 * 1024;

TRgbPalette FromSixBit(const std::uint8_t* bytes) {
    TRgbPalette palette{};
    for (std::size_t i = 0; i < 256; ++i) {
        // A stray component above 63 wraps as the byte would, as in the program palette.
        palette[i] = {std::uint8_t(bytes[3 * i] * 4), std::uint8_t(bytes[3 * i + 1] * 4),
                      std::uint8_t(bytes[3 * i + 2] * 4)};
    }
    return palette;
}

TPaletteLoad Failure(const std::string& name, const std::string& why) {
    TPaletteLoad load;
    load.Error = "'" + name + "' is not a palette: " + why;
    return load;
}

bool ReadInt(std::istream& in, int low, int high, int& value) {
    std::string word;
    if (!(in >> word) || word.empty() || word.size() > 4 ||
        !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    value = std::stoi(word);
    return value >= low && value <= high;
}

TPaletteLoad ParseJasc(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string magic, version;
    in >> magic >> version;
    if (magic != "JASC-PAL" || version != "0100") {
        return Failure(name, "a JASC-PAL file begins with the lines JASC-PAL and 0100");
    }
    int count = 0;
    if (!ReadInt(in, 1, 256, count)) {
        return Failure(name, "its colour count must be a number from 1 to 256");
    }
    TPaletteLoad load;
    for (int i = 0; i < count; ++i) {
        int r = 0, g = 0, b = 0;
        if (!ReadInt(in, 0, 255, r) || !ReadInt(in, 0, 255, g) || !ReadInt(in, 0, 255, b)) {
            return Failure(name,
                           "colour " + std::to_string(i) + " is not three numbers from 0 to 255");
        }
        load.Palette[std::size_t(i)] = {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
    }
    load.Ok = true;
    return load;
}

} // namespace

TRgbPalette BuiltinPalette() {
    return FromSixBit(ProgramPalette().data());
}

TRgbPalette PaletteFromRgbBytes(const std::uint8_t* bytes) {
    TRgbPalette palette{};
    for (std::size_t i = 0; i < 256; ++i) {
        palette[i] = {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
    }
    return palette;
}

bool HasPalette(const std::uint8_t* bytes768) {
    return bytes768 && std::any_of(bytes768, bytes768 + 768, [](std::uint8_t b) { return b != 0; });
}

void PaletteToRgbBytes(const TRgbPalette& palette, std::uint8_t* bytes768) {
    for (std::size_t i = 0; i < 256; ++i) {
        bytes768[3 * i] = palette[i].R;
        bytes768[3 * i + 1] = palette[i].G;
        bytes768[3 * i + 2] = palette[i].B;
    }
}

TPaletteLoad ParsePaletteFile(const std::uint8_t* data, std::size_t size, const std::string& name) {
    static const char Magic[] = "JASC-PAL";
    if (size >= sizeof Magic - 1 && std::memcmp(data, Magic, sizeof Magic - 1) == 0) {
        return ParseJasc(std::string(reinterpret_cast<const char*>(data), size), name);
    }
    if (size != 768) {
        return Failure(name, "a game palette is 768 bytes, this file has " + std::to_string(size) +
                                 " (nor is it a JASC-PAL text palette)");
    }
    TPaletteLoad load;
    load.Palette = FromSixBit(data);
    load.Ok = true;
    return load;
}

TPaletteLoad LoadPaletteFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        // A folder on the way that may not be read, say: not a missing file.
        return Failure(path, "it cannot be read (" + error.message() + ")");
    }
    if (fs::is_directory(status)) {
        return Failure(path, "it is a folder");
    }
    if (!fs::exists(status)) {
        return Failure(path, "there is no such file");
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        return Failure(path, "it cannot be read (" + error.message() + ")");
    }
    if (size > MaxPaletteFileBytes) {
        return Failure(path,
                       "it has " + std::to_string(size) + " bytes, far more than any palette");
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        return Failure(path, std::string("it cannot be read (") + std::strerror(errno) + ")");
    }
    return ParsePaletteFile(bytes.data(), bytes.size(), path);
}

TRgbPalette TDisplayPalette::Compose(const std::uint8_t* headerPalette, int remapStart,
                                     int remapEnd) const {
    TRgbPalette palette = BuiltinPalette();
    if (Choice == PaletteModel && HasPalette(headerPalette)) {
        palette = PaletteFromRgbBytes(headerPalette);
    } else if (Choice == PaletteFile) {
        palette = FilePalette;
    }
    ApplyHouseColour(House, remapStart, remapEnd, palette);
    return palette;
}

std::string TDisplayPalette::Describe() const {
    switch (Choice) {
    case PaletteModel:
        return "Model's Own";
    case PaletteFile: {
        const std::size_t slash = FileName.find_last_of('/');
        return slash == std::string::npos ? FileName : FileName.substr(slash + 1);
    }
    default:
        return "Built-in";
    }
}

} // namespace quolm
