#pragma once
// The association of *.vxl files with Quolm, the freedesktop way, in the user's XDG folders:
// the MIME type (data/mime/packages), a desktop entry (data/applications), the default
// application for the type (config/mimeapps.list) and the type's icon (data/icons/hicolor).
// The association of *.hva files with the animation editor goes with it (AnimationAssociation).

#include <QImage>
#include <QString>

namespace quolm {

inline constexpr const char* VxlMimeType = "model/x-vxl";
inline constexpr const char* DesktopEntryName = "quolm.desktop";

// The files Quolm writes for the association.
struct TAssociationFiles {
    QString MimePackage;
    QString DesktopEntry;
    QString MimeApps;
    QString Icon;
};
TAssociationFiles AssociationFiles();

// The Exec line of the desktop entry: the program quoted and escaped so that blanks, quotes,
// backslashes, '$', '`' and '%' in its path reach the program unchanged, then %f.
// Throws std::runtime_error for a path that a desktop entry cannot hold (a line break).
QString DesktopExecLine(const QString& program);

// Writes all four files, with `program` as the handler and `icon` as the type's icon.
// Throws std::runtime_error naming the file that could not be written.
void WriteAssociation(const QString& program, const QImage& icon);
// Removes what WriteAssociation wrote; an entry of mimeapps.list naming another program stays.
void RemoveAssociation();

} // namespace quolm
