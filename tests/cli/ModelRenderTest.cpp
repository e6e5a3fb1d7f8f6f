// quolm-cli model-render and facings run in-process: their pictures are the model view's own,
// byte for byte, and wrong calls are refused with a reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "animation/HvaMaths.h"
#include "cli/Args.h"
#include "cli/Commands.h"
#include "hva/HVA.h"
#include "normals/NormalTables.h"
#include "normals/SectionSurface.h"
#include "resources/Palettes.h"
#include "resources/PlayerColours.h"
#include "tests/model/ModelTestUtil.h"
#include "tests/support/PngReading.h"
#include "tests/support/ScratchFolder.h"
#include "views/Facings.h"
#include "views/PngWriter.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;
using cli::RunFacings;
using cli::RunModelRender;
using cli::TUsageError;

// Takes the whole file in binary mode, so the comparison is of exact bytes. A file that cannot be
// opened gives an empty vector, which then fails against a real PNG.
std::vector<std::uint8_t> FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Whether the file decodes to the picture pixel for pixel: a large picture's bytes depend on
// how many cores encoded it, its pixels never.
bool HoldsPicture(const fs::path& p, const TCanvas& expected) {
    TCanvas read;
    if (!test::ReadPng(p.string(), read) || read.Width() != expected.Width() ||
        read.Height() != expected.Height()) {
        return false;
    }
    const std::size_t n = std::size_t(read.Width()) * std::size_t(read.Height());
    for (std::size_t i = 0; i < n; ++i) {
        if (((read.Pixels()[i] ^ expected.Pixels()[i]) & 0xFFFFFFu) != 0) {
            return false;
        }
    }
    return true;
}

class ModelRender : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = MakeScratchFolder("model-render");
        fs::copy_file(fs::path(QUOLM_SOURCE_DIR) / "data/samples/sample.vxl", Dir / "tank.vxl");
        Model.LoadFromFile((Dir / "tank.vxl").string());
        ASSERT_TRUE(Model.Loaded);
        // Two frames of three sections. Another section count makes an animation that does not fit
        // this model, which a later test relies on.
        Animation.Resize(2, 3);
        for (std::uint32_t f = 0; f < 2; ++f) {
            // The last angle is 0 in frame 0 and 0.6 in frame 1, while section 2 stands alike in
            // both. A picture drawn from the wrong frame therefore differs in section 1.
            Animation.SetTransform(f, 1, Multiply(Translation({0, 0, 7}), Rot(0, 0, 0.6 * f)));
            Animation.SetTransform(f, 2, Translation({12, 0, 7}));
        }
        // Written last, once the transforms are set, and under the model's own name so that the
        // commands find it without --hva.
        ASSERT_TRUE(WriteHVAFile(Hva().string(), Animation).Ok());
    }
    void TearDown() override { fs::remove_all(Dir); }

    fs::path Hva() const { return Dir / "tank.hva"; }
    std::string Out() const { return (Dir / "out.png").string(); }
    int Render(std::vector<std::string> words) {
        words.insert(words.begin(), {(Dir / "tank.vxl").string(), Out()});
        return RunModelRender(words);
    }
    int Facings(std::vector<std::string> words) {
        words.insert(words.begin(), {(Dir / "tank.vxl").string(), Out()});
        return RunFacings(words);
    }
    // The view as the commands set it up: the model's own palette, its shadow cast.
    TModelView View(std::uint32_t frame, bool animated = true) {
        TModelView view({&FindSectionSurface, &GameNormalsXYZ});
        view.Look.Palette = TDisplayPalette().ComposeUnit(&Model.Header.Palette[0][0]);
        view.Scene.SetModel(&Model);
        if (animated) {
            view.Scene.SetAnimation(&Animation);
            view.Scene.SetFrame(frame);
        }
        return view;
    }

    fs::path Dir;
    TVoxel Model;
    VoxelAnimation Animation;
};

