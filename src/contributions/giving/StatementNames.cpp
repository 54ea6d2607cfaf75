/*
 * Builds the name a statement is addressed to from a person's name parts, in the formal or
 * informal style. StatementAddressee chooses by "Address Statement To": the family name, the
 * couple that FindCouple finds and HusbandWifeName names, or the individual's own name. The
 * individual's name is also used when the couple route yields nothing. Every function works on
 * records the caller has already read and keeps no state.
 */
#include "contributions/giving/StatementNames.h"

#include "core/settings/TPreferences.h"

namespace qel::contributions {

namespace {

const QString Blank = QStringLiteral(" ");

// Each optional part is cut to 20 characters together with its joining blank, so a title that is
// already 20 characters long loses its trailing blank.
QString cut20(const QString& text)
{
    return text.left(20);
}

QString titlePart(const tNameParts& parts, bool withTitle)
{
    // The title ends in a blank so the name follows it directly: "Dr. " then "John".
    return withTitle && !parts.Title.isEmpty() ? cut20(parts.Title.str() + Blank) : QString();
}

QString middlePart(const tNameParts& parts, const tStatementNameStyle& style)
{
    // The middle name carries its own trailing blank, so when it is off or empty, "John Smith"
    // keeps a single blank between the names.
    return style.FormalMiddle && !parts.MiddleName.isEmpty() ? cut20(parts.MiddleName.str() + Blank) : QString();
}

QString suffixPart(const tNameParts& parts, const tStatementNameStyle& style)
{
    // The suffix leads with its blank because it follows the last name: "John Smith Jr.".
    return style.FormalSuffix && !parts.Suffix.isEmpty() ? cut20(Blank + parts.Suffix.str()) : QString();
}

} // namespace

void ClearNameParts(tNameParts& parts)
{
    parts = tNameParts();
}

tStatementNameStyle tStatementNameStyle::FromPreferences(const qel::core::TPreferences& preferences)
{
    return {preferences.InformalByOutput(qel::core::TPreferences::ioContributionsStatements),
            preferences.FormalAddsMiddleName(), preferences.FormalAddsSuffix()};
}

QString NameFromParts(const tNameParts& parts, bool withTitle, const tStatementNameStyle& style)
{
    // Informal names use only the title, the goes-by name and the last name ("Jack Smith"). They
    // never add the middle name or the suffix.
    if (style.Informal)
        return titlePart(parts, withTitle) + parts.GoesBy.str() + Blank + parts.LastName.str();
    return titlePart(parts, withTitle) + parts.FirstName.str() + Blank + middlePart(parts, style)
           + parts.LastName.str() + suffixPart(parts, style);
}

QString IndividualStatementName(const tGiver& giver, bool withTitle, const tStatementNameStyle& style)
{
    return NameFromParts(giver.Name, withTitle, style);
}

QString FamilyStatementName(const tGiver& giver, const tStatementNameStyle& style)
{
    // A family name never has a title: "The Jack Smith Family" in the informal style.
    return QStringLiteral("The ") + NameFromParts(giver.Name, false, style) + QStringLiteral(" Family");
}

QString CoupleStatementName(const tNameParts& husband, const tNameParts& wife, bool withTitle,
                            const tStatementNameStyle& style)
{
    // Both titles must be present for either one to print. "Mr. & Mrs. " is cut to 20 characters,
    // trailing blank included.
    const QString titles = withTitle && !husband.Title.isEmpty() && !wife.Title.isEmpty()
                               ? cut20(husband.Title.str() + QStringLiteral(" & ") + wife.Title.str() + Blank)
                               : QString();
    if (style.Informal) {
        // With titles, only the husband's name follows them ("Mr. & Mrs. Jack Smith"). Without
        // titles, both goes-by names share the husband's last name ("Jack & Jill Smith").
        if (!titles.isEmpty())
            return titles + husband.GoesBy.str() + Blank + husband.LastName.str();
        return husband.GoesBy.str() + QStringLiteral(" & ") + wife.GoesBy.str() + Blank + husband.LastName.str();
    }
    if (!titles.isEmpty())
        return titles + husband.FirstName.str() + Blank + middlePart(husband, style) + husband.LastName.str();
    // Formal names without titles read "John A & Mary B Smith", with each middle part ending in
    // its own blank. Suffixes are never added to a couple's name.
    return husband.FirstName.str() + Blank + middlePart(husband, style) + QStringLiteral("& ") + wife.FirstName.str()
           + Blank + middlePart(wife, style) + husband.LastName.str();
}

tCouple FindCouple(const QList<tGiver>& familyMembers)
{
    tCouple couple;
    // A later husband or wife replaces an earlier one, so the last of each wins; members of any
    // other status are ignored.
    for (const tGiver& member : familyMembers) {
        if (member.FamilyStatus == QLatin1String("Husband"))
            couple.Husband = member.Name;
        else if (member.FamilyStatus == QLatin1String("Wife"))
            couple.Wife = member.Name;
    }
    return couple;
}

std::optional<QString> HusbandWifeName(const tCouple& couple, bool withTitle, const tStatementNameStyle& style)
{
    // A spouse counts only when a first name is set; FindCouple leaves an empty tNameParts, which
    // has no first name, for a spouse it did not find.
    const bool husband = !couple.Husband.FirstName.isEmpty();
    const bool wife = !couple.Wife.FirstName.isEmpty();
    if (husband && wife)
        return CoupleStatementName(couple.Husband, couple.Wife, withTitle, style);
    if (husband)
        return NameFromParts(couple.Husband, withTitle, style);
    if (wife)
        return NameFromParts(couple.Wife, withTitle, style);
    return std::nullopt;
}

bool MayAddressHusbandWife(const QString& familyStatus, bool partnerCounts)
{
    return familyStatus == QLatin1String("Husband") || familyStatus == QLatin1String("Wife")
           || (partnerCounts && familyStatus == QLatin1String("Partner"));
}

QString StatementAddressee(const tGiver& giver, const QList<tGiver>& familyMembers, bool withTitle,
                           const tStatementNameStyle& style)
{
    const QString& to = giver.AddressStatementTo;
    if (to == QLatin1String("Family"))
        return FamilyStatementName(giver, style);
    // StatementAddressee always lets a partner ask for "Husband/Wife". When no husband or wife
    // with a first name is found, it falls through to the individual's name.
    if (to == QLatin1String("Husband/Wife") && MayAddressHusbandWife(giver.FamilyStatus, true)) {
        if (const auto couple = HusbandWifeName(FindCouple(familyMembers), withTitle, style))
            return *couple;
    }
    return IndividualStatementName(giver, withTitle, style);
}

} // namespace qel::contributions
