#pragma once

// The personal and the family profile: one person's page (addresses, phones, dates, church
// information, lists and current offices) and a household's pages (addresses and each member
// with dates and lists), each with its picture. The data is read first (Load...), then drawn, so
// any window or program can print them.

#include "members/profile/RecordValues.h"

#include <array>
#include <optional>

namespace qel::db {
class Connection;
}
namespace qel::report {
class ReportCanvas;
}

namespace qel::members {

// The captions of User 1 to 4 and User Date 1 to 4, in the preferences' order.
using UserCaptions = std::array<QString, 8>;
UserCaptions CurrentUserCaptions();

// A person's list values joined by ", " (the profiles' lists).
QString FormatMenu(const QStringList& values);

// A person's lists: offices, talents, activities, User 1 and User 2 items.
struct PersonLists {
    QStringList offices, talents, activities, user1Items, user2Items;
};
PersonLists LoadPersonLists(qel::db::Connection& connection, qint32 indivId);

struct PersonalProfile {
    RecordValues person;
    RecordValues family;
    PersonLists lists;
    QStringList pastOffices;
    QList<RecordValues> offices; // current offices: Office, Position, Term Start, Term End
};

struct FamilyProfileMember {
    RecordValues person;
    PersonLists lists;
};

struct FamilyProfile {
    RecordValues family;
    QList<FamilyProfileMember> members; // in rank order
};

// Nothing when there is no such person (or household).
std::optional<PersonalProfile> LoadPersonalProfile(qel::db::Connection& connection, qint32 indivId);
std::optional<FamilyProfile> LoadFamilyProfile(qel::db::Connection& connection, qint32 familyId);

void PrintPersonalProfile(qel::report::ReportCanvas& canvas, const PersonalProfile& profile,
                          const UserCaptions& captions, const QString& picturesFolder);
void PrintFamilyProfile(qel::report::ReportCanvas& canvas, const FamilyProfile& profile, const UserCaptions& captions,
                        const QString& picturesFolder);

} // namespace qel::members
