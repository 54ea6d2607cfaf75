/*
 * A two-page window over the shared archive table. Browse/Update edits archived names through a
 * FieldBinder and a navigator, with a lookup dialog to jump to a name. Print builds a query from
 * the print choices and runs a report or a mail merge over it. FormShow opens the archive, binds
 * the fields and creates the lookup. FormClose settles pending edits first, then drops the lookup
 * and closes the query and the archive. The print choices are loaded from, and saved to, a
 * parameters file. ShowLookup and ChooseMergeFile are replaceable hooks for the modal lookup and
 * the file choice.
 */
#include "modules/clerk/TArchiveNamesForm.h"

#include "core/schema/CommonNames.h"
#include "modules/clerk/TArchiveLookupForm.h"
#include "modules/clerk/tArcPrintParms.h"
#include "core/ProgramState.h"
#include "core/users/SharedSettingsRights.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickListNames.h"
#include "core/settings/TPreferences.h"
#include "core/users/SharedSettingsRights.h"
#include "modules/printouts/PrintPageWidgets.h"
#include "modules/state/ModulesState.h"
#include "platform/db/Permissions.h"
#include "widgets/RecordNavigator.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "widgets/PhoneBox.h"
#include "platform/ui/TypedRows.h"
#include "printing/outputs/ExportFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qel::modules {

using namespace qel::core;
using namespace qel::printing;
using namespace qel::widgets;
using qel::core::schema::GoesByOrder;

namespace {

const QString ArchiveDateOrder = QStringLiteral("Archive Date Order");

} // namespace

TArchiveNamesForm::TArchiveNamesForm(qel::db::Table& archive, qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent)
    , archive_(archive)
    , connection_(connection)
    , tbSQLResult_(std::make_unique<qel::db::Query>(connection))
{
    setObjectName(QStringLiteral("ArchiveNamesForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    tbSQLResult_->setName(QStringLiteral("tbSQLResult"));
    // By default the lookup counts as chosen only when it is accepted, and the merge file comes
    // from ExportFile::Choose.
    ShowLookup = [](TArchiveLookupForm& lookup) { return qel::ui::showModal(lookup) == QDialog::Accepted; };
    ChooseMergeFile = [] { return ExportFile::Choose(); };
    Pages = qel::ui::named(new QTabWidget(this), "Pages");
    Pages->addTab(buildBrowsePage(), QStringLiteral("Browse/Update"));
    Pages->addTab(buildPrintPage(), QStringLiteral("Print"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CloseButton = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); }, qel::ui::plainAcceptingRow()).close;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    layout->addLayout(buttons);

    // The preview stays open beside the window, so several reports can be compared.
    Column->Preview = {.maximised = true, .staysOpen = true};
    // The binder is tied to the shared archive; bindFields fills it in FormShow, once the table is
    // open.
    binder_ = new qel::ui::FieldBinder(archive_, this);

    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
        // Returning to Browse/Update restores last-name-and-first-name order, since the print
        // page's sort choice may have changed the index.
        if (page == 0 && archive_.isOpen())
            guarded([this] { archive_.setIndexName(QStringLiteral("Last Name and First Name Order")); });
    });
    connect(SearchButton, &QPushButton::clicked, this, [this] { SearchButtonClick(); });
    connect(OutputFormCombo, &QComboBox::currentIndexChanged, this, [this] { OutputFormComboExit(); });
    connect(SortOrderCombo, &QComboBox::currentIndexChanged, this, [this] { SortOrderComboExit(); });
    connect(ChurchAffCombo, &QComboBox::currentIndexChanged, this,
            [this](int index) { Program().AffiliationChoiceIndex = index; });
    connect(SaveParametersButton, &QPushButton::clicked, this, [this] { SaveArcPrintParms(); });
    connect(Column->Begin, &QPushButton::clicked, this, [this] { BeginPrintingButtonClick(); });
    resize(760, 620);
}

TArchiveNamesForm::~TArchiveNamesForm() = default;

