/*
 * Base window for one person's rows in an editable grid with a navigator. holdPerson ties the
 * table to the person the shared individuals stand on and sends grid and navigator writes through
 * that person's road; releasePerson drops the hold. A click on the date title flips the date
 * order, and the grid layout is loaded from and saved to a chosen INI place.
 */
#include "members/popups/PersonGridForm.h"

#include "core/data/TDM.h"
#include "core/users/SharedSettingsRights.h"
#include "members/popups/DateOrder.h"
#include "widgets/HeldPerson.h"
#include "widgets/RecordNavigator.h"
#include "platform/db/Table.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/FocusOnInsert.h"

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;

PersonGridForm::PersonGridForm(qel::db::Table& table, const QString& dateField, QWidget* parent)
    : ActivatedDialog(parent), table_(&table), dateField_(dateField)
{
    grid_ = new qel::ui::EditableGrid(this);
    navigator_ = new RecordNavigator(this);
    navigator_->setTable(&table);
    // The navigator's delete is the grid's: it asks first.
    navigator_->setBeforeAction([this](RecordNavigator::Button button) {
        if (button != RecordNavigator::nbDelete)
            return true;
        grid_->DeleteRow();
        return false;
    });
    connect(grid_, &qel::ui::EditableGrid::titleClicked, this, &PersonGridForm::TitleClick);
    qel::ui::focusOnInsert(table, grid_);
}

PersonGridForm::~PersonGridForm() = default;

void PersonGridForm::releasePerson()
{
    held_.reset();
}

void PersonGridForm::holdPerson()
{
    // A new HeldPerson over the shared individuals replaces any earlier one.
    held_ = std::make_unique<HeldPerson>(*this, *Program().DM->tbIndivInfo);
    // table_ is a QPointer and turns null once the table is destroyed, so rows are only linked
    // while it exists.
    if (held_->IsHeld() && table_)
        held_->LinkRows(*table_);
    grid_->setWriteRoad(held_->Road(table_));
    navigator_->setWriteRoad(held_->Road(table_));
}

QString PersonGridForm::personName() const
{
    return held_ ? held_->Name() : QString();
}

bool PersonGridForm::personGone() const
{
    return held_ && held_->Gone();
}

void PersonGridForm::TitleClick(const QString& field)
{
    // Titles are compared case-insensitively; any other column is ignored.
    if (field.compare(dateField_, Qt::CaseInsensitive) != 0 || !table_)
        return;
    guarded([this] { SwitchDateOrder(*table_); });
}

bool PersonGridForm::postPending()
{
    // Nothing in edit counts as posted.
    if (!table_ || !table_->isEditing())
        return true;
    // A new row left untouched is dropped, not saved empty.
    return guarded([this] { table_->checkBrowseMode(); });
}

void PersonGridForm::setLayoutPlace(const QString& iniFile, const QString& section)
{
    layoutFile_ = iniFile;
    layoutSection_ = section;
}

void PersonGridForm::loadLayout()
{
    // With no place set the grid keeps the layout it has.
    if (!layoutFile_.isEmpty())
        grid_->loadLayout(layoutFile_, layoutSection_);
}

void PersonGridForm::saveLayout()
{
    // The layout is the data folder's, read by every workstation.
    if (!layoutFile_.isEmpty() && MayChangeSharedSettings())
        grid_->saveLayout(layoutFile_, layoutSection_);
}

} // namespace qel::members
