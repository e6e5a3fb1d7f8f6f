/*
 * Turns the node chunks of a scene into a map by id, then walks that map from node 0 to give the
 * models their names, places and rotations. ReadVoxNode fills the map one chunk at a time and does
 * not follow the ids it stores, so nodes may refer to ones that come later. PlaceVoxModels
 * resolves the ids, and so needs all nodes and all models read first. It carries the summed
 * translation and the combined rotation down each path, and changes a model at the first shape
 * that shows it.
 */
#include "vox/VoxSceneGraph.h"

#include <charconv>
#include <cstring>
#include <set>

namespace quolm {

namespace {

// Translations beyond this are refused, so that sums over a deep path stay far inside int.
constexpr long long MaxTranslation = 1 << 20;

bool ParseTranslation(const std::string& text, std::array<int, 3>& t) {
    const char* p = text.data();
    const char* end = p + text.size();
    for (int axis = 0; axis < 3; ++axis) {
        // from_chars does not skip spaces itself. "10 -5 3" passes, while "1.5 0 0" fails because
        // the second number would have to start at the point.
        while (p < end && *p == ' ') {
            ++p;
        }
        long long v = 0;
        const auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc() || v < -MaxTranslation || v > MaxTranslation) {
            return false;
        }
        t[std::size_t(axis)] = int(v);
        p = next;
    }
    while (p < end && *p == ' ') {
        ++p;
    }
    return p == end;
}

bool ReadChildIds(TVoxCursor& in, std::int32_t count, std::vector<std::int32_t>& ids) {
    // Checked before the resize, so the memory asked for is bounded by the chunk, and the reads
    // below need no test of their own.
    if (count < 0 || std::size_t(count) > in.Left() / 4) {
        return false;
    }
    ids.resize(std::size_t(count));
    for (std::int32_t& child : ids) {
        in.Int(child);
    }
    return true;
}

bool ReadTransform(TVoxCursor& in, TVoxNode& node, std::string& error) {
    TVoxDict attributes;
    std::int32_t child = 0, reserved = 0, layer = 0, frames = 0;
    // A failure here leaves `error` empty, and ReadVoxNode then fills in its general message about
    // the size.
    if (!in.Dict(attributes) || !in.Int(child) || !in.Int(reserved) || !in.Int(layer) ||
        !in.Int(frames) || frames < 0) {
        return false;
    }
    node.Kind = TVoxNode::Transform;
    node.Name = attributes.count("_name") ? attributes["_name"] : "";
    node.Children = {child};
    for (std::int32_t f = 0; f < frames; ++f) {
        TVoxDict frame;
        // Later frames are still read, so a frame count beyond the content fails. With no frames,
        // or without `_t` or `_r`, the node keeps its zero translation and identity rotation.
        if (!in.Dict(frame)) {
            return false;
        }
        if (f != 0) {
            continue; // an animation's later frames do not place the model
        }
        if (frame.count("_t") && !ParseTranslation(frame["_t"], node.Translation)) {
            error = "a transform's translation \"" + frame["_t"] + "\" is not three whole numbers";
            return false;
        }
        if (frame.count("_r") && !ParseVoxRotation(frame["_r"], node.Rotation)) {
            error = "a transform's rotation \"" + frame["_r"] + "\" is not a rotation";
            return false;
        }
    }
    return true;
}

} // namespace

// The cursor is taken by value, so the caller's own does not move. `error` must come in empty: a
// text already there counts as a more exact message and is kept.
bool ReadVoxNode(const char* id, TVoxCursor in, TVoxNodes& nodes, std::string& error) {
    std::int32_t nodeId = 0;
    TVoxDict attributes;
    TVoxNode node;
    bool ok = in.Int(nodeId);
    if (ok && std::strncmp(id, "nTRN", 4) == 0) {
        ok = ReadTransform(in, node, error);
    } else if (ok && std::strncmp(id, "nGRP", 4) == 0) {
        std::int32_t count = 0;
        node.Kind = TVoxNode::Group;
        ok = in.Dict(attributes) && in.Int(count) && ReadChildIds(in, count, node.Children);
    } else if (ok) {
        std::int32_t count = 0;
        node.Kind = TVoxNode::Shape;
        // A shown model takes at least 8 bytes, its id and its dictionary, which bounds the count
        // before the loop starts.
        ok = in.Dict(attributes) && in.Int(count) && count >= 0 &&
             std::size_t(count) <= in.Left() / 8;
        for (std::int32_t m = 0; ok && m < count; ++m) {
            std::int32_t model = 0;
            ok = in.Int(model) && in.Dict(attributes);
            node.Models.push_back(model);
        }
    }
    if (!ok) {
        if (error.empty()) {
            error = std::string("the ") + std::string(id, 4) + " chunk of node " +
                    std::to_string(nodeId) + " does not fit its size";
        }
        return false;
    }
    // emplace leaves an existing node as it is and reports false, which is how a repeated id is
    // noticed.
    if (!nodes.emplace(nodeId, std::move(node)).second) {
        error = "node " + std::to_string(nodeId) + " is defined twice";
        return false;
    }
    return true;
}

