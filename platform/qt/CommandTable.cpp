/*
 * Maps each command id to one QAction and its state predicates, so menus, tool bars and shortcuts
 * share the same action. Add and Adopt make the entries; Fill and KeysOnly skip ids that are not
 * there yet, so entries must come first. UpdateStates copies the predicates' answers into the
 * actions, and Run goes by the state it finds there.
 */
#include "platform/qt/CommandTable.h"

#include <QMenu>
#include <QToolBar>
#include <QWidget>

namespace quolm {

QAction* TCommandTable::Add(TCommand command) {
    auto* action = new QAction(command.Text, Owner);
    action->setObjectName(QString::fromStdString(command.Id));
    action->setShortcuts(command.Keys);
    // Checked must be read before it is moved into the table below; afterwards it no longer tells
    // whether one was given.
    action->setCheckable(bool(command.Checked));
    if (command.Run) {
        QObject::connect(action, &QAction::triggered, Owner,
                         [run = std::move(command.Run)] { run(); });
    }
    Table[command.Id] = {action, std::move(command.Enabled), std::move(command.Checked), true};
    return action;
}

void TCommandTable::Adopt(QAction* action) {
    const std::string id = action->objectName().toStdString();
    // An id already in the table keeps its entry, so adopting cannot displace a declared command.
    if (!id.empty() && !Table.count(id)) {
        Table[id] = {action, nullptr, nullptr, false};
    }
}

bool TCommandTable::Declares(const std::string& id) const {
    const auto found = Table.find(id);
    return found != Table.end() && found->second.Declared;
}

QAction* TCommandTable::Action(const std::string& id) const {
    const auto found = Table.find(id);
    return found == Table.end() ? nullptr : found->second.Action;
}

bool TCommandTable::Run(const std::string& id) const {
    QAction* action = Action(id);
    if (!action || !action->isEnabled()) {
        return false;
    }
    action->trigger();
    return true;
}

void TCommandTable::UpdateStates() const {
    for (const auto& [id, entry] : Table) {
        if (entry.Enabled) {
            entry.Action->setEnabled(entry.Enabled());
        }
        if (entry.Checked) {
            // setChecked emits toggled but not triggered, so refreshing the state does not run the
            // command.
            entry.Action->setChecked(entry.Checked());
        }
    }
}

void TCommandTable::Fill(QMenu* menu, const std::vector<std::string>& ids) const {
    for (const std::string& id : ids) {
        if (id == "-") {
            menu->addSeparator();
        } else if (QAction* action = Action(id)) {
            menu->addAction(action);
        }
    }
}

void TCommandTable::Fill(QToolBar* bar, const std::vector<std::string>& ids) const {
    for (const std::string& id : ids) {
        if (id == "-") {
            bar->addSeparator();
        } else if (QAction* action = Action(id)) {
            bar->addAction(action);
        }
    }
}

void TCommandTable::KeysOnly(QWidget* window, const std::vector<std::string>& ids) const {
    for (const std::string& id : ids) {
        // A "-" is looked up like another id here, not taken as a separator.
        if (QAction* action = Action(id)) {
            window->addAction(action);
        }
    }
}

} // namespace quolm
