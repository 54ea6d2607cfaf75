/*
 * Builds and drives the "Print Interests" page. The constructor lays out four areas in a grid
 * (name selection, parameters, output form with its stack of definition pages, and the shared
 * print column) and wires buttons and toggles to slots. SetUp resets the controls from the global
 * preferences and PageShown refills the criteria drop-downs; both use widgets the build methods
 * create, so they must follow construction. Choosing an output form applies its InterestFormRules
 * entry to the other controls. Begin reads the controls into an InterestSelection and a
 * PrintRequest and runs them through a PrintRunDriver, one run at a time.
 */
#include "prospects/print/TInterestFilePrintPage.h"

#include "prospects/print/InterestFileRun.h"

#include "printing/dialogs/TEMailSetupForm.h"
#include "printing/dialogs/TSelectIndivsForPrintingForm.h"
#include "printing/run/PrintColumnRun.h"

#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tDymoInfo.h"
#include "core/settings/tEnvDef.h"
#include "members/envelopes/EnvelopePrinting.h"
#include "members/envelopes/TEnvelopeDefinitionForm.h"
#include "widgets/MarginBox.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/report/PrinterSetup.h"
#include "platform/ui/FixedListCombo.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedControls.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace qel::core;
using namespace qel::printing;
using namespace qel::widgets;
using namespace qel::members;
using qel::ui::fixedListCombo;
using qel::ui::named;
using qel::ui::namedCheck;
using qel::ui::namedRadio;

namespace qel::prospects {

namespace {

// Only a failed load or save is reported; success stays silent.
void tell(const SettingsResult& result)
{
    if (!result)
        qel::ui::prompts().error(InterestPrintCaption, result.message);
}

// Unchanged returns without touching the box, leaving whatever state an earlier form set.
void applyRule(QCheckBox* box, BoxRule rule)
{
    switch (rule) {
    case BoxRule::Unchanged: return;
    case BoxRule::UntickedDisabled: box->setChecked(false); box->setEnabled(false); return;
    case BoxRule::UntickedEnabled: box->setChecked(false); box->setEnabled(true); return;
    case BoxRule::TickedEnabled: box->setChecked(true); box->setEnabled(true); return;
    }
}

std::optional<QString> typed(const QCheckBox* box, const QComboBox* combo)
{
    // An unticked box gives no criterion whatever its combo still shows; a ticked one gives the
    // edit text without surrounding spaces.
    return box->isChecked() ? std::optional<QString>(combo->currentText().trimmed()) : std::nullopt;
}

} // namespace

TInterestFilePrintPage::TInterestFilePrintPage(qel::db::Connection& connection, QWidget* parent)
    : QWidget(parent), connection_(connection)
{
    setObjectName(QStringLiteral("PrintInterestsPage"));
    // The column supplies printer, destinations, status and the Begin button; the page keeps
    // shortcuts to the parts it reads later.
    Column = new PrintColumn(this, {.progressName = "ProgBar",
                                    .abortCaption = QStringLiteral("Abort printing"),
                                    .buttons = {.disk = true}});
    PrinterBox = Column->Printer;
    rbScreen = Column->Destination->rbScreen;
    rbPdf = Column->Destination->rbPdf;
    rbDisk = Column->Destination->rbDisk;
    PrintStatusPanel = Column->Status.status;
    // Selection and parameters go on the left, the output form and print column on the right; only
    // the right column stretches.
    auto* grid = new QGridLayout(this);
    grid->addWidget(buildSelectionGroup(), 0, 0);
    grid->addWidget(buildParametersGroup(), 1, 0);
    grid->addWidget(buildOutputGroup(), 0, 1);
    grid->addLayout(Column->MakeLayout(), 1, 1);
    grid->setColumnStretch(1, 1);

    connect(Column->Begin, &QPushButton::clicked, this, &TInterestFilePrintPage::BeginPrintingButtonClick);
}

TInterestFilePrintPage::~TInterestFilePrintPage() = default;

QGroupBox* TInterestFilePrintPage::buildSelectionGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral(" Select Names for Printing "), this), "SelectionGroup");
    auto* layout = new QGridLayout(group);
    rbAllNames = namedRadio(group, "rbAllNames", QStringLiteral("All names"));
    rbIndividuals = namedRadio(group, "rbIndividuals", QStringLiteral("Individuals"));
    rbFieldBased = namedRadio(group, "rbFieldBased", QStringLiteral("Field-based selections (use check boxes below)"));
    rbFieldBased->setChecked(true);
    layout->addWidget(rbAllNames, 0, 0, 1, 2);
    layout->addWidget(rbIndividuals, 1, 0, 1, 2);
    layout->addWidget(rbFieldBased, 2, 0, 1, 2);
    // One entry per field-based criterion: where to store the box and the combo, their object
    // names and the box caption.
    const struct {
        QCheckBox** box;
        const char* boxName;
        const char* caption;
        QComboBox** combo;
        const char* comboName;
    } criteria[] = {
        {&cbPastoralContact, "cbPastoralContact", "Pastoral Contact", &PastoralContactCombo, "PastoralContactCombo"},
        {&cbLayContact, "cbLayContact", "Lay Contact", &LayContactCombo, "LayContactCombo"},
        {&cbDegreeOfInterest, "cbDegreeOfInterest", "Degree of Interest", &DegreeOfInterestCombo, "DegreeOfInterestCombo"},
        {&cbSourceOfInterest, "cbSourceOfInterest", "Source of Interest", &SourceOfInterestCombo, "SourceOfInterestCombo"},
        {&cbDecisionsMade, "cbDecisionsMade", "Decisions Made", &DecisionsMadeCombo, "DecisionsMadeCombo"}};
    // Rows 0 to 2 hold the mode buttons, so the criteria start at row 3.
    int row = 3;
    for (const auto& f : criteria) {
        *f.box = namedCheck(group, f.boxName, QString::fromLatin1(f.caption));
        *f.combo = named(new QComboBox(group), f.comboName);
        (*f.combo)->setEditable(true);  // typed text as well as the items
        (*f.combo)->setEnabled(false);
        // Each combo starts disabled and is enabled only while its box is ticked, through
        // fieldBoxToggled.
        layout->addWidget(*f.box, row, 0);
        layout->addWidget(*f.combo, row++, 1);
        QCheckBox* box = *f.box;
        QComboBox* combo = *f.combo;
        // Box and combo are captured by value, so each lambda serves its own pair.
        connect(box, &QCheckBox::toggled, this, [this, box, combo](bool on) { fieldBoxToggled(box, combo, on); });
    }
    for (QRadioButton* mode : {rbAllNames, rbIndividuals, rbFieldBased})
        connect(mode, &QRadioButton::toggled, this, [this](bool on) {
            // toggled fires for the button turned off as well as the one turned on; reacting only
            // to "on" runs SelectionModeChange once per switch.
            if (on)
                SelectionModeChange();
        });
    return group;
}

