#pragma once

// The "Print" page of the worship planner: the flow sheet or the personnel list of the event
// chosen in its events grid, in landscape, to the printer, the preview or a PDF file.

#include "modules/worship/WorshipPlannerCaption.h"
#include "modules/worship/WorshipPrintouts.h"

#include <QWidget>

namespace qel::widgets {
class DatasetGrid;
class PrintColumn;
}
class QCheckBox;
class QComboBox;
class QSpinBox;
class QStackedWidget;

namespace qel::db {
class Connection;
}

namespace qel::modules {

class WorshipPrintPage : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY(WorshipPrintPage)

public:
    static inline const QString& Caption = WorshipPlannerCaption;
    enum OutputForm { ofFlowSheet, ofPersonnel };

    explicit WorshipPrintPage(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~WorshipPrintPage() override;

    // The page is entered: the events grid follows the events table.
    void PageEntered();

    void OutputFormComboChange();
    void BeginPrintingButtonClick();
    qel::modules::PersonnelChoices Choices() const;

    QComboBox* OutputFormCombo = nullptr;
    QStackedWidget* SetupNotebook = nullptr;
    QCheckBox* IndividualsCheck = nullptr;
    QCheckBox* GroupsCheck = nullptr;
    QCheckBox* PraiseTeamCheck = nullptr;
    widgets::DatasetGrid* EventsChoiceGrid = nullptr;
    QCheckBox* cbLineShade = nullptr;
    QSpinBox* ShadeValueEdit = nullptr;
    QSpinBox* FrequencyEdit = nullptr;
    // The printer, destination, status row, Abort and Begin; its LastRun and PreviewHandler
    // serve the tests.
    widgets::PrintColumn* Column = nullptr;

private:
    QWidget* buildPersonnelSetup();

    qel::db::Connection& connection_;
};

} // namespace qel::modules
