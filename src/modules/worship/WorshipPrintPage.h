#pragma once

// The "Print" page of the worship planner: the flow sheet or the personnel list of the event
// chosen in its events grid, in landscape, to the printer, the preview or a PDF file.

#include "modules/worship/WorshipPrintouts.h"
#include "platform/report/ReportRun.h"

#include <QWidget>

#include <memory>

class DatasetGrid;
class DestinationGroup;
class PrinterFontBox;
class PrintStatusWidgets;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace qel::db {
class Connection;
}

class WorshipPrintPage : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY(WorshipPrintPage)

public:
    enum OutputForm { ofFlowSheet, ofPersonnel };

    explicit WorshipPrintPage(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~WorshipPrintPage() override;

    // The page is entered: the events grid follows the events table.
    void PageEntered();

    // Replaceable by tests: the preview, and the PDF file asked for (nothing on Cancel).
    qel::report::ReportRun::PreviewHandler PreviewHandler;

    void OutputFormComboChange();
    void BeginPrintingButtonClick();
    void AbortPrintingButtonClick();
    qel::modules::PersonnelChoices Choices() const;
    // The last printed run, for tests.
    qel::report::RunResult LastRun;

    QComboBox* OutputFormCombo = nullptr;
    QStackedWidget* SetupNotebook = nullptr;
    QCheckBox* IndividualsCheck = nullptr;
    QCheckBox* GroupsCheck = nullptr;
    QCheckBox* PraiseTeamCheck = nullptr;
    DatasetGrid* EventsChoiceGrid = nullptr;
    QCheckBox* cbLineShade = nullptr;
    QSpinBox* ShadeValueEdit = nullptr;
    QSpinBox* FrequencyEdit = nullptr;
    DestinationGroup* Destination = nullptr;
    PrinterFontBox* PrinterBox = nullptr;
    QLabel* StatusPanel = nullptr;
    QLabel* CountPanel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* AbortPrintingButton = nullptr;
    QPushButton* BeginPrintingButton = nullptr;

private:
    QWidget* buildPersonnelSetup();

    qel::db::Connection& connection_;
    std::unique_ptr<PrintStatusWidgets> status_;
    qel::report::ReportRun* currentRun_ = nullptr;
};
