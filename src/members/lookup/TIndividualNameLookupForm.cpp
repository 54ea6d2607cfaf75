/*
 * Individual flavour of NameLookupForm over the Individuals table. It shows four columns whose
 * first-name column and index follow a Goes By / First Name switch kept in the local preferences.
 * Column widths are read from the grid layouts file on construction, tracked as the user resizes,
 * and written back on hiding only when they changed. The choice goes back through the program
 * state's LookupIndivID, LookupFamilyID and LookupRankOrder. The extra buttons run family,
 * picture, envelope, clipboard and mail actions for the current person and then reposition.
 */
#include "members/lookup/TIndividualNameLookupForm.h"

#include "core/ProgramState.h"
#include "core/GridLayoutsFile.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/schema/CommonNames.h"
#include "core/settings/TLocalPreferences.h"
#include "members/envelopes/TPrintSingleEnvForm.h"
#include "members/envelopes/TSendToClipBoardForm.h"
#include "members/family/TShowFamilyForm.h"
#include "members/lookup/MailMessage.h"
#include "members/pictures/TShowIndividualPictureForm.h"
#include "members/pictures/TShowPictureForm.h"
#include "platform/ui/ErrorBox.h"
#include "widgets/SearchingList.h"
#include "platform/ui/HistoryLists.h"
#include "platform/ui/ModalShow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;

namespace {

constexpr int IndividualLookupHelp = 22;

using schema::IndivIdField;
using schema::FamilyIdField;
using schema::GoesByOrder;
using schema::FirstNameOrder;
const QString ToFirstNameCaption = QStringLiteral("Use First Name instead of Goes By");
const QString ToGoesByCaption = QStringLiteral("Use Goes By instead of First Name");

// The grid keeps its column widths between runs in this section of a file in the program folder.
const QString LayoutSection = QStringLiteral("Individual Name Lookup Dialog");
constexpr int MaxColumnWidth = 999; // ColumnWidths holds at most three digits

} // namespace

TIndividualNameLookupForm::TIndividualNameLookupForm(qel::db::Connection& connection, QWidget* parent)
    : NameLookupForm(connection, QStringLiteral("Individuals"), GoesByOrder,
                     QStringLiteral("Enter Individual for Search..."), parent)
{
    setObjectName(QStringLiteral("IndividualNameLookupForm"));
    setWindowTitle(QStringLiteral("Individual Name Lookup"));
    setProperty(TUseHTMLHelp::HelpContextProperty, IndividualLookupHelp);

    const QStringList columns = {QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Title"),
                                 QStringLiteral("Suffix")};
    searchList()->setDataset(table(), columns);
    // Default widths in characters for Last Name, Goes By, Title and Suffix.
    int widths[] = {20, 20, 10, 7};
    if (const auto file = GridLayoutsFile()) {
        // A damaged or partial layout leaves the default widths.
        const QStringList saved = file->read(LayoutSection);
        // All four saved values must be integers from 1 to 999 or none is used. E.g. the list 20,
        // 25, 10, 7 is taken, while 20, 0, 10, 7 or a list of three values keeps the defaults.
        bool valid = saved.size() == 4;
        for (int i = 0; valid && i < 4; ++i) {
            const int width = saved[i].toInt(&valid);
            valid = valid && width > 0 && width <= MaxColumnWidth;
        }
        // This loop runs only when valid stayed true through all four checks.
        for (int i = 0; valid && i < 4; ++i)
            widths[i] = saved[i].toInt();
    }
    for (int i = 0; i < 4; ++i) {
        searchList()->NamesList()->setColumnWidthChars(i, widths[i]);
        // ColumnWidths mirrors the grid as text. savedWidths_ starts equal to it, so a layout the
        // user never changes is not rewritten on hiding.
        ColumnWidths[size_t(i)] = QString::number(widths[i]);
    }
    savedWidths_ = ColumnWidths;
    // User resizes refresh ColumnWidths, which SaveColumnLayout later compares with savedWidths_.
    connect(searchList()->NamesList()->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!rebuilding_)
            NamesListColWidthChanged();
    });
    // Releasing the right button in the grid acts like List family members.
    connect(searchList()->NamesList(), &DatasetGrid::rightButtonReleased, this,
            [this] { qel::ui::runShowingErrors(windowTitle(), [this] { ListFamilyMembersButtonClick(); }); });

    const auto guarded = [this](void (TIndividualNameLookupForm::*handler)()) {
        return [this, handler] { qel::ui::runShowingErrors(windowTitle(), [this, handler] { (this->*handler)(); }); };
    };
    QPushButton* call = AddButton("CallNameButton", QStringLiteral("&Call name"));
    call->setDefault(true);
    connect(call, &QPushButton::clicked, this, [this] { qel::ui::runShowingErrors(windowTitle(), [this] { CallButtonClick(); }); });
    QPushButton* help = AddButton("HelpButton", QStringLiteral("&Help"));
    connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(IndividualLookupHelp); });
    QPushButton* close = AddButton("CloseButton", QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    AddButtonGap();
    swapButton_ = AddButton("SwapFirstNameButton", ToFirstNameCaption);
    connect(swapButton_, &QPushButton::clicked, this, guarded(&TIndividualNameLookupForm::SwapFirstNameButtonClick));
    AddButtonGap();
    connect(AddButton("ListFamilyMembersButton", QStringLiteral("List family members")), &QPushButton::clicked, this,
            guarded(&TIndividualNameLookupForm::ListFamilyMembersButtonClick));
    connect(AddButton("ShowFamilyPictureButton", QStringLiteral("Show family picture")), &QPushButton::clicked, this,
            guarded(&TIndividualNameLookupForm::ShowFamilyPictureButtonClick));
    connect(AddButton("ShowIndividualPictureButton", QStringLiteral("Show individual picture")), &QPushButton::clicked,
            this, guarded(&TIndividualNameLookupForm::ShowIndividualPictureButtonClick));
    AddButtonGap();
    connect(AddButton("PrintEnvButton", QStringLiteral("Print envelope or label")), &QPushButton::clicked, this,
            guarded(&TIndividualNameLookupForm::PrintEnvButtonClick));
    connect(AddButton("NameAddressToClipBoardButton", QStringLiteral("Name/Address to clipboard")),
            &QPushButton::clicked, this, guarded(&TIndividualNameLookupForm::NameAddressToClipBoardButtonClick));
    connect(AddButton("EMailAddressToClipboard", QStringLiteral("E-mail address to clipboard")), &QPushButton::clicked,
            this, guarded(&TIndividualNameLookupForm::EMailAddressToClipboardClick));
    connect(AddButton("EMailNowButton", QStringLiteral("Send e-mail from here")), &QPushButton::clicked, this,
            guarded(&TIndividualNameLookupForm::EMailNowButtonClick));
    resize(720, 480);
}