TEST_F(ModelRender, PictureIsTheModelViewsOwn) {
    ASSERT_EQ(Render({}), cli::ExitOk);
    TModelView plain = View(0);
    TCanvas expected(800, 600);
    plain.Fit(800, 600);
    plain.Render(expected);
    EXPECT_TRUE(HoldsPicture(Out(), expected));

    ASSERT_EQ(Render({"--frame", "1", "--yaw", "120", "--pitch", "-20.5", "--zoom", "3.5", "--size",
                      "300", "200", "--lit", "--palette", "model", "--house", "blue"}),
              cli::ExitOk);
    TModelView turned = View(1);
    turned.Camera.Yaw = 120;
    turned.Camera.Pitch = -20.5;
    turned.Fit(300, 200);
    turned.Camera.Zoom = 3.5;
    turned.Look.Lit = true;
    TDisplayPalette display;
    display.Choice = PaletteModel;
    display.House = HouseColourRgb(HouseBlue);
    turned.Look.Palette = display.Compose(&Model.Header.Palette[0][0]);
    TCanvas second(300, 200);
    turned.Render(second);
    EXPECT_EQ(FileBytes(Out()), EncodePng(second));
}

// The animation beside the model poses it unless it belongs to another model, which is said
// and left out; a named one that does not fit is refused.
TEST_F(ModelRender, AnimationBesideTheModelOrNamed) {
    ASSERT_EQ(Render({"--size", "200", "150"}), cli::ExitOk);
    const std::vector<std::uint8_t> posed = FileBytes(Out());
    // Under another name the animation no longer counts as the one beside the model.
    fs::rename(Hva(), Dir / "moves.hva");
    ASSERT_EQ(Render({"--size", "200", "150"}), cli::ExitOk);
    const std::vector<std::uint8_t> unposed = FileBytes(Out());
    // The equalities below only mean something because posing visibly changes the picture.
    EXPECT_NE(posed, unposed);
    ASSERT_EQ(Render({"--size", "200", "150", "--hva", (Dir / "moves.hva").string()}), cli::ExitOk);
    EXPECT_EQ(FileBytes(Out()), posed);

    VoxelAnimation other;
    // Two sections against the model's three.
    other.Resize(1, 2);
    ASSERT_TRUE(WriteHVAFile(Hva().string(), other).Ok());
    ASSERT_EQ(Render({"--size", "200", "150"}), cli::ExitOk);
    EXPECT_EQ(FileBytes(Out()), unposed);
    // The same file that was passed over when merely found is an error when asked for by name.
    EXPECT_EQ(Render({"--hva", Hva().string()}), cli::ExitFailed);
    EXPECT_EQ(Render({"--hva", (Dir / "missing.hva").string()}), cli::ExitFailed);
    EXPECT_THROW(Render({"--frame", "0"}), TUsageError); // the one beside does not fit
}

TEST_F(ModelRender, FacingsSheetIsTheViewsSheet) {
    // Rows hold 8 tiles of 64 x 48, so the sheet is 512 wide and 48, 96 or 192 high for 8, 16 or
    // 32 facings.
    for (int n : {8, 16, 32}) {
        ASSERT_EQ(Facings({"--facings", std::to_string(n), "--size", "64", "48"}), cli::ExitOk);
        TModelView view = View(0);
        view.Camera.TurnToGameView();
        FitEveryFacing(view, 64, 48);
        TCanvas sheet;
        ASSERT_TRUE(DrawFacingsSheet(view, n, 64, 48, sheet));
        EXPECT_EQ(sheet.Width(), 8 * 64);
        EXPECT_EQ(sheet.Height(), n / 8 * 48);
        EXPECT_EQ(FileBytes(Out()), EncodePng(sheet)) << n;
    }
    ASSERT_EQ(Facings({"--lit", "--zoom", "2"}), cli::ExitOk); // 8 tiles of 128 x 128
    TModelView lit = View(0);
    lit.Camera.TurnToGameView();
    FitEveryFacing(lit, 128, 128);
    lit.Camera.Zoom = 2;
    lit.Look.Lit = true;
    TCanvas sheet;
    ASSERT_TRUE(DrawFacingsSheet(lit, 8, 128, 128, sheet));
    EXPECT_EQ(FileBytes(Out()), EncodePng(sheet));
}

