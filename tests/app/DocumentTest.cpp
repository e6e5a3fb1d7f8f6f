// The document lifecycle through the real window: start-up file, Open, New, Save, Save As,
// the unsaved-changes question and closing.

#include <QCloseEvent>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "WindowFixture.h"
#include "app/forms/LoadForm.h"
#include "document/Recovery.h"

namespace quolm::test {
namespace {

// Drives one main window by calling its menu handlers and sending it events, then compares the
// window, the document and the files on disk with what is expected. Dialog answers are set before
// the command that needs them: `OpenAnswer`, `SaveAnswer`, `SizeAnswer` and `Boxes.Answer`. What
// the window did is read back from `Boxes.Shown`, `OpenDialogs` and `SaveDialogTitles`, which
// build up over a test unless it clears them, so the expected counts depend on the order of steps.
// Later tests also destroy and rebuild the window to play a program start or a crash.
TEST_F(WindowTest, StartsWithoutAModelAndDisabledViews) {
    EXPECT_FALSE(Window->Editor().IsEditable);
    EXPECT_EQ(Window->windowTitle(), "Quolm");
    EXPECT_EQ(Child<QLabel>("pnlOpenFile")->text(), " -none-");
    EXPECT_FALSE(Action("mnuSave")->isEnabled());
    EXPECT_FALSE(Action("mnuSaveAs")->isEnabled());
    EXPECT_FALSE(Action("mnuUndo")->isEnabled());
    EXPECT_FALSE(Child<QComboBox>("cboSections")->isEnabled());
    const TCanvas& canvas = Painted(0);
    ASSERT_GT(canvas.Width(), 0);
    // A coarse grid is enough to find a drawn view, and ASSERT stops at the first wrong pixel, so
    // a failure prints one coordinate rather than thousands. The width check above keeps the loop
    // from passing on a canvas with no columns.
    for (int y = 0; y < canvas.Height(); y += 17) {
        for (int x = 0; x < canvas.Width(); x += 13) {
            ASSERT_EQ(canvas.PixelAt(x, y), ButtonFaceColour) << x << "," << y;
        }
    }
}

TEST_F(WindowTest, CommandLineFileIsOpened) {
    const fs::path file = CopyOfSample();
    // The list is laid out like argv: the program's name first, the file second.
    Window->LoadPrmFileClick({"quolm", QString::fromStdString(file.string())});
    EXPECT_TRUE(Window->Editor().IsEditable);
    EXPECT_EQ(Window->windowTitle(), "Quolm - sample.vxl");
    EXPECT_EQ(Window->Document().CurrentFile(), file.string());
    EXPECT_EQ(Child<QLabel>("pnlOpenFile")->text().toStdString(), " " + file.string() + " ");
    ASSERT_EQ(Child<QComboBox>("cboSections")->count(), 3);
    EXPECT_EQ(Child<QComboBox>("cboSections")->itemText(1), "Turret");
    // Compares addresses: the active section must be the model's own first section, not an equal
    // copy, or edits would miss the model.
    EXPECT_EQ(Window->Document().ActiveSection(),
              Window->Document().VoxelFile()->Sections[0].get());
    EXPECT_EQ(Child<QLabel>("pnlX")->text(), "14");
    EXPECT_EQ(Window->Views().Label(0)->text(), " Back to Front");
    EXPECT_EQ(Window->Views().Label(2)->text(), " Top to Bottom");
    EXPECT_TRUE(Action("mnuSave")->isEnabled());
    EXPECT_FALSE(Window->Document().Changed());
    EXPECT_TRUE(Boxes.Shown.empty());
}

// A file named on the command line that cannot be opened is said so, with the reason; the
// window stays without a model.
TEST_F(WindowTest, CommandLineFileThatCannotBeOpenedIsSaidSo) {
    const fs::path broken = Dir / "broken.vxl";
    std::ofstream(broken) << std::string(900, 'x');
    // Three ways to fail, each with its own wording: no such path, a path that is a folder, and a
    // file whose content is not a voxel file. Only the first two mention the command line.
    struct Case {
        fs::path File;
        std::string Says;
    };
    const Case cases[] = {
        {Dir / "absent.vxl", "Could not open the file named on the command line: '" +
                                 (Dir / "absent.vxl").string() + "' does not exist."},
        {Dir, "Could not open the file named on the command line: '" + Dir.string() +
                  "' is a folder, not a file."},
        {broken, "Could not open '" + broken.string() +
                     "': it is not a Tiberian Sun or Red Alert 2 voxel file."},
    };
    for (const Case& c : cases) {
        // A fresh window for each case, so that nothing left by the case before can make
        // `IsEditable` pass or fail.
        TFrmMain other;
        // The record of boxes is shared by the windows. Without clearing it, `back()` could return
        // the message of the previous case and hide a case that said nothing.
        Boxes.Shown.clear();
        other.LoadPrmFileClick({"quolm", QString::fromStdString(c.File.string())});
        EXPECT_FALSE(other.Editor().IsEditable) << c.File;
        // Must stop the test here: `back()` on an empty record is undefined.
        ASSERT_FALSE(Boxes.Shown.empty()) << c.File;
        EXPECT_EQ(Boxes.Shown.back().Text, c.Says);
        EXPECT_EQ(Boxes.Shown.back().Type, TMsgDlgType::mtError);
    }
}

TEST_F(WindowTest, OpenMissingAndUnreadableFiles) {
    Window->OpenVoxel((Dir / "absent.vxl").string());
    ASSERT_EQ(Boxes.Texts(), std::vector<std::string>{"File does not exists!"});
    EXPECT_EQ(Boxes.Shown[0].Type, TMsgDlgType::mtWarning);

    const fs::path broken = Dir / "broken.vxl";
    std::ofstream(broken) << std::string(500, 'x');
    // Goes through the Open dialog this time, while the absent file above was passed straight to
    // `OpenVoxel`; hence `OpenDialogs` is 1 and not 2.
    OpenAnswer = broken.string();
    Window->mnuOpenClick();
    EXPECT_EQ(OpenDialogs, 1);
    EXPECT_FALSE(Window->Editor().IsEditable);
    EXPECT_EQ(Child<QLabel>("pnlOpenFile")->text(), " -none-");
    const std::vector<std::string> texts = Boxes.Texts();
    // One text from the absent file and two from the broken one: first the reader's error, then
    // the window's own message. `texts[0]` is therefore the warning already checked above.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "Error: Could not read Voxel Header");
    // Its header names no voxel file of these games: the message says so.
    EXPECT_EQ(texts[2], "Could not open '" + broken.string() +
                            "': it is not a Tiberian Sun or Red Alert 2 voxel file.");
    EXPECT_EQ(Window->Document().ActiveSection(), nullptr);

    // A model of these games that is damaged is named as such: no such claim.
    const fs::path cut = Dir / "cut.vxl";
    // Cutting the end off keeps the leading bytes, so the file is still recognised by its start
    // but its data is incomplete. The message then ends after the file name.
    std::string bytes = Slurp(Sample());
    bytes.resize(900);
    // Binary mode matters: a text stream may translate line ends on some platforms and change the
    // bytes in more ways than the cut.
    std::ofstream(cut, std::ios::binary) << bytes;
    Window->OpenVoxel(cut.string());
    EXPECT_EQ(Boxes.Texts().back(), "Could not open '" + cut.string() + "'");
    Painted(0); // a window without a model paints without a section

    // Save with nothing loaded says so: no stale error, no false success.
    SaveAnswer = (Dir / "out.vxl").string();
    EXPECT_FALSE(Window->mnuSaveAsClick());
    EXPECT_FALSE(fs::exists(SaveAnswer));
    EXPECT_EQ(Boxes.Texts().back(), "Could not save '" + SaveAnswer + "'");
}

TEST_F(WindowTest, FailedOpenKeepsTheOpenModelItsFileAndItsChanges) {
    const fs::path file = CopyOfSample();
    Window->OpenVoxel(file.string());
    // Kept to compare addresses after the failed open: the same object must still be there, not a
    // model reloaded from the file, which would have lost the edit.
    TVoxel* model = Window->Document().VoxelFile();
    // The voxel is written directly into the section, past the document's edit functions, so the
    // test sets the changed flag itself on the next line.
    Window->Document().ActiveSection()->SetVoxel(0, 0, 0, {9, 9, 0, 1});
    Window->Document().SetChanged(true);
    const fs::path broken = Dir / "broken.vxl";
    std::ofstream(broken) << std::string(500, 'x');

    // No gives leave to drop the changes, yet that may only take effect once the other file has
    // been read. Here the read fails, so the model, its changed flag and the star in the title
    // must all survive.
    Boxes.Answer(TModalResult::mrNo);
    Window->OpenVoxel(broken.string());
    EXPECT_EQ(Boxes.Texts().back(), "Could not open '" + broken.string() +
                                        "': it is not a Tiberian Sun or Red Alert 2 voxel file.");
    EXPECT_EQ(Window->Document().VoxelFile(), model);
    EXPECT_TRUE(Window->Editor().IsEditable);
    EXPECT_TRUE(Window->Document().Changed());
    EXPECT_EQ(Window->Document().CurrentFile(), file.string());
    EXPECT_EQ(Window->windowTitle(), "Quolm - sample.vxl*");
    EXPECT_EQ(Child<QComboBox>("cboSections")->count(), 3);

    // Save still writes the open model to its own file.
    EXPECT_TRUE(Window->mnuSaveClick());
    // Read back into a separate model, so the check rests on what reached the disk and not on what
    // the window holds in memory.
    TVoxel saved;
    saved.LoadFromFile(file.string());
    EXPECT_EQ(saved.Sections[0]->GetVoxel(0, 0, 0), (TVoxelUnpacked{9, 9, 0, 1}));
}

TEST_F(WindowTest, NewModelWithTheSizeDialogAcceptedOrCancelled) {
    // Three different sizes, so that a mix-up of axes shows: X is 20, Z is 40, and the first
    // view's width of 30 is the Y size.
    SizeAnswer = {20, 30, 40};
    Window->mnuNewClick();
    ASSERT_NE(Window->Document().ActiveSection(), nullptr);
    EXPECT_EQ(Window->Document().ActiveSection()->XSize(), 20);
    EXPECT_EQ(Window->Document().ActiveSection()->ZSize(), 40);
    EXPECT_EQ(Window->Editor().State()->Views[0]->Width, 30);
    EXPECT_EQ(Window->Document().CurrentFile(), "unnamed.vxl");
    EXPECT_EQ(Window->windowTitle(), "Quolm - unnamed.vxl");
    EXPECT_EQ(Child<QLabel>("pnlOpenFile")->text(), " -- Unnamed.vxl --");
    EXPECT_FALSE(Window->Document().Changed()); // nothing to lose yet
    EXPECT_TRUE(Window->Editor().IsEditable);
    EXPECT_FALSE(Window->Document().History().CanUndo());
    // The empty model is where the history starts, so the first step on it can be undone.
    EXPECT_EQ(Window->Document().History().Position(), 0u);
    for (TVoxelPacked word : Window->Document().ActiveSection()->Cells()) {
        ASSERT_FALSE(IsUsed(word));
    }

    SizeAnswer = {10, 10, 10};
    Window->mnuNewClick();
    const TVoxelSection& s = *Window->Document().ActiveSection();
    // Checks three sizes in one comparison: 10 * 100 + 10 * 10 + 10 = 1110.
    EXPECT_EQ(s.XSize() * 100 + s.YSize() * 10 + s.ZSize(), 1110);
    EXPECT_EQ(s.Tailer.Scale, 0.0f);
    EXPECT_EQ(s.Tailer.MaxBounds[0], 10.0f);
    EXPECT_TRUE(Boxes.Shown.empty()); // an untouched new model is not offered for saving

    // Cancel in the size dialog keeps what was open.
    const fs::path file = CopyOfSample();
    Window->OpenVoxel(file.string());
    TVoxel* open = Window->Document().VoxelFile();
    // An empty answer stands for Cancel. The pointer taken just before shows that the model was
    // not even replaced by an equal one.
    SizeAnswer = {};
    Window->mnuNewClick();
    EXPECT_EQ(Window->Document().VoxelFile(), open);
    EXPECT_EQ(Window->Document().CurrentFile(), file.string());
    EXPECT_EQ(Window->windowTitle(), "Quolm - sample.vxl");
    EXPECT_EQ(Child<QComboBox>("cboSections")->count(), 3);
}

TEST_F(WindowTest, SaveOfANewModelGoesToSaveAsAndReloadsIdentically) {
    SizeAnswer = {5, 6, 7};
    Window->mnuNewClick();
    // The changed flag is not set here: Save has to write the model whenever it is asked to, and
    // an unnamed model has to be given a name first.
    Window->Document().ActiveSection()->SetVoxel(1, 2, 3, {77, 5, 0, 1});
    SaveAnswer = (Dir / "made.vxl").string();
    EXPECT_TRUE(Window->mnuSaveClick());
    EXPECT_EQ(SaveDialogTitles, std::vector<std::string>{"Save As"});
    EXPECT_FALSE(Window->Document().Changed());
    EXPECT_EQ(Window->Document().CurrentFile(), SaveAnswer);
    EXPECT_EQ(Window->windowTitle(), "Quolm - made.vxl");
    // After Save As the label holds the bare path, whereas after Open the path has a space on
    // either side.
    EXPECT_EQ(Child<QLabel>("pnlOpenFile")->text().toStdString(), SaveAnswer);

    TVoxel back;
    back.LoadFromFile(SaveAnswer);
    ASSERT_TRUE(back.Loaded);
    EXPECT_EQ(back.Sections[0]->GetVoxel(1, 2, 3), (TVoxelUnpacked{77, 5, 0, 1}));
    // Writing the reloaded model again must give the bytes of the file, so nothing is lost or
    // altered on the way through load and save.
    const auto again = back.SaveToBytes();
    EXPECT_EQ(Slurp(SaveAnswer), std::string(again.begin(), again.end()));

    // Now the file exists: Save writes it without asking.
    Window->Document().ActiveSection()->SetVoxel(0, 0, 0, {1, 1, 0, 1});
    Window->Document().SetChanged(true);
    EXPECT_TRUE(Window->mnuSaveClick());
    // Still the one title from the first save: a second dialog would have added another.
    EXPECT_EQ(SaveDialogTitles.size(), 1u);
    TVoxel saved;
    saved.LoadFromFile(SaveAnswer);
    EXPECT_TRUE(saved.Sections[0]->GetVoxel(0, 0, 0).Used);
}

TEST_F(WindowTest, FailedSaveKeepsTheModelEditableAndChanged) {
    const fs::path file = CopyOfSample();
    Window->OpenVoxel(file.string());
    Window->Document().SetChanged(true);
    // The folder "no-folder" is not created, so the file cannot be created either and the save
    // fails before anything is written.
    SaveAnswer = (Dir / "no-folder" / "x.vxl").string();
    EXPECT_FALSE(Window->mnuSaveAsClick());
    EXPECT_TRUE(Window->Document().Changed());
    EXPECT_TRUE(Window->Editor().IsEditable);
    // The file that was not written is neither the document's nor the title's.
    EXPECT_EQ(Window->Document().CurrentFile(), file.string());
    EXPECT_EQ(Window->windowTitle(), "Quolm - sample.vxl*");
    EXPECT_EQ(Child<QLabel>("pnlOpenFile")->text().toStdString(), " " + file.string() + " ");
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    // Looks for a part of the text only, so whatever the message says around it is left open.
    EXPECT_NE(Boxes.Shown[0].Text.find("Cannot create the file '" + SaveAnswer + "'"),
              std::string::npos);
    // The busy panel has to be taken down on the failing path too, or it would stay over a window
    // that can still be used.
    EXPECT_TRUE(Child<QFrame>("pnlBusyMsg")->isHidden());

    // Its file gone, Save falls back on Save As.
    fs::remove(file);
    // The document still names the deleted file. Having a name is thus not enough for a silent
    // save: the file must exist as well.
    Window->Document().SetCurrentFile(file.string());
    SaveAnswer = (Dir / "elsewhere.vxl").string();
    EXPECT_TRUE(Window->mnuSaveClick());
    EXPECT_TRUE(fs::exists(SaveAnswer));
    EXPECT_FALSE(Window->Document().Changed());
}

TEST_F(WindowTest, UnsavedChangesQuestionBeforeAnotherFile) {
    const fs::path first = CopyOfSample("first.vxl"), second = CopyOfSample("second.vxl");
    Window->OpenVoxel(first.string());
    Window->Document().ActiveSection()->SetVoxel(0, 0, 0, {9, 9, 0, 1});
    Window->Document().SetChanged(true);

    // No: the changes are dropped.
    Boxes.Answer(TModalResult::mrNo);
    Window->OpenVoxel(second.string());
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, "Last changes not saved. Save changes in first.vxl ?");
    EXPECT_EQ(Boxes.Shown[0].Buttons, TMsgDlgButtons::mbYesNoCancel);
    EXPECT_EQ(Window->Document().CurrentFile(), second.string());
    // Dropping the changes must not write them: the first file still equals the sample byte for
    // byte.
    EXPECT_EQ(Slurp(first), Slurp(Sample()));

