// The .vox reader: the header, the MAIN chunk and its children, each checked against its size.

#include <cstring>

#include "vox/VoxFile.h"
#include "vox/VoxSceneGraph.h"

namespace quolm {

namespace {

// Id has no terminating zero, so it is compared with memcmp and turned into a string with an
// explicit length of 4.
struct TChunk {
    char Id[4];
    TVoxCursor Content;
    std::size_t Children; // bytes of child chunks after the content
};

// The chunk at the cursor's position; its content and children must fit what is left.
bool NextChunk(const std::uint8_t* data, TVoxCursor& at, TChunk& chunk, std::string& error) {
    // The cursor must count its positions from `data`, as the chunk's address is built from both.
    // On success the cursor stands just past the content, at the first child if there is one, and
    // moving past the children is left to the caller.
    const std::uint8_t* start = data + at.Position();
    std::int32_t n = 0, m = 0;
    if (at.Left() < 12) {
        error = "a chunk at byte " + std::to_string(at.Position()) + " is cut short";
        return false;
    }
    std::memcpy(chunk.Id, start, 4);
    at.Skip(4);
    at.Int(n);
    at.Int(m);
    const std::string name(chunk.Id, 4);
    // Taking n from what is left, once n is known to fit, avoids a sum that could overflow. With
    // 20 bytes left after the header, n = 12 and m = 9 are refused because 9 > 8.
    if (n < 0 || m < 0 || std::size_t(n) > at.Left() ||
        std::size_t(m) > at.Left() - std::size_t(n)) {
        error = "the sizes of the " + name + " chunk do not fit the chunk that holds it";
        return false;
    }
    chunk.Content = TVoxCursor(start + 12, std::size_t(n));
    chunk.Children = std::size_t(m);
    at.Skip(std::size_t(n));
    return true;
}

bool Is(const TChunk& chunk, const char* id) {
    return std::memcmp(chunk.Id, id, 4) == 0;
}

bool ReadSize(TChunk& chunk, TVoxModel& model, std::size_t index, std::string& error) {
    std::int32_t x = 0, y = 0, z = 0;
    if (!chunk.Content.Int(x) || !chunk.Content.Int(y) || !chunk.Content.Int(z)) {
        error = "the SIZE chunk of model " + std::to_string(index) + " is cut short";
        return false;
    }
    // 256 is the largest size whose coordinates, 0 to 255, still fit the one byte a voxel has for
    // each axis.
    if (x < 1 || y < 1 || z < 1 || x > 256 || y > 256 || z > 256) {
        error = "model " + std::to_string(index) + " has the size " + std::to_string(x) + " x " +
                std::to_string(y) + " x " + std::to_string(z) + ", outside 1..256";
        return false;
    }
    model.SizeX = x;
    model.SizeY = y;
    model.SizeZ = z;
    return true;
}

bool ReadVoxels(TChunk& chunk, const std::uint8_t* bytes, TVoxModel& model, std::size_t index,
                int& dropped, std::string& error) {
    std::int32_t count = 0;
    // Tested before the resize, so the count cannot ask for more voxels than the chunk has bytes
    // for, and `bytes + 4 * i` below stays inside the content.
    if (!chunk.Content.Int(count) || count < 0 || std::size_t(count) > chunk.Content.Left() / 4) {
        error = "the voxel count of model " + std::to_string(index) + " does not fit its chunk";
        return false;
    }
    // Every voxel is copied, and the write position moves on only for those inside the model
    // with a colour: no branch per voxel.
    model.Voxels.resize(std::size_t(count) + 1);
    TVoxVoxel* out = model.Voxels.data();
    for (std::size_t i = 0; i < std::size_t(count); ++i) {
        const std::uint8_t* v = bytes + 4 * i;
        *out = {v[0], v[1], v[2], v[3]};
        // The product of the tests is 0 or 1, so a refused voxel is overwritten by the next one.
        // In a 2 x 2 x 2 model with three voxels of which the second has X = 2, the third lands in
        // slot 1, kept is 2 and dropped grows by 1.
        out += (v[0] < model.SizeX) & (v[1] < model.SizeY) & (v[2] < model.SizeZ) & (v[3] != 0);
    }
    const auto kept = std::size_t(out - model.Voxels.data());
    dropped += int(std::size_t(count) - kept);
    model.Voxels.resize(kept);
    return true;
}

} // namespace

int TVoxModel::Corner(int axis) const {
    // The translation names the model's centre cell, so the corner lies half a size lower, rounded
    // down: translation 10 gives corner 8 for size 4 and for size 5 alike.
    const int size = axis == 0 ? SizeX : axis == 1 ? SizeY : SizeZ;
    return Translation[std::size_t(axis)] - size / 2;
}

bool ParseVox(const std::uint8_t* data, std::size_t size, TVoxScene& scene, std::string& error) {
    scene = TVoxScene{};
    scene.Palette = VoxDefaultPalette();
    TVoxCursor file(data, size);
    std::int32_t version = 0;
    // The size is tested first so that memcmp has its bytes; 8 bytes also guarantee that the
    // version can be read, which is why that result is not tested.
    if (size < 8 || std::memcmp(data, "VOX ", 4) != 0) {
        error = "the file does not begin with \"VOX \"";
        return false;
    }
    file.Skip(4);
    file.Int(version);
    scene.Version = version;
    TChunk main{{}, TVoxCursor(nullptr, 0), 0};
    if (!NextChunk(data, file, main, error)) {
        return false;
    }
    if (!Is(main, "MAIN")) {
        error = "the file's first chunk is " + std::string(main.Id, 4) + ", not MAIN";
        return false;
    }
    TVoxNodes nodes;
    bool sizePending = false;
    const std::size_t childrenEnd = file.Position() + main.Children;
    // This cursor starts at the file's first byte but ends with MAIN's children, so positions
    // remain file offsets for NextChunk while bytes after MAIN stay out of reach.
    TVoxCursor at(data, childrenEnd);
    at.Skip(file.Position());
    while (at.Left() > 0) {
        const std::size_t contentAt = at.Position() + 12;
        TChunk chunk{{}, TVoxCursor(nullptr, 0), 0};
        if (!NextChunk(data, at, chunk, error)) {
            return false;
        }
        // Taken before a SIZE chunk adds its model, so it is the new model's index there, and one
        // past the current model at an XYZI chunk, hence the `index - 1`.
        const std::size_t index = scene.Models.size();
        if (Is(chunk, "SIZE")) {
            if (sizePending) {
                error =
                    "model " + std::to_string(index - 1) + " has a SIZE chunk but no XYZI chunk";
                return false;
            }
            scene.Models.emplace_back();
            if (!ReadSize(chunk, scene.Models.back(), index, error)) {
                return false;
            }
            sizePending = true;
        } else if (Is(chunk, "XYZI")) {
            if (!sizePending) {
                error = "an XYZI chunk comes without a SIZE chunk before it";
                return false;
            }
            sizePending = false;
            if (!ReadVoxels(chunk, data + contentAt + 4, scene.Models.back(), index - 1,
                            scene.DroppedVoxels, error)) {
                return false;
            }
        } else if (Is(chunk, "RGBA")) {
            if (chunk.Content.Left() < 1024) {
                error = "the RGBA chunk holds fewer than 256 colours";
                return false;
            }
            const std::uint8_t* rgba = data + contentAt;
            // Index 0 means no voxel, so the chunk's entry 0 becomes index 1 and its entry 254
            // index 255. Without an RGBA chunk the default palette set at the start stays.
            scene.Palette[0] = {};
            for (std::size_t i = 0; i < 255; ++i) {
                scene.Palette[i + 1] = {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2],
                                        rgba[4 * i + 3]};
            }
            scene.HasRgba = true;
        } else if (Is(chunk, "nTRN") || Is(chunk, "nGRP") || Is(chunk, "nSHP")) {
            if (!ReadVoxNode(chunk.Id, chunk.Content, nodes, error)) {
                return false;
            }
        }
        at.Skip(chunk.Children); // children of the other chunks are not used
    }
    // The test inside the loop runs when another SIZE arrives, so a last model without voxels has
    // to be caught here.
    if (sizePending) {
        error = "model " + std::to_string(scene.Models.size() - 1) +
                " has a SIZE chunk but no XYZI chunk";
        return false;
    }
    // Placed after the loop because shapes name models by index: every model must be read by then,
    // whichever order the chunks come in.
    return PlaceVoxModels(nodes, scene.Models, error);
}

TFileResult ReadVox(const std::uint8_t* data, std::size_t size, TVoxScene& scene) {
    std::string error;
    if (ParseVox(data, size, scene, error)) {
        return {};
    }
    TFileResult result = FileFailure(TResultKind::NotAModel, {}, error);
    // Judged by the first four bytes alone: a damaged file that still begins with "VOX " fails
    // too, but is not reported as foreign.
    result.ForeignFile = size < 4 || std::memcmp(data, "VOX ", 4) != 0;
    return result;
}

} // namespace quolm
