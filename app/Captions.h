#pragma once
// The navy caption bars with yellow text of the left bar and the status bar.

class QLabel;
class QString;
class QWidget;

namespace quolm {

QLabel* CaptionBar(const QString& name, const QString& text, QWidget* parent);

} // namespace quolm
