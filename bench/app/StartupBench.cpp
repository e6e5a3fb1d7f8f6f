// The editor's start on a large model, set beside a bare Qt window's start, each in a process
// of its own on Qt's offscreen platform (or the one QT_QPA_PLATFORM names), timed from the
// process's start to its final frame:
// - the bare window: a QApplication and an empty QMainWindow shown maximised, until its first
//   frame is painted and the event loop has nothing left to do;
// - the editor: the window quolm's main() makes, with the model named as on the command line,
//   shown maximised, until its start has ended (the splash gone, the views fitted, the 3-D
//   preview built) and the frame after it is painted with nothing left to do; less the
//   splash's own wait (45 steps of 30 ms), during which the window takes its messages. The
//   splash's whole time is shown beside it.
// The editor's start on the small sample model is shown beside it: what the window's own start
// costs. The large model: two sections of 255 x 255 x 64 cells, every other cell a voxel at random
// (4.2 million voxels, a 15 MB file). Settings live in a scratch folder of the run.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMainWindow>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "ChildProcess.h"
#include "RatioReport.h"
#include "app/FrmMain.h"
#include "app/forms/LoadForm.h"
#include "document/ReadAhead.h"
#include "model/Voxel.h"
#include "platform/TempFile.h"
#include "platform/qt/QtMessageBox.h"
#include "resources/Resources.h"

namespace quolm::bench {

namespace {

using TClock = std::chrono::steady_clock;

constexpr double Aim = 3.0;         // the editor's start within this many bare windows' starts
constexpr int Runs = 3, Rounds = 5; // runs per measurement; the median of the rounds counts

double Now() {
    return std::chrono::duration<double>(TClock::now().time_since_epoch()).count();
}

// Ends the program at the first moment the event loop waits for input after `window` painted
// once since this was made: its frame is on the screen and nothing is left to do. Prints the
// time (the steady clock is the same in every process) and `more`.
class TFrameWatch : public QObject {
public:
    explicit TFrameWatch(QWidget* window, std::string more = {}) : More(std::move(more)) {
        window->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] {
                    if (Painted) {
                        std::printf("%.9f %s\n", Now(), More.c_str());
                        std::fflush(stdout);
                        QApplication::exit(0);
                    }
                });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        Painted = Painted || event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }

private:
    bool Painted = false;
    std::string More;
};

