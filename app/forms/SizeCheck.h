#pragma once
// The check every section-size box passes: a whole decimal integer in 1..255.

#include <QString>
#include <optional>

class QLineEdit;

namespace quolm {

// The value of a text that is, as a whole, a decimal integer (an optional sign, then digits).
std::optional<int> ParseInteger(const QString& text);

// The value of a valid size text, or nothing.
std::optional<int> ParseSize(const QString& text);

// The size in box; when it is not valid, shows "<axis> must be an integer number between 1 and
// 255" as an error box and focuses the box.
std::optional<int> CheckSizeBox(QLineEdit& box, char axis);

} // namespace quolm
