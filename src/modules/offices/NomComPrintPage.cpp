/*
 * Builds the Print page of the nominating-committee window and runs its four outputs. The combo's
 * index is the OutputForm, and the same index selects the set-up page in SetupNotebook, so the
 * combo items and the stacked pages must stay in the same order. OutputFormComboChange limits the
 * destinations: the two printed forms may go to the printer, screen or PDF, and the two text forms
 * only to a disk file. BeginPrintingButtonClick sends the text forms through writeFile, which asks
 * for a path and writes what CommitteeFiles builds, and sends the printed forms through the
 * PrintColumn's Run with a callback that draws the nomination pages or the full list.
 */
#include "modules/offices/NomComPrintPage.h"

#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/picklists/TpnPickFromMenuForm.h"
#include "core/settings/TLocalPreferences.h"
#include "widgets/DatasetGrid.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "printing/outputs/ExportFile.h"
#include "platform/db/Table.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/NamedSpinBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qel::modules {

using namespace qel::core;
using namespace qel::printing;
using namespace qel::widgets;
using qel::ui::named;
using qel::ui::namedButton;

NomComPrintPage::NomComPrintPage(qel::db::Connection& connection, QWidget* parent)
    : QWidget(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("PrintPage"));
    // The default pick dialog: on Accept it returns every item of the dialog's selection list in
    // order; Cancel gives nullopt, and the list box is left untouched.
    PickOffices = [this]() -> std::optional<QStringList> {
        TpnPickFromMenuForm pick(this);
        if (pick.Execute(PickListId::Offices) != QDialog::Accepted)
            return std::nullopt;
        QStringList chosen;
        for (int i = 0; i < pick.SelectionsList()->count(); ++i)
            chosen << pick.SelectionsList()->item(i)->text();
        return chosen;
    };

    OutputFormCombo = named(new QComboBox(this), "OutputFormCombo");
    // The items are in OutputForm order, because chosenForm casts the index straight to the enum.
    OutputFormCombo->addItems({QStringLiteral("Nomination forms"), QStringLiteral("Full nominating committee"),
                               QStringLiteral("Sub-committees"), QStringLiteral("Office roster")});
    OutputFormCombo->setMaxVisibleItems(22);
    // The set-up pages are built here, before the connections below, because those connect to
    // widgets the build functions create; connecting first would pass null pointers.
    SetupNotebook = named(new QStackedWidget(this), "SetupNotebook");
    SetupNotebook->addWidget(buildNominationSetup());
    SetupNotebook->addWidget(buildListSetup());
    SetupNotebook->addWidget(buildFileSetup());
    SetupNotebook->addWidget(buildRosterSetup());
    cbInvertNames = named(new QCheckBox(QStringLiteral("Invert names"), this), "cbInvertNames");

    // The disk button is enabled so the text forms have a destination.
    Column = new PrintColumn(this, {.buttons = {.disk = true}});
    Column->Preview.maximised = true;
    rbScreen = Column->Destination->rbScreen;
    named(Column->Destination->rbDisk, "rbDiskFile")->setText(QStringLiteral("Disk file"));
    StatusPanel = Column->Status.status;
    Column->Status.progress->setRange(0, 100);
    Column->Status.progress->setValue(0);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Output form"), this));
    left->addWidget(OutputFormCombo);
    left->addWidget(SetupNotebook, 1);
    left->addWidget(cbInvertNames);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(Column->MakeLayout(), 2);

    connect(OutputFormCombo, &QComboBox::currentIndexChanged, this, [this] { OutputFormComboChange(); });
    connect(cbHighlightYear, &QCheckBox::toggled, YearEdit, &QWidget::setEnabled);
    connect(cbLineShade, &QCheckBox::toggled, ShadeIntervalEdit, &QWidget::setEnabled);
    connect(GetOfficesListButton, &QPushButton::clicked, this, [this] { GetOfficesListButtonClick(); });
    connect(ClearListBoxButton, &QPushButton::clicked, OfficesListBox, &QListWidget::clear);
    connect(OfficesUpButton, &QPushButton::clicked, this, [this] { OfficesUpButtonClick(); });
    connect(OfficesDownButton, &QPushButton::clicked, this, [this] { OfficesDownButtonClick(); });
    connect(Column->Begin, &QPushButton::clicked, this, [this] { BeginPrintingButtonClick(); });
    // Called once directly, so the set-up page and the destinations match the first form before
    // any change signal arrives.
    OutputFormComboChange();
}

NomComPrintPage::~NomComPrintPage() = default;

