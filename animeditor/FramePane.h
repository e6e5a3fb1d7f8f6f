#pragma once
// The right pane until the views come: the current frame's matrices, one row per section,
// read only. Selected sections are shown in bold, hidden ones greyed.

#include <QLabel>
#include <QTableWidget>
#include <QWidget>

#include "animation/HVADoc.h"

namespace quolm {

class CFramePane : public QWidget {
    Q_OBJECT
public:
    explicit CFramePane(const CHVADoc& doc, QWidget* parent = nullptr);

    void OnUpdate(int hint);

    QTableWidget* Table() const { return Matrices; }
    QLabel* Caption() const { return Title; }

private:
    void Refresh();

    const CHVADoc& Doc;
    QLabel* Title;
    QTableWidget* Matrices;
};

} // namespace quolm
