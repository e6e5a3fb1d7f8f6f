// The window's start: the model named on the command line read on a thread while the window is
// made, and what is made only when it is first shown.

#include <QLabel>
#include <QPixmap>

#include "WindowFixture.h"
#include "app/BusyPanel.h"
#include "document/ReadAhead.h"

namespace quolm::test {
namespace {

class Start : public WindowTest {
protected:
    // A window made as main() makes it, opening `file` as named on the command line.
    std::unique_ptr<TFrmMain> Started(const fs::path& file, TReadAhead* ahead) {
        auto window = std::make_unique<TFrmMain>();
        window->StandIns.SplashEnabled = false;
        window->LoadPrmFileClick({"quolm", QString::fromStdString(file.string())}, ahead);
        return window;
    }
    static std::vector<TSectionCells> CellsOf(TFrmMain& window) {
        std::vector<TSectionCells> cells;
        for (const auto& s : window.Document().VoxelFile()->Sections) {
            cells.push_back(s->Cells());
        }
        return cells;
    }
    static void Close(std::unique_ptr<TFrmMain>& window) {
        window->Document().SetChanged(false);
        window.reset();
    }
};

// The model read ahead is the one the window opens, as a load on the spot would open it.
TEST_F(Start, TheModelReadAheadOpensAsALoadWould) {
    const fs::path file = CopyOfSample();
    TReadAhead ahead(TFrmMain::FileToReadAhead({"quolm", QString::fromStdString(file.string())}));
    ASSERT_EQ(ahead.File(), file.string());
    std::unique_ptr<TFrmMain> early = Started(file, &ahead);
    std::unique_ptr<TFrmMain> plain = Started(file, nullptr);
    EXPECT_TRUE(Boxes.Shown.empty()) << Boxes.Texts().front();
    // The window took the model: the read has nothing left to hand over.
    std::unique_ptr<TVoxel> model;
    TDocumentResult result;
    EXPECT_FALSE(ahead.Take(file.string(), model, result));
    ASSERT_NE(early->Document().ActiveSection(), nullptr);
    EXPECT_EQ(CellsOf(*early), CellsOf(*plain));
    EXPECT_EQ(early->Document().CurrentFile(), file.string());
    EXPECT_FALSE(early->Document().Changed());
    EXPECT_TRUE(early->Document().ReadStamp().has_value());
    EXPECT_EQ(early->windowTitle(), plain->windowTitle());
    EXPECT_EQ(early->findChild<QLabel*>("pnlOpenFile")->text(),
              plain->findChild<QLabel*>("pnlOpenFile")->text());
    EXPECT_EQ(early->Commands().Action("mnuSectionResize")->isEnabled(),
              plain->Commands().Action("mnuSectionResize")->isEnabled());
    Close(early);
    Close(plain);
}

// A file that does not load says so as before, and the window starts without a model.
TEST_F(Start, AFileThatDoesNotLoadSaysSoAsBefore) {
    const fs::path file = Dir / "broken.vxl";
    {
        const std::string bytes = Slurp(Sample());
        std::ofstream(file, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    TReadAhead ahead(TFrmMain::FileToReadAhead({"quolm", QString::fromStdString(file.string())}));
    ASSERT_EQ(ahead.File(), file.string());
    std::unique_ptr<TFrmMain> early = Started(file, &ahead);
    const std::vector<std::string> saidEarly = Boxes.Texts();
    Boxes.Shown.clear();
    std::unique_ptr<TFrmMain> plain = Started(file, nullptr);
    ASSERT_FALSE(saidEarly.empty());
    EXPECT_EQ(saidEarly, Boxes.Texts());
    EXPECT_EQ(early->Document().ActiveSection(), nullptr);
    EXPECT_EQ(early->Document().CurrentFile(), plain->Document().CurrentFile());
    Close(early);
    Close(plain);
}

// A read of another file than the one opened is left alone: the file named is what opens.
TEST_F(Start, AReadOfAnotherFileIsNotTaken) {
    const fs::path other = CopyOfSample("other.vxl");
    TReadAhead ahead(other.string());
    bool opened = false;
    OpenOneSection("Named", 3, 4, 5, [&](TVoxelSection&) { opened = true; });
    ASSERT_TRUE(opened);
    std::unique_ptr<TFrmMain> window = Started(Dir / "Named.vxl", &ahead);
    ASSERT_NE(window->Document().ActiveSection(), nullptr);
    EXPECT_EQ(window->Document().ActiveSection()->XSize(), 3);
    std::unique_ptr<TVoxel> model;
    TDocumentResult result;
    EXPECT_TRUE(ahead.Take(other.string(), model, result));
    EXPECT_TRUE(result.Ok());
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->Sections.empty());
    EXPECT_FALSE(ahead.Take(other.string(), model, result)); // handed over once
    Close(window);
}

// Only a file the window would open without asking is read ahead.
TEST_F(Start, OnlyAFileThatOpensWithoutAQuestionIsReadAhead) {
    const fs::path file = CopyOfSample();
    struct TCase {
        QStringList Arguments;
        std::string Expected;
    };
    const TCase cases[] = {
        {{"quolm"}, ""},
        {{"quolm", QString::fromStdString(file.string())}, file.string()},
        {{"quolm", QString::fromStdString((Dir / "missing.vxl").string())}, ""},
        {{"quolm", QString::fromStdString(Dir.string())}, ""}, // a folder
        {{"quolm", ""}, ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TFrmMain::FileToReadAhead(c.Arguments), c.Expected)
            << c.Arguments.join(' ').toStdString();
    }
    EXPECT_EQ(TReadAhead().File(), "");
}

// The busy message's picture is made when it first shows, and is there whenever it shows.
TEST_F(Start, TheBusyMessageShowsItsPicture) {
    QWidget host;
    QWidget view(&host);
    view.setGeometry(0, 0, 400, 300);
    host.resize(400, 300);
    host.show();
    TBusyPanel busy(&host, &view);
    auto* panel = host.findChild<QFrame*>("pnlBusyMsg");
    auto* picture = host.findChild<QLabel*>("imgBusyMsg");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(panel->isHidden());
    for (const char* text : {"Saving...", "auto-normalising"}) {
        busy.ShowBusyMessage(text);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(host.findChild<QLabel*>("lblBusyMsg")->text(), text);
        EXPECT_FALSE(picture->pixmap().isNull());
        EXPECT_GT(picture->pixmap().width(), 0);
        busy.HideBusyMessage();
        EXPECT_TRUE(panel->isHidden());
    }
}

} // namespace
} // namespace quolm::test