QWidget* NomComPrintPage::buildNominationSetup()
{
    auto* page = new QGroupBox(QStringLiteral("Nomination forms definition"), this);
    CommitteeList = named(new DatasetGrid(page), "CommitteeList");
    cbHighlightYear = named(new QCheckBox(QStringLiteral("Highlight Year"), page), "cbHighlightYear");
    cbHighlightYear->setChecked(true);
    // Years 1900 to 2100, starting at the current year; wrapping makes one step up from 2100 land
    // on 1900.
    YearEdit = qel::ui::namedSpinBox(page, "YearEdit", 1900, 2100, QDate::currentDate().year());
    YearEdit->setWrapping(true);
    cbLineShade = named(new QCheckBox(QStringLiteral("Use Line Shading"), page), "cbLineShade");
    // Interval 1 to 99, default 3; it stays disabled until "Use Line Shading" is ticked, through
    // the toggled connection.
    ShadeIntervalEdit = qel::ui::namedSpinBox(page, "ShadeIntervalEdit", 1, 99, 3);
    ShadeIntervalEdit->setEnabled(false);
    cbPageNumbers = named(new QCheckBox(QStringLiteral("Print page numbers"), page), "cbPageNumbers");
    // 3 to 12 lines per inch, default 5.
    LinesPerInchEdit = qel::ui::namedSpinBox(page, "LinesPerInchEdit", 3, 12, 5);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Select committee to print:"), page), 0, 0, 1, 2);
    grid->addWidget(CommitteeList, 1, 0, 1, 2);
    grid->addWidget(cbHighlightYear, 2, 0);
    grid->addWidget(YearEdit, 2, 1);
    grid->addWidget(cbLineShade, 3, 0);
    grid->addWidget(ShadeIntervalEdit, 3, 1);
    grid->addWidget(cbPageNumbers, 4, 0);
    grid->addWidget(new QLabel(QStringLiteral("Lines Per Inch"), page), 5, 0);
    grid->addWidget(LinesPerInchEdit, 5, 1);
    return page;
}

QWidget* NomComPrintPage::buildListSetup()
{
    auto* page = new QGroupBox(QStringLiteral("Committee lists definition"), this);
    HeadlineMemo = named(new QPlainTextEdit(page), "HeadlineMemo");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Enter headlines as needed"), page));
    layout->addWidget(HeadlineMemo, 1);
    return page;
}

QWidget* NomComPrintPage::buildFileSetup()
{
    auto* page = new QGroupBox(QStringLiteral("SubCommittee instructions"), this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("No other setup options required for this output form."), page));
    layout->addWidget(new QLabel(QStringLiteral("The form may only be sent to a disk file."), page));
    layout->addStretch(1);
    return page;
}

QWidget* NomComPrintPage::buildRosterSetup()
{
    auto* page = new QGroupBox(QStringLiteral("Office roster definition"), this);
    GetOfficesListButton = namedButton(page, QStringLiteral("GetOfficesListButton"), QStringLiteral("Select offices"));
    ClearListBoxButton = namedButton(page, QStringLiteral("ClearListBoxButton"), QStringLiteral("Clear offices"));
    OfficesListBox = named(new QListWidget(page), "OfficesListBox");
    OfficesUpButton = namedButton(page, QStringLiteral("OfficesUpButton"), QStringLiteral("Move selected item up"));
    OfficesDownButton = namedButton(page, QStringLiteral("OfficesDownButton"), QStringLiteral("Move selected item down"));
    // Both radio buttons have the page as parent, so Qt makes them exclusive; First Name starts
    // chosen, matching the RosterChoices default.
    rbUseFirstName = named(new QRadioButton(QStringLiteral("Use First Name"), page), "rbUseFirstName");
    rbUseGoesBy = named(new QRadioButton(QStringLiteral("Use Goes By"), page), "rbUseGoesBy");
    rbUseFirstName->setChecked(true);
    auto* standouts = new QGroupBox(QStringLiteral("Standouts"), page);
    cbExOfficio = named(new QCheckBox(QStringLiteral("Ex-Officio"), standouts), "cbExOfficio");
    cbEmeritus = named(new QCheckBox(QStringLiteral("Emeritus"), standouts), "cbEmeritus");
    cbPastors = named(new QCheckBox(QStringLiteral("Pastors"), standouts), "cbPastors");
    // Pastors starts ticked and the other two clear, the same as the RosterChoices defaults.
    cbPastors->setChecked(true);
    auto* standoutLayout = new QVBoxLayout(standouts);
    for (QCheckBox* box : {cbExOfficio, cbEmeritus, cbPastors})
        standoutLayout->addWidget(box);
    auto* grid = new QGridLayout(page);
    grid->addWidget(GetOfficesListButton, 0, 0);
    grid->addWidget(ClearListBoxButton, 0, 1);
    grid->addWidget(OfficesListBox, 1, 0, 3, 2);
    grid->addWidget(OfficesUpButton, 1, 2);
    grid->addWidget(OfficesDownButton, 2, 2);
    grid->addWidget(rbUseFirstName, 4, 0);
    grid->addWidget(rbUseGoesBy, 4, 1);
    grid->addWidget(standouts, 5, 0, 1, 2);
    return page;
}

