// The HVA plug-in through the real window: the activation check, Model > HVA with a test
// build of the library, and Help > About HVA Plugin.

#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <chrono>
#include <dlfcn.h>

#include "../plugin/PluginTestSupport.h"
#include "WindowFixture.h"

namespace quolm::test {
namespace {

// Runs the plug-in commands on a real window whose plug-in folder is a scratch folder, PluginDir,
// and swaps the library file there to see what the window makes of each. The results are read from
// the actions' states, the message boxes and the files that the library or the recording editor
// writes. The editor runs on after the command that started it has returned, so WaitUntilClosed
// has to come before its record or its temporary folder is examined.
class PluginCommands : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Folders = std::make_unique<PluginFolders>(); // after the window's folder is made
        PluginDir = Dir / "program folder";
        fs::create_directories(PluginDir);
        Window->StandIns.PluginFolder = PluginDir.string();
    }

    void TearDown() override {
        // A test that stopped at a failed ASSERT may leave the editor open, so it is waited for
        // while the window and the folders still exist.
        WaitUntilClosed();
        // The environment belongs to the whole process; left set, these would reach the tests that
        // follow.
        unsetenv("QUOLM_RECORDER_WAIT");
        unsetenv("QUOLM_ABOUT_RECORD");
        Folders.reset();
        WindowTest::TearDown();
    }

    // Puts `library` where the window looks for the plug-in; none when empty.
    void InstallPlugin(const std::string& library) {
        // copy_file throws when the target exists, so the old library goes first. Removing a file
        // that is not there is no error.
        fs::remove(PluginDir / "libOstrand.so");
        if (!library.empty()) {
            fs::copy_file(library, PluginDir / "libOstrand.so");
        }
    }

    void WaitUntilClosed() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Window->AnimationEditorOpen() && std::chrono::steady_clock::now() < end) {
            // qWait runs the event loop, so the window can go on handling events while the test
            // waits.
            QTest::qWait(10);
        }
        ASSERT_FALSE(Window->AnimationEditorOpen());
    }

    fs::path OpenModelWithBlanks() {
        const fs::path folder = Dir / "my models";
        fs::create_directories(folder);
        const fs::path model = folder / "tank one.vxl";
        // Throws if the copy is already there, so call this once per test.
        fs::copy_file(Sample(), model);
        Window->OpenVoxel(model.string());
        return model;
    }

    std::unique_ptr<PluginFolders> Folders; // TMPDIR and the recording editor's file
    fs::path PluginDir;
};

