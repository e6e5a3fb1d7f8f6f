#pragma once
// The timeline: a cell for every frame with its number, the frame shown marked, the selected
// frames shaded and a bar under the frames that a move, turn or typed number changes (the
// apply mode); under them a track for each selected section with its key frames as diamonds
// and a line along each span, drawn after its ease. A click shows a frame, a drag scrubs, Shift
// extends the selection; the arrow keys step, Shift with them extends. The right button on a
// track offers the key commands of that section and frame.

#include <QWidget>
#include <optional>

#include "animation/HVADoc.h"

class QMenu;

namespace quolm {

class CTimeline : public QWidget {
    Q_OBJECT
public:
    static constexpr int CellWidth = 28;
    static constexpr int CellHeight = 30;
    static constexpr int BarHeight = 5;
    static constexpr int TrackHeight = 16;

    explicit CTimeline(CHVADoc& doc, QWidget* parent = nullptr);

    void OnUpdate(int hint);
    // The frame of the cell at x, or -1 past the last cell.
    int FrameAt(int x) const;
    QRect CellRect(std::uint32_t frame) const;
    // The tracks, one a selected section, in section order; their rows start at TracksTop().
    std::vector<std::size_t> Tracks() const { return Doc.SelectedSections(); }
    static int TracksTop() { return CellHeight + BarHeight + 2; }
    QRect TrackRect(int track) const;
    // The section of the track at y, if any.
    std::optional<std::size_t> TrackAt(int y) const;
    // The menu of the track of `section` at `frame`: Set Key, Remove Key and the span's eases.
    std::unique_ptr<QMenu> CreateTrackMenu(std::size_t section, std::uint32_t frame);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    const CHVADoc& Document() const { return Doc; }

signals:
    // The user picked a frame (playback stops for it).
    void FramePicked();
    // The key commands of a track's menu, for the window to run as undoable changes.
    void SetKeyChosen(std::size_t section, std::uint32_t frame);
    void RemoveKeyChosen(std::size_t section, std::uint32_t frame);
    void SpanEaseChosen(std::size_t section, std::uint32_t frame, TEase ease);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Pick(int frame, bool extend);
    void PaintTrack(QPainter& painter, int track, std::size_t section, std::uint32_t first,
                    std::uint32_t last);

    CHVADoc& Doc;
    bool Scrubbing = false;
    bool Extending = false;
};

// The words of an ease as the menus show them: "Linear", "Ease in", "Ease out", "Ease in and out".
QString EaseText(TEase ease);

// The tracks' section names, in a column of their own beside the strip, level with its rows
// however it is scrolled.
class CTrackNames : public QWidget {
    Q_OBJECT
public:
    CTrackNames(const CTimeline& strip, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CTimeline& Strip;
};

} // namespace quolm
