#pragma once
// The window's commands as a table, as cli/Commands.h is for the command-line tool: each has an
// id, a text, its keys, when it is enabled and what it runs. The menus and the tool bar are
// built from it (the parts of the window add their own commands the same way); tests run a
// command by its id.

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <functional>
#include <map>
#include <string>

class QMenu;
class QToolBar;
class QWidget;

namespace quolm {

struct TCommand {
    std::string Id; // also the object name of its action
    QString Text;
    QList<QKeySequence> Keys;
    std::function<void()> Run;
    // Enabled unless this says otherwise (asked by UpdateStates); checked as this says.
    std::function<bool()> Enabled;
    std::function<bool()> Checked;
};

class TCommands {
public:
    explicit TCommands(QWidget* owner) : Owner(owner) {}

    // A command of the table; its action belongs to the window.
    QAction* Add(TCommand command);
    // An action a part of the window made itself, under its object name.
    void Adopt(QAction* action);
    // The action of a command; nullptr for an unknown id.
    QAction* Action(const std::string& id) const;
    // Runs the command as its menu item would: false (nothing run) when it is unknown or
    // disabled.
    bool Run(const std::string& id) const;
    // Every command's enabled and checked states, from its predicates.
    void UpdateStates() const;
    // The commands `ids` in `menu`, or on `bar`, in order; "-" is a separator.
    void Fill(QMenu* menu, std::initializer_list<const char*> ids) const;
    void Fill(QToolBar* bar, std::initializer_list<const char*> ids) const;

private:
    struct TEntry {
        QAction* Action = nullptr;
        std::function<bool()> Enabled, Checked;
    };
    QWidget* Owner;
    std::map<std::string, TEntry> Table;
};

} // namespace quolm