QGroupBox* TInterestFilePrintPage::buildParametersGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral(" Set Parameters "), this), "ParametersGroup");
    auto* layout = new QGridLayout(group);
    auto* form = new QFormLayout;
    RetAddCombo = named(new QComboBox(group), "RetAddCombo");
    HeaderEdit = named(new QLineEdit(group), "HeaderEdit");
    // Fifty characters, the same cut Request applies to the headline.
    HeaderEdit->setMaxLength(50);
    CaseCombo = fixedListCombo(group, "CaseCombo",
                               std::array{"Print Info As Is", "Last Name in Upper Case", "Full Name in Upper Case",
                                          "Name & Address in Upper Case"});
    form->addRow(QStringLiteral("Return Address"), RetAddCombo);
    form->addRow(QStringLiteral("Page Headline"), HeaderEdit);
    form->addRow(QStringLiteral("Case Status"), CaseCombo);
    layout->addLayout(form, 0, 0, 1, 2);
    cbUseTitles = namedCheck(group, "cbUseTitles", QStringLiteral("Use Titles"));
    cbInvertName = namedCheck(group, "cbInvertName", QStringLiteral("Invert Name"));
    cbIncludeSpouse = namedCheck(group, "cbIncludeSpouse", QStringLiteral("Include spouse"));
    cbAddressEMail = namedCheck(group, "cbAddressEMail", QStringLiteral("Address e-mail if available"));
    // The filter lets eventFilter take the right mouse button on this box.
    cbAddressEMail->installEventFilter(this);
    cbPrintTotals = namedCheck(group, "cbPrintTotals", QStringLiteral("Print totals"));
    cbPrintDate = namedCheck(group, "cbPrintDate", QStringLiteral("Print date"));
    cbOnePerHusbandAndWife = namedCheck(group, "cbOnePerHusbandAndWife", QStringLiteral("One label per husband/wife"));
    int i = 0;
    for (QCheckBox* box : {cbUseTitles, cbInvertName, cbIncludeSpouse, cbAddressEMail, cbPrintTotals, cbPrintDate,
                           cbOnePerHusbandAndWife}) {
        // Two boxes a row from row 1: index i goes to row 1 + i/2, column i%2, so the seventh box
        // (i = 6) sits alone at row 4, column 0.
        layout->addWidget(box, 1 + i / 2, i % 2);
        ++i;
    }
    layout->setRowStretch(5, 1);
    return group;
}

