#pragma once
// Fennick's window on a document of ten frames, each section's matrix telling its frame, with
// its settings in a scratch folder of the test's own; and the mouse and key events a user
// sends to the timeline and the panels.

#include <QApplication>
#include <QMouseEvent>
#include <QSettings>
#include <filesystem>
#include <gtest/gtest.h>

#include "animeditor/MainFrame.h"
#include "animeditor/Timeline.h"
#include "animeditor/TimelinePane.h"
#include "animeditor/TransformPanel.h"
#include "tests/animation/AnimationTestUtil.h"
#include "tests/support/ScratchFolder.h"

namespace quolm::test {

class EditorTest : public ::testing::Test {
public:
    void SetUp() override {
        Dir = MakeScratchFolder("fennick-editor");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString((Dir / "config").string()));
        OpenWindow();
    }
    void TearDown() override {
        Frame.reset();
        std::filesystem::remove_all(Dir);
    }

    // A fresh window with two sections of one voxel each and ten frames: section s of frame f
    // translated by (12 f, 0, 120 s), a voxel (at the games' scale of 1 / 12) a frame, so that
    // each matrix names its frame and section.
    void OpenWindow() {
        Frame.reset();
        Frame = std::make_unique<CMainFrame>(CMainFrame::TBuild::Full);
        Frame->resize(1400, 900);
        Frame->show();
        auto model = ModelOfSections(2);
        for (std::uint32_t s = 0; s < 2; ++s) {
            TVoxelSection& section = *model->Sections[s];
            section.Tailer.Scale = 1.0f / 12;
            for (int j = 0; j < 3; ++j) {
                section.Tailer.MinBounds[j] = 0;
                section.Tailer.MaxBounds[j] = float(section.Size(j));
            }
            section.SetVoxel(0, 0, 0, {std::uint8_t(5 + s), 0, 0, 1});
        }
        VoxelAnimation animation;
        animation.Resize(10, 2);
        for (std::uint32_t s = 0; s < 2; ++s) {
            animation.SetSectionName(s, model->Sections[s]->GetName());
            for (std::uint32_t f = 0; f < 10; ++f) {
                animation.SetTransform(f, s, Translation({12.0f * float(f), 0, 120.0f * float(s)}));
            }
        }
        Doc().TakeAnimation(std::move(model), std::move(animation));
        QApplication::processEvents();
    }

    CHVADoc& Doc() { return Frame->Document(); }
    void Trigger(const std::string& name) {
        ASSERT_NE(Frame->Action(name), nullptr) << name;
        Frame->Commands().Run(name); // as its menu item runs it: not while disabled
    }
    // The frame each frame's matrix of section 0 came from, in order.
    std::vector<int> FrameTags() {
        std::vector<int> tags;
        for (std::uint32_t f = 0; f < Doc().FrameCount(); ++f) {
            tags.push_back(int(Doc().Animation().Transform(f, 0)[3] / 12));
        }
        return tags;
    }
    CTimeline* Strip() { return Frame->Timeline()->Strip(); }
    // A left-button event at the middle of frame f's cell in the timeline.
    void TimelineMouse(QEvent::Type type, std::uint32_t f, Qt::KeyboardModifiers mods = {}) {
        const QPoint p = Strip()->CellRect(f).center();
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(p), Strip()->mapToGlobal(QPointF(p)), button, held, mods);
        QApplication::sendEvent(Strip(), &event);
    }
    void ClickFrame(std::uint32_t f, Qt::KeyboardModifiers mods = {}) {
        TimelineMouse(QEvent::MouseButtonPress, f, mods);
        TimelineMouse(QEvent::MouseButtonRelease, f, mods);
    }

    std::filesystem::path Dir;
    std::unique_ptr<CMainFrame> Frame;
};

} // namespace quolm::test