    // Yes: saved before the other file is opened.
    Window->Document().ActiveSection()->SetVoxel(0, 0, 0, {9, 9, 0, 1});
    Window->Document().SetChanged(true);
    Boxes.Answer(TModalResult::mrYes);
    Window->OpenVoxel(first.string());
    EXPECT_NE(Slurp(second), Slurp(Sample()));
    EXPECT_EQ(Window->Document().CurrentFile(), first.string());

    // Open asks before its dialog; No and then Cancel keep the model and its changes.
    Window->Document().SetChanged(true);
    Boxes.Answer(TModalResult::mrNo);
    // An empty path stands for Cancel in the Open dialog. No has already been answered by then, so
    // the changes may be dropped only after a file is chosen.
    OpenAnswer.clear();
    Window->mnuOpenClick();
    EXPECT_EQ(OpenDialogs, 1);
    EXPECT_TRUE(Window->Document().Changed());
    EXPECT_EQ(Window->Document().CurrentFile(), first.string());
}

TEST_F(WindowTest, CancelOfTheQuestionLeavesEverythingAsItWas) {
    const fs::path file = CopyOfSample(), other = CopyOfSample("other.vxl");
    // Four ways to lose the open model, all of which must go through the same question. The names
    // are printed with a failure to tell which command broke.
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"close",
         [this] {
             QCloseEvent close;
             // `sendEvent` delivers at once, so the verdict can be read on the next line. A close
             // event starts out accepted: the window has to refuse it actively.
             QApplication::sendEvent(Window.get(), &close);
             EXPECT_FALSE(close.isAccepted());
         }},
        {"new", [this] { Window->mnuNewClick(); }},
        {"open", [this] { Window->mnuOpenClick(); }},
        {"open a file", [&] { Window->OpenVoxel(other.string()); }},
    };
    // Both answers are valid ones on purpose: if a command went on after Cancel, its dialog would
    // succeed and replace the model, and the checks below would notice.
    SizeAnswer = {20, 20, 20};
    OpenAnswer = other.string();
    for (const auto& [name, command] : commands) {
        // Each command starts from the file as it is on disk. The model's address is taken again
        // because opening builds a new one.
        Window->OpenVoxel(file.string());
        TVoxel* model = Window->Document().VoxelFile();
        Window->Document().ActiveSection()->SetVoxel(0, 0, 0, {9, 9, 0, 1});
        Window->Document().SetChanged(true);
        Boxes.Shown.clear();
        Boxes.Answer(TModalResult::mrCancel);
        command();
        ASSERT_EQ(Boxes.Shown.size(), 1u) << name;
        EXPECT_EQ(Boxes.Shown[0].Buttons, TMsgDlgButtons::mbYesNoCancel) << name;
        EXPECT_EQ(Window->Document().VoxelFile(), model) << name;
        EXPECT_TRUE(Window->Document().Changed()) << name;
        EXPECT_EQ(Window->Document().CurrentFile(), file.string()) << name;
        EXPECT_EQ(OpenDialogs, 0) << name;
        EXPECT_TRUE(SaveDialogTitles.empty()) << name;
        EXPECT_EQ(Slurp(file), Slurp(Sample())) << name;
        // Needed for the next round: with the flag still set, its `OpenVoxel` would ask the
        // question before the command under test runs.
        Window->Document().SetChanged(false);
    }
}

