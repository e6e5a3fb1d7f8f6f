#include "cli/FramePngs.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "cli/JobPool.h"
#include "views/PngWriter.h"

namespace quolm::cli {

namespace {

struct TStopped {}; // thrown by a report that asks to stop, caught below

// The views the threads draw with, one for each thread at a time: a view holds its picture,
// so that a frame is drawn without making or copying one.
class TViewPool {
public:
    TViewPool(const THvaViewState& view, unsigned jobs) : Free(jobs, view) {}

    // A view taken from the pool while it lives.
    class TTaken {
    public:
        explicit TTaken(TViewPool& pool) : Pool(pool), View(pool.Take()) {}
        ~TTaken() { Pool.Give(std::move(View)); }
        THvaViewState& operator*() { return View; }

    private:
        TViewPool& Pool;
        THvaViewState View;
    };

private:
    THvaViewState Take() {
        const std::lock_guard<std::mutex> lock(Mutex);
        THvaViewState view = std::move(Free.back());
        Free.pop_back();
        return view;
    }
    void Give(THvaViewState&& view) {
        const std::lock_guard<std::mutex> lock(Mutex);
        Free.push_back(std::move(view));
    }

    std::mutex Mutex;
    std::vector<THvaViewState> Free;
};

} // namespace

bool ForEachFramePng(const THvaScene& scene, const THvaViewState& view, unsigned jobs,
                     const std::function<void(std::uint32_t, std::vector<std::uint8_t>&)>& store,
                     const std::function<bool(std::uint32_t)>& report) {
    const std::uint32_t frames = scene.Animation ? scene.Animation->FrameCount() : 0;
    // The first frame that failed: no frame after it is started, though the calling thread
    // may not have reached it yet.
    std::atomic<std::size_t> failed{frames};
    TViewPool views(view, std::max(1u, std::min(jobs, frames)));
    try {
        RunInOrder(
            frames, jobs,
            [&](std::size_t f) {
                if (f > failed.load()) {
                    return;
                }
                try {
                    std::vector<std::uint8_t> png;
                    {
                        TViewPool::TTaken drawing(views);
                        THvaScene posed = scene;
                        posed.CurrentFrame = std::uint32_t(f);
                        (*drawing).DrawPicture(posed);
                        png = EncodePng((*drawing).Picture);
                    }
                    store(std::uint32_t(f), png);
                } catch (...) {
                    for (std::size_t first = failed.load();
                         f < first && !failed.compare_exchange_weak(first, f);) {
                    }
                    throw;
                }
            },
            [&](std::size_t f) {
                if (!report(std::uint32_t(f))) {
                    throw TStopped{};
                }
            });
    } catch (const TStopped&) {
        return false;
    }
    return true;
}

TCanvas ContactSheetOnThreads(const THvaScene& scene, const THvaViewState& view, unsigned jobs,
                              bool labels) {
    const std::uint32_t frames = scene.Animation ? scene.Animation->FrameCount() : 0;
    if (frames == 0 || frames > MaxSheetFrames) {
        return {};
    }
    const TSheetCells cells = SheetCells(frames, SheetFramesPerRow);
    TCanvas sheet(int(cells.Columns) * HvaPictureSize, int(cells.Rows) * HvaPictureSize);
    sheet.FillRect(0, 0, sheet.Width(), sheet.Height(), view.Background);
    // Each frame goes to its own cell: the threads never write the same pixel.
    TViewPool views(view, std::max(1u, std::min(jobs, frames)));
    RunInOrder(
        frames, jobs,
        [&](std::size_t f) {
            TViewPool::TTaken drawing(views);
            THvaScene posed = scene;
            posed.CurrentFrame = std::uint32_t(f);
            (*drawing).DrawPicture(posed);
            const int x = int(f % cells.Columns) * HvaPictureSize;
            const int y = int(f / cells.Columns) * HvaPictureSize;
            sheet.DrawBitmap(x, y, (*drawing).Picture);
            if (labels) {
                DrawFrameLabel(sheet, x, y, std::uint32_t(f)); // within the frame's own cell
            }
        },
        [](std::size_t) {});
    return sheet;
}

std::vector<std::uint8_t> EncodePngOnThreads(const TCanvas& picture, unsigned jobs) {
    return EncodePngOnTasks(
        picture, [jobs](std::size_t count, const std::function<void(std::size_t)>& task) {
            RunInOrder(count, jobs, task, [](std::size_t) {});
        });
}

} // namespace quolm::cli
