#pragma once
// The timeline's dock: the frame strip with its key frame tracks in a scrolling area, the
// playback and range buttons, the playback speed and a line that says which frames the apply
// mode changes.

#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QWidget>

#include "animation/HVADoc.h"

namespace quolm {

class CTimeline;
class CTrackNames;

class CTimelinePane : public QWidget {
    Q_OBJECT
public:
    // The key frame tracks the pane shows without scrolling.
    static constexpr int ShownTracks = 4;

    CTimelinePane(CHVADoc& doc, QWidget* parent = nullptr);

    void OnUpdate(int hint);
    CTimeline* Strip() const { return Frames; }
    QToolBar* Buttons() const { return Tools; }
    QSpinBox* SpeedBox() const { return Speed; }
    QLabel* AppliedLabel() const { return Applied; }

private:
    CHVADoc& Doc;
    QToolBar* Tools;
    QSpinBox* Speed;
    QLabel* Applied;
    QScrollArea* Scroller;
    CTimeline* Frames;
    CTrackNames* Names = nullptr;
};

// "Moves and turns change frame 3", "... all 17 frames", "... frames 3 to 17 (15 frames)".
QString AppliedFramesText(const CHVADoc& doc);

} // namespace quolm
