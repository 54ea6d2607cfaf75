#pragma once

// "General System Reports": the church's giving per account for a report period, the prior part
// of the year and the two together, printed in one of three forms to the printer, the preview or a
// PDF file. The totals are gathered again only when a date changed since the last gathering; other
// choices reprint from the kept totals.

#include "contributions/reports/GenSysReport.h"
#include "contributions/reports/GenSysTotals.h"
#include "platform/ui/ActivatedDialog.h"

#include <array>
#include <optional>

namespace qel::widgets {
class PrintColumn;
}
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace qel::db {
class Connection;
}
namespace qel::ui {
class DateEdit;
class InchEdit;
}

namespace qel::contributions {

class TGenSysRepsForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TGenSysRepsForm)

public:
    static inline const QString Caption = QStringLiteral("General System Reports");

    explicit TGenSysRepsForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TGenSysRepsForm() override;

    // This month as the report period, the year so far before it, the printer font Courier New 12,
    // the shading from the preferences and the totals to be gathered.
    void FormShow() override;
    void BeginPrintingButtonClick();

    // The print settings the boxes hold.
    tGenSysPrint PrintSettings() const;
    const tGenSysTotals& Totals() const { return totals_; }

    ui::DateEdit* ReportDateEdit = nullptr;
    ui::DateEdit* FromEdit = nullptr;
    ui::DateEdit* ToEdit = nullptr;
    ui::DateEdit* PriorStartEdit = nullptr;
    QComboBox* AccountsCombo = nullptr;
    QComboBox* FormCombo = nullptr;
    QLineEdit* HeadlineEdit = nullptr;
    QSpinBox* LineShadingEdit = nullptr;
    QSpinBox* FrequencyEdit = nullptr;
    ui::InchEdit* TopMarginEdit = nullptr;
    ui::InchEdit* BottomMarginEdit = nullptr;
    // The printer, destination, status row, Abort and Begin; its LastRun and PreviewHandler serve
    // the tests.
    widgets::PrintColumn* Column = nullptr;

private:
    // Gathers the totals and tells about blank and unknown accounts; false when the set failed.
    bool GatherTotals();

    qel::db::Connection& connection_;
    tGenSysTotals totals_;
    // Prior Period Start, From and To of the totals held; none before the first gathering.
    std::optional<std::array<QDate, 3>> gatheredFor_;
};

} // namespace qel::contributions
