/*
 * Draws the frame strip with its key tracks and turns mouse and keyboard input into frame choices.
 * Everything shown is read from the document at paint time; the widget's own state is just the two
 * drag flags. Clicks, drags and arrow keys all end in Pick, which announces the choice and then
 * changes the document's current frame or selection. Key and ease commands are not carried out
 * here: the track menu emits signals for them. Painting and hit testing share the same cell and
 * row geometry, and CTrackNames draws its column from that geometry too.
 */
#include "animeditor/Timeline.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace quolm {
namespace {
const QColor CellColour(236, 236, 236);
const QColor SelectedColour(170, 200, 240);
const QColor CurrentColour(40, 100, 200);
const QColor AppliedColour(230, 120, 0);
const QColor LineColour(150, 150, 150);
const QColor TrackColours[2] = {QColor(252, 252, 252), QColor(228, 233, 242)};
const QColor KeyColour(250, 190, 30);
const QColor NameColour(80, 80, 80);

// The line along a span, one colour an ease.
QColor SpanColour(TEase ease) {
    switch (ease) {
    case TEase::In:
        return {60, 110, 220};
    case TEase::Out:
        return {40, 160, 70};
    case TEase::InOut:
        return {150, 70, 190};
    case TEase::Linear:
        break;
    }
    return {120, 120, 120};
}

// The order in which the track menu lists the eases.
constexpr TEase Eases[] = {TEase::Linear, TEase::In, TEase::Out, TEase::InOut};

QString SectionText(const CHVADoc& doc, std::size_t section) {
    const std::string& name = doc.Animation().SectionName(section);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

} // namespace

QString EaseText(TEase ease) {
    switch (ease) {
    case TEase::In:
        return "Ease in";
    case TEase::Out:
        return "Ease out";
    case TEase::InOut:
        return "Ease in and out";
    case TEase::Linear:
        break;
    }
    return "Linear";
}

CTimeline::CTimeline(CHVADoc& doc, QWidget* parent) : QWidget(parent), Doc(doc) {
    setObjectName("timeline");
    // Lets the strip take the focus by click or Tab, which it needs to receive the arrow keys.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setToolTip("Click to show a frame, drag to scrub, Shift-click to select frames.\nThe orange "
               "bar marks the frames a move, a turn or a typed number changes.");
}

QSize CTimeline::sizeHint() const {
    // A row of its own for the word that no section is selected.
    const int rows = std::max<int>(int(Tracks().size()), 1);
    // The extra pixel each way leaves room for the closing border line. Ten frames and two tracks
    // give 10 * 28 + 1 = 281 by 37 + 2 * 16 + 1 = 70.
    return {int(Doc.FrameCount()) * CellWidth + 1, TracksTop() + rows * TrackHeight + 1};
}

QSize CTimeline::minimumSizeHint() const {
    return sizeHint();
}

// The hint is not looked at: any change repaints the strip. The size is compared first, so the
// layout is troubled only when the number of frames or tracks has changed.
void CTimeline::OnUpdate(int) {
    // The frames and the tracks (the selected sections) decide the size.
    if (size() != sizeHint()) {
        updateGeometry();
        resize(sizeHint());
    }
    update();
}

int CTimeline::FrameAt(int x) const {
    // Must come before the division, which rounds towards zero: -5 / 28 is 0 and would pass for
    // the first frame.
    if (x < 0) {
        return -1;
    }
    const std::uint32_t frame = std::uint32_t(x / CellWidth);
    return frame < Doc.FrameCount() ? int(frame) : -1;
}

QRect CTimeline::CellRect(std::uint32_t frame) const {
    return {int(frame) * CellWidth, 0, CellWidth, CellHeight};
}

QRect CTimeline::TrackRect(int track) const {
    return {0, TracksTop() + track * TrackHeight, width(), TrackHeight};
}

