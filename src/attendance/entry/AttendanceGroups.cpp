/*
 * Maps each AttendanceGroup to the texts, second-list items and person query that the attendance
 * windows use. The text functions take user-field captions from the global preferences and cut the
 * results to fixed widths. GroupListItems and StoredUserDates supply what the second list offers.
 * GroupSelect builds the Individuals query, joining a detail table through joinedItem for the item
 * groups, and AffiliationFilter can narrow it further. The functions keep no state of their own:
 * every call reads Program() or the given connection afresh.
 */
#include "attendance/entry/AttendanceGroups.h"

#include "core/ProgramState.h"
#include "core/OlderSetDates.h"
#include "core/schema/CommonNames.h"
#include "core/settings/TPreferences.h"
#include "members/quicklist/QuickListRows.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/text/ShortDate.h"

using namespace qel::core;
using namespace qel::members;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Select;

namespace qel::attendance {

using qel::core::schema::IndivIdField;
using qel::core::schema::PersonTable;

namespace {

QString I(QAnyStringView field) { return PersonTable + QLatin1Char('.') + field.toString(); }

// The second table of a group and the field that holds the chosen item.
struct JoinedItem {
    const char* table;
    const char* field;
};

// Only groups stored in a separate table keyed by person get a join. The remaining groups filter
// on columns of the person table, or not at all.
std::optional<JoinedItem> joinedItem(AttendanceGroup group)
{
    switch (group) {
    case AttendanceGroup::Offices: return JoinedItem{"Offices", "Office"};
    case AttendanceGroup::Talents: return JoinedItem{"Talents", "Talent"};
    case AttendanceGroup::Activities: return JoinedItem{"Activities", "Activity"};
    case AttendanceGroup::User1: return JoinedItem{"User1", "User 1 Item"};
    case AttendanceGroup::User2: return JoinedItem{"User2", "User 2 Item"};
    case AttendanceGroup::QuickListCategory: return JoinedItem{"QuickList", "QLCat"};
    default: return std::nullopt;
    }
}

} // namespace

QString UserFieldCaption(AttendanceGroup group)
{
    switch (group) {
    case AttendanceGroup::User1: return Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser1);
    case AttendanceGroup::User2: return Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser2);
    // The user-date captions follow ufUserDate1 in order, so UserDate3 (number 2) reads the
    // caption at ufUserDate1 + 2.
    default: return Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUserDate1 + UserDateNumber(group));
    }
}

bool GroupHasItems(AttendanceGroup group)
{
    // The user-date groups count as having items too: their second list holds the stored dates.
    return group != AttendanceGroup::AllNames && group != AttendanceGroup::RegularAttenders
        && group != AttendanceGroup::EverySSClass;
}

bool GroupTakesSeveralItems(AttendanceGroup group)
{
    return group == AttendanceGroup::SSClass;
}

bool IsUserDateGroup(AttendanceGroup group)
{
    return group >= AttendanceGroup::UserDate1 && group <= AttendanceGroup::UserDate4;
}

int UserDateNumber(AttendanceGroup group)
{
    // Relies on the four user-date enumerators being consecutive: UserDate1 is 10, so UserDate3
    // gives 12 - 10 = 2 and the field "User Date 3".
    return int(group) - int(AttendanceGroup::UserDate1);
}

QString UserDateField(AttendanceGroup group)
{
    return QStringLiteral("User Date %1").arg(UserDateNumber(group) + 1);
}

QString GroupItemText(AttendanceGroup group)
{
    switch (group) {
    case AttendanceGroup::AllNames: return QStringLiteral("All names");
    case AttendanceGroup::RegularAttenders: return QStringLiteral("Regular attenders");
    case AttendanceGroup::SSClass: return QStringLiteral("SS Class/Division names");
    case AttendanceGroup::MembershipStatus: return QStringLiteral("Membership Status names");
    case AttendanceGroup::Offices: return QStringLiteral("Offices");
    case AttendanceGroup::Talents: return QStringLiteral("Talents");
    case AttendanceGroup::Activities: return QStringLiteral("Activities");
    case AttendanceGroup::QuickListCategory: return QStringLiteral("Quick List Category");
    case AttendanceGroup::EverySSClass: return QStringLiteral("Every SS Class/Division");
    // Covers User1, User2 and the date groups, cut to 18 characters. A caption of "Ministry Team"
    // gives "Ministry Team names" (19 characters), shown as "Ministry Team name".
    default: return (UserFieldCaption(group) + QStringLiteral(" names")).left(18);
    }
}

QString GroupListHeading(AttendanceGroup group)
{
    switch (group) {
    case AttendanceGroup::AllNames:
    case AttendanceGroup::RegularAttenders:
    case AttendanceGroup::EverySSClass: return QString();
    case AttendanceGroup::SSClass: return QStringLiteral("Select SS Class/Division");
    case AttendanceGroup::MembershipStatus: return QStringLiteral("Select Membership Status");
    case AttendanceGroup::Offices: return QStringLiteral("Select Office");
    case AttendanceGroup::Talents: return QStringLiteral("Select Talent");
    case AttendanceGroup::Activities: return QStringLiteral("Select Activity");
    case AttendanceGroup::User1:
    // "Select " takes 7 of the 19 characters, so only the first 12 characters of the caption
    // survive.
    case AttendanceGroup::User2: return (QStringLiteral("Select ") + UserFieldCaption(group)).left(19);
    case AttendanceGroup::QuickListCategory: return QStringLiteral("Select Quick List Category");
    // For the user-date groups, 24 characters in all. Any caption longer than 12 characters loses
    // part of " Date" first.
    default: return (QStringLiteral("Select ") + UserFieldCaption(group) + QStringLiteral(" Date")).left(24);
    }
}

