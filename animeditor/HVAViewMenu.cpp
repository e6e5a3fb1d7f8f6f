// The view's context menu: directions, zooms, the frame navigation and the turns.

#include <QMenu>

#include "animeditor/HVAViewBase.h"
#include "animeditor/HVAViewCommands.h"
#include "animeditor/HVAViews.h"

namespace quolm {

// Builds a new menu on each call, so the check marks fit the zoom at that moment. Its direction,
// zoom and turn entries act on this view, not on whichever is active. The caller owns the menu.
std::unique_ptr<QMenu> CHVAViewBase::CreateContextMenu() {
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName("hvaViewContextMenu");
    QMenu* from = menu->addMenu("View &from");
    for (const TDirectionItem& item : DirectionItems) {
        const THvaDirection direction = item.Direction;
        from->addAction(item.Text, this, [this, direction] { SetDirection(direction); });
    }
    QMenu* zoom = menu->addMenu("&Zoom");
    // An index into ZoomItems, not a zoom: 2 marks x4.
    const int checked = CheckedZoomItem(View.Zoom);
    for (int k = 0; k < int(std::size(ZoomItems)); ++k) {
        const int value = ZoomItems[k].Zoom;
        QAction* a = zoom->addAction(ZoomItems[k].Text, this, [this, value] { SetZoom(value); });
        a->setCheckable(true);
        a->setChecked(k == checked);
    }
    QMenu* frame = menu->addMenu("F&rame");
    // addActions does not take ownership, so these shared actions live on when the menu is
    // deleted.
    frame->addActions(Views.FrameActions);
    QMenu* rotate = menu->addMenu("Rotate &view");
    for (const TTurnItem& item : TurnItems) {
        const THvaTurn turn = item.Turn;
        rotate->addAction(item.Text, this, [this, turn] { Turn(turn); });
    }
    return menu;
}

} // namespace quolm
