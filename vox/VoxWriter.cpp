// The .vox writer: every model as SIZE and XYZI, then the scene graph, then the palette.

#include "vox/VoxBytes.h"
#include "vox/VoxFile.h"

namespace quolm {

namespace {

// Appends a chunk without children whose content `fill` appends.
template <typename TFill>
void AppendChunk(std::vector<std::uint8_t>& out, const char* id, TFill fill) {
    // The size is not known until `fill` has run, so a zero holds its place and is overwritten
    // afterwards, lowest byte first: 300 bytes become 44, 1, 0, 0. The second zero stays, as there
    // are no children. The place is kept as an index because `out` may move while it grows.
    AppendId(out, id);
    const std::size_t sizeAt = out.size();
    AppendInt(out, 0);
    AppendInt(out, 0);
    const std::size_t start = out.size();
    fill();
    const auto n = std::uint32_t(out.size() - start);
    for (int i = 0; i < 4; ++i) {
        out[sizeAt + std::size_t(i)] = std::uint8_t(n >> (8 * i));
    }
}

// Decimal numbers with single spaces, the form ParseTranslation reads back: "10 -5 3".
std::string TranslationText(const TVoxModel& model) {
    return std::to_string(model.Translation[0]) + " " + std::to_string(model.Translation[1]) + " " +
           std::to_string(model.Translation[2]);
}

// Two models give nodes 0 to 5: root 0, group 1, transforms 2 and 4, shapes 3 and 5. Without
// models the group has no children, and the graph can still be walked.
void AppendSceneGraph(std::vector<std::uint8_t>& out, const TVoxScene& scene) {
    const auto models = std::int32_t(scene.Models.size());
    // Node 0: the root transform; node 1: the group of every model; then per model k the
    // transform 2 + 2k and its shape 3 + 2k.
    AppendChunk(out, "nTRN", [&] {
        // The order of the fields is the one ReadTransform expects: node id, attributes, child,
        // reserved, layer, frame count, then a dictionary per frame.
        AppendInt(out, 0);
        AppendDict(out, {});
        AppendInt(out, 1);
        AppendInt(out, -1);
        AppendInt(out, -1);
        AppendInt(out, 1);
        AppendDict(out, {});
    });
    AppendChunk(out, "nGRP", [&] {
        AppendInt(out, 1);
        AppendDict(out, {});
        AppendInt(out, models);
        for (std::int32_t k = 0; k < models; ++k) {
            AppendInt(out, 2 + 2 * k);
        }
    });
    for (std::int32_t k = 0; k < models; ++k) {
        const TVoxModel& model = scene.Models[std::size_t(k)];
        AppendChunk(out, "nTRN", [&] {
            AppendInt(out, 2 + 2 * k);
            TVoxDict attributes;
            if (!model.Name.empty()) {
                attributes["_name"] = model.Name;
            }
            AppendDict(out, attributes);
            AppendInt(out, 3 + 2 * k);
            AppendInt(out, -1);
            AppendInt(out, 0);
            AppendInt(out, 1);
            // No `_r` is written: a model turned on reading already has its voxels, sizes and
            // translation changed, and a rotation here would turn it a second time.
            AppendDict(out, {{"_t", TranslationText(model)}});
        });
        AppendChunk(out, "nSHP", [&] {
            AppendInt(out, 3 + 2 * k);
            AppendDict(out, {});
            AppendInt(out, 1);
            // k counts the SIZE and XYZI pairs in file order, so WriteVox must write the models in
            // the order of `scene.Models`.
            AppendInt(out, k);
            AppendDict(out, {});
        });
    }
}

} // namespace

std::vector<std::uint8_t> WriteVox(const TVoxScene& scene) {
    std::size_t voxels = 0;
    for (const TVoxModel& model : scene.Models) {
        voxels += model.Voxels.size();
    }
    std::vector<std::uint8_t> out;
    // An estimate to save reallocations: 4 bytes per voxel plus room for headers, nodes and
    // palette. Longer names just make the vector grow.
    out.reserve(4 * voxels + 64 * scene.Models.size() + 2048);
    AppendId(out, "VOX ");
    AppendInt(out, 150);
    AppendId(out, "MAIN");
    AppendInt(out, 0);
    AppendInt(out, 0); // the children's size, filled in at the end
    const std::size_t childrenStart = out.size();
    for (const TVoxModel& model : scene.Models) {
        AppendChunk(out, "SIZE", [&] {
            AppendInt(out, model.SizeX);
            AppendInt(out, model.SizeY);
            AppendInt(out, model.SizeZ);
        });
        AppendChunk(out, "XYZI", [&] {
            AppendInt(out, std::int32_t(model.Voxels.size()));
            const std::size_t at = out.size();
            out.resize(at + 4 * model.Voxels.size());
            // The pointer is taken after the resize, which may move the buffer; nothing is
            // appended while it is in use.
            std::uint8_t* p = out.data() + at;
            for (const TVoxVoxel& v : model.Voxels) {
                *p++ = v.X;
                *p++ = v.Y;
                *p++ = v.Z;
                *p++ = v.Colour;
            }
        });
    }
    AppendSceneGraph(out, scene);
    AppendChunk(out, "RGBA", [&] {
        // Entry i of the chunk is the colour of index i + 1; the last entry is unused.
        for (std::size_t i = 0; i < 256; ++i) {
            // Mirrors the reader's shift by one, so indices 1 to 255 come back unchanged. Index 0
            // has no entry in the chunk.
            const TVoxRgba c = i < 255 ? scene.Palette[i + 1] : TVoxRgba{};
            out.insert(out.end(), {c.R, c.G, c.B, c.A});
        }
    });
    const auto children = std::uint32_t(out.size() - childrenStart);
    for (int i = 0; i < 4; ++i) {
        // The start of the children is byte 20, after the 8-byte file header and MAIN's 12, so the
        // size goes into bytes 16 to 19.
        out[childrenStart - 4 + std::size_t(i)] = std::uint8_t(children >> (8 * i));
    }
    return out;
}

} // namespace quolm
