#pragma once
// Model > Check: the findings of the checks on the open model (and the animation beside its
// file) in a list beside the window, errors first, sorted by any column at a click on its
// heading; a click on one makes its section active and moves the slices to its cell. Fix mends
// what needs no judgement, as quolm-cli lint --fix does.

#include <QDialog>
#include <vector>

#include "checks/Finding.h"
#include "document/SectionStates.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quolm {

class TVoxelDocument;

class TFrmCheck : public QDialog {
    Q_OBJECT
public:
    // The cursor a finding moves is the one `states` keeps of the sections.
    TFrmCheck(TVoxelDocument& document, TSectionStates& states, QWidget* parent);
    ~TFrmCheck() override;

    // Runs the checks on the model as it is now and lists what they found.
    void CheckAgain();
    // Takes the user to finding `index`: its section, and its cell when it has one.
    void GoToFinding(int index);
    // Mends the findings that need no judgement, once the user agrees (one step of the history;
    // again after it), and checks again. Gives how many changes were made.
    int FixFindings();
    // The finding a row of the list shows.
    static int FindingOf(const QTreeWidgetItem* item);

    const std::vector<TFinding>& Findings() const { return Found; }
    QTreeWidget* List() const { return lstFindings; }

private:
    TVoxelDocument& Doc;
    TSectionStates& States;
    std::vector<TFinding> Found;
    QTreeWidget* lstFindings = nullptr;
    QComboBox* cmbGame = nullptr;
    QLabel* lblSummary = nullptr;
    QPushButton* btnFix = nullptr;
    int Subscription = 0;
};

} // namespace quolm