QWidget* TInterestFilePrintPage::buildLabelPage()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    rbLaser2Up = namedRadio(page, "rbLaser2Up", QStringLiteral("Laser/Inkjet 2 Up"));
    rbLaser3Up = namedRadio(page, "rbLaser3Up", QStringLiteral("Laser/Inkjet 3 Up"));
    rbDymo = namedRadio(page, "rbDymo", QStringLiteral("Dymo mailing labels"));
    rbLaser3Up->setChecked(true);
    layout->addWidget(rbLaser2Up, 0, 0);
    layout->addWidget(rbLaser3Up, 1, 0);
    layout->addWidget(rbDymo, 2, 0);
    auto* offsets = named(new QGroupBox(QStringLiteral("Label Offsets"), page), "LabelOffsetsGroup");
    auto* offsetForm = new QFormLayout(offsets);
    FromLeftEdit = MakeOffsetEdit(offsets, "FromLeftEdit");
    FromTopEdit = MakeOffsetEdit(offsets, "FromTopEdit");
    offsetForm->addRow(QStringLiteral("From Left"), FromLeftEdit);
    offsetForm->addRow(QStringLiteral("From Top"), FromTopEdit);
    QPushButton* save = qel::ui::namedButton(offsets, QStringLiteral("SaveOffsetsButton"), QStringLiteral("Save"));
    offsetForm->addRow(save);
    layout->addWidget(offsets, 0, 1, 3, 1);
    StartingLabelEdit = named(new QSpinBox(page), "StartingLabelEdit");
    // Thirty fits the default 3-up layout; LabelLayoutChange lowers the top to 20 for 2-up.
    StartingLabelEdit->setRange(1, 30);
    auto* start = new QFormLayout;
    start->addRow(QStringLiteral("Start #"), StartingLabelEdit);
    layout->addLayout(start, 3, 0);
    cbBulkMail = namedCheck(page, "cbBulkMail", QStringLiteral("Bulk mail preparation"));
    cbBulkMail->setEnabled(false);
    layout->addWidget(cbBulkMail, 3, 1);

    DymoSetupPanel = named(new QWidget(page), "DymoSetupPanel");
    auto* dymo = new QFormLayout(DymoSetupPanel);
    alLabelSizeCombo = fixedListCombo(DymoSetupPanel, "alLabelSizeCombo",
                                      std::array{"3/4  x  2 inches", "1-1/8  x  3-1/2 inches"});
    alLabelSourceCombo = fixedListCombo(DymoSetupPanel, "alLabelSourceCombo",
                                        std::array{"Automatic", "Left roll", "Right roll"});
    alDymoPrinterNameLabel = named(new QLabel(DymoSetupPanel), "alDymoPrinterNameLabel");
    dymo->addRow(QStringLiteral("Label Size:"), alLabelSizeCombo);
    dymo->addRow(QStringLiteral("Label Source:"), alLabelSourceCombo);
    dymo->addRow(QStringLiteral("Printer Name:"), alDymoPrinterNameLabel);
    auto* buttons = new QHBoxLayout;
    QPushButton* setup =
        qel::ui::namedButton(DymoSetupPanel, QStringLiteral("DymoPrinterSetupButton"), QStringLiteral("Dymo printer setup"));
    QPushButton* saveDymo = qel::ui::namedButton(DymoSetupPanel, QStringLiteral("DymoSaveButton"), QStringLiteral("Save"));
    buttons->addWidget(setup);
    buttons->addWidget(saveDymo);
    dymo->addRow(buttons);
    // The Dymo panel shows only while rbDymo is chosen; LabelLayoutChange switches it.
    DymoSetupPanel->hide();
    layout->addWidget(DymoSetupPanel, 4, 0, 1, 2);
    layout->setRowStretch(5, 1);

    for (QRadioButton* kind : {rbLaser2Up, rbLaser3Up, rbDymo})
        connect(kind, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                LabelLayoutChange();
        });
    connect(save, &QPushButton::clicked, this, &TInterestFilePrintPage::SaveOffsetsButtonClick);
    connect(setup, &QPushButton::clicked, this, &TInterestFilePrintPage::DymoPrinterSetupButtonClick);
    connect(saveDymo, &QPushButton::clicked, this, &TInterestFilePrintPage::DymoSaveButtonClick);
    return page;
}

