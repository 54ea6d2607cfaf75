#pragma once

// "Menu Scans": lists the values people really hold in one menu field, to compare with its pick
// list before changing values, and for the single-value fields the names of the people whose value
// is blank; either list can be printed. Changes no data.

#include "maintenance/menus/MenuScan.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

class TMenuScansForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TMenuScansForm)

public:
    static inline const QString Caption = QStringLiteral("Menu Scans");
    static constexpr int HelpContext = 437;
    enum ReportKinds { rkResults = 0, rkBlanks = 1 };

    explicit TMenuScansForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    QComboBox* MenuCombo = nullptr;
    QPushButton* ScanButton = nullptr;
    QProgressBar* ProgBar = nullptr;
    QListWidget* MenuListBox = nullptr;
    QPushButton* PrintListButton = nullptr;
    QPushButton* PrintBlanksButton = nullptr;
    QCheckBox* cbIgnoreDupes = nullptr;

    void ScanButtonClick();
    void PrintListButtonClick();
    void PrintBlanksButtonClick();
    // What the next printout prints, drawn on `canvas`.
    void ReportPrinter1Print(qel::report::ReportCanvas& canvas) const;

    QStringList BlankNameList() const { return blankNames_; }
    int ReportKind() const { return reportKind_; }

private:
    void print(int kind);

    qel::db::Connection& connection_;
    QStringList blankNames_;
    int reportKind_ = rkResults;
};

} // namespace qel::maintenance
