// Loading and saving for the commands: through the document, each failure told once.

#include "cli/Commands.h"
#include "cli/Report.h"
#include "document/VoxelDocument.h"

namespace quolm::cli {

bool LoadModelOrReport(const std::string& path, TVoxelDocument& document) {
    const TDocumentResult result = document.Load(path);
    ReportFailure(result);
    return result.Ok();
}

int SaveModelOrReport(TVoxelDocument& document, const std::string& path) {
    const TDocumentResult result = document.SaveTo(path);
    ReportFailure(result);
    return result.Ok() ? ExitOk : ExitFailed;
}

int SaveModelOrReport(std::unique_ptr<TVoxel> model, const std::string& path) {
    TVoxelDocument document;
    document.ReplaceModel(std::move(model));
    return SaveModelOrReport(document, path);
}

} // namespace quolm::cli