qint32 TIndividualNameLookupForm::RememberedID() const
{
    return Program().LookupIndivID;
}

QString TIndividualNameLookupForm::KeyField() const
{
    return IndivIdField;
}

void TIndividualNameLookupForm::TakeCurrentRow()
{
    // These three values are what ChooseIndividualInLookup reads after Execute.
    Program().LookupIndivID = qint32(table().fieldByName(IndivIdField).asInteger());
    Program().LookupFamilyID = qint32(table().fieldByName(FamilyIdField).asInteger());
    Program().LookupRankOrder = qint32(table().fieldByName(QStringLiteral("Family Rank Order")).asInteger());
}

void TIndividualNameLookupForm::PrepareActivation()
{
    // Each activation reloads the mode from the local preferences. ReadColumnWidths comes before
    // RebuildColumns, so widths the user set are carried into the rebuilt grid.
    UseGoesBy = Program().GlobalLocalPreferences.LookupByGoesBy();
    ApplyMode();
    ReadColumnWidths();
    RebuildColumns();
}

void TIndividualNameLookupForm::ApplyMode()
{
    table().setIndexName(UseGoesBy ? GoesByOrder : FirstNameOrder);
    swapButton_->setText(UseGoesBy ? ToFirstNameCaption : ToGoesByCaption);
}

void TIndividualNameLookupForm::ReadColumnWidths()
{
    DatasetGrid* grid = searchList()->NamesList();
    for (int i = 0; i < 4; ++i)
        ColumnWidths[size_t(i)] = QString::number(std::min(grid->columnWidthChars(i), MaxColumnWidth));
}

void TIndividualNameLookupForm::RebuildColumns()
{
    // While set, the sectionResized handler ignores the width changes this rebuild makes itself.
    rebuilding_ = true;
    DatasetGrid* grid = searchList()->NamesList();
    // Only the second column's field changes with the mode; widths are then reapplied from
    // ColumnWidths.
    grid->setColumns({QStringLiteral("Last Name"), UseGoesBy ? QStringLiteral("Goes By") : QStringLiteral("First Name"),
                      QStringLiteral("Title"), QStringLiteral("Suffix")});
    for (int i = 0; i < 4; ++i)
        grid->setColumnWidthChars(i, ColumnWidths[size_t(i)].toInt());
    rebuilding_ = false;
}

void TIndividualNameLookupForm::NamesListColWidthChanged()
{
    ReadColumnWidths();
}

void TIndividualNameLookupForm::hideEvent(QHideEvent* event)
{
    NameLookupForm::hideEvent(event);
    // Saving on hide runs however the window is closed, after the base class has handled the
    // event.
    SaveColumnLayout();
}

