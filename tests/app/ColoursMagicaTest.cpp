// View > Palette, View > House Colour and the MagicaVoxel items of the File menu, on the real
// window with the dialogs answered by the test and the settings in a scratch folder.

#include <QFile>
#include <QMenu>
#include <QSettings>
#include <cstdlib>

#include "WindowFixture.h"
#include "resources/Palettes.h"
#include "resources/PlayerColours.h"
#include "vox/VoxFile.h"

namespace quolm::test {
namespace {

// The settings live in a folder of the test's own, set before the window reads them.
class ColoursWindowTest : public WindowTest {
protected:
    ColoursWindowTest() {
        // The process id and the test name make the folder unique, so that test processes running
        // side by side do not share settings.
        Config = fs::temp_directory_path() /
                 ("quolm-config-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Settings left by an earlier run under the same process id and test name would change the
        // palette the window starts with, so the folder is emptied first.
        fs::remove_all(Config);
        fs::create_directories(Config);
        // The value is copied into a std::string because the setenv below may invalidate the
        // pointer that getenv returns.
        if (const char* previous = std::getenv("XDG_CONFIG_HOME")) {
            Previous = previous;
        }
        // Qt looks here for the user's settings on Linux. The last argument makes setenv replace a
        // value that is already there.
        setenv("XDG_CONFIG_HOME", Config.c_str(), 1);
    }
    // GoogleTest destroys the fixture after each test's TearDown, so the next test in the same
    // process starts from the earlier value of the variable.
    ~ColoursWindowTest() override {
        setenv("XDG_CONFIG_HOME", Previous.c_str(), 1);
        fs::remove_all(Config);
    }

    void Trigger(const char* name) { Action(name)->trigger(); }

    // The colour the palette panel shows for index i (cell centre; 16 carries the marker).
    TColor PanelColour(int i) {
        // The panel is drawn afresh for each call, so the pixel shows the colours in use now and
        // not those of the last paint.
        const TCanvas& c = Child<TPaintBox>("cnvPalette")->Render();
        // The panel has 8 columns of 32 rows, filled column by column. Index 40 is column 1, row
        // 8, and is read at 1.5/8 of the width and 8.5/32 of the height.
        return c.PixelAt(int((i / 32 + 0.5) * c.Width() / 8),
                         int((i % 32 + 0.5) * c.Height() / 32));
    }

    // The stream closes when the function returns, so the whole file is on disk before the caller
    // hands its path to the window.
    static void Write(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    QString Status() const { return Window->findChild<QLabel*>("pnlDisplayPalette")->text(); }

    // The path into the scratch folder is spelled out, so a check on a key passes only if the
    // window keeps its settings in that folder. A key that was not written gives an empty string.
    QString Setting(const char* key) const {
        return QSettings(QString::fromStdString((Config / "Quolm/Quolm.ini").string()),
                         QSettings::IniFormat)
            .value(key)
            .toString();
    }

    // Writes a palette in which every entry tells its own index: entry i is (i, 255 - i, 7), so
    // entry 40 is (40, 215, 7) and entry 16 is (16, 239, 7). A shifted or swapped channel shows up
    // at once.
    fs::path WriteJasc(const std::string& name) {
        std::string text = "JASC-PAL\r\n0100\r\n256\r\n";
        for (int i = 0; i < 256; ++i) {
            text += std::to_string(i) + " " + std::to_string(255 - i) + " 7\r\n";
        }
        const fs::path p = Dir / name;
        // The unnamed stream is closed at the end of this statement, before the path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    fs::path Config;
    std::string Previous;
};

TEST_F(ColoursWindowTest, PaletteFileIsShownKeptAndRestored) {
    Window->OpenVoxel(CopyOfSample().string());
    EXPECT_TRUE(Action("mnuPalettebuiltin")->isChecked());
    EXPECT_EQ(Status(), " Palette: Built-in | House: None ");
    // Kept as a value, since the table it comes from is overwritten when the palette changes; the
    // end of the test compares with it.
    const TColor builtin40 = Window->Editor().Colours[40];

    std::string chosen = WriteJasc("game.pal").string();
    Window->StandIns.ChoosePaletteFile = [&](const QString&, const QString&) { return chosen; };
    Trigger("mnuPalettefile");
    EXPECT_EQ(Window->Editor().Colours[40], RGB(40, 215, 7));
    EXPECT_EQ(PanelColour(40), RGB(40, 215, 7));
    EXPECT_TRUE(Action("mnuPalettefile")->isChecked());
    EXPECT_EQ(Status(), " Palette: game.pal | House: None ");
    EXPECT_EQ(Setting("Palette"), "file");
    EXPECT_EQ(Setting("PaletteFile").toStdString(), chosen);
    EXPECT_FALSE(Window->Document().Changed()); // only the display changed

    // Files that are not palettes are reported; the palette in use stays.
    for (const std::string& bad :
         {Dir.string(), (Dir / "none.pal").string(), CopyOfSample("not-a-palette.pal").string()}) {
        // Emptied in each round, so that the size check below counts only the report about this
        // one file.
        Boxes.Shown.clear();
        // The three cases are a folder, a path where no file exists, and a voxel model under a
        // palette's extension.
        chosen = bad;
        Trigger("mnuPalettefile");
        ASSERT_EQ(Boxes.Shown.size(), 1u) << bad;
        EXPECT_EQ(Boxes.Shown[0].Type, TMsgDlgType::mtError);
        EXPECT_NE(Boxes.Shown[0].Text.find("The current palette stays"), std::string::npos);
        EXPECT_EQ(Window->Editor().Colours[40], RGB(40, 215, 7)) << bad;
        EXPECT_TRUE(Action("mnuPalettefile")->isChecked());
    }
    // By now chosen holds the last refused path, so this shows that a refused file does not reach
    // the settings either.
    EXPECT_EQ(Setting("PaletteFile").toStdString(), (Dir / "game.pal").string());

    // A new window starts with the palette kept in the settings; Built-in brings back the
    // program's own.
    Window.reset();
    Window = std::make_unique<TFrmMain>();
    Window->StandIns.SplashEnabled = false;
    // Checked before a model is opened: the kept palette is in use from the window's construction
    // on.
    EXPECT_EQ(Window->Editor().Colours[40], RGB(40, 215, 7));
    EXPECT_TRUE(Action("mnuPalettefile")->isChecked());
    Window->OpenVoxel(CopyOfSample().string());
    Trigger("mnuPalettebuiltin");
    EXPECT_EQ(Window->Editor().Colours[40], builtin40);
    EXPECT_EQ(Setting("Palette"), "builtin");
}

TEST_F(ColoursWindowTest, ModelsOwnPaletteOnlyWhenTheModelHasOne) {
    OpenOneSection("Own", 4, 4, 4, [](TVoxelSection& s) { s.SetVoxel(0, 0, 0, {40, 0, 0, 1}); });
    ASSERT_TRUE(Window->Document().VoxelFile()->Loaded);
    const auto& header = Window->Document().VoxelFile()->Header;
    ASSERT_TRUE(HasPalette(&header.Palette[0][0]));
    // Emitting the signal by hand runs what is connected to the opening of the menu, without a
    // popup that would wait for the user.
    Child<QMenu>("mnuView")->aboutToShow();
    EXPECT_TRUE(Action("mnuPalettemodel")->isEnabled());
    Trigger("mnuPalettemodel");
    EXPECT_EQ(Window->Editor().Colours[40],
              RGB(header.Palette[40][0], header.Palette[40][1], header.Palette[40][2]));
    EXPECT_EQ(Status(), " Palette: Model's Own | House: None ");

    // A model whose header palette is all zero has none of its own: the built-in one shows.
    TVoxel blank;
    const auto& bytes = BuiltinModel();
    blank.LoadFromBytes(bytes.data(), bytes.size());
    // 768 bytes are 256 entries of three channels. The pointer to the first byte lets std::fill
    // cross the rows of the array in one run.
    std::fill(&blank.Header.Palette[0][0], &blank.Header.Palette[0][0] + 768, 0);
    blank.SaveToFile((Dir / "blank.vxl").string());
    // Model's Own is still the user's choice from the steps above, so the checks that follow cover
    // the fallback and not a fresh start.
    Window->OpenVoxel((Dir / "blank.vxl").string());
    EXPECT_FALSE(Action("mnuPalettemodel")->isEnabled());
    EXPECT_EQ(Window->Editor().Colours[40],
              RGB(BuiltinPalette()[40].R, BuiltinPalette()[40].G, BuiltinPalette()[40].B));
    EXPECT_EQ(Status(), " Palette: Built-in (the model has no palette) | House: None ");
}

// The player colour takes entries 16 to 31 as the games remap them: each keeps its brightness in
// the player's hue; any colour comes from Other Colour..., and Cancel keeps the one in use.
TEST_F(ColoursWindowTest, HouseColourRecoloursTheRemapRangeOnly) {
    Window->OpenVoxel(CopyOfSample().string());
    // The copy under another name gives the sample's bytes to compare with at the end, apart from
    // the file that the window has open.
    const std::string before = Slurp(CopyOfSample("check.vxl"));
    const TColor outside = Window->Editor().Colours[32];
    // Works out the expected palette from the built-in one on a copy, so each call starts from
    // colours without a house.
    const auto remapped = [](TRgb player) {
        TRgbPalette p = BuiltinPalette();
        ApplyPlayerColour(player, p);
        return p;
    };
    const auto colour = [](TRgb c) { return RGB(c.R, c.G, c.B); };
    Window->Colours().SetActiveColour(20);
    Trigger("mnuHouseGreen");
    // The built-in remap range is a ramp of pure reds: green takes each red's brightness.
    for (int i = 16; i <= 31; ++i) {
        // Entry 16 is (252, 0, 0) without a house, so Green must give (0, 252, 0): the red
        // channel's value moves to green.
        EXPECT_EQ(Window->Editor().Colours[i], RGB(0, BuiltinPalette()[std::size_t(i)].R, 0)) << i;
    }
    // Entries 32 and 15 lie just outside the range on either side, so these two checks catch a
    // remap that runs one entry too far.
    EXPECT_EQ(Window->Editor().Colours[32], outside);
    EXPECT_EQ(Window->Editor().Colours[15], colour(BuiltinPalette()[15]));
    EXPECT_EQ(PanelColour(31), RGB(0, BuiltinPalette()[31].R, 0));
    EXPECT_EQ(Status(), " Palette: Built-in | House: Green ");
    Trigger("mnuHouseSkyBlue");
    EXPECT_EQ(Window->Editor().Colours[16], colour(remapped(HouseColourRgb(HouseSkyBlue))[16]));
    EXPECT_EQ(Status(), " Palette: Built-in | House: Sky Blue ");

    std::vector<TColor> offered;
    std::optional<TColor> answer = RGB(0x12, 0x34, 0x56);
    // Records the colour the dialog would start with and returns the current answer. Both are
    // captured by reference, so the test can change the answer between triggers.
    Window->StandIns.ChooseColour = [&](TColor initial, const QString&) {
        offered.push_back(initial);
        return answer;
    };
    Trigger("mnuHouseOther");
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], colour(HouseColourRgb(HouseSkyBlue))); // starts at the one in use
    EXPECT_EQ(Window->Editor().Colours[20], colour(remapped({0x12, 0x34, 0x56})[20]));
    // A colour that is no named house is shown by its hex digits in the order red, green, blue.
    EXPECT_EQ(Status(), " Palette: Built-in | House: #123456 ");
    EXPECT_TRUE(Action("mnuHouseOther")->isChecked());
    answer = std::nullopt; // Cancel
    Trigger("mnuHouseOther");
    EXPECT_EQ(Status(), " Palette: Built-in | House: #123456 ");
    EXPECT_TRUE(Action("mnuHouseOther")->isChecked());
    answer = RGB(0, 34, 255); // a name's own colour is named
    Trigger("mnuHouseOther");
    EXPECT_EQ(Status(), " Palette: Built-in | House: Blue ");
    EXPECT_TRUE(Action("mnuHouseBlue")->isChecked());

    EXPECT_FALSE(Window->Document().Changed());
    Trigger("mnuHouseNone");
    // After several houses in a row the first remap entry is the plain red again, so each house is
    // applied to the base palette and not on top of the one before.
    EXPECT_EQ(Window->Editor().Colours[16], RGB(252, 0, 0));
    EXPECT_TRUE(Action("mnuHouseNone")->isChecked());
    EXPECT_EQ(Slurp(Dir / "sample.vxl"), before); // the file never changes
}

TEST_F(ColoursWindowTest, ImportOpensANewUnsavedModel) {
    TVoxScene scene;
    scene.Palette = VoxDefaultPalette();
    TVoxModel hull, turret;
    hull.SizeX = 6;
    hull.SizeY = 4;
    hull.SizeZ = 3;
    hull.Name = "Hull";
    // Fills the whole 6 x 4 x 3 box, 72 voxels, with z running fastest, then y, then x. For i = 40
    // the cell is x = 3, y = 1, z = 1.
    for (int i = 0; i < 72; ++i) {
        hull.Voxels.push_back(
            {std::uint8_t(i / 12), std::uint8_t(i / 3 % 4), std::uint8_t(i % 3), 1});
    }
    turret.SizeX = turret.SizeY = turret.SizeZ = 2;
    turret.Translation = {0, 0, 4};
    // This model has one voxel and gets no name, which sets up the made-up section name and the
    // total of 73 checked below.
    turret.Voxels = {{0, 0, 0, 2}};
    scene.Models = {hull, turret};
    const auto bytes = WriteVox(scene);
    Write(Dir / "tank.vox", bytes);

    std::string chosen = (Dir / "tank.vox").string();
    // The answer to the game question: 2 asks for Tiberian Sun normals and 0 stands for Cancel. It
    // is captured by reference and changed between the two imports.
    int game = 2;
    Window->StandIns.ChooseVoxFile = [&](const QString&, bool save) {
        EXPECT_FALSE(save);
        return chosen;
    };
    Window->StandIns.ChooseGame = [&] { return game; };

    Window->OpenVoxel(CopyOfSample().string());
    game = 0; // the game question cancelled: nothing happens
    Trigger("mnuImportMagicaVoxel");
    // The sample's three sections are still there, so the cancelled import has not replaced the
    // open model.
    EXPECT_EQ(Window->Document().VoxelFile()->Sections.size(), 3u);

    game = 2;
    Trigger("mnuImportMagicaVoxel");
    ASSERT_TRUE(Window->Document().VoxelFile()->Loaded);
    ASSERT_EQ(Window->Document().VoxelFile()->Sections.size(), 2u);
    EXPECT_EQ(Window->Document().VoxelFile()->Sections[0]->GetName(), "Hull");
    // The second model came without a name, so its section is named after its index, 1.
    EXPECT_EQ(Window->Document().VoxelFile()->Sections[1]->GetName(), "VOX1");
    EXPECT_EQ(Window->Document().VoxelFile()->Sections[0]->Tailer.NormalsMode, 2);
    EXPECT_NE(Window->Document().VoxelFile()->Sections[0]->GetVoxel(0, 0, 0).Normal,
              0); // normals applied
    EXPECT_EQ(Child<QComboBox>("cboSections")->count(), 2);
    EXPECT_TRUE(Window->Document().Changed());
    EXPECT_EQ(Window->Document().CurrentFile(), "unnamed.vxl");
    // One name everywhere: the title, the file panel, the save question and Save As.
    EXPECT_EQ(Window->windowTitle(), "Quolm - tank.vxl*");
    EXPECT_EQ(Child<QLabel>("pnlOpenFile")->text().toStdString(),
              " -- tank.vxl, imported from tank.vox --");
    QString suggested;
    // Notes the suggested path and returns none, so nothing is saved. The model stays changed,
    // which the save question further down depends on.
    Window->StandIns.ChooseSaveFile = [&suggested](const QString&, const QString& offered) {
        suggested = offered;
        return std::string();
    };
    Window->mnuSaveClick();
    EXPECT_EQ(suggested.toStdString(), (Dir / "tank.vxl").string());
    ASSERT_FALSE(Boxes.Shown.empty());
    EXPECT_EQ(Boxes.Shown.back().Type, TMsgDlgType::mtInformation);
    // The 73 voxels are the 72 of the full box and the single one of the second model.
    EXPECT_NE(Boxes.Shown.back().Text.find("Imported 2 sections with 73 voxels"), std::string::npos)
        << Boxes.Shown.back().Text;
    EXPECT_NE(Boxes.Shown.back().Text.find("Tiberian Sun normals"), std::string::npos);

    // Unsaved changes are asked about first; a file that is not a model is reported and the
    // open model stays.
    Boxes.Shown.clear();
    // No to the save question lets the import go on to the bad file, so both boxes appear, the
    // question first.
    Boxes.Answer(TModalResult::mrNo);
    // Thirty bytes of 1 lack the signature that a MagicaVoxel file begins with, so reading fails
    // at the start.
    Write(Dir / "junk.vox", std::vector<std::uint8_t>(30, 1));
    chosen = (Dir / "junk.vox").string();
    Trigger("mnuImportMagicaVoxel");
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_EQ(Boxes.Shown[0].Text, "Last changes not saved. Save changes in tank.vxl ?");
    EXPECT_EQ(Boxes.Shown[1].Type, TMsgDlgType::mtError);
    EXPECT_NE(Boxes.Shown[1].Text.find("Not a MagicaVoxel file"), std::string::npos);
    EXPECT_EQ(Window->Document().VoxelFile()->Sections.size(), 2u);
}

TEST_F(ColoursWindowTest, ExportWritesTheOpenModelInThePaletteInUse) {
    QMenu* file = Window->findChild<QMenu*>("mnuFile");
    file->aboutToShow();
    EXPECT_FALSE(Action("mnuExportMagicaVoxel")->isEnabled()); // no model yet

    std::string chosen = WriteJasc("game.pal").string();
    Window->StandIns.ChoosePaletteFile = [&](const QString&, const QString&) { return chosen; };
    Window->OpenVoxel(CopyOfSample().string());
    Trigger("mnuPalettefile");
    Trigger("mnuHouseGreen"); // display only: not written
    // Sent again because the item was last checked before a model was open.
    file->aboutToShow();
    EXPECT_TRUE(Action("mnuExportMagicaVoxel")->isEnabled());
    Window->StandIns.ChooseVoxFile = [&](const QString&, bool save) {
        EXPECT_TRUE(save);
        return (Dir / "out.vox").string();
    };
    Trigger("mnuExportMagicaVoxel");
    ASSERT_FALSE(Boxes.Shown.empty());
    EXPECT_EQ(Boxes.Shown.back().Type, TMsgDlgType::mtInformation);
    EXPECT_NE(Boxes.Shown.back().Text.find("Normals are not part of the format"),
              std::string::npos);
    const std::string bytes = Slurp(Dir / "out.vox");
    TVoxScene scene;
    const TFileResult read =
        ReadVox(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), scene);
    // An assertion rather than an expectation, since the scene means nothing to the checks below
    // if reading failed.
    ASSERT_TRUE(read) << read.Message;
    EXPECT_EQ(scene.Models.size(), 3u);
    // Entry 16 of game.pal is (16, 255 - 16, 7). With the green house written, the red and blue
    // channels could not both have kept these values.
    EXPECT_EQ(scene.Palette[16], (TVoxRgba{16, 239, 7, 255})); // the file's colour, no house
    EXPECT_FALSE(Window->Document().Changed());

    Boxes.Shown.clear();
    Window->StandIns.ChooseVoxFile = [&](const QString&, bool) {
        // The folder "no" does not exist, so the file cannot be created and the export has to
        // report an error.
        return (Dir / "no/out.vox").string();
    };
    Trigger("mnuExportMagicaVoxel");
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Type, TMsgDlgType::mtError);
}

} // namespace
} // namespace quolm::test
