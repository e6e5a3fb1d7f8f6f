/*
 * Decodes and encodes the integers, strings and dictionaries inside chunks. String and Dict are
 * built on Int, and each length or count is checked against the bytes left before it is used. A
 * failed read moves Pos to the end, so a later Int, String or Dict fails too. The Append functions
 * write the same layout that the cursor reads.
 */
#include "vox/VoxBytes.h"

#include <cstring>

namespace quolm {

bool TVoxCursor::Int(std::int32_t& value) {
    if (Left() < 4) {
        Pos = Size;
        return false;
    }
    std::uint32_t v = 0;
    // Built from the highest byte down, whatever the machine's own byte order: 2C 01 00 00 gives
    // 300.
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | Data[Pos + std::size_t(i)];
    }
    value = std::int32_t(v);
    Pos += 4;
    return true;
}

bool TVoxCursor::String(std::string& value) {
    std::int32_t length = 0;
    // The sign is tested before the cast, which would make a negative length huge.
    if (!Int(length) || length < 0 || std::size_t(length) > Left()) {
        Pos = Size;
        return false;
    }
    value.assign(reinterpret_cast<const char*>(Data + Pos), std::size_t(length));
    Pos += std::size_t(length);
    return true;
}

bool TVoxCursor::Dict(TVoxDict& value) {
    std::int32_t count = 0;
    // Each pair takes at least the 8 bytes of its two lengths.
    if (!Int(count) || count < 0 || std::size_t(count) > Left() / 8) {
        Pos = Size;
        return false;
    }
    value.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        std::string key, text;
        if (!String(key) || !String(text)) {
            return false;
        }
        // A repeated key keeps its last text.
        value[key] = text;
    }
    return true;
}

bool TVoxCursor::Skip(std::size_t bytes) {
    if (bytes > Left()) {
        Pos = Size;
        return false;
    }
    Pos += bytes;
    return true;
}

void AppendInt(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto v = std::uint32_t(value);
    for (int i = 0; i < 4; ++i) {
        out.push_back(std::uint8_t(v >> (8 * i)));
    }
}

void AppendId(std::vector<std::uint8_t>& out, const char* id) {
    // The id needs at least four characters; a terminator is not copied.
    out.insert(out.end(), id, id + 4);
}

void AppendString(std::vector<std::uint8_t>& out, const std::string& value) {
    AppendInt(out, std::int32_t(value.size()));
    out.insert(out.end(), value.begin(), value.end());
}

void AppendDict(std::vector<std::uint8_t>& out, const TVoxDict& dict) {
    AppendInt(out, std::int32_t(dict.size()));
    for (const auto& [key, text] : dict) {
        AppendString(out, key);
        AppendString(out, text);
    }
}

} // namespace quolm
