/*
 * Lets the user type to find people in the individuals table and builds an ordered list of them
 * for printing. FormShow clears both the visible list and the caller's chosen list, takes off any
 * master link the table had, sets the name order and opens the table. FormClose saves the grid
 * layout and puts the link back. Add and Remove keep the visible list and chosen_ in step row for
 * row, and done turns an empty selection into Rejected.
 */
#include "members/lookup/SelectIndividualsForm.h"

#include "core/ProgramState.h"
#include "core/FileInFolder.h"
#include "core/schema/CommonNames.h"
#include "core/users/SharedSettingsRights.h"
#include "core/settings/TPreferences.h"
#include "widgets/SearchingList.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CaseValidator.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/HistoryLists.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;
using qel::core::schema::IndivIdField;

namespace {

using schema::GoesByOrder;
using schema::FirstNameOrder;

} // namespace

SelectIndividualsForm::SelectIndividualsForm(qel::db::Table& individuals, QStringList& chosen,
                                             const QString& gridSection, QWidget* parent)
    : ActivatedDialog(parent)
    , individuals_(individuals)
    , chosen_(chosen)
    , gridSection_(gridSection)
{
    setWindowTitle(Caption);
    names_ = new SearchingList(QStringLiteral("Search"), this);
    names_->SearchEdit()->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, names_->SearchEdit()));
    // A chosen row in the grid adds the name just as the Add button does.
    connect(names_->NamesList(), &DatasetGrid::chosen, this, &SelectIndividualsForm::AddNameButtonClick);
    selected_ = qel::ui::named(new QListWidget(this), "SelectedList");

    QPushButton* add = qel::ui::namedButton(this, QStringLiteral("AddNameButton"), QStringLiteral("&Add name to list"));
    add->setDefault(true);
    names_->SetFollowers({add});
    connect(add, &QPushButton::clicked, this, &SelectIndividualsForm::AddNameButtonClick);
    QPushButton* remove =
        qel::ui::namedButton(this, QStringLiteral("RemoveNameButton"), QStringLiteral("&Remove name from list"));
    connect(remove, &QPushButton::clicked, this, &SelectIndividualsForm::RemoveNameButtonClick);
    modeButton_ = qel::ui::namedButton(this, QStringLiteral("SwapNameButton"), QString());
    connect(modeButton_, &QPushButton::clicked, this, &SelectIndividualsForm::ModeButtonClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(modeButton_);
    // Enter adds the name found; printing is a click away.
    printButton_ = qel::ui::addOkCancel(*this, *buttons, [] { return true; },
                                        {.okName = QStringLiteral("PrintButton"),
                                         .okText = QStringLiteral("&Print list of Individuals"),
                                         .cancelText = QStringLiteral("&Cancel"),
                                         .okDefault = qel::ui::WindowDefault::No})
                       .ok;

    auto* grid = new QGridLayout(this);
    grid->addWidget(names_, 0, 0);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Selected names"), this));
    right->addWidget(selected_, 1);
    grid->addLayout(right, 0, 1);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    resize(860, 520);
}

void SelectIndividualsForm::FormShow()
{
    // Both lists are cleared together at each showing, so entry i of selected_ always matches
    // entry i of chosen_, which RemoveNameButtonClick relies on.
    chosen_.clear();
    selected_->clear();
    useGoesBy_ = Program().GlobalPreferences.PickersUseGoesBy();
    guarded([this] {
        individuals_.checkBrowseMode();
        // The print-names window has the link removed already; a caller that has not gets it back.
        link_ = individuals_.masterLink();
        if (link_)
            individuals_.removeMasterLink();
        // The index must match the name column shown: Goes By order with Goes By names, otherwise
        // First Name order.
        individuals_.setIndexName(useGoesBy_ ? GoesByOrder : FirstNameOrder);
        if (!individuals_.isOpen())
            individuals_.open();
        // The cursor starts on the first row whether the table was just opened here or was already
        // open.
        individuals_.first();
    });
    names_->setDataset(individuals_, {});
    applyMode();
    // The layout is loaded only for a window given a grid section and when a program folder is
    // known. It comes after applyMode, so it follows the default widths set there.
    if (!gridSection_.isEmpty() && !layoutFile().isEmpty())
        qel::ui::loadGridLayout(*names_->NamesList(), *names_->NamesList()->dataModel(), layoutFile(), gridSection_);
    names_->ChooseCursorRow();
    names_->FocusSearch();
}

