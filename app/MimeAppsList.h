#pragma once
// Edits the [Default Applications] group of a mimeapps.list text, a file every program of the
// desktop shares: only the one desktop entry in the one type's line is added or taken out.

#include <QString>

namespace quolm {

// `entry` first in the type's list of defaults; the others stay after it.
QString AddDefaultApplication(const QString& text, const QString& mimeType, const QString& entry);
// `entry` out of the type's list; the line goes only when nothing else is left in it.
QString RemoveDefaultApplication(const QString& text, const QString& mimeType,
                                 const QString& entry);

} // namespace quolm
