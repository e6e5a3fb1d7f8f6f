// Fennick's main window on the offscreen platform: undo and redo of every kind of change, the
// section list bar, the two File menus, the closing question, New and the recent files.

#include <QApplication>
#include <QDockWidget>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QSettings>
#include <QToolBar>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <unistd.h>

#include "animation/RestPose.h"
#include "animeditor/FramePane.h"
#include "animeditor/HVABar.h"
#include "animeditor/HVAViewBase.h"
#include "animeditor/HVAViews.h"
#include "animeditor/MainFrame.h"
#include "animeditor/NewAnimationWizard.h"
#include "hva/HVA.h"
#include "platform/MessageBox.h"
#include "tests/animation/AnimationTestUtil.h"
#include "tests/animation/WalkerModel.h"

namespace quolm::test {
namespace {

namespace fs = std::filesystem;

// Drives a whole main window through its commands, section rows, dialogs and events, then checks
// the document, the state of the menus and the files on disk. SetUp gives each test a directory of
// its own holding a tank animation and its model, and OpenTank loads that pair into a new window.
// No dialog waits for a user: Boxes answers the message boxes and SaveAnswer stands for the path
// chosen in Save As. OpenWindow replaces Frame, so references to the document, its rows or its
// actions taken before that call must not be used after it.
class MainFrameTest : public ::testing::Test {
public:
    // Process id and test name together make the directory unique, so tests running side by side
    // do not share files. It is cleared first because a run that crashed may have left one behind
    // under the same name.
    void SetUp() override {
        Dir = fs::temp_directory_path() /
              ("quolm-fennick-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir / "config");
        // Must come before the first window is made: setPath has no effect on QSettings objects
        // that already exist. Without it the recent files of these tests would mix with the user's
        // own settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString((Dir / "config").string()));
        WritePair("tank", 3, 2);
    }
    // The window is destroyed while its files and settings folder still exist. The reset also
    // matters because SaveAnswer is declared after Frame and would otherwise be destroyed before
    // the window whose callback reads it.
    void TearDown() override {
        Frame.reset();
        fs::remove_all(Dir);
    }

    std::string Path(const std::string& name) const { return (Dir / name).string(); }

    // Writes an animation and a model with the same base name and the same number of sections,
    // replacing files already there. The assertion leaves only this helper when it fails, so the
    // calling test would run on.
    void WritePair(const std::string& name, std::uint32_t frames, std::uint32_t sections) {
        CHVADoc source;
        MakeTaggedDocument(source, frames, sections);
        ASSERT_TRUE(WriteHVAFile(Path(name + ".hva"), source.Animation()));
        ModelOfSections(sections)->SaveToFile(Path(name + ".vxl"));
    }

    // The new window is fully built before the assignment destroys the old one, so for a moment
    // both exist. The save callback reads SaveAnswer when it is called, so a test may set the path
    // after opening the window.
    void OpenWindow(CMainFrame::TBuild build = CMainFrame::TBuild::Full) {
        Frame = std::make_unique<CMainFrame>(build);
        Frame->ChooseSaveFile = [this](const QString&, const QString&, const QString&) {
            return SaveAnswer;
        };
        Frame->show();
        QApplication::processEvents();
    }

    void OpenTank() {
        OpenWindow();
        ASSERT_TRUE(Frame->OpenDocumentFile(QString::fromStdString(Path("tank.hva"))));
    }

    // Looked up again on each call instead of being kept, and null when the list has no such row.
    QTreeWidgetItem* Row(int i) const { return Frame->Bar()->List()->topLevelItem(i); }
    // The result of Run is dropped, so a disabled command passes silently here. A test has to
    // check the effect, or call Run itself as the command table test does.
    void Trigger(const std::string& action) const {
        ASSERT_NE(Frame->Action(action), nullptr) << action;
        Frame->Commands().Run(action); // as its menu item runs it: not while disabled
    }

    fs::path Dir;
    ScriptedResponder Boxes;
    std::unique_ptr<CMainFrame> Frame;
    QString SaveAnswer;
};

// Change receives the fixture as a MainFrameTest, which is why Row and Trigger are public: the
// test body is a derived class and could not reach protected members through a base reference.
struct TUndoCase {
    const char* Name;
    std::function<void(MainFrameTest&, CMainFrame&)> Change;
};

TEST_F(MainFrameTest, EveryKindOfChangeIsUndoneAndRedone) {
    // Turns an action id into a Change function. The pointer is captured by value and the ids are
    // string literals, so it stays valid for the whole loop.
    const auto command = [](const char* action) {
        return [action](MainFrameTest& test, CMainFrame&) { test.Trigger(action); };
    };
    const TUndoCase cases[] = {
        {"insertBefore", command("insertBefore")},
        {"insertAfter", command("insertAfter")},
        {"deletePosition", command("deletePosition")},
        {"copyPrevious", command("copyPrevious")},
        {"copyNext", command("copyNext")},
        {"inbetween", command("inbetween")},
        {"sameInAllFrames", command("sameInAllFrames")},
        {"rename", [](MainFrameTest& test, CMainFrame&) { test.Row(1)->setText(0, "turret"); }},
        {"transform",
         [](MainFrameTest&, CMainFrame& frame) {
             // The matrix is stored in rows of four, so index 7 ends the second row: the shift
             // along Y, as 3 and 11 are those along X and Z. Here it moves the section by 3.
             TMatrix shift = IdentityMatrix();
             shift[7] = 3.0f;
             frame.RecordChange("Move", [&] { return frame.Document().ApplyTransform(shift); });
         }},
    };
    for (const TUndoCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new window for each case starts with an empty history, which the check that Undo is
        // disabled relies on.
        OpenTank();
        CHVADoc& doc = Frame->Document();
        // Goes to index 1, the middle of the three frames, so that copyPrevious, copyNext and
        // inbetween have a neighbour on both sides. The selected row then gives the commands
        // something to work on.
        Trigger("nextFrame");
        Row(0)->setSelected(true);
        ASSERT_EQ(doc.SelectedCount(), 1u);
        const VoxelAnimation original = doc.Animation();
        EXPECT_FALSE(Frame->Action("editUndo")->isEnabled());

        // No answer is queued for the questions that deletePosition and the copying commands ask,
        // so this relies on the responder letting them go ahead by default.
        c.Change(*this, *Frame);
        const VoxelAnimation changed = doc.Animation();
        // Kept because some changes also move the shown frame. Undo must return to frame 1, and
        // redo must come back to this one.
        const std::uint32_t changedFrame = doc.CurrentFrame();
        EXPECT_FALSE(changed == original);
        EXPECT_TRUE(doc.Modified());
        EXPECT_TRUE(Frame->isWindowModified());
        ASSERT_TRUE(Frame->Action("editUndo")->isEnabled());

        Trigger("editUndo");
        EXPECT_TRUE(doc.Animation() == original);
        EXPECT_EQ(doc.CurrentFrame(), 1u);
        EXPECT_FALSE(doc.Modified());
        EXPECT_FALSE(Frame->isWindowModified());
        // The rename case typed into this very row, so undo has to put the name back in the list
        // as well as in the document.
        EXPECT_EQ(Row(1)->text(0), "Section1");

        Trigger("editRedo");
        EXPECT_TRUE(doc.Animation() == changed);
        EXPECT_EQ(doc.CurrentFrame(), changedFrame);
        EXPECT_TRUE(doc.Modified());
        // The selection is not part of the history.
        EXPECT_EQ(doc.SelectedCount(), 1u);
    }
}

// Being modified depends on the distance from the saved step, not on whether anything can be
// undone. Saving after one insert puts the clean state at 4 frames: undo to 3 marks the document
// modified, redo to 4 clears it, and so does undoing from 5.
TEST_F(MainFrameTest, SavedStateIsTheCleanState) {
    OpenTank();
    CHVADoc& doc = Frame->Document();
    Trigger("insertAfter");
    Trigger("fileSave");
    EXPECT_FALSE(doc.Modified());
    VoxelAnimation saved;
    ASSERT_TRUE(ReadHVAFile(Path("tank.hva"), saved));
    EXPECT_EQ(saved.FrameCount(), 4u);
    Trigger("editUndo");
    EXPECT_TRUE(doc.Modified());
    Trigger("editRedo");
    EXPECT_FALSE(doc.Modified());

    // Steps undo one by one, each back to its own frame count and frame.
    Trigger("lastFrame");
    // With four frames the last index is 3. The new frame takes that place and the frame shown
    // moves on to index 4. Two undos then lead through 4 frames to 3, and back to index 0 where
    // the first insert was made.
    Trigger("insertBefore");
    EXPECT_EQ(doc.CurrentFrame(), 4u);
    Trigger("editUndo");
    Trigger("editUndo");
    EXPECT_EQ(doc.FrameCount(), 3u);
    EXPECT_EQ(doc.CurrentFrame(), 0u);
    Trigger("editRedo");
    Trigger("editRedo");
    EXPECT_EQ(doc.FrameCount(), 5u);
    EXPECT_EQ(doc.CurrentFrame(), 4u);
    Trigger("editUndo");
    EXPECT_FALSE(doc.Modified()); // back at the saved state
    Trigger("editRedo");

    // A failed save keeps the changes marked, and the file as it was.
    Trigger("insertAfter");
    // A folder that does not exist makes the write fail whatever rights the user running the test
    // has.
    SaveAnswer = QString::fromStdString(Path("no-such-folder/tank.hva"));
    Trigger("fileSaveAs");
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{"Failed to save document."});
    EXPECT_TRUE(doc.Modified());
    EXPECT_TRUE(Frame->isWindowModified());
    // The document holds 6 frames by now, yet the file must still have the 4 of the last good
    // save.
    ASSERT_TRUE(ReadHVAFile(Path("tank.hva"), saved));
    EXPECT_EQ(saved.FrameCount(), 4u);
}

TEST_F(MainFrameTest, QuestionsCancelledChangeNothing) {
    OpenTank();
    Row(0)->setSelected(true);
    const VoxelAnimation original = Frame->Document().Animation();
    for (const char* action :
         {"deletePosition", "copyPrevious", "copyNext", "inbetween", "sameInAllFrames"}) {
        // One answer is queued for each question. As every command is cancelled, the next one
        // starts from the same frame and selection.
        Boxes.Answer(TModalResult::mrCancel);
        Trigger(action);
    }
    // The whole list is compared in order, so this also proves that each command was enabled and
    // asked exactly once. A disabled command would leave its text out.
    EXPECT_EQ(Boxes.Texts(),
              (std::vector<std::string>{
                  "Are you sure you want to delete this frame?",
                  "Are you sure you want to duplicate the previous frame position into this "
                  "selection?",
                  "Are you sure you want to duplicate the next frame position into this selection?",
                  "Are you sure you want to inbetween the selection from the surrounding frame "
                  "positions?",
                  "Are you sure you want to replicate this selection across all frames?"}));
    EXPECT_TRUE(Frame->Document().Animation() == original);
    EXPECT_EQ(int(Frame->Document().History().Count()), 0);
    EXPECT_FALSE(Frame->Document().Modified());
}

TEST_F(MainFrameTest, SectionBarFollowsAndDrivesTheDocument) {
    OpenTank();
    CHVADoc& doc = Frame->Document();
    ASSERT_EQ(Frame->Bar()->List()->topLevelItemCount(), 2);
    EXPECT_EQ(Row(1)->text(0), "Section1");
    EXPECT_EQ(Row(1)->text(1), "  1");
    EXPECT_EQ(Row(1)->checkState(0), Qt::Checked);

    // Copying needs a selected section, and none is selected after opening. Selecting the row must
    // reach the document and enable the command at once.
    EXPECT_FALSE(Frame->Action("copyNext")->isEnabled());
    Row(1)->setSelected(true);
    EXPECT_EQ(doc.Selected(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(Frame->Action("copyNext")->isEnabled());

    // Hiding a section affects the view only: it is not saved with the animation, so the document
    // stays unmodified.
    Row(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(doc.Hidden(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(doc.Modified());

    // A section name holds at most 16 characters. This one has 17, so the row returns to the old
    // name and no undo step is recorded; the 16 characters tried next are accepted as one step.
    Row(0)->setText(0, "seventeen-chars!!");
    EXPECT_EQ(Row(0)->text(0), "Section0");
    EXPECT_EQ(doc.Animation().SectionName(0), "Section0");
    EXPECT_EQ(int(Frame->Document().History().Count()), 0);
    Row(0)->setText(0, "sixteen-chars-ok");
    EXPECT_EQ(doc.Animation().SectionName(0), "sixteen-chars-ok");
    EXPECT_EQ(int(Frame->Document().History().Count()), 1);

    // The frame pane shows the shown frame's matrices.
    Trigger("lastFrame");
    // The caption counts from 1, so index 2 of three frames reads as frame 3.
    EXPECT_EQ(Frame->Pane()->Caption()->text(), "Frame 3 of 3");
    EXPECT_EQ(Frame->Pane()->Table()->item(1, 0)->text(), "12.000");
    EXPECT_FALSE(Frame->Action("lastFrame")->isEnabled());
    EXPECT_TRUE(Frame->Action("firstFrame")->isEnabled());

    // The views take the right pane's place; the list bar stays.
    QPointer<QLabel> views = new QLabel("views");
    // The window takes ownership of the pane it is given. Replacing it deletes the previous one,
    // which the QPointer shows by turning null, while the built-in frame pane is only hidden.
    Frame->SetRightPane(views);
    EXPECT_TRUE(views->isVisibleTo(Frame.get()));
    EXPECT_FALSE(Frame->Pane()->isVisibleTo(Frame.get()));
    Frame->SetRightPane(new QLabel("other views"));
    EXPECT_TRUE(views.isNull());
    EXPECT_TRUE(Frame->Bar()->isVisibleTo(Frame.get()));
}

TEST_F(MainFrameTest, LiteBuildKeepsOnlySaveAndExitInItsFileMenu) {
    // Reads Frame on each call, so the same lambda serves both windows. A submenu counts as an
    // action of its menu, which is how the recent files entry appears in the list.
    const auto menuTexts = [this] {
        QStringList texts;
        for (QAction* a : Frame->FileMenu()->actions()) {
            if (!a->isSeparator()) {
                texts << a->text();
            }
        }
        return texts;
    };
    OpenWindow(CMainFrame::TBuild::Full);
    EXPECT_EQ(menuTexts(), (QStringList{"&New...", "&Open...", "&Save", "Save &As...",
                                        "Recent &Files", "E&xit"}));
    OpenWindow(CMainFrame::TBuild::Lite);
    EXPECT_EQ(menuTexts(), (QStringList{"&Save", "E&xit"}));
    // New and Open stay reachable by their shortcuts.
    EXPECT_EQ(Frame->Action("fileNew")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(Frame->Action("fileOpen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    // Qt delivers a shortcut only for an action attached to some widget. With Open missing from
    // the Lite menu, the window itself has to hold it.
    EXPECT_TRUE(Frame->actions().contains(Frame->Action("fileOpen")));
    EXPECT_EQ(Frame->Action("fileSave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

// The menus and tool bars hold the table's own commands under their ids (beside the recent
// files and the docks' switches); a command runs by its id as its item does, not while it is
// disabled, and its enabled and checked states follow the document.
TEST_F(MainFrameTest, TheMenusAndBarsAreBuiltFromTheCommandTable) {
    OpenTank();
    TCommandTable& commands = Frame->Commands();
    std::set<std::string> seen;
    // A std::function, because the lambda has to call itself for submenus.
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& items) {
        for (QAction* item : items) {
            if (item->isSeparator()) {
                continue;
            }
            if (item->menu()) {
                if (item->menu()->title() != "Recent &Files") {
                    walk(item->menu()->actions());
                }
                continue;
            }
            const std::string id = item->objectName().toStdString();
            if (item->parent() && qobject_cast<QDockWidget*>(item->parent())) {
                continue; // a dock's own switch
            }
            EXPECT_TRUE(commands.Declares(id)) << item->text().toStdString();
            // Compares pointers: a menu and a tool bar must share the one action, or their enabled
            // and checked states could differ.
            EXPECT_EQ(commands.Action(id), item) << id;
            seen.insert(id);
        }
    };
    walk(Frame->menuBar()->actions());
    for (QToolBar* bar : Frame->findChildren<QToolBar*>()) {
        walk(bar->actions());
    }
    // Guards against a walk that finds too little: the checks inside it would pass on empty menus.
    for (const char* id :
         {"fileSaveAs", "editUndo", "insertBefore", "tweenRange", "setKey", "spanEaseInOut",
          "sameInAllFrames", "modeRotation", "applyAll", "lastFrame", "colour3", "zoom8", "grid",
          "onionFrames2", "playPause", "moveFramesRight"}) {
        EXPECT_TRUE(seen.count(id)) << id;
    }

    // Disabled: nothing runs. Then by id as from the menu, the states following.
    EXPECT_FALSE(commands.Run("editUndo"));
    EXPECT_FALSE(commands.Run("no such command"));
    ASSERT_TRUE(commands.Run("lastFrame"));
    EXPECT_EQ(Frame->Document().CurrentFrame(), Frame->Document().FrameCount() - 1);
    // The first run reached the last frame and so disabled the command; the second is refused.
    EXPECT_FALSE(commands.Run("lastFrame"));
    ASSERT_TRUE(commands.Run("firstFrame"));
    EXPECT_EQ(Frame->Document().CurrentFrame(), 0u);
    EXPECT_FALSE(Frame->Action("firstFrame")->isEnabled());
    ASSERT_TRUE(commands.Run("modeRotation"));
    EXPECT_EQ(Frame->Document().EditMode(), 2);
    EXPECT_TRUE(Frame->Action("modeRotation")->isChecked());
    EXPECT_FALSE(Frame->Action("modeSelection")->isChecked());
    Row(0)->setSelected(true);
    ASSERT_TRUE(commands.Run("insertAfter"));
    EXPECT_TRUE(Frame->Action("editUndo")->isEnabled());
    EXPECT_TRUE(commands.Run("editUndo"));
    EXPECT_FALSE(Frame->Document().Modified());
}

TEST_F(MainFrameTest, ClosingWithChangesAsksWhetherToSave) {
    const struct {
        TModalResult Answer;
        bool Closes;
        std::uint32_t FramesOnDisk;
    } cases[] = {
        {TModalResult::mrCancel, false, 3},
        {TModalResult::mrNo, true, 3},
        {TModalResult::mrYes, true, 4},
    };
    for (const auto& c : cases) {
        WritePair("tank", 3, 2);
        // Replacing the window does not close it, so the changes left by the cancelled round raise
        // no question here.
        OpenTank();
        EXPECT_TRUE(Frame->close()); // unchanged: no question
        EXPECT_TRUE(Boxes.Shown.empty());
        Frame->show();
        Trigger("insertAfter");
        Boxes.Answer(c.Answer);
        // close() returns false when the window refuses. An accepted close only hides it, since
        // the unique_ptr still owns the object and the test can show it again.
        EXPECT_EQ(Frame->close(), c.Closes);
        ASSERT_EQ(Boxes.Texts(), std::vector<std::string>{"Save changes to tank.hva?"});
        EXPECT_EQ(Boxes.Shown[0].Buttons, TMsgDlgButtons::mbYesNoCancel);
        EXPECT_EQ(Frame->isVisible(), !c.Closes);
        VoxelAnimation onDisk;
        ASSERT_TRUE(ReadHVAFile(Path("tank.hva"), onDisk));
        EXPECT_EQ(onDisk.FrameCount(), c.FramesOnDisk);
        // The next round checks that no box was shown before its change, and reads its own at
        // index 0.
        Boxes.Shown.clear();
    }
}

TEST_F(MainFrameTest, NewAnimationFromAVoxelFile) {
    std::ofstream(Path("junk.vxl")) << "junk";
    OpenWindow();
    int pagesTried = 0;
    // Stands in for running the wizard modally; returning true accepts it. The junk file must keep
    // the wizard on the file page, and pagesTried also proves that this callback ran.
    Frame->RunWizard = [&](CNewAnimationWizard& wizard) {
        wizard.show();
        wizard.FilePage->txtFile->setText(QString::fromStdString(Path("junk.vxl")));
        wizard.next();
        pagesTried += wizard.currentPage() == wizard.FilePage ? 1 : 0;
        wizard.FilePage->txtFile->setText(QString::fromStdString(Path("tank.vxl")));
        wizard.next();
        wizard.next();
        EXPECT_EQ(wizard.lstSections->count(), 2);
        EXPECT_EQ(wizard.Kind(), CNewAnimationWizard::BlankAnimation);
        return true;
    };
    Trigger("fileNew");
    EXPECT_EQ(pagesTried, 1);
    ASSERT_FALSE(Boxes.Shown.empty());
    EXPECT_EQ(Boxes.Shown.back().Text, "The voxel file could not be opened.\nPlease ensure the "
                                       "path points to a valid voxel file and try again.");
    const CHVADoc& doc = Frame->Document();
    EXPECT_EQ(doc.FrameCount(), 1u);
    EXPECT_EQ(doc.SectionCount(), 2u);
    EXPECT_EQ(doc.Animation().Transform(0, 1), IdentityMatrix());
    EXPECT_FALSE(doc.Modified());

    // Save goes to Save As for a new animation.
    SaveAnswer = QString::fromStdString(Path("fresh"));
    // The path chosen has no extension, and the file is written with .hva added.
    Trigger("fileSave");
    EXPECT_TRUE(fs::exists(Path("fresh.hva")));
}

// File > New for a model placed by its sections' matrices keeps its pose, says so, and shows it
// whole in every view.
TEST_F(MainFrameTest, NewAnimationKeepsThePoseOfTheModel) {
    const auto walker = WalkerModel();
    walker->SaveToFile(Path("walker.vxl"));
    ASSERT_EQ(walker->ErrorCode, 0);
    OpenWindow();
    QString said;
    Frame->RunWizard = [&](CNewAnimationWizard& wizard) {
        wizard.show();
        wizard.FilePage->txtFile->setText(QString::fromStdString(Path("walker.vxl")));
        wizard.next();
        wizard.next();
        said = wizard.currentPage()->subTitle();
        return true;
    };
    Trigger("fileNew");
    EXPECT_TRUE(said.contains("where the model itself places it")) << said.toStdString();
    const CHVADoc& doc = Frame->Document();
    ASSERT_EQ(doc.SectionCount(), 4u);
    for (std::size_t s = 0; s < 4; ++s) {
        EXPECT_EQ(doc.Animation().Transform(0, s), RestMatrix(walker->Sections[s]->Tailer)) << s;
    }
    // A fixed number beside the comparison above, which alone would also pass if both sides were
    // wrong in the same way.
    EXPECT_EQ(doc.Animation().Transform(0, 0)[11], 168.0f);
    for (int pane = 0; pane < 4; ++pane) {
        EXPECT_TRUE(Frame->Views()->View(pane)->Fitted()) << pane;
    }
}

TEST_F(MainFrameTest, DroppedFileIsOpenedAfterTheQuestion) {
    WritePair("other", 5, 1);
    OpenTank();
    Trigger("insertAfter");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Path("other.hva")))});
    const QPointF centre(Frame->width() / 2.0, Frame->height() / 2.0);
    QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Frame.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // Every drop gets its own drag enter, as in a real drag, because the earlier one ended with
    // the drop before it.
    const auto dropFile = [&] {
        QDragEnterEvent again(centre.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(Frame.get(), &again);
        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Frame.get(), &drop);
    };
    Boxes.Answer(TModalResult::mrCancel);
    dropFile();
    EXPECT_EQ(Frame->Document().PathName(), Path("tank.hva")); // cancelled: still the old one
    // Cancelling kept the insert unsaved, so the second drop asks again. Answering No discards it
    // and opens the other file, making two questions in all.
    Boxes.Answer(TModalResult::mrNo);
    dropFile();
    EXPECT_EQ(Frame->Document().PathName(), Path("other.hva"));
    EXPECT_EQ(Frame->Document().FrameCount(), 5u);
    EXPECT_EQ(int(Frame->Document().History().Count()), 0);
    EXPECT_EQ(Boxes.Shown.size(), 2u);
}

TEST_F(MainFrameTest, RecentFilesAreKeptAcrossRuns) {
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        WritePair(name, 1, 1);
    }
    OpenWindow();
    // The list keeps five files, newest first. After a to f it holds f, e, d, c, b, with a pushed
    // out; opening c again moves it to the front without a duplicate, giving c, f, e, d, b.
    for (const char* name : {"a", "b", "c", "d", "e", "f", "c"}) {
        ASSERT_TRUE(
            Frame->OpenDocumentFile(QString::fromStdString(Path(std::string(name) + ".hva"))));
    }
    OpenWindow(); // a new run reads them back
    CRecentFileList recent;
    QStringList expect;
    for (const char* name : {"c", "f", "e", "d", "b"}) {
        expect << QString::fromStdString(Path(std::string(name) + ".hva"));
    }
    EXPECT_EQ(recent.Files(), expect);
    QMenu* menu = nullptr;
    // The recent files entry is the only one here with a submenu, so it is found without relying
    // on its text.
    for (QAction* a : Frame->FileMenu()->actions()) {
        if (a->menu()) {
            menu = a->menu();
        }
    }
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 5);
    EXPECT_EQ(menu->actions()[0]->text(), "&1 " + expect[0]);
    menu->actions()[1]->trigger();
    EXPECT_EQ(Frame->Document().PathName(), Path("f.hva"));
}

} // namespace
} // namespace quolm::test
