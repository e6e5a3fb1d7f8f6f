// The *.hva association that goes with the *.vxl one: the animation editor beside the voxel
// editor opens the files, and removing the association removes exactly what it wrote.

#include <QImage>
#include <gtest/gtest.h>

#include "app/AnimationAssociation.h"
#include "app/Association.h"
#include "app/ProgramIcons.h"
#include "tests/app/ScratchXdg.h"

namespace quolm::test {
namespace {

namespace fs = std::filesystem;

// One WriteAssociation call has to serve both file types, so the test hands over only the voxel
// editor's path and then looks at the model/x-hva side of the result.
TEST(AnimationAssociation, WrittenAndRemovedWithTheVoxelEditorsAssociation) {
    ScratchXdg xdg;
    const fs::path list = xdg.Config() / "mimeapps.list";
    const std::string shared = "[Default Applications]\nmodel/x-hva=otheranim.desktop;\n";
    // The temporary stream closes at the end of this statement, so the list is on disk before
    // WriteAssociation edits it.
    std::ofstream(list) << shared;
    WriteAssociation("/opt/Quolm 1.7/bin/quolm", ProgramIcon(1));

    const fs::path mime = xdg.Data() / "mime/packages/quolm-hva.xml";
    const fs::path entry = xdg.Data() / "applications/quolm-fennick.desktop";
    const fs::path icon = xdg.Data() / "icons/hicolor/64x64/mimetypes/model-x-hva.png";
    EXPECT_EQ(AnimationAssociationFiles().MimePackage.toStdString(), mime.string());
    const std::string type = ScratchXdg::Slurp(mime);
    EXPECT_NE(type.find("<mime-type type=\"model/x-hva\">"), std::string::npos) << type;
    EXPECT_NE(type.find("<glob pattern=\"*.hva\"/>"), std::string::npos);
    const std::string text = ScratchXdg::Slurp(entry);
    // The program is fennick in the folder of the path given above, quoted because that folder's
    // name holds a space.
    EXPECT_NE(text.find("\nExec=\"/opt/Quolm 1.7/bin/fennick\" %f\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nMimeType=model/x-hva;\n"), std::string::npos);
    EXPECT_NE(text.find("\nIcon=" + icon.string() + "\n"), std::string::npos);
    // QImage's comparison also takes in the pixel format, and a PNG may load in another format
    // than the drawn icon has, so both sides are converted first.
    EXPECT_EQ(QImage(QString::fromStdString(icon.string())).convertToFormat(QImage::Format_ARGB32),
              ProgramIcon(1).convertToFormat(QImage::Format_ARGB32));
    // Ours first, the other program's default kept behind it.
    EXPECT_EQ(ScratchXdg::Slurp(list), "[Default Applications]\nmodel/x-vxl=quolm.desktop;\n"
                                       "model/x-hva=quolm-fennick.desktop;otheranim.desktop;\n");

    // The list must come back byte for byte: the added model/x-vxl line vanishes and
    // otheranim.desktop stands alone again.
    RemoveAssociation();
    EXPECT_FALSE(fs::exists(mime));
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_FALSE(fs::exists(icon));
    EXPECT_EQ(ScratchXdg::Slurp(list), shared);
    EXPECT_EQ(AnimationEditorOf("/usr/lib/quolm/quolm"), "/usr/lib/quolm/fennick");
}

} // namespace
} // namespace quolm::test
