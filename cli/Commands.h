#pragma once
// The tool's commands. Each takes the words after its name and gives the exit status.

#include <string>
#include <vector>

#include <memory>

#include "platform/ParallelFor.h"

namespace quolm {
class TCanvas;
class TVoxel;
class TVoxelDocument;
class TVoxelSection;
} // namespace quolm

namespace quolm::cli {

using TWords = std::vector<std::string>;

struct TCommand {
    const char* Name;
    const char* Synopsis;
    const char* Summary;
    int (*Run)(const TWords& words);
    // The form for several files at once, for the commands that have one.
    const char* Batch = nullptr;
};

// Every command, in the order the help lists them.
const std::vector<TCommand>& Commands();

int RunInfo(const TWords& words);
int RunCheck(const TWords& words);
int RunLint(const TWords& words);
int RunConvert(const TWords& words);
int RunHvaInfo(const TWords& words);
int RunHvaRender(const TWords& words);
int RunHvaTween(const TWords& words);
// hva-tween --keys: `words` without the --section options, which gave `sections`.
int RunHvaTweenKeys(const TWords& words, std::vector<std::size_t> sections);
int RunHvaNew(const TWords& words);
int RunBuiltin(const TWords& words);
int RunSample(const TWords& words);
int RunRender(const TWords& words);
int RunPreview(const TWords& words);
int RunRemoveRedundant(const TWords& words);
int RunAutonormals(const TWords& words);
int RunResize(const TWords& words);
int RunFlip(const TWords& words);
int RunScale(const TWords& words);
int RunRecolour(const TWords& words);
int RunModelRender(const TWords& words);
int RunFacings(const TWords& words);
int RunCopyBox(const TWords& words);

// Loads a model into `document`; on failure prints why to standard error and returns false.
bool LoadModelOrReport(const std::string& path, TVoxelDocument& document);
// Saves the document's model; on failure prints why to standard error. Gives the exit status.
int SaveModelOrReport(TVoxelDocument& document, const std::string& path);
int SaveModelOrReport(std::unique_ptr<TVoxel> model, const std::string& path);
// The section of that index; nullptr, after saying why on standard error, when there is none.
TVoxelSection* SectionOrReport(TVoxel& model, int index);
// Writes a picture as PNG, encoded on `threads` threads (those of `parallelFor`); on failure
// prints why to standard error. Gives the exit status.
int SavePngOrReport(const TCanvas& picture, const std::string& path,
                    const TParallelFor& parallelFor = {}, unsigned threads = 1);

// Exit statuses.
constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

} // namespace quolm::cli