void TArchiveNamesForm::FormShow()
{
    Column->Printer->ShowPrinter();
    Column->Printer->SetFont(QFont(QStringLiteral("Times New Roman"), 12));
    HeaderEdit->clear();
    // SetUpDefaults runs before the archive is opened here, so its sort step may find the table
    // closed and set no index.
    SetUpDefaults();
    Pages->setCurrentIndex(0);
    // These steps share one guarded block. If opening fails, the rest is skipped and lookup_ stays
    // empty, which SearchButtonClick checks.
    guarded([this] {
        archive_.open();
        bindFields();
        lookup_ = std::make_unique<TArchiveLookupForm>(connection_, Program().GlobalPreferences, this);
        lookup_->OpenTable();
    });
    Navigator->setTable(&archive_);
    binder_->refresh();
    // A group that may not post reads the rows only.
    const bool editing = qel::db::MayPost(connection_, QStringLiteral("Archive"), {QStringLiteral("Last Name")});
    ArchiveFields->setEnabled(editing);
    // Read-only groups keep only the moving and refresh buttons.
    Navigator->setVisibleButtons(editing ? std::initializer_list<RecordNavigator::Button>{
                                               RecordNavigator::nbFirst, RecordNavigator::nbPrior, RecordNavigator::nbNext,
                                               RecordNavigator::nbLast, RecordNavigator::nbInsert, RecordNavigator::nbDelete,
                                               RecordNavigator::nbEdit, RecordNavigator::nbPost, RecordNavigator::nbCancel,
                                               RecordNavigator::nbRefresh}
                                         : std::initializer_list<RecordNavigator::Button>{
                                               RecordNavigator::nbFirst, RecordNavigator::nbPrior, RecordNavigator::nbNext,
                                               RecordNavigator::nbLast, RecordNavigator::nbRefresh});
}

bool TArchiveNamesForm::FormClose()
{
    // If settling the pending edits is refused, the window stays open and nothing is closed.
    if (!qel::ui::SettleTypedRows(*this, {&archive_}, Caption, QStringLiteral("Save the changes to this archived name?")))
        return false;
    lookup_.reset();
    tbSQLResult_->close();
    archive_.close();
    return true;
}

void TArchiveNamesForm::bindFields()
{
    // Each edit is paired with its field in one table, so every bind uses the column named beside
    // its edit.
    const std::pair<QLineEdit*, const char*> lines[] = {
        {TitleEdit, "Title"},         {FirstNameEdit, "First Name"}, {MiddleNameEdit, "Middle Name"},
        {LastNameEdit, "Last Name"},  {SuffixEdit, "Suffix"},        {GoesByEdit, "Goes By"},
        {Address1Edit, "Address1"},   {Address2Edit, "Address2"},    {CityEdit, "City"},
        {StateEdit, "State"},         {ZipEdit, "Zip"},              {HomePhoneEdit, "Home Phone"},
        {WorkPhoneEdit, "Work Phone"}, {MemStatEdit, "Last Mem Stat"}, {AffiliationEdit, "Affiliation"},
        {ClerkCommentsEdit, "Clerk Comments"}};
    for (const auto& [edit, field] : lines)
        binder_->bind(edit, QLatin1String(field));
    for (QLineEdit* phone : {HomePhoneEdit, WorkPhoneEdit})
        qel::widgets::KeepPhoneWhole(phone);
    // The nine names follow the order of DateEdits. The loop runs to DateEdits' size, so that list
    // must not hold more than nine.
    const char* dates[] = {"Birth",       "Anniversary", "Baptism",     "Join",        "User Date 1",
                           "User Date 2", "User Date 3", "User Date 4", "Archive Date"};
    for (int i = 0; i < DateEdits.size(); ++i)
        binder_->bind(DateEdits[i], QLatin1String(dates[i]));
    // The leave reason is stored as the combo's text, not its index.
    binder_->bind(LeaveReasonCombo, QStringLiteral("Leave Reason"), qel::ui::ComboValue::Text);
    // A group without the right to comments sees the memo greyed and empty (the binder asks).
    binder_->bind(ConfidentialMemo, QStringLiteral("Confidential Comments"));
}

void TArchiveNamesForm::SetUpDefaults()
{
    {
        // The signals are blocked so the refill emits no change signals.
        const QSignalBlocker quiet(SelectionCombo);
        SelectionCombo->clear();
        // Item 0 is AllNames and the leave reasons follow, so in Choices an index of 1 or more
        // means one reason.
        SelectionCombo->addItem(AllNames);
        SelectionCombo->addItems(ArchiveReasonsList);
    }
    // This runs after the selection list is filled, because ApplyParms picks a Selection index
    // from that list.
    LoadArcPrintParms();
    // The block matters here: clearing would emit -1, and the handler would overwrite
    // AffiliationChoiceIndex before it is read back below.
    const QSignalBlocker quiet(ChurchAffCombo);
    ChurchAffCombo->clear();
    ChurchAffCombo->addItems(Program().AffiliationPickList);
    // A stored index outside the list leaves the box empty.
    ChurchAffCombo->setCurrentIndex(Program().AffiliationChoiceIndex >= 0 && Program().AffiliationChoiceIndex < Program().AffiliationPickList.size()
                                        ? Program().AffiliationChoiceIndex
                                        : -1);
}

