// quolm-cli facings: a sheet of the unit at each of the games' facings, seen from the games'
// view: one row of 8, or eight a row of 16 or 32.

#include <cstdio>

#include "cli/Commands.h"
#include "cli/ModelPicture.h"
#include "views/Facings.h"

namespace quolm::cli {

int RunFacings(const TWords& words) {
    std::map<std::string, int> options = ModelPictureOptions();
    options["--facings"] = 1;
    const TArgs args(words, ModelPictureFlags(), options);
    args.ExpectPositional(2, "MODEL.vxl and OUT.png");
    const std::string count = args.Value("--facings", "8");
    if (count != "8" && count != "16" && count != "32") {
        throw TUsageError("--facings must be 8, 16 or 32, not '" + count + "'");
    }
    const int facings = std::stoi(count);
    const TSheetLayout layout = FacingsLayout(facings);
    TModelPicture picture;
    const int status =
        SetUpModelPicture(args, {GameViewYaw, 128, 128, layout.Columns, layout.Rows}, picture);
    if (status != ExitOk) {
        return status;
    }
    TModelView& view = picture.View;
    FitEveryFacing(view, picture.Width, picture.Height);
    if (picture.Zoom) {
        view.Camera.Zoom = *picture.Zoom;
    }
    TCanvas sheet;
    if (!DrawFacingsSheet(view, facings, picture.Width, picture.Height, sheet)) {
        std::fprintf(stderr,
                     "quolm-cli: not enough memory for a sheet of %d x %d pictures of "
                     "%d x %d\n",
                     layout.Columns, layout.Rows, picture.Width, picture.Height);
        return ExitFailed;
    }
    return SavePngOrReport(sheet, args.Positional[1]);
}

} // namespace quolm::cli
