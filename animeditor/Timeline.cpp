#include "animeditor/Timeline.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace quolm {
namespace {
const QColor CellColour(236, 236, 236);
const QColor SelectedColour(170, 200, 240);
const QColor CurrentColour(40, 100, 200);
const QColor AppliedColour(230, 120, 0);
const QColor LineColour(150, 150, 150);
} // namespace

CTimeline::CTimeline(CHVADoc& doc, QWidget* parent) : QWidget(parent), Doc(doc) {
    setObjectName("timeline");
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setToolTip("Click to show a frame, drag to scrub, Shift-click to select frames.\nThe orange "
               "bar marks the frames a move, a turn or a typed number changes.");
}

QSize CTimeline::sizeHint() const {
    return {int(Doc.FrameCount()) * CellWidth + 1, CellHeight + BarHeight + 2};
}

QSize CTimeline::minimumSizeHint() const {
    return sizeHint();
}

void CTimeline::OnUpdate(int hint) {
    if (hint == HintAll || (hint & HintFrame)) {
        updateGeometry();
        resize(sizeHint());
    }
    update();
}

int CTimeline::FrameAt(int x) const {
    if (x < 0) {
        return -1;
    }
    const std::uint32_t frame = std::uint32_t(x / CellWidth);
    return frame < Doc.FrameCount() ? int(frame) : -1;
}

QRect CTimeline::CellRect(std::uint32_t frame) const {
    return {int(frame) * CellWidth, 0, CellWidth, CellHeight};
}

void CTimeline::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const std::uint32_t frames = Doc.FrameCount();
    if (frames == 0) {
        painter.drawText(rect(), Qt::AlignCenter, "No frames");
        return;
    }
    const TFrameRange selected = Doc.SelectedFrames();
    const auto [appliedFirst, appliedEnd] = Doc.AppliedFrames();
    const int firstShown = std::max(FrameAt(event->rect().left()), 0);
    const int lastShown = FrameAt(event->rect().right());
    const std::uint32_t last = lastShown < 0 ? frames - 1 : std::uint32_t(lastShown);
    QFont font = painter.font();
    font.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.85));
    painter.setFont(font);
    for (std::uint32_t f = std::uint32_t(firstShown); f <= last; ++f) {
        const QRect cell = CellRect(f);
        const bool current = f == Doc.CurrentFrame();
        painter.fillRect(cell, current                ? CurrentColour
                               : selected.Contains(f) ? SelectedColour
                                                      : CellColour);
        painter.setPen(LineColour);
        painter.drawRect(cell.adjusted(0, 0, 0, -1));
        painter.setPen(current ? Qt::white : Qt::black);
        painter.drawText(cell, Qt::AlignCenter, QString::number(f + 1));
        if (f >= appliedFirst && f < appliedEnd) {
            painter.fillRect(cell.left() + 1, CellHeight + 1, CellWidth - 1, BarHeight,
                             AppliedColour);
        }
    }
}

void CTimeline::Pick(int frame, bool extend) {
    if (frame < 0) {
        return;
    }
    emit FramePicked();
    if (extend) {
        Doc.ExtendFrameSelection(std::uint32_t(frame));
    } else if (std::uint32_t(frame) != Doc.CurrentFrame() || Doc.SelectedFrames().Count() != 1) {
        Doc.SetCurrentFrame(std::uint32_t(frame));
    }
}

void CTimeline::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    Scrubbing = true;
    Extending = event->modifiers() & Qt::ShiftModifier;
    Pick(FrameAt(event->position().toPoint().x()), Extending);
}

void CTimeline::mouseMoveEvent(QMouseEvent* event) {
    if (!Scrubbing) {
        return;
    }
    // Past either end the scrub stays on the end frame.
    const int x = event->position().toPoint().x();
    const int frames = int(Doc.FrameCount());
    const int frame = frames == 0 ? -1 : std::clamp(x / CellWidth, 0, frames - 1);
    if (frame >= 0 && (std::uint32_t(frame) != Doc.CurrentFrame())) {
        Pick(frame, Extending);
    }
}

void CTimeline::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Scrubbing = false;
    }
}

void CTimeline::keyPressEvent(QKeyEvent* event) {
    const int frames = int(Doc.FrameCount());
    int target = int(Doc.CurrentFrame());
    switch (event->key()) {
    case Qt::Key_Left:
        target -= 1;
        break;
    case Qt::Key_Right:
        target += 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (frames > 0 && target >= 0 && target < frames) {
        Pick(target, event->modifiers() & Qt::ShiftModifier);
    }
    event->accept();
}

} // namespace quolm
