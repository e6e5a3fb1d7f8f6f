#pragma once
// The timeline: a cell for every frame with its number, the frame shown marked, the selected
// frames shaded and a bar under the frames that a move, turn or typed number changes (the
// apply mode). A click shows a frame, a drag scrubs, Shift extends the selection; the arrow
// keys step, Shift with them extends.

#include <QWidget>

#include "animation/HVADoc.h"

namespace quolm {

class CTimeline : public QWidget {
    Q_OBJECT
public:
    static constexpr int CellWidth = 28;
    static constexpr int CellHeight = 30;
    static constexpr int BarHeight = 5;

    explicit CTimeline(CHVADoc& doc, QWidget* parent = nullptr);

    void OnUpdate(int hint);
    // The frame of the cell at x, or -1 past the last cell.
    int FrameAt(int x) const;
    QRect CellRect(std::uint32_t frame) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user picked a frame (playback stops for it).
    void FramePicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Pick(int frame, bool extend);

    CHVADoc& Doc;
    bool Scrubbing = false;
    bool Extending = false;
};

} // namespace quolm