// ---- settings

void TArchiveNamesForm::ApplyParms(const tArcPrintParms& parms)
{
    // An index that addresses no item leaves the box empty.
    const auto choose = [](QComboBox* box, int index) { box->setCurrentIndex(index < box->count() ? index : -1); };
    choose(SelectionCombo, parms.Selection());
    choose(OutputFormCombo, parms.OutputForm());
    choose(SortOrderCombo, parms.SortOrder());
    cbInvertName->setChecked(parms.InvertName());
    // It is called directly so the radio buttons match even when the index did not change and no
    // signal fired.
    OutputFormComboExit();
    // The output form has chosen "Disk" for the mail merge and nothing else allows it.
    if (OutputFormCombo->currentIndex() != int(ArchiveOutputForm::MailMerge) && parms.Destination() != 2)
        Column->Destination->ChooseSaved(parms.Destination());
}

void TArchiveNamesForm::LoadArcPrintParms()
{
    // A missing or damaged file gives the defaults, and nothing is written; damaged values are told.
    const qel::core::ParmsLoadResult loaded = parms_.Load(QString(Program().DataPath));
    if (!loaded.message.isEmpty())
        qel::ui::prompts().warning(Caption, loaded.message);
    ApplyParms(parms_);
    // The archive index then follows the loaded sort order, if the archive is open.
    SortOrderComboExit();
}

tArcPrintParms TArchiveNamesForm::ParmsFromWindow() const
{
    // Starting from parms_ lets any values the window does not show keep their loaded values.
    tArcPrintParms parms = parms_;
    parms.setSelection(qint16(SelectionCombo->currentIndex()));
    parms.setOutputForm(qint16(OutputFormCombo->currentIndex()));
    parms.setSortOrder(qint16(SortOrderCombo->currentIndex()));
    parms.setInvertName(cbInvertName->isChecked());
    parms.setDestination(quint8(Column->Destination->SavedCode()));
    return parms;
}

void TArchiveNamesForm::SaveArcPrintParms()
{
    // The window's choices become parms_ before saving, so a failed save still leaves them in
    // memory.
    parms_ = ParmsFromWindow();
    const qel::core::ParmsSaveResult saved = parms_.Save(SharedSettingsFolder());
    // A choice another workstation changed meanwhile keeps its stored value: shown again.
    if (saved.refused)
        ApplyParms(parms_);
    if (!saved)
        qel::ui::prompts().error(Caption, saved.message);
}

// ---- browse page

void TArchiveNamesForm::SearchButtonClick()
{
    // With no lookup, FormShow's opening failed, and there is nothing to search.
    if (!lookup_)
        return;
    // The lookup positions itself before showing. Afterwards it is hidden but kept for the next
    // search.
    lookup_->FormActivate();
    const bool chosen = ShowLookup(*lookup_);
    lookup_->hide();
    if (!chosen)
        return;
    guarded([this] {
        // The Arc ID index is used only to find the chosen row; after that the Goes By order is
        // set.
        archive_.setIndexName(QStringLiteral("Arc ID Num Order"));
        archive_.findKey({Modules().LookupArcID});
        archive_.setIndexName(GoesByOrder);
    });
}

// ---- print page

void TArchiveNamesForm::OutputFormComboExit()
{
    // Mail merge can only go to disk: the other destinations are disabled and Disk is chosen.
    // Leaving mail merge moves a Disk choice back to Printer, because Disk is then disabled.
    const bool mailMerge = OutputFormCombo->currentIndex() == int(ArchiveOutputForm::MailMerge);
    rbPrinter->setEnabled(!mailMerge);
    rbScreen->setEnabled(!mailMerge);
    Column->Destination->rbPdf->setEnabled(!mailMerge);
    rbDisk->setEnabled(mailMerge);
    if (mailMerge)
        rbDisk->setChecked(true);
    else if (rbDisk->isChecked())
        rbPrinter->setChecked(true);
}

void TArchiveNamesForm::SortOrderComboExit()
{
    // With the archive closed, there is nothing to reorder.
    if (!archive_.isOpen())
        return;
    guarded([this] {
        archive_.setIndexName(SortOrderCombo->currentIndex() == int(ArchiveSortOrder::ArchiveDate) ? ArchiveDateOrder : GoesByOrder);
    });
}