std::optional<std::size_t> CTimeline::TrackAt(int y) const {
    const std::vector<std::size_t> tracks = Tracks();
    // Covers the cells and the bar below them. As in FrameAt, the test has to precede the
    // division, or a y just above the tracks would count as the first one. With the tracks
    // starting at 37, y = 52 is still track 0 and y = 53 is track 1.
    if (y < TracksTop()) {
        return std::nullopt;
    }
    const std::size_t track = std::size_t((y - TracksTop()) / TrackHeight);
    return track < tracks.size() ? std::optional(tracks[track]) : std::nullopt;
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
    // A half-open range: appliedEnd is the first frame past the bar.
    const auto [appliedFirst, appliedEnd] = Doc.AppliedFrames();
    // Only the cells in the exposed columns are painted, which keeps scrolling and scrubbing cheap
    // with many frames. FrameAt gives -1 beyond the last cell; on the left that falls back to
    // frame 0, on the right to the last frame.
    const int firstShown = std::max(FrameAt(event->rect().left()), 0);
    const int lastShown = FrameAt(event->rect().right());
    const std::uint32_t last = lastShown < 0 ? frames - 1 : std::uint32_t(lastShown);
    QFont font = painter.font();
    font.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.85));
    painter.setFont(font);
    for (std::uint32_t f = std::uint32_t(firstShown); f <= last; ++f) {
        const QRect cell = CellRect(f);
        const bool current = f == Doc.CurrentFrame();
        // The current frame is usually selected as well, so its colour is tested first.
        painter.fillRect(cell, current                ? CurrentColour
                               : selected.Contains(f) ? SelectedColour
                                                      : CellColour);
        painter.setPen(LineColour);
        // drawRect paints one pixel beyond the given width and height. Taking one off the height
        // keeps the bottom line inside the cell, while the right line falls on the left line of
        // the next cell.
        painter.drawRect(cell.adjusted(0, 0, 0, -1));
        painter.setPen(current ? Qt::white : Qt::black);
        painter.drawText(cell, Qt::AlignCenter, QString::number(f + 1));
        if (f >= appliedFirst && f < appliedEnd) {
            painter.fillRect(cell.left() + 1, CellHeight + 1, CellWidth - 1, BarHeight,
                             AppliedColour);
        }
    }
    const std::vector<std::size_t> tracks = Tracks();
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        PaintTrack(painter, int(t), tracks[t], std::uint32_t(firstShown), last);
    }
    if (tracks.empty()) {
        painter.setPen(NameColour);
        painter.drawText(QRect(4, TracksTop(), 400, TrackHeight), Qt::AlignVCenter | Qt::AlignLeft,
                         "Select sections to see their key frames here.");
    }
}

// The index is checked before the name is fetched, so a section the document doesn't have yields
// an empty name.
static QString TrackName(const CHVADoc& doc, std::size_t section) {
    return section < doc.SectionCount() ? SectionText(doc, section) : QString();
}

// Keeps a reference to the strip, which must outlive this widget. The strip must also lie
// somewhere below this widget's parent, because paintEvent maps its position to that parent.
CTrackNames::CTrackNames(const CTimeline& strip, QWidget* parent) : QWidget(parent), Strip(strip) {
    setObjectName("trackNames");
    setFixedWidth(96);
}

void CTrackNames::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // Level with the strip, which may be scrolled up.
    const int top = Strip.mapTo(parentWidget(), QPoint(0, 0)).y() - y();
    const std::vector<std::size_t> tracks = Strip.Tracks();
    painter.setPen(NameColour);
    QFont font = painter.font();
    font.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.85));
    painter.setFont(font);
    const QFontMetrics metrics(font);
    if (tracks.empty()) {
        painter.drawText(
            QRect(4, top + CTimeline::TracksTop(), width() - 6, CTimeline::TrackHeight),
            Qt::AlignVCenter | Qt::AlignLeft, "Keys");
        return;
    }
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        const QRect row(4, top + CTimeline::TracksTop() + int(t) * CTimeline::TrackHeight,
                        width() - 6, CTimeline::TrackHeight);
        painter.drawText(row, Qt::AlignVCenter | Qt::AlignLeft,
                         metrics.elidedText(TrackName(Strip.Document(), tracks[t]), Qt::ElideRight,
                                            row.width()));
    }
}

