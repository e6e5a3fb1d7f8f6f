// The *.hva part of the user's association: three files of its own and one line of the
// shared mimeapps.list.

#include "app/AnimationAssociation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

#include "app/Association.h"
#include "app/MimeAppsList.h"

namespace quolm {

namespace {

std::runtime_error Unwritable(const QString& file) {
    return std::runtime_error("Cannot write the file '" + QFile::encodeName(file).toStdString() +
                              "'");
}

// The whole file or nothing: the text goes to a temporary file renamed over `file`.
void Save(const QString& file, const QByteArray& bytes) {
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        throw Unwritable(file);
    }
    QSaveFile out(file);
    // A short write counts as a failure. Leaving without a commit drops the temporary file, so an
    // older `file` stays as it was.
    const bool written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    if (!written || !out.commit()) {
        throw Unwritable(file);
    }
}

QByteArray Packaged(const QString& resource) {
    QFile in(resource);
    if (!in.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("The program lacks its resource " + resource.toStdString());
    }
    return in.readAll();
}

// A missing file counts as deleted, so a removal that stopped halfway can be run again.
void Delete(const QString& file) {
    if (QFileInfo::exists(file) && !QFile::remove(file)) {
        throw std::runtime_error("Cannot delete the file '" +
                                 QFile::encodeName(file).toStdString() + "'");
    }
}

} // namespace

TAnimationAssociationFiles AnimationAssociationFiles() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The type "model/x-hva" gives model-x-hva.png, the form in which icon themes name a MIME
    // type.
    const QString icon = QString(HvaMimeType).replace('/', '-') + ".png";
    return {data + "/mime/packages/quolm-hva.xml", data + "/applications/" + AnimationEntryName,
            data + "/icons/hicolor/64x64/mimetypes/" + icon};
}

QString AnimationEditorOf(const QString& program) {
    // For /opt/quolm/quolm this gives /opt/quolm/fennick; whether that file exists is not checked.
    return QFileInfo(program).absoluteDir().filePath("fennick");
}

void WriteAnimationAssociation(const QString& program, const QImage& icon) {
    const TAnimationAssociationFiles files = AnimationAssociationFiles();
    // Throws for a path with a line break, here before any file has been written.
    const QString exec = "Exec=" + DesktopExecLine(AnimationEditorOf(program));
    QStringList entry = QString::fromUtf8(Packaged(":/quolm-fennick.desktop")).split('\n');
    for (QString& line : entry) {
        if (line.startsWith("Exec=")) {
            line = exec;
        } else if (line.startsWith("Icon=")) {
            // A full path, so the icon is found without a theme lookup. Lines with other keys stay
            // as packaged.
            line = "Icon=" + files.Icon;
        }
    }
    Save(files.MimePackage, Packaged(":/quolm-hva.xml"));
    // QImage::save creates no folders and would fail without this one.
    QDir().mkpath(QFileInfo(files.Icon).absolutePath());
    if (!icon.save(files.Icon, "PNG")) {
        throw Unwritable(files.Icon);
    }
    // Written last, when the icon it names is in place.
    Save(files.DesktopEntry, entry.join('\n').toUtf8());
}

void RemoveAnimationAssociation() {
    const TAnimationAssociationFiles files = AnimationAssociationFiles();
    // The first failure ends the loop and leaves the files after it in place.
    for (const QString& file : {files.MimePackage, files.DesktopEntry, files.Icon}) {
        Delete(file);
    }
}

// Works on text and touches no file, so the caller can add the *.vxl default to the result and
// write the shared list once.
QString WithAnimationDefault(const QString& mimeApps) {
    return AddDefaultApplication(mimeApps, HvaMimeType, AnimationEntryName);
}

QString WithoutAnimationDefault(const QString& mimeApps) {
    return RemoveDefaultApplication(mimeApps, HvaMimeType, AnimationEntryName);
}

} // namespace quolm
