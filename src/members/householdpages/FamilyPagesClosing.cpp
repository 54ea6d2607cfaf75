// Closing a household window: every change typed and not saved is saved or given up, as the user
// answers.

#include "members/householdpages/FamilyPages.h"

#include "core/data/TDM.h"
#include "members/householdpages/HouseholdEntryRules.h"
#include "platform/db/Table.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace qel::members {

using namespace qel::core;
using qel::db::DatasetState;
using qel::db::Table;
using qel::ui::Answer;

bool FamilyPages::settleForClosing()
{
    Table& family = *Program().DM->tbFamilyInfo;
    Table& person = *Program().DM->tbIndivInfo;
    auto* window = qobject_cast<QWidget*>(parent());
    // The box being edited is left first, as Save does, so that its leaving rules (a first name
    // giving the last name and Goes By, a phone prefix left alone) come before the question.
    QPointer<QWidget> box = QApplication::focusWidget();
    if (!window || box == window || (box && box->window() != window))
        box = nullptr;
    if (box) {
        const QPointer<qel::ui::DateEdit> date = qel::ui::DateEdit::of(box);
        window->setFocus(Qt::OtherFocusReason);
        if (date && date->holdsUntakenText())
            return false; // a refused date is mended or emptied first
    }
    // Cancel in any question keeps the window open with the changes still pending; it is the
    // default, so that an Enter pressed in haste stores nothing.
    bool stay = false;
    const auto ask = [&](const QString& question) {
        const Answer answer = qel::ui::prompts().confirm(parts_.caption, question, qel::ui::Buttons::YesNoCancel,
                                                         qel::ui::MessageKind::Confirmation, 0, qel::ui::Stake::Irreversible);
        stay = answer == Answer::Cancel;
        return answer;
    };
    // Saves or gives up the table's pending change by the answer; Cancel leaves it pending.
    const auto settle = [&stay](Table& table, Answer answer) {
        if (stay)
            return;
        if (answer == Answer::Yes)
            table.post();
        else
            table.cancel();
    };
    // Every pending change is saved or given up here: nothing stays half-done in the shared tables.
    const bool settled = qel::ui::runShowingRefusals(parts_.caption, [&] {
        if (family.isEditing()) {
            // A new household without a name is no household; a row put into edit by a rule but
            // not changed is not asked about.
            const bool unnamed = family.state() == DatasetState::Insert
                              && family.value(QStringLiteral("Family Name")).toString().isEmpty();
            settle(family, family.isModified() && !unnamed ? ask(QStringLiteral("Save changes to the family record?"))
                                                           : Answer::No);
        }
        // The person's own detail row (the prospect row) goes with the person's answer, saved
        // first as a move saves it; one not changed is kept as it stands.
        Table* const detail = parts_.personDetail && parts_.personDetail->isEditing() ? parts_.personDetail : nullptr;
        const bool detailTyped = detail && detail->isModified();
        if (!stay && (person.isEditing() || detailTyped)) {
            const QString question = QStringLiteral("Save changes to ") + person.value(QStringLiteral("First Name")).toString()
                                   + QStringLiteral("'s record?");
            // A new member not yet written and still without a name is no member.
            const bool nameless = unsavedNewMember() && HasNoName(person);
            const Answer answer = (person.isModified() || detailTyped) && !nameless ? ask(question) : Answer::No;
            if (detailTyped)
                settle(*detail, answer);
            if (person.isEditing())
                settle(person, answer);
        }
        if (!stay && detail && detail->isEditing())
            detail->post();
        if (!stay)
            cancelPerson(); // a new member left without a name
    });
    if (settled && !stay)
        return true;
    // The window stays open with the typing where it was.
    if (box && box->isVisible())
        box->setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace qel::members
