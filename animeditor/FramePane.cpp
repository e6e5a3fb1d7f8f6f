/*
 * Shows the current frame's matrices in a read-only table, with a caption above it. OnUpdate takes
 * the document's change hints and either fills the whole table again from the document or renews
 * the caption alone. The pane keeps no copy of the data, so the document must outlive it.
 */
#include "animeditor/FramePane.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace quolm {

CFramePane::CFramePane(const CHVADoc& doc, QWidget* parent)
    : QWidget(parent), Doc(doc), Title(new QLabel(this)), Matrices(new QTableWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Title);
    layout->addWidget(Matrices);
    Title->setObjectName("frameCaption");
    Matrices->setObjectName("frameMatrices");
    Matrices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Matrices->setSelectionMode(QAbstractItemView::NoSelection);
    Matrices->setColumnCount(12);
    QStringList headers;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Column k holds row k / 4 and column k % 4 of the matrix, the order in which Refresh
            // reads its elements: k = 6 is headed "1,2".
            headers << QString("%1,%2").arg(r).arg(c);
        }
    }
    Matrices->setHorizontalHeaderLabels(headers);
    Matrices->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Refresh();
}

void CFramePane::OnUpdate(int hint) {
    // The hint is compared as a whole: combined with another bit, it leads to a full refresh.
    if (hint != HintInsertedAfter) {
        Refresh();
    } else {
        Title->setText(QString("Frame %1 of %2").arg(Doc.CurrentFrame() + 1).arg(Doc.FrameCount()));
    }
}

void CFramePane::Refresh() {
    const std::uint32_t frames = Doc.FrameCount();
    Title->setText(frames == 0 ? QString("No frames")
                               : QString("Frame %1 of %2").arg(Doc.CurrentFrame() + 1).arg(frames));
    // Without frames there is no matrix to ask for, so the table gets no rows even if sections
    // exist.
    const int sections = frames == 0 ? 0 : int(Doc.SectionCount());
    Matrices->setRowCount(sections);
    for (int s = 0; s < sections; ++s) {
        const std::string& name = Doc.Animation().SectionName(std::size_t(s));
        Matrices->setVerticalHeaderItem(
            s, new QTableWidgetItem(QString::fromLatin1(name.data(), qsizetype(name.size()))));
        const TMatrix& m = Doc.Animation().Transform(Doc.CurrentFrame(), std::size_t(s));
        QFont font = Matrices->font();
        font.setBold(Doc.Selected()[std::size_t(s)]);
        for (int k = 0; k < 12; ++k) {
            // The table owns its items, and setItem deletes the one it replaces, so refreshing
            // again and again leaks nothing.
            auto* item = new QTableWidgetItem(QString::number(double(m[std::size_t(k)]), 'f', 3));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setFont(font);
            if (Doc.Hidden()[std::size_t(s)]) {
                item->setForeground(Qt::gray);
            }
            Matrices->setItem(s, k, item);
        }
    }
}

} // namespace quolm
