#include "TextFit.h"

#include <QAbstractButton>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace quolm {

namespace {

// A button's text as drawn: a mnemonic's '&' takes no room.
int TextWidth(const QWidget& control, const QString& text) {
    return control.fontMetrics().size(Qt::TextShowMnemonic, text).width();
}

// The style's frame and margins around a push button's text, without the minimum width some
// styles give every button: the design's buttons are narrower than that and their text fits.
QSize PushButtonFitSize(const QPushButton& button) {
    const QStyle& style = *button.style();
    int margins = style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                  2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    if (button.autoDefault() || button.isDefault()) {
        margins += 2 * style.pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, &button);
    }
    return {TextWidth(button, button.text()) + margins, button.sizeHint().height()};
}

} // namespace

QSize TextFitSize(const QWidget& control) {
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        return PushButtonFitSize(*button);
    }
    // A label's, radio button's and check box's own hint is its text, indicator and margins.
    return control.sizeHint();
}

void SetSizeAtLeast(QWidget& control, QSize design) {
    SetSizeAtLeast({&control}, design);
}

void SetSizeAtLeast(std::initializer_list<QWidget*> controls, QSize design) {
    QSize size = design;
    for (const QWidget* control : controls) {
        size = size.expandedTo(TextFitSize(*control));
    }
    for (QWidget* control : controls) {
        control->setFixedSize(size);
    }
}

QSize BoxFitSize(const QLineEdit& box, QSize design, std::initializer_list<const char*> texts) {
    int widest = 0;
    for (const char* text : texts) {
        widest = std::max(widest, box.fontMetrics().horizontalAdvance(QString::fromLatin1(text)));
    }
    // The box's smallest hint holds one widest character inside its frame; the box also keeps
    // two pixels on each side of its text and room for the cursor.
    const QSize frame = box.minimumSizeHint() - QSize(box.fontMetrics().maxWidth(), 0);
    constexpr int TextMargins = 2 * 2 + 1;
    return design.expandedTo(QSize(widest + frame.width() + TextMargins, frame.height()));
}

int TitleFitWidth(const QGroupBox& group) {
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.textAlignment = group.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const int advance = TextWidth(group, group.title());
    // Asked in a group wide enough for any title, the style says how far in it draws the title;
    // the title keeps as much room on its right.
    option.rect = QRect(0, 0, 2 * advance + 100, 100);
    const QRect title = group.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, &group);
    return 2 * title.x() + std::max(advance, title.width());
}

int WindowTitleFitWidth(const QWidget& window) {
    // Window managers draw titles in a bold font of their own, between the icon and up to
    // three buttons with padding around each.
    QFont bold = window.font();
    bold.setBold(true);
    const int text = QFontMetrics(bold).horizontalAdvance(window.windowTitle());
    // Seen under openbox: the title half as wide again as in the window's bold font, and the
    // icon and the buttons five lines of the font wide.
    const int reserve = 5 * window.fontMetrics().height();
    return text + text / 2 + reserve;
}

void FixWindowSize(QWidget& window, QSize design) {
    QLayout& layout = *window.layout();
    window.setFixedSize(design.expandedTo(layout.totalMinimumSize())
                            .expandedTo(QSize(WindowTitleFitWidth(window), 0)));
    layout.activate();
}

} // namespace quolm