QWidget* TInterestFilePrintPage::buildEnvelopePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    rbSingle = namedRadio(page, "rbSingle", QStringLiteral("Single Feed"));
    rbContinuous = namedRadio(page, "rbContinuous", QStringLiteral("Continuous"));
    rbContinuous->setChecked(true);
    QPushButton* preferences =
        qel::ui::namedButton(page, QStringLiteral("EnvelopePreferencesButton"), QStringLiteral("Envelope Preferences"));
    cbEnvRetAdd = namedCheck(page, "cbEnvRetAdd", QStringLiteral("Print return address"));
    for (QWidget* w : std::initializer_list<QWidget*>{rbSingle, rbContinuous, preferences, cbEnvRetAdd})
        layout->addWidget(w);
    layout->addStretch();
    // The dialog's result is not read here; BeginPrintingButtonClick reloads the envelope
    // definition before each run.
    connect(preferences, &QPushButton::clicked, this, [this] {
        TEnvelopeDefinitionForm dialog(this);
        qel::ui::showModal(dialog);
    });
    return page;
}

QWidget* TInterestFilePrintPage::buildEMailPage()
{
    auto* page = new QWidget;
    auto* layout = new QFormLayout(page);
    // The item index is the stored e-mail destination number, saved by SaveEMailTypeButtonClick
    // and clamped to 0..2 when read back.
    EMailSetupCombo = fixedListCombo(page, "EMailSetupCombo",
                                     std::array{"Outlook e-mail client", "Clipboard/comma as delimiter",
                                                "Clipboard/semi-colon delimiter"});
    layout->addRow(QStringLiteral("Send e-mail addresses to..."), EMailSetupCombo);
    QPushButton* save = qel::ui::namedButton(page, QStringLiteral("SaveEMailTypeButton"), QStringLiteral("Save e-mail setup"));
    layout->addRow(save);
    connect(save, &QPushButton::clicked, this, &TInterestFilePrintPage::SaveEMailTypeButtonClick);
    return page;
}

QGroupBox* TInterestFilePrintPage::buildOutputGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral(" Choose the Output Form "), this), "OutputGroup");
    auto* layout = new QVBoxLayout(group);
    OutputFormCombo = named(new QComboBox(group), "OutputFormCombo");
    // The combo's item index is the InterestOutputForm number, which OutputFormComboChange uses to
    // pick the rule.
    for (const char* item : InterestOutputFormItems)
        OutputFormCombo->addItem(QString::fromUtf8(item));
    layout->addWidget(OutputFormCombo);
    SetupNotebook = named(new QStackedWidget(group), "SetupNotebook");
    const char* const captions[] = {"Mailing Label Definition", "Envelope Definition", "Address E-Mail Definition",
                                    "Full Information Definition", "Name and E-Mail Definition", "Phone Definition",
                                    "Visitation Definition", "Mail-merge Definition", "ASCII Export Definition",
                                    "(No further definition required)"};
    // Ten stack pages, chosen by InterestFormRule.page, so this order must stay in step with the
    // rule table; page 8 is an empty widget and page 9 carries only a note.
    for (int page = 0; page < 10; ++page) {
        QWidget* content = page == 0 ? buildLabelPage()
                         : page == 1 ? buildEnvelopePage()
                         : page == 2 ? buildEMailPage()
                         : page == 3 ? buildFullInfoPage()
                         : page == 4 ? buildNameEMailPage()
                         : page == 5 ? buildPhonePage()
                         : page == 6 ? buildVisitationPage()
                         : page == 7 ? buildMergePage()
                                     : new QWidget;
        auto* box = new QGroupBox(QString::fromLatin1(captions[page]));
        auto* inner = new QVBoxLayout(box);
        inner->addWidget(content);
        if (page == 9)
            inner->addWidget(new QLabel(QStringLiteral("No additional choices required."), box));
        SetupNotebook->addWidget(box);
    }
    layout->addWidget(SetupNotebook, 1);
    // activated fires only on a choice by the user, not on setCurrentIndex, so a form set from
    // code does not have its rule applied.
    connect(OutputFormCombo, &QComboBox::activated, this, &TInterestFilePrintPage::OutputFormComboChange);
    return group;
}

