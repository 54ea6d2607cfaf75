// Finding the giver in the contribution entry window (by name or by envelope number) and the
// giver's own choices and windows.
#include "contributions/entry/TEnterContribsForm.h"

#include "contributions/breakdown/TContribShowBreakdownForm.h"
#include "contributions/envelopes/TListEnvNumsForm.h"
#include "contributions/giving/StatementNames.h"
#include "contributions/pledges/TPledgesDefinitionForm.h"
#include "contributions/setup/TRegularContributorSetupForm.h"
#include "contributions/state/ContributionsState.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/OpenTables.h"
#include "core/data/TDM.h"
#include "core/schema/CommonNames.h"
#include "core/mainwindow/ModalLaunch.h"
#include "members/family/TShowFamilyForm.h"
#include "members/household/TQuickNameEntryForm.h"
#include "widgets/SearchingList.h"
#include "platform/db/CurrentRowText.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace qel::contributions {

using namespace qel::core;
using namespace qel::members;
using qel::db::Filter;
using qel::db::Op;
using qel::ui::prompts;

namespace {

const QString EnvelopeOrder = QStringLiteral("Env Num Order");
const QString GiftsOldestFirst = QStringLiteral("Indiv ID And Con Date Order");

} // namespace

void TEnterContribsForm::EnvEnterNewButtonClick()
{
    const QString typed = EnvEntryEdit->text().trimmed();
    bool number = false;
    const int envelope = typed.toInt(&number);
    if (!number) {
        prompts().error(Caption, QStringLiteral("'%1' is not a valid integer value.").arg(typed));
        return;
    }
    // Envelope 0 is the people without one.
    if (envelope > 0 && Individuals().findKey({envelope})) {
        // The envelope chose the giver: the panes beside follow them.
        NameSearch->ChooseCursorRow();
        DoConEntry();
        return;
    }
    NameSearch->ChooseNobody();
    prompts().information(Caption, NoSuchEnvelopeMessage);
    EnvEntryEdit->clear();
    EnvEntryEdit->setFocus();
}

void TEnterContribsForm::EntryNotebookChange(int page)
{
    const bool envelopes = page == EnvelopePage;
    EnterNewButton->setDefault(!envelopes);
    EnvEnterNewButton->setDefault(envelopes);
    // The giver the name page chose, by key: a namesake the envelope order puts first is not them.
    if (envelopes)
        giverByName_ = NameSearch->ChosenRow();
    guarded([envelopes] {
        Individuals().setIndexName(envelopes ? EnvelopeOrder : schema::GoesByOrder);
        if (envelopes)
            Individuals().first();
    });
    if (envelopes) {
        // Here only an envelope number chooses the giver: until one does, the panes beside act on
        // no one (the cursor stands on the first of the envelope order, whom nobody chose).
        NameSearch->ChooseNobody();
        EnvEntryEdit->setFocus();
    } else {
        setFindersEnabled(true);
        // The giver is the one the name page chose, wherever the envelope page left the cursor.
        NameSearch->ChooseRow(giverByName_);
        NameSearch->FocusSearch();
    }
}

void TEnterContribsForm::ContributorsOnlyClick()
{
    guarded([] {
        if (!Individuals().isFiltered()) {
            Individuals().setFilter(Filter::where(QStringLiteral("Contributor"), Op::Equal, true));
            Individuals().setFiltered(true);
        } else {
            Individuals().setFilter(Filter());
            Individuals().setFiltered(false);
        }
    });
    ContributorsOnlyCheck->setChecked(Individuals().isFiltered());
    NameSearch->FocusSearch();
}

void TEnterContribsForm::DisplayAddressClick()
{
    Program().ShowContribAddress = DisplayAddressCheck->isChecked();
    if (Program().ShowContribAddress)
        guarded([] { families().findKey({Individuals().value(schema::FamilyIdField)}); });
    showGiver();
}

void TEnterContribsForm::DisplayNameClick()
{
    showGiver();
}

void TEnterContribsForm::AllContribsTitleClick()
{
    guarded([] {
        gifts().setIndexName(gifts().indexName().compare(GiftsNewestFirst, Qt::CaseInsensitive) == 0 ? GiftsOldestFirst
                                                                                                    : GiftsNewestFirst);
        gifts().first();
    });
}

void TEnterContribsForm::AddNameClick(bool newFamily)
{
    TQuickNameEntryForm entry(Program().DM->QELDatabase(), this);
    const qint32 added = entry.Execute(newFamily);
    guarded([added] {
        Individuals().removeMasterLink();
        families().setIndexName(QStringLiteral("Family ID Num Order"));
        Individuals().refresh();
        Individuals().setIndexName(schema::IndivIdOrder);
        if (added > 0)
            Individuals().findKey({added});
        Individuals().setIndexName(schema::GoesByOrder);
    });
    NameSearch->FocusSearch();
}

void TEnterContribsForm::ShowFamilyOfCurrentGiver()
{
    if (!Individuals().hasRecord())
        return;
    TShowFamilyForm::Execute(Program().DM->QELDatabase(), Individuals().value(schema::FamilyIdField).toInt(),
                             Individuals().value(schema::IndivIdField).toInt(), this);
    // The giver looked at stays chosen: the next Enter is a gift of that person.
    NameSearch->ChooseCursorRow();
    NameSearch->FocusSearch();
}

void TEnterContribsForm::PledgesButtonClick()
{
    if (!guarded([] {
            if (Individuals().isEditing())
                Individuals().post();
        }))
        return;
    LaunchSteps<TPledgesDefinitionForm> steps;
    steps.variable = &Contributions().PledgesDefinitionForm;
    steps.moduleAfter = amContributions;
    LaunchModal(std::make_unique<TPledgesDefinitionForm>(this), steps);
}

void TEnterContribsForm::ListEnvNumsButtonClick()
{
    // The giver's own change is saved first: the list edits the same people.
    if (!guarded([] {
            if (Individuals().isEditing())
                Individuals().post();
        }))
        return;
    LaunchModal(std::make_unique<TListEnvNumsForm>(Program().DM->QELDatabase(), this));
    showGiver();
}

void TEnterContribsForm::BreakdownButtonClick()
{
    if (Individuals().hasRecord())
        LaunchModal(std::make_unique<TContribShowBreakdownForm>(Individuals().value(schema::IndivIdField).toInt(), this));
}

void TEnterContribsForm::RegularContributorRightClick()
{
    // The giver's own change is saved first: the set-up rewrites the flags of the whole file.
    if (!guarded([] {
            if (Individuals().isEditing())
                Individuals().post();
        }))
        return;
    LaunchModal(std::make_unique<TRegularContributorSetupForm>(this));
    NameSearch->FocusSearch();
}

void TEnterContribsForm::AddressToChange(const QString& choice)
{
    if (choice != QLatin1String("Husband/Wife")
        || MayAddressHusbandWife(qel::db::currentRowText(Individuals(), "Family Status"), false))
        return;
    prompts().information(Caption, HusbandWifeMessage);
    AddressToCombo->setCurrentIndex(0);
}

} // namespace qel::contributions
