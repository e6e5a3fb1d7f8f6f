/*
 * Turns a file's bytes into a palette or into a failure that carries a message. LoadPaletteFile
 * checks the path and size and reads the whole file, then hands the bytes to ParsePaletteFile,
 * which picks the format from the content and not from the file extension. Text goes on to
 * ParseJasc and everything else must have the exact size of a binary palette. Refusals are
 * returned through Failure, whose kind separates files that could not be opened from those with
 * the wrong content.
 */
#include "views/PaletteFile.h"
#include "platform/PathText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace quolm {

namespace {

// Larger than any JASC-PAL file of 256 entries; a bigger file is not a palette.
constexpr std::size_t MaxPaletteFileBytes = 64 * 1024;

TPaletteLoad Failure(const std::string& name, const std::string& why,
                     TResultKind kind = TResultKind::NotAModel) {
    TPaletteLoad load;
    load.Kind = kind;
    load.File = name;
    load.Message = "'" + name + "' is not a palette: " + why;
    return load;
}

// Reads one whitespace-separated word of plain digits, so "-1", "+5" and "12a" fail. The limit of
// 4 characters keeps std::stoi from overflowing and still lets "0255" through as 255. On a range
// failure, value has already been overwritten.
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
    // Since >> skips any whitespace, line ends don't matter: the numbers may be laid out in any
    // way. Whatever follows the last counted colour is not read.
    for (int i = 0; i < count; ++i) {
        int r = 0, g = 0, b = 0;
        if (!ReadInt(in, 0, 255, r) || !ReadInt(in, 0, 255, g) || !ReadInt(in, 0, 255, b)) {
            return Failure(name,
                           "colour " + std::to_string(i) + " is not three numbers from 0 to 255");
        }
        load.Palette[std::size_t(i)] = {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
    }
    load.Kind = TResultKind::Ok;
    return load;
}

} // namespace

TPaletteLoad ParsePaletteFile(const std::uint8_t* data, std::size_t size, const std::string& name) {
    static const char Magic[] = "JASC-PAL";
    // The - 1 leaves out the terminating null, so 8 bytes are compared, and the size test comes
    // first to keep memcmp inside the data. A 768-byte file that begins with these letters is
    // therefore parsed as text.
    if (size >= sizeof Magic - 1 && std::memcmp(data, Magic, sizeof Magic - 1) == 0) {
        return ParseJasc(std::string(reinterpret_cast<const char*>(data), size), name);
    }
    if (size != 768) {
        return Failure(name, "a game palette is 768 bytes, this file has " + std::to_string(size) +
                                 " (nor is it a JASC-PAL text palette)");
    }
    TPaletteLoad load;
    load.Palette = PaletteFromGameSixBit(data);
    load.Kind = TResultKind::Ok;
    load.File = name;
    return load;
}

TPaletteLoad LoadPaletteFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(PathOf(path), error);
    // A missing file is let through here to get its own message below.
    if (error && error != std::errc::no_such_file_or_directory) {
        // A folder on the way that may not be read, say: not a missing file.
        return Failure(path, "it cannot be read (" + error.message() + ")",
                       TResultKind::CannotOpen);
    }
    if (fs::is_directory(status)) {
        return Failure(path, "it is a folder", TResultKind::CannotOpen);
    }
    if (!fs::exists(status)) {
        return Failure(path, "there is no such file", TResultKind::CannotOpen);
    }
    const std::uintmax_t size = fs::file_size(PathOf(path), error);
    if (error) {
        return Failure(path, "it cannot be read (" + error.message() + ")",
                       TResultKind::CannotOpen);
    }
    // Checked before the buffer is allocated, so a huge file costs no memory.
    if (size > MaxPaletteFileBytes) {
        return Failure(path,
                       "it has " + std::to_string(size) + " bytes, far more than any palette");
    }
    std::ifstream in(PathOf(path), std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // An empty file passes this read of 0 bytes and is then refused by ParsePaletteFile for its
    // size.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        return Failure(path, std::string("it cannot be read (") + std::strerror(errno) + ")",
                       TResultKind::CannotOpen);
    }
    return ParsePaletteFile(bytes.data(), bytes.size(), path);
}

} // namespace quolm
