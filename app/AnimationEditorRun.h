#pragma once
// One run of the animation editor from the plug-in library. The library's call blocks until
// the editor is closed, so it runs on a thread of its own: the window keeps painting, says
// that the editor is open and takes no commands until the call has returned.

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/PluginLink.h"

class QMainWindow;

namespace quolm {

class TAnimationEditorRun : public QObject {
    Q_OBJECT
public:
    explicit TAnimationEditorRun(QMainWindow* window);
    // Waits for a call still running: the library must stay loaded until it returns.
    ~TAnimationEditorRun() override;

    bool Running() const { return IsRunning; }
    // Calls link(file) and returns at once. When the call returns, the library is released,
    // the window takes commands again and `finished` gets the call's error text ("" if none).
    void Start(std::unique_ptr<TPluginLibrary> library, TLinkHVA link, const std::string& file,
               std::function<void(const std::string& error)> finished);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BlockInput(bool block);
    void Finish(const std::string& error);
    bool BelongsToWindow(const QObject* object) const;

    QMainWindow* Window;
    std::unique_ptr<TPluginLibrary> Library;
    std::function<void(const std::string&)> Finished;
    std::thread Worker;
    bool IsRunning = false;
};

} // namespace quolm
