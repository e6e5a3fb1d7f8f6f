/*
 * Reads the editor's view settings from the settings store and writes them back under the same
 * keys. A key that isn't there yet keeps the default from the struct.
 */
#include "animeditor/EditorSettings.h"

#include <algorithm>

#include "animation/OnionSkin.h"
#include "animation/Playback.h"
#include "animeditor/RecentFiles.h"

namespace quolm {
namespace {
const char* const OnionSkinKey = "View/OnionSkin";
const char* const OnionFramesKey = "View/OnionSkinFrames";
const char* const SpeedKey = "Playback/FramesPerSecond";
const char* const OnionWrapKey = "View/OnionSkinWrap";
const char* const TweenEaseKey = "Tween/Ease";
} // namespace

TEditorSettings TEditorSettings::Load() {
    const auto settings = FennickSettings();
    TEditorSettings s;
    s.OnionSkin = settings->value(OnionSkinKey, s.OnionSkin).toBool();
    // Text that is no number reads as 0 and so becomes 1, the lower limit.
    s.OnionFrames =
        std::clamp(settings->value(OnionFramesKey, s.OnionFrames).toInt(), 1, MaxOnionFrames);
    s.PlaybackSpeed = std::clamp(settings->value(SpeedKey, s.PlaybackSpeed).toInt(),
                                 MinPlaybackSpeed, MaxPlaybackSpeed);
    s.OnionWrap = settings->value(OnionWrapKey, s.OnionWrap).toBool();
    // The ease is kept as its word, not its enum number, so reordering TEase doesn't alter stored
    // settings. An unknown word gives Linear.
    const std::string ease =
        settings->value(TweenEaseKey, EaseName(s.TweenEase)).toString().toStdString();
    s.TweenEase = EaseOfName(ease).value_or(TEase::Linear);
    return s;
}

void TEditorSettings::Store() const {
    const auto settings = FennickSettings();
    settings->setValue(OnionSkinKey, OnionSkin);
    settings->setValue(OnionFramesKey, OnionFrames);
    settings->setValue(SpeedKey, PlaybackSpeed);
    settings->setValue(OnionWrapKey, OnionWrap);
    settings->setValue(TweenEaseKey, EaseName(TweenEase));
    // Writes the values out now, not at some later time of Qt's choosing.
    settings->sync();
}

} // namespace quolm
