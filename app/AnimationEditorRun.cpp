#include "AnimationEditorRun.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <exception>

namespace quolm {

namespace {

const char* const EditorOpenText = "The animation editor is open";

// The events by which a user gives commands.
bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

TAnimationEditorRun::TAnimationEditorRun(QMainWindow* window) : QObject(window), Window(window) {}

TAnimationEditorRun::~TAnimationEditorRun() {
    if (Worker.joinable()) {
        Worker.join();
    }
}

void TAnimationEditorRun::Start(std::unique_ptr<TPluginLibrary> library, TLinkHVA link,
                                const std::string& file,
                                std::function<void(const std::string&)> finished) {
    Library = std::move(library);
    Finished = std::move(finished);
    IsRunning = true;
    BlockInput(true);
    Worker = std::thread([this, link, file] {
        std::string error;
        try {
            const int result = link(file.c_str());
            if (result > 0) {
                error = "CreateProcess error:" + std::to_string(result);
            } else if (result < 0) {
                error = "The animation editor could not be started.";
            }
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "The animation editor could not be run.";
        }
        // Back on the window's thread; this object outlives the thread (its destructor joins).
        QMetaObject::invokeMethod(
            this, [this, error] { Finish(error); }, Qt::QueuedConnection);
    });
}

void TAnimationEditorRun::Finish(const std::string& error) {
    Worker.join();
    Library.reset();
    IsRunning = false;
    BlockInput(false);
    if (Finished) {
        Finished(error);
    }
}

void TAnimationEditorRun::BlockInput(bool block) {
    // The filter stops every mouse and key event, shortcut and the closing of the window.
    if (block) {
        qApp->installEventFilter(this);
        Window->statusBar()->show();
        Window->statusBar()->showMessage(EditorOpenText);
    } else {
        qApp->removeEventFilter(this);
        Window->statusBar()->clearMessage();
        Window->statusBar()->hide();
    }
    // The menus and tool bars look disabled; the views stay as they are, still showing the model.
    Window->menuBar()->setEnabled(!block);
    for (QToolBar* bar : Window->findChildren<QToolBar*>()) {
        bar->setEnabled(!block);
    }
}

bool TAnimationEditorRun::BelongsToWindow(const QObject* object) const {
    for (; object; object = object->parent()) {
        if (object == Window) {
            return true;
        }
    }
    return false;
}

bool TAnimationEditorRun::eventFilter(QObject* watched, QEvent* event) {
    if (IsRunning && event->type() == QEvent::Close && watched == Window) {
        event->ignore(); // the window stays until the editor it waits for has ended
        return true;
    }
    if (IsRunning && IsInput(event->type()) && BelongsToWindow(watched)) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quolm
