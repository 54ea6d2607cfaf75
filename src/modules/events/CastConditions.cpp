/*
 * Holds the cast window's conditions and turns them into a database filter. It also gives the
 * default category list, formats member names, team labels and the copy question, and copies one
 * member to another event through a table of its own.
 */
#include "modules/events/CastConditions.h"

#include "platform/db/Table.h"

namespace qel::modules {

using qel::db::Filter;
using qel::db::Op;

Filter CastConditions::filter() const
{
    // The event condition is always present, even for an empty event, so only the rows of one
    // event are ever matched.
    Filter f = Filter::where(QStringLiteral("Event"), Op::Equal, event);
    // An unset optional adds nothing. A set but empty string still adds an "equal to empty"
    // condition.
    const auto text = [&f](const char* field, const std::optional<QString>& value) {
        if (value)
            f = f && Filter::where(QLatin1String(field), Op::Equal, *value);
    };
    // For the flags, false is a condition of its own, unlike unset: fitted = false matches only
    // rows not yet fitted.
    const auto flag = [&f](const char* field, const std::optional<bool>& value) {
        if (value)
            f = f && Filter::where(QLatin1String(field), Op::Equal, *value);
    };
    // The call order fixes the join order. With role "Lead role" and fitted false the filter is
    // Event, then Role, then "Costume Fitted" = false.
    text("Role", role);
    text("Team", team);
    text("Category", category);
    flag("Costume Fitted", fitted);
    flag("Costume Checked Out", checkedOut);
    flag("Costume Returned", returned);
    return f;
}

// Category is not cleared, so a chosen category stays in force when another event is shown.
void CastConditions::reset(const QString& shownEvent)
{
    event = shownEvent;
    role.reset();
    team.reset();
    fitted.reset();
    checkedOut.reset();
    returned.reset();
}

const QStringList& DefaultCastCategories()
{
    // Built once on first call and returned by reference, so callers share one list of 28 entries.
    static const QStringList categories = {
        QStringLiteral("Director"),           QStringLiteral("Assistant director"),    QStringLiteral("Lead role"),
        QStringLiteral("Major speaking part"), QStringLiteral("Minor speaking part"),  QStringLiteral("Non-speaking part"),
        QStringLiteral("Soldier, speaking"),  QStringLiteral("Soldier, non-speaking"), QStringLiteral("Disciple, speaking"),
        QStringLiteral("Disciple, non-speaking"), QStringLiteral("Child, speaking"),   QStringLiteral("Child, non-speaking"),
        QStringLiteral("Crowd"),              QStringLiteral("Mob"),                   QStringLiteral("Sound Crew"),
        QStringLiteral("Lighting Crew"),      QStringLiteral("Photo/Video"),           QStringLiteral("Tech Support"),
        QStringLiteral("Support Crew"),       QStringLiteral("Greeters Leader"),       QStringLiteral("Greeters"),
        QStringLiteral("Hospitality Leader"), QStringLiteral("Hospitality"),           QStringLiteral("Tour Guides Leader"),
        QStringLiteral("Tour Guide"),         QStringLiteral("Medical"),               QStringLiteral("Costumes Leader"),
        QStringLiteral("Costumes Helper")};
    return categories;
}

QString CastMemberName(const QString& lastName, const QString& firstName)
{
    // Only the last name decides: ("", "Ann") gives "(Unassigned)", and ("Lee", "") gives "Lee, ".
    return lastName.isEmpty() ? QStringLiteral("(Unassigned)") : lastName + QStringLiteral(", ") + firstName;
}

QString TeamLabel(const QString& team)
{
    // Exact string match: " 1" or "01" give the empty label.
    if (team == QLatin1String("1"))
        return QStringLiteral("Haldor");
    if (team == QLatin1String("2"))
        return QStringLiteral("Corvin");
    if (team == QLatin1String("3"))
        return QStringLiteral("Edrik/Spanish");
    return {};
}

QString CopyCastQuestion(const QString& firstName, const QString& lastName, const QString& targetEvent)
{
    return QStringLiteral("Send ") + firstName + QLatin1Char(' ') + lastName + QStringLiteral(" to ") + targetEvent
           + QLatin1Char('?');
}

std::optional<QString> CopyCastMember(qel::db::Table& cast, const QString& targetEvent)
{
    // A blank or whitespace-only target returns the message. A returned nullopt means the row was
    // posted.
    if (targetEvent.trimmed().isEmpty())
        return QStringLiteral("Choose the event to send the cast member to in \"Move to Event\" first.");
    // A separate table on the same connection and definition, so the cast table's position and
    // current row do not move.
    qel::db::Table copy(cast.connection(), cast.definition());
    copy.open();
    copy.append();
    copy.setValue(QStringLiteral("Event"), targetEvent);
    // Only these six fields are copied; the event comes from the argument.
    for (const char* field : {"First Name", "Last Name", "Role", "Home", "Cell", "E-Mail"})
        copy.setValue(QLatin1String(field), cast.value(QLatin1String(field)));
    // What the data module gives every new cast row.
    copy.setValue(QStringLiteral("Language"), QStringLiteral("E"));
    for (const char* flag : {"Costume Fitted", "Costume Checked Out", "Costume Returned"})
        copy.setValue(QLatin1String(flag), false);
    copy.post();
    return std::nullopt;
}

} // namespace qel::modules
