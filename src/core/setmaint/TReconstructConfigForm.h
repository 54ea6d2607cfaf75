#pragma once

#include "StatusPanels.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qel::core {

class TConfigurationTable;

// Makes a new configuration table for a set that exists (create mode, tag 0), or adds an existing
// set to the configuration (include mode, tag 1). Success() tells the caller whether a row was added.
class TReconstructConfigForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TReconstructConfigForm)

public:
    static inline const QString IncludeCaption = QStringLiteral("Include Another QEL File");
    static inline const QString CreateCaption = QStringLiteral("Create/Reconstruct QEL Configuration File");
    enum Mode { CreateMode = 0, IncludeMode = 1 };

    TReconstructConfigForm(TConfigurationTable& table, QWidget* parent = nullptr);

    void SetTag(int tag) { tag_ = tag; }
    int Tag() const { return tag_; }
    void SetStatusPanels(StatusPanelsSetter setter) { statusPanels_ = std::move(setter); }

    void FormActivate();
    void GetPathClick();
    // OK: true (and the window closes) when the row was added.
    bool OKClick();
    bool Success() const { return success_; }
    int HelpContext() const { return tag_ == IncludeMode ? 11 : 10; }

    QLineEdit* edDescription = nullptr;
    QLabel* lblSelectedPath = nullptr;
    QPushButton* btnGetPath = nullptr;
    QCheckBox* cbNetwork = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The selected folder when it holds a set's database, with a trailing separator; else nothing
    // (and the user is told).
    std::optional<QString> selectedDataPath();

    TConfigurationTable& table_;
    StatusPanelsSetter statusPanels_;
    int tag_ = CreateMode;
    bool success_ = false;
};

} // namespace qel::core
