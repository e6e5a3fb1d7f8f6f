#pragma once

class QMenu;

namespace quolm {

// Fills the Sites menu: links to public pages about the games and their modding, opened in the
// user's browser.
void BuildSitesMenu(QMenu* menu);

} // namespace quolm
