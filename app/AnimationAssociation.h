#pragma once
// The association of *.hva files with the animation editor, written and removed together with
// the *.vxl association: the MIME type (data/mime/packages), a desktop entry for the animation
// editor beside the voxel editor (data/applications), the type's icon (data/icons/hicolor) and
// the default application in mimeapps.list, which the *.vxl association writes.

#include <QImage>
#include <QString>

namespace quolm {

inline constexpr const char* HvaMimeType = "model/x-hva";
inline constexpr const char* AnimationEntryName = "quolm-fennick.desktop";

struct TAnimationAssociationFiles {
    QString MimePackage;
    QString DesktopEntry;
    QString Icon;
};
TAnimationAssociationFiles AnimationAssociationFiles();

// The animation editor that the voxel editor `program` ships with: fennick in its folder.
QString AnimationEditorOf(const QString& program);

// Writes the MIME type, the icon and the desktop entry, whose Exec line names the animation
// editor beside `program`. Throws std::runtime_error naming the file that could not be written.
void WriteAnimationAssociation(const QString& program, const QImage& icon);
// Removes those three files.
void RemoveAnimationAssociation();

// mimeapps.list's text with, and without, the animation editor as the default for *.hva.
QString WithAnimationDefault(const QString& mimeApps);
QString WithoutAnimationDefault(const QString& mimeApps);

} // namespace quolm