// Watches the editor's splash; once it has gone, the window ends its start and the frame after
// that is the final one. Passes on how long the splash was up.
class TSplashWatch : public QObject {
public:
    explicit TSplashWatch(QWidget* window) : Window(window) {
        QApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (dynamic_cast<TLoadFrm*>(watched) != nullptr) {
            if (event->type() == QEvent::Show && ShownAt == 0) {
                ShownAt = Now();
            } else if (event->type() == QEvent::Hide && ShownAt != 0 && !Frame) {
                Frame = std::make_unique<TFrameWatch>(Window, std::to_string(Now() - ShownAt));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* Window;
    double ShownAt = 0;
    std::unique_ptr<TFrameWatch> Frame;
};

int BareWindow(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    TFrameWatch watch(&window);
    window.showMaximized();
    return QApplication::exec();
}

// As quolm's main() starts the editor.
int Editor(int argc, char** argv, const std::string& model) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Quolm");
    TQtMessageBox boxes;
    SetMessageBoxHandler(&boxes);
    int status = 0;
    {
        const QStringList arguments = {"quolm", QString::fromStdString(model)};
        TReadAhead ahead(TFrmMain::FileToReadAhead(arguments));
        TFrmMain window;
        TSplashWatch watch(&window);
        boxes.SetNoticeHook([&window](const std::string& text) {
            TLoadFrm::ShowNotice(&window, QString::fromLatin1(text.c_str()));
        });
        window.LoadPrmFileClick(arguments, &ahead);
        window.showMaximized();
        status = QApplication::exec();
    }
    SetMessageBoxHandler(nullptr);
    return status;
}

// Runs `arguments` (the program first); gives the seconds from its start to the time it
// printed first, and in `more` the number it printed after it (0 without one).
double Spawn(const std::vector<std::string>& arguments, double& more) {
    const TChildRun run = RunChild(arguments);
    if (run.Out.empty()) {
        throw std::runtime_error(arguments[2] + " printed nothing");
    }
    char* rest = nullptr;
    const double printed = std::strtod(run.Out.c_str(), &rest);
    more = std::strtod(rest, nullptr);
    return printed - run.StartSeconds;
}

struct TLargeModel {
    std::filesystem::path Folder;
    std::string File;

    TLargeModel() {
        std::string pattern = TempFolder() + "/quolm-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("Cannot create " + pattern);
        }
        Folder = pattern;
        File = (Folder / "large.vxl").string();
        TVoxel model;
        const std::vector<std::uint8_t>& builtin = BuiltinModel();
        model.LoadFromBytes(builtin.data(), builtin.size()); // header, palette and Loaded
        model.Sections.clear();
        std::uint32_t state = 41;
        const auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return state >> 8;
        };
        for (std::uint32_t k = 0; k < 2; ++k) {
            auto section =
                std::make_unique<TVoxelSection>("Section" + std::to_string(k), k, 255, 255, 64);
            for (TVoxelPacked& cell : section->Cells()) {
                if (next() % 2 == 0) {
                    const std::uint32_t bits = next();
                    cell = PackVoxel(TVoxelUnpacked{std::uint8_t(1 + bits % 255),
                                                    std::uint8_t((bits >> 8) % 244), 0, 1});
                }
            }
            section->Tailer.NormalsMode = 4;
            for (int a = 0; a < 3; ++a) {
                section->Tailer.MinBounds[a] = -section->Size(a) / 2.0f;
                section->Tailer.MaxBounds[a] = section->Size(a) / 2.0f;
            }
            model.Sections.push_back(std::move(section));
        }
        model.Header.NumSections = model.Header.NumTailers = 2;
        model.SaveToFile(File);
        if (model.ErrorCode != 0) {
            throw std::runtime_error("Cannot write " + File + ": " + model.ErrorMessage);
        }
        // The windows' settings, state and data in the run's own folder, on the offscreen
        // platform unless QT_QPA_PLATFORM names another (xcb, with a DISPLAY).
        for (const char* name :
             {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const std::filesystem::path folder = Folder / name;
            std::filesystem::create_directories(folder);
            setenv(name, folder.c_str(), 1);
        }
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    ~TLargeModel() {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
};

const std::string Self = "/proc/self/exe";

void BareStart(benchmark::State& state, const std::vector<std::string>& arguments) {
    double ignored = 0;
    for (auto _ : state) {
        state.SetIterationTime(Spawn(arguments, ignored));
    }
}

// The editor's start less the splash's own time, the wait the window's start makes: 45 steps
// of 30 ms. What the window does beyond those steps while the splash is up counts.
void EditorStart(benchmark::State& state, const std::vector<std::string>& arguments) {
    constexpr double SplashSeconds = 45 * 0.030;
    double splash = 0, splashSum = 0;
    for (auto _ : state) {
        state.SetIterationTime(Spawn(arguments, splash) - SplashSeconds);
        splashSum += splash;
    }
    state.counters["splash ms"] = splashSum * 1e3 / double(state.iterations());
}

} // namespace

} // namespace quolm::bench

int main(int argc, char** argv) {
    using namespace quolm::bench;
    if (argc >= 3 && std::string(argv[1]) == "--child") {
        const std::string what = argv[2];
        int childArgc = 1;
        return what == "bare"                  ? BareWindow(childArgc, argv)
               : what == "editor" && argc >= 4 ? Editor(childArgc, argv, argv[3])
                                               : 2;
    }
    try {
        const TLargeModel model;
        const auto add = [&](const char* name, auto function, std::vector<std::string> arguments) {
            benchmark::RegisterBenchmark(name, function, arguments)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(Runs)
                ->Repetitions(Rounds)
                ->ReportAggregatesOnly(true);
        };
        add("start/bare window", BareStart, {Self, "--child", "bare"});
        add("start/editor, large model", EditorStart, {Self, "--child", "editor", model.File});
        add("start/editor, sample model", EditorStart,
            {Self, "--child", "editor", QUOLM_SOURCE_DIR "/data/samples/sample.vxl"});
        const std::vector<TRatio> ratios = {
            {"editor start-up to its final frame on a large model, less the splash's wait, "
             "against a bare Qt window's start",
             "start/editor, large model", "start/bare window", Aim},
            {"the same on the small sample model (the window's own start)",
             "start/editor, sample model", "start/bare window",
             std::numeric_limits<double>::infinity()},
        };
        return RunWithRatios(argc, argv, ratios);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_startup: %s\n", e.what());
        return 1;
    }
}
