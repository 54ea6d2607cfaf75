#pragma once

// The name under which a giver receives a statement: the individual, the family, or husband and
// wife together, formal or informal as the preferences say. Plain functions over records: the
// caller reads the people (see GiverRecords.h for the reading from the tables).

#include "platform/text/LimitedText.h"

#include <QList>
#include <QString>

#include <optional>

namespace qel::core {
class TPreferences;
}

namespace qel::contributions {

// The six name fields of a person, each cut to 20 characters.
struct tNameParts {
    qel::text::LimitedText<20> Title;
    qel::text::LimitedText<20> FirstName;
    qel::text::LimitedText<20> MiddleName;
    qel::text::LimitedText<20> GoesBy;
    qel::text::LimitedText<20> LastName;
    qel::text::LimitedText<20> Suffix;

    bool operator==(const tNameParts&) const = default;
};

void ClearNameParts(tNameParts& parts);

// How statement names are written: the contributions name style and the formal-name additions.
struct tStatementNameStyle {
    bool Informal = false;
    bool FormalMiddle = false; // formal names add the middle name
    bool FormalSuffix = false; // formal names add the suffix

    static tStatementNameStyle FromPreferences(const qel::core::TPreferences& preferences);
};

// What the statement routines read of a person.
struct tGiver {
    qint32 IndivID = 0;
    qint32 FamilyID = 0;
    tNameParts Name;
    QString FamilyStatus;
    QString AddressStatementTo;
    qint32 EnvNum = 0;
};

// "Title" + blank when asked for; "Goes By Last" (informal) or "First Middle Last Suffix" (formal).
QString NameFromParts(const tNameParts& parts, bool withTitle, const tStatementNameStyle& style);
QString IndividualStatementName(const tGiver& giver, bool withTitle, const tStatementNameStyle& style);
// "The ... Family", never with a title.
QString FamilyStatementName(const tGiver& giver, const tStatementNameStyle& style);
// "Mr. & Mrs. John Smith", "John & Mary Smith"; a missing title drops both.
QString CoupleStatementName(const tNameParts& husband, const tNameParts& wife, bool withTitle,
                            const tStatementNameStyle& style);

// The husband and wife found among a family's members (the last of each when there are more).
struct tCouple {
    tNameParts Husband;
    tNameParts Wife;
};
tCouple FindCouple(const QList<tGiver>& familyMembers);

// The couple's name, or the one spouse's, or nothing when the family has neither.
std::optional<QString> HusbandWifeName(const tCouple& couple, bool withTitle, const tStatementNameStyle& style);

// Whether "Address Statement To" may be "Husband/Wife" for a person of this family status: a
// husband or a wife (and, on statements, a partner), never an empty status.
bool MayAddressHusbandWife(const QString& familyStatus, bool partnerCounts);

// The statement addressee of `giver` by "Address Statement To": the individual (also when empty,
// unknown, or Husband/Wife for someone who is neither), the family, or husband and wife; a
// family without a husband or wife gives the individual's own name.
QString StatementAddressee(const tGiver& giver, const QList<tGiver>& familyMembers, bool withTitle,
                           const tStatementNameStyle& style);

} // namespace qel::contributions
