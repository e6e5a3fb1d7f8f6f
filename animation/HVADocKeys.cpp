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
    // Both ends of the range count: with keys at 0, 5 and 9, the range 3 to 9 gives 5 and 9.
    for (auto it = of.lower_bound(range.First); it != of.end() && it->first <= range.Last; ++it) {
        frames.push_back(it->first);
    }
    return frames;
}

bool Exists(const CHVADoc& doc, std::size_t section, std::uint32_t frame) {
    return section < doc.SectionCount() && frame < doc.FrameCount();
}

} // namespace

// Runs KeyPoses as one recorded step. The views are not updated here: the hint goes back to the
// caller, and 0 means nothing changed.
int CHVADoc::KeyPosesSetByHand(const std::vector<std::size_t>& sections, TFrameRange changed,
                               TFrameRange keyed) {
    int hint = 0;
    Record("Key poses", [&] {
        hint = KeyPoses(sections, changed, keyed);
        return hint != 0;
    });
    return hint;
}

int CHVADoc::KeyPoses(const std::vector<std::size_t>& sections, TFrameRange changed,
                      TFrameRange keyed) {
    // A reversed range, or one that runs past the last frame, is refused whole. With no frames at
    // all, every range fails this test.
    if (changed.First > changed.Last || changed.Last >= FrameCount()) {
        return 0;
    }
    bool keysChanged = false, matrices = false;
    for (std::size_t s : sections) {
        if (s >= SectionCount()) {
            continue;
        }
        // Unlike the changed range, the keyed range is cut to the animation: 8 to 20 in 10 frames
        // sets keys at 8 and 9.
        for (std::uint32_t f = keyed.First; f <= keyed.Last && f < FrameCount(); ++f) {
            keysChanged = State.Keys.SetKey(s, f) || keysChanged;
        }
        // The keys are gathered after the loop above, so those just set are included. The call
        // stands left of the || so that it still runs for later sections once one has changed.
        matrices =
            !RetweenSpans(State.Animation, State.Keys, s, KeysIn(State.Keys, s, changed)).empty() ||
            matrices;
    }
    // New matrices raise the key hint as well, even when no key was added.
    return (keysChanged || matrices ? HintKeys : 0) | (matrices ? HintMatrices : 0);
}

bool CHVADoc::SetKeys(const std::vector<std::size_t>& sections, std::uint32_t frame) {
    return Record("Set key", [&] {
        bool changed = false;
        for (std::size_t s : sections) {
            // SetKey comes before the || so that a section already changed does not stop the rest
            // from getting their key.
            changed = (Exists(*this, s, frame) && State.Keys.SetKey(s, frame)) || changed;
        }
        if (changed) {
            UpdateAllViews(HintKeys);
        }
        return changed;
    });
}

bool CHVADoc::RemoveKeys(const std::vector<std::size_t>& sections, std::uint32_t frame) {
    return Record("Remove key", [&] {
        bool changed = false, matrices = false;
        for (std::size_t s : sections) {
            if (!Exists(*this, s, frame) || !State.Keys.RemoveKey(s, frame)) {
                continue;
            }
            // With keys at 0, 5 and 10, removing 5 makes SpanAt(5) give 0 to 10, and the frames
            // are tweened again with that span's ease. Where no span is found, the poses stay as
            // they are.
            changed = true;
            // The keys on either side now bound one span, which the frame lies inside.
            if (const std::optional<TKeySpan> span = State.Keys.SpanAt(s, frame)) {
                matrices =
                    TweenFrames(State.Animation, span->From, span->To, {s}, span->Ease) || matrices;
            }
        }
        if (changed) {
            UpdateAllViews(HintKeys | (matrices ? HintMatrices : 0));
        }
        return changed;
    });
}

bool CHVADoc::SetSpanEase(std::size_t section, std::uint32_t frame, TEase ease) {
    return Record("Ease", [&] {
        const std::optional<TKeySpan> span =
            Exists(*this, section, frame) ? State.Keys.SpanAt(section, frame) : std::nullopt;
        // A span that ends beyond the last frame is left alone, as there is no pose to tween
        // towards.
        if (!span || span->To >= FrameCount()) {
            return false;
        }
        // An ease that is already set is not stored again, but the tween below still runs, so
        // choosing the same ease brings out-of-date poses back in line and counts as a change.
        const bool eased = span->Ease != ease && State.Keys.SetEase(section, span->From, ease);
        const bool matrices = TweenFrames(State.Animation, span->From, span->To, {section}, ease);
        if (eased || matrices) {
            UpdateAllViews(HintKeys | (matrices ? HintMatrices : 0));
        }
        return eased || matrices;
    });
}

// Makes from to to a keyed span in each section that exists and fills in its poses. The frames
// must lie in the animation with from before to; otherwise nothing is touched.
bool CHVADoc::TweenSpan(std::uint32_t from, std::uint32_t to,
                        const std::vector<std::size_t>& sections, TEase ease) {
    return Record("Tween", [&] {
        if (from >= to || to >= FrameCount()) {
            return false;
        }
        // The copy is what tells whether the keys really changed. Repeating the same tween leaves
        // keys and matrices equal, so it returns false and no view is updated.
        const TAnimationKeys before = State.Keys;
        std::vector<std::size_t> tweened;
        for (std::size_t s : sections) {
            if (s < SectionCount()) {
                State.Keys.SetSpan(s, {from, to, ease});
                tweened.push_back(s);
            }
        }
        const bool matrices = TweenFrames(State.Animation, from, to, tweened, ease);
        const bool keys = !(State.Keys == before);
        if (keys || matrices) {
            UpdateAllViews((keys ? HintKeys : 0) | (matrices ? HintMatrices : 0));
        }
        return keys || matrices;
    });
}

} // namespace quolm
