#pragma once
// The files of the unit the model view shows, as they are on disk: the animation beside the
// open model, and the turret and barrel files beside it with theirs. They are read when the
// model opens and again whenever one of them changes on disk (the animation editor saving, or
// any other program), so that the view follows them.

#include <QObject>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "hva/VoxelAnimation.h"
#include "views/UnitFiles.h"

class QFileSystemWatcher;
class QTimer;

namespace quolm {

class TUnitOnDisk : public QObject {
    Q_OBJECT
public:
    explicit TUnitOnDisk(QObject* parent);

    // Reads the unit of the model file `body` (empty: a model without a file, nothing to read):
    // the animation beside it, and with `parts` the turret and the barrel beside it.
    void Open(const std::string& body, bool parts);
    const std::string& Body() const { return BodyFile; }
    // The body's animation; empty when there is none or it cannot be read.
    const VoxelAnimation& Animation() const { return BodyAnimation; }
    const TUnitPartFiles& Part(TUnitPart part) const { return Parts[std::size_t(part)]; }
    bool HasParts() const;

    // Looks at the files again and reads those that changed; the watch calls it a moment after
    // the system tells of a change. Gives whether anything was read again.
    bool Refresh();
    // After Refresh read something: whether the turret or the barrel was read again (their
    // sections may differ), else only the body's animation.
    std::function<void(bool partsRead)> OnRead;

private:
    struct TStamp {
        bool Exists = false;
        std::uintmax_t Size = 0;
        std::filesystem::file_time_type Time{};
        friend bool operator==(const TStamp&, const TStamp&) = default;
    };
    // What decides whether the files must be read again: the names found and their stamps.
    struct TState {
        std::string Animation;
        std::array<std::string, 4> Files; // turret and barrel models, then their animations
        std::array<TStamp, 5> Stamps;     // the body's animation first
        friend bool operator==(const TState&, const TState&) = default;
    };
    TState Look() const;
    void ReadAnimation();
    void ReadParts();
    void Watch();

    std::string BodyFile;
    bool WithParts = true;
    VoxelAnimation BodyAnimation;
    std::array<TUnitPartFiles, UnitPartCount> Parts;
    TState Seen;
    QFileSystemWatcher* Watcher = nullptr;
    QTimer* Settle = nullptr;
};

} // namespace quolm
