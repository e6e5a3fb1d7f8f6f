#pragma once
// Bounds-checked little-endian reading of one chunk's content, and appending for the writer.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quolm {

using TVoxDict = std::map<std::string, std::string>;

// Reads within [data, data + size); every read that would leave it fails and stays failed.
class TVoxCursor {
public:
    TVoxCursor(const std::uint8_t* data, std::size_t size) : Data(data), Size(size) {}

    bool Int(std::int32_t& value);
    bool String(std::string& value);
    bool Dict(TVoxDict& value);
    bool Skip(std::size_t bytes);
    std::size_t Left() const { return Size - Pos; }
    std::size_t Position() const { return Pos; }

private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Pos = 0;
};

void AppendInt(std::vector<std::uint8_t>& out, std::int32_t value);
void AppendId(std::vector<std::uint8_t>& out, const char* id);
void AppendString(std::vector<std::uint8_t>& out, const std::string& value);
void AppendDict(std::vector<std::uint8_t>& out, const TVoxDict& dict);

} // namespace quolm
