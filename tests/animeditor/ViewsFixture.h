#pragma once
// Fennick's window with a small document for the views' tests: two one-voxel sections side by
// side, three frames of identity matrices, and the mouse and wheel events a user sends.

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>

#include "animeditor/AnimationBrowser.h"
#include "animeditor/HVABar.h"
#include "animeditor/HVAViewBase.h"
#include "animeditor/HVAViews.h"
#include "animeditor/MainFrame.h"
#include "tests/animation/AnimationTestUtil.h"

namespace quolm::test {

inline constexpr int XZPane = 2; // identity orientation: view x is model x, view z is model z
inline constexpr float Scale = 1.0f / 12.0f;

class HVAViewsTest : public ::testing::Test {
public:
    // Two sections of one voxel each, one model unit per voxel, section 1 ten units to the
    // right of section 0; three frames of identity matrices, frame 1 shown. Scale 1 / 12, the
    // games' own, with which a drag follows the mouse exactly.
    void SetUp() override {
        Frame = std::make_unique<CMainFrame>(CMainFrame::TBuild::Full);
        Frame->resize(1200, 900);
        Frame->show();
        auto model = ModelOfSections(2);
        for (int s = 0; s < 2; ++s) {
            TVoxelSection& section = *model->Sections[std::size_t(s)];
            section.Tailer.Scale = Scale;
            for (int j = 0; j < 3; ++j) {
                section.Tailer.MinBounds[j] = j == 0 ? 10.0f * float(s) : 0.0f;
                section.Tailer.MaxBounds[j] = section.Tailer.MinBounds[j] + float(section.Size(j));
            }
            section.SetVoxel(0, 0, 0, {std::uint8_t(5 + s), 0, 0, 1});
        }
        VoxelAnimation animation;
        animation.Resize(3, 2);
        for (std::uint32_t s = 0; s < 2; ++s) {
            animation.SetSectionName(s, model->Sections[s]->GetName());
        }
        Doc().TakeAnimation(std::move(model), std::move(animation));
        Doc().ShowFrame(1);
        QApplication::processEvents();
    }
    void TearDown() override { Frame.reset(); }

    CHVADoc& Doc() { return Frame->Document(); }
    CHVAViewBase* View(int pane) { return Frame->Views()->View(pane); }
    void Trigger(const std::string& name) {
        ASSERT_NE(Frame->Action(name), nullptr) << name;
        Frame->Commands().Run(name); // as its menu item runs it: not while disabled
    }

    // Window point of logical (ux, uy) in a view at zoom 3.
    QPoint PointOf(CHVAViewBase* v, int ux, int uy) {
        return {v->width() / 2 + 3 * ux + 1, v->height() / 2 + 3 * uy + 1};
    }
    static void Mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::KeyboardModifiers mods = {}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, mods);
        QApplication::sendEvent(w, &event);
    }
    void Click(QWidget* w, QPoint p, Qt::KeyboardModifiers mods = {}) {
        Mouse(w, QEvent::MouseButtonPress, p, mods);
        Mouse(w, QEvent::MouseButtonRelease, p, mods);
    }
    void Drag(QWidget* w, QPoint from, QPoint to) {
        Mouse(w, QEvent::MouseButtonPress, from);
        Mouse(w, QEvent::MouseMove, to);
        Mouse(w, QEvent::MouseButtonRelease, to);
    }
    static void Wheel(QWidget* w, int delta) {
        QWheelEvent event(QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &event);
    }
    static std::vector<bool> Flags(std::initializer_list<bool> flags) { return flags; }

    std::unique_ptr<CMainFrame> Frame;
};

} // namespace quolm::test