TEST_F(PluginCommands, ActivationFollowsTheLibraryBesideTheProgram) {
    // The rows run in order on one window and build on each other: the same library gives About
    // false in the second row and true in the fourth, because the third has shown the item in
    // between.
    const struct {
        std::string Library;
        bool HVA;
        bool About;
    } cases[] = {
        {"", false, false},
        {OSTRAND_TEST_LIBRARY, true, false},
        {OSTRAND_ABOUT_ONLY_LIBRARY, false, true},
        {OSTRAND_TEST_LIBRARY, true, true}, // the about item, once shown, stays
        {"", false, true},
    };
    for (const auto& c : cases) {
        InstallPlugin(c.Library);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(Window.get(), &activate);
        EXPECT_EQ(Action("mnuModelHVA")->isEnabled(), c.HVA) << c.Library;
        EXPECT_EQ(Action("ToolButton5")->isEnabled(), c.HVA) << c.Library;
        EXPECT_EQ(Action("AboutHVAPlugin")->isVisible(), c.About) << c.Library;
    }
    // A folder that is not absolute is never looked up, not even in the working folder.
    InstallPlugin(OSTRAND_TEST_LIBRARY);
    const fs::path before = fs::current_path();
    // The library does lie in the working folder now, so a lookup of "." would find it and enable
    // the command.
    fs::current_path(PluginDir);
    Window->StandIns.PluginFolder = ".";
    Window->FormActivate();
    fs::current_path(before);
    EXPECT_FALSE(Action("mnuModelHVA")->isEnabled());
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(PluginCommands, MessagesOfTheHvaAndAboutCommands) {
    const fs::path aboutRecord = Dir / "about.txt";
    setenv("QUOLM_ABOUT_RECORD", aboutRecord.c_str(), 1);
    Window->mnuModelHVAClick(); // no model open
    OpenModelWithBlanks();
    InstallPlugin("");
    Window->mnuModelHVAClick(); // the library has gone: nothing happens
    Window->AboutHVAPluginClick();
    InstallPlugin(OSTRAND_ABOUT_ONLY_LIBRARY);
    Window->mnuModelHVAClick();
    Window->AboutHVAPluginClick();
    InstallPlugin(OSTRAND_TEST_LIBRARY);
    Window->AboutHVAPluginClick();
    // Six calls give four messages: HVA without the library is silent, and About with the
    // about-only library shows that library's own box instead.
    const std::vector<std::string> texts = {
        "Open a file first", "ERROR: Cannot load DLL library!\rOstrand.dll",
        "ERROR: Cannot find correct DLL library!", "ERROR: Cannot find correct DLL library!"};
    ASSERT_EQ(Boxes.Texts(), texts);
    EXPECT_EQ(Boxes.Shown[0].Type, TMsgDlgType::mtInformation);
    EXPECT_EQ(Boxes.Shown[1].Type, TMsgDlgType::mtError);
    EXPECT_EQ(Boxes.Shown[2].Type, TMsgDlgType::mtPlain);
    EXPECT_EQ(Slurp(aboutRecord), "about\n"); // the library's own about box ran once
    // No record means that the recording editor never ran.
    EXPECT_FALSE(fs::exists(Folders->Record));
}

TEST_F(PluginCommands, WindowPaintsButTakesNoCommandsWhileTheEditorIsOpen) {
    InstallPlugin(OSTRAND_TEST_LIBRARY);
    const fs::path model = OpenModelWithBlanks();
    const fs::path release = Dir / "release";
    // Set before the start, so that the editor finds it; the file itself is made only when the
    // editor may finish.
    setenv("QUOLM_RECORDER_WAIT", release.c_str(), 1);
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    // The library was installed after the window was made, and trigger() does nothing on a
    // disabled action, so the activation check has to run first.
    Window->FormActivate();
    const std::string cursor = Child<QLabel>("pnlX")->text().toStdString();

    Action("ToolButton5")->trigger(); // returns while the editor is still open
    ASSERT_TRUE(Window->AnimationEditorOpen());
    EXPECT_EQ(Window->statusBar()->currentMessage(), "The animation editor is open");
    EXPECT_FALSE(Window->menuBar()->isEnabled());
    int paints = 0;
    const auto paint = Window->Views().Box(0)->OnPaint;
    Window->Views().Box(0)->OnPaint = [&](TPaintBox& box, TCanvas& canvas) {
        ++paints;
        paint(box, canvas);
    };
    // update() only schedules a paint; the wait below lets it happen.
    Window->Views().Box(0)->update();
    QTest::qWait(50);
    EXPECT_GT(paints, 0);
    // The views still show the model.
    const TCanvas& view = Painted(0);
    bool modelShown = false;
    for (int y = 0; y < view.Height() && !modelShown; ++y) {
        for (int x = 0; x < view.Width() && !modelShown; ++x) {
            modelShown = view.PixelAt(x, y) != ButtonFaceColour;
        }
    }
    EXPECT_TRUE(modelShown);
    // Shortcuts, keys, a second start and closing are all refused meanwhile.
    QTest::keyClick(Window.get(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClicks(Window.get(), "X");
    // Called directly, this gets past the disabled menu bar, so the handler itself has to refuse.
    Window->mnuModelHVAClick();
    EXPECT_FALSE(Window->close());
    EXPECT_EQ(OpenDialogs, 0);
    EXPECT_EQ(Child<QLabel>("pnlX")->text().toStdString(), cursor);

    std::ofstream(release).put('\n');
    WaitUntilClosed();
    const TRecord record = ReadRecord(Folders->Record);
    // The program's name and one argument make 2: the blank in "tank one.hva" did not split it.
    EXPECT_EQ(record.at("argc"), std::vector<std::string>{"2"}); // started once
    EXPECT_EQ(record.at("arg"), std::vector<std::string>{"tank one.hva"});
    EXPECT_EQ(record.at("cwd"), std::vector<std::string>{model.parent_path().string()});
    EXPECT_TRUE(EntriesIn(Folders->Temp).empty());
    EXPECT_TRUE(Window->statusBar()->currentMessage().isEmpty());
    EXPECT_TRUE(Window->menuBar()->isEnabled());
    EXPECT_TRUE(Boxes.Shown.empty());
    // The library was released, and the window takes commands again.
    EXPECT_EQ(dlopen((PluginDir / "libOstrand.so").c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    // The same shortcut that opened no dialog above opens one now, so it was the open editor that
    // held it back.
    QTest::keyClick(Window.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(OpenDialogs, 1);
}

TEST_F(PluginCommands, FailedStartIsReportedAndLeavesNothingBehind) {
    InstallPlugin(OSTRAND_BROKEN_LIBRARY);
    OpenModelWithBlanks();
    Window->mnuModelHVAClick();
    WaitUntilClosed();
    // An ASSERT, because the next line indexes the first box.
    ASSERT_EQ(Boxes.Texts(), std::vector<std::string>{"CreateProcess error:8"});
    EXPECT_EQ(Boxes.Shown[0].Type, TMsgDlgType::mtError);
    EXPECT_TRUE(EntriesIn(Folders->Temp).empty());
    EXPECT_TRUE(Window->menuBar()->isEnabled());
}

} // namespace
} // namespace quolm::test
