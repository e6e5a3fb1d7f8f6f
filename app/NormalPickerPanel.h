#pragma once
// The direction picker beside the normals palette (views/DirectionPicker.h), shown in the
// Normals spectrum: the active section's normals on a sphere seen as the editing view sees the
// section, the active normal as an arrow; a click picks the normal nearest to where it falls.

#include <QObject>
#include <functional>

#include "app/EditorContext.h"
#include "views/DirectionPicker.h"

class QWidget;

namespace quolm {

class TPaintBox;

class TNormalPickerPanel : public QObject {
    Q_OBJECT
public:
    TNormalPickerPanel(TEditorContext& context, QWidget* parent);

    TPaintBox* Box() const { return cnvNormalPicker; }
    // Shows it in the Normals spectrum only, and paints it again: the table, the view's
    // direction or the active normal may have changed.
    void Update();
    // The picker as it was last painted.
    const TDirectionPicker& Picker() const { return Sphere; }

    // A normal was clicked.
    std::function<void(int normal)> OnPicked;

private:
    // The table and the axes of the active section's editing view, in the box's size.
    void Prepare();

    TEditorContext& Context;
    TPaintBox* cnvNormalPicker = nullptr;
    TDirectionPicker Sphere;
};

} // namespace quolm
