#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "document/Recovery.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;

class Recovery : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = MakeScratchFolder("recovery");
        fs::create_directories(Dir / "models");
        Model = (Dir / "models" / "tank.vxl").string();
        std::ofstream(Model) << "saved";
    }
    void TearDown() override { fs::remove_all(Dir); }

    static void Age(const std::string& file, std::chrono::hours by) {
        fs::last_write_time(file, fs::last_write_time(file) - by);
    }

    fs::path Dir;
    std::string Model;
    TRecoveryStore Store{(Dir / "state").string()};
};

TEST_F(Recovery, ACopyNewerThanItsFileIsOfferedUntilRemoved) {
    TRecoveryStore store((Dir / "state").string());
    EXPECT_TRUE(store.Offers().empty()); // no folder yet
    Age(Model, std::chrono::hours(1));
    store.Write(Model, {1, 2, 3});
    const std::string copy = store.CopyPathFor(Model);
    EXPECT_EQ(fs::path(copy).parent_path(), Dir / "state");
    EXPECT_EQ(fs::path(copy).filename().string().rfind("tank.vxl.", 0), 0u);
    const auto offers = store.Offers();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].Copy, copy);
    EXPECT_EQ(offers[0].Original, Model);
    EXPECT_EQ(fs::file_size(copy), 3u);

    store.Remove(Model);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(store.Offers().empty());
}

TEST_F(Recovery, CopiesThatAreNotWorthOffering) {
    TRecoveryStore store((Dir / "state").string());
    // Saved after the copy was taken: kept quiet.
    store.Write(Model, {1});
    Age(store.CopyPathFor(Model), std::chrono::hours(2));
    EXPECT_TRUE(store.Offers().empty());
    // Older than thirty days: removed.
    const std::string gone = (Dir / "models" / "gone.vxl").string();
    store.Write(gone, {1});
    Age(store.CopyPathFor(gone), std::chrono::hours(24 * 31));
    EXPECT_TRUE(store.Offers().empty());
    EXPECT_FALSE(fs::exists(store.CopyPathFor(gone)));
    // A file that is gone, with a fresh copy: offered.
    const std::string lost = (Dir / "models" / "lost.vxl").string();
    store.Write(lost, {1});
    ASSERT_EQ(store.Offers().size(), 1u);
    EXPECT_EQ(store.Offers()[0].Original, lost);
    // Two files of one name in different folders get different copies.
    EXPECT_NE(store.CopyPathFor(Model), store.CopyPathFor((Dir / "tank.vxl").string()));
}

} // namespace
} // namespace quolm
