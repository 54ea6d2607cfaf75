// The records window's doors to the household windows: reassigning a name into the family on
// screen, a new family for the member on screen, and the names of the user-defined fields.

#include "members/records/TEnterModifyNamesForm.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/schema/CommonNames.h"
#include "members/family/ChosenHousehold.h"
#include "members/householdpages/FamilyPages.h"
#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/RightButton.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

namespace qel::members {

using namespace qel::core;
using qel::core::schema::IndivIdField;
using qel::db::Table;

void TEnterModifyNamesForm::connectHouseholdWindows()
{
    connect(ReassignNameChoice, &QAction::triggered, this, &TEnterModifyNamesForm::ReassignNameClick);
    qel::ui::onRightButtonDownAt(NamePages, [this](const QPoint& at) { NamePagesRightClick(NamePages->tabAt(at)); });
    for (QWidget* caption : std::initializer_list<QWidget*>{User1Button, User2Button, User3Label, User4Label,
                                                            UserDateLabels[0], UserDateLabels[1], UserDateLabels[2],
                                                            UserDateLabels[3]})
        qel::ui::onRightButtonDown(caption, [this] { UserCaptionRightClick(); });
}

void TEnterModifyNamesForm::ReassignNameClick()
{
    Table& family = *Program().DM->tbFamilyInfo;
    Table& person = *Program().DM->tbIndivInfo;
    if (!links_.ReassignName)
        return;
    // A new household gets its number by being saved; a blank name is refused there.
    if (!pages_->postIfEditing(person, true) || !pages_->postIfEditing(family, true))
        return;
    const QVariant familyId = family.isOpen() && family.position() ? family.value(QStringLiteral("Family ID Num"))
                                                                    : QVariant();
    if (familyId.isNull())
        return;
    const bool moved = links_.ReassignName(qint32(familyId.toLongLong()),
                                           family.value(QStringLiteral("Family Name")).toString(), Program().NextFamilyRank);
    Program().ActiveModule = amNamesEntry;
    if (!moved)
        return;
    qel::ui::runShowingErrors(windowTitle(), [&] {
        person.close();
        person.open();
    });
    GetFamilyMembers(1);
}

void TEnterModifyNamesForm::NamePagesRightClick(int tab)
{
    Table& family = *Program().DM->tbFamilyInfo;
    Table& person = *Program().DM->tbIndivInfo;
    if (!links_.NewFamilyFromMember || !NamePages->isEnabled())
        return;
    // The member of the tab clicked is the one acted on: the tab is shown first, the member shown
    // before saved or asked about as a click on the tab does; a member kept on screen is not moved.
    const QList<qint32>& members = pages_->memberIds();
    const std::optional<qint32> clicked =
        tab >= 0 && tab < members.size() ? std::optional(members.at(tab)) : std::nullopt;
    if (clicked && tab != NamePages->currentIndex()) {
        NamePages->setCurrentIndex(tab);
        if (!person.hasRecord() || person.value(IndivIdField).toLongLong() != *clicked)
            return;
    }
    if (!pages_->postIfEditing(person, true))
        return;
    const QVariant indivId = person.isOpen() && person.position() ? person.value(IndivIdField)
                                                                  : QVariant();
    if (indivId.isNull())
        return;
    const std::optional<qint32> created = links_.NewFamilyFromMember(qint32(indivId.toLongLong()));
    Program().ActiveModule = amNamesEntry;
    if (!created)
        return;
    // The member's new household is shown, as the family lookup would show it.
    qel::ui::runShowingErrors(windowTitle(), [&] { family.refresh(); });
    ShowChosenHousehold(family, *created, windowTitle());
    GetFamilyMembers(1);
}

void TEnterModifyNamesForm::UserCaptionRightClick()
{
    if (!links_.UserFieldNames)
        return;
    links_.UserFieldNames();
    setUserCaptions();
}

} // namespace qel::members
