/*
 * Builds the two run-long name lookups into the members state, keeping a database error's message
 * for any lookup that could not be made, and hands them out to callers, warning the user when one
 * is missing. The Choose functions run a lookup modally and read its result: the family lookup's
 * Tag, or the individual choice from the program state, where the individual lookup's
 * TakeCurrentRow leaves it.
 */
#include "members/lookup/NameLookups.h"

#include "core/ProgramState.h"
#include "members/lookup/TFamilyNameLookupForm.h"
#include "members/lookup/TIndividualNameLookupForm.h"
#include "members/state/MembersState.h"
#include "platform/db/Error.h"
#include "platform/ui/Prompts.h"

namespace qel::members {

namespace {

// Replaces one lookup. The old window is deleted and the pointer and failure text are cleared
// first, so a failed rebuild leaves neither a stale lookup nor a stale message. A qel::db::Error
// from the constructor is logged, and its user message is kept for the warning shown by available.
template <typename Form>
void make(QPointer<Form>& form, QString& failure, qel::db::Connection& connection, QWidget* owner)
{
    delete form.data();
    form = nullptr;
    failure.clear();
    try {
        form = new Form(connection, owner);
    } catch (const qel::db::Error& e) {
        qel::db::logError(e);
        failure = e.userMessage();
    }
}

// Returns the lookup when it exists. Otherwise it warns, adding the kept failure after a blank
// line when there is one, e.g. "The family name lookup could not be opened." followed by the
// database message.
template <typename Form>
Form* available(const QPointer<Form>& form, const QString& failure, const QString& what)
{
    if (form)
        return form.data();
    QString text = QStringLiteral("The %1 could not be opened.").arg(what);
    if (!failure.isEmpty())
        text += QStringLiteral("\r\r") + failure;
    qel::ui::prompts().warning(QStringLiteral("QEL"), text);
    return nullptr;
}

} // namespace

void CreateNameLookups(qel::db::Connection& connection, QWidget* owner)
{
    make(Members().IndividualNameLookupForm, Members().IndividualNameLookupFailure, connection, owner);
    make(Members().FamilyNameLookupForm, Members().FamilyNameLookupFailure, connection, owner);
}

TFamilyNameLookupForm* FamilyNameLookup()
{
    return available(Members().FamilyNameLookupForm, Members().FamilyNameLookupFailure,
                     QStringLiteral("family name lookup"));
}

TIndividualNameLookupForm* IndividualNameLookup()
{
    return available(Members().IndividualNameLookupForm, Members().IndividualNameLookupFailure,
                     QStringLiteral("individual name lookup"));
}

std::optional<qint32> ChooseFamilyInLookup(const qel::db::Filter& filter)
{
    TFamilyNameLookupForm* lookup = FamilyNameLookup();
    if (!lookup || lookup->Execute(filter) == QDialog::Rejected)
        return std::nullopt;
    return lookup->Tag;
}

std::optional<IndividualLookupResult> ChooseIndividualInLookup(const qel::db::Filter& filter)
{
    TIndividualNameLookupForm* lookup = IndividualNameLookup();
    if (!lookup || lookup->Execute(filter) == QDialog::Rejected)
        return std::nullopt;
    // The individual lookup hands its choice back through the program state, so the three values
    // are copied out right after Execute returns.
    return IndividualLookupResult{qel::core::Program().LookupIndivID, qel::core::Program().LookupFamilyID, qel::core::Program().LookupRankOrder};
}

} // namespace qel::members
