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

    // The preset folder of the member, when it holds converted data or the version's own files.
    void FormActivate();
    void FindPathButtonClick();
    ImportRun::Outcome ImportDataButtonClick();

private:
    void setCaption(const QString& text);

    qel::core::TDM& dm_;
    const ImportMember& member_;
    QString folder_;
    // The importers supply no new-row defaults; the code in force before comes back on closing.
    MaintenanceModule module_{qel::core::amImport};
};

// "Import QEL 2001 Data": the importer of the 2001 version, whose window closes after a run that
// went through.
class TImport2001Form : public TImportDataForm {
    Q_OBJECT
    Q_DISABLE_COPY(TImport2001Form)

public:
    explicit TImport2001Form(qel::core::TDM& dm, QWidget* parent = nullptr);
};

} // namespace qel::maintenance
