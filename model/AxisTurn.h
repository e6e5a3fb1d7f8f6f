#pragma once
// A quarter turn, a mirror or any run of them, as the signed permutation of the section's axes
// it makes: what happens to a block's cells when it is turned, and to their normal vectors,
// which live in the same x, y, z.

#include <array>
#include <cstdint>

namespace quolm {

struct TAxisTurn {
    // Coordinate k of a turned vector is Sign[k] times coordinate From[k] of the vector before.
    std::array<std::uint8_t, 3> From{0, 1, 2};
    std::array<std::int8_t, 3> Sign{1, 1, 1};

    // The right-handed quarter turn about `axis` (0 x, 1 y, 2 z), `quarterTurns` times (a
    // negative count turns the other way): about z, x goes to y and y to -x; about x, y goes
    // to z; about y, z goes to x. An axis outside 0..2 gives no turn.
    static TAxisTurn QuarterTurn(int axis, int quarterTurns = 1) {
        TAxisTurn turn;
        if (axis < 0 || axis > 2) {
            return turn;
        }
        const int a = (axis + 1) % 3, b = (axis + 2) % 3; // a goes to b, b to -a
        TAxisTurn once;
        once.From[std::size_t(b)] = std::uint8_t(a);
        once.From[std::size_t(a)] = std::uint8_t(b);
        once.Sign[std::size_t(a)] = -1;
        for (int n = ((quarterTurns % 4) + 4) % 4; n > 0; --n) {
            turn = turn.Then(once);
        }
        return turn;
    }
    // The mirror along `axis`: that coordinate changes sign. No mirror for another axis.
    static TAxisTurn Mirror(int axis) {
        TAxisTurn turn;
        if (axis >= 0 && axis <= 2) {
            turn.Sign[std::size_t(axis)] = -1;
        }
        return turn;
    }

    // This turn, and then `next`.
    TAxisTurn Then(const TAxisTurn& next) const {
        TAxisTurn both;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t j = next.From[k];
            both.From[k] = From[j];
            both.Sign[k] = std::int8_t(next.Sign[k] * Sign[j]);
        }
        return both;
    }
    // The vector turned.
    template <class T> std::array<T, 3> Apply(const std::array<T, 3>& v) const {
        return {T(Sign[0]) * v[From[0]], T(Sign[1]) * v[From[1]], T(Sign[2]) * v[From[2]]};
    }
    bool IsIdentity() const { return *this == TAxisTurn{}; }
    bool operator==(const TAxisTurn&) const = default;
};

} // namespace quolm
