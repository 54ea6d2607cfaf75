#pragma once

// The small congregation with the office pick lists, the office-terms window's module code and a
// few helpers that read and add office and committee rows.

#include "members/MembersDataModule.h"

#include "core/picklists/PickListNames.h"

#include <QVariantMap>

class OfficesSetTest : public MembersDataModuleTest {
protected:
    // A name of the whole width of an office.
    static inline const QString LongOffice = QStringLiteral("Christian Education Committee!");

    void SetUp() override
    {
        MembersDataModuleTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        using namespace qel::core;
        OfficesList = {QStringLiteral("Elder"), QStringLiteral("Deaconess"), QString(), QStringLiteral("St. Mary's Guild"),
                       LongOffice};
        OfficePositionsList = {QStringLiteral("Chair"), QStringLiteral("Member"), QStringLiteral("Secretary")};
    }

    void TearDown() override
    {
        qel::core::OfficesList.clear();
        qel::core::OfficePositionsList.clear();
        MembersDataModuleTest::TearDown();
    }

public:
    qint32 insert(const QString& table, const QString& key, const QVariantMap& fields)
    {
        QStringList names;
        QVariantList values;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            names << qel::db::Dialect::quote(it.key());
            values << (it.value().typeId() == QMetaType::QDate ? QVariant(it.value().toDate().toString(Qt::ISODate))
                                                                : it.value());
        }
        db.exec(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                    .arg(table, names.join(QStringLiteral(", ")),
                         QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                values);
        return stored(QStringLiteral("SELECT MAX(\"%1\") FROM \"%2\"").arg(key, table)).toInt();
    }

    qint32 addOffice(qint32 indivId, const QString& office, const QString& position = {}, const QVariant& termEnd = {})
    {
        QVariantMap fields{{"Indiv ID Num", indivId}, {"Office", office}, {"Position", position}};
        if (termEnd.isValid())
            fields.insert(QStringLiteral("Term End"), termEnd);
        return insert(QStringLiteral("Offices"), QStringLiteral("Offices ID Num"), fields);
    }

    qint32 addCommittee(const QString& title, const QVariantMap& more = {})
    {
        QVariantMap fields = more;
        fields.insert(QStringLiteral("Comm Title"), title);
        return insert(QStringLiteral("NomComID"), QStringLiteral("Comm ID Num"), fields);
    }

    QStringList committeeOffices(qint32 commId)
    {
        return column(QStringLiteral("SELECT \"Office\" FROM \"NomComOffices\" WHERE \"Comm ID Num\" = ? "
                                     "ORDER BY \"Comm Office ID Num\""),
                      {commId});
    }
};