QString GroupHeading(AttendanceGroup group, const QString& item)
{
    const QString processing = QStringLiteral("Processing ");
    switch (group) {
    case AttendanceGroup::AllNames: return QStringLiteral("Processing all names");
    case AttendanceGroup::RegularAttenders: return QStringLiteral("Processing regular attenders");
    case AttendanceGroup::SSClass:
    case AttendanceGroup::EverySSClass:
    case AttendanceGroup::MembershipStatus:
    case AttendanceGroup::User1:
    case AttendanceGroup::User2: return processing + item;
    case AttendanceGroup::Offices:
    case AttendanceGroup::Talents:
    case AttendanceGroup::Activities: return processing + item + QStringLiteral("...");
    case AttendanceGroup::QuickListCategory: return processing + item + QStringLiteral(" Quick List");
    // Only the caption part is cut to 32 characters ("Processing " is 11 of them, leaving 21 for
    // the caption). The " date of " and the item are then always added in full.
    default: return (processing + UserFieldCaption(group)).left(32) + QStringLiteral(" date of ") + item;
    }
}

QString NoDatesSavedText(AttendanceGroup group)
{
    // "No dates saved in the " takes 22 characters and " field." takes 7, so any caption longer
    // than 12 characters starts cutting off the closing " field.".
    return (QStringLiteral("No dates saved in the ") + UserFieldCaption(group) + QStringLiteral(" field.")).left(41);
}

QStringList GroupListItems(qel::db::Connection& connection, AttendanceGroup group)
{
    switch (group) {
    case AttendanceGroup::SSClass: return Program().SSPickList;
    case AttendanceGroup::MembershipStatus: return Program().MemStatPickList;
    case AttendanceGroup::Offices: return Program().OfficesPickList;
    case AttendanceGroup::Talents: return Program().TalentsPickList;
    case AttendanceGroup::Activities: return Program().ActivitiesPickList;
    case AttendanceGroup::User1: return Program().User1PickList;
    case AttendanceGroup::User2: return Program().User2PickList;
    // Quick-list categories are the one list read from the data set itself; the others are the
    // pick lists already held in Program().
    case AttendanceGroup::QuickListCategory: return quicklist::Categories(connection);
    default: return {};
    }
}

QList<QDate> StoredUserDates(qel::db::Connection& connection, AttendanceGroup group)
{
    const QString field = UserDateField(group);
    Select s(connection, PersonTable);
    // Distinct, so a date shared by many people appears once. Only dates greater than
    // NoDateOfOlderSets are listed.
    s.column(field).distinct().where(Filter::where(field, Op::Greater, qel::core::NoDateOfOlderSets));
    qel::db::Query dates(connection);
    dates.setSelect(s);
    // Sorted on the date field itself, so the second list shows the dates in date order.
    dates.setSortOrder({field});
    dates.open();
    QList<QDate> found;
    for (dates.first(); !dates.eof(); dates.next())
        found << dates.value(field).toDate();
    return found;
}

Select GroupSelect(const qel::db::Connection& connection, AttendanceGroup group, const QVariant& item)
{
    Select s(connection, PersonTable);
    const auto joined = joinedItem(group);
    if (joined) {
        const QString table = QString::fromLatin1(joined->table);
        // Joins the detail table on its Indiv ID against the qualified person key. A person gets
        // one result row for each matching detail row.
        s.join(table, table, IndivIdField, I(IndivIdField));
    }
    for (const QString& field : {QStringLiteral("Family ID Num"), IndivIdField, QStringLiteral("Last Name"),
                                 QStringLiteral("Goes By"), QStringLiteral("First Name"), QStringLiteral("Title"),
                                 QStringLiteral("Suffix"), QStringLiteral("Affiliation")})
        s.column(I(field));
    // Every branch filters on the bound `item`, never on text spliced into the statement. AllNames
    // adds no filter at all.
    switch (group) {
    case AttendanceGroup::AllNames: break;
    case AttendanceGroup::RegularAttenders:
        s.where(Filter::where(I("Regular Attender"), Op::Equal, true));
        break;
    case AttendanceGroup::SSClass:
    // EverySSClass filters exactly as SSClass does; its callers run it once per class.
    case AttendanceGroup::EverySSClass: s.where(Filter::where(I("SS Dept"), Op::Equal, item)); break;
    case AttendanceGroup::MembershipStatus: s.where(Filter::where(I("Membership Status"), Op::Equal, item)); break;
    case AttendanceGroup::UserDate1:
    case AttendanceGroup::UserDate2:
    case AttendanceGroup::UserDate3:
    case AttendanceGroup::UserDate4:
        // The item is converted to a date for this comparison, so the caller must pass a QDate or
        // a value convertible to one.
        s.where(Filter::where(PersonTable + QLatin1Char('.') + UserDateField(group), Op::Equal, item.toDate()));
        break;
    default:
        // Reached only by Offices, Talents, Activities, User1, User2 and QuickListCategory.
        // joinedItem gives each of these a table, so `joined` is set here.
        s.where(Filter::where(QString::fromLatin1(joined->table) + QLatin1Char('.') + QLatin1String(joined->field),
                              Op::Equal, item));
        break;
    }
    return s;
}

Filter AffiliationFilter(const QString& affiliation)
{
    // The field is left unqualified, so it names the person table's Affiliation column in the
    // query it is applied to.
    return Filter::where(QStringLiteral("Affiliation"), Op::Equal, affiliation, qel::db::TextCase::Insensitive);
}

} // namespace qel::attendance
