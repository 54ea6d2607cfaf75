/*
 * Formats a person's name for envelopes in eight forms and loads the names they need.
 * LoadEnvelopeNames reads the person from Individuals and, for a Husband, Wife or Partner,
 * searches the same family for the member with the matching status to fill the spouse.
 * NameFormText builds each form from those fields and falls back step by step: a titled couple
 * form without both titles to the untitled couple form, a couple form without a spouse to the
 * single form, a titled form without a title to the plain name.
 */
#include "members/envelopes/NameForms.h"

#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Table.h"

namespace qel::members {

using namespace qel::core;
using qel::core::schema::IndivIdField;

namespace {

// The parts are joined with nothing between them.
QString concatenated(std::initializer_list<QString> parts)
{
    QString text;
    for (const QString& part : parts)
        text += part;
    return text;
}

const QString Husband = QStringLiteral("Husband");
const QString Wife = QStringLiteral("Wife");
const QString Partner = QStringLiteral("Partner");

// The status a spouse of `status` has; nothing for the statuses without a spouse.
std::optional<QString> spouseStatus(const QString& status)
{
    // Matches are exact and case-sensitive; a Partner's spouse is another Partner.
    if (status == Husband)
        return Wife;
    if (status == Wife)
        return Husband;
    if (status == Partner)
        return Partner;
    return std::nullopt;
}

// "Mr. and Mrs. John Smith": the husband's title and given name first, whichever spouse was
// chosen; nothing for partners or when a title is missing.
std::optional<QString> couplesTitles(const EnvelopeNames& n, bool formal)
{
    // Dereferences spouse, so it must be present, as NameFormText checks first.
    const SpouseName& s = *n.spouse;
    if (n.title.isEmpty() || s.title.isEmpty())
        return std::nullopt;
    const QString own = formal ? n.first : n.goesBy;
    const QString spouses = formal ? s.first : s.goesBy;
    // A Husband "Mr." John with spouse "Mrs." gives "Mr. and Mrs. John Smith"; a chosen Wife gives
    // the same order with her spouse's given name, and both use the chosen person's last name.
    if (n.familyStatus == Husband)
        return concatenated({n.title, QStringLiteral(" and "), s.title, QStringLiteral(" "), own, QStringLiteral(" "), n.last});
    if (n.familyStatus == Wife)
        return concatenated({s.title, QStringLiteral(" and "), n.title, QStringLiteral(" "), spouses, QStringLiteral(" "), n.last});
    return std::nullopt;
}

} // namespace

QString NameFormText(const EnvelopeNames& n, NameForm form)
{
    const QString blank = QStringLiteral(" ");
    switch (form) {
    case NameForm::FormalName:
        return n.first + blank + n.last;
    case NameForm::FormalTitle:
        return n.title.isEmpty() ? NameFormText(n, NameForm::FormalName) : n.title + blank + n.first + blank + n.last;
    case NameForm::InformalName:
        return n.goesBy + blank + n.last;
    case NameForm::InformalTitle:
        return n.title.isEmpty() ? NameFormText(n, NameForm::InformalName) : n.title + blank + n.goesBy + blank + n.last;
    case NameForm::FormalNameAndSpouse:
        if (!n.spouse)
            return NameFormText(n, NameForm::FormalName);
        // Both given names share the chosen person's last name: "John and Mary Smith".
        return concatenated({n.first, QStringLiteral(" and "), n.spouse->first, blank, n.last});
    case NameForm::InformalNameAndSpouse:
        if (!n.spouse)
            return NameFormText(n, NameForm::InformalName);
        return concatenated({n.goesBy, QStringLiteral(" and "), n.spouse->goesBy, blank, n.last});
    case NameForm::FormalNameAndSpouseTitle:
        if (!n.spouse)
            return NameFormText(n, NameForm::FormalTitle);
        // Partners, or a couple missing a title, get the untitled couple form instead.
        return couplesTitles(n, true).value_or(NameFormText(n, NameForm::FormalNameAndSpouse));
    case NameForm::InformalNameAndSpouseTitle:
        if (!n.spouse)
            return NameFormText(n, NameForm::InformalTitle);
        return couplesTitles(n, false).value_or(NameFormText(n, NameForm::InformalNameAndSpouse));
    }
    // Reached only for a form value outside the enum.
    return QString();
}

std::optional<EnvelopeNames> LoadEnvelopeNames(qel::db::Connection& connection, qint32 indivId,
                                               bool onlyInLargerHousehold)
{
    qel::db::Table people(connection, *schema::findTable(QStringLiteral("Individuals")));
    people.setIndexName(QStringLiteral("INDIV ID NUM ORDER"));
    people.open();
    if (!people.findKey({indivId}))
        return std::nullopt;
    EnvelopeNames names;
    names.indivId = indivId;
    names.familyId = qint32(people.fieldByName(QStringLiteral("Family ID Num")).asInteger());
    names.title = people.fieldByName(QStringLiteral("Title")).asString();
    names.first = people.fieldByName(QStringLiteral("First Name")).asString();
    names.goesBy = people.fieldByName(QStringLiteral("Goes By")).asString();
    names.last = people.fieldByName(QStringLiteral("Last Name")).asString();
    names.familyStatus = people.fieldByName(QStringLiteral("Family Status")).asString();

    // A status without a spouse returns before any family search.
    const std::optional<QString> wanted = spouseStatus(names.familyStatus);
    if (!wanted)
        return names;
    people.setIndexName(QStringLiteral("FAMILY ID RANK ORDER"));
    // The family index and range limit the rows to this family before they are counted.
    people.setRange({names.familyId}, {names.familyId});
    // With onlyInLargerHousehold, a person alone in the family gets no spouse.
    if (onlyInLargerHousehold && people.recordCount() <= 1)
        return names;
    const int members = people.recordCount();
    people.first();
    // Skips the person and stops at the first member with the wanted status; when none has it,
    // spouse stays empty.
    for (int row = 0; row < members; ++row, people.next()) {
        const bool self = people.fieldByName(IndivIdField).asInteger() == indivId;
        if (!self && people.fieldByName(QStringLiteral("Family Status")).asString() == *wanted) {
            names.spouse = SpouseName{people.fieldByName(QStringLiteral("Title")).asString(),
                                      people.fieldByName(QStringLiteral("First Name")).asString(),
                                      people.fieldByName(QStringLiteral("Goes By")).asString()};
            break;
        }
    }
    return names;
}

} // namespace qel::members
