#pragma once
// Model > Check: the findings of the checks on the open model (and the animation beside its
// file) in a list beside the window; a click on one makes its section active and moves the
// slices to its cell.

#include <QDialog>
#include <vector>

#include "checks/Finding.h"
#include "document/SectionStates.h"

class QComboBox;
class QLabel;
class QTreeWidget;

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

    const std::vector<TFinding>& Findings() const { return Found; }
    QTreeWidget* List() const { return lstFindings; }

private:
    TVoxelDocument& Doc;
    TSectionStates& States;
    std::vector<TFinding> Found;
    QTreeWidget* lstFindings = nullptr;
    QComboBox* cmbGame = nullptr;
    QLabel* lblSummary = nullptr;
    int Subscription = 0;
};

} // namespace quolm
