// The association of *.vxl files and the Options dialog, in a scratch XDG tree.

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

#include "app/Association.h"
#include "app/Configuration.h"
#include "app/MimeAppsList.h"
#include "app/ProgramIcons.h"
#include "app/forms/OptionsFrm.h"
#include "platform/MessageBox.h"
#include "tests/app/ScratchXdg.h"

namespace quolm::test {
namespace {

namespace fs = std::filesystem;

// The path passes through two layers of escaping, first that of a quoted Exec argument and then
// that of a desktop file's string value. A dollar sign becomes \$ in the first and \\$ in the
// second; one backslash becomes two and then four. A percent sign is doubled instead, since a
// single one would start a field code such as %f.
TEST(Association, ExecLineQuotesTheProgramPath) {
    const struct {
        QString Path;
        QString Exec; // as it stands in the file
    } cases[] = {
        {"/usr/bin/quolm", R"("/usr/bin/quolm" %f)"},
        {"/opt/my apps/quolm", R"("/opt/my apps/quolm" %f)"},
        {R"(/opt/say "hi"/quolm)", R"("/opt/say \\"hi\\"/quolm" %f)"},
        {"/opt/100%/quolm", R"("/opt/100%%/quolm" %f)"},
        {"/opt/$HOME/`x`/quolm", R"("/opt/\\$HOME/\\`x\\`/quolm" %f)"},
        {R"(/opt/back\slash/quolm)", R"("/opt/back\\\\slash/quolm" %f)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopExecLine(c.Path), c.Exec) << c.Path.toStdString();
    }
    // A desktop file holds one entry per line, so a path with a line break is refused with an
    // exception instead of being escaped.
    EXPECT_THROW(DesktopExecLine("/opt/two\nlines/quolm"), std::runtime_error);
}

// Both functions map the text of a list to a new text and touch no file. The cases check that
// removing undoes adding exactly, down to blank lines and group headers.
TEST(Association, MimeAppsListEditsOnlyItsOwnEntry) {
    const QString other = "[Added Associations]\ntext/plain=gedit.desktop;\n\n"
                          "[Default Applications]\nimage/png=eog.desktop;\n";
    // A type without an entry gets its line directly below the group header, ahead of the
    // image/png line that was first.
    const QString added = AddDefaultApplication(other, "model/x-vxl", "quolm.desktop");
    EXPECT_EQ(added,
              "[Added Associations]\ntext/plain=gedit.desktop;\n\n"
              "[Default Applications]\nmodel/x-vxl=quolm.desktop;\nimage/png=eog.desktop;\n");
    EXPECT_EQ(RemoveDefaultApplication(added, "model/x-vxl", "quolm.desktop"), other);

    // Another program's default stays behind Quolm's and comes back alone.
    const QString theirs = "[Default Applications]\nmodel/x-vxl=otheredit.desktop;\n";
    const QString both = AddDefaultApplication(theirs, "model/x-vxl", "quolm.desktop");
    EXPECT_EQ(both, "[Default Applications]\nmodel/x-vxl=quolm.desktop;otheredit.desktop;\n");
    // Adding twice must not list quolm.desktop twice, as Apply can be pressed again while the
    // association stands.
    EXPECT_EQ(AddDefaultApplication(both, "model/x-vxl", "quolm.desktop"), both);
    EXPECT_EQ(RemoveDefaultApplication(both, "model/x-vxl", "quolm.desktop"), theirs);
    // With no quolm.desktop in the entry there is nothing to take out, and the other program's
    // line stays as it is.
    EXPECT_EQ(RemoveDefaultApplication(theirs, "model/x-vxl", "quolm.desktop"), theirs);

    // A file of Quolm's line alone empties; a group added after other text goes again.
    EXPECT_EQ(AddDefaultApplication("", "model/x-vxl", "quolm.desktop"),
              "[Default Applications]\nmodel/x-vxl=quolm.desktop;\n");
    EXPECT_EQ(RemoveDefaultApplication(AddDefaultApplication("", "model/x-vxl", "quolm.desktop"),
                                       "model/x-vxl", "quolm.desktop"),
              "");
    const QString plain = "[Added Associations]\ntext/plain=gedit.desktop;\n";
    EXPECT_EQ(RemoveDefaultApplication(AddDefaultApplication(plain, "model/x-vxl", "quolm.desktop"),
                                       "model/x-vxl", "quolm.desktop"),
              plain);
}

// Runs the Options dialog against a list that already has another program's default for
// model/x-vxl. Members are built in the order of declaration, so the scratch tree exists before
// the TConfiguration is made and is destroyed after it.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An ofstream creates no folders and would fail without a word, so the folder has to be
        // there first.
        fs::create_directories(Xdg.Config());
        MimeApps = Xdg.Config() / "mimeapps.list";
        std::ofstream(MimeApps) << Shared;
    }
    // Makes a fresh dialog on the shared Config, so a second call within a test shows what an
    // earlier Apply stored. The path has a space in it to exercise the quoting of the Exec line.
    std::unique_ptr<TOptionsFrm> Dialog() {
        auto dialog = std::make_unique<TOptionsFrm>(*Config);
        dialog->ProgramPath = "/opt/Quolm 1.7/bin/quolm";
        dialog->InitOptions();
        return dialog;
    }
    ScratchXdg Xdg;
    std::unique_ptr<TConfiguration> Config = std::make_unique<TConfiguration>();
    // Keeps the message boxes raised in Shown, so an empty Shown means that Apply had nothing to
    // report.
    ScriptedResponder Boxes;
    fs::path MimeApps;
    // The text/plain line must survive untouched, while the model/x-vxl line is the one that Apply
    // shares with another program.
    const std::string Shared = "[Default Applications]\ntext/plain=gedit.desktop;\n"
                               "model/x-vxl=otheredit.desktop;\n";
};

// Goes round the full circle with two dialogs: the first writes the files and the entries in the
// list, the second starts from the stored choice and takes them all away again.
TEST_F(OptionsTest, ApplyWritesTheAssociationAndApplyWithoutRemovesIt) {
    auto dialog = Dialog();
    EXPECT_FALSE(dialog->AssociateCheck->isChecked());
    EXPECT_EQ(dialog->IconID->value(), 0);
    dialog->IconID->setValue(2); // the preview follows
    EXPECT_EQ(dialog->IconPrev->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              ProgramIcon(2).convertToFormat(QImage::Format_ARGB32));
    dialog->AssociateCheck->setChecked(true);
    // The handler is called directly and the dialog is never run modally, so its outcome is read
    // from result().
    dialog->BtnApplyClick();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_EQ(Config->IconIndex, 2);
    EXPECT_TRUE(Config->Associate);

    const fs::path desktop = Xdg.Data() / "applications/quolm.desktop";
    const fs::path mime = Xdg.Data() / "mime/packages/quolm-vxl.xml";
    const fs::path icon = Xdg.Data() / "icons/hicolor/64x64/mimetypes/model-x-vxl.png";
    const std::string entry = ScratchXdg::Slurp(desktop);
    EXPECT_NE(entry.find("\nExec=\"/opt/Quolm 1.7/bin/quolm\" %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" + icon.string() + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("MimeType=model/x-vxl;"), std::string::npos);
    EXPECT_NE(ScratchXdg::Slurp(mime).find("<glob pattern=\"*.vxl\"/>"), std::string::npos);
    EXPECT_EQ(QImage(QString::fromStdString(icon.string())).convertToFormat(QImage::Format_ARGB32),
              ProgramIcon(2).convertToFormat(QImage::Format_ARGB32));
    // The two types land in different places. model/x-hva had no entry and goes below the header;
    // model/x-vxl had one, so its line stays last and quolm.desktop is put before
    // otheredit.desktop.
    EXPECT_EQ(ScratchXdg::Slurp(MimeApps),
              "[Default Applications]\nmodel/x-hva=quolm-fennick.desktop;\n"
              "text/plain=gedit.desktop;\nmodel/x-vxl=quolm.desktop;otheredit.desktop;\n");

    // The controls of this new dialog can only get their values from Config, which shows that
    // Apply stored both the tick and the icon.
    auto again = Dialog();
    EXPECT_TRUE(again->AssociateCheck->isChecked());
    EXPECT_EQ(again->IconID->value(), 2);
    again->AssociateCheck->setChecked(false);
    again->BtnApplyClick();
    EXPECT_FALSE(Config->Associate);
    EXPECT_FALSE(fs::exists(desktop));
    EXPECT_FALSE(fs::exists(mime));
    EXPECT_FALSE(fs::exists(icon));
    EXPECT_EQ(ScratchXdg::Slurp(MimeApps), Shared);

    // The choice reaches the settings file when they are saved.
    Config->Save();
    // The icon number outlives the association: the second Apply cleared Associate but left
    // IconIndex at 2.
    EXPECT_NE(ScratchXdg::Slurp(Xdg.SettingsFile()).find("Icon=2"), std::string::npos);
}

// The box starts unticked, so Apply takes the removing path although Quolm never wrote anything.
// It must neither drop otheredit.desktop nor leave empty folders behind.
TEST_F(OptionsTest, ApplyWithoutOnAForeignAssociationChangesNothing) {
    auto dialog = Dialog();
    dialog->BtnApplyClick();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(ScratchXdg::Slurp(MimeApps), Shared);
    EXPECT_FALSE(fs::exists(Xdg.Data() / "applications"));
}

TEST_F(OptionsTest, FailedApplyKeepsTheDialogOpenAndStoresNothing) {
    // A regular file in place of the folder makes writing quolm.desktop fail whatever rights the
    // user has, which a write-protected folder would not do for root.
    std::ofstream(Xdg.Data() / "applications") << "a file where a folder belongs";
    auto dialog = Dialog();
    dialog->AssociateCheck->setChecked(true);
    dialog->IconID->setValue(3);
    dialog->BtnApplyClick();
    // An ASSERT, because the lines below index the first box and would read past the end of an
    // empty list.
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Type, TMsgDlgType::mtError);
    EXPECT_NE(Boxes.Shown[0].Text.find("quolm.desktop"), std::string::npos);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    // Config must keep its old values after a failure, or the settings would claim an association
    // that is not there.
    EXPECT_FALSE(Config->Associate);
    EXPECT_EQ(Config->IconIndex, 0);
    EXPECT_EQ(ScratchXdg::Slurp(MimeApps), Shared);
}

TEST_F(OptionsTest, CancelWritesNothing) {
    auto dialog = Dialog();
    dialog->AssociateCheck->setChecked(true);
    dialog->BtnCancelClick();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(Config->Associate);
    EXPECT_FALSE(fs::exists(Xdg.Data() / "applications"));
    EXPECT_EQ(ScratchXdg::Slurp(MimeApps), Shared);
}

// Writing a new file over the name in the config folder would replace the link with a plain file
// and leave the linked list stale. The test therefore checks both the link and the text behind it.
TEST_F(OptionsTest, AListThatIsALinkIsWrittenAndCleanedThroughIt) {
    const fs::path kept = Xdg.Data() / "dotfiles" / "mimeapps.list";
    fs::create_directories(kept.parent_path());
    // The list is moved first and the link made afterwards, since create_symlink fails on a name
    // that is taken.
    fs::rename(MimeApps, kept);
    fs::create_symlink(kept, MimeApps);
    auto dialog = Dialog();
    dialog->AssociateCheck->setChecked(true);
    dialog->BtnApplyClick();
    // The message after << is evaluated only when the assertion fails, and then Shown has a first
    // element.
    ASSERT_TRUE(Boxes.Shown.empty()) << Boxes.Shown[0].Text;
    EXPECT_TRUE(fs::is_symlink(MimeApps));
    EXPECT_NE(ScratchXdg::Slurp(kept).find("model/x-vxl=quolm.desktop;otheredit.desktop;"),
              std::string::npos);

    // Removing takes Quolm's line out of the file the link names, even down to nothing.
    std::ofstream(kept) << "[Default Applications]\nmodel/x-vxl=quolm.desktop;\n";
    auto again = Dialog();
    again->AssociateCheck->setChecked(false);
    again->BtnApplyClick();
    ASSERT_TRUE(Boxes.Shown.empty()) << Boxes.Shown[0].Text;
    EXPECT_TRUE(fs::is_symlink(MimeApps));
    EXPECT_EQ(ScratchXdg::Slurp(kept), "");
}

// Puts four unusable lists under the same name. Apply must recognise them before it writes the
// first file, otherwise a failure at the list would leave half an association behind.
TEST_F(OptionsTest, AListThatCannotBeTakenStopsApplyBeforeAnythingIsWritten) {
    const std::string big = (Xdg.Config() / "big.list").string();
    std::ofstream(big) << "[Default Applications]\n";
    // The shift gives 373 MiB, 391,118,848 bytes, which still fits an unsigned int.
    fs::resize_file(big, 373u << 20); // sparse: costs nothing to make
    const struct {
        const char* What;
        std::function<void()> Make;
        std::string Says;
    } cases[] = {
        {"read-only", [&] { fs::permissions(MimeApps, fs::perms(0444)); }, "is read-only"},
        {"a FIFO",
         [&] {
             fs::remove(MimeApps);
             // Opening a FIFO for reading normally waits for a writer, so code that opened the
             // list before looking at its type would hang here.
             ASSERT_EQ(mkfifo(MimeApps.c_str(), 0600), 0);
         },
         "is a FIFO"},
        {"a device",
         [&] {
             fs::remove(MimeApps);
             // Reading /dev/zero never reaches an end. As the name is a link, this case also needs
             // the type of the target and not that of the link.
             fs::create_symlink("/dev/zero", MimeApps);
         },
         "is a character device"},
        {"huge",
         [&] {
             // This removes the link to the device that the case before left, not the device
             // itself. The cases build on each other, so their order matters.
             fs::remove(MimeApps);
             fs::create_symlink(big, MimeApps);
         },
         "is larger than"},
    };
    for (const auto& c : cases) {
        // The list is spoiled before the dialog is made, so the dialog meets it in that state from
        // the start.
        c.Make();
        auto dialog = Dialog();
        dialog->AssociateCheck->setChecked(true);
        dialog->BtnApplyClick();
        ASSERT_EQ(Boxes.Shown.size(), 1u) << c.What;
        EXPECT_NE(Boxes.Shown[0].Text.find("mimeapps.list"), std::string::npos) << c.What;
        EXPECT_NE(Boxes.Shown[0].Text.find(c.Says), std::string::npos) << Boxes.Shown[0].Text;
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        // The three folders belong to the menu entry, the MIME package and the icon. If none of
        // them exists, the refusal came before the first write.
        EXPECT_FALSE(fs::exists(Xdg.Data() / "applications")) << c.What;
        EXPECT_FALSE(fs::exists(Xdg.Data() / "mime")) << c.What;
        EXPECT_FALSE(fs::exists(Xdg.Data() / "icons")) << c.What;
        // The size check above expects one box per case, so the boxes of this case must not carry
        // over.
        Boxes.Shown.clear();
    }
}

TEST(ProgramIcons, FourDistinctIcons) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ProgramIcon(i).size(), QSize(64, 64)) << i;
        // Comparing only with lower numbers covers the six pairs once and never sets an icon
        // against itself.
        for (int j = 0; j < i; ++j) {
            EXPECT_NE(ProgramIcon(i), ProgramIcon(j)) << i << " " << j;
        }
    }
}

} // namespace
} // namespace quolm::test