void NomComPrintPage::FillOffices(const QStringList& offices)
{
    offices_ = offices;
}

void NomComPrintPage::PageEntered()
{
    // Rebinds the committee grid to tbNomComID each time the page is entered, showing only the
    // title column; its current record is the committee that Choices reads.
    CommitteeList->setDataset(*Program().DM->tbNomComID, {QStringLiteral("Comm Title")});
    OutputFormCombo->setCurrentIndex(int(OutputForm::NominationForms));
    // Called directly because setCurrentIndex emits no change signal when the index is already the
    // first.
    OutputFormComboChange();
    HeadlineMemo->clear();
}

void NomComPrintPage::FocusBegin()
{
    Column->Begin->setFocus();
}

NomComPrintPage::OutputForm NomComPrintPage::chosenForm() const
{
    // currentIndex is -1 when nothing is chosen; the clamp maps that to NominationForms.
    return OutputForm(std::max(0, OutputFormCombo->currentIndex()));
}

void NomComPrintPage::OutputFormComboChange()
{
    const OutputForm form = chosenForm();
    SetupNotebook->setCurrentIndex(int(form));
    // Relies on enum order: NominationForms and FullCommittee are printed, and the later forms are
    // files.
    const bool printed = form <= OutputForm::FullCommittee;
    const DestinationGroup* destination = Column->Destination;
    for (QRadioButton* button : {destination->rbPrinter, destination->rbScreen, destination->rbPdf})
        button->setEnabled(printed);
    destination->rbDisk->setEnabled(!printed);
    (printed ? destination->rbScreen : destination->rbDisk)->setChecked(true);
}

void NomComPrintPage::GetOfficesListButtonClick()
{
    if (const std::optional<QStringList> chosen = PickOffices()) {
        // The pick replaces the list rather than adding to it; on Cancel the list keeps its items.
        OfficesListBox->clear();
        OfficesListBox->addItems(*chosen);
    }
}

void NomComPrintPage::swapOffices(int from, int to)
{
    // Taking the item and inserting it moves it; setCurrentRow keeps it selected so repeated
    // clicks keep moving it. Example: moving row 2 up takes item 2 and inserts it at 1.
    QListWidgetItem* item = OfficesListBox->takeItem(from);
    OfficesListBox->insertItem(to, item);
    OfficesListBox->setCurrentRow(to);
}

void NomComPrintPage::OfficesUpButtonClick()
{
    const int row = OfficesListBox->currentRow();
    // Row 0 and no selection (-1) move nothing.
    if (row > 0)
        swapOffices(row, row - 1);
}

void NomComPrintPage::OfficesDownButtonClick()
{
    const int row = OfficesListBox->currentRow();
    // With three items, row 2 is the last and nothing moves; -1 means no selection.
    if (row >= 0 && row < OfficesListBox->count() - 1)
        swapOffices(row, row + 1);
}

qel::modules::NominationChoices NomComPrintPage::Choices() const
{
    qel::modules::NominationChoices choices;
    const qel::db::Table& committees = *Program().DM->tbNomComID;
    // 0 when the committee table has no current record.
    choices.commId = committees.hasRecord() ? committees.value(QStringLiteral("Comm ID Num")).toInt() : 0;
    // The forms compare with the year whether or not "Highlight Year" is ticked.
    choices.year = YearEdit->value();
    choices.useLineShading = cbLineShade->isChecked();
    choices.shadeInterval = ShadeIntervalEdit->value();
    // The shade percent comes from the local preferences, not from the page.
    choices.shadePercent = Program().GlobalLocalPreferences.LineShade();
    choices.printPageNumbers = cbPageNumbers->isChecked();
    choices.linesPerInch = LinesPerInchEdit->value();
    choices.invertNames = cbInvertNames->isChecked();
    // Font family and size come from the printer font box.
    choices.fontName = Column->Printer->Font().family();
    choices.fontSize = Column->Printer->Font().pointSizeF();
    return choices;
}

