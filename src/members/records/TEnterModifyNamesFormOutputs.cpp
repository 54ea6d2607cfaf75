// The records window's buttons for the profile printout, the hot list and the map of the residence.

#include "members/records/TEnterModifyNamesForm.h"

#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/schema/CommonNames.h"
#include "members/householdpages/FamilyPages.h"
#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"

#include <QPushButton>
#include <QToolButton>

namespace qel::members {

using namespace qel::core;
using qel::db::Table;

namespace {

using schema::FamilyIdField;
using schema::IndivIdField;

} // namespace

void TEnterModifyNamesForm::connectOutputs()
{
    connect(sbProfile, &QToolButton::clicked, this, [this] { qel::ui::runShowingErrors(windowTitle(), [this] { ProfileButtonClick(); }); });
    connect(HotListButton, &QToolButton::clicked, this, [this] { qel::ui::runShowingErrors(windowTitle(), [this] { HotListButtonClick(); }); });
    connect(GetMapButton, &QPushButton::clicked, this, [this] { qel::ui::runShowingErrors(windowTitle(), [this] { GetMapButtonClick(); }); });
}

void TEnterModifyNamesForm::ProfileButtonClick()
{
    Table& family = *Program().DM->tbFamilyInfo;
    Table& person = *Program().DM->tbIndivInfo;
    // The printout reads the stored rows, so what is on screen is saved first.
    if (!links_.PrintProfile || !person.hasRecord() || !pages_->postIfEditing(family, true) || !pages_->postIfEditing(person, true))
        return;
    links_.PrintProfile(qint32(person.value(IndivIdField).toLongLong()), qint32(person.value(FamilyIdField).toLongLong()));
    person.first();
    GetFamilyMembers(1);
}

void TEnterModifyNamesForm::HotListButtonClick()
{
    if (links_.HotList)
        links_.HotList();
}

void TEnterModifyNamesForm::GetMapButtonClick()
{
    pages_->showResidenceMap();
}

} // namespace qel::members
