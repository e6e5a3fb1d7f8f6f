/*
 * Keeps the animation and part files beside an open model in memory and in step with the disk.
 * Look takes a snapshot of names and stamps, and Refresh compares it with Seen to decide which of
 * ReadAnimation and ReadParts to run. Watcher signals only restart the Settle timer; its timeout
 * calls Refresh, which also renews the watch. The model file itself is not in the snapshot, so a
 * change to it alone reads nothing again.
 */
#include "app/UnitOnDisk.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QTimer>
#include <system_error>

#include "hva/HVA.h"

namespace quolm {

namespace {

namespace fs = std::filesystem;

// A save is a few system calls (a new file written, then renamed over the old one): the files
// are looked at once the folder has been quiet this long.
constexpr int SettleMs = 120;

} // namespace

TUnitOnDisk::TUnitOnDisk(QObject* parent) : QObject(parent) {
    Watcher = new QFileSystemWatcher(this);
    Settle = new QTimer(this);
    Settle->setSingleShot(true);
    Settle->setInterval(SettleMs);
    connect(Settle, &QTimer::timeout, this, [this] { Refresh(); });
    // Starting a running timer begins its wait anew, so signals at 0, 50 and 90 ms lead to one
    // Refresh at about 210 ms.
    connect(Watcher, &QFileSystemWatcher::fileChanged, Settle, qOverload<>(&QTimer::start));
    connect(Watcher, &QFileSystemWatcher::directoryChanged, Settle, qOverload<>(&QTimer::start));
}

bool TUnitOnDisk::HasParts() const {
    return Parts[1].Model || Parts[2].Model;
}

TUnitOnDisk::TState TUnitOnDisk::Look() const {
    TState state;
    if (BodyFile.empty()) {
        return state;
    }
    state.Animation = AnimationBeside(BodyFile);
    if (WithParts) {
        for (int p = 0; p < 2; ++p) {
            const TUnitPart part = p == 0 ? TUnitPart::Turret : TUnitPart::Barrel;
            state.Files[std::size_t(p)] = UnitPartFile(BodyFile, part);
            if (!state.Files[std::size_t(p)].empty()) {
                // Slots 2 and 3 hold the animations of slots 0 and 1, so the barrel's, with p = 1,
                // goes to 3.
                state.Files[std::size_t(p + 2)] = AnimationBeside(state.Files[std::size_t(p)]);
            }
        }
    }
    const std::string* names[5] = {&state.Animation, &state.Files[0], &state.Files[1],
                                   &state.Files[2], &state.Files[3]};
    for (std::size_t i = 0; i < 5; ++i) {
        std::error_code error;
        TStamp& stamp = state.Stamps[i];
        if (names[i]->empty()) {
            continue;
        }
        stamp.Size = fs::file_size(*names[i], error);
        stamp.Time = fs::last_write_time(*names[i], error);
        // The error_code overloads do not throw; a file that vanished after its name was found
        // gets Exists false.
        stamp.Exists = !error;
    }
    return state;
}

void TUnitOnDisk::Open(const std::string& body, bool parts) {
    BodyFile = body;
    WithParts = parts;
    // The snapshot comes before the reads, so a write during them still differs from Seen at the
    // next Refresh.
    Seen = Look();
    ReadAnimation();
    ReadParts();
    Watch();
}

void TUnitOnDisk::ReadAnimation() {
    BodyAnimation = VoxelAnimation();
    if (!Seen.Animation.empty() && !ReadHVAFile(Seen.Animation, BodyAnimation).Ok()) {
        BodyAnimation = VoxelAnimation(); // a damaged animation poses nothing
    }
}

void TUnitOnDisk::ReadParts() {
    for (TUnitPartFiles& part : Parts) {
        part = TUnitPartFiles{};
    }
    if (!BodyFile.empty() && WithParts) {
        Parts[1] = ReadUnitPart(BodyFile, TUnitPart::Turret, 0);
        Parts[2] = ReadUnitPart(BodyFile, TUnitPart::Barrel, 0);
    }
}

void TUnitOnDisk::Watch() {
    // QFileSystemWatcher drops a file once it is removed or renamed, so the list is built afresh
    // each time.
    const QStringList watched = Watcher->files() + Watcher->directories();
    if (!watched.isEmpty()) {
        Watcher->removePaths(watched);
    }
    if (BodyFile.empty()) {
        return;
    }
    // The folder tells of files that come, go or are replaced by a rename; the files of
    // writes in place.
    QStringList paths{QFile::decodeName(fs::path(BodyFile).parent_path().string().c_str())};
    if (paths.front().isEmpty()) {
        // A bare name such as tank.vxl has an empty parent path, which means the current
        // directory.
        paths.front() = ".";
    }
    for (const std::string* name :
         {&Seen.Animation, &Seen.Files[0], &Seen.Files[1], &Seen.Files[2], &Seen.Files[3]}) {
        if (!name->empty()) {
            paths << QFile::decodeName(name->c_str());
        }
    }
    Watcher->addPaths(paths);
}

bool TUnitOnDisk::Refresh() {
    const TState now = Look();
    if (now == Seen) {
        Watch(); // a file replaced under the same stamp still needs watching
        return false;
    }
    const bool animation = now.Animation != Seen.Animation || now.Stamps[0] != Seen.Stamps[0];
    bool parts = false;
    for (std::size_t i = 0; i < 4; ++i) {
        // Stamps run one ahead of Files because the body's animation has stamp 0: the turret's
        // animation is Files[2] with Stamps[3].
        parts = parts || now.Files[i] != Seen.Files[i] || now.Stamps[i + 1] != Seen.Stamps[i + 1];
    }
    Seen = now;
    if (animation) {
        ReadAnimation();
    }
    if (parts) {
        ReadParts();
    }
    Watch();
    if (OnRead) {
        OnRead(parts);
    }
    return true;
}

} // namespace quolm
