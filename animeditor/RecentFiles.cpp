/*
 * Keeps a list of paths, newest first, in memory and in an INI file. The constructor reads the
 * stored list once; after that Add and Remove change the list in memory and write all of it back
 * through Store.
 */
#include "animeditor/RecentFiles.h"

#include <QFileInfo>

namespace quolm {
namespace {
const QString Group = "Recent File List";
// Keys count from 1, so index 0 is stored as File1.
QString Key(int i) {
    return QString("File%1").arg(i + 1);
}
} // namespace

std::unique_ptr<QSettings> FennickSettings() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Quolm",
                                       "Fennick");
}

CRecentFileList::CRecentFileList() {
    auto settings = FennickSettings();
    settings->beginGroup(Group);
    for (int i = 0; i < MaxFiles; ++i) {
        const QString path = settings->value(Key(i)).toString();
        if (!path.isEmpty() && !Paths.contains(path)) {
            Paths.append(path);
        }
    }
    settings->endGroup();
}

void CRecentFileList::Add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removing the path first moves a known file to the top instead of listing it twice.
    Paths.removeAll(absolute);
    Paths.prepend(absolute);
    while (Paths.size() > MaxFiles) {
        Paths.removeLast();
    }
    Store();
}

void CRecentFileList::Remove(const QString& path) {
    Paths.removeAll(path);
    Store();
}

void CRecentFileList::Store() {
    auto settings = FennickSettings();
    settings->beginGroup(Group);
    settings->remove("");
    for (int i = 0; i < Paths.size(); ++i) {
        settings->setValue(Key(i), Paths[i]);
    }
    settings->endGroup();
    settings->sync();
}

} // namespace quolm