TEST_F(ModelRender, WrongCallsAreRefusedWithTheReason) {
    const auto message = [](const std::function<int()>& run) {
        try {
            run();
        } catch (const TUsageError& e) {
            return std::string(e.what());
        }
        return std::string("no usage error");
    };
    EXPECT_EQ(message([&] {
                  return Render({"--size", "20000", "100"});
              }),
              "the picture would be 20000 x 100 pixels, more than 16384 on a side; "
              "--size 16384 81 fits");
    EXPECT_EQ(message([&] {
                  return Facings({"--facings", "32", "--size", "3000", "3000"});
              }),
              "the picture would be 24000 x 12000 pixels, more than 16384 on a side; "
              "--size 2048 2048 fits");
    EXPECT_EQ(message([&] {
                  return Facings({"--facings", "12"});
              }),
              "--facings must be 8, 16 or 32, not '12'");
    EXPECT_EQ(message([&] {
                  return Render({"--frame", "2"});
              }),
              "the animation has 2 frames; --frame 2 is not one");
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"--yaw", "east"},
             {"--pitch", "91"},
             {"--zoom", "0"},
             {"--size", "10"},
             {"--house", "teal"},
             {"--house", "#0022F"},
             {"--turret-offset", "near"},
             {"--turret-facing", "300"},
             {"extra"},
         }) {
        EXPECT_THROW(Render(words), TUsageError) << words[0];
    }
    EXPECT_THROW(RunModelRender({(Dir / "tank.vxl").string()}), TUsageError);
    EXPECT_EQ(RunModelRender({(Dir / "missing.vxl").string(), Out()}), cli::ExitFailed);
    EXPECT_EQ(Render({"--palette", (Dir / "missing.pal").string()}), cli::ExitFailed);
    EXPECT_EQ(Render({"--size", "16384", "1"}), cli::ExitOk); // the largest side is allowed
}

// --house takes any #RRGGBB, remapped as the games remap it; --no-shadow leaves the shadow out;
// --palette builtin takes the program's palette over the model's own.
TEST_F(ModelRender, PlayerColourShadowAndPalette) {
    ASSERT_EQ(Render({"--size", "160", "120", "--house", "#0022FF", "--no-shadow"}), cli::ExitOk);
    TModelView view = View(0);
    view.Look.Shadow = false;
    ApplyPlayerColour({0x00, 0x22, 0xFF}, view.Look.Palette);
    view.Fit(160, 120);
    TCanvas expected(160, 120);
    view.Render(expected);
    EXPECT_EQ(FileBytes(Out()), EncodePng(expected));

    ASSERT_EQ(Render({"--size", "160", "120", "--house", "#0022FF"}), cli::ExitOk);
    const std::vector<std::uint8_t> shaded = FileBytes(Out());
    EXPECT_NE(shaded, EncodePng(expected));
    view.Look.Shadow = true;
    view.Fit(160, 120);
    view.Render(expected);
    EXPECT_EQ(shaded, EncodePng(expected));

    ASSERT_EQ(Render({"--size", "160", "120", "--palette", "builtin"}), cli::ExitOk);
    TModelView builtin = View(0);
    builtin.Look.Palette = BuiltinPalette();
    builtin.Fit(160, 120);
    builtin.Render(expected);
    EXPECT_EQ(FileBytes(Out()), EncodePng(expected));
}

// A unit of three files of its own, name.vxl, nametur.vxl and namebarl.vxl (whatever the case
// of their names), each posed by the animation beside it.
class ThreeFileUnit : public ::testing::Test {
protected:
    static constexpr int Body = 30, Turret = 90, Barrel = 150;

