/*
 * Gives the panel a spin box that keeps more decimals than it shows and a label that elides its
 * text to the width it is given.
 */
#include "animeditor/NumberBox.h"

#include <QPainter>

namespace quolm {

CNumberBox::CNumberBox(int shownDecimals, QWidget* parent)
    : QDoubleSpinBox(parent), Shown(shownDecimals) {
    // The value is rounded to these decimals, the text to the shown ones.
    setDecimals(KeptDecimals);
}

QString CNumberBox::textFromValue(double value) const {
    QString text = locale().toString(value, 'f', Shown);
    // QLocale puts group separators in by itself: 1234.5 would read "1,234.500" in an English
    // locale, and becomes "1234.500" here.
    if (!isGroupSeparatorShown()) {
        text.remove(locale().groupSeparator());
    }
    return text;
}

double CNumberBox::valueFromText(const QString& text) const {
    QString number = text;
    if (!suffix().isEmpty() && number.endsWith(suffix())) {
        number.chop(suffix().size());
    }
    number.remove(locale().groupSeparator());
    bool ok = false;
    const double value = locale().toDouble(number.trimmed(), &ok);
    // Text that is no number yields the present value, so a bad entry changes nothing.
    return ok ? value : this->value();
}

CElidedLabel::CElidedLabel(QWidget* parent) : QLabel(parent) {
    setWordWrap(false);
    // The width hint is ignored and the hint itself is 0 wide, so a long text cannot push the
    // layout.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize CElidedLabel::sizeHint() const {
    return {0, fontMetrics().height() + 2 * margin() + 2};
}

QSize CElidedLabel::minimumSizeHint() const {
    return sizeHint();
}

void CElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

} // namespace quolm
