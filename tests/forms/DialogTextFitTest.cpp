/*
 * Shows each dialog under several application font sizes and checks that no visible text is cut
 * off and that nothing shrinks below its design size. A table row supplies the function that
 * builds the dialog and the sizes to hold; the test sets the font, builds and shows the dialog,
 * then walks all its child widgets. For each one in sight, the widget's style is asked where the
 * text goes, and that room is compared with the measured text. The application font is shared by
 * all tests, so it is put back when each one ends.
 */
#include <gtest/gtest.h>

#include "app/forms/FormFullResize.h"
#include "app/forms/FormNewSectionSizeUnit.h"
#include "app/forms/FormNewVxlUnit.h"
#include "app/forms/FormReplaceColour.h"
#include "app/forms/LoadForm.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace quolm {
namespace {

// Each dialog as its command shows it, with the widest texts its boxes take.
struct DialogCase {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* Name;
    // A function rather than a finished widget, because the table is initialised before main runs
    // and Qt allows no widget before the QApplication exists.
    std::function<std::unique_ptr<QWidget>()> Make;
    // A lower bound in pixels, not an exact size: the dialog may grow with the font. A size of {1,
    // 1} asks for practically nothing.
    QSize Design;
    // Controls with a design size of their own, which they keep as their minimum.
    std::function<std::vector<std::pair<QWidget*, QSize>>(QWidget&)> Minimums;
};

// GoogleTest finds this by argument type, so it must stay in the same namespace as DialogCase.
// Without it, failures would print the struct as raw bytes.
void PrintTo(const DialogCase& dialogCase, std::ostream* out) {
    *out << dialogCase.Name;
}

// An unchecked downcast: the widget must really be a Dialog. That holds because each table row
// pairs its Minimums function with a Make that builds the same type.
template <typename Dialog> Dialog& As(QWidget& widget) {
    return static_cast<Dialog&>(widget);
}

// A null layout leaves the dialog as its constructor arranged it.
std::unique_ptr<QWidget> SizeDialog(void (TFrmNew::*layout)()) {
    auto dialog = std::make_unique<TFrmNew>();
    if (layout) {
        (dialog.get()->*layout)();
    }
    dialog->X = dialog->Y = dialog->Z = 255;
    return dialog;
}

std::vector<std::pair<QWidget*, QSize>> SizeGroups(QWidget& widget) {
    auto& dialog = As<TFrmNew>(widget);
    return {{dialog.grpCurrentSize, {97, 97}}, {dialog.grpNewSize, {97, 97}}};
}

std::vector<std::pair<QWidget*, QSize>> NoMinimums(QWidget&) {
    return {};
}

std::vector<std::pair<QWidget*, QSize>> SplashControls(QWidget& widget) {
    auto& form = As<TLoadFrm>(widget);
    return {{form.loading, {145, 16}}, {form.butOK, {33, 17}}};
}

const DialogCase Dialogs[] = {
    {"FullResize",
     [] {
         // Built inside the test, so the controls start out with the font under test.
         auto dialog = std::make_unique<TFrmFullResize>();
         dialog->X = 255; // shows "255", then "Err" for the scaled size
         dialog->Y = 100;
         dialog->Z = 1;
         return dialog;
     },
     {297, 140},
     NoMinimums},
    {"SizeDialog", [] { return SizeDialog(nullptr); }, {216, 140}, SizeGroups},
    {"SizeDialogForResize",
     [] { return SizeDialog(&TFrmNew::LayoutForResize); },
     {216, 140},
     SizeGroups},
    {"SizeDialogForNewFile",
     [] { return SizeDialog(&TFrmNew::LayoutForNewFile); },
     {216, 140},
     [](QWidget& widget) {
         // In this layout one group alone has a minimum to hold, and it is 201 wide instead of 97.
         return std::vector<std::pair<QWidget*, QSize>>{
             {As<TFrmNew>(widget).grpNewSize, {201, 97}}};
     }},
    {"InsertSection",
     [] {
         auto dialog = std::make_unique<TFrmNewSectionSize>();
         dialog->txtName->setText("0123456789ABCDEF");
         dialog->txtX->setText("255");
         return dialog;
     },
     {217, 178},
     NoMinimums},
    {"ReplaceColour", [] { return std::make_unique<TFrmReplaceColour>(); }, {1, 1}, NoMinimums},
    {"Splash", [] { return std::make_unique<TLoadFrm>(); }, {350, 158}, SplashControls},
    {"Notice",
     [] {
         auto form = std::make_unique<TLoadFrm>();
         // The message is set before the test shows the form, so the layout is measured with the
         // text in place.
         form->LayoutAsNotice("Error: Could not read Voxel Header");
         return form;
     },
     {350, 158},
     SplashControls},
    {"About",
     [] {
         auto form = std::make_unique<TLoadFrm>();
         form->LayoutAsAbout();
         return form;
     },
     {350, 158},
     SplashControls},
};

// The application font at a point size for one test (0: the platform's own).
class ApplicationFont {
public:
    explicit ApplicationFont(int pointSize) : Saved(QApplication::font()) {
        if (pointSize > 0) {
            QFont font = Saved;
            font.setPointSize(pointSize);
            QApplication::setFont(font);
        }
    }
    // Runs when the test's scope ends, whether its checks passed or failed, so a large font does
    // not leak into the next test.
    ~ApplicationFont() { QApplication::setFont(Saved); }

private:
    QFont Saved;
};

// Measures the text with its mnemonic marker taken out: "&OK" is as wide as "OK", since the '&' is
// drawn as an underline.
QSize ShownTextSize(const QWidget& control, const QString& text) {
    return control.fontMetrics().size(Qt::TextShowMnemonic, text);
}

// Rebuilds by hand what the button would tell its style, as initStyleOption is protected in Qt's
// button classes. The flat and auto-default features matter because a style may reserve extra room
// around such buttons.
QStyleOptionButton ButtonOption(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = button.rect();
    option.text = button.text();
    if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
        if (push->isFlat()) {
            option.features |= QStyleOptionButton::Flat;
        }
        if (push->autoDefault() || push->isDefault()) {
            option.features |= QStyleOptionButton::AutoDefaultButton;
        }
    }
    return option;
}

