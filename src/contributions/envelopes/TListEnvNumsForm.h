#pragma once

// "List envelope numbers": everyone with an offering-envelope number, in a grid where numbers and
// names are corrected (each row saved through the data module, which stamps "Last Update"), and
// printed as a list or as labels after the printer or the preview is chosen.
//
// The window borrows the shared individuals table (no family link, its own order and the filter
// "Env Num > 0") and gives it back as it found it when it closes.

#include "platform/ui/ActivatedDialog.h"
#include "platform/report/ReportRun.h"

#include <memory>
#include <optional>

class QRadioButton;
class QPushButton;
namespace qel::widgets {
class RecordNavigator;
}

namespace qel::db {
class Connection;
class TableStateGuard;
}
namespace qel::ui {
class EditableGrid;
}

namespace qel::contributions {

class TListEnvNumsForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TListEnvNumsForm)

public:
    static inline const QString Caption = QStringLiteral("List envelope numbers");
    static inline const QString LayoutSection = QStringLiteral("List Env Nums");

    explicit TListEnvNumsForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TListEnvNumsForm() override;

    void FormShow() override;
    bool FormClose() override;
    // The grid's order follows the sort choice.
    void SortClick();
    // Saves the row being edited, asks for the printer or the preview and prints the list or the
    // labels in the grid's order.
    void PrintButtonClick();

    std::optional<qel::report::RunResult> LastRun;

    ui::EditableGrid* EnvNumsGrid = nullptr;
    widgets::RecordNavigator* Navigator = nullptr;
    QRadioButton* rbEnvSort = nullptr;
    QRadioButton* rbAlphaSort = nullptr;
    QRadioButton* rbList = nullptr;
    QRadioButton* rbLabels = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    bool postPending();
    QString layoutFile() const;

    qel::db::Connection& connection_;
    std::unique_ptr<qel::db::TableStateGuard> peopleAsFound_;
};

} // namespace qel::contributions
