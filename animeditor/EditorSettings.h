#pragma once
// The animation editor's view settings, kept in its settings file with the recent files: the
// onion skin, its frames on each side and whether it wraps round the loop, the playback speed,
// and the ease Tween Range chose last.

#include "animation/Playback.h"
#include "animation/Tween.h"

namespace quolm {

struct TEditorSettings {
    bool OnionSkin = false;
    int OnionFrames = 1;                      // 1 to 3 on each side
    bool OnionWrap = false;                   // ghosts past an end come from the other end
    int PlaybackSpeed = DefaultPlaybackSpeed; // frames a second, 1 to 60
    TEase TweenEase = TEase::Linear;

    // Read from the settings, each value kept to its range.
    static TEditorSettings Load();
    void Store() const;
    // The ghosts a view draws: OnionFrames while the onion skin is on, else none.
    int ShownOnionFrames() const { return OnionSkin ? OnionFrames : 0; }
};

} // namespace quolm