// Where the style draws the control's text, and the text; an empty text has nothing to fit.
struct TextPlace {
    QRect Room;
    QString Shown;
    QSize Text;
    // The default lets the branches for controls that never wrap leave this field out.
    bool WordWrap = false;
};

// Tries the kinds of control one after the other, with the room in the control's own coordinates.
// A new kind of control that shows text needs its own branch here, or its text goes unchecked.
TextPlace PlaceOf(const QWidget& control) {
    const QStyle& style = *control.style();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        // An unset indent is -1 in Qt, so it is raised to 0; otherwise it would make the room
        // wider than the label.
        const int margin = label->margin() + std::max(0, label->indent());
        // Only a label with a buddy takes its '&' for a mnemonic.
        const QSize text = label->buddy() ? ShownTextSize(*label, label->text())
                                          : label->fontMetrics().size(0, label->text());
        return {label->contentsRect().adjusted(margin, 0, -margin, 0), label->text(), text,
                label->wordWrap()};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        const QStyleOptionButton option = ButtonOption(*button);
        const QStyle::SubElement contents =
            qobject_cast<const QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
            : qobject_cast<const QCheckBox*>(button)  ? QStyle::SE_CheckBoxContents
                                                      : QStyle::SE_PushButtonContents;
        // For radio buttons and check boxes the style leaves out the indicator, so their text gets
        // less than the full width.
        QRect room = style.subElementRect(contents, &option, button);
        // A push button's text may use the button's whole height: its frame is thin.
        if (contents == QStyle::SE_PushButtonContents) {
            // The top goes first because setTop keeps the bottom edge. With a button 17 high and a
            // top of 3, setting the height first would put the bottom at 19, and moving the top to
            // 0 would then leave a height of 20.
            room.setTop(0);
            room.setHeight(button->height());
        }
        return {room, button->text(), ShownTextSize(*button, button->text())};
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
        // The title and its alignment are filled in separately, since initFrom copies only what
        // any widget has, and the style places the label by them.
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.rect = group->rect();
        option.text = group->title();
        option.textAlignment = group->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        QRect title =
            style.subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        // The style sizes the title's place from the text: its room ends at the group's edge.
        title.setRight(group->rect().right());
        return {title, group->title(), ShownTextSize(*group, group->title())};
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
        QStyleOptionFrame option;
        option.initFrom(box);
        option.rect = box->rect();
        // The style needs the frame width to take the frame off the contents rectangle.
        option.lineWidth = style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        constexpr int TextMargin = 2; // the box keeps this much on each side of its text
        // The text is measured without the mnemonic flag, because an '&' typed into a box is shown
        // as it is.
        return {style.subElementRect(QStyle::SE_LineEditContents, &option, box)
                    .adjusted(TextMargin, 0, -TextMargin, 0),
                box->text(), box->fontMetrics().size(0, box->text())};
    }
    // A default QSize is -1 by -1 and counts as empty, so containers and other controls without a
    // branch are passed over by ExpectTextFits.
    return {};
}

