#include "app/Commands.h"

#include <QMenu>
#include <QToolBar>
#include <QWidget>

namespace quolm {

QAction* TCommands::Add(TCommand command) {
    auto* action = new QAction(command.Text, Owner);
    action->setObjectName(QString::fromStdString(command.Id));
    action->setShortcuts(command.Keys);
    action->setCheckable(bool(command.Checked));
    if (command.Run) {
        QObject::connect(action, &QAction::triggered, Owner,
                         [run = std::move(command.Run)] { run(); });
    }
    Table[command.Id] = {action, std::move(command.Enabled), std::move(command.Checked)};
    return action;
}

void TCommands::Adopt(QAction* action) {
    const std::string id = action->objectName().toStdString();
    if (!id.empty() && !Table.count(id)) {
        Table[id] = {action, nullptr, nullptr};
    }
}

QAction* TCommands::Action(const std::string& id) const {
    const auto found = Table.find(id);
    return found == Table.end() ? nullptr : found->second.Action;
}

bool TCommands::Run(const std::string& id) const {
    QAction* action = Action(id);
    if (!action || !action->isEnabled()) {
        return false;
    }
    action->trigger();
    return true;
}

void TCommands::UpdateStates() const {
    for (const auto& [id, entry] : Table) {
        if (entry.Enabled) {
            entry.Action->setEnabled(entry.Enabled());
        }
        if (entry.Checked) {
            entry.Action->setChecked(entry.Checked());
        }
    }
}

void TCommands::Fill(QMenu* menu, std::initializer_list<const char*> ids) const {
    for (const char* id : ids) {
        if (std::string(id) == "-") {
            menu->addSeparator();
        } else if (QAction* action = Action(id)) {
            menu->addAction(action);
        }
    }
}

void TCommands::Fill(QToolBar* bar, std::initializer_list<const char*> ids) const {
    for (const char* id : ids) {
        if (std::string(id) == "-") {
            bar->addSeparator();
        } else if (QAction* action = Action(id)) {
            bar->addAction(action);
        }
    }
}

} // namespace quolm
