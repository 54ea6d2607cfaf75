#pragma once

// The rows that quick name entry and "new family from a member" write, and the saving of each in
// one transaction: either the whole household and its person are stored, or nothing is.

#include "members/household/HouseholdRows.h"

#include <QDate>

namespace qel::core {
class TPreferences;
}

namespace qel::members {

// What the quick name entry window holds when Save is pressed.
struct QuickEntry {
    QString title, firstName, middleName, lastName, suffix, goesBy;
    QString address1, address2, city, state, zip, homePhone; // a new household's only
    QString workPhone, cell, email;
    QString membershipStatus, affiliation, maritalStatus, familyStatus, gender;
    bool memberHousehold = false;          // a new household's only
    bool includeFamilyInDirectory = false; // a new household's only
    bool includeInDirectory = false;
    bool getsNewsletter = false;
    bool regularAttender = false;
};

// Both a first and a last name are given.
bool QuickEntryHasNames(const QuickEntry& entry);
extern const QString QuickEntryNamesMessage;

// A new household's "Family Name": last name, comma and blank, given name, shortened at its end to
// the field's width when the whole does not fit (20 + 2 + 20 characters may not). A window asks
// with FamilyNameShortenedMessage before it saves a shortened name.
int FamilyNameWidth();
QString FamilyNameOf(const QString& lastName, const QString& givenName);
bool FamilyNameFits(const QString& lastName, const QString& givenName);
QString FamilyNameShortenedMessage(const QString& lastName, const QString& givenName);

// The new household of a quick entry: "Family Name" is FamilyNameOf last name and first name.
FieldValues QuickEntryFamilyRow(const QuickEntry& entry, const qel::core::TPreferences& preferences, const QDate& today);
// The person of a quick entry in household `familyId` at `rank`; an empty Goes By takes the first name.
FieldValues QuickEntryPersonRow(const QuickEntry& entry, const qel::core::TPreferences& preferences, qint32 familyId, int rank,
                                const QDate& today);

// Saves a quick entry: a new household with the person as its first member, or (with `familyId`)
// the person as the next member of that household, whose row is left unchanged. Returns the new
// "Indiv ID Num". One transaction: a failure leaves no household and no person behind.
qint32 SaveQuickEntry(qel::db::Connection& connection, const QuickEntry& entry, std::optional<qint32> familyId,
                      const qel::core::TPreferences& preferences, const QDate& today = QDate::currentDate());

// The residence address and home phone a member takes into a new household; an unlisted number
// stays unlisted.
inline const QStringList KeptAddressFields = {"resAddress1", "resAddress2", "resCity",    "resState",
                                              "resZip",      "resDPBC",     "resMap",     "Home Phone",
                                              "Home Phone Confidential"};

// The household made for a member: "Family Name" is the person's last name, comma and blank, Goes
// By; the new-family defaults; and, when `oldFamily` is given, its residence address and home
// phone with its "Confidential" flag (not its country).
FieldValues NewFamilyFromMemberRow(const QString& lastName, const QString& goesBy,
                                   const std::optional<QVariantMap>& oldFamily, const qel::core::TPreferences& preferences,
                                   const QDate& today);

// The "Family Status" of a member who becomes the only member of a household of their own: a
// child or dependant has no head there any more, so takes the status of one who stands alone, a
// "Single Adult", or an "Independent Minor" while under 18 on `today` ("Adult Child" is grown;
// "Minor Child" without a birth date stays a minor). Any other status is kept.
QString StatusInOwnHousehold(const QString& status, const QDate& birth, const QDate& today);

// Makes person `indivId` the first member of a household of its own, in one transaction, with the
// status StatusInOwnHousehold gives; returns the new "Family ID Num". The person's former
// household keeps its other members and their ranks. A person deleted at another workstation
// meanwhile is refused by `shownName`, as the window showed them.
qint32 CreateFamilyFromMember(qel::db::Connection& connection, qint32 indivId, const QString& shownName, bool keepAddress,
                              const qel::core::TPreferences& preferences, const QDate& today = QDate::currentDate());

} // namespace qel::members
