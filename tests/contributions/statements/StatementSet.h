/*
 * Gives every backend test of statement runs the same starting data set and choices, plus helpers
 * that add gifts and pledges and print a run. SetUp opens the data set for the backend under test,
 * declares the data-set tables on the connection, makes the set current, and only then inserts
 * rows, so the helpers depend on SetUp having run. run() prints into a new canvas through hooks
 * that collect information messages into `messages` and can stop the run early. texts() flattens
 * what run() drew.
 */
#pragma once

// A small set of givers for the statement run tests, on each engine: four people in name order
// Adams (12), Brown (40), Clark (7, whose family row is missing) and Dunn (20), the accounts
// "Tithe" and "Building Fund", a current period of March 2009 after a prior period from 1 January.

#include "contributions/statements/ContributionRun.h"
#include "core/ProgramState.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/report/ReportCanvas.h"
#include "support/DataSetFixture.h"
#include "support/ScriptedPrompts.h"

#include "../GiftRows.h"

#include <gtest/gtest.h>

class StatementSetTest : public qel::test::BackendTest {
protected:
    // The numbers are chosen so that number order (7, 12, 20, 40) differs from name order, which
    // lets a test tell the two orders apart.
    static constexpr qint32 Adams = 12;
    static constexpr qint32 Brown = 40;
    static constexpr qint32 Clark = 7;
    static constexpr qint32 Dunn = 20;

    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(set.isValid()) << qPrintable(set.error());
        set.open(db);
        db.declareTables(qel::core::schema::dataSetTables());
        set.makeCurrent();
        // This preference is program-wide state, so each test sets it again instead of relying on
        // what an earlier test left.
        qel::core::Program().GlobalPreferences.setInformalByOutput(qel::core::TPreferences::ioContributionsStatements, false);
        addFamily(1, "12 Elm St", "", "Springfield", "IL", "62701");
        addFamily(2, "40 Oak Ave", "Apt 3", "Chatham", "IL", "62629");
        addFamily(3, "20 Pine Ln", "", "Auburn", "IL", "62615");
        // Only Adams gets an envelope number (101); the other givers are stored with 0.
        addPerson(Adams, 1, "Jane", "Adams", 101);
        addPerson(Brown, 2, "Bob", "Brown", 0);
        // No addFamily call makes family 99, and that is what leaves Clark without a family row.
        addPerson(Clark, 99, "Carl", "Clark", 0);
        addPerson(Dunn, 3, "Dana", "Dunn", 0);
        // The report date falls after the period end, and the prior period runs from 1 January up
        // to the current period's start.
        choices.reportDate = QDate(2009, 4, 2);
        choices.priorStart = QDate(2009, 1, 1);
        choices.periodStart = QDate(2009, 3, 1);
        choices.periodEnd = QDate(2009, 3, 31);
        choices.returnAddress = {QStringLiteral("First Church"), QStringLiteral("1 Church Rd"),
                                 QStringLiteral("Springfield, IL 62701"), QStringLiteral("217-555-0100")};
        choices.accounts = {QStringLiteral("Tithe"), QStringLiteral("Building Fund")};
    }

    void addFamily(qint32 id, const char* street, const char* street2, const char* city, const char* state,
                   const char* zip)
    {
        // The family name comes from the number, so id 2 gives "Family 2". An empty street2 is
        // stored as an empty string.
        db.exec(QStringLiteral("INSERT INTO \"FamilyRecords\" (\"Family ID Num\", \"Family Name\", \"resAddress1\", "
                               "\"resAddress2\", \"resCity\", \"resState\", \"resZip\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {id, QStringLiteral("Family %1").arg(id), QString::fromLatin1(street), QString::fromLatin1(street2),
                 QString::fromLatin1(city), QString::fromLatin1(state), QString::fromLatin1(zip)});
    }

    void addPerson(qint32 id, qint32 family, const char* first, const char* last, qint32 envelope)
    {
        // Family rank 1 and the statement address 'Individual' are fixed for every person, and
        // Goes By repeats the first name.
        db.exec(QStringLiteral("INSERT INTO \"Individuals\" (\"Indiv ID Num\", \"Family ID Num\", \"Family Rank Order\", "
                               "\"First Name\", \"Goes By\", \"Last Name\", \"Env Num\", \"Address Statement To\") "
                               "VALUES (?, ?, 1, ?, ?, ?, ?, 'Individual')"),
                {id, family, QString::fromLatin1(first), QString::fromLatin1(first), QString::fromLatin1(last),
                 envelope});
    }

    qint64 gift(qint32 giver, const QDate& date, const QList<std::pair<QString, const char*>>& splits,
                const char* storedTotal = nullptr)
    {
        // Callers use the returned number as the gift's Con ID Num when they change its splits
        // afterwards.
        return addGift(db, giver, date, splits, storedTotal);
    }

    void pledge(qint32 giver, int year, const char* account, const char* amount, const char* interval = "Weekly")
    {
        // The pledge is written through a Table row (open, append, set values, post) instead of
        // SQL; amounts and interval go in as text.
        qel::db::Table row(db, *db.catalogueTable(QStringLiteral("ContribPledges")));
        row.open();
        row.append();
        row.setValue(QStringLiteral("Indiv ID Num"), giver);
        row.setValue(QStringLiteral("Pledge Year"), year);
        row.setValue(QStringLiteral("Pledge Account"), QString::fromLatin1(account));
        row.setValue(QStringLiteral("Pledge Amount"), QString::fromLatin1(amount));
        row.setValue(QStringLiteral("Pledge Interval"), QString::fromLatin1(interval));
        row.post();
    }

    // The run onto a recorded document.
    const qel::report::ReportDocument& run()
    {
        // A new canvas on each call keeps pages from an earlier run out of the document this
        // returns.
        canvas = std::make_unique<qel::report::ReportCanvas>();
        messages.clear();
        qel::contributions::StatementRunHooks hooks;
        hooks.information = [this](const QString& text) { messages << text; };
        // `begun` lives on this call's stack and the hooks capture it by reference, so they are
        // only usable while PrintStatements runs. With stopAfter 2, keepGoing becomes false once
        // counted has reported 2 or more; with -1 it never stops the run.
        int begun = 0;
        hooks.counted = [&begun](qint32 count) { begun = count; };
        hooks.keepGoing = [&] { return stopAfter < 0 || begun < stopAfter; };
        result = qel::contributions::PrintStatements(*canvas, db, choices, hooks);
        return canvas->document();
    }

    // Every text printed, in order, over all pages.
    QStringList texts()
    {
        // Each call prints the run again, so any change to the choices or rows since the last call
        // shows up.
        const qel::report::ReportDocument& doc = run();
        QStringList all;
        for (int page = 0; page < doc.pageCount(); ++page)
            for (const qel::report::Primitive* item : doc.texts(page))
                all << item->text;
        return all;
    }

    // Expected amounts are turned into the text form toCurrencyText gives, so they compare with
    // printed figures as text.
    static QString cash(const char* amount) { return money(amount).toCurrencyText(); }

    qel::test::ScriptedPrompts prompts;
    // The data set is built from the test parameter, so each backend gets its own.
    qel::test::DataSetFixture set{GetParam()};
    qel::db::Connection db;
    qel::contributions::StatementRunChoices choices;
    std::unique_ptr<qel::report::ReportCanvas> canvas;
    qel::contributions::StatementRunResult result;
    QStringList messages;
    int stopAfter = -1;
};
