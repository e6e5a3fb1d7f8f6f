/*
 * Holds, for each section, an ordered map from key frame to ease, and works out the spans from
 * neighbouring keys on demand instead of storing them. Editing keys changes only these maps. The
 * animation's matrices change in the two retween functions at the end, which pass spans to
 * TweenFrames, so a caller that edits keys has to retween afterwards for the frames to follow.
 */
#include "animation/KeyFrames.h"

#include <algorithm>

namespace quolm {

bool TAnimationKeys::Empty() const {
    return std::all_of(Sections.begin(), Sections.end(),
                       [](const TSectionKeys& keys) { return keys.empty(); });
}

const TAnimationKeys::TSectionKeys& TAnimationKeys::Of(std::size_t section) const {
    // Static, because a reference is returned and must outlive the call; every section out of
    // range shares this one empty map.
    static const TSectionKeys none;
    return section < Sections.size() ? Sections[section] : none;
}

bool TAnimationKeys::IsKey(std::size_t section, std::uint32_t frame) const {
    return Of(section).contains(frame);
}

bool TAnimationKeys::SetKey(std::size_t section, std::uint32_t frame) {
    if (section >= Sections.size()) {
        Sections.resize(section + 1);
    }
    TSectionKeys& keys = Sections[section];
    if (keys.contains(frame)) {
        return false;
    }
    // The ease of the span it splits (the key before it), else of the first key after it.
    TEase ease = TEase::Linear;
    // The frame is not a key here, so the entry before `after` is the start of the span being
    // split. With keys 0:in and 10:out, a new key 4 finds 10, steps back to 0 and takes in.
    const auto after = keys.upper_bound(frame);
    if (after != keys.begin()) {
        ease = std::prev(after)->second;
    } else if (after != keys.end()) {
        ease = after->second;
    }
    keys.emplace(frame, ease);
    return true;
}

bool TAnimationKeys::RemoveKey(std::size_t section, std::uint32_t frame) {
    return section < Sections.size() && Sections[section].erase(frame) != 0;
}

bool TAnimationKeys::SetEase(std::size_t section, std::uint32_t from, TEase ease) {
    if (section >= Sections.size()) {
        return false;
    }
    const auto key = Sections[section].find(from);
    if (key == Sections[section].end()) {
        return false;
    }
    key->second = ease;
    return true;
}

// From must be below To, or the erased range would run backwards. Both keys are made before the
// new ease is stored: To then inherits the ease that already applied there, and the span after it
// keeps its shape. With 0:in, 5:out and 10:linear, a span from 0 to 7 gives key 7 out, then drops
// key 5.
void TAnimationKeys::SetSpan(std::size_t section, TKeySpan span) {
    SetKey(section, span.From);
    SetKey(section, span.To);
    TSectionKeys& keys = Sections[section];
    keys.erase(keys.upper_bound(span.From), keys.lower_bound(span.To));
    keys[span.From] = span.Ease;
}

TEase TAnimationKeys::EaseAt(std::size_t section, std::uint32_t from) const {
    const TSectionKeys& keys = Of(section);
    const auto key = keys.find(from);
    return key == keys.end() ? TEase::Linear : key->second;
}

std::vector<TKeySpan> TAnimationKeys::Spans(std::size_t section) const {
    std::vector<TKeySpan> spans;
    const TSectionKeys& keys = Of(section);
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        // The last key starts no span, so its ease is kept but not used until a later key exists.
        // Keys 0, 8 and 23 give the spans 0-8 and 8-23.
        const auto next = std::next(it);
        if (next != keys.end()) {
            spans.push_back({it->first, next->first, it->second});
        }
    }
    return spans;
}

std::optional<TKeySpan> TAnimationKeys::SpanAt(std::size_t section, std::uint32_t frame) const {
    const TSectionKeys& keys = Of(section);
    const auto after = keys.upper_bound(frame);
    if (after == keys.begin() || after == keys.end()) {
        return std::nullopt;
    }
    const auto from = std::prev(after);
    return TKeySpan{from->first, after->first, from->second};
}

void TAnimationKeys::Reorder(const std::vector<std::uint32_t>& order) {
    for (TSectionKeys& keys : Sections) {
        // Built apart from the old map because each lookup needs the old frame numbers. With a key
        // at 0, the order {0, 0, 2} gives keys 0 and 1; a key whose frame is not listed
        // disappears.
        TSectionKeys moved;
        for (std::size_t f = 0; f < order.size(); ++f) {
            if (const auto key = keys.find(order[f]); key != keys.end()) {
                moved.emplace(std::uint32_t(f), key->second);
            }
        }
        keys = std::move(moved);
    }
}

void TAnimationKeys::Trim(std::uint32_t frames, std::size_t sections) {
    if (Sections.size() > sections) {
        Sections.resize(sections);
    }
    for (TSectionKeys& keys : Sections) {
        keys.erase(keys.lower_bound(frames), keys.end());
    }
}

std::vector<TKeySpan> RetweenSpans(VoxelAnimation& animation, const TAnimationKeys& keys,
                                   std::size_t section,
                                   const std::vector<std::uint32_t>& changedKeys) {
    std::vector<TKeySpan> retweened;
    if (section >= animation.SectionCount()) {
        return retweened;
    }
    const auto changed = [&](std::uint32_t frame) {
        return std::find(changedKeys.begin(), changedKeys.end(), frame) != changedKeys.end();
    };
    for (const TKeySpan& span : keys.Spans(section)) {
        // TweenFrames comes last, so it runs only for a span with inner frames and a changed end.
        // With keys 0, 8 and 23, a change at 8 retweens both spans.
        if (span.HasInside() && (changed(span.From) || changed(span.To)) &&
            TweenFrames(animation, span.From, span.To, {section}, span.Ease)) {
            retweened.push_back(span);
        }
    }
    return retweened;
}

bool RetweenAllSpans(VoxelAnimation& animation, const TAnimationKeys& keys,
                     const std::vector<std::size_t>& sections) {
    bool changed = false;
    // The keys may cover fewer or more sections than the animation; only those in both have spans
    // to fill.
    const std::size_t count = std::min<std::size_t>(animation.SectionCount(), keys.SectionCount());
    for (std::size_t s = 0; s < count; ++s) {
        if (!sections.empty() && std::find(sections.begin(), sections.end(), s) == sections.end()) {
            continue;
        }
        for (const TKeySpan& span : keys.Spans(s)) {
            if (span.HasInside()) {
                // The call stands left of the ||, or the first change would short-circuit it and
                // leave the later spans untweened.
                changed = TweenFrames(animation, span.From, span.To, {s}, span.Ease) || changed;
            }
        }
    }
    return changed;
}

} // namespace quolm
