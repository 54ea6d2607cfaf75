/*
 * Builds a dialog that lists the people of its own Individuals table, searchable by name, and
 * moves the chosen one into the household given at construction. The constructor wires the list,
 * the Goes By/First Name swap button and OK/Cancel/Help, then opens the table in the order that
 * matches the picker preference. applyMode keeps the columns, the swap button's text and the index
 * order in step with UseGoesBy. ReassignButtonClick writes the new family number and rank onto the
 * current row, records MovedIndivID and ends the dialog with accept.
 */
#include "members/household/TReassignNameForm.h"

#include "core/ProgramState.h"
#include "core/TextEdits.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/users/SharedSettingsRights.h"
#include "core/settings/TPreferences.h"
#include "platform/ui/ErrorBox.h"
#include "widgets/SearchingList.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;
using qel::core::schema::IndivIdField;

namespace {

using schema::GoesByOrder;
using schema::FirstNameOrder;

} // namespace

TReassignNameForm::TReassignNameForm(qel::db::Connection& connection, qint32 familyId, const QString& familyName,
                                     QWidget* parent)
    : QDialog(parent),
      table_(std::make_unique<qel::db::Table>(connection, *schema::findTable(QStringLiteral("Individuals")))),
      familyId_(familyId)
{
    setObjectName(QStringLiteral("ReassignNameForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    table_->setObjectName(QStringLiteral("rtbIndivInfo"));

    search_ = new SearchingList(QStringLiteral("Enter Individual for Search..."), this);
    SwapFirstNameButton = qel::ui::namedButton(this, QStringLiteral("SwapFirstNameButton"), QString());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SwapFirstNameButton);
    const qel::ui::OkCancelButtons made = qel::ui::addOkCancel(
        *this, *buttons, qel::ui::ClosesItself{[this] { ReassignButtonClick(); }},
        {.okName = QStringLiteral("ReassignButton"),
         .okText = QStringLiteral("Reassign name to ") + DoubleFirstAmpersand(familyName),
         .buttons = qel::ui::OkCancelHelp},
        [] { ShowHelpContext(HelpContext); });
    ReassignButton = made.ok;
    search_->SetFollowers({ReassignButton});
    CancelButton = made.cancel;
    HelpButton = made.help;
    // Choosing a row in the list runs the same reassignment as the OK button, so both paths pass
    // through the one guard against a second move.
    connect(search_->NamesList(), &DatasetGrid::chosen, this, &TReassignNameForm::ReassignButtonClick);
    connect(SwapFirstNameButton, &QPushButton::clicked, this, &TReassignNameForm::SwapFirstNameButtonClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search_, 1);
    layout->addLayout(buttons);
    resize(620, 480);

    // The program-wide LookupFamilyID is set to the target household before the table is opened.
    Program().LookupFamilyID = familyId;
    UseGoesBy = Program().GlobalPreferences.PickersUseGoesBy();
    // If opening fails, the error is shown and construction carries on with a closed table.
    // applyMode and ReassignButtonClick both check isOpen before touching it.
    try {
        table_->setIndexName(UseGoesBy ? GoesByOrder : FirstNameOrder);
        table_->open();
    } catch (const qel::db::Error& error) {
        qel::ui::showError(Caption, error);
    }
    search_->setDataset(*table_, {});
    search_->NamesList()->horizontalHeader()->setStretchLastSection(true);
    applyMode();
}

TReassignNameForm::~TReassignNameForm() = default;

void TReassignNameForm::applyMode()
{
    SwapFirstNameButton->setText(UseGoesBy ? QStringLiteral("Use First Name instead of Goes By")
                                           : QStringLiteral("Use Goes By instead of First Name"));
    search_->NamesList()->setColumns({QStringLiteral("Last Name"), QStringLiteral("Title"),
                                      UseGoesBy ? QStringLiteral("Goes By") : QStringLiteral("First Name"),
                                      QStringLiteral("Middle Name"), QStringLiteral("Suffix")});
    // Widths are in characters and follow the setColumns order: Last Name 20, Title 8, Goes By or
    // First Name 16, Middle Name 16, Suffix 6.
    const int widths[] = {20, 8, 16, 16, 6};
    for (int i = 0; i < 5; ++i)
        search_->NamesList()->setColumnWidthChars(i, widths[i]);
    // The constructor has already set this index before opening, so on the first call this only
    // applies the same order again; after a swap it re-sorts the open table.
    if (table_->isOpen()) {
        qel::ui::runShowingErrors(Caption, [this] {
            table_->setIndexName(UseGoesBy ? GoesByOrder : FirstNameOrder);
        });
    }
}

void TReassignNameForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The search box takes focus after the base show handling, so typing goes straight into the
    // search.
    search_->FocusSearch();
}

void TReassignNameForm::SwapFirstNameButtonClick()
{
    UseGoesBy = !UseGoesBy;
    applyMode();
    // Shared by every workstation of the set: kept only where the group may change the shared
    // settings; for another the list alone changes.
    if (MayChangeSharedSettings()) {
        // Only this choice is written: what another workstation saved meanwhile stays.
        const TPreferences shown = Program().GlobalPreferences;
        Program().GlobalPreferences.setPickersUseGoesBy(UseGoesBy);
        const SettingsResult saved = Program().GlobalPreferences.SavePreferences(shown, SharedSettingsFolder());
        if (!saved)
            qel::ui::prompts().error(Caption, saved.message);
    }
    search_->FocusSearch();
}

void TReassignNameForm::ReassignButtonClick()
{
    // A double-click and the button's own click must not move the person twice.
    if (MovedIndivID || !table_->isOpen() || table_->isEmpty() || search_->MatchesNobody())
        return;
    // The id is read before edit and stored only after post succeeds. On any database error, a
    // pending edit is cancelled, the error is shown, and the dialog stays open with MovedIndivID
    // still empty, so the user can try again.
    try {
        const auto indivId = qint32(table_->value(IndivIdField).toLongLong());
        table_->edit();
        table_->setValue(QStringLiteral("Family ID Num"), familyId_);
        table_->setValue(QStringLiteral("Family Rank Order"), ReassignRank);
        table_->post();
        MovedIndivID = indivId;
    } catch (const qel::db::Error& error) {
        if (table_->isEditing())
            table_->cancel();
        qel::ui::showError(Caption, error);
        return;
    }
    // The table is closed only after a successful post; accept then ends the dialog with OK, and
    // MovedIndivID holds the moved person.
    table_->close();
    accept();
}

} // namespace qel::members
