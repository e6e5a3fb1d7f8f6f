#pragma once
// The pictures of an animation's frames, drawn and encoded on a pool of threads: each frame's
// PNG is made and stored (written to its file, say) on whichever thread is free, and the
// frames are reported in their order on the calling thread, so that what is printed does
// not depend on how many threads ran.

#include <cstdint>
#include <functional>
#include <vector>

#include "animation/FramePictures.h"

namespace quolm::cli {

// Draws and encodes every frame f of the scene on `jobs` threads (on the calling thread
// alone for one job), each followed by store(f, png) on the same thread; report(f) runs on
// the calling thread for f = 0, 1, 2, ... once frame f is stored, and returns false to stop.
// An exception from drawing, encoding or store(f) is rethrown where report(f) would run.
// Returns false when stopped.
bool ForEachFramePng(const THvaScene& scene, const THvaViewState& view, unsigned jobs,
                     const std::function<void(std::uint32_t, std::vector<std::uint8_t>&)>& store,
                     const std::function<bool(std::uint32_t)>& report);

// ContactSheet's picture (SheetFramesPerRow frames a row), its frames drawn on `jobs` threads.
TCanvas ContactSheetOnThreads(const THvaScene& scene, const THvaViewState& view, unsigned jobs,
                              bool labels = false);

// EncodePngOnTasks with the tasks on `jobs` threads: the same bytes for any number of jobs.
std::vector<std::uint8_t> EncodePngOnThreads(const TCanvas& picture, unsigned jobs);

} // namespace quolm::cli
