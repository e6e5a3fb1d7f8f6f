/*
 * Turns an exception from a handler into a message and lets the program go on. RunGuarded catches
 * it and FailureText words it; ReportHandlerFailure then runs the registered keepers and opens an
 * error box. TGuardedApplication sends event delivery through the same path.
 */
#include "app/EventGuard.h"

#include <map>
#include <new>
#include <stdexcept>

#include "platform/MessageBox.h"

namespace quolm {

namespace {

std::map<int, TFailureKeeper>& Keepers() {
    static std::map<int, TFailureKeeper> keepers;
    return keepers;
}

int NextKeeper = 1;
bool Reporting = false;

// Every window keeps what it can; the worst outcome is told.
TKeptWork KeepEveryWindowsWork() {
    TKeptWork told = TKeptWork::NothingUnsaved;
    const auto keepers = Keepers(); // a copy: a keeper may close a window
    for (const auto& [id, keeper] : keepers) {
        TKeptWork kept = TKeptWork::NotKept;
        try {
            // A keeper that throws leaves the starting NotKept in place, so it counts as a failed
            // copy and the remaining keepers still run.
            kept = keeper();
        } catch (...) {
        }
        // NotKept outranks Kept, which outranks NothingUnsaved: Kept, NotKept, Kept gives NotKept.
        if (kept == TKeptWork::NotKept || (kept == TKeptWork::Kept && told != TKeptWork::NotKept)) {
            told = kept;
        }
    }
    return told;
}

} // namespace

int AddFailureKeeper(TFailureKeeper keeper) {
    Keepers().emplace(NextKeeper, std::move(keeper));
    // Ids start at 1 and are not reused, so a late removal cannot take away another window's
    // keeper.
    return NextKeeper++;
}

void RemoveFailureKeeper(int id) {
    Keepers().erase(id);
}

std::string FailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return "there was not enough memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

void ReportHandlerFailure(const std::string& what) {
    const TKeptWork kept = KeepEveryWindowsWork();
    if (Reporting) {
        return; // the box of the first failure is open
    }
    Reporting = true;
    const char* work = kept == TKeptWork::Kept
                           ? "A recovery copy of the unsaved work was kept. You can go on working."
                       : kept == TKeptWork::NotKept
                           ? "A recovery copy of the unsaved work could not be written: save your "
                             "work now."
                           : "You can go on working.";
    MessageDlg("Quolm could not finish what it was doing: " + what + ".\n" + work,
               TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
    Reporting = false;
}

bool RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (...) {
        ReportHandlerFailure(FailureText(std::current_exception()));
        return false;
    }
}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event) {
    // Stays false when delivery throws, so the event is then returned as not handled.
    bool handled = false;
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace quolm
