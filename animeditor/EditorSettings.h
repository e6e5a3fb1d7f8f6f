#pragma once
// The animation editor's view settings, kept in its settings file with the recent files: the
// onion skin and its frames on each side, and the playback speed.

#include "animation/Playback.h"

namespace quolm {

struct TEditorSettings {
    bool OnionSkin = false;
    int OnionFrames = 1;                      // 1 to 3 on each side
    int PlaybackSpeed = DefaultPlaybackSpeed; // frames a second, 1 to 60

    // Read from the settings, each value kept to its range.
    static TEditorSettings Load();
    void Store() const;
    // The ghosts a view draws: OnionFrames while the onion skin is on, else none.
    int ShownOnionFrames() const { return OnionSkin ? OnionFrames : 0; }
};

} // namespace quolm
