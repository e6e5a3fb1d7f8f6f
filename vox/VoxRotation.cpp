/*
 * Unpacks a scene's rotation bytes into signed permutation matrices, combines them and bakes the
 * result into a model. The scene walk multiplies the matrices from the root down, then turns each
 * model it places once, after setting its translation, because the turn corrects that translation
 * in place. All the arithmetic is on whole numbers, so nothing is rounded between turns.
 */
#include "vox/VoxRotation.h"

#include <charconv>

namespace quolm {

bool ParseVoxRotation(const std::string& text, TVoxRotation& rotation) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > 0x7F) {
        return false;
    }
    // Two bits each give the column of rows 0 and 1, the remaining column goes to row 2, and bits
    // 4 to 6 are the rows' signs. So 40 gives columns 0, 2, 1 with row 1 negative: (1 0 0), (0 0
    // -1), (0 1 0).
    const unsigned first = value & 3, second = (value >> 2) & 3;
    if (first > 2 || second > 2 || first == second) {
        return false;
    }
    const unsigned columns[3] = {first, second, 3 - first - second};
    rotation = {};
    for (unsigned row = 0; row < 3; ++row) {
        const bool negative = (value >> (4 + row)) & 1;
        rotation[row * 3 + columns[row]] = negative ? -1 : 1;
    }
    return true;
}

TVoxRotation Compose(const TVoxRotation& a, const TVoxRotation& b) {
    TVoxRotation out{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            int sum = 0;
            for (int k = 0; k < 3; ++k) {
                // For two signed permutations one product per sum is not zero, so the result fits
                // an int8 and is again a signed permutation.
                sum += a[std::size_t(r * 3 + k)] * b[std::size_t(k * 3 + c)];
            }
            out[std::size_t(r * 3 + c)] = std::int8_t(sum);
        }
    }
    return out;
}

std::array<long long, 3> Apply(const TVoxRotation& r, const std::array<long long, 3>& v) {
    std::array<long long, 3> out{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            out[std::size_t(i)] += r[std::size_t(i * 3 + j)] * v[std::size_t(j)];
        }
    }
    return out;
}

void TurnVoxModel(TVoxModel& model, const TVoxRotation& rotation) {
    if (rotation == VoxIdentity) {
        return;
    }
    const int sizes[3] = {model.SizeX, model.SizeY, model.SizeZ};
    // Turned axis i shows old axis from[i], mirrored when sign[i] is -1.
    int from[3] = {}, sign[3] = {}, turned[3] = {}, low[3] = {};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (const int entry = rotation[std::size_t(i * 3 + j)]; entry != 0) {
                from[i] = j;
                sign[i] = entry;
            }
        }
        const int s = sizes[from[i]], half = s / 2;
        turned[i] = s;
        // The lowest turned coordinate: -half, or -(s - 1 - half) for a mirrored axis.
        low[i] = sign[i] > 0 ? -half : -(s - 1 - half);
    }
    for (TVoxVoxel& v : model.Voxels) {
        const int old[3] = {v.X, v.Y, v.Z};
        int now[3];
        for (int i = 0; i < 3; ++i) {
            const int centred = old[from[i]] - sizes[from[i]] / 2;
            // Subtracting the lowest coordinate brings the cells back to 0..s - 1. For a mirrored
            // axis of size 4, low is -1: old 0 is centred at -2 and becomes 3, old 3 becomes 0.
            now[i] = sign[i] * centred - low[i];
        }
        v.X = std::uint8_t(now[0]);
        v.Y = std::uint8_t(now[1]);
        v.Z = std::uint8_t(now[2]);
    }
    for (int i = 0; i < 3; ++i) {
        // Corner() = translation - floor(size / 2) must give translation + low.
        model.Translation[std::size_t(i)] += low[i] + turned[i] / 2;
    }
    model.SizeX = turned[0];
    model.SizeY = turned[1];
    model.SizeZ = turned[2];
    model.Rotated = true;
}

} // namespace quolm
