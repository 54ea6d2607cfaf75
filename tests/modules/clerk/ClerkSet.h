/*
 * Extends MembersDataModuleTest with what the clerk tests share: SetUp fills the program-wide pick
 * lists, TearDown empties them again, and the add helpers write rows straight to the database
 * through insert().
 */
#pragma once

// The small congregation with what the clerk's report reads on top: pick lists of joining
// methods, leave reasons and member statuses, and helpers that add people, archived people and
// address-change log rows.

#include "members/MembersDataModule.h"

#include "core/picklists/PickListNames.h"
#include "support/SetUpBase.h"

#include <QDate>
#include <QVariantMap>

class ClerkSetTest : public MembersDataModuleTest {
protected:
    // The period every clerk test gathers and prints: one whole calendar year.
    static inline const QDate Start{2009, 1, 1};
    static inline const QDate End{2009, 12, 31};

    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        using qel::core::Program;
        // Program() holds these lists for every test, so they are set here and cleared again in
        // TearDown.
        Program().MembersPickList = {QStringLiteral("Active Member"), QStringLiteral("Inactive Member")};
        Program().MemStatPickList = {QStringLiteral("Active Member"), QStringLiteral("Inactive Member"), QStringLiteral("Visitor")};
        Program().JoiningPickList = {QStringLiteral("Transfer"), QStringLiteral("Profession of Faith"), QStringLiteral("Baptism")};
        Program().ArchivePickList = {QStringLiteral("Moved"), QStringLiteral("Deceased"), QStringLiteral("Transferred")};
        Program().AffiliationPickList = {QStringLiteral("Grace"), QStringLiteral("St. Mark's")};
        // TearDown leaves the affiliation choice alone, so each SetUp resets it.
        Program().AffiliationChoiceIndex = -1;
    }

    void TearDown() override
    {
        using qel::core::Program;
        // Clears the same five lists that SetUp filled, before the base fixture tears down.
        for (QStringList* list : {&Program().MembersPickList, &Program().MemStatPickList, &Program().JoiningPickList, &Program().ArchivePickList, &Program().AffiliationPickList})
            list->clear();
        MembersDataModuleTest::TearDown();
    }

public:
    // Inserts one row whose columns are the map's keys, quoted by the dialect and bound as ?
    // parameters in the map's key order, with dates bound as ISO text. Returns the highest value
    // in the key column, which is the new row's id only while ids grow with every insert.
    qint32 insert(const QString& table, const QString& key, const QVariantMap& fields)
    {
        QStringList names;
        QVariantList values;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            names << qel::db::Dialect::quote(it.key());
            values << (it.value().typeId() == QMetaType::QDate ? QVariant(it.value().toDate().toString(Qt::ISODate)) : it.value());
        }
        db.exec(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                    .arg(table, names.join(QStringLiteral(", ")),
                         QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                values);
        return stored(QStringLiteral("SELECT MAX(\"%1\") FROM \"%2\"").arg(key, table)).toInt();
    }

    qint32 addPerson(const QString& last, const QString& first, const QString& status, const QVariant& joining,
                     QVariantMap more = {})
    {
        // Keeps a Family ID Num the caller gave and otherwise files the person under family 2.
        more.insert(QStringLiteral("Family ID Num"), more.value(QStringLiteral("Family ID Num"), 2));
        more.insert(QStringLiteral("Last Name"), last);
        more.insert(QStringLiteral("First Name"), first);
        more.insert(QStringLiteral("Goes By"), first);
        more.insert(QStringLiteral("Membership Status"), status);
        // An invalid joining value leaves the column out of the insert, which gives a person
        // without a joining date.
        if (joining.isValid())
            more.insert(QStringLiteral("Joining"), joining);
        return insert(QStringLiteral("Individuals"), QStringLiteral("Indiv ID Num"), more);
    }

    qint32 addArchived(const QString& last, const QString& first, const QDate& archived, const QString& lastStatus,
                       QVariantMap more = {})
    {
        more.insert(QStringLiteral("Last Name"), last);
        more.insert(QStringLiteral("First Name"), first);
        // Goes By repeats the first name, as it does in addPerson.
        more.insert(QStringLiteral("Goes By"), first);
        more.insert(QStringLiteral("Archive Date"), archived);
        more.insert(QStringLiteral("Last Mem Stat"), lastStatus);
        return insert(QStringLiteral("Archive"), QStringLiteral("Arc ID Num"), more);
    }

    qint32 addChange(qint32 familyId, const QString& familyName, const QDate& added, QVariantMap more = {})
    {
        // The log row names its family only by id; the address change tests also use an id that
        // has no family record.
        more.insert(QStringLiteral("Family ID Num"), familyId);
        more.insert(QStringLiteral("Family Name"), familyName);
        more.insert(QStringLiteral("Date Added"), added);
        return insert(QStringLiteral("AddressChanges"), QStringLiteral("Address Change ID Num"), more);
    }
};