void SelectIndividualsForm::applyMode()
{
    modeButton_->setText(useGoesBy_ ? QStringLiteral("Use First Name") : QStringLiteral("Use Goes By"));
    names_->NamesList()->setColumns({QStringLiteral("Last Name"),
                                     useGoesBy_ ? QStringLiteral("Goes By") : QStringLiteral("First Name"),
                                     QStringLiteral("Title"), QStringLiteral("Suffix")});
    // Widths are in characters for Last Name, the first-name column, Title and Suffix; the last
    // section also stretches to fill the grid.
    const int widths[] = {18, 18, 10, 6};
    for (int i = 0; i < 4; ++i)
        names_->NamesList()->setColumnWidthChars(i, widths[i]);
    names_->NamesList()->horizontalHeader()->setStretchLastSection(true);
}

void SelectIndividualsForm::AddNameButtonClick()
{
    // Nothing is added when the table is closed, has no current position, or the search text
    // matches nobody.
    if (!individuals_.isOpen() || !individuals_.position() || names_->MatchesNobody())
        return;
    // The visible entry is "Last, First" using whichever first-name column is shown; e.g. Last
    // Name Smith with Goes By Bob gives "Smith, Bob".
    const QString first = individuals_.value(useGoesBy_ ? QStringLiteral("Goes By") : QStringLiteral("First Name")).toString();
    selected_->addItem(individuals_.value(QStringLiteral("Last Name")).toString() + QStringLiteral(", ") + first);
    // chosen_ gets the ID as decimal text, appended in step with the visible entry; adding the
    // same person twice appends both times.
    chosen_ << QString::number(individuals_.value(IndivIdField).toLongLong());
    // Moving to the next row lets repeated presses add consecutive people in name order.
    guarded([this] { individuals_.next(); });
    names_->ChooseCursorRow();
    names_->FocusSearch();
}

void SelectIndividualsForm::RemoveNameButtonClick()
{
    const int row = selected_->currentRow();
    // A current row that is not also selected counts as no choice, so the user is asked to click a
    // name.
    if (row < 0 || !selected_->item(row)->isSelected()) {
        qel::ui::prompts().information(Caption, QStringLiteral("You must click on a name on the Selected Names list."));
        selected_->setFocus(Qt::OtherFocusReason);
        return;
    }
    delete selected_->takeItem(row);
    // The same index works in both lists because they are filled and cleared together.
    chosen_.removeAt(row);
    printButton_->setFocus(Qt::OtherFocusReason);
}

void SelectIndividualsForm::ModeButtonClick()
{
    useGoesBy_ = !useGoesBy_;
    guarded([this] { individuals_.setIndexName(useGoesBy_ ? GoesByOrder : FirstNameOrder); });
    applyMode();
    // Only this choice is written, and only where the group may change the shared settings (for
    // another the list alone changes): what another workstation saved meanwhile stays.
    if (MayChangeSharedSettings()) {
        // shown is a copy taken before the change and is passed to SavePreferences as the baseline
        // against which the new value is compared.
        const TPreferences shown = Program().GlobalPreferences;
        Program().GlobalPreferences.setPickersUseGoesBy(useGoesBy_);
        const SettingsResult saved = Program().GlobalPreferences.SavePreferences(shown, SharedSettingsFolder());
        if (!saved)
            qel::ui::prompts().error(Caption, saved.message);
    }
    names_->FocusSearch();
}

QString SelectIndividualsForm::layoutFile() const
{
    // Empty when the program folder is unknown, which turns off both loading and saving of the
    // layout.
    return Program().SystemDir.str().isEmpty() ? QString() : FileInFolder(Program().SystemDir.str(), qel::ui::GridLayoutsFileName);
}

bool SelectIndividualsForm::FormClose()
{
    // Saving also needs the grid's data model besides a section and a file.
    if (!gridSection_.isEmpty() && !layoutFile().isEmpty() && names_->NamesList()->dataModel())
        qel::ui::saveGridLayout(*names_->NamesList(), *names_->NamesList()->dataModel(), layoutFile(), gridSection_);
    // The link is restored only when FormShow took one off and its master is still set.
    if (link_ && link_->master)
        guarded([this] { individuals_.setMasterLink(*link_->master, link_->masterField, link_->detailField); });
    return true;
}

// Whatever button closed the dialog, an empty chosen list ends it as Rejected, so callers need to
// check only the result.
void SelectIndividualsForm::done(int result)
{
    // Printing nobody is no run.
    ActivatedDialog::done(chosen_.isEmpty() ? int(QDialog::Rejected) : result);
}

} // namespace qel::members
