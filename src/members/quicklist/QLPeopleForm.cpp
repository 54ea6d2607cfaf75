/*
 * Builds the base shared by the quick-list windows that pick people: a searching list over the
 * shared individuals table, and an "Add  " popup whose two actions both lead to puAddClick. A
 * subclass calls showAllPeople when it shows, which unlinks the individuals from the household and
 * puts them in name order, and relinkPeople when it closes, which puts the household link back. A
 * right-button release on the grid opens the family window for the row under the cursor, and
 * KeepChosenPerson then chooses that row again in the search box.
 */
#include "members/quicklist/QLPeopleForm.h"

#include "core/data/TDM.h"
#include "core/schema/CommonNames.h"
#include "members/family/TShowFamilyForm.h"
#include "members/household/TQuickNameEntryForm.h"
#include "widgets/SearchingList.h"
#include "platform/db/Table.h"
#include "platform/ui/NamedWidget.h"

#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;
using qel::core::schema::IndivIdField;
using qel::db::Table;

QLPeopleForm::QLPeopleForm(const QString& searchCaption, QWidget* parent) : ActivatedDialog(parent)
{
    // The box keeps a name as typed, or as the list shows it: the name order does not regard case.
    names_ = new SearchingList(searchCaption, this);
    // Only the right-button release is connected here; what the grid's ordinary choice does is
    // left to each subclass.
    connect(names_->NamesList(), &DatasetGrid::rightButtonReleased, this, &QLPeopleForm::NamesListMouseUp);

    AddButton = qel::ui::named(new QToolButton(this), "AddButton");
    AddButton->setText(QStringLiteral("Add  "));
    AddButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(AddButton);
    puAddAsNew = menu->addAction(QStringLiteral("Add a name to a new family"));
    puAddAsNew->setObjectName(QStringLiteral("puAddAsNew"));
    puAddToExisting = menu->addAction(QStringLiteral("Add a name to an existing family"));
    puAddToExisting->setObjectName(QStringLiteral("puAddToExisting"));
    AddButton->setMenu(menu);
    // Both actions run the same entry, and the flag picks a new family (true) or an existing one
    // (false).
    connect(puAddAsNew, &QAction::triggered, this, [this] { puAddClick(true); });
    connect(puAddToExisting, &QAction::triggered, this, [this] { puAddClick(false); });
}

Table& QLPeopleForm::people() const
{
    return *Program().DM->tbIndivInfo;
}

void QLPeopleForm::showAllPeople()
{
    Table& all = people();
    // Any pending edit is settled before the link and the index change under the table.
    all.checkBrowseMode();
    all.removeMasterLink();
    all.setIndexName(QStringLiteral("Last Name and Goes By Order"));
    if (!all.isOpen())
        all.open();
    all.first();
    // The grid is given the dataset only once; later calls keep it and just leave the table on its
    // first row.
    if (names_->table() != &all)
        names_->setDataset(all, {QStringLiteral("Last Name"), QStringLiteral("Goes By")});
}

void QLPeopleForm::relinkPeople()
{
    // guarded reports whether settling the edit succeeded; when it did not, the edit is cancelled
    // so that none is left open when the household link is restored.
    if (!guarded([this] { people().checkBrowseMode(); }))
        people().cancel(); // a correction that cannot be saved is given up with the window
    people().setMasterLink(*Program().DM->tbFamilyInfo, QStringLiteral("Family ID Num"));
}

void QLPeopleForm::puAddClick(bool newFamily)
{
    {
        // The entry window has its own scope, so it is destroyed before the people are read again.
        TQuickNameEntryForm entry(Program().DM->QELDatabase(), this);
        entry.Execute(newFamily);
    }
    guarded([this] { showAllPeople(); });
}

void QLPeopleForm::NamesListMouseUp()
{
    const Table& all = people();
    // A position of 0 means there is no current row, so there is no person to show.
    if (!all.isOpen() || !all.position())
        return;
    // Both ids are read as 64-bit values and narrowed to qint32 for the family window.
    TShowFamilyForm::Execute(Program().DM->QELDatabase(), qint32(all.value(QStringLiteral("Family ID Num")).toLongLong()),
                             qint32(all.value(IndivIdField).toLongLong()), this);
    // After the family window closes, the person who was clicked stays chosen.
    KeepChosenPerson();
}

void QLPeopleForm::KeepChosenPerson()
{
    names_->ChooseCursorRow();
    names_->FocusSearch();
}

} // namespace qel::members