TEST_F(WindowTest, SaveAsAfterOpenOffersTheOpenedFile) {
    const fs::path file = CopyOfSample("tank.vxl");
    std::string suggested;
    // Notes the name offered and returns an empty path, which is Cancel, so nothing is written.
    // The lambda refers to a local of this test and must not be called after it ends.
    Window->StandIns.ChooseSaveFile = [&](const QString&, const QString& name) {
        suggested = name.toStdString();
        return std::string();
    };
    Window->OpenVoxel(file.string());
    Window->mnuSaveAsClick();
    EXPECT_EQ(fs::path(suggested), file);
}

TEST_F(WindowTest, ClosingKeepsTheWindowWhenTheChangesCouldNotBeSaved) {
    SizeAnswer = {10, 10, 10};
    Window->mnuNewClick();
    Window->Document().SetChanged(true);
    Boxes.Answer(TModalResult::mrYes);
    SaveAnswer.clear(); // Save As cancelled
    // The events go to the window directly rather than through `close()`, so one window can answer
    // three in turn: Yes with Save As cancelled is refused, No is accepted, and Yes with a path
    // saves and is accepted.
    QCloseEvent cancelled;
    QApplication::sendEvent(Window.get(), &cancelled);
    EXPECT_FALSE(cancelled.isAccepted());
    EXPECT_EQ(SaveDialogTitles, std::vector<std::string>{"Save As"});
    EXPECT_TRUE(Window->Document().Changed());

    Boxes.Answer(TModalResult::mrNo);
    QCloseEvent discarded;
    QApplication::sendEvent(Window.get(), &discarded);
    EXPECT_TRUE(discarded.isAccepted());

    // Marks the model changed again, so that the third close has something to ask about whatever
    // the second one did with the flag.
    Window->Document().SetChanged(true);
    Boxes.Answer(TModalResult::mrYes);
    SaveAnswer = (Dir / "kept.vxl").string();
    QCloseEvent saved;
    QApplication::sendEvent(Window.get(), &saved);
    EXPECT_TRUE(saved.isAccepted());
    EXPECT_TRUE(fs::exists(SaveAnswer));
}

} // namespace
} // namespace quolm::test

