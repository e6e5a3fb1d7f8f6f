#pragma once
// The transform panel: the selected sections' translation, rotation (three angles in degrees
// about the model's x, y and z axes, as the views and their readouts name them) and scale in
// the frame shown, for the first selected section. A number typed (or stepped) is set in every
// selected section in the frames of the apply mode, as one undoable change; the other numbers
// of each matrix stay. A number is kept as typed and shown to the field's decimals. The layout
// stays put whatever the caption says.

#include <QDoubleSpinBox>
#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>

#include "animation/HVADoc.h"
#include "animation/TransformParts.h"

namespace quolm {

class CTransformPanel : public QWidget {
    Q_OBJECT
public:
    // Sets one number in the selected sections through the window (one undo step).
    using SetHandler = std::function<void(TTransformNumber number, double value)>;

    CTransformPanel(const CHVADoc& doc, SetHandler set, QWidget* parent = nullptr);

    // Shows the numbers of the frame shown again after a document change.
    void OnUpdate(int hint);
    QDoubleSpinBox* Box(TTransformNumber number) const { return Boxes[std::size_t(number)]; }
    QLabel* Caption() const { return Title; }

private:
    void Refresh();
    void OnEdited(TTransformNumber number);

    const CHVADoc& Doc;
    SetHandler Set;
    QLabel* Title;
    std::array<QDoubleSpinBox*, TransformNumberCount> Boxes{};
    std::array<QString, TransformNumberCount> Shown{}; // the texts the boxes showed last
    std::array<bool, TransformNumberCount> Typed{};    // typed into since
};

} // namespace quolm
