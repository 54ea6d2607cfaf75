#pragma once

// The page "Print Interests" of the interest-file window: which prospects (all, hand-picked, or
// those matching up to five prospect fields), the output form with its definition page, the
// parameters and the destination; "Begin &Printing" runs the shared print-run driver with the
// interest file's statement and table of output forms.

#include "prospects/print/InterestFileSelection.h"
#include "prospects/print/InterestFormRules.h"

#include "printing/run/PrintRunDriver.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

namespace qel::widgets {
class PrintColumn;
class PrinterFontBox;
}
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace qel::db {
class Connection;
}
namespace qel::ui {
class InchEdit;
}

namespace qel::prospects {

class TInterestFilePrintPage : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TInterestFilePrintPage)

public:
    TInterestFilePrintPage(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TInterestFilePrintPage() override;

    // The page's set-up when the window opens: return addresses, status, printer and font,
    // defaults, the label printer and the offsets.
    void SetUp();
    // The page comes to the front: the field boxes are enabled and their drop-downs get the
    // family page's lists and the decisions list.
    struct FieldItems {
        QStringList pastoralContacts, layContacts, degrees, sources, decisions;
    };
    void PageShown(const FieldItems& items);

    void SelectionModeChange();
    void OutputFormComboChange(int index);
    void LabelLayoutChange();
    void SaveOffsetsButtonClick();
    void DymoPrinterSetupButtonClick();
    void DymoSaveButtonClick();
    void SaveEMailTypeButtonClick();
    // "Begin &Printing": the envelope layout is read again and the page's request runs.
    void BeginPrintingButtonClick();
    // Runs `request` with the page's selection and e-mail choice; LastOutcome and LastDocument
    // (with Hooks.keepDocument) tell what became of it.
    void Run(const printing::PrintRequest& request);

    // The page's choices as one run's request and selection.
    InterestSelection Selection() const;
    printing::PrintRequest Request() const;

    // The caller's parts of a run (tests: the preview, the clipboard, the chooser).
    printing::PrintRunHooks Hooks;
    // Opens the preferences window on a page (the double click on "Line shading").
    std::function<void(int page)> EditPreferences;
    void ShadeEditDblClick();
    std::shared_ptr<const qel::report::ReportDocument> LastDocument;
    printing::PrintOutcome LastOutcome;
    // The printer (PrinterBox), the destination, the status row, Abort and Begin.
    widgets::PrintColumn* Column = nullptr;
    QRadioButton* rbScreen = nullptr;
    QRadioButton* rbPdf = nullptr;
    QRadioButton* rbDisk = nullptr;
    QLabel* PrintStatusPanel = nullptr;

    // Selection group.
    QRadioButton* rbAllNames = nullptr;
    QRadioButton* rbIndividuals = nullptr;
    QRadioButton* rbFieldBased = nullptr;
    QCheckBox* cbPastoralContact = nullptr;
    QComboBox* PastoralContactCombo = nullptr;
    QCheckBox* cbLayContact = nullptr;
    QComboBox* LayContactCombo = nullptr;
    QCheckBox* cbDegreeOfInterest = nullptr;
    QComboBox* DegreeOfInterestCombo = nullptr;
    QCheckBox* cbSourceOfInterest = nullptr;
    QComboBox* SourceOfInterestCombo = nullptr;
    QCheckBox* cbDecisionsMade = nullptr;
    QComboBox* DecisionsMadeCombo = nullptr;
    // Parameters group.
    QComboBox* RetAddCombo = nullptr;
    QLineEdit* HeaderEdit = nullptr;
    QComboBox* CaseCombo = nullptr;
    QCheckBox* cbUseTitles = nullptr;
    QCheckBox* cbInvertName = nullptr;
    QCheckBox* cbIncludeSpouse = nullptr;
    QCheckBox* cbAddressEMail = nullptr;
    QCheckBox* cbPrintTotals = nullptr;
    QCheckBox* cbPrintDate = nullptr;
    QCheckBox* cbOnePerHusbandAndWife = nullptr;
    widgets::PrinterFontBox* PrinterBox = nullptr;
    // Output group.
    QComboBox* OutputFormCombo = nullptr;
    QStackedWidget* SetupNotebook = nullptr;
    QRadioButton* rbLaser2Up = nullptr;
    QRadioButton* rbLaser3Up = nullptr;
    QRadioButton* rbDymo = nullptr;
    qel::ui::InchEdit* FromLeftEdit = nullptr;
    qel::ui::InchEdit* FromTopEdit = nullptr;
    QSpinBox* StartingLabelEdit = nullptr;
    QCheckBox* cbBulkMail = nullptr;
    QWidget* DymoSetupPanel = nullptr;
    QComboBox* alLabelSizeCombo = nullptr;
    QComboBox* alLabelSourceCombo = nullptr;
    QLabel* alDymoPrinterNameLabel = nullptr;
    QRadioButton* rbSingle = nullptr;
    QRadioButton* rbContinuous = nullptr;
    QCheckBox* cbEnvRetAdd = nullptr;
    QComboBox* EMailSetupCombo = nullptr;
    // "Full Information Definition".
    QCheckBox* cbIndivComments = nullptr;
    QCheckBox* cbFamilyComments = nullptr;
    QCheckBox* cbOnePerPage = nullptr;
    QRadioButton* rbByFamily = nullptr;
    QRadioButton* rbByIndividuals = nullptr;
    // "Name and E-Mail Definition".
    QRadioButton* rbEMailAllNames = nullptr;
    QRadioButton* rbWithEMail = nullptr;
    QRadioButton* rbWithoutEMail = nullptr;
    // "Phone Definition".
    QCheckBox* cbIncludeEMail = nullptr;
    QRadioButton* rbHomeWorkCell = nullptr;
    QRadioButton* rbAllPhones = nullptr;
    // "Visitation Definition".
    QRadioButton* rbVisitCards = nullptr;
    QRadioButton* rbVisitRoster = nullptr;
    QRadioButton* rbVisitLog = nullptr;
    QRadioButton* rbVisitHistory = nullptr;
    QRadioButton* rbVisitAllNames = nullptr;
    QRadioButton* rbVisitNamesIn = nullptr;
    QRadioButton* rbVisitNamesNotIn = nullptr;
    QLineEdit* ShadeEdit = nullptr;
    // "Mail-merge Definition": the boxes in the order of the file's columns.
    std::array<QCheckBox*, 11> MergeBoxes{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* buildSelectionGroup();
    QGroupBox* buildParametersGroup();
    QGroupBox* buildOutputGroup();
    QWidget* buildLabelPage();
    QWidget* buildEnvelopePage();
    QWidget* buildEMailPage();
    QWidget* buildFullInfoPage();
    QWidget* buildNameEMailPage();
    QWidget* buildPhonePage();
    QWidget* buildVisitationPage();
    QWidget* buildMergePage();
    void fieldBoxToggled(QCheckBox* box, QComboBox* combo, bool on);
    QList<std::pair<QCheckBox*, QComboBox*>> fieldBoxes() const;

    qel::db::Connection& connection_;
    bool running_ = false;  // Run is under way: it lets the window's events through
};

} // namespace qel::prospects
