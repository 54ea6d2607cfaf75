#pragma once

#include "printing/outputs/PrintRunChoices.h"
#include "printing/selection/SelectionOptions.h"
#include "printing/text/PersonRecords.h"

#include "platform/db/HeldRows.h"
#include "platform/db/RowsByKey.h"
#include "platform/db/SelectStatement.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace qel::db {
class Connection;
}

namespace qel::printing {

// A family's addresses and home phone as the name printouts read them.
struct FamilyAddressRow {
    struct Address {
        QString address1, address2, city, state, zip, deliveryPoint, mapCode, country;
    };
    Address residence, mailing, alternate;
    QString homePhone;
    bool homePhoneConfidential = false;
};

// A person as the couple lines and the secondary filters read them.
struct PersonRow {
    PersonNameRecord name;  // name parts as stored, status, phones
    std::array<QDate, 10> dates;  // Birth, Anniversary, Baptism, Joining, Last Visit, User Date 1 to 4, Last Update
};

// The date columns of a person, in the order of PersonRow::dates.
inline constexpr std::array<const char*, 10> PersonDateColumns = DateCriterionFields;

// The lookups a print run makes beside its selection: families, the members of a family, a
// person's detail items, visits and attendance. Each reads with its own statement, so the shared
// tables of the data module keep their rows, indexes and links; families and their members are
// read a batch of the expected families at a time, and only the last few batches are held.
class PersonLookups {
public:
    explicit PersonLookups(qel::db::Connection& connection,
                           FamilyStatusSource statusSource = FamilyStatusSource::Individuals);

    // The families the run will look up, in the order it walks them (repeats allowed): a family
    // not yet read is then read with the next of them, one statement a batch rather than a name.
    void expectFamilies(const QList<qint32>& familyIds);
    // The families the run looks up, in its order: what another reader of the run's households
    // reads with a family (RowsByKey::batchFrom, HeldRows::get).
    const qel::db::RowsByKey& familiesAhead() const { return ahead_; }

    // What family() and familyMembers() (and person()) give stays valid until the next family
    // they were not holding is asked of the same one.
    const FamilyAddressRow* family(qint32 familyId);
    // The family's people in rank order.
    const QList<PersonRow>& familyMembers(qint32 familyId);
    const PersonRow* person(qint32 familyId, qint32 personId);

    enum class DetailList { Offices, Talents, Activities, User1, User2 };
    QStringList detailItems(DetailList list, qint32 personId);
    // Every person's items of the list by "Indiv ID Num", in no set order: one statement for a
    // run that lists the items of many households.
    QHash<qint32, QStringList> allDetailItems(DetailList list);

    // A person's visits in date order (visits without a date first, equal dates as entered).
    struct Visit {
        QDate date;
        QString visitor;
        QString type;
        QString comments;
    };
    QList<Visit> visits(qint32 personId);

    // A person's current, past and wished-for offices in office order (wished-for: as entered).
    enum class OfficeList { Current, Past, Interested };
    struct OfficeTerm {
        QString office, position;
        QDate termStart, termEnd;  // null when empty; the wished-for offices have none
    };
    QList<OfficeTerm> officeTerms(OfficeList list, qint32 personId);

    struct Attendance {
        QDate date;
        QString event;
    };
    QList<Attendance> attendance(qint32 personId);

    // Why the user's group may not read a field (the comment fields of "General Access"); nothing
    // when it may.
    std::optional<QString> readRefusal(const QString& table, const QString& field) const;

    // Forgets what was read (a new run, or the data changed).
    void clear();

private:
    void readFamilies(const QList<qint32>& familyIds);
    void readMembers(const QList<qint32>& familyIds);

    qel::db::Connection& connection_;
    // The reads by key, each made into its statement at its first run.
    qel::db::SelectStatement familiesRead_;
    qel::db::SelectStatement membersRead_;
    std::vector<qel::db::SelectStatement> detailReads_;  // by DetailList
    qel::db::SelectStatement visitsRead_;
    std::vector<qel::db::SelectStatement> officeReads_;  // by OfficeList
    qel::db::SelectStatement attendanceRead_;
    // The rows of the families the run reaches, read a batch at a time.
    qel::db::HeldRows<std::optional<FamilyAddressRow>> families_;
    qel::db::HeldRows<QList<PersonRow>> members_;
    qel::db::RowsByKey ahead_;
    std::optional<bool> hasVisits_;  // older sets lack the visits table
};

// A stored date as a QDate (ISO text or a date value); null when empty or the older sets'
// 12/30/1899 for none.
QDate StoredDate(const QVariant& value);

} // namespace qel::printing