namespace quolm::test {
namespace {

TEST_F(WindowTest, SitesMenuHoldsEightLinksInTwoGroups) {
    QMenu* sites = Window->findChild<QMenu*>("mnuSites");
    ASSERT_NE(sites, nullptr);
    const QList<QAction*> items = sites->actions();
    // Eight links and one separator make nine entries. The separator at index 4 leaves 0 to 3 and
    // 5 to 8 for the links. ASSERT stops a shorter menu before `items[8]` is read.
    ASSERT_EQ(items.size(), 9);
    EXPECT_TRUE(items[4]->isSeparator());
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8}) {
        // The address is kept in the action's data, not in its caption.
        const QUrl address(items[i]->data().toString());
        EXPECT_TRUE(address.isValid()) << i;
        EXPECT_EQ(address.scheme(), "https") << i;
    }
}

} // namespace
} // namespace quolm::test

namespace quolm::test {
namespace {

TEST_F(WindowTest, StartUpShowsTheWindowBeforeTheSplashAndFitsTheViewsToIt) {
    // Destroys the fixture's window first and builds a plain one, on which `SplashEnabled` is left
    // alone.
    Window.reset();
    Window = std::make_unique<TFrmMain>(); // the splash on, as the program starts
    Window->LoadPrmFileClick({"quolm", QString::fromStdString(CopyOfSample().string())});
    bool splashOverShownWindow = false;
    QSize sizeDuringSplash;
    // Fires only once an event loop runs, which is in `qWait` below; until then the flag stays
    // false. The lambda refers to locals, so the wait of 2000 ms must be longer than the 200 ms
    // here, and also long enough for the splash to come and go.
    QTimer::singleShot(200, [&] {
        splashOverShownWindow = Window->findChild<TLoadFrm*>() && Window->isVisible();
        sizeDuringSplash = Window->Views().Box(0)->size();
    });
    Window->resize(1000, 700);
    Window->show();
    // show() returns at once: the splash runs later, from the event loop.
    EXPECT_EQ(Window->findChild<TLoadFrm*>(), nullptr);
    EXPECT_FALSE(splashOverShownWindow); // no event loop ran inside show()
    QTest::qWait(2000);
    EXPECT_TRUE(splashOverShownWindow);
    EXPECT_EQ(Window->findChild<TLoadFrm*>(), nullptr);
    // The views were fitted at the end, to the size the window has.
    EXPECT_EQ(Window->Views().Box(0)->size(), sizeDuringSplash);
    for (int v = 0; v < 3; ++v) {
        // A copy, not a reference, since `ZoomToFit` may rewrite the state. If the views were
        // fitted already, fitting them again leaves the cell size as it was.
        const TViewInfo fitted = Window->Editor().State()->ViewInfo[v];
        Window->Views().ZoomToFit(v);
        EXPECT_EQ(Window->Editor().State()->ViewInfo[v].CellSize, fitted.CellSize) << v;
    }
}

} // namespace
} // namespace quolm::test

