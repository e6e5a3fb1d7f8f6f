/*
 * Arranges the frame strip in a scroll area beside a column of track names, under a row of tool
 * bar, speed box and a sentence on the frames that edits reach. The document is the shared state:
 * the pane keeps a reference to it, so OnUpdate has to be called after a change to pass the hint
 * to the strip, repaint the names and rebuild the sentence.
 */
#include "animeditor/TimelinePane.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include "animation/Playback.h"
#include "animeditor/Timeline.h"

namespace quolm {

// The range is half-open and counted from 0, so the first frame gains 1 and the end already is the
// last shown number: 4 and 9 give "frames 5 to 9 (5 frames)".
QString AppliedFramesText(const CHVADoc& doc) {
    const auto [first, end] = doc.AppliedFrames();
    if (end <= first) {
        return "No frames";
    }
    const QString what = "Moves, turns and typed numbers change ";
    // Tested before the whole range, so a document of one frame reads "frame 1" and not "all 1
    // frames".
    if (end - first == 1) {
        return what + QString("frame %1").arg(first + 1);
    }
    if (first == 0 && end == doc.FrameCount()) {
        return what + QString("all %1 frames").arg(end);
    }
    return what + QString("frames %1 to %2 (%3 frames)").arg(first + 1).arg(end).arg(end - first);
}

CTimelinePane::CTimelinePane(CHVADoc& doc, QWidget* parent)
    : QWidget(parent), Doc(doc), Tools(new QToolBar(this)), Speed(new QSpinBox(this)),
      Applied(new QLabel(this)), Scroller(new QScrollArea(this)),
      Frames(new CTimeline(doc, Scroller)) {
    setObjectName("timelinePane");
    Tools->setObjectName("timelineToolBar");
    Tools->setIconSize({16, 16});
    Speed->setObjectName("playbackSpeed");
    Speed->setRange(MinPlaybackSpeed, MaxPlaybackSpeed);
    Speed->setSuffix(" frames/s");
    Speed->setToolTip("Playback speed in frames a second");
    Applied->setObjectName("appliedFrames");
    Scroller->setObjectName("timelineScroller");
    Scroller->setWidget(Frames);
    Scroller->setWidgetResizable(false);
    Scroller->setFrameShape(QFrame::NoFrame);
    Scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Room for the frames and ShownTracks tracks whatever is selected, so that the dock keeps
    // its height; more tracks scroll.
    Scroller->setFixedHeight(CTimeline::TracksTop() + ShownTracks * CTimeline::TrackHeight + 1 +
                             Scroller->horizontalScrollBar()->sizeHint().height() + 2);
    Names = new CTrackNames(*Frames, this);
    Names->setFixedHeight(Scroller->height());
    // The names lie outside the scroll area and do not move with it; repainting them keeps them
    // level with their tracks.
    connect(Scroller->verticalScrollBar(), &QScrollBar::valueChanged, Names,
            [this] { Names->update(); });
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(Tools);
    top->addWidget(Speed);
    top->addSpacing(12);
    top->addWidget(Applied, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    layout->addLayout(top);
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    strip->addWidget(Names);
    strip->addWidget(Scroller, 1);
    layout->addLayout(strip);
    // Last, because OnUpdate uses Names, which is null until created above.
    OnUpdate(HintAll);
}

void CTimelinePane::OnUpdate(int hint) {
    Frames->OnUpdate(hint);
    Names->update();
    Applied->setText(AppliedFramesText(Doc));
    // Other hints leave the user's scroll position alone, and an empty document has no cell to
    // show.
    if (Doc.FrameCount() != 0 && (hint == HintAll || (hint & HintFrame))) {
        const QRect cell = Frames->CellRect(Doc.CurrentFrame());
        Scroller->ensureVisible(cell.center().x(), cell.center().y(), CTimeline::CellWidth * 2, 0);
    }
}

} // namespace quolm
