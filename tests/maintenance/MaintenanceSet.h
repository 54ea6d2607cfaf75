#pragma once

// The small congregation for the Utilities windows, on each engine, with the data module's tables
// open and linked as the main window leaves them. Every person's "Last Update" is an old date, so
// that a test sees which people a change wrote.

#include "members/MembersDataModule.h"

#include "core/settings/TPreferences.h"
#include "platform/db/Dialect.h"
#include "support/SetUpBase.h"

#include <QDate>

class MaintenanceSetTest : public MembersDataModuleTest {
protected:
    static inline const QDate OldDate{2001, 2, 3};

    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Last Update\" = ?"), {OldDate.toString(Qt::ISODate)});
        using qel::core::TPreferences;
        for (const auto& [field, caption] : {std::pair{TPreferences::ufUser1, "User 1"}, {TPreferences::ufUser2, "User 2"},
                                             {TPreferences::ufUser4, "Ethnicity"}})
            qel::core::Program().GlobalPreferences.setUserFieldCaptions(field, QString::fromLatin1(caption));
    }

    // A row written straight to the table, past the record rules; returns its key.
    qint64 insert(const QString& table, const QString& key, const QList<std::pair<QString, QVariant>>& values)
    {
        QStringList fields;
        QVariantList bound;
        for (const auto& [field, value] : values) {
            fields << field;
            bound << value;
        }
        db.exec(qel::db::Dialect::insertStatement(table, fields), bound);
        db.storedRowsChanged(table);
        return stored(QStringLiteral("SELECT MAX(\"%1\") FROM \"%2\"").arg(key, table)).toLongLong();
    }

    // A person of family 3 with an old "Last Update" and the given values.
    qint32 addPerson(const QString& first, const QString& last, const QList<std::pair<QString, QVariant>>& more = {})
    {
        QList<std::pair<QString, QVariant>> values{{QStringLiteral("Family ID Num"), 3},
                                                   {QStringLiteral("First Name"), first},
                                                   {QStringLiteral("Last Name"), last},
                                                   {QStringLiteral("Last Update"), OldDate.toString(Qt::ISODate)}};
        values << more;
        return qint32(insert(QStringLiteral("Individuals"), QStringLiteral("Indiv ID Num"), values));
    }

    void addItem(const QString& table, const QString& field, qint32 indivId, const QVariant& value)
    {
        QString key = table + QStringLiteral(" ID Num");
        insert(table, key, {{QStringLiteral("Indiv ID Num"), indivId}, {field, value}});
    }

    // A fault midway: every write of `value` into `field` of `table` fails, as a full disk would.
    void refuseWriting(const QString& table, const QString& field, const QString& value)
    {
        if (&db.dialect() == &qel::db::Dialect::postgres()) {
            db.exec(QStringLiteral("CREATE FUNCTION \"refuse_value\"() RETURNS trigger LANGUAGE plpgsql AS "
                                   "$$BEGIN IF CAST(NEW.\"%1\" AS TEXT) = '%2' THEN RAISE EXCEPTION 'disk full'; END IF; "
                                   "RETURN NEW; END$$")
                        .arg(field, value));
            db.exec(QStringLiteral("CREATE TRIGGER \"refuse_value\" BEFORE UPDATE ON \"%1\" FOR EACH ROW "
                                   "EXECUTE FUNCTION \"refuse_value\"()")
                        .arg(table));
        } else {
            db.exec(QStringLiteral("CREATE TRIGGER \"refuse_value\" BEFORE UPDATE ON \"%1\" WHEN CAST(NEW.\"%2\" AS TEXT) "
                                   "= '%3' BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                        .arg(table, field, value));
        }
    }

    QDate lastUpdate(qint32 indivId)
    {
        return QDate::fromString(
            stored(QStringLiteral("SELECT \"Last Update\" FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?"), {indivId})
                .toString(),
            Qt::ISODate);
    }

    // People whose "Last Update" is not the old date.
    QStringList touched()
    {
        return column(QStringLiteral("SELECT \"First Name\" FROM \"Individuals\" WHERE \"Last Update\" <> ? "
                                     "ORDER BY \"Indiv ID Num\""),
                      {OldDate.toString(Qt::ISODate)});
    }
};
