#pragma once
// Key frames: the frames where a section's pose was set by hand. The frames between two keys of
// a section (a span) are the tween's, filled with the ease of their span; a span's ease belongs
// to the key it starts at. Keys move with their frames when frames are inserted, moved,
// duplicated or deleted. Qt-free.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "animation/FrameRanges.h"
#include "animation/Tween.h"
#include "hva/VoxelAnimation.h"

namespace quolm {

// The frames between two neighbouring keys From < To of a section, tweened with Ease.
struct TKeySpan {
    std::uint32_t From = 0, To = 0;
    TEase Ease = TEase::Linear;
    // Frames strictly between the keys.
    bool HasInside() const { return To > From + 1; }
    friend bool operator==(const TKeySpan&, const TKeySpan&) = default;
};

class TAnimationKeys {
public:
    // A section's keys: frame -> the ease of the span that starts there.
    using TSectionKeys = std::map<std::uint32_t, TEase>;

    TAnimationKeys() = default;
    explicit TAnimationKeys(std::size_t sections) : Sections(sections) {}

    // The sections this holds keys for; any other section has none.
    std::size_t SectionCount() const { return Sections.size(); }
    // No key in any section.
    bool Empty() const;
    const TSectionKeys& Of(std::size_t section) const;
    bool IsKey(std::size_t section, std::uint32_t frame) const;

    // Makes `frame` a key of `section` (a section past SectionCount() makes room). A new key
    // splits the span it falls in, both halves keeping its ease; before the first key or after
    // the last it takes the ease of the nearest key. Returns whether it is new.
    bool SetKey(std::size_t section, std::uint32_t frame);
    bool RemoveKey(std::size_t section, std::uint32_t frame);
    // Sets the ease of the span that starts at key `from`; false when `from` is no key.
    bool SetEase(std::size_t section, std::uint32_t from, TEase ease);
    // Sets the span's start key and its ease, and makes its end a key, taking away the keys
    // between them (a tween of the whole span).
    void SetSpan(std::size_t section, TKeySpan span);
    // The ease of the span starting at key `from` (Linear when there is no such key).
    TEase EaseAt(std::size_t section, std::uint32_t from) const;

    // The spans of a section, in order.
    std::vector<TKeySpan> Spans(std::size_t section) const;
    // The span whose inside or start holds `frame`: From <= frame < To. None before the first
    // key, at or after the last.
    std::optional<TKeySpan> SpanAt(std::size_t section, std::uint32_t frame) const;

    // The frames in a new order (entry i: the old frame that becomes frame i, any may repeat or
    // be left out): a key goes with its frame, to every place the frame goes.
    void Reorder(const std::vector<std::uint32_t>& order);
    // Keeps the keys of sections below `sections` and of frames below `frames`.
    void Trim(std::uint32_t frames, std::size_t sections);

    friend bool operator==(const TAnimationKeys&, const TAnimationKeys&) = default;

private:
    std::vector<TSectionKeys> Sections;
};

// The frames a tween fills in one section's spans: re-tweens every span of `section` that starts
// or ends at a key in `changedKeys`, each with its ease. Returns the spans re-tweened whose
// inside changed.
std::vector<TKeySpan> RetweenSpans(VoxelAnimation& animation, const TAnimationKeys& keys,
                                   std::size_t section,
                                   const std::vector<std::uint32_t>& changedKeys);
// Re-tweens every span of every listed section (all when `sections` is empty). Returns whether
// any matrix changed.
bool RetweenAllSpans(VoxelAnimation& animation, const TAnimationKeys& keys,
                     const std::vector<std::size_t>& sections);

} // namespace quolm
