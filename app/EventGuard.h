#pragma once
// No failure of an edit ends the editor: the guard around the window's event handlers catches
// what a handler throws, has every open window keep a recovery copy of its unsaved work, says
// what failed, and the event loop goes on.

#include <QApplication>
#include <exception>
#include <functional>
#include <string>

namespace quolm {

enum class TKeptWork { NothingUnsaved, Kept, NotKept };
// What a window does after one of the program's handlers failed: it drops the stroke in
// progress and keeps a recovery copy of unsaved work, and tells how that went.
using TFailureKeeper = std::function<TKeptWork()>;
// Every window adds its keeper while it lives; the id takes it away again.
int AddFailureKeeper(TFailureKeeper keeper);
void RemoveFailureKeeper(int id);

// Runs `handler`; an exception it throws is caught and reported (ReportHandlerFailure). False
// when it failed.
bool RunGuarded(const std::function<void()>& handler);
// The keepers run, then an error box names what failed ("... voxel (4, 4, 10) lies outside
// the section ...") and whether the work was kept. While that box is open, further failures
// are kept but not shown again.
void ReportHandlerFailure(const std::string& what);
// The text of a caught exception: its what(), or a sentence for running out of memory.
std::string FailureText(std::exception_ptr failure);

// The editor's application: every event it delivers runs guarded, so that what the window's
// own guards miss still cannot end the program.
class TGuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace quolm
