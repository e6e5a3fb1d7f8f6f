#pragma once
// What model-render and facings share: the model with its animation and frame, the camera's
// angles and zoom, the picture's size, the light and the colours, read from the options, and
// the limit on a picture's size.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "cli/Args.h"
#include "cli/WorkerPool.h"
#include "document/VoxelDocument.h"
#include "hva/VoxelAnimation.h"
#include "views/ModelView.h"
#include "views/UnitFiles.h"

namespace quolm::cli {

// The options both commands take.
std::set<std::string> ModelPictureFlags();
std::map<std::string, int> ModelPictureOptions();

struct TModelPicture {
    TModelPicture();

    TVoxelDocument Document;
    VoxelAnimation Animation;
    TUnitPartFiles Turret, Barrel; // beside the model, unless --no-parts
    TModelView View;
    int Width = 0, Height = 0;  // --size
    std::optional<double> Zoom; // --zoom, when given
};

// The defaults a command starts from.
struct TModelPictureDefaults {
    double Yaw = 0;
    int Width = 0, Height = 0;
    int Columns = 1, Rows = 1; // how many pictures of the size the output holds
};

// Reads the options (refusing a size CheckPictureSize refuses), loads the model (the first
// positional argument), the animation (--hva, or the one of the same name beside the model) and
// the turret and barrel files beside it (unless --no-parts) with theirs, and sets up the view's
// scene, camera angles and look. Gives ExitOk, or the exit status after saying
// why on standard error. A wrong call throws TUsageError.
int SetUpModelPicture(const TArgs& args, const TModelPictureDefaults& defaults,
                      TModelPicture& picture);

// Draws the view's picture over the canvas as model-render shows it, in bands of rows on the
// pool's threads; false when the memory for it could not be had.
bool DrawModelPicture(TCanvas& canvas, const TModelView& view, TWorkerPool& pool);

// Saves the picture as PNG, encoded on the pool's threads; on failure prints why to standard
// error. Gives the exit status.
int SaveModelPictureOrReport(const TCanvas& canvas, const std::string& path, TWorkerPool& pool);

// The threads worth keeping for one picture: an 800 x 600 picture's PNG makes 8 strips.
constexpr unsigned ModelPictureThreads = 8;

// A wrong call (TUsageError) when `columns` x `rows` pictures of width x height would be more
// than MaxPngSide on a side; the message names the --size that fits.
void CheckPictureSize(int width, int height, int columns, int rows);

} // namespace quolm::cli