void ExpectTextFits(const QWidget& control) {
    const TextPlace place = PlaceOf(control);
    if (place.Text.isEmpty()) {
        return;
    }
    const std::string name =
        std::string(control.metaObject()->className()) + " \"" + place.Shown.toStdString() + '"';
    // A wrapping label is judged by height alone. A text 300 wide in a room of 145 is no failure
    // in itself, but it needs at least three lines, and those must fit the room's height.
    if (place.WordWrap) {
        const QRect wrapped =
            control.fontMetrics().boundingRect(place.Room, Qt::TextWordWrap, place.Shown);
        EXPECT_LE(wrapped.height(), place.Room.height()) << name << " wraps out of its label";
        return;
    }
    EXPECT_LE(place.Text.width(), place.Room.width()) << name << " is cut at the side";
    EXPECT_LE(place.Text.height(), place.Room.height()) << name << " is cut at the top or bottom";
}

// A control that lies wholly beyond the dialog's edge is out of sight on purpose.
bool InSight(const QWidget& dialog, const QWidget& control) {
    // The corner is mapped to the dialog because a control's own position is relative to its
    // parent, such as a group box. Overlapping by one pixel is enough to count as in sight.
    return QRect(control.mapTo(&dialog, QPoint(0, 0)), control.size()).intersects(dialog.rect());
}

class DialogTextsFit
    : public ::testing::TestWithParam<std::tuple<DialogCase, int /* point size */>> {};

TEST_P(DialogTextsFit, EveryTextShowsWholeAndTheDialogKeepsItsDesignSize) {
    const auto& [dialogCase, pointSize] = GetParam();
    // The font must be set before Make builds the dialog. Being declared first, it is also
    // restored last, after the dialog has been destroyed.
    ApplicationFont font(pointSize);
    const std::unique_ptr<QWidget> dialog = dialogCase.Make();
    // Showing the dialog activates its layout; before that the controls do not have their final
    // sizes.
    dialog->show();

    EXPECT_GE(dialog->width(), dialogCase.Design.width());
    EXPECT_GE(dialog->height(), dialogCase.Design.height());
    for (const auto& [control, design] : dialogCase.Minimums(*dialog)) {
        EXPECT_GE(control->width(), design.width()) << control->metaObject()->className();
        EXPECT_GE(control->height(), design.height()) << control->metaObject()->className();
    }
    if (!dialog->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        // The title bar holds the title beside the window's icon and close button.
        const QFontMetrics metrics = dialog->fontMetrics();
        // With a font 20 high and a title 150 wide, the dialog must be at least 150 + 3 * 20 = 210
        // wide. A frameless form has no title bar and is not held to this.
        EXPECT_GE(dialog->width(),
                  metrics.horizontalAdvance(dialog->windowTitle()) + 3 * metrics.height());
    }

    int checked = 0;
    // The search goes through all levels, so controls inside group boxes are checked too, each
    // against its direct parent.
    for (const QWidget* control : dialog->findChildren<QWidget*>()) {
        // The up-down control shows only its arrows: its own box is hidden behind them.
        if (!control->isVisibleTo(dialog.get()) || !InSight(*dialog, *control) ||
            qobject_cast<const QAbstractSpinBox*>(control->parentWidget())) {
            continue;
        }
        EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
            << control->metaObject()->className() << " reaches past its parent's edge";
        ExpectTextFits(*control);
        ++checked;
    }
    // Guards against a pass in which nearly everything was skipped. Controls without text count as
    // well, since they still had their edges checked.
    EXPECT_GT(checked, 4);
}

// Gives names such as Splash_16pt or Splash_DefaultFont, built from characters GoogleTest accepts.
// Two equal names would be rejected.
std::string CaseName(const ::testing::TestParamInfo<DialogTextsFit::ParamType>& info) {
    const int pointSize = std::get<1>(info.param);
    return std::string(std::get<0>(info.param).Name) + "_" +
           (pointSize ? std::to_string(pointSize) + "pt" : std::string("DefaultFont"));
}

// Nine dialogs at three font sizes make 27 tests; a new table row adds three more.
INSTANTIATE_TEST_SUITE_P(Fonts, DialogTextsFit,
                         ::testing::Combine(::testing::ValuesIn(Dialogs),
                                            ::testing::Values(0, 16, 24)),
                         CaseName);

} // namespace
} // namespace quolm
