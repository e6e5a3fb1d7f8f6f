// The document's key frames: keys made where a pose is set by hand, the keys set and taken away
// by the Key Frames commands, the eases of their spans, and the tweens they keep up to date.

#include "animation/HVADoc.h"

namespace quolm {
namespace {

// The keys of a section that lie in `range`.
std::vector<std::uint32_t> KeysIn(const TAnimationKeys& keys, std::size_t section,
                                  TFrameRange range) {
    std::vector<std::uint32_t> frames;
    const auto& of = keys.Of(section);
    for (auto it = of.lower_bound(range.First); it != of.end() && it->first <= range.Last; ++it) {
        frames.push_back(it->first);
    }
    return frames;
}

bool Exists(const CHVADoc& doc, std::size_t section, std::uint32_t frame) {
    return section < doc.SectionCount() && frame < doc.FrameCount();
}

} // namespace

int CHVADoc::KeyPosesSetByHand(const std::vector<std::size_t>& sections, TFrameRange changed,
                               TFrameRange keyed) {
    if (changed.First > changed.Last || changed.Last >= FrameCount()) {
        return 0;
    }
    bool keysChanged = false, matrices = false;
    for (std::size_t s : sections) {
        if (s >= SectionCount()) {
            continue;
        }
        for (std::uint32_t f = keyed.First; f <= keyed.Last && f < FrameCount(); ++f) {
            keysChanged = Keys.SetKey(s, f) || keysChanged;
        }
        matrices = !RetweenSpans(Animation, Keys, s, KeysIn(Keys, s, changed)).empty() || matrices;
    }
    if (keysChanged || matrices) {
        Modified = true;
    }
    return (keysChanged || matrices ? HintKeys : 0) | (matrices ? HintMatrices : 0);
}

bool CHVADoc::SetKeys(const std::vector<std::size_t>& sections, std::uint32_t frame) {
    bool changed = false;
    for (std::size_t s : sections) {
        changed = (Exists(*this, s, frame) && Keys.SetKey(s, frame)) || changed;
    }
    if (changed) {
        Modified = true;
        UpdateAllViews(HintKeys);
    }
    return changed;
}

bool CHVADoc::RemoveKeys(const std::vector<std::size_t>& sections, std::uint32_t frame) {
    bool changed = false, matrices = false;
    for (std::size_t s : sections) {
        if (!Exists(*this, s, frame) || !Keys.RemoveKey(s, frame)) {
            continue;
        }
        changed = true;
        // The keys on either side now bound one span, which the frame lies inside.
        if (const std::optional<TKeySpan> span = Keys.SpanAt(s, frame)) {
            matrices = TweenFrames(Animation, span->From, span->To, {s}, span->Ease) || matrices;
        }
    }
    if (changed) {
        Modified = true;
        UpdateAllViews(HintKeys | (matrices ? HintMatrices : 0));
    }
    return changed;
}

bool CHVADoc::SetSpanEase(std::size_t section, std::uint32_t frame, TEase ease) {
    const std::optional<TKeySpan> span =
        Exists(*this, section, frame) ? Keys.SpanAt(section, frame) : std::nullopt;
    if (!span || span->To >= FrameCount()) {
        return false;
    }
    const bool eased = span->Ease != ease && Keys.SetEase(section, span->From, ease);
    const bool matrices = TweenFrames(Animation, span->From, span->To, {section}, ease);
    if (eased || matrices) {
        Modified = true;
        UpdateAllViews(HintKeys | (matrices ? HintMatrices : 0));
    }
    return eased || matrices;
}

bool CHVADoc::TweenSpan(std::uint32_t from, std::uint32_t to,
                        const std::vector<std::size_t>& sections, TEase ease) {
    if (from >= to || to >= FrameCount()) {
        return false;
    }
    const TAnimationKeys before = Keys;
    std::vector<std::size_t> tweened;
    for (std::size_t s : sections) {
        if (s < SectionCount()) {
            Keys.SetSpan(s, {from, to, ease});
            tweened.push_back(s);
        }
    }
    const bool matrices = TweenFrames(Animation, from, to, tweened, ease);
    const bool keys = !(Keys == before);
    if (keys || matrices) {
        Modified = true;
        UpdateAllViews((keys ? HintKeys : 0) | (matrices ? HintMatrices : 0));
    }
    return keys || matrices;
}

} // namespace quolm
