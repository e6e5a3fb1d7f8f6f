#pragma once
// The real main window on the offscreen platform, with the modal dialogs answered by the test.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

#include "app/ColourPanel.h"
#include "app/FrmMain.h"
#include "app/PaintBox.h"
#include "app/Preview3DPanel.h"
#include "app/SectionCommands.h"
#include "app/SliceViews.h"
#include "app/ToolPanel.h"
#include "app/ViewNavigator.h"
#include "app/forms/FormNewVxlUnit.h"
#include "app/forms/FrmNewProject.h"
#include "platform/MessageBox.h"
#include "platform/qt/CommandTable.h"
#include "resources/Resources.h"
#include "tests/support/ScratchFolder.h"

namespace quolm::test {

namespace fs = std::filesystem;

class WindowTest : public ::testing::Test {
protected:
    // What the window shows of the active section: its cursor, views, pan and zoom.
    TSectionEditorState& Shown() { return *Window->Editor().State(); }
    void SetUp() override {
        Dir = MakeScratchFolder("window");
        Window = std::make_unique<TFrmMain>();
        Window->StandIns.SplashEnabled = false;
        Window->StandIns.ChooseOpenFile = [this](const QString&, const QString&) {
            ++OpenDialogs;
            return OpenAnswer;
        };
        Window->StandIns.ChooseSaveFile = [this](const QString& title, const QString&) {
            SaveDialogTitles.push_back(title.toStdString());
            return SaveAnswer;
        };
        Window->StandIns.RunSizeDialog = [this](TFrmNew& dialog) {
            dialog.FormActivate();
            if (SizeAnswer.empty()) {
                dialog.btnCancelClick();
                return;
            }
            dialog.txtNewX->setText(QString::number(SizeAnswer[0]));
            dialog.txtNewY->setText(QString::number(SizeAnswer[1]));
            dialog.txtNewZ->setText(QString::number(SizeAnswer[2]));
            dialog.btnOKClick();
        };
        // File > New takes the empty model unless a test chooses otherwise.
        Window->StandIns.RunNewProjectDialog = [](TFrmNewProject& dialog) { dialog.BtnOKClick(); };
        Window->resize(1000, 700);
        Window->show();
        QApplication::processEvents();
    }

    void TearDown() override {
        Window->Document().SetChanged(false); // no question when the window closes
        Window.reset();
        fs::remove_all(Dir);
        // A test that leaves a recovery copy must not have the next window offer it.
        if (const char* state = std::getenv("XDG_STATE_HOME")) {
            fs::remove_all(fs::path(state) / "Quolm" / "recovery");
        }
    }

    static fs::path Sample() { return fs::path(QUOLM_SOURCE_DIR) / "data/samples/sample.vxl"; }

    fs::path CopyOfSample(const std::string& name = "sample.vxl") {
        const fs::path copy = Dir / name;
        fs::copy_file(Sample(), copy, fs::copy_options::overwrite_existing);
        return copy;
    }

    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Writes a model of one Red Alert 2 section of the given size, filled by `fill`, into the
    // test folder and opens it in the window.
    void OpenOneSection(const std::string& name, int x, int y, int z,
                        const std::function<void(TVoxelSection&)>& fill) {
        TVoxel model;
        const auto& bytes = BuiltinModel();
        model.LoadFromBytes(bytes.data(), bytes.size());
        model.Sections.clear();
        model.Sections.push_back(std::make_unique<TVoxelSection>(name, 0, x, y, z));
        model.Sections[0]->Tailer.NormalsMode = 4;
        fill(*model.Sections[0]);
        const fs::path file = Dir / (name + ".vxl");
        model.SaveToFile(file.string());
        Window->OpenVoxel(file.string());
    }

    // The window's control of that object name.
    template <class T> T* Child(const char* name) const {
        T* child = Window->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // The window's command of that id.
    QAction* Action(const char* id) const {
        QAction* action = Window->Commands().Action(id);
        EXPECT_NE(action, nullptr) << id;
        return action;
    }

    // The pixels of view position v as its paint handler paints them now.
    const TCanvas& Painted(int v) { return Window->Views().Box(v)->Render(); }

    fs::path Dir;
    std::unique_ptr<TFrmMain> Window;
    ScriptedResponder Boxes;
    std::string OpenAnswer, SaveAnswer;
    std::vector<int> SizeAnswer;
    std::vector<std::string> SaveDialogTitles;
    int OpenDialogs = 0;
};

// The window with the sample model open; its active section is the hull, 28 x 18 x 8.
class SampleWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Window->OpenVoxel(CopyOfSample().string());
        ASSERT_TRUE(Window->Editor().IsEditable);
    }
    TVoxelSection& Section() { return *Window->Document().ActiveSection(); }
};

} // namespace quolm::test