// ---- set-up and rules -----------------------------------------------------------------------------

void TInterestFilePrintPage::SetUp()
{
    RetAddCombo->clear();
    for (int address = 0; address < 3; ++address)
        RetAddCombo->addItem(Program().GlobalPreferences.ReturnAddresses(address, 0));
    RetAddCombo->setCurrentIndex(0);
    PrintStatusPanel->setText(QStringLiteral(" Printing Status"));
    Column->Status.count->setText(QStringLiteral(" Idle"));
    // A range of 0 to 1 at value 0 shows an empty bar while idle.
    Column->Status.progress->setRange(0, 1);
    Column->Status.progress->setValue(0);
    PrinterBox->ShowPrinter();
    PrinterBox->SetFont(QFont(QStringLiteral("Times New Roman"), 12));
    HeaderEdit->clear();
    // This setCurrentIndex emits no activated, so the page and the couple, totals and date boxes
    // are set directly below.
    OutputFormCombo->setCurrentIndex(InterestOutputFormNumber(InterestOutputForm::MailingLabels));
    CaseCombo->setCurrentIndex(0);
    cbOnePerHusbandAndWife->setChecked(true);
    cbPrintTotals->setChecked(true);
    cbPrintDate->setChecked(true);
    SetupNotebook->setCurrentIndex(0);
    // A stored value outside the combo's items is clamped, e.g. a stored size of 5 shows item 1.
    alLabelSizeCombo->setCurrentIndex(std::clamp<int>(Program().GlobalDymoInfo.AddressLabelSize(), 0, 1));
    alLabelSourceCombo->setCurrentIndex(std::clamp<int>(Program().GlobalDymoInfo.AddressLabelSource(), 0, 2));
    alDymoPrinterNameLabel->setText(Program().GlobalDymoInfo.LabelPrinterName());
    for (QCheckBox* box : {cbUseTitles, cbInvertName, cbIncludeSpouse, cbAddressEMail})
        box->setChecked(false);
    rbScreen->setChecked(true);
    FromTopEdit->setInches(Program().GlobalLocalPreferences.LabelOffsetTop());
    FromLeftEdit->setInches(Program().GlobalLocalPreferences.LabelOffsetLeft());
    EMailSetupCombo->setCurrentIndex(std::clamp<int>(Program().GlobalLocalPreferences.EMailDestination(), 0, 2));
    rbVisitCards->setChecked(true);
    ShadeEdit->setText(QString::number(Program().GlobalLocalPreferences.LineShade()));
}

QList<std::pair<QCheckBox*, QComboBox*>> TInterestFilePrintPage::fieldBoxes() const
{
    // The five criteria pairs, in the same order as the lists PageShown reads from FieldItems.
    return {{cbPastoralContact, PastoralContactCombo}, {cbLayContact, LayContactCombo},
            {cbDegreeOfInterest, DegreeOfInterestCombo}, {cbSourceOfInterest, SourceOfInterestCombo},
            {cbDecisionsMade, DecisionsMadeCombo}};
}

void TInterestFilePrintPage::PageShown(const FieldItems& items)
{
    const QStringList* lists[] = {&items.pastoralContacts, &items.layContacts, &items.degrees, &items.sources,
                                  &items.decisions};
    int i = 0;
    // Refills each combo from its list; a ticked box gets back the text shown before the refill,
    // an unticked one is left blank.
    for (const auto& [box, combo] : fieldBoxes()) {
        // The boxes can be used only in field-based mode.
        box->setEnabled(rbFieldBased->isChecked());
        const QString typedText = combo->currentText();
        combo->clear();
        combo->addItems(*lists[i++]);
        combo->setEditText(box->isChecked() ? typedText : QString());
    }
    rbFieldBased->setFocus();
}

void TInterestFilePrintPage::fieldBoxToggled(QCheckBox* box, QComboBox* combo, bool on)
{
    combo->setEnabled(on);
    if (!on) {
        combo->setEditText(QString());
        // Empty edit text and index -1 leave nothing chosen, so ticking the box again starts
        // blank.
        combo->setCurrentIndex(-1);
        return;
    }
    // The list opens only while the box is visible on screen.
    if (box->isVisible())
        combo->showPopup();
}