// Paints one row: background, span lines, then the diamonds, so that the keys cover the ends of
// the lines.
void CTimeline::PaintTrack(QPainter& painter, int track, std::size_t section, std::uint32_t first,
                           std::uint32_t last) {
    const QRect row = TrackRect(track);
    painter.fillRect(row, TrackColours[track % 2]);
    const int middle = row.center().y();
    const auto centre = [](std::uint32_t f) { return int(f) * CellWidth + CellWidth / 2; };
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const TKeySpan& span : Doc.Keys().Spans(section)) {
        // A span is skipped only if it lies wholly outside the exposed frames. One that merely
        // crosses them has both keys out of sight but still needs its line.
        if (span.To < first || span.From > last) {
            continue;
        }
        painter.setPen(QPen(SpanColour(span.Ease), 3));
        painter.drawLine(centre(span.From), middle, centre(span.To), middle);
    }
    const auto& keys = Doc.Keys().Of(section);
    // The keys are ordered by frame, so the walk starts at the first exposed one and stops after
    // the last. A diamond reaches r = 16 / 2 - 2 = 6 pixels from the centre of a 28-pixel cell, so
    // it stays in its own cell and no neighbour needs repainting.
    for (auto it = keys.lower_bound(first); it != keys.end() && it->first <= last; ++it) {
        const int x = centre(it->first), r = TrackHeight / 2 - 2;
        QPainterPath diamond;
        diamond.moveTo(x, middle - r);
        diamond.lineTo(x + r, middle);
        diamond.lineTo(x, middle + r);
        diamond.lineTo(x - r, middle);
        diamond.closeSubpath();
        painter.setPen(QPen(it->first == Doc.CurrentFrame() ? CurrentColour : QColor(Qt::black),
                            it->first == Doc.CurrentFrame() ? 2 : 1));
        painter.setBrush(KeyColour);
        painter.drawPath(diamond);
    }
    // The painter is shared with the next row and the text after it, so the hint is put back.
    painter.setRenderHint(QPainter::Antialiasing, false);
}

bool CTimeline::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    const QPoint p = static_cast<QHelpEvent*>(event)->pos();
    const std::optional<std::size_t> section = TrackAt(p.y());
    const int frame = FrameAt(p.x());
    // Away from a track cell the base class shows the widget's general tip.
    if (!section || frame < 0 || *section >= Doc.SectionCount()) {
        return QWidget::event(event); // the cells' own tip
    }
    const std::uint32_t f = std::uint32_t(frame);
    const QString name = SectionText(Doc, *section);
    QString text;
    if (Doc.Keys().IsKey(*section, f)) {
        text = QString("%1: key at frame %2").arg(name).arg(f + 1);
    } else if (const auto span = Doc.Keys().SpanAt(*section, f)) {
        // Spans hold zero-based key frames, and the text counts from one and names the frames
        // strictly between the keys. From = 0 and To = 4 reads "frames 2 to 4 are tweened from key
        // 1 to key 5".
        text = QString("%1: frames %2 to %3 are tweened from key %4 to key %5 (%6)")
                   .arg(name)
                   .arg(span->From + 2)
                   .arg(span->To)
                   .arg(span->From + 1)
                   .arg(span->To + 1)
                   .arg(EaseText(span->Ease).toLower());
    } else {
        text = QString("%1: no key here").arg(name);
    }
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                       text + "\nThe right button sets and removes keys and eases spans.", this);
    return true;
}

