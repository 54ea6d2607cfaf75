#pragma once

// The small congregation, on each engine, with the program's data module and record rules, the family and people
// tables open and linked as the main window leaves them, and a scripted prompt service.

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/rules/RecordRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Table.h"
#include "support/DataSetFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

// The set itself, for fixtures of their own (one engine, real message boxes): openSet() in SetUp,
// closeSet() in TearDown.
class MembersDataModule {
public:
    explicit MembersDataModule(qel::test::Backend backend) : set(backend) {}

    void openSet()
    {
        ASSERT_TRUE(set.isValid()) << qPrintable(set.error());
        ASSERT_TRUE(set.seedSmallCongregation()) << qPrintable(set.error());
        set.open(db);
        set.makeCurrent();
        dm = std::make_unique<qel::core::TDM>(db);
        qel::core::InstallRecordRules(*dm);
        qel::core::Program().SystemDir = programFolder.path();
        qel::core::Program().UserGroup = QStringLiteral("Administrators");
        qel::core::Program().ActiveModule = qel::core::amNamesEntry;
        family().setIndexName(QStringLiteral("Family ID Num Order"));
        family().open();
        person().setIndexName(QStringLiteral("Family ID Rank Order"));
        person().setMasterLink(family(), QStringLiteral("Family ID Num"));
        person().open();
    }

    void closeSet()
    {
        dm.reset();
        db.close();
    }

    qel::db::Table& family() { return *dm->tbFamilyInfo; }
    qel::db::Table& person() { return *dm->tbIndivInfo; }

    // What another window may leave on the shared people table: a filter that hides most of them.
    void leavePeopleFiltered()
    {
        person().setFilter(qel::db::Filter::where(QStringLiteral("Last Name"), qel::db::Op::Equal, QStringLiteral("Baker")));
        person().setFiltered(true);
    }

    void goToPerson(qint32 familyId, qint32 indivId)
    {
        ASSERT_TRUE(family().findKey({familyId}));
        ASSERT_TRUE(person().locate({QStringLiteral("Indiv ID Num")}, {indivId}));
    }

    // Adds a row of `fields` to `table`, as rows stand in the set before a window opens.
    void insert(const QString& table, const QVariantMap& fields)
    {
        QStringList names;
        QVariantList values;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            names << qel::db::Dialect::quote(it.key());
            values << it.value();
        }
        db.exec(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                    .arg(table, names.join(QStringLiteral(", ")),
                         QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                values);
    }

    QVariant stored(const QString& sql, const QVariantList& values = {}) { return db.scalar(sql, values); }
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& values = {})
    {
        return stored(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2").arg(table, where), values).toInt();
    }
    QStringList column(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery rows = db.exec(sql, values);
        QStringList texts;
        while (rows.next())
            texts << rows.value(0).toString();
        return texts;
    }

    qel::test::DataSetFixture set;
    qel::test::TempFolder programFolder;
    qel::db::Connection db;
    std::unique_ptr<qel::core::TDM> dm;
};

// On each engine, with a scripted prompt service.
class MembersDataModuleTest : public qel::test::BackendTest, public MembersDataModule {
protected:
    MembersDataModuleTest() : MembersDataModule(GetParam()) {}

    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_NO_FATAL_FAILURE(openSet());
    }

    void TearDown() override { closeSet(); }

    qel::test::ScriptedPrompts prompts;
};
