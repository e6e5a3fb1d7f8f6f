#pragma once
// Checking a model file on disk: read it, read what only its bytes tell and the animation
// beside it, and run every check. A file the reader refuses is one finding, vxl-unreadable.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checks/Finding.h"
#include "checks/ModelChecks.h"
#include "platform/FileStamp.h"

namespace quolm {

class TVoxel;
class TFolderListing;

struct TModelFileCheck {
    std::string File;
    std::unique_ptr<TVoxel> Model; // as read; none when the file could not be read
    std::vector<TFinding> Findings;
    std::optional<TFileStamp> Stamp;  // the file as it was read
    std::vector<std::string> Notices; // what was done to it first (a rewrite finished)
};

// Never throws for a bad file; std::bad_alloc only when even the finding cannot be had. The
// animation beside is looked up in `folder` (the names in the model's folder) when given; the
// model's grids may take `gridByteLimit` bytes (0: as much as a load may take on this machine).
TModelFileCheck CheckModelFile(const std::string& path, const TCheckOptions& options,
                               const TFolderListing* folder = nullptr,
                               std::uint64_t gridByteLimit = 0);

} // namespace quolm
