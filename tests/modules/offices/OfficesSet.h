/*
 * Fixture base shared by the offices tests. It fills the global offices and office-positions pick
 * lists before each test and empties them afterwards, so no other suite sees them. Its helpers
 * insert Offices and NomComID rows and return their new IDs, and read a committee's offices back
 * in the order they were added. The offices list holds an empty item between real ones, so code
 * that walks the list has to skip blanks.
 */
#pragma once

// The clerk's small congregation with the office pick lists, the office-terms window's module code and a
// few helpers that read and add office and committee rows.

#include "../clerk/ClerkSet.h"

#include "core/picklists/PickListNames.h"
#include "support/SetUpBase.h"

class OfficesSetTest : public ClerkSetTest {
protected:
    // A name of the whole width of an office.
    static inline const QString LongOffice = QStringLiteral("Christian Education Committee!");

    void SetUp() override
    {
        QEL_SET_UP_BASE(ClerkSetTest);
        // The empty QString is a blank entry of the pick list; AddAllOffices is expected to leave
        // it out.
        qel::core::OfficesList = {QStringLiteral("Elder"), QStringLiteral("Deaconess"), QString(), QStringLiteral("St. Mary's Guild"),
                                  LongOffice};
        qel::core::OfficePositionsList = {QStringLiteral("Chair"), QStringLiteral("Member"), QStringLiteral("Secretary")};
    }

    void TearDown() override
    {
        qel::core::OfficesList.clear();
        qel::core::OfficePositionsList.clear();
        ClerkSetTest::TearDown();
    }

public:
    // Term End is written only when a valid value is given, so without it the column keeps what
    // the table gives by default; the position is always written, as an empty string when none is
    // given.
    qint32 addOffice(qint32 indivId, const QString& office, const QString& position = {}, const QVariant& termEnd = {})
    {
        QVariantMap fields{{"Indiv ID Num", indivId}, {"Office", office}, {"Position", position}};
        if (termEnd.isValid())
            fields.insert(QStringLiteral("Term End"), termEnd);
        return insert(QStringLiteral("Offices"), QStringLiteral("Offices ID Num"), fields);
    }

    // The title is inserted after the extra fields, so it replaces any "Comm Title" in more.
    qint32 addCommittee(const QString& title, const QVariantMap& more = {})
    {
        QVariantMap fields = more;
        fields.insert(QStringLiteral("Comm Title"), title);
        return insert(QStringLiteral("NomComID"), QStringLiteral("Comm ID Num"), fields);
    }

    // Ordering by the offices' own ID gives the order in which they were added.
    QStringList committeeOffices(qint32 commId)
    {
        return column(QStringLiteral("SELECT \"Office\" FROM \"NomComOffices\" WHERE \"Comm ID Num\" = ? "
                                     "ORDER BY \"Comm Office ID Num\""),
                      {commId});
    }
};