void TInterestFilePrintPage::SelectionModeChange()
{
    const bool fields = rbFieldBased->isChecked();
    for (const auto& [box, combo] : fieldBoxes()) {
        // Leaving field-based mode unticks every box, which through fieldBoxToggled also clears
        // and disables its combo.
        if (!fields)
            box->setChecked(false);
        box->setEnabled(fields);
    }
}

void TInterestFilePrintPage::OutputFormComboChange(int index)
{
    const std::optional<InterestOutputForm> form = InterestOutputFormOf(index);
    // An index outside the form list, such as -1, changes nothing.
    if (!form)
        return;
    const InterestFormRule& rule = InterestFormRules[size_t(index)];
    SetupNotebook->setCurrentIndex(rule.page);
    applyRule(cbOnePerHusbandAndWife, rule.onePerCouple);
    // A null caption keeps the text the earlier form left.
    if (rule.coupleCaption)
        cbOnePerHusbandAndWife->setText(QString::fromUtf8(rule.coupleCaption));
    cbAddressEMail->setEnabled(rule.addressEMailEnabled);
    // A disabled e-mail box is also unticked; Request reads it only while it is enabled.
    if (!rule.addressEMailEnabled)
        cbAddressEMail->setChecked(false);
    applyRule(cbIncludeSpouse, rule.includeSpouse);
    applyRule(cbPrintTotals, rule.totalsAndDate);
    // Totals and date share one rule.
    applyRule(cbPrintDate, rule.totalsAndDate);
    if (form == InterestOutputForm::AddressEMail)
        EMailSetupCombo->setCurrentIndex(std::clamp<int>(Program().GlobalLocalPreferences.EMailDestination(), 0, 2));
    QRadioButton* const rbPrinter = Column->Destination->rbPrinter;
    // A disk form allows only the disk destination. Leaving one for another form enables the other
    // destinations again and picks the screen; when disk was not chosen, the destinations stay as
    // they are.
    if (rule.disk) {
        for (QRadioButton* place : {rbPrinter, rbScreen, rbPdf})
            place->setEnabled(false);
        rbDisk->setEnabled(true);
        rbDisk->setChecked(true);
    } else if (rbDisk->isChecked()) {
        for (QRadioButton* place : {rbPrinter, rbScreen, rbPdf})
            place->setEnabled(true);
        rbScreen->setChecked(true);
        rbDisk->setEnabled(false);
    }
}

void TInterestFilePrintPage::LabelLayoutChange()
{
    // A Dymo choice leaves the maximum as the last laser choice set it.
    DymoSetupPanel->setVisible(rbDymo->isChecked());
    if (rbLaser2Up->isChecked())
        StartingLabelEdit->setMaximum(20);  // a larger number becomes 20
    else if (rbLaser3Up->isChecked())
        StartingLabelEdit->setMaximum(30);
}

void TInterestFilePrintPage::SaveOffsetsButtonClick()
{
    const std::optional<double> top = FromTopEdit->inches();
    const std::optional<double> left = FromLeftEdit->inches();
    // Neither offset is stored unless both parse.
    if (!top || !left) {
        qel::ui::prompts().error(InterestPrintCaption, QStringLiteral("The label offsets must be numbers of inches, such as 0.1."));
        return;
    }
    Program().GlobalLocalPreferences.setLabelOffsetTop(*top);
    Program().GlobalLocalPreferences.setLabelOffsetLeft(*left);
    tell(Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir));
}

void TInterestFilePrintPage::DymoPrinterSetupButtonClick()
{
    if (qel::report::currentPrinterName().isEmpty()) {
        qel::ui::prompts().information(InterestPrintCaption, QStringLiteral("No printers installed!"));
        return;
    }
    // The label printer is chosen here; the printer of the other printouts stays.
    const auto chosen = qel::report::askPrinterSetup(this, LabelPrinterChoice(Program().GlobalDymoInfo));
    if (!chosen)
        return;
    // The name is cut to 40 characters, stored and saved, then shown from what was stored.
    Program().GlobalDymoInfo.setLabelPrinterName(chosen->printerName.left(40));
    tell(Program().GlobalDymoInfo.SaveDymoInfo(Program().SystemDir));
    alDymoPrinterNameLabel->setText(Program().GlobalDymoInfo.LabelPrinterName());
}

