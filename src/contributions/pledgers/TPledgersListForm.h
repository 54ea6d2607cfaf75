#pragma once

// "Pledgers List": every pledge by pledger (all years or one), or the pledgers of the account and
// year chosen in the grid with their progress, printed to the printer, the preview or a PDF file
// as chosen in the output options.

#include "contributions/pledgers/PledgersList.h"
#include "platform/ui/ActivatedDialog.h"
#include "platform/report/ReportRun.h"

#include <memory>
#include <optional>

namespace qel::widgets {
class DatasetGrid;
class PrinterFontBox;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace qel::db {
class Connection;
class Query;
}

namespace qel::contributions {

class TPledgersListForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TPledgersListForm)

public:
    static inline const QString Caption = QStringLiteral("Pledgers List");
    static inline const QString AllYears = QStringLiteral("All years");

    explicit TPledgersListForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TPledgersListForm() override;

    // The printer and font, "All years" and the years the pledges hold, the shade of the
    // preferences and the grid of account and year pairs.
    void FormShow() override;
    // The shade typed is kept in the preferences for the rest of the session.
    void LineShadeEditExit();
    void PrintButtonClick();

    tPledgersPrint PrintSettings() const;

    std::optional<qel::report::RunResult> LastRun;

    QRadioButton* rbPledgesOnly = nullptr;
    QComboBox* YearEdit = nullptr;
    QRadioButton* rbPledgesAndGiving = nullptr;
    widgets::DatasetGrid* wwDBGrid1 = nullptr;
    QCheckBox* cbUseLineShading = nullptr;
    QSpinBox* LineShadeEdit = nullptr;
    QLineEdit* PrinterEdit = nullptr;
    QLineEdit* FontEdit = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    qel::db::Connection& connection_;
    std::unique_ptr<qel::db::Query> p2SQL_;
    widgets::PrinterFontBox* printer_ = nullptr;
};

} // namespace qel::contributions