bool PlaceVoxModels(const TVoxNodes& nodes, std::vector<TVoxModel>& models, std::string& error) {
    if (nodes.empty()) {
        return true; // no scene graph: every model at the origin
    }
    struct TStep {
        std::int32_t Node;
        std::array<long long, 3> Translation;
        TVoxRotation Rotation; // of everything above, applied after the node's own
        std::string Name;      // of the transform just above
        bool Leaving;
    };
    // `onPath` holds the nodes between the root and the current one, `done` those ever entered,
    // and `placed` the models already turned.
    std::set<std::int32_t> onPath, done;
    std::set<std::size_t> placed;
    // An explicit stack keeps a deep graph off the call stack. Node 0 is the root, so a file that
    // has nodes but no node 0 fails at the lookup below.
    std::vector<TStep> stack{{0, {0, 0, 0}, VoxIdentity, "", false}};
    while (!stack.empty()) {
        TStep step = std::move(stack.back());
        stack.pop_back();
        if (step.Leaving) {
            onPath.erase(step.Node);
            continue;
        }
        const auto found = nodes.find(step.Node);
        if (found == nodes.end()) {
            error = "the scene graph refers to node " + std::to_string(step.Node) +
                    ", which the file does not have";
            return false;
        }
        // Must come before the `done` test: a node on the path is in `done` as well, so the other
        // order would skip a cycle silently instead of reporting it.
        if (onPath.count(step.Node)) {
            error = "the scene graph has a cycle through node " + std::to_string(step.Node);
            return false;
        }
        if (!done.insert(step.Node).second) {
            continue;
        }
        const TVoxNode& node = found->second;
        onPath.insert(step.Node);
        // The leaving entry goes under the children, so it is popped once the whole subtree is
        // finished and takes the node off the path.
        stack.push_back({step.Node, {}, VoxIdentity, "", true});
        if (node.Kind == TVoxNode::Transform) {
            // A point p of the node's space sits at R (rotation p + t) + T in the scene.
            const std::array<long long, 3> t = Apply(
                step.Rotation, {node.Translation[0], node.Translation[1], node.Translation[2]});
            for (int a = 0; a < 3; ++a) {
                step.Translation[std::size_t(a)] += t[std::size_t(a)];
            }
            // Comes after the translation, which is turned by the rotations above but not by the
            // node's own. Under a parent turned by (1 0 0), (0 0 -1), (0 1 0), a translation of 0
            // 0 5 adds 0 -5 0.
            step.Rotation = Compose(step.Rotation, node.Rotation);
            step.Name = node.Name;
        }
        for (const std::int32_t model : node.Models) {
            if (model < 0 || std::size_t(model) >= models.size()) {
                error = "shape node " + std::to_string(step.Node) + " shows model " +
                        std::to_string(model) + ", but the file has " +
                        std::to_string(models.size()) + " models";
                return false;
            }
            // Besides keeping the first place, this stops a second turn, since TurnVoxModel
            // rewrites the voxels themselves.
            if (!placed.insert(std::size_t(model)).second) {
                continue;
            }
            TVoxModel& m = models[std::size_t(model)];
            for (int a = 0; a < 3; ++a) {
                const long long t = step.Translation[std::size_t(a)];
                // The limit applies to the sum at the model, so large translations along the path
                // may cancel out.
                if (t < -MaxTranslation || t > MaxTranslation) {
                    error = "the scene places model " + std::to_string(model) + " too far away";
                    return false;
                }
                m.Translation[std::size_t(a)] = int(t);
            }
            // Needs the translation set above, because it shifts it when a mirrored axis has an
            // even size.
            TurnVoxModel(m, step.Rotation);
            m.Name = step.Name;
        }
        // Pushed in reverse so that the first child is popped first. The order matters for shared
        // nodes and models, where the first visit decides the place.
        for (auto child = node.Children.rbegin(); child != node.Children.rend(); ++child) {
            stack.push_back({*child, step.Translation, step.Rotation, step.Name, false});
        }
    }
    return true;
}

} // namespace quolm