void TIndividualNameLookupForm::SaveColumnLayout()
{
    const auto file = GridLayoutsFile();
    // Nothing is written without a layouts file, or when the widths match what was last read or
    // saved.
    if (!file || ColumnWidths == savedWidths_)
        return;
    // The widths are a convenience: a file that cannot be written keeps the last widths saved.
    if (file->write(LayoutSection, QStringList(ColumnWidths.begin(), ColumnWidths.end())))
        savedWidths_ = ColumnWidths;
}

void TIndividualNameLookupForm::SwapFirstNameButtonClick()
{
    // The switch takes effect at once and is written to the local preferences in the program
    // folder. A failed save is reported, but the grid keeps the new mode.
    UseGoesBy = !UseGoesBy;
    ApplyMode();
    RebuildColumns();
    Program().GlobalLocalPreferences.setLookupByGoesBy(UseGoesBy);
    const SettingsResult saved = Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir);
    if (!saved.message.isEmpty())
        qel::ui::prompts().error(windowTitle(), saved.message);
    searchList()->FocusSearch();
}

void TIndividualNameLookupForm::ListFamilyMembersButtonClick()
{
    const auto indivId = CurrentID(IndivIdField);
    if (!indivId)
        return;
    // The person is remembered before the family window opens, so Reposition(true) returns to this
    // row.
    Program().LookupIndivID = *indivId;
    TShowFamilyForm::Execute(connection(), *CurrentID(FamilyIdField), *indivId, this);
    OwnWindowClosed();
    Reposition(true);
}

void TIndividualNameLookupForm::ShowFamilyPictureButtonClick()
{
    const auto familyId = CurrentID(FamilyIdField);
    if (!familyId)
        return;
    {
        TShowPictureForm picture(connection(), this);
        picture.Execute(*familyId);
    }
    OwnWindowClosed();
    Reposition(false);
}

// Shared path for per-person actions. It does nothing on an empty or closed table; otherwise it
// remembers the person, runs the action, runs activation again and locates the person.
void TIndividualNameLookupForm::OpenForCurrentPerson(const std::function<void(qint32 indivId)>& open)
{
    const auto indivId = CurrentID(IndivIdField);
    if (!indivId)
        return;
    Program().LookupIndivID = *indivId;
    open(*indivId);
    OwnWindowClosed();
    Reposition(true);
}

void TIndividualNameLookupForm::ShowIndividualPictureButtonClick()
{
    OpenForCurrentPerson([this](qint32 indivId) {
        // The window lives only inside the lambda, so it is gone before OpenForCurrentPerson runs
        // activation again.
        TShowIndividualPictureForm picture(connection(), this);
        picture.Execute(indivId);
    });
}

void TIndividualNameLookupForm::PrintEnvButtonClick()
{
    OpenForCurrentPerson([this](qint32 indivId) {
        TPrintSingleEnvForm envelope(connection(), this);
        // The envelope window is shown only when GetNames succeeds for this person.
        if (envelope.GetNames(indivId))
            qel::ui::showModal(envelope);
    });
}

void TIndividualNameLookupForm::NameAddressToClipBoardButtonClick()
{
    OpenForCurrentPerson([this](qint32 indivId) {
        TSendToClipBoardForm block(connection(), this);
        if (block.GetNames(indivId))
            qel::ui::showModal(block);
    });
}

QString TIndividualNameLookupForm::CurrentEMailAddress() const
{
    // Reads the current row directly; the buttons check CurrentID first, so the table is open with
    // a current row.
    return table().fieldByName(QStringLiteral("EMail Address")).asString();
}

void TIndividualNameLookupForm::EMailAddressToClipboardClick()
{
    const auto indivId = CurrentID(IndivIdField);
    if (!indivId)
        return;
    Program().LookupIndivID = *indivId;
    // No window opens here, so activation is not run again; only the search is cleared and the
    // person located.
    QGuiApplication::clipboard()->setText(CurrentEMailAddress());
    Reposition(true);
}

void TIndividualNameLookupForm::EMailNowButtonClick()
{
    if (!CurrentID(IndivIdField))
        return;
    const QString address = CurrentEMailAddress();
    // A blank or whitespace-only address ends with a message, after which activation runs again
    // because one of the lookup's messages has closed.
    if (address.trimmed().isEmpty()) {
        qel::ui::prompts().information(windowTitle(), QStringLiteral("No e-mail address available for this person."));
        OwnWindowClosed();
        return;
    }
    // Success leaves the lookup as it is: no activation or repositioning follows.
    if (!OpenNewMailMessage(address))
        qel::ui::prompts().error(windowTitle(), QStringLiteral("The mail program could not be started."));
}

} // namespace qel::members