namespace quolm::test {
namespace {

TEST_F(WindowTest, RecoveryCopyIsOfferedAfterACrashAndGoesWhenSaved) {
    // `XDG_STATE_HOME` must be set before this line: `getenv` returns null for a missing variable,
    // and a path cannot be built from null.
    const fs::path folder = fs::path(std::getenv("XDG_STATE_HOME")) / "Quolm" / "recovery";
    // Copies left by another test would be offered too, and would spoil the check for an empty
    // folder at the end.
    fs::remove_all(folder);
    const fs::path file = CopyOfSample("crash.vxl");
    // Puts the file an hour back, so the recovery copy is clearly the newer of the two however
    // coarse the file system's time stamps are.
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
    Window->OpenVoxel(file.string());
    EXPECT_FALSE(Window->WriteRecoveryCopy()); // nothing unsaved yet
    Window->Document().ActiveSection()->SetVoxel(0, 0, 0, {77, 1, 0, 1});
    Window->Document().SetChanged(true);
    ASSERT_TRUE(Window->WriteRecoveryCopy());
    // The destructor runs without a close event, so the question that could save or drop the work
    // is not reached and the copy stays in the folder.
    Window.reset(); // a crash: no close, no question

    Window = std::make_unique<TFrmMain>();
    Window->StandIns.SplashEnabled = false;
    Boxes.Answer(TModalResult::mrYes);
    Window->OfferRecovery();
    ASSERT_FALSE(Boxes.Shown.empty());
    EXPECT_EQ(Boxes.Shown.back().Text,
              "Quolm was closed before " + file.string() + " was saved. Open the recovered copy?");
    ASSERT_NE(Window->Document().ActiveSection(), nullptr);
    EXPECT_EQ(Window->Document().ActiveSection()->GetVoxel(0, 0, 0), (TVoxelUnpacked{77, 1, 0, 1}));
    EXPECT_EQ(Window->Document().CurrentFile(), file.string());
    EXPECT_TRUE(Window->Document().Changed());
    // Recovery changes only what is in memory: the model is the copy's, but it is marked changed
    // and the file on disk is still the sample.
    EXPECT_EQ(Slurp(file), Slurp(Sample())); // the file itself is untouched until saved
    // The window names the model's own file, never the copy, and Save As offers it.
    EXPECT_EQ(Window->findChild<QLabel*>("pnlOpenFile")->text().toStdString(),
              " " + file.string() + " ");
    EXPECT_EQ(Window->windowTitle().toStdString(), "Quolm - crash.vxl*");
    QString suggested;
    Window->StandIns.ChooseSaveFile = [&suggested](const QString&, const QString& offered) {
        suggested = offered;
        return std::string();
    };
    Window->mnuSaveAsClick();
    EXPECT_EQ(suggested.toStdString(), file.string());

    EXPECT_TRUE(Window->mnuSaveClick());
    // Saving deletes the copy but leaves the folder: `is_empty` would throw if the folder were
    // gone.
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(Window->findChild<QLabel*>("pnlOpenFile")->text().toStdString(),
              " " + file.string() + " ");
}

// A second running editor neither offers nor deletes the recovery copy of a first one that
// still runs with unsaved work; once the first has crashed, the next start offers it.
TEST_F(WindowTest, ARunningEditorsRecoveryCopyIsLeftToIt) {
    const fs::path folder = fs::path(std::getenv("XDG_STATE_HOME")) / "Quolm" / "recovery";
    fs::remove_all(folder);
    const fs::path file = CopyOfSample("busy.vxl");
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
    Window->OpenVoxel(file.string());
    Window->Document().ActiveSection()->SetVoxel(0, 0, 0, {77, 1, 0, 1});
    Window->Document().SetChanged(true);
    ASSERT_TRUE(Window->WriteRecoveryCopy());
    // The copy's path follows from the model's file name, so a store made here finds the same file
    // that the window wrote.
    const std::string copy =
        TRecoveryStore(TRecoveryStore::DefaultFolder()).CopyPathFor(file.string());
    ASSERT_TRUE(fs::exists(copy));

    // Lives beside the first window, which still holds its unsaved work; this is how two running
    // editors are played in one process.
    auto second = std::make_unique<TFrmMain>();
    second->StandIns.SplashEnabled = false;
    Boxes.Answer(TModalResult::mrNo); // were it asked, it would delete the copy
    second->OfferRecovery();
    // `front()` is evaluated only when the check fails, that is when there is a box to show; on
    // success the empty list is not touched.
    EXPECT_TRUE(Boxes.Shown.empty()) << Boxes.Texts().front();
    EXPECT_TRUE(fs::exists(copy));
    // The second editor goes first, so that its end is also shown not to matter to the first one's
    // copy.
    second.reset();

    Window.reset(); // the first crashes: no close, no question
    Window = std::make_unique<TFrmMain>();
    Window->StandIns.SplashEnabled = false;
    // No new answer is set: the No given for the second editor was not used and is taken now. The
    // single box below also proves that the earlier offer was silent.
    Window->OfferRecovery();
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text,
              "Quolm was closed before " + file.string() + " was saved. Open the recovered copy?");
    EXPECT_FALSE(fs::exists(copy)) << "No: it is deleted";
}

TEST_F(WindowTest, RecoveredModelThatNeverHadAFileStaysUnnamed) {
    const fs::path folder = fs::path(std::getenv("XDG_STATE_HOME")) / "Quolm" / "recovery";
    fs::remove_all(folder);
    SizeAnswer = {10, 10, 10};
    Window->mnuNewClick();
    Window->Document().ActiveSection()->SetVoxel(0, 0, 0, {77, 1, 0, 1});
    Window->Document().SetChanged(true);
    // A model without a file can have a recovery copy as well; the recovered one must come back
    // under the unnamed file's name, not under the path of its copy.
    ASSERT_TRUE(Window->WriteRecoveryCopy());
    Window.reset();

    Window = std::make_unique<TFrmMain>();
    Window->StandIns.SplashEnabled = false;
    Boxes.Answer(TModalResult::mrYes);
    Window->OfferRecovery();
    ASSERT_NE(Window->Document().ActiveSection(), nullptr);
    EXPECT_EQ(Window->Document().CurrentFile(), UnnamedFile);
    EXPECT_EQ(Window->windowTitle().toStdString(), "Quolm - unnamed.vxl*");
    EXPECT_EQ(Window->findChild<QLabel*>("pnlOpenFile")->text().toStdString(),
              " -- Unnamed.vxl --");
    // Save asks where to put it.
    int asked = 0;
    // Counts the calls and answers Cancel, so Save returns false and the dialog is seen exactly
    // once.
    Window->StandIns.ChooseSaveFile = [&asked](const QString&, const QString&) {
        ++asked;
        return std::string();
    };
    EXPECT_FALSE(Window->mnuSaveClick());
    EXPECT_EQ(asked, 1);
}

} // namespace
} // namespace quolm::test

