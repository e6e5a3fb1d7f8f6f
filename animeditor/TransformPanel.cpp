/*
 * Builds one number box per row of a table and keeps the boxes in step with the first selected
 * section's matrix in the current frame. Refresh copies the matrix into the boxes with their
 * signals blocked; an edit travels from a box through OnEdited to the Set callback, after which
 * Refresh reads the document back. The panel holds the document as const, so changes leave it
 * through Set alone. Shown and Typed remember each box's last text and whether the user has typed
 * since, which separates real edits from rounding.
 */
#include "animeditor/TransformPanel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "animeditor/NumberBox.h"

namespace quolm {
namespace {

// One box's settings. Rows are found by the number's enum value, so a row out of that order would
// make its box edit a different number.
struct TBoxSpec {
    const char* Name;
    const char* Label;
    double Low, High, Step;
    int Decimals;
    const char* Tip;
};

// In the order of TTransformNumber.
constexpr TBoxSpec Specs[TransformNumberCount] = {
    {"translationX", "x", -1e6, 1e6, 1, 3,
     "Translation along the model's x axis, in the file's units"},
    {"translationY", "y", -1e6, 1e6, 1, 3,
     "Translation along the model's y axis, in the file's units"},
    {"translationZ", "z", -1e6, 1e6, 1, 3,
     "Translation along the model's z axis, in the file's units"},
    {"rotationX", "about x", -360, 360, 5, 2, "Turn about the model's x axis, in degrees (first)"},
    {"rotationY", "about y", -360, 360, 5, 2, "Turn about the model's y axis, in degrees (second)"},
    {"rotationZ", "about z", -360, 360, 5, 2, "Turn about the model's z axis, in degrees (last)"},
    {"scale", "scale", -1000, 1000, 0.1, 4, "The scale of all three axes"},
};

} // namespace

CTransformPanel::CTransformPanel(const CHVADoc& doc, SetHandler set, QWidget* parent)
    : QWidget(parent), Doc(doc), Set(std::move(set)), Title(new CElidedLabel(this)) {
    setObjectName("transformPanel");
    Title->setObjectName("transformCaption");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Title);
    const char* const groups[] = {"Translation", "Rotation", "Scale"};
    QFormLayout* form = nullptr;
    for (int k = 0; k < TransformNumberCount; ++k) {
        // Indices 0, 3 and 6 each open a group, and k / 3 picks its title: 6 / 3 = 2 gives
        // "Scale".
        if (k == 0 || k == 3 || k == 6) {
            auto* group = new QGroupBox(groups[k / 3], this);
            form = new QFormLayout(group);
            layout->addWidget(group);
        }
        const TBoxSpec& spec = Specs[k];
        auto* box = new CNumberBox(spec.Decimals, this);
        box->setObjectName(spec.Name);
        box->setRange(spec.Low, spec.High);
        box->setSingleStep(spec.Step);
        box->setToolTip(spec.Tip);
        // A typed number counts when it is finished (Enter or leaving the box); the arrows and
        // the wheel count at each step.
        box->setKeyboardTracking(false);
        // Indices 3 to 5 are the angles. With wrapping, a step up from 360 carries on at -360, the
        // same direction, instead of stopping.
        if (k >= 3 && k < 6) {
            box->setSuffix("°");
            box->setWrapping(true);
        }
        const TTransformNumber number = TTransformNumber(k);
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, number] { OnEdited(number); });
        // Typed, even when it is the text shown (the number rounded as shown is then meant).
        connect(box->findChild<QLineEdit*>(), &QLineEdit::textEdited, this,
                [this, k] { Typed[std::size_t(k)] = true; });
        form->addRow(spec.Label, box);
        Boxes[std::size_t(k)] = box;
    }
    layout->addStretch(1);
    // Needs every entry of Boxes filled, since Refresh goes through them all.
    Refresh();
}

void CTransformPanel::OnUpdate(int hint) {
    // Other changes skip the refresh, so a number still being typed is not overwritten by them.
    if (hint == HintAll || (hint & (HintFrame | HintSelection | HintMatrices | HintNames))) {
        Refresh();
    }
}

void CTransformPanel::Refresh() {
    // Stays at the size of the list when nothing is selected, which then fails the bounds check
    // below and leaves the boxes disabled at 0.
    std::size_t first = Doc.Selected().size();
    for (std::size_t s = 0; s < Doc.Selected().size(); ++s) {
        if (Doc.Selected()[s]) {
            first = s;
            break;
        }
    }
    const bool shown = first < Doc.SectionCount() && Doc.CurrentFrame() < Doc.FrameCount();
    TTransformNumbers numbers;
    if (shown) {
        numbers = NumbersOfMatrix(Doc.Animation().Transform(Doc.CurrentFrame(), first));
        const std::string& name = Doc.Animation().SectionName(first);
        QString text = QString("%1 in frame %2")
                           .arg(QString::fromLatin1(name.data(), qsizetype(name.size())))
                           .arg(Doc.CurrentFrame() + 1);
        if (Doc.SelectedCount() > 1) {
            text += QString(" (and %1 more selected)").arg(Doc.SelectedCount() - 1);
        }
        Title->setText(text);
    } else {
        Title->setText("No section selected");
    }
    Title->setToolTip(Title->text());
    for (int k = 0; k < TransformNumberCount; ++k) {
        QDoubleSpinBox* box = Boxes[std::size_t(k)];
        // Without this, setValue would emit valueChanged and run OnEdited, turning a mere display
        // update into an edit of the document.
        const QSignalBlocker quiet(box);
        box->setEnabled(shown);
        box->setValue(shown ? numbers.Values[k] : 0.0);
        // Read back after setValue, so it holds the text as rounded by the box: a scale of
        // 0.123456 is kept here with four decimals, as 0.1235.
        Shown[std::size_t(k)] = box->text();
        Typed[std::size_t(k)] = false;
    }
}

// Runs for finished typing and for steps alike. With 1.23456 shown as 1.235, leaving the box
// untouched sets nothing, while typing 1.235 over it marks the box as typed and passes that value
// to Set.
void CTransformPanel::OnEdited(TTransformNumber number) {
    QDoubleSpinBox* box = Box(number);
    // Leaving a box without typing gives back the text shown, which is rounded: that changes
    // nothing, and the box shows the number as it is again.
    if (!Typed[std::size_t(number)] && box->text() == Shown[std::size_t(number)]) {
        Refresh();
        return;
    }
    Set(number, box->value());
    Refresh(); // also when nothing changed: the box shows the matrix again
}

} // namespace quolm
