/*
 * The attendance forms window: it picks a group of names, runs its query into names_, and prints
 * the chosen form through Column. PrintButtonClick calls SelectNames, which refuses empty choices
 * or runs PerformQuery. runReport then builds the choices and the hooks for PrintAttendanceForms.
 * The classNames hook reruns PerformQuery for each SS class on the same dataset. PerformQuery
 * skips a statement equal to lastStatement_ unless affiliationChanged_ is set or the dataset is
 * closed. Refusals and abort clear printContinue_, which makes runReport report no file.
 */
#include "attendance/forms/TAttendanceForms.h"

#include "attendance/entry/AffiliationBox.h"
#include "attendance/entry/GroupItemsList.h"
#include "core/ProgramState.h"
#include "core/picklists/PickLists.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/preferences/TPreferencesForm.h"
#include "core/settings/TLocalPreferences.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/db/Connection.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

using namespace qel::core;

namespace qel::attendance {

namespace {

// Name groups sort by Last Name then Goes By; user-date groups sort by Last Name then First Name.
const QStringList NamesOrderColumns = {QStringLiteral("Last Name"), QStringLiteral("Goes By")};
const QStringList UserDateOrderColumns = {QStringLiteral("Last Name"), QStringLiteral("First Name")};

// What is chosen in the second list, in list order.
QList<QListWidgetItem*> selectedInOrder(const QListWidget& list)
{
    // Collects items in the list's row order, not in the order they were clicked.
    QList<QListWidgetItem*> chosen;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->isSelected())
            chosen << list.item(row);
    return chosen;
}

// The refusal when nothing is chosen in the second list of a group.
QString nothingChosenText(AttendanceGroup group)
{
    // The default case covers the user-date groups.
    switch (group) {
    case AttendanceGroup::SSClass: return QStringLiteral("You must select a SS Class/Division first.");
    case AttendanceGroup::MembershipStatus: return QStringLiteral("You must select a Membership Status first.");
    case AttendanceGroup::Offices: return QStringLiteral("You must select an Office first.");
    case AttendanceGroup::Talents: return QStringLiteral("You must select a Talent first.");
    case AttendanceGroup::Activities: return QStringLiteral("You must select an Activity first.");
    case AttendanceGroup::User1:
    case AttendanceGroup::User2:
        return QStringLiteral("You must select the ") + UserFieldCaption(group) + QStringLiteral(" first.");
    case AttendanceGroup::QuickListCategory: return QStringLiteral("You must select a Quick List Category first.");
    default: return QStringLiteral("You must select a ") + UserFieldCaption(group) + QStringLiteral(" date first.");
    }
}

// The refusal when the group chosen has no names: nothing is printed.
QString noNamesText(AttendanceGroup group)
{
    const QString again = QStringLiteral("\rChoose another to print a form.");
    switch (group) {
    case AttendanceGroup::SSClass:
        return QStringLiteral("No names were found in the SS Class/Division you selected.") + again;
    case AttendanceGroup::MembershipStatus:
        return QStringLiteral("No names were found with the Membership Status you selected.") + again;
    case AttendanceGroup::Offices: return QStringLiteral("No names were found with the Office you selected.") + again;
    case AttendanceGroup::Talents: return QStringLiteral("No names were found with the Talent you selected.") + again;
    case AttendanceGroup::Activities:
        return QStringLiteral("No names were found with the Activity you selected.") + again;
    case AttendanceGroup::User1:
    case AttendanceGroup::User2:
        return QStringLiteral("No names were found with the ") + UserFieldCaption(group) + QStringLiteral(" you selected.")
            + again;
    case AttendanceGroup::QuickListCategory:
        return QStringLiteral("No names were found in the Quick List Category you selected.") + again;
    case AttendanceGroup::UserDate1:
    case AttendanceGroup::UserDate2:
    case AttendanceGroup::UserDate3:
    case AttendanceGroup::UserDate4:
        return QStringLiteral("No names were found with the ") + UserFieldCaption(group)
            + QStringLiteral(" date you selected.") + again;
    default: return QStringLiteral("No names were found in the group you selected.") + again;
    }
}

} // namespace

