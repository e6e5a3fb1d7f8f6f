#pragma once
// A window's commands as a table, as cli/Commands.h is for the command-line tool: each has an
// id, a text, its keys, when it is enabled, whether it is checked and what it runs. Both
// editors build their menus and tool bars from one; tests run a command by its id.

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QMenu;
class QToolBar;
class QWidget;

namespace quolm {

struct TCommand {
    std::string Id; // also the object name of its action
    QString Text;
    QList<QKeySequence> Keys;
    std::function<void()> Run;
    // Enabled unless this says otherwise (asked by UpdateStates); checkable when Checked is
    // given, and checked as it says.
    std::function<bool()> Enabled;
    std::function<bool()> Checked;
};

class TCommandTable {
public:
    explicit TCommandTable(QWidget* owner) : Owner(owner) {}

    // A command of the table; its action belongs to the owner.
    QAction* Add(TCommand command);
    // An action a part of the window made itself, under its object name.
    void Adopt(QAction* action);
    // Whether the command was declared in the table (not adopted).
    bool Declares(const std::string& id) const;
    // The action of a command; nullptr for an unknown id.
    QAction* Action(const std::string& id) const;
    // Runs the command as its menu item would: false (nothing run) when it is unknown or
    // disabled.
    bool Run(const std::string& id) const;
    // Every command's enabled and checked states, from its predicates.
    void UpdateStates() const;
    // The commands `ids` in `menu`, or on `bar`, in order; "-" is a separator.
    void Fill(QMenu* menu, const std::vector<std::string>& ids) const;
    void Fill(QToolBar* bar, const std::vector<std::string>& ids) const;
    // The commands reachable by their keys anywhere in `window`, in no menu.
    void KeysOnly(QWidget* window, const std::vector<std::string>& ids) const;

private:
    struct TEntry {
        QAction* Action = nullptr;
        std::function<bool()> Enabled, Checked;
        bool Declared = false;
    };
    QWidget* Owner;
    std::map<std::string, TEntry> Table;
};

} // namespace quolm