qel::modules::RosterChoices NomComPrintPage::RosterChoices() const
{
    // Positional, so the order must match the RosterChoices fields: invertNames, useFirstName,
    // exOfficio, emeritus, pastors.
    return {cbInvertNames->isChecked(), rbUseFirstName->isChecked(), cbExOfficio->isChecked(), cbEmeritus->isChecked(),
            cbPastors->isChecked()};
}

QStringList NomComPrintPage::RosterOffices() const
{
    QStringList offices;
    // The list box order becomes the roster's office order.
    for (int i = 0; i < OfficesListBox->count(); ++i)
        offices << OfficesListBox->item(i)->text();
    return offices;
}

void NomComPrintPage::writeFile(const QString& title, const std::function<QString()>& text)
{
    // Save dialog starting in the export folder; Cancel returns before any status changes.
    const std::optional<QString> path = qel::ui::prompts().chooseSaveFile(title, ExportFile::StartFolder(),
                                                                         QStringLiteral("Text files (*.txt)"));
    if (!path)
        return;
    const qel::ui::HourglassCursor wait;
    Column->Display().setStatusText(QStringLiteral("  Printing..."));
    ExportFile file(*path);
    bool written = false;
    QString failure;
    try {
        // text() runs only once the file is open, so the report is built inside the try and a
        // db::Error raised while building it is caught below; the comma operator writes first and
        // then takes commit's result as success.
        written = file.open() && (file.write(text()), file.commit());
        if (!written)
            failure = file.failureMessage();
    } catch (const qel::db::Error& e) {
        failure = e.userMessage();
    }
    if (!written) {
        // A failure is shown both in the status area and in an error box.
        Column->Display().showRunEnd({qel::report::RunOutcome::Failed, failure, 0, {}});
        qel::ui::prompts().error(Caption, failure);
        return;
    }
    // A success records the saved path.
    Column->Display().showRunEnd({qel::report::RunOutcome::Delivered, QString(), 0, *path});
    Column->Display().setCountText(QStringLiteral("  Done."));
    qel::ui::prompts().information(Caption, QStringLiteral("Finished."));
}

void NomComPrintPage::BeginPrintingButtonClick()
{
    const OutputForm form = chosenForm();
    if (form == OutputForm::SubCommittees) {
        // Read now and captured by value, so the text uses the box's state at the click.
        const bool invert = cbInvertNames->isChecked();
        writeFile(QStringLiteral("Save Sub-Committee List File As..."),
                  [this, invert] { return qel::modules::SubCommitteesText(connection_, invert); });
        return;
    }
    if (form == OutputForm::OfficeRoster) {
        const QStringList offices = RosterOffices();
        const auto choices = RosterChoices();
        // At least 1, so an empty office list still gives a non-zero maximum.
        Column->Display().setProgressMaximum(std::max(1, int(offices.size())));
        writeFile(QStringLiteral("Save Office Roster File As..."),
                  [&] { return qel::modules::OfficeRosterText(connection_, offices, choices); });
        // Once writeFile returns, progress is set to the number of offices.
        Column->Display().setProgress(int(offices.size()));
        Column->Display().setCountText(QStringLiteral("  ") + QString::number(offices.size()));
        return;
    }
    const qel::modules::NominationChoices choices = Choices();
    // An empty memo gives no headline lines; splitting the empty text would give one empty line
    // instead.
    const QStringList headline = HeadlineMemo->toPlainText().isEmpty()
                                     ? QStringList()
                                     : HeadlineMemo->toPlainText().split(QLatin1Char('\n'));
    Column->Display().setCountText(QStringLiteral("  Printing"));
    // The nothingPrinted text depends on the form: missing offices for the nomination forms,
    // missing names for the full list; the callback draws on the canvas for the chosen form.
    const qel::report::RunResult result = Column->Run(
        {.caption = Caption,
         .title = QStringLiteral("Report Preview"),
         .fileTitle = QStringLiteral("Nominating Committee"),
         .nothingPrinted = form == OutputForm::NominationForms
                               ? QStringLiteral("No offices were found for the committee you selected.\r"
                                                "Choose another to print.")
                               : QStringLiteral("No names were found in the nominating committees.\r"
                                                "Add members to a committee to print the list.")},
        [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& run) {
            if (form == OutputForm::NominationForms)
                qel::modules::PrintNominationPages(canvas, &run, connection_, choices);
            else
                qel::modules::PrintFullNomComList(canvas, &run, connection_, choices, headline);
        });
    // "Done." is shown only when the run was delivered.
    if (result.outcome == qel::report::RunOutcome::Delivered)
        Column->Display().setCountText(QStringLiteral("  Done."));
}

} // namespace qel::modules
