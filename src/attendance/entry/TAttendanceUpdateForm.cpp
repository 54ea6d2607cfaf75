/*
 * Runs the "Enter attendance" window, where people are marked present for a date and event. A
 * group choice and an optional affiliation filter build the names_ query. While that query is
 * open, the shared attendance table is linked to it as a detail by person ID. SaveButtonClick
 * marks the chosen or scanned person inside one transaction, records the mark in marked_ and moves
 * on. Depending on MarkMode and NameTagMode, it also prints a name tag through printTag and
 * sendLabel, which print or preview. The phone kiosk unlinks the attendance table while it runs
 * and has it relinked afterwards.
 */
#include "attendance/entry/TAttendanceUpdateForm.h"

#include "attendance/entry/AffiliationBox.h"
#include "attendance/entry/AttendanceRows.h"
#include "attendance/entry/GroupAttribute.h"
#include "attendance/entry/GroupItemsList.h"
#include "attendance/entry/ScannedId.h"
#include "attendance/entry/TAttPhoneNumEntryForm.h"
#include "attendance/entry/TNameTagSetupForm.h"
#include "attendance/entry/TPrintBarCodeForm.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/picklists/PickLists.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/rules/StoreRules.h"
#include "core/schema/CommonNames.h"
#include "core/users/SharedSettingsRights.h"
#include "core/settings/tDymoInfo.h"
#include "members/envelopes/EnvelopePrinting.h"
#include "members/family/TShowFamilyForm.h"
#include "members/household/TQuickNameEntryForm.h"
#include "widgets/ChosenOwnerRows.h"
#include "widgets/SearchingList.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/report/PrinterOutput.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportPreviewDialog.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <exception>

using namespace qel::core;
using namespace qel::members;
using qel::widgets::ChosenOnFile;
using qel::widgets::StoreForChosen;

