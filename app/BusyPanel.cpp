/*
 * Centres a small framed message over a view and paints it at once, so that it can be read while
 * the caller keeps the event loop from running.
 */
#include "app/BusyPanel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace quolm {

TBusyPanel::TBusyPanel(QWidget* host, const QWidget* view)
    : View(view), pnlBusyMsg(new QFrame(host)), lblBusyMsg(new QLabel(pnlBusyMsg)),
      imgBusyMsg(new QLabel(pnlBusyMsg)) {
    pnlBusyMsg->setObjectName("pnlBusyMsg");
    pnlBusyMsg->setFixedSize(217, 49);
    pnlBusyMsg->setFrameShape(QFrame::Panel);
    pnlBusyMsg->setFrameShadow(QFrame::Raised);
    pnlBusyMsg->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(pnlBusyMsg);
    imgBusyMsg->setObjectName("imgBusyMsg");
    imgBusyMsg->setFixedWidth(25);
    lblBusyMsg->setObjectName("lblBusyMsg");
    lblBusyMsg->setAlignment(Qt::AlignCenter);
    row->addWidget(imgBusyMsg);
    row->addWidget(lblBusyMsg, 1);
    pnlBusyMsg->hide();
}

void TBusyPanel::ShowBusyMessage(const QString& text) {
    // The place is worked out at each showing, as the view may have moved or been resized. A view
    // at x 100 and 617 wide puts the panel at 100 + (617 - 217) / 2 = 300.
    pnlBusyMsg->move(View->x() + (View->width() - pnlBusyMsg->width()) / 2,
                     View->y() + (View->height() - pnlBusyMsg->height()) / 2);
    lblBusyMsg->setText(text);
    // The picture is made the first time the panel shows: nobody sees it before.
    if (imgBusyMsg->pixmap().isNull()) {
        imgBusyMsg->setPixmap(pnlBusyMsg->style()->standardPixmap(QStyle::SP_BrowserReload));
    }
    pnlBusyMsg->show();
    pnlBusyMsg->raise();
    // show() leaves the painting to the event loop; repaint() draws now, before the caller goes on
    // working.
    pnlBusyMsg->repaint();
}

void TBusyPanel::HideBusyMessage() {
    pnlBusyMsg->hide();
}

} // namespace quolm