ArchiveChoices TArchiveNamesForm::Choices() const
{
    ArchiveChoices c;
    // An empty box (-1) counts as the first form and the first sort order.
    c.form = ArchiveOutputForm(std::max(0, OutputFormCombo->currentIndex()));
    c.sort = ArchiveSortOrder(std::max(0, SortOrderCombo->currentIndex()));
    // Index 0 is AllNames, so only a real reason sets leaveReason, and the query filters only
    // then.
    if (SelectionCombo->currentIndex() >= 1)
        c.leaveReason = SelectionCombo->currentText();
    c.start = StartDateEdit->date();
    c.end = EndDateEdit->date();
    c.invertName = cbInvertName->isChecked();
    c.headline = HeaderEdit->text();
    c.fontName = Column->Printer->Font().family();
    c.fontSize = Column->Printer->Font().pointSizeF();
    return c;
}

void TArchiveNamesForm::BeginPrintingButtonClick()
{
    // Nothing is queried until both dates have been taken.
    if (!qel::modules::TakeDateRange(StartDateEdit, EndDateEdit, Caption,
                                     QStringLiteral("You must enter a date range before you can print!")))
        return;
    // The choices are read once, so the query and the report use the same values.
    const ArchiveChoices choices = Choices();
    {
        const qel::ui::HourglassCursor busy;
        // The old result is closed, and the statement is rebuilt with its values passed separately
        // from the SQL. On failure the run stops before any output.
        const bool opened = guarded([&] {
            tbSQLResult_->close();
            const qel::db::Statement statement = ArchiveStatement(connection_, choices);
            tbSQLResult_->setSql(statement.sql, statement.values);
            tbSQLResult_->open();
        });
        if (!opened)
            return;
    }
    if (choices.form == ArchiveOutputForm::MailMerge) {
        MailMerge();
        return;
    }
    // A list of names that finds nobody says so; the statistics count the period, also at 0.
    if (choices.form != ArchiveOutputForm::Statistics && tbSQLResult_->isEmpty()) {
        qel::ui::prompts().information(Caption, QStringLiteral("No names were found in the archive for the dates and "
                                                               "leave reason you selected."));
        return;
    }
    Column->Display().setStatusText(QStringLiteral("  Printing List..."));
    const QStringList reasons = ArchiveReasonsList;
    // Run hands the canvas and run state to the lambda, which prints the report over the open
    // query.
    Column->Run({.caption = Caption, .title = QStringLiteral("Archive Report Preview"), .fileTitle = QStringLiteral("Archive")},
                [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& run) {
                    ArchiveReport report(canvas, run, *tbSQLResult_, choices, reasons, Column->Display());
                    report.Print();
                });
}

void TArchiveNamesForm::MailMerge()
{
    // A merge that writes nothing ends idle, so no earlier run's count stays to claim it.
    const std::optional<QString> path = ChooseMergeFile();
    if (!path) {
        Column->Display().showRunEnd({qel::report::RunOutcome::Cancelled, {}, 0, {}});
        return;
    }
    ExportFile file(*path);
    // fail shows the file's message, then ends the run display as failed with a count of 0.
    const auto fail = [this, &file] {
        qel::ui::prompts().error(Caption, file.failureMessage());
        Column->Display().showRunEnd({qel::report::RunOutcome::Failed, file.failureMessage(), 0, {}});
    };
    if (!file.open())
        return fail();
    qel::db::Query& rows = *tbSQLResult_;
    // The bar's maximum is the row count, and the count text rises by one for each line written.
    Column->Display().setProgressMaximum(rows.recordCount());
    Column->Display().setStatusText(QStringLiteral("  Names Printed"));
    int written = 0;
    const bool invert = cbInvertName->isChecked();
    for (rows.first(); !rows.eof(); rows.next()) {
        // Each row becomes one line ending in CR LF; invert passes on the name-order checkbox.
        file.write(MailMergeLine(rows, invert) + QStringLiteral("\r\n"));
        Column->Display().setCountText(QStringLiteral("  ") + QString::number(++written));
    }
    // The bar is set full once the loop ends.
    Column->Display().setProgress(rows.recordCount());
    // The chosen file is replaced only when the whole merge was written; a merge that was not
    // tells no count.
    if (!file.commit())
        fail();
}

} // namespace qel::modules
