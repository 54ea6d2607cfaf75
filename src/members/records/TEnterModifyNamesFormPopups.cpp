// The records window's doors to the person pop-ups: the list grid's pick window, the member
// reorder, the work information (or child registry), visitation and attendance.

#include "members/records/TEnterModifyNamesForm.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/schema/CommonNames.h"
#include "members/householdpages/FamilyPages.h"
#include "members/popups/TVisitationForm.h"
#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"

#include <QTabBar>

namespace qel::members {

using namespace qel::core;
using qel::db::DatasetState;
using qel::db::Table;

namespace {

using schema::IndivIdField;

} // namespace

void TEnterModifyNamesForm::FieldsTableDblClick()
{
    Table& person = *Program().DM->tbIndivInfo;
    if (!links_.PickFromList || !person.hasRecord())
        return;
    FieldsTableEnter(); // list rows need the person's number: a new person is saved first
    const QVariant id = person.value(IndivIdField);
    if (id.isNull())
        return;
    links_.PickFromList(ChildListKind(), qint32(id.toLongLong()));
    Program().ActiveModule = amNamesEntry;
    if (!pages_->memberStillShown(qint32(id.toLongLong())))
        return;
    if (Table* shown = shownList(); shown && shown->isOpen())
        qel::ui::runShowingErrors(windowTitle(), [shown] {
            shown->refresh();
            shown->first();
        });
}

void TEnterModifyNamesForm::sbMoveFamilyMemberClick()
{
    pages_->reorderMembers();
}

void TEnterModifyNamesForm::WorkInfoButtonClick()
{
    Table& person = *Program().DM->tbIndivInfo;
    if (!person.hasRecord())
        return;
    const QString status = person.value(QStringLiteral("Family Status")).toString();
    const bool child = status == QLatin1String("Minor Child") || status == QLatin1String("Independent Minor")
                    || status == QLatin1String("Other Dependant");
    if (child && links_.ChildRegistry) {
        const int tab = NamePages->currentIndex();
        const auto shown = qint32(person.value(IndivIdField).toLongLong());
        links_.ChildRegistry(QStringLiteral("Child Registry for ") + person.value(QStringLiteral("First Name")).toString()
                             + QLatin1Char(' ') + person.value(QStringLiteral("Last Name")).toString());
        // A child found gone there (the registry said so) leaves the household shown as stored.
        if (pages_->memberStillShown(shown)) {
            qel::ui::runShowingErrors(windowTitle(), [&] { person.first(); });
            GetFamilyMembers(tab + 1);
        }
    } else if (links_.WorkInfo) {
        const auto shown = qint32(person.value(IndivIdField).toLongLong());
        links_.WorkInfo();
        pages_->memberStillShown(shown);
    }
    Program().ActiveModule = amNamesEntry;
}

void TEnterModifyNamesForm::FlexButtonVisitation()
{
    if (!links_.Visitation || !pages_->personSaved())
        return;
    Table& person = *Program().DM->tbIndivInfo;
    const auto shown = qint32(person.value(IndivIdField).toLongLong());
    const bool posted = links_.Visitation();
    Table& visits = *Program().DM->tbVisitation;
    // Asked whether or not a visit was posted: a member deleted meanwhile goes from the tabs now.
    const bool stillShown = pages_->memberStillShown(shown);
    if (posted && stillShown) {
        // "Last Visit" follows the person's latest visit; with no visit left it keeps its date.
        qel::ui::runShowingErrors(windowTitle(), [&] {
            if (const auto latest = LatestVisitDate()) {
                person.edit();
                person.setValue(QStringLiteral("Last Visit"), *latest);
                person.post();
                person.refresh();
            }
        });
    }
    qel::ui::runShowingErrors(windowTitle(), [&] { visits.close(); });
    Program().ActiveModule = amNamesEntry;
    refreshPersonExtras();
}

void TEnterModifyNamesForm::FlexButtonAttendance()
{
    pages_->openAttendance();
}

} // namespace qel::members
