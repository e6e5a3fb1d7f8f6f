// Loading and saving for the commands: through the document, each failure told once.

#include <cstdio>
#include <system_error>

#include "cli/Commands.h"
#include "cli/MemoryLimit.h"
#include "cli/Report.h"
#include "document/VoxelDocument.h"
#include "model/ModelMemory.h"
#include "model/Voxel.h"
#include "platform/CountText.h"
#include "views/PngWriter.h"

namespace quolm::cli {

bool LoadModelOrReport(const std::string& path, TVoxelDocument& document) {
    // The grid size is taken from the file and checked before the document loads anything, so a
    // model too large for memory is turned away early.
    if (!FitsMemoryOrReport(path, VxlFileGridBytes(path))) {
        return false;
    }
    const TDocumentResult result = document.Load(path, MemoryLimitGiven() ? MemoryLimit() : 0);
    // Notices are reported whether or not the load succeeded, and ahead of the failure.
    // ReportFailure gets successful results as well.
    ReportNotices(result);
    ReportFailure(result);
    return result.Ok();
}

int SaveModelOrReport(TVoxelDocument& document, const std::string& path) {
    // Over the file read (--in-place), only while nobody else changed it since.
    const TDocumentResult result = document.SaveTo(path, true);
    ReportNotices(result);
    ReportFailure(result);
    return result.Ok() ? ExitOk : ExitFailed;
}

// Takes ownership of the model and puts it in a temporary document, so that it is saved and
// reported through the overload above. The model does not outlive the call.
int SaveModelOrReport(std::unique_ptr<TVoxel> model, const std::string& path) {
    TVoxelDocument document;
    document.ReplaceModel(std::move(model), path, true);
    return SaveModelOrReport(document, path);
}

TVoxelSection* SectionOrReport(TVoxel& model, int index) {
    // The negative test must precede the conversion to size_t below. With two sections, 0 and 1
    // are accepted; a model without sections refuses every index.
    if (index < 0 || index >= int(model.Sections.size())) {
        std::fprintf(stderr, "quolm-cli: the model has %s; --section %d is not one\n",
                     CountText(model.Sections.size(), "section").c_str(), index);
        return nullptr;
    }
    // The pointer is borrowed: the model still owns the section, so it must not be deleted or used
    // after the section is gone.
    return model.Sections[std::size_t(index)].get();
}

int SavePngOrReport(const TCanvas& picture, const std::string& path,
                    const TParallelFor& parallelFor, unsigned threads) {
    // Checked before any writing starts. A side of exactly MaxPngSide is still allowed.
    if (picture.Width() > MaxPngSide || picture.Height() > MaxPngSide) {
        std::fprintf(stderr, "quolm-cli: a picture of %d x %d pixels is more than %d on a side\n",
                     picture.Width(), picture.Height(), MaxPngSide);
        return ExitFailed;
    }
    // Only system errors, such as a thread that cannot be started, become a message and a failed
    // status here. Other exceptions pass on to the caller.
    try {
        // Both conditions are needed: the default arguments are an empty parallelFor and one
        // thread, and they lead to plain SavePng.
        const bool saved = threads > 1 && parallelFor
                               ? SavePngOnThreads(picture, path, parallelFor, threads)
                               : SavePng(picture, path);
        if (!saved) {
            std::fprintf(stderr, "quolm-cli: could not write '%s'\n", path.c_str());
            return ExitFailed;
        }
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "quolm-cli: %s\n", e.what());
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace quolm::cli
