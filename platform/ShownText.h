#pragma once
// Names taken from files (section names, Latin-1) made fit to be shown: every control character
// (C0, DEL and C1) shows as \xHH and a backslash as \\, so that no name moves the text about,
// hides a part of itself or passes for another. The window's lists and the command line show
// names alike.

#include <string>

namespace quolm {

// Latin-1 in, Latin-1 out.
std::string ShownName(const std::string& latin1);

} // namespace quolm