TAttendanceForms::TAttendanceForms(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
    , names_(connection)
{
    setObjectName(QStringLiteral("AttendanceForms"));
    setWindowTitle(TAttendanceForms::Caption);
    names_.setName(QStringLiteral("tbSQLResult"));
    // Replaceable members; by default each opens its editor modally for this window.
    EditPickList = [this](int listNumber) {
        TEditMenusForm editor(this);
        editor.Execute(listNumber);
    };
    EditPreferences = [this](int page) {
        TPreferencesForm preferences(this);
        preferences.SetTag(page);
        qel::ui::showModal(preferences);
    };
    buildWindow();
    Column->Preview.maximised = true;
    FillAffiliationBox(*ChurchAffCombo);
    ShowNoAffiliation(*ChurchAffCombo);
    // The start date defaults to today, and the shading to the preference saved for line shade.
    StartDateEdit->setDate(QDate::currentDate());
    ShadingEdit->setValue(Program().GlobalLocalPreferences.LineShade());
    wire();
}

TAttendanceForms::~TAttendanceForms() = default;

void TAttendanceForms::FormShow()
{
    // Captions are refreshed on each show, index for index with FormsGroups.
    for (int index = 0; index < int(FormsGroups.size()); ++index)
        GroupCombo->setItemText(index, GroupItemText(FormsGroups[size_t(index)]));
    Printer->ShowPrinter();
    Printer->SetFont(QFont(QStringLiteral("Times New Roman"), 12));
    HeaderEdit->clear();
    {
        // The blocker keeps the change handler from running here, so GroupComboChange runs exactly
        // once, called directly.
        const QSignalBlocker quiet(GroupCombo);
        GroupCombo->setCurrentIndex(0);
    }
    GroupComboChange();
    // Forgetting the last statement makes the next PerformQuery run its query again.
    lastStatement_.reset();
    ShowRememberedAffiliation(*ChurchAffCombo);
    // The remembered affiliation applies to the next statement run.
    affiliationChanged_ = true;
    PrintButton->setFocus();
}

void TAttendanceForms::AffiliationChange()
{
    const QString text = ChurchAffCombo->currentText().trimmed();
    // A blank text stores -1. findText with MatchFixedString matches without regard to case.
    Program().AffiliationChoiceIndex = text.isEmpty() ? -1 : ChurchAffCombo->findText(text, Qt::MatchFixedString);
    if (text.isEmpty())
        ShowNoAffiliation(*ChurchAffCombo);
    affiliationChanged_ = true;
}

void TAttendanceForms::EditAffiliationList()
{
    // guarded wraps the editor call. The list is then refilled, and AffiliationChange records the
    // choice and marks the filter to be set again.
    guarded([this] { EditPickList(*EditorNumberOfPickList(PickListId::Affiliation)); });
    FillAffiliationBox(*ChurchAffCombo);
    ShowNoAffiliation(*ChurchAffCombo);
    AffiliationChange();
}

void TAttendanceForms::EditShading()
{
    EditPreferences(TPreferencesForm::LineShadingPage);
    // The shade is read back after the preferences editor closes, so a changed preference shows at
    // once.
    ShadingEdit->setValue(Program().GlobalLocalPreferences.LineShade());
}

AttendanceGroup TAttendanceForms::CurrentGroup() const
{
    // qMax maps an index of -1 (no current item) to the first group.
    return FormsGroups.at(size_t(qMax(0, GroupCombo->currentIndex())));
}

void TAttendanceForms::GroupComboChange()
{
    ListLabel->clear();
    // Closing the dataset makes the next PerformQuery run even when its statement matches the last
    // one.
    names_.close();
    ListItems->clear();
    ListItems->setSelectionMode(QAbstractItemView::SingleSelection);
    const AttendanceGroup group = CurrentGroup();
    // Regular attenders have no second list, so their names are queried at once.
    if (group == AttendanceGroup::RegularAttenders) {
        guarded([this] {
            PerformQuery(GroupSelect(connection_, AttendanceGroup::RegularAttenders), NamesOrderColumns);
        });
        return;
    }
    if (!GroupHasItems(group))
        return;
    // Several items can be chosen only in groups that take them; all other groups stay
    // single-choice.
    if (GroupTakesSeveralItems(group))
        ListItems->setSelectionMode(QAbstractItemView::ExtendedSelection);
    bool filled = true;
    guarded([&] { filled = FillGroupItems(connection_, group, *ListLabel, *ListItems); });
    // When there is nothing to list, a message is shown and the window returns to the first group
    // without triggering another change.
    if (!filled) {
        qel::ui::prompts().information(TAttendanceForms::Caption, NoDatesSavedText(group));
        const QSignalBlocker quiet(GroupCombo);
        GroupCombo->setCurrentIndex(0);
    }
}

void TAttendanceForms::PerformQuery(const qel::db::Select& select, const QStringList& order)
{
    std::pair<QString, QVariantList> statement;
    // The statement text and its bound values are both built, so the comparison below sees every
    // value.
    statement.first = select.statement(connection_.dialect(), statement.second);
    // The same statement, an unchanged affiliation and an open dataset reuse the rows already
    // there. For example, printing the same class twice runs one query.
    if (lastStatement_ == statement && !affiliationChanged_ && names_.isOpen())
        return;
    const qel::ui::HourglassCursor busy;
    names_.close();
    names_.setSelect(select);
    names_.setSortOrder(order);
    if (const auto affiliation = ChosenAffiliation(*ChurchAffCombo)) {
        // An affiliation left as it was keeps the filter the query already has.
        if (affiliationChanged_) {
            names_.setFilter(AffiliationFilter(*affiliation));
            names_.setFiltered(true);
        }
    } else {
        // No chosen affiliation leaves the names unfiltered.
        names_.setFiltered(false);
    }
    names_.open();
    ++statementsRun_;
    affiliationChanged_ = false;
    lastStatement_ = statement;
}

// Always returns false, so callers can write "count > 0 || refuse(...)". It also clears
// printContinue_, which stops the print.
bool TAttendanceForms::refuse(const QString& text, bool warning)
{
    if (warning)
        qel::ui::prompts().warning(TAttendanceForms::Caption, text);
    else
        qel::ui::prompts().information(TAttendanceForms::Caption, text);
    printContinue_ = false;
    return false;
}

bool TAttendanceForms::SelectNames()
{
    // Cleared on every selection, so an earlier several-class choice does not carry over into this
    // print.
    classes_.clear();
    const AttendanceGroup group = CurrentGroup();
    // Nothing is queried here; each class is queried while printing.
    if (group == AttendanceGroup::EverySSClass)
        return true;
    if (!GroupHasItems(group)) {
        PerformQuery(GroupSelect(connection_, group), NamesOrderColumns);
        return names_.recordCount() > 0 || refuse(noNamesText(group), false);
    }
    const QList<QListWidgetItem*> chosen = selectedInOrder(*ListItems);
    if (chosen.isEmpty())
        return refuse(nothingChosenText(group), true);
    // Several items are kept as text, and printing queries each one as an SS class through the
    // classNames hook.
    if (chosen.size() > 1 && GroupTakesSeveralItems(group)) {
        for (const QListWidgetItem* item : chosen)
            classes_ << item->text();
        return true;
    }
    // Every person once, however many rows of the second table name them.
    qel::db::Select select = GroupSelect(connection_, group, GroupItemValue(group, *chosen.front()));
    select.distinct();
    PerformQuery(select, IsUserDateGroup(group) ? UserDateOrderColumns : NamesOrderColumns);
    return names_.recordCount() > 0 || refuse(noNamesText(group), false);
}

bool TAttendanceForms::landscape() const
{
    // Index 1 is landscape; any other index counts as portrait.
    return OrientationCombo->currentIndex() == 1;
}

int TAttendanceForms::cellsLimit() const
{
    return landscape() ? LandscapeCells : PortraitCells;
}

void TAttendanceForms::OrientationChange()
{
    const int limit = cellsLimit();
    CellsLabel->setText(QStringLiteral("Cells (1-%1)").arg(limit));
    const QSignalBlocker quiet(CellsEdit);
    // In landscape a count below 20 is raised to 20; in portrait a count above 13 is lowered to
    // 13. The blocker keeps CellsChange from prompting about this.
    if (landscape() ? CellsEdit->value() < limit : CellsEdit->value() > limit)
        CellsEdit->setValue(limit);
}

void TAttendanceForms::CellsChange()
{
    const int limit = cellsLimit();
    const int value = CellsEdit->value();
    // An out-of-range value is reported, then clamped: in portrait 25 becomes 13 and 0 becomes 1.
    if (value >= 1 && value <= limit)
        return;
    qel::ui::prompts().information(TAttendanceForms::Caption, QStringLiteral("Cells value must be between 1 and %1.").arg(limit));
    const QSignalBlocker quiet(CellsEdit);
    CellsEdit->setValue(std::clamp(value, 1, limit));
}

void TAttendanceForms::BlankLinesChange()
{
    const int value = BlankLinesEdit->value();
    // Values outside 0 to 255 are reported, then clamped into that range.
    if (value >= 0 && value <= 255)
        return;
    qel::ui::prompts().information(TAttendanceForms::Caption, QStringLiteral("Blank Lines value must be between 0 and 255."));
    const QSignalBlocker quiet(BlankLinesEdit);
    BlankLinesEdit->setValue(std::clamp(value, 0, 255));
}

void TAttendanceForms::FormKindChange()
{
    const bool rollBook = rbRollBook->isChecked();
    // The roll-book options are enabled, and their caption is bold, only while a roll book is
    // chosen.
    RollBookBox->setEnabled(rollBook);
    QFont caption = RollBookBox->font();
    caption.setBold(rollBook);
    RollBookBox->setFont(caption);
}

AttendanceFormsChoices TAttendanceForms::Choices() const
{
    AttendanceFormsChoices c;
    c.kind = rbRollBook->isChecked() ? AttendanceFormKind::RollBook : AttendanceFormKind::SignInSheet;
    c.printTitles = cbPrintTitles->isChecked();
    c.printSuffix = cbPrintSuffix->isChecked();
    c.printBarCode = cbPrintBarCode->isChecked();
    c.headline = HeaderEdit->text();
    c.group = CurrentGroup();
    c.classes = classes_;
    c.startDate = StartDateEdit->date();
    // Combo indexes map to enum order; qMax turns -1 into the first value, Day or Small.
    c.interval = RollInterval(qMax(0, IntervalCombo->currentIndex()));
    c.boxSize = RollBoxSize(qMax(0, BoxSizeCombo->currentIndex()));
    c.cells = CellsEdit->value();
    c.blankLines = BlankLinesEdit->value();
    c.shade = ShadingEdit->value();
    return c;
}

void TAttendanceForms::PrintButtonClick()
{
    // Typed text not yet taken by the date edit is committed first; if the commit fails, nothing
    // prints.
    if (StartDateEdit->holdsUntakenText() && !StartDateEdit->commit())
        return;
    // A cleared date prints from today.
    if (StartDateEdit->date().isNull())
        StartDateEdit->setDate(QDate::currentDate());
    printContinue_ = true;
    // The button stays hidden while printing; finishPrinting shows it again.
    PrintButton->hide();
    ProgressBar->setValue(0);
    PrintingLabel->setText(QStringLiteral("Compiling list now..."));
    PrintingLabel->show();
    bool selected = false;
    // guarded catches failures of the query, leaving selected false, so nothing prints.
    guarded([this, &selected] { selected = SelectNames(); });
    bool wroteFile = false;
    // printContinue_ may have been cleared by a refusal inside SelectNames.
    if (selected && printContinue_) {
        PrintingLabel->setText(QStringLiteral("Printing..."));
        wroteFile = runReport();
    }
    finishPrinting(wroteFile);
}

bool TAttendanceForms::runReport()
{
    // The forms always print in Times New Roman of 12 points.
    Printer->SetFont(QFont(QStringLiteral("Times New Roman"), 12));
    qel::report::PageSetup page;
    page.orientation = landscape() ? qel::report::Orientation::Landscape : qel::report::Orientation::Portrait;
    const AttendanceFormsChoices choices = Choices();
    AttendanceFormsHooks hooks;
    // SelectNames has already run this query, so the hook only hands over names_.
    hooks.names = [this]() -> qel::db::Dataset& { return names_; };
    // Each class reruns the query into the same names_, so the previous class's rows are gone once
    // the next class is fetched.
    hooks.classNames = [this](const QString& ssClass) -> qel::db::Dataset& {
        PerformQuery(GroupSelect(connection_, AttendanceGroup::SSClass, ssClass), NamesOrderColumns);
        return names_;
    };
    // keepGoing is answered by Column; it is how an abort during printing reaches
    // PrintAttendanceForms.
    hooks.keepGoing = [this] { return Column->KeepGoing(); };
    hooks.status = [this](const QString& text) { PrintingLabel->setText(text); };
    hooks.progressRange = [this](int maximum) { ProgressBar->setRange(1, qMax(1, maximum)); };
    hooks.progress = [this](int position) { ProgressBar->setValue(position); };
    const qel::report::RunResult result =
        Column->Run({.caption = TAttendanceForms::Caption,
                     .title = QStringLiteral("Report Preview"),
                     .fileTitle = QStringLiteral("AttendanceForms"),
                     .page = page},
                    [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) {
                        PrintAttendanceForms(canvas, choices, hooks);
                    });
    // Returns true only when printing was not aborted, the run was delivered, and a file path came
    // back.
    return printContinue_ && result.outcome == qel::report::RunOutcome::Delivered && !result.filePath.isEmpty();
}

void TAttendanceForms::finishPrinting(bool wroteFile)
{
    // The status label stays visible only after a file was written.
    PrintingLabel->setVisible(wroteFile);
    PrintButton->show();
    PrintButton->setFocus();
}

void TAttendanceForms::AbortPrintingButtonClick()
{
    // Clearing printContinue_ makes a running print report no file once it returns.
    printContinue_ = false;
    PrintingLabel->hide();
    PrintButton->show();
}

} // namespace qel::attendance