namespace quolm::test {
namespace {

// Names from files are shown in the window's lists as the command line shows them: control
// characters as \xHH, a backslash doubled; other Latin-1 letters as they are.
TEST_F(SampleWindowTest, SectionListsShowControlCharactersEscaped) {
    // Renames through the document, so the lists are refreshed by the edit itself; the callback
    // returns true to report a change.
    Window->Document().EditSections(ChangeNames, [](TVoxel& model) {
        model.Sections[0]->SetName("\x1b[2J\\H\xfcll\x85");
        return true;
    });
    // Traced through: byte 1B becomes \x1B with capital digits, the one backslash becomes two, FC
    // stays a single letter, and 85, a control character in the upper half of Latin-1, becomes
    // \x85. `fromLatin1` is needed so that FC turns into one character instead of being read as
    // broken UTF-8.
    const QString shown = QString::fromLatin1("\\x1B[2J\\\\H\xfcll\\x85");
    EXPECT_EQ(Child<QComboBox>("cboSections")->itemText(0), shown);
    EXPECT_EQ(Child<QListWidget>("lstModelSections")->item(0)->text(), shown);
    EXPECT_EQ(Window->Document().VoxelFile()->Sections[0]->GetName(), "\x1b[2J\\H\xfcll\x85")
        << "the name itself stays as it is";
}

} // namespace
} // namespace quolm::test