    void SetUp() override {
        Dir = MakeScratchFolder("three-files");
        Save(Dir / "mtnk.vxl", {16, 16, 2}, {-8, -8, 0}, Body);
        Save(Dir / "MTNKTUR.VXL", {4, 4, 2}, {-2, -2, 0}, Turret);
        Save(Dir / "mtnkbarl.vxl", {4, 1, 1}, {2, -0.5f, 0.5f}, Barrel);
        // The turret and the barrel are raised onto the body by their animations: two cells
        // up, counted in the scale (1/12) times the cell (1).
        for (const char* name : {"mtnktur.hva", "mtnkbarl.hva"}) {
            VoxelAnimation raise;
            raise.Resize(1, 1);
            raise.SetTransform(0, 0, Translation({0, 0, 24}));
            ASSERT_TRUE(WriteHVAFile((Dir / name).string(), raise).Ok());
        }
    }
    void TearDown() override { fs::remove_all(Dir); }

    static void Save(const fs::path& path, std::vector<int> size, std::array<float, 3> low,
                     int colour) {
        auto model = test::MakeModel({size});
        TVoxelSection& s = *model->Sections[0];
        s.Tailer.NormalsMode = 2;
        for (int a = 0; a < 3; ++a) {
            s.Tailer.MinBounds[a] = low[std::size_t(a)];
            s.Tailer.MaxBounds[a] = low[std::size_t(a)] + float(size[std::size_t(a)]);
        }
        s.Tailer.Scale = 1.0f / 12;
        for (TVoxelPacked& w : s.Cells()) {
            w = PackVoxel(test::Voxel(colour, 0));
        }
        ASSERT_TRUE(model->SaveToFile(path.string()).Ok());
    }

    // The picture from straight above at 10 pixels a cell, the unit's front to the east.
    TCanvas Draw(std::vector<std::string> words) {
        const std::string out = (Dir / "out.png").string();
        words.insert(words.begin(),
                     {(Dir / "mtnk.vxl").string(), out, "--yaw", "0", "--pitch", "90", "--zoom",
                      "10", "--size", "200", "200", "--no-shadow", "--palette", "builtin"});
        EXPECT_EQ(RunModelRender(words), cli::ExitOk);
        TCanvas picture;
        EXPECT_TRUE(test::ReadPng(out, picture));
        return picture;
    }
    static TColor Colour(int index) {
        const TRgb c = BuiltinPalette()[std::size_t(index)];
        return RGB(c.R, c.G, c.B);
    }

    fs::path Dir;
};

TEST_F(ThreeFileUnit, TheTurretShowsOverTheBodyAndNoPartsLeavesItOut) {
    const TCanvas unit = Draw({});
    EXPECT_EQ(unit.PixelAt(100, 100), Colour(Turret));
    EXPECT_EQ(unit.PixelAt(130, 100), Colour(Barrel)); // forward, east
    EXPECT_EQ(unit.PixelAt(160, 100), Colour(Body));
    const TCanvas body = Draw({"--no-parts"});
    EXPECT_EQ(body.PixelAt(100, 100), Colour(Body));
    EXPECT_EQ(body.PixelAt(130, 100), Colour(Body));

    // Turned a quarter clockwise, the barrel points south; the whole turret moves forward by
    // its offset, in 1/1024 of a map cell.
    const TCanvas turned = Draw({"--turret-facing", "64"});
    EXPECT_EQ(turned.PixelAt(100, 130), Colour(Barrel));
    EXPECT_EQ(turned.PixelAt(130, 100), Colour(Body));
    const double threeCells = 3 / MapCellShare(2, 1.0 / 12);
    const TCanvas moved = Draw({"--turret-offset", std::to_string(threeCells)});
    EXPECT_EQ(moved.PixelAt(100, 100), Colour(Body));
    EXPECT_EQ(moved.PixelAt(130, 100), Colour(Turret));
    EXPECT_EQ(moved.PixelAt(160, 100), Colour(Barrel));

    // A part's animation that does not fit is left out: the turret sinks into the body.
    VoxelAnimation other;
    other.Resize(1, 2);
    ASSERT_TRUE(WriteHVAFile((Dir / "mtnktur.hva").string(), other).Ok());
    EXPECT_EQ(Draw({}).PixelAt(100, 100), Colour(Body));
}

} // namespace
} // namespace quolm
