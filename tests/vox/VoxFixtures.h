/*
 * Builds .vox content in a byte vector and nests one buffer in another as a chunk, taking the size
 * fields from the buffers' real lengths. The builder's methods append and return the builder, so a
 * chain of calls must follow the order of the fields in the file. The free functions below give
 * only the content of a chunk: the caller wraps it with Chunk under a fitting id, and VoxFile puts
 * the magic, the version and MAIN around the finished run. Values are not checked, which lets a
 * test write sizes, counts and ids that a reader has to refuse.
 */
#pragma once
// Hand-built .vox files: chunks put together byte by byte, so that a test can damage any of them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quolm::test {

using TBytes = std::vector<std::uint8_t>;

class TVoxBytes {
public:
    TVoxBytes& Int(std::int32_t v) {
        for (int i = 0; i < 4; ++i) {
            // Lowest byte first: 150 gives 96 00 00 00 in hex, and -1 gives four FF bytes.
            Bytes.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
        }
        return *this;
    }
    TVoxBytes& Raw(const std::string& text) {
        Bytes.insert(Bytes.end(), text.begin(), text.end());
        return *this;
    }
    TVoxBytes& Str(const std::string& text) { return Int(std::int32_t(text.size())).Raw(text); }
    TVoxBytes& Dict(const std::vector<std::pair<std::string, std::string>>& pairs) {
        Int(std::int32_t(pairs.size()));
        for (const auto& [key, value] : pairs) {
            Str(key).Str(value);
        }
        return *this;
    }
    TVoxBytes& Voxel(int x, int y, int z, int c) {
        // Each value is cut to one byte, so 256 would be written as 0.
        Bytes.insert(Bytes.end(),
                     {std::uint8_t(x), std::uint8_t(y), std::uint8_t(z), std::uint8_t(c)});
        return *this;
    }
    // A chunk: id, content size, children size, content, children.
    TVoxBytes& Chunk(const std::string& id, const TVoxBytes& content,
                     const TVoxBytes& children = {}) {
        Raw(id).Int(std::int32_t(content.Bytes.size())).Int(std::int32_t(children.Bytes.size()));
        Bytes.insert(Bytes.end(), content.Bytes.begin(), content.Bytes.end());
        Bytes.insert(Bytes.end(), children.Bytes.begin(), children.Bytes.end());
        return *this;
    }
    TBytes Bytes;
};

inline TBytes VoxFile(const TVoxBytes& children, int version = 150) {
    TVoxBytes file;
    file.Raw("VOX ").Int(version).Chunk("MAIN", {}, children);
    return file.Bytes;
}

inline TVoxBytes SizeChunk(int x, int y, int z) {
    return TVoxBytes().Int(x).Int(y).Int(z);
}

// A transform node with a name (none when empty), a child and a translation text.
inline TVoxBytes Transform(int id, const std::string& name, int child, const std::string& t) {
    TVoxBytes b;
    b.Int(id);
    if (name.empty()) {
        b.Dict({});
    } else {
        b.Dict({{"_name", name}});
    }
    // After the child come the reserved id -1, layer 0 and a count of one frame, whose dictionary
    // must follow even when it is empty.
    b.Int(child).Int(-1).Int(0).Int(1);
    if (t.empty()) {
        b.Dict({});
    } else {
        b.Dict({{"_t", t}});
    }
    return b;
}

inline TVoxBytes Group(int id, const std::vector<int>& children) {
    TVoxBytes b;
    b.Int(id).Dict({}).Int(int(children.size()));
    for (int c : children) {
        b.Int(c);
    }
    return b;
}

inline TVoxBytes Shape(int id, int model) {
    return TVoxBytes().Int(id).Dict({}).Int(1).Int(model).Dict({});
}

} // namespace quolm::test
