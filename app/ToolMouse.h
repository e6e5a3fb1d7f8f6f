#pragma once
// The active tool, last in the views' list of mouse handlers: the editing view's presses, moves
// and releases go to the tool session as cells; a release on a side view moves the cursor there.

#include <QLineEdit>
#include <functional>
#include <memory>
#include <optional>

#include "app/EditorContext.h"
#include "app/ViewMouse.h"

namespace quolm {

class TNormalSmoother;
class TSliceViews;

class TToolMouse : public TViewMouseHandler {
public:
    TToolMouse(TEditorContext& context, TSliceViews& views);
    ~TToolMouse() override;

    bool Press(const TViewMouseEvent& e) override;
    bool Move(const TViewMouseEvent& e) override;
    bool Release(const TViewMouseEvent& e) override;

    void cnvView0MouseDown(int px, int py, Qt::MouseButton button, Qt::KeyboardModifiers keys);
    void cnvView0MouseMove(int px, int py, Qt::KeyboardModifiers keys);
    void cnvView0MouseUp(int px, int py, Qt::MouseButton button, Qt::KeyboardModifiers keys);
    void cnvView0Click();
    void SideViewMouseUp(int v, int px, int py, Qt::MouseButton button);

    // The position-debug field that names the cell of each step.
    QLineEdit* PositionField = nullptr;
    // A click in the editing view: the tools' option panels close.
    std::function<void()> OnClick;

private:
    // The editing view's cell under the pixel, named in the position field.
    std::optional<TCell> EditingCell(int px, int py);

    TEditorContext& Context;
    TSliceViews& Views;
    // The surface the smoothing stroke in progress works from.
    std::unique_ptr<TNormalSmoother> Smoother;
    bool PressedInView = false;
};

} // namespace quolm