namespace qel::attendance {

namespace {

using qel::core::schema::IndivIdField;
// Section name shared by the grid layout's load in FormShow and its save in FormClose, so both
// touch the same part of the file.
const QString GridSection = QStringLiteral("Attendance Update Grid");

// Reads the query's current row, so the caller must already stand on the person wanted.
QString nameLineOf(const qel::db::Dataset& names)
{
    return NameLine(names.value(QStringLiteral("Goes By")).toString(), names.value(QStringLiteral("Last Name")).toString());
}

} // namespace

// The test-replaceable hooks are set before anything else. marked_ wraps MarkedNamesList, which
// keeps its null default until buildWindow has run, so it must be made afterwards. The label
// settings are loaded before UpdateNameTagInfo and UpdatePrinterAndFont read them.
TAttendanceUpdateForm::TAttendanceUpdateForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
    , names_(connection)
    , printer_(qel::report::currentPrinterChoice())
{
    setObjectName(QStringLiteral("AttendanceUpdateForm"));
    setWindowTitle(TAttendanceUpdateForm::Caption);
    names_.setName(QStringLiteral("SQLAttIndivInfo"));
    // Returns the new person's ID. AddName takes zero or less to mean nobody was added.
    QuickNameEntry = [this](bool newFamily) {
        TQuickNameEntryForm entry(connection_, this);
        return entry.Execute(newFamily);
    };
    ShowFamily = [this](qint32 familyId, qint32 indivId) {
        TShowFamilyForm::Execute(connection_, familyId, indivId, this);
    };
    EditPickList = [this](int listNumber) {
        TEditMenusForm editor(this);
        editor.Execute(listNumber);
    };
    // Returns only when the kiosk closes, so PhoneKioskClick's relink runs after the kiosk is
    // done.
    ShowKiosk = [](TAttPhoneNumEntryForm& kiosk) { kiosk.exec(); };
    // A failed print is reported in a message box rather than thrown, so marking goes on.
    PrintLabel = [this](const qel::report::ReportDocument& label, const qel::report::PrinterChoice& printer) {
        const qel::report::OutputResult printed = qel::report::printDocument(label, printer, QStringLiteral("Name tag"));
        if (!printed.ok())
            qel::ui::prompts().error(TAttendanceUpdateForm::Caption, printed.message());
    };
    PreviewLabel = [this](std::shared_ptr<const qel::report::ReportDocument> label, const QString& title) {
        qel::report::ReportPreviewDialog preview(std::move(label), title, this);
        qel::ui::showModal(preview);
    };
    buildWindow();
    // A group that reads people only (the attendance group) adds none.
    AddButton->setEnabled(!TQuickNameEntryForm::AddRefusal(connection_, false));
    marked_ = std::make_unique<MarkedNames>(*MarkedNamesList);
    fillEvents();
    FillAffiliationBox(*ChurchAffCombo);
    ShowNoAffiliation(*ChurchAffCombo);
    DateEdit->setDate(QDate::currentDate());
    wire();
    // A failed settings load only warns; the window still opens with whatever label settings are
    // held.
    const SettingsResult loaded = Program().GlobalDymoInfo.LoadDymoInfo(Program().SystemDir);
    if (!loaded.message.isEmpty())
        qel::ui::prompts().warning(TAttendanceUpdateForm::Caption, loaded.message);
    UpdateNameTagInfo();
    UpdatePrinterAndFont();
    NameTagMemo->clear();
}

// Enter moves focus like Tab instead of reaching the dialog's default handling, which would press
// a default button.
void TAttendanceUpdateForm::keyPressEvent(QKeyEvent* event)
{
    // The search box and the names list mark on Enter themselves; a focused button clicks itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        focusNextChild();
    else
        ActivatedDialog::keyPressEvent(event);
}

// Unlinks only when the attendance table's master is this window's names_, so a link set elsewhere
// is left alone. An error is swallowed because a destructor must not throw.
TAttendanceUpdateForm::~TAttendanceUpdateForm()
{
    // The attendance table stops following the names list that goes with the window.
    qel::db::Table& attendance = *Program().DM->tbAttendance;
    const auto link = attendance.masterLink();
    if (link && link->master == &names_) {
        try {
            attendance.removeMasterLink();
        } catch (const qel::db::Error&) {
            // The link is gone with the names list either way.
        }
    }
}

QString TAttendanceUpdateForm::LayoutFile()
{
    // No separator is added, so DataPath must already end with one for the file to land inside the
    // data folder.
    return QString(Program().DataPath) + QStringLiteral("AttUpdateGrid.Ini");
}

bool TAttendanceUpdateForm::FormClose()
{
    // The layout is written only when the grid has a model and the user may change shared
    // settings. Returning true never holds the close back.
    if (NamesList->dataModel() && MayChangeSharedSettings())
        qel::ui::saveGridLayout(*NamesList, *NamesList->dataModel(), LayoutFile(), GridSection);
    return true;
}

// Sets the shared tables' orders for this window, clears the marks and resets the group box. All
// names are read only if the main window has not already opened the list. The grid layout is
// loaded after the query so the grid has a model to apply it to.
void TAttendanceUpdateForm::FormShow()
{
    guarded([this] {
        qel::db::Table& people = *Program().DM->tbIndivInfo;
        people.removeMasterLink();
        people.setIndexName(NamesOrder);
        if (people.isOpen())
            people.first();
        Program().DM->tbOffices->setIndexName(QStringLiteral("Office Item Order"));
        Program().DM->tbTalents->setIndexName(QStringLiteral("Talent Item Order"));
        Program().DM->tbUser1->setIndexName(QStringLiteral("User 1 Item Order"));
        Program().DM->tbUser2->setIndexName(QStringLiteral("User 2 Item Order"));
        Program().DM->tbAttendance->setIndexName(QStringLiteral("Indiv ID Num Order"));
    });
    marked_->clear();
    for (int group = 0; group < AttendanceGroupCount; ++group)
        GroupCombo->setItemText(group, GroupItemText(GroupAt(group)));
    {
        // Blocked so that resetting the index does not run GroupComboChange and a second query.
        const QSignalBlocker quiet(GroupCombo);
        GroupCombo->setCurrentIndex(0);
    }
    if (!names_.isOpen())
        SetForAllNames();
    if (NamesList->dataModel())
        qel::ui::loadGridLayout(*NamesList, *NamesList->dataModel(), LayoutFile(), GridSection);
    DateEdit->setFocus();
}

void TAttendanceUpdateForm::fillEvents()
{
    // Signals are blocked while the box is rebuilt. Index -1 with empty text leaves no event
    // chosen, so SaveButtonClick refuses to mark until the user picks one.
    const QSignalBlocker quiet(EventCombo);
    EventCombo->clear();
    EventCombo->addItems(Program().AttendanceEventsPickList);
    EventCombo->setCurrentIndex(-1);
    EventCombo->setEditText(QString());
}

void TAttendanceUpdateForm::PresetAffiliation()
{
    ShowRememberedAffiliation(*ChurchAffCombo);
}

// Only sets or clears the filter on names_. PerformQuery calls it before opening, and
// AffiliationChange calls it on the open list. No affiliation chosen means every name shows.
void TAttendanceUpdateForm::applyAffiliationFilter()
{
    // A bound value: an affiliation with an apostrophe filters like any other.
    if (const auto affiliation = ChosenAffiliation(*ChurchAffCombo)) {
        names_.setFilter(AffiliationFilter(*affiliation));
        names_.setFiltered(true);
    } else {
        names_.setFiltered(false);
    }
}

void TAttendanceUpdateForm::AffiliationChange()
{
    // Leaving the box without changing it changes nothing.
    const QString text = ChurchAffCombo->currentText().trimmed();
    if (text == shownAffiliation_)
        return;
    shownAffiliation_ = text;
    marked_->clear();
    // An emptied box also forgets the remembered choice (-1), so PresetAffiliation shows no
    // affiliation next time.
    if (text.isEmpty()) {
        Program().AffiliationChoiceIndex = -1;
        ShowNoAffiliation(*ChurchAffCombo);
    }
    // A closed list gets the filter at its next PerformQuery instead.
    if (names_.isOpen())
        guarded([this] { applyAffiliationFilter(); });
}

AttendanceGroup TAttendanceUpdateForm::CurrentGroup() const
{
    // An empty box reports -1; qMax turns it into group 0.
    return GroupAt(qMax(0, GroupCombo->currentIndex()));
}

// Order matters: the select, the order and the filter are set while names_ is closed, then it
// opens. Only after that is the attendance table linked, and only if it is not already following
// names_, so a repeated query does not relink. The hourglass is reset on every exit from the
// method.
void TAttendanceUpdateForm::PerformQuery(AttendanceGroup group, const QVariant& item, const QString& heading)
{
    const qel::ui::HourglassCursor busy;
    NamesToProcessLabel->setText(heading);
    names_.close();
    names_.setSelect(GroupSelect(connection_, group, item));
    names_.setIndexName(NamesOrder);
    applyAffiliationFilter();
    // Remembered so AffiliationChange sees the filter just applied as unchanged.
    shownAffiliation_ = ChurchAffCombo->currentText().trimmed();
    names_.open();
    qel::db::Table& attendance = *Program().DM->tbAttendance;
    const auto link = attendance.masterLink();
    if (!link || link->master != &names_)
        attendance.setMasterLink(names_, IndivIdField);
    if (!attendance.isOpen())
        attendance.open();
    marked_->clear();
}

void TAttendanceUpdateForm::SetForAllNames()
{
    guarded([this] {
        PerformQuery(AttendanceGroup::AllNames, {}, GroupHeading(AttendanceGroup::AllNames, {}));
    });
}

void TAttendanceUpdateForm::SetForRegularAttenders()
{
    guarded([this] {
        PerformQuery(AttendanceGroup::RegularAttenders, {}, GroupHeading(AttendanceGroup::RegularAttenders, {}));
    });
    focusSearch();
}

void TAttendanceUpdateForm::SetForItem(AttendanceGroup group)
{
    // With no item chosen nothing is read, and the names list keeps whatever state
    // GroupComboChange left it in.
    const QListWidgetItem* chosen = ListItems->currentItem();
    if (!chosen)
        return;
    const QVariant item = GroupItemValue(group, *chosen);
    guarded([&] { PerformQuery(group, item, GroupHeading(group, chosen->text())); });
    focusSearch();
}

// The names list is closed first, so a group needing an item shows no names until one is clicked.
// If FillGroupItems reports that it filled nothing, the user is told and the box falls back to all
// names, with signals blocked to avoid reentering this method.
void TAttendanceUpdateForm::GroupComboChange()
{
    ListLabel->clear();
    names_.close();
    ListItems->clear();
    const AttendanceGroup group = CurrentGroup();
    if (group == AttendanceGroup::AllNames) {
        SetForAllNames();
    } else if (group == AttendanceGroup::RegularAttenders) {
        SetForRegularAttenders();
    } else {
        bool filled = true;
        guarded([&] { filled = FillGroupItems(connection_, group, *ListLabel, *ListItems); });
        if (!filled) {
            qel::ui::prompts().information(TAttendanceUpdateForm::Caption, NoDatesSavedText(group));
            {
                const QSignalBlocker quiet(GroupCombo);
                GroupCombo->setCurrentIndex(0);
            }
            SetForAllNames();
        } else if (!IsUserDateGroup(group)) {
            NamesToProcessLabel->clear();
            marked_->clear();
        }
    }
    focusSearch();
}

void TAttendanceUpdateForm::ListItemsClick()
{
    const AttendanceGroup group = CurrentGroup();
    // Only groups with items react to a click; for all names or regular attenders, clicks do
    // nothing.
    if (GroupHasItems(group))
        SetForItem(group);
}

// Reads the current group again. For item groups this goes through ListItemsClick, so nothing
// happens unless an item is chosen.
void TAttendanceUpdateForm::rerunGroup()
{
    switch (CurrentGroup()) {
    case AttendanceGroup::AllNames: SetForAllNames(); break;
    case AttendanceGroup::RegularAttenders: SetForRegularAttenders(); break;
    default: ListItemsClick(); break;
    }
}

void TAttendanceUpdateForm::focusSearch()
{
    Names->ChooseCursorRow();
    Names->FocusSearch();
}

void TAttendanceUpdateForm::showStatus(const QString& text, bool refusal)
{
    // Messages break lines with '\r'. The status line is one line, so "No one on file…\rNobody was
    // marked present." shows joined by a space.
    MarkedLabel->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')));
    QPalette palette = MarkedLabel->palette();
    // A later normal message takes back the window's own text colour after a red refusal.
    palette.setColor(QPalette::WindowText, refusal ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
    MarkedLabel->setPalette(palette);
}

void TAttendanceUpdateForm::refuseScan(const QString& text)
{
    // No message box: a scanner types the next card at once, and its digits and Enter would only
    // close the box, marking no one. The status line says it and the search box takes the next scan.
    showStatus(text, true);
    QApplication::beep();
}

void TAttendanceUpdateForm::SaveButtonClick()
{
    // A typed but uncommitted date is committed first; if it does not parse, nothing is marked.
    if (DateEdit->holdsUntakenText() && !DateEdit->commit())
        return;
    const QDate date = DateEdit->date();
    const QString event = EventCombo->currentText().trimmed();
    if (date.isNull() || event.isEmpty()) {
        qel::ui::prompts().information(TAttendanceUpdateForm::Caption, QStringLiteral("You must select both a date and\ran event to mark attendance!"));
        return;
    }
    const QString typed = SearchEdit->text();
    // ScannedId decides whether the box holds a scanned ID rather than the start of a name.
    const auto id = ScannedId(typed);
    if (!id && Names->MatchesNobody())
        return; // a name of nobody marks no one; the text stays to be mended
    // A name search that stands on no record only puts focus back in the search box.
    if (!id && !names_.hasRecord()) {
        focusSearch();
        return;
    }
    // A tag alone stores nothing that would find them gone: one deleted at another workstation
    // since the list was read is said as a refused mark is, and no tag is printed for them.
    if (!id && !MarkMode
        && !ChosenOnFile(*Names, {nullptr, {}, [this](const qel::db::Error& refused) { refuseScan(refused.userMessage()); }}))
        return;
    // Set when the person chosen was deleted at another workstation: the list then chose no one.
    bool gone = false;
    // Set when a scan was refused: what was scanned stays in the box, choosing no one.
    bool scanRefused = false;
    guarded([&] {
        std::optional<QString> refusal;
        bool markedAlready = false;
        std::optional<MarkedRow> marked;
        {
            // The search, the mark and the move on are one piece of work: their statements share
            // one lock of the file instead of taking it and checking the file again each. The
            // lock is let go before any message or name tag waits for the user, and the mark is
            // shown once it is stored.
            std::optional<qel::db::Transaction> work;
            // Only marking writes, so only then is a transaction opened.
            if (MarkMode)
                work.emplace(connection_);
            // A found scan leaves names_ on the scanned person, whom the mark then uses.
            if (id)
                refusal = findScanned(*id);
            if (!refusal && MarkMode) {
                std::exception_ptr failed; // beyond the rules' refusals: said once the piece of work is undone
                StoreForChosen(
                    *Names,
                    [&] {
                        // RefusalOfWrite turns a rule refusal into text and hands any other
                        // failure back through failed. That failure is rethrown after
                        // StoreForChosen returns, so it leaves this block before the commit.
                        const std::optional<QString> refused = RefusalOfWrite(
                            [&] {
                                marked = MarkedRow{nameLineOf(names_), names_.value(IndivIdField).toInt(),
                                                   AppendAttendance(*Program().DM->tbAttendance, date, event)};
                            },
                            &failed);
                        if (refused) {
                            // Marked already (here or at another desk): nothing was stored.
                            refusal = refused;
                            markedAlready = true;
                        }
                    },
                    {nullptr, {}, [&](const qel::db::Error& refused) {
                         // On the status line, as every refusal of a mark.
                         refusal = refused.userMessage();
                         gone = true;
                     }});
                if (failed)
                    std::rethrow_exception(failed);
            }
            // In mark-only mode the list moves to the next name now. With tags, it stays on the
            // person so the tag prints for them, and moves after printing.
            if (!refusal && !NameTagMode)
                names_.next();
            // Committed before any tag or message waits for the user.
            if (work)
                work->commit();
        }
        if (refusal) {
            refuseScan(*refusal);
            // Only a refused scan keeps its text in the box; a refused pick does not.
            scanRefused = id.has_value();
            // A person marked already still gets the tag they came for, as the phone kiosk gives it.
            if (markedAlready && NameTagMode) {
                NameTagSource = TagSource::NamesList;
                PrintTheNameTag();
            }
            return;
        }
        // Example in mark-and-tag mode: the row is stored and committed, the status shows "…
        // marked present.", the mark is listed, the tag prints for the same row, then names_ moves
        // on. In tag-only mode marked stays empty and only the tag and move happen.
        if (marked) {
            showStatus(marked->nameLine + QStringLiteral(" marked present."), false);
            marked_->add(*marked);
            MarkedNamesList->scrollToBottom();
        }
        if (NameTagMode) {
            NameTagSource = TagSource::NamesList;
            PrintTheNameTag();
            names_.next();
        }
    });
    // After a refusal for someone gone, their name stays in the box choosing no one: the next
    // Enter marks no one who took their place in the list; the next scan replaces the name. So does
    // the number of a refused scan: a second Enter (a scanner's doubled return) marks no one.
    if (scanRefused) {
        Names->ActedOnNoOne(typed);
        Names->FocusSearch();
    } else if (!gone) {
        focusSearch();
    }
}

std::optional<QString> TAttendanceUpdateForm::findScanned(qint32 id)
{
    // A found person leaves names_ on them. The two refusals name the ID, so scanning 1234 unknown
    // reads "No one on file has the ID number 1234."
    const ScanResult scan = FindScannedPerson(connection_, names_, id);
    if (scan.outcome == ScanResult::Outcome::UnknownId)
        return QStringLiteral("No one on file has the ID number %1.\rNobody was marked present.").arg(id);
    if (scan.outcome == ScanResult::Outcome::NotInList)
        return QStringLiteral("%1 (ID %2) is not in the list of names being processed.\r"
                              "Nobody was marked present.")
            .arg(scan.nameLine.trimmed())
            .arg(id);
    return std::nullopt;
}

void TAttendanceUpdateForm::GetListButtonClick()
{
    if (!qel::ui::prompts().askYesNo(TAttendanceUpdateForm::Caption, QStringLiteral("Make sure that you have already selected\rthe Date, Event, "
                                                             "Affialiation, and Group\rof Names to Process before you "
                                                             "get the list.\r\rContinue?")))
        return;
    // Cleared before the date and event are checked, so a missing one leaves the marked list
    // empty.
    marked_->clear();
    const QDate date = DateEdit->date();
    const QString event = EventCombo->currentText().trimmed();
    if (date.isNull() || event.isEmpty()) {
        focusSearch();
        return;
    }
    guarded([&] {
        // Rows are added in the order MarkedAt returns them.
        for (const MarkedRow& row : MarkedAt(connection_, date, event))
            marked_->add(row);
    });
    focusSearch();
}

void TAttendanceUpdateForm::RemoveMarkedName()
{
    const int line = MarkedNamesList->currentRow();
    // A current row that is not selected counts as no choice.
    if (line < 0 || !MarkedNamesList->currentItem()->isSelected()) {
        qel::ui::prompts().information(TAttendanceUpdateForm::Caption, QStringLiteral("You must click on a name first and then\rright click "
                                                               "on the name to delete it."));
        return;
    }
    if (!qel::ui::prompts().askIrreversible(TAttendanceUpdateForm::Caption, QStringLiteral("Delete this name from the list\rof names marked present?")))
        return;
    // at returns nothing for a line it does not hold; then nothing is deleted and the "no longer
    // on file" message shows.
    const auto row = marked_->at(line);
    bool deleted = false;
    guarded([&] { deleted = row && DeleteAttendanceRow(*Program().DM->tbAttendance, row->indivId, row->attId); });
    // The line stays listed unless the row was really deleted, for example when it was already
    // removed at another workstation.
    if (deleted)
        marked_->removeAt(line);
    else
        qel::ui::prompts().information(TAttendanceUpdateForm::Caption, QStringLiteral("The attendance of this name is no longer on "
                                                               "file.\rNothing was deleted."));
    focusSearch();
}

void TAttendanceUpdateForm::AddName(bool newFamily)
{
    // Closed so the list is read again after the entry dialog, including anyone just added.
    names_.close();
    qint32 NewIndivID = 0;
    guarded([&] { NewIndivID = QuickNameEntry(newFamily); });
    // Zero or less means nothing was added: the current group is simply read again.
    if (NewIndivID <= 0)
        rerunGroup();
    else
        SetField(NewIndivID);
    focusSearch();
}

void TAttendanceUpdateForm::SetField(qint32 NewIndivID)
{
    const AttendanceGroup group = CurrentGroup();
    const QListWidgetItem* chosen = ListItems->currentItem();
    // Only groups chosen by an item that are not user-date groups hand that item's text to the new
    // person; all other groups just read the list again.
    if (chosen && GroupHasItems(group) && !IsUserDateGroup(group))
        guarded([&] { GiveGroupAttribute(*Program().DM, group, NewIndivID, chosen->text()); });
    rerunGroup();
}

void TAttendanceUpdateForm::ShowFamilyOfCurrentName()
{
    // Needs a current row; its family and person IDs open the family window.
    if (names_.hasRecord())
        guarded([this] {
            ShowFamily(names_.value(QStringLiteral("Family ID Num")).toInt(), names_.value(IndivIdField).toInt());
        });
    focusSearch();
}

void TAttendanceUpdateForm::EditEventsList()
{
    // Afterwards the events box is refilled and its first event chosen, if any. Marks for the old
    // event no longer apply, so the marked list is cleared.
    guarded([this] { EditPickList(*EditorNumberOfPickList(PickListId::AttendanceEvents)); });
    fillEvents();
    if (EventCombo->count() > 0)
        EventCombo->setCurrentIndex(0);
    marked_->clear();
}

void TAttendanceUpdateForm::EditAffiliationList()
{
    guarded([this] { EditPickList(*EditorNumberOfPickList(PickListId::Affiliation)); });
    // The box is reset to no affiliation; AffiliationChange then drops the filter only if one was
    // in force.
    FillAffiliationBox(*ChurchAffCombo);
    ShowNoAffiliation(*ChurchAffCombo);
    AffiliationChange();
}

void TAttendanceUpdateForm::PhoneKioskClick(const QString& caption)
{
    if (DateEdit->holdsUntakenText() && !DateEdit->commit())
        return;
    if (DateEdit->date().isNull() || EventCombo->currentText().trimmed().isEmpty()) {
        qel::ui::prompts().information(TAttendanceUpdateForm::Caption, QStringLiteral("You must select both a date and an event\rto mark "
                                                               "attendance by phone number!"));
        return;
    }
    // The kiosk writes rows of people it finds itself, so the table follows no list meanwhile.
    qel::db::Table& attendance = *Program().DM->tbAttendance;
    // If unlinking fails the kiosk is not shown, and nothing needs relinking.
    if (!guarded([&] { attendance.removeMasterLink(); }))
        return;
    // Its destructor relinks the attendance table to names_ when this method leaves, after the
    // kiosk closes, including when ShowKiosk throws.
    struct Relink {
        TAttendanceUpdateForm& form;
        ~Relink()
        {
            form.guarded([this] { Program().DM->tbAttendance->setMasterLink(form.names_, IndivIdField); });
        }
    } relink{*this};
    TAttPhoneNumEntryForm kiosk(*this, connection_, this);
    kiosk.MarkAttendanceButton->setText(caption);
    ShowKiosk(kiosk);
}

// The table follows no list while the kiosk runs, so the person's ID is passed explicitly. A
// ValidationError is shown in red and returned to the kiosk. Other errors pass on to the caller,
// and nothing is then added to marked_.
std::optional<QString> TAttendanceUpdateForm::MarkFromKiosk(qint32 indivId, const QString& nameLine)
{
    qint32 attId = 0;
    try {
        attId = AppendAttendance(*Program().DM->tbAttendance, DateEdit->date(), EventCombo->currentText().trimmed(), indivId);
    } catch (const qel::db::ValidationError& refused) {
        showStatus(refused.userMessage(), true);
        return refused.userMessage();
    }
    showStatus(nameLine + QStringLiteral(" marked present."), false);
    marked_->add({nameLine, indivId, attId});
    MarkedNamesList->scrollToBottom();
    return std::nullopt;
}

void TAttendanceUpdateForm::setFunction(bool mark, bool tag)
{
    MarkMode = mark;
    NameTagMode = tag;
}

void TAttendanceUpdateForm::UpdateNameTagInfo()
{
    // Setting 1 means mark and tag, 2 means tag only, and any other value means mark only; the
    // radio button and the modes are set together.
    switch (Program().GlobalDymoInfo.NameTagGeneralUse()) {
    case 1: rbMarkAndTag->setChecked(true); setFunction(true, true); break;
    case 2: rbTagOnly->setChecked(true); setFunction(false, true); break;
    default: rbMarkOnly->setChecked(true); setFunction(true, false); break;
    }
    const QString printer = Program().GlobalDymoInfo.LabelPrinterName();
    // An index outside the list falls back to the first name, so a stored size of 7 with three
    // sizes shows the first size.
    const auto itemOf = [](const auto& names, int index) {
        return QString::fromLatin1(names[index >= 0 && index < int(names.size()) ? index : 0]);
    };
    // With no label printer named, the detail labels are emptied and only the "no printer" text
    // shows.
    if (printer.trimmed().isEmpty()) {
        NameTagPrinterLabel->setText(QString::fromLatin1(NoLabelPrinterText));
        for (QLabel* label : {LabelSizeLabel, SourceLabel, NameToPrintLabel, OptionsLabel})
            label->clear();
        return;
    }
    NameTagPrinterLabel->setText(printer);
    LabelSizeLabel->setText(itemOf(NameTagSizeNames, Program().GlobalDymoInfo.NameTagLabelSize()));
    SourceLabel->setText(itemOf(AddressLabelSourceNames, Program().GlobalDymoInfo.NameTagLabelSource()));
    NameToPrintLabel->setText(itemOf(NameTagFormatNames, Program().GlobalDymoInfo.NameTagNameFormat()));
    OptionsLabel->setText((Program().GlobalDymoInfo.NameTagIncludeTitle() ? QStringLiteral("Use Titles, ")
                                                               : QStringLiteral("No Titles, "))
                          + (Program().GlobalDymoInfo.NameTagPrintBorder() ? QStringLiteral("Print Border")
                                                                 : QStringLiteral("No Border")));
}

void TAttendanceUpdateForm::UpdatePrinterAndFont()
{
    // Without a label printer the session keeps its printer; printing a tag is refused.
    if (!Program().GlobalDymoInfo.LabelPrinterName().trimmed().isEmpty())
        qel::report::selectPrinter(NameTagPrinterChoice(Program().GlobalDymoInfo));
}

NameTagPerson TAttendanceUpdateForm::CurrentPerson() const
{
    // Reads the four name fields of names_' current row.
    const auto text = [this](const char* field) { return names_.value(QString::fromLatin1(field)).toString(); };
    return {text("Title"), text("Goes By"), text("First Name"), text("Last Name")};
}

bool TAttendanceUpdateForm::printTag(const std::function<void(qel::report::ReportCanvas&)>& draw)
{
    // The page is sized by the label size setting. draw may add pages, and the finished document
    // is handed to sendLabel. The result is always true, since with no printer named sendLabel
    // previews instead.
    qel::report::ReportCanvas canvas(NameTagPage(Program().GlobalDymoInfo.NameTagLabelSize()));
    draw(canvas);
    sendLabel(std::make_shared<const qel::report::ReportDocument>(canvas.takeDocument()),
              NameTagPrinterChoice(Program().GlobalDymoInfo), QStringLiteral("Name tag"));
    return true;
}

void TAttendanceUpdateForm::sendLabel(std::shared_ptr<const qel::report::ReportDocument> label,
                                      const qel::report::PrinterChoice& printer, const QString& title)
{
    // Preview when no label printer is named or no printer is installed; otherwise PrintLabel. The
    // shared pointer lets the preview keep the document.
    if (Program().GlobalDymoInfo.LabelPrinterName().trimmed().isEmpty() || !qel::report::printerInstalled())
        PreviewLabel(std::move(label), title);
    else
        PrintLabel(*label, printer);
}

bool TAttendanceUpdateForm::PrintTheNameTag()
{
    // The source is reset to Nothing before printing, so each choice prints at most one tag. A
    // list source with no current row prints nothing and returns false.
    const TagSource source = std::exchange(NameTagSource, TagSource::Nothing);
    if (source == TagSource::NamesList && names_.hasRecord()) {
        const NameTagPerson person = CurrentPerson();
        return printTag([&person](qel::report::ReportCanvas& canvas) { PrintFromList(canvas, Program().GlobalDymoInfo, person); });
    }
    if (source == TagSource::Memo) {
        const QStringList lines = NameTagMemoLines(NameTagMemo->toPlainText());
        return printTag([&lines](qel::report::ReportCanvas& canvas) { PrintFreeName(canvas, Program().GlobalDymoInfo, lines); });
    }
    return false;
}

void TAttendanceUpdateForm::PrintNameTagsFor(const QList<NameTagPerson>& people)
{
    if (people.isEmpty())
        return;
    // One tag a page: a family's tags come out of the label printer together.
    printTag([&people](qel::report::ReportCanvas& canvas) {
        // Every person after the first starts a new page, so three people give three pages in one
        // document.
        for (qsizetype i = 0; i < people.size(); ++i) {
            if (i > 0)
                canvas.newPage();
            PrintFromList(canvas, Program().GlobalDymoInfo, people[i]);
        }
    });
}

void TAttendanceUpdateForm::PrintNameTagOnlyButtonClick()
{
    const QStringList lines = NameTagMemoLines(NameTagMemo->toPlainText());
    // Blank memo lines give an empty list, and then nothing prints.
    if (lines.isEmpty())
        return;
    if (lines.size() > 2) {
        qel::ui::prompts().information(TAttendanceUpdateForm::Caption, QStringLiteral("2 line maximum for name tags."));
        return;
    }
    NameTagSource = TagSource::Memo;
    // A refused tag leaves the typed lines for the next try.
    if (PrintTheNameTag())
        NameTagMemo->clear();
}

void TAttendanceUpdateForm::NameTagSetupButtonClick()
{
    {
        // Scoped so the setup dialog is gone before its saved settings are read back.
        TNameTagSetupForm setup(this);
        qel::ui::showModal(setup);
    }
    UpdateNameTagInfo();
    UpdatePrinterAndFont();
    focusSearch();
}

void TAttendanceUpdateForm::SpeedButton1Click()
{
    // A bar code needs a current person; without one the button does nothing.
    if (!names_.hasRecord())
        return;
    {
        TPrintBarCodeForm barCode(nameLineOf(names_), names_.value(IndivIdField).toInt(), this);
        // The bar-code form's labels follow the same print-or-preview rule as name tags. The
        // document is copied into a shared pointer so a preview can keep it.
        barCode.PrintLabel = [this](const qel::report::ReportDocument& label, const qel::report::PrinterChoice& printer) {
            sendLabel(std::make_shared<const qel::report::ReportDocument>(label), printer, QStringLiteral("Bar code"));
        };
        qel::ui::showModal(barCode);
    }
    // Makes the name-tag printer the session's printer again after the bar-code form.
    UpdatePrinterAndFont();
    focusSearch();
}

} // namespace qel::attendance