void TInterestFilePrintPage::DymoSaveButtonClick()
{
    // The combo indexes are stored as numbers; SetUp clamps them back into range when it reads
    // them.
    Program().GlobalDymoInfo.setAddressLabelSize(qint16(alLabelSizeCombo->currentIndex()));
    Program().GlobalDymoInfo.setAddressLabelSource(qint16(alLabelSourceCombo->currentIndex()));
    Program().GlobalDymoInfo.setLabelPrinterName(alDymoPrinterNameLabel->text().left(40));
    tell(Program().GlobalDymoInfo.SaveDymoInfo(Program().SystemDir));
}

void TInterestFilePrintPage::SaveEMailTypeButtonClick()
{
    // No current item (-1) is stored as 0.
    Program().GlobalLocalPreferences.setEMailDestination(quint8(std::max(EMailSetupCombo->currentIndex(), 0)));
    tell(Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir));
}

bool TInterestFilePrintPage::eventFilter(QObject* watched, QEvent* event)
{
    // The right mouse button on "Address e-mail if available" opens the e-mail set-up.
    if (watched == ShadeEdit && event->type() == QEvent::MouseButtonDblClick) {
        // A double click on ShadeEdit goes to ShadeEditDblClick and goes no further.
        ShadeEditDblClick();
        return true;
    }
    if (watched == cbAddressEMail && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        OpenEMailSetup(this);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the run --------------------------------------------------------------------------------------

InterestSelection TInterestFilePrintPage::Selection() const
{
    InterestSelection s;
    // The list always has an item chosen.
    s.outputForm = InterestOutputFormOf(OutputFormCombo->currentIndex()).value_or(InterestOutputForm::MailingLabels);
    // Field-based is taken when neither of the other mode buttons is checked.
    s.mode = rbAllNames->isChecked() ? FirstStep::AllNames
           : rbIndividuals->isChecked() ? FirstStep::Individuals
                                        : FirstStep::FieldBased;
    // The criteria are read only in field-based mode; in the other modes the selection carries
    // none.
    if (s.mode == FirstStep::FieldBased) {
        s.criteria.pastoralContact = typed(cbPastoralContact, PastoralContactCombo);
        s.criteria.layContact = typed(cbLayContact, LayContactCombo);
        s.criteria.degree = typed(cbDegreeOfInterest, DegreeOfInterestCombo);
        s.criteria.source = typed(cbSourceOfInterest, SourceOfInterestCombo);
        s.criteria.decision = typed(cbDecisionsMade, DecisionsMadeCombo);
    }
    return s;
}

PrintRequest TInterestFilePrintPage::Request() const
{
    PrintRequest r;
    // Only the mode is taken from Selection here; the form and criteria reach the run through
    // InterestFileRunTable in Run.
    r.selection.firstStep = Selection().mode;
    using Choice = DestinationGroup::Choice;
    const Choice chosen = Column->Destination->Chosen();
    r.destination = chosen == Choice::Printer ? PrintDestination::Printer
                  : chosen == Choice::Disk    ? PrintDestination::Disk
                  : chosen == Choice::Pdf     ? PrintDestination::Pdf
                                              : PrintDestination::Screen;
    PrintRunChoices& c = r.choices;
    // Cut to 50 characters, matching HeaderEdit's limit.
    c.headline = HeaderEdit->text().left(50);
    c.printDate = cbPrintDate->isChecked();
    c.datePrefix = QStringLiteral("Printed: ");
    c.printTotals = cbPrintTotals->isChecked();
    c.useTitles = cbUseTitles->isChecked();
    c.invertName = cbInvertName->isChecked();
    c.includeSpouse = cbIncludeSpouse->isChecked();
    c.useLabelText = false;
    // The e-mail choice counts only while the box is enabled, so a form whose rule disables the
    // box does not address e-mail.
    c.addressEMail = cbAddressEMail->isEnabled() && cbAddressEMail->isChecked();
    c.oneEntryPerCouple = cbOnePerHusbandAndWife->isChecked();
    // The interest file names people by their Goes By names.
    c.formalNames = false;
    // The case combo's index is the PrintCaseMode value; no current item counts as 0.
    c.caseMode = PrintCaseMode(std::max(CaseCombo->currentIndex(), 0));
    c.familyStatusSource = FamilyStatusSource::ProspectRows;
    c.labelType = rbLaser2Up->isChecked() ? LabelType::TwoUp
                : rbDymo->isChecked()     ? LabelType::LabelPrinter
                                          : LabelType::ThreeUp;
    c.startingLabel = StartingLabelEdit->value();
    // Only item 1 picks the larger label; any other index gives the smaller.
    c.labelSize = alLabelSizeCombo->currentIndex() == 1 ? AddressLabelSize::OneEighthByThreeHalf
                                                        : AddressLabelSize::ThreeQuarterByTwo;
    c.labelSource = LabelSource(std::max(alLabelSourceCombo->currentIndex(), 0));
    c.envelopeReturnAddress = cbEnvRetAdd->isChecked();
    c.envelopeSingleFeed = rbSingle->isChecked();
    // Takes the envelope layout as BeginPrintingButtonClick has just loaded it.
    c.envelopeLayout = Program().GlobalEnvDef;
    const int address = std::max(RetAddCombo->currentIndex(), 0);
    // Four lines of the chosen return address; no current item (-1) takes address 0.
    for (int line = 0; line < 4; ++line)
        c.returnAddress[size_t(line)] = Program().GlobalPreferences.ReturnAddresses(address, line);
    c.fullInfo.personComments = cbIndivComments->isChecked();
    c.fullInfo.familyComments = cbFamilyComments->isChecked();
    c.fullInfo.onePerPage = cbOnePerPage->isChecked();
    c.fullInfo.byFamily = rbByFamily->isChecked();
    c.eMailNames = rbEMailAllNames->isChecked()  ? EMailNames::All
                 : rbWithoutEMail->isChecked() ? EMailNames::WithoutAddress
                                               : EMailNames::WithAddress;
    c.includeEMail = cbIncludeEMail->isChecked();
    c.phoneSet = rbAllPhones->isChecked() ? PhoneSet::All : PhoneSet::HomeWorkCell;
    c.spousePhones = SpousePhones::GoesByWhenJoined;
    c.officesVisits.visitationReport = rbVisitRoster->isChecked()    ? VisitationReport::Roster
                                     : rbVisitLog->isChecked()       ? VisitationReport::Log
                                     : rbVisitHistory->isChecked()   ? VisitationReport::History
                                                                     : VisitationReport::Cards;
    c.officesVisits.visitationNames = rbVisitAllNames->isChecked()     ? VisitationNames::All
                                    : rbVisitNamesNotIn->isChecked()   ? VisitationNames::NotInFile
                                                                       : VisitationNames::InFile;
    c.officesVisits.rosterMapCodes = false;
    for (size_t i = 0; i < MergeBoxes.size(); ++i)
        c.mergeFields[i] = MergeBoxes[i]->isChecked();
    c.fontName = PrinterBox->Font().family();
    c.fontSize = PrinterBox->Font().pointSizeF();
    return r;
}

void TInterestFilePrintPage::BeginPrintingButtonClick()
{
    // A click while a run is going is ignored.
    if (running_)
        return;
    // The envelope definition is loaded first because Request reads it; a failed load is reported
    // and the run still starts.
    tell(Program().GlobalEnvDef.LoadEnvDef(Program().SystemDir));
    Run(Request());
}

void TInterestFilePrintPage::Run(const PrintRequest& request)
{
    // Run can also be called directly, so it repeats the check against a second run.
    if (running_)
        return;
    PrintRunHooks hooks = Hooks;
    // A chooser set from outside is kept; otherwise the Individuals chooser offers
    // PrintableProspects and gives no list when cancelled.
    if (!hooks.chooseIndividuals)
        hooks.chooseIndividuals = [this]() -> std::optional<QList<qint64>> {
            QStringList chosen;
            if (!ChooseIndividualsForPrinting(chosen, this, PrintableProspects(connection_)))
                return std::nullopt;
            return ParseIndividualIds(chosen);
        };
    // The e-mail destination index goes to the run table, with no current item (-1) given as 0.
    PrintRunDriver driver(connection_, Column->Display(),
                          InterestFileRunTable(Selection(), std::max(EMailSetupCombo->currentIndex(), 0), hooks));
    driver.hooks = hooks;
    running_ = true;
    // running_ is reset when Run leaves, by any path.
    const auto done = qScopeGuard([this] { running_ = false; });
    LastOutcome = BeginPrintingFrom(*Column, driver, request);
    // The outcome and the last document stay on the page for reading after the run.
    LastDocument = driver.lastDocument();
}

} // namespace qel::prospects
