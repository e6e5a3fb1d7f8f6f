// The user's freedesktop association: four files, written together and removed together.

#include "app/Association.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <stdexcept>
#include <system_error>

#include "app/AnimationAssociation.h"
#include "app/MimeAppsList.h"
#include "platform/FileKind.h"
#include "platform/SaveFile.h"
#include "platform/SmallTextFile.h"

namespace quolm {

namespace {

const char* const MimePackageName = "quolm-vxl.xml";

QString DataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString ConfigHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

[[noreturn]] void CannotWrite(const QString& file) {
    throw std::runtime_error("Cannot write the file '" + QFile::encodeName(file).toStdString() +
                             "'");
}

std::string Local(const QString& file) {
    return QFile::encodeName(file).toStdString();
}

// Written through a symbolic link where the kernel would follow it (a list kept with the
// user's other settings elsewhere stays a link).
void WriteFile(const QString& file, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    try {
        SaveWholeFile(Local(file), bytes.constData(), std::size_t(bytes.size()));
    } catch (const std::system_error&) {
        CannotWrite(file);
    }
}

// Every file is looked at before any is written: one that cannot be leaves all as they were.
void CheckWritable(const TAssociationFiles& files) {
    for (const QString& file :
         {files.MimePackage, files.DesktopEntry, files.MimeApps, files.Icon}) {
        if (const std::string refusal = SaveRefusal(Local(file)); !refusal.empty()) {
            throw std::runtime_error(refusal); // it names the file
        }
    }
}

QByteArray Resource(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The longest mimeapps.list read; real ones are a few kilobytes.
constexpr std::size_t MaxListBytes = 1 << 20;

// The text of a file, empty when it does not exist; a file that is there but cannot be read
// (or is no small regular file: a device, a FIFO, a huge file) is an error, so that a shared
// file is never replaced by a part of it.
QString ReadText(const QString& file) {
    if (FileKindOf(Local(file)) == TFileKind::Missing) {
        return {};
    }
    const TSmallText text = ReadSmallTextFile(Local(file), MaxListBytes);
    if (!text.Ok) {
        throw std::runtime_error(text.Error);
    }
    return QString::fromUtf8(text.Text.data(), qsizetype(text.Text.size()));
}

// The desktop entry of the packaged program, with this program's path and the chosen icon.
QByteArray DesktopEntry(const QString& program, const QString& icon) {
    QStringList lines = QString::fromUtf8(Resource(":/quolm.desktop")).split('\n');
    for (QString& line : lines) {
        if (line.startsWith("Exec=")) {
            line = "Exec=" + DesktopExecLine(program);
        } else if (line.startsWith("Icon=")) {
            line = "Icon=" + icon;
        }
    }
    return lines.join('\n').toUtf8();
}

// The desktop's caches follow the files; without the tools the files alone still work.
void RunIfPresent(const QString& tool, const QString& folder) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty() || !QFileInfo(folder).isDir()) {
        return;
    }
    QProcess process;
    process.start(path, {folder});
    process.waitForFinished(30000);
}

void UpdateCaches(const TAssociationFiles& files) {
    RunIfPresent("update-mime-database", QFileInfo(files.MimePackage).absolutePath() + "/..");
    RunIfPresent("update-desktop-database", QFileInfo(files.DesktopEntry).absolutePath());
}

void RemoveFile(const QString& file) {
    if (QFileInfo::exists(file) && !QFile::remove(file)) {
        throw std::runtime_error("Cannot delete the file '" +
                                 QFile::encodeName(file).toStdString() + "'");
    }
}

} // namespace

TAssociationFiles AssociationFiles() {
    const QString mimeIcon = QString(VxlMimeType).replace('/', '-') + ".png";
    return {DataHome() + "/mime/packages/" + MimePackageName,
            DataHome() + "/applications/" + DesktopEntryName, ConfigHome() + "/mimeapps.list",
            DataHome() + "/icons/hicolor/64x64/mimetypes/" + mimeIcon};
}

QString DesktopExecLine(const QString& program) {
    if (program.contains('\n') || program.contains('\r')) {
        throw std::runtime_error("The program's path cannot be written into a desktop entry");
    }
    // Quoted argument: '"', '`', '$' and '\' take a backslash inside the quotes.
    QString quoted = "\"";
    for (const QChar c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    quoted += '"';
    // A literal '%' is "%%"; then the value as a whole escapes its backslashes once more.
    quoted.replace("%", "%%");
    quoted.replace("\\", "\\\\");
    return quoted + " %f";
}

void WriteAssociation(const QString& program, const QImage& icon) {
    const TAssociationFiles files = AssociationFiles();
    // The shared list is read and every file checked first: when one cannot be, nothing is
    // written at all.
    const QString list = ReadText(files.MimeApps);
    CheckWritable(files);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!icon.save(&buffer, "PNG")) {
        CannotWrite(files.Icon);
    }
    WriteFile(files.MimePackage, Resource(":/quolm-vxl.xml"));
    WriteFile(files.Icon, png);
    WriteFile(files.DesktopEntry, DesktopEntry(program, files.Icon));
    WriteAnimationAssociation(program, icon); // *.hva files open in the animation editor
    WriteFile(
        files.MimeApps,
        AddDefaultApplication(WithAnimationDefault(list), VxlMimeType, DesktopEntryName).toUtf8());
    UpdateCaches(files);
}

void RemoveAssociation() {
    const TAssociationFiles files = AssociationFiles();
    RemoveFile(files.MimePackage);
    RemoveFile(files.DesktopEntry);
    RemoveFile(files.Icon);
    RemoveAnimationAssociation();
    if (QFileInfo::exists(files.MimeApps)) {
        const QString list = ReadText(files.MimeApps);
        const QString kept =
            WithoutAnimationDefault(RemoveDefaultApplication(list, VxlMimeType, DesktopEntryName));
        // A list that is a link is cleaned through it: the link and its file both stay.
        const bool link = QFileInfo(files.MimeApps).isSymLink();
        if (kept != list) {
            if (kept.trimmed().isEmpty() && !link) {
                RemoveFile(files.MimeApps);
            } else {
                WriteFile(files.MimeApps, kept.toUtf8());
            }
        }
    }
    UpdateCaches(files);
}

} // namespace quolm
