/*
 * Builds a menu of web links from a fixed table, each item opening its address in the user's
 * browser.
 */
#include "app/Sites.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QUrl>

namespace quolm {

namespace {

struct TSite {
    const char* Caption;
    const char* Address;
};

// Menus take a single ampersand as the mark of a shortcut letter, so captions double it to show
// one. The loop below repeats the table's size, so both change together.
constexpr TSite Sites[8] = {
    {"Tiberian Sun (Wikipedia)", "https://en.wikipedia.org/wiki/Command_%26_Conquer:_Tiberian_Sun"},
    {"Red Alert 2 (Wikipedia)", "https://en.wikipedia.org/wiki/Command_%26_Conquer:_Red_Alert_2"},
    {"Command && Conquer Wiki", "https://cnc.fandom.com/wiki/Command_%26_Conquer_Wiki"},
    {"CnCNet: play the classic games online", "https://cncnet.org/"},
    {"ModEnc: the modding encyclopedia", "https://modenc.renegadeprojects.com/"},
    {"ModEnc: the VXL format", "https://modenc.renegadeprojects.com/VXL"},
    {"Project Perfect Mod forums", "https://ppmforums.com/"},
    {"Command && Conquer on Reddit", "https://www.reddit.com/r/commandandconquer/"},
};

} // namespace

void BuildSitesMenu(QMenu* menu) {
    for (int i = 0; i < 8; ++i) {
        // The separator goes in before the fifth entry, splitting the links four and four.
        if (i == 4) {
            menu->addSeparator();
        }
        QAction* item = menu->addAction(Sites[i].Caption);
        item->setObjectName(QString("mnuSite%1").arg(i + 1));
        item->setData(QString(Sites[i].Address));
        const QUrl address(Sites[i].Address);
        // The address is captured by value, since the local one is gone when the item is clicked.
        QObject::connect(item, &QAction::triggered, item,
                         [address] { QDesktopServices::openUrl(address); });
    }
}

} // namespace quolm
