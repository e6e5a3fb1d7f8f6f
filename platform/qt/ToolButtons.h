#pragma once
// The small tool buttons of the editors' bars: a name tests find it by, a caption, a hint.

#include <QSize>
#include <QString>

class QToolButton;
class QWidget;

namespace quolm {

struct TToolButtonLook {
    QSize Size;             // fixed; an empty size lets the layout choose
    bool Checkable = false; // a tool that stays down while it is chosen
};

QToolButton* MakeToolButton(const char* name, const QString& text, const QString& hint,
                            QWidget* parent, const TToolButtonLook& look);

} // namespace quolm
