/*
 * Opens the statement that BuildInterestFileStatement makes for an InterestSelection on each
 * backend and compares the "Indiv ID Num" values it returns, in order, with ProspectPrintSet's
 * people. The cases cover the all-names order and typed criteria that match without case and treat
 * wildcard signs and operators as plain text. They also cover chosen people given as keys, and the
 * agreement between the statement and the PrintableProspects filter the chooser uses.
 */
#include "ProspectPrintSet.h"

#include "prospects/print/InterestFileSelection.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace qel::printing;
using namespace qel::prospects;

namespace {

class InterestFileSelectionTest : public qel::test::BackendTest {
protected:
    void SetUp() override { QEL_REQUIRE_BACKEND(); }

    // The "Indiv ID Num" of every row the statement selects, in its order.
    QList<qint32> selected(const InterestSelection& s)
    {
        // Reads the rows straight through, keeping the statement's own order.
        qel::db::Query q(data.db);
        OpenSelection(q, BuildInterestFileStatement(data.db, s));
        QList<qint32> ids;
        for (; !q.eof(); q.next())
            ids << q.value(QStringLiteral("Indiv ID Num")).toInt();
        return ids;
    }

    // Only the criteria are set; the mode stays at the selection's default.
    InterestSelection fields(InterestCriteria criteria)
    {
        InterestSelection s;
        s.criteria = std::move(criteria);
        return s;
    }

    ProspectPrintSet data{GetParam()};
};

TEST_P(InterestFileSelectionTest, EveryoneWithAProspectRowByLastAndFirstName)
{
    // By first names, not Goes By: Jonathan, Mary, Thomas; Elizabeth, Karen, Patricia, ...
    const QList<qint32> everyone{data.gary, data.ann,   data.kim,   data.john, data.mary, data.tommy,
                                 data.liz,  data.karen, data.pat,   data.tim,  data.bill};
    // Last names sort Gone, Lee, Park, Smith, White, so Kim Park comes between the Lees and the
    // Smiths although she is in the Lee family.
    InterestSelection all;
    all.mode = FirstStep::AllNames;
    // Gary's family was transferred into the membership, but he keeps his prospect row; the member
    // Mo has none and never appears. No ticked box selects everyone too.
    EXPECT_EQ(selected(all), everyone);
    EXPECT_EQ(selected(fields({})), everyone);
    // Every output form's statement opens and keeps that order.
    for (int form = 0; form < InterestOutputFormCount; ++form) {
        all.outputForm = *InterestOutputFormOf(form);
        EXPECT_EQ(selected(all), everyone) << "form " << form;
    }
}

TEST_P(InterestFileSelectionTest, TypedCriteriaAreBoundAndCompareWithoutCase)
{
    struct Case {
        const char* what;
        InterestCriteria criteria;
        QList<qint32> expected;
    };
    // Matching is by contained text, not by pattern: "Bible" finds "Bible study" and "MEMBER"
    // finds the inside of "Membership". A "%" source and the decisions "*" and "B_ptism" find
    // nothing, and "Baptism OR Membership" finds only Karen's item of that text. Two boxes must
    // both match, and nobody with Pastor O'Neil came by walk-in.
    const Case cases[] = {
        {"source in lower case", {.source = QStringLiteral("walk-in")}, {data.john}},
        {"apostrophe", {.source = QStringLiteral("friend's invitation")}, {data.ann, data.kim}},
        {"apostrophe in a contact", {.pastoralContact = QStringLiteral("PASTOR O'NEIL")}, {data.ann}},
        {"two boxes", {.pastoralContact = QStringLiteral("pastor o'neil"), .source = QStringLiteral("walk-in")}, {}},
        {"a wildcard is a character", {.source = QStringLiteral("%")}, {}},
        {"degree", {.degree = QStringLiteral("high")}, {data.john}},
        {"decision, one item of several", {.decision = QStringLiteral("bible study")}, {data.mary}},
        {"decision, in several people's items", {.decision = QStringLiteral("Baptism")}, {data.mary, data.karen}},
        {"part of an item", {.decision = QStringLiteral("Bible")}, {data.mary}},
        {"part of an item, within a word", {.decision = QStringLiteral("MEMBER")}, {data.karen}},
        {"percent sign", {.decision = QStringLiteral("100%")}, {data.kim}},
        {"percent sign, whole item", {.decision = QStringLiteral("100% sure")}, {data.kim}},
        {"OR is a word", {.decision = QStringLiteral("Baptism OR Membership")}, {data.karen}},
        {"star", {.decision = QStringLiteral("*")}, {}},
        {"underscore", {.decision = QStringLiteral("B_ptism")}, {}},
        {"apostrophe in a decision", {.decision = QStringLiteral("Pastor's class")}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selected(fields(c.criteria)), c.expected) << c.what;
}

TEST_P(InterestFileSelectionTest, ChosenPeopleAsAListOfKeys)
{
    InterestSelection chosen;
    chosen.mode = FirstStep::Individuals;
    chosen.chosenIds = {data.mary, data.john, data.mary, data.gary, data.mo};
    // Repeated once, in name order; the member has no prospect row to print.
    EXPECT_EQ(selected(chosen), (QList<qint32>{data.gary, data.john, data.mary}));
    chosen.chosenIds.clear();
    // An empty list of keys selects all eleven prospect rows.
    EXPECT_EQ(selected(chosen).size(), 11);
    // The criteria of the field boxes play no part in the other modes.
    chosen.chosenIds = {data.tommy};
    chosen.criteria.source = QStringLiteral("Walk-in");
    EXPECT_EQ(selected(chosen), QList<qint32>{data.tommy});
}

TEST_P(InterestFileSelectionTest, TheChooserOffersThePeopleTheStatementPrints)
{
    // Reads the Individuals table through the PrintableProspects filter, the rows the chooser
    // offers, and compares them with the statement's rows as sets, ignoring order.
    qel::db::Table people(data.db, *data.db.catalogueTable(QStringLiteral("Individuals")));
    people.setFilter(PrintableProspects(data.db));
    people.setFiltered(true);
    people.open();
    QSet<qint32> offered;
    for (people.first(); !people.eof(); people.next())
        offered.insert(people.value(QStringLiteral("Indiv ID Num")).toInt());
    InterestSelection all;
    all.mode = FirstStep::AllNames;
    const QList<qint32> printable = selected(all);
    EXPECT_EQ(offered, QSet<qint32>(printable.begin(), printable.end()));
}

// Runs each test once per backend.
QEL_ON_EVERY_BACKEND(InterestFileSelectionTest);

} // namespace
