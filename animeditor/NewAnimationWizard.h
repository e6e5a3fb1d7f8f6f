#pragma once
// The new-animation wizard: the voxel file the animation is for, the kind of animation and the
// sections it will move. Whatever kind is chosen, the result is a one-frame animation in which
// every section keeps the place the model gives it.

#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QWizard>
#include <QWizardPage>
#include <functional>
#include <memory>

#include "model/Voxel.h"

namespace quolm {

class CVoxelFilePage : public QWizardPage {
    Q_OBJECT
public:
    explicit CVoxelFilePage(QWidget* parent = nullptr);

    bool isComplete() const override;
    // Loads the model; on failure says so and stays on the page.
    bool validatePage() override;

    std::unique_ptr<TVoxel> Model;
    QLineEdit* txtFile;
    // The file dialog of the Browse button (replaced by tests); empty when cancelled.
    std::function<QString()> ChooseFile;
};

class CNewAnimationWizard : public QWizard {
    Q_OBJECT
public:
    enum TKind {
        BlankAnimation,
        SingleRotorHelicopter,
        DualRotorHelicopter,
        SinglePropAircraft,
        MechaBiped
    };

    explicit CNewAnimationWizard(QWidget* parent = nullptr);

    // The model read on the first page; empty before it was accepted.
    std::unique_ptr<TVoxel> TakeModel() { return std::move(FilePage->Model); }
    TKind Kind() const;

    CVoxelFilePage* FilePage;
    QButtonGroup* KindButtons;
    QListWidget* lstSections;

protected:
    void initializePage(int id) override;
};

} // namespace quolm
