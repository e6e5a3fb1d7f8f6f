#pragma once
// The five most recently used animation files, kept in the program's settings.

#include <QSettings>
#include <QStringList>
#include <memory>

namespace quolm {

class CRecentFileList {
public:
    static constexpr int MaxFiles = 5;

    // Reads the list from the settings of the animation editor.
    CRecentFileList();

    const QStringList& Files() const { return Paths; }
    // Puts `path` (made absolute) at the top and stores the list.
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void Store();
    QStringList Paths;
};

// The settings of the animation editor: "Fennick.ini" in the user's configuration folder.
std::unique_ptr<QSettings> FennickSettings();

} // namespace quolm
