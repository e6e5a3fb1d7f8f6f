/*
 * Checks, from one table of names, that a file name splits into path, file and extension, and that
 * its extension can be replaced.
 */
#include <gtest/gtest.h>

#include "platform/FileNames.h"

namespace quolm {
namespace {

TEST(FileNames, PartsOfAName) {
    const struct {
        const char* Name;
        const char* Path;
        const char* File;
        const char* Ext;
        const char* AsHva;
    } cases[] = {
        {"/work/tank.vxl", "/work/", "tank.vxl", ".vxl", "/work/tank.hva"},
        {"tank.vxl", "", "tank.vxl", ".vxl", "tank.hva"},
        {"/my models/tank one.x.vxl", "/my models/", "tank one.x.vxl", ".vxl",
         "/my models/tank one.x.hva"},
        {"/dir.d/tank", "/dir.d/", "tank", "", "/dir.d/tank.hva"},
        {"/work/.vxl", "/work/", ".vxl", ".vxl", "/work/.hva"},
        {"/work/", "/work/", "", "", "/work/.hva"},
        {"", "", "", "", ".hva"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.Name), c.Path) << c.Name;
        EXPECT_EQ(ExtractFileName(c.Name), c.File) << c.Name;
        EXPECT_EQ(ExtractFileExt(c.Name), c.Ext) << c.Name;
        // A name without an extension gains one at its end: /dir.d/tank becomes /dir.d/tank.hva,
        // since a dot before the last slash does not count.
        EXPECT_EQ(ChangeFileExt(c.Name, ".hva"), c.AsHva) << c.Name;
    }
}

} // namespace
} // namespace quolm