// Builds the menu without showing it. Set and Remove are enabled in turn, depending on whether the
// frame is a key. The actions capture section and frame by value, so they apply to the cell the
// menu was made for, whatever is selected later.
std::unique_ptr<QMenu> CTimeline::CreateTrackMenu(std::size_t section, std::uint32_t frame) {
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName("trackMenu");
    const bool key = Doc.Keys().IsKey(section, frame);
    QAction* set = menu->addAction(QString("&Set Key at Frame %1").arg(frame + 1));
    set->setObjectName("trackSetKey");
    set->setEnabled(!key);
    connect(set, &QAction::triggered, this,
            [this, section, frame] { emit SetKeyChosen(section, frame); });
    QAction* remove = menu->addAction(QString("&Remove Key at Frame %1").arg(frame + 1));
    remove->setObjectName("trackRemoveKey");
    remove->setEnabled(key);
    connect(remove, &QAction::triggered, this,
            [this, section, frame] { emit RemoveKeyChosen(section, frame); });
    menu->addSeparator();
    const std::optional<TKeySpan> span = Doc.Keys().SpanAt(section, frame);
    menu->addSection(span ? QString("Frames %1 to %2").arg(span->From + 1).arg(span->To + 1)
                          : QString("No span here"));
    for (const TEase ease : Eases) {
        QAction* item = menu->addAction(EaseText(ease));
        item->setObjectName(QString("trackEase") + EaseName(ease));
        item->setCheckable(true);
        item->setChecked(span && span->Ease == ease);
        // Without a span the eases stay listed, but disabled and unchecked.
        item->setEnabled(span.has_value());
        connect(item, &QAction::triggered, this,
                [this, section, frame, ease] { emit SpanEaseChosen(section, frame, ease); });
    }
    return menu;
}

void CTimeline::contextMenuEvent(QContextMenuEvent* event) {
    const std::optional<std::size_t> section = TrackAt(event->pos().y());
    const int frame = FrameAt(event->pos().x());
    if (!section || frame < 0) {
        return;
    }
    event->accept();
    // The temporary menu lives until the end of this statement, and exec() returns only once the
    // menu has closed, so its actions are delivered before it is destroyed.
    CreateTrackMenu(*section, std::uint32_t(frame))->exec(event->globalPos());
}

// The one way from input to the document. A frame of -1, as FrameAt gives beyond the cells, does
// nothing.
void CTimeline::Pick(int frame, bool extend) {
    if (frame < 0) {
        return;
    }
    // Sent before the document changes, so that playback has been stopped by the time the new
    // frame is set, and sent even if the frame turns out to be the current one.
    emit FramePicked();
    if (extend) {
        // A plain click on the current frame still counts while several frames are selected: with
        // frames 3 to 6 selected and 3 current, clicking 3 sets it again. It is skipped only when
        // one frame alone is selected.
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
    // Shift is read at the press and holds for the whole drag, so letting go of it halfway doesn't
    // change what the drag does.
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
    // With ten frames, x = -40 gives frame 0 and x = 500 gives frame 9. No frames must be handled
    // apart, since std::clamp needs its lower bound not to exceed the upper.
    const int frame = frames == 0 ? -1 : std::clamp(x / CellWidth, 0, frames - 1);
    // Moves within the current frame's cell are dropped, so a drag doesn't announce the same frame
    // again and again.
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
    // Only the arrows alone (or with Shift) step: with Alt, Ctrl or Meta they belong to the
    // window's commands, and a command that cannot run must not move the frame instead.
    if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept(); // not even the scroll area around the strip takes an arrow
    const Qt::KeyboardModifiers others = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    if (event->modifiers() & others) {
        return;
    }
    const int frames = int(Doc.FrameCount());
    const int target = int(Doc.CurrentFrame()) + (event->key() == Qt::Key_Left ? -1 : 1);
    // Stepping stops at either end and does not wrap round.
    if (frames > 0 && target >= 0 && target < frames) {
        Pick(target, event->modifiers() & Qt::ShiftModifier);
    }
}

} // namespace quolm
