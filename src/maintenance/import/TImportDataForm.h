#pragma once

// The window of an importer of earlier yearly data: the same window for every earlier version,
// made with that version's row (texts, help topic, steps). The folder is chosen first; "Import
// data" then replaces the data of the set by the version's converted data (see ImportRun).

#include "maintenance/frame/MaintenanceModule.h"
#include "maintenance/import/ImportRun.h"

#include <QDialog>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qel::core {
class TDM;
}

namespace qel::maintenance {

class TImportDataForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TImportDataForm)

public:
    TImportDataForm(qel::core::TDM& dm, const ImportMember& member, QWidget* parent = nullptr);

    const ImportMember& Member() const { return member_; }
    QString ChosenFolder() const { return folder_; }
    // Sets the chosen folder as the browser does.
    void SetChosenFolder(const QString& folder);

    QPushButton* FindPathButton = nullptr;
    QLabel* PathCaption = nullptr;
    QLabel* PathLabel = nullptr;
    QPushButton* ImportDataButton = nullptr;
    QLabel* ProgressCaption = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // The preset folder of the member, when it holds converted data.
    void FormActivate();
    void FindPathButtonClick();
    ImportRun::Outcome ImportDataButtonClick();

    // Steps that end each run (settings and pick lists of the earlier version).
    QList<ImportRun::ClosingStep> ClosingSteps;

private:
    void setCaption(const QString& text);

    qel::core::TDM& dm_;
    const ImportMember& member_;
    QString folder_;
    // The importers supply no new-row defaults; the code in force before comes back on closing.
    MaintenanceModule module_{qel::core::amImport};
};

} // namespace qel::maintenance
