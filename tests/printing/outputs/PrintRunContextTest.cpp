/*
 * Tests PrintRunContext, the state that a print run keeps while it walks the selected rows. It
 * also tests two related helpers: RunAddressPriority and the PersonLookups family cache. The
 * fixture opens a selection statement for an output form into SelectionRows. It then builds a
 * context over the database, the query, a canvas, the choices and a display. `at` moves to one
 * person's row so that the context's Build and Pass methods act on that row. Because choices is
 * held by the fixture, tests can change it between calls on the same context.
 */
#include "printing/outputs/PrintRunContext.h"
#include "printing/selection/SelectionRows.h"
#include "printing/selection/SelectionStatement.h"

#include "core/ProgramState.h"
#include "platform/report/ReportCanvas.h"

#include "../PrintingSet.h"

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;
using namespace qel::widgets;

namespace {

// The selection of one output form over the small congregation, walked by a run context.
class PrintRunContextTest : public qel::test::BackendTest {
protected:
    void SetUp() override { QEL_REQUIRE_BACKEND(); }

    void open(OutputForm form)
    {
        SelectionOptions options;
        options.outputForm = form;
        // Names without an address are included, so every person has a row that `at` can find.
        options.includeNoAddress = true;
        query.open(BuildSelectionStatement(data.db, options));
    }

    // Puts the selection on the person's row.
    void at(PrintRunContext& run, qint32 person)
    {
        // run.First() restarts the walk, so `at` can jump to any person in any order; only
        // query.next() advances.
        for (run.First(); !query.eof(); query.next())
            if (run.RowInt(QStringLiteral("Indiv ID Num")) == person)
                return;
        // If the loop ends without a match, the test fails here instead of reading past the last
        // row.
        FAIL() << "no row of person " << person;
    }

    PrintingSet data{GetParam()};
    SelectionRows query{data.db};
    qel::report::ReportCanvas canvas;
    PrintRunChoices choices;
    PrintStatusDisplay display;
};

} // namespace

TEST(RunAddressPriorityTest, EveryRunSetsItsOwn)
{
    const struct {
        int storedForm;
        AddressPriorityChoice choice;
        AddressPriority expected;
    } cases[] = {
        {0, AddressPriorityChoice::Default, AddressPriority::Mailing},
        {12, AddressPriorityChoice::Default, AddressPriority::Mailing},
        // The merge and ASCII files go where the labels of the same names go.
        {13, AddressPriorityChoice::Default, AddressPriority::Mailing},
        {18, AddressPriorityChoice::Default, AddressPriority::Mailing},
        {4, AddressPriorityChoice::Default, AddressPriority::Residence},
        {16, AddressPriorityChoice::Default, AddressPriority::Residence},  // never the last run's
        {4, AddressPriorityChoice::Mailing, AddressPriority::Mailing},
        {0, AddressPriorityChoice::Residence, AddressPriority::Residence},
        {4, AddressPriorityChoice::Alternate, AddressPriority::Alternate},
        // A stored number outside the list has no form of its own.
        {26, AddressPriorityChoice::Default, AddressPriority::Residence},
        {-1, AddressPriorityChoice::Mailing, AddressPriority::Mailing},
    };
    // An explicit choice always wins. Default picks the form's own priority, and stored numbers
    // outside the list fall back to Residence.
    for (const auto& c : cases)
        EXPECT_EQ(RunAddressPriority(OutputFormOf(c.storedForm), c.choice), c.expected) << c.storedForm;
}

TEST_P(PrintRunContextTest, AddressByPriorityAndAbroad)
{
    open(OutputForm::NameAddressPhone);
    PrintRunContext run(data.db, query, canvas, choices, display);
    at(run, data.john);
    run.AddressPriorityMode = AddressPriority::Mailing;
    run.BuildAddressLines();
    // John has a mailing address, so Mailing gives his PO Box and its city line.
    EXPECT_EQ(run.AddressLines(), (QStringList{"PO Box 9", "Fairview OH 44102"}));
    run.AddressPriorityMode = AddressPriority::Alternate;  // none: the residence
    run.BuildAddressLines();
    EXPECT_EQ(run.AddressLines(), (QStringList{"14 Maple Ave", "Apt 4", "Fairview OH 44101"}));

    at(run, data.robert);
    run.AddressPriorityMode = AddressPriority::Mailing;  // no mailing address: the residence
    run.BuildAddressLines();
    EXPECT_EQ(run.AddressLines(), (QStringList{"2 Oak St", "Fairview OH 44103"}));

    at(run, data.ana);
    run.BuildAddressLines();
    // Ana's address is foreign, so DomesticAddress is cleared and the country becomes a third
    // line. The Mailing mode set for Robert is still in force.
    EXPECT_FALSE(run.DomesticAddress);
    EXPECT_EQ(run.AddressLines(), (QStringList{"Calle Mayor 3", "28013 Madrid", "SPAIN"}));
}

TEST_P(PrintRunContextTest, LabelTextAndCase)
{
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Label Text\" = ? WHERE \"Family ID Num\" = ?"),
                 {QStringLiteral("The Smith Family"), data.smiths});
    open(OutputForm::IndividualNameOnly);
    choices.caseMode = PrintCaseMode::LastNameUpper;
    PrintRunContext run(data.db, query, canvas, choices, display);
    at(run, data.mary);
    // Label text replaces the person's name when useLabelText is on. The case mode applies to it
    // afterwards.
    run.BuildLabelNameLine();
    EXPECT_EQ(run.CurrentNameLine, QStringLiteral("The Smith Family"));  // upper only in modes 2 and 3
    choices.caseMode = PrintCaseMode::FullNameUpper;
    run.BuildLabelNameLine();
    EXPECT_EQ(run.CurrentNameLine, QStringLiteral("THE SMITH FAMILY"));
    choices.useLabelText = false;
    choices.caseMode = PrintCaseMode::LastNameUpper;
    run.BuildLabelNameLine();
    EXPECT_EQ(run.CurrentNameLine, QStringLiteral("Mary SMITH"));
}

TEST_P(PrintRunContextTest, OneEntryPerCouple)
{
    open(OutputForm::NameAddressPhone);
    choices.includeSpouse = false;
    PrintRunContext run(data.db, query, canvas, choices, display);
    run.OneEntryPerCouple = true;
    // CollectCoupleFamilies must run before PassesCoupleRule, and again whenever the criteria
    // change, because the rule depends on what it collected.
    run.CollectCoupleFamilies();
    const auto passes = [&](qint32 person) {
        at(run, person);
        return run.PassesCoupleRule();
    };
    EXPECT_TRUE(passes(data.john));
    EXPECT_TRUE(run.SpouseInNameLine);  // his line names the couple
    // Mary is dropped because John's entry already names the couple.
    EXPECT_FALSE(passes(data.mary));
    EXPECT_TRUE(passes(data.tommy));
    EXPECT_FALSE(run.SpouseInNameLine);
    EXPECT_TRUE(passes(data.alex));
    EXPECT_TRUE(run.SpouseInNameLine);
    // Sam is dropped because Alex's entry names him.
    EXPECT_FALSE(passes(data.sam));
    EXPECT_TRUE(passes(data.tim));  // "Independent Minor"
    EXPECT_TRUE(passes(data.liz));  // "Other Dependent"
    EXPECT_TRUE(passes(data.pat));  // no family status

    // Born January to June: Mary and Tommy pass, John does not; the wife keeps her entry.
    DateCriterion firstHalf;
    firstHalf.monthFrom = 1;
    firstHalf.monthTo = 6;
    choices.criteria.date = firstHalf;
    // The collection is rebuilt after the date criterion is set. John now fails the criterion, so
    // Mary keeps her own entry.
    run.CollectCoupleFamilies();
    EXPECT_TRUE(passes(data.mary));
    EXPECT_TRUE(passes(data.tommy));
}

TEST_P(PrintRunContextTest, EMailInsteadOfPrint)
{
    open(OutputForm::MailingLabels);
    choices.addressEMail = true;
    PrintRunContext run(data.db, query, canvas, choices, display);
    // EMailAddressList is global, so it is cleared first to make the later comparison exact.
    Program().EMailAddressList.clear();
    at(run, data.john);
    EXPECT_TRUE(run.DivertedToEMail());
    at(run, data.susan);  // an address that may not be used
    EXPECT_FALSE(run.DivertedToEMail());
    // Only John's address was collected, because Susan's may not be used.
    EXPECT_EQ(Program().EMailAddressList, QStringList{QStringLiteral("john@example.org")});
    choices.addressEMail = false;
    at(run, data.john);
    EXPECT_FALSE(run.DivertedToEMail());
}

TEST_P(PrintRunContextTest, PageBreakRepeatsTheHeadlineWithThePageNumber)
{
    open(OutputForm::IndividualNameOnly);
    choices.headline = QStringLiteral("Members");
    PrintRunContext run(data.db, query, canvas, choices, display);
    canvas.setMargins(0.5, 0.5, 0.625, 0.5);
    run.PrintFirstHeadline();
    while (canvas.linesLeft() >= 1)
        canvas.println(QStringLiteral("x"));
    // The page is full, so CheckPageBreak starts page 2, whose first text is the headline with the
    // page number.
    run.CheckPageBreak();
    ASSERT_EQ(canvas.document().pageCount(), 2);
    EXPECT_EQ(canvas.document().texts(1).front()->text, QStringLiteral("Members - Page 2"));
    // After the repeated headline, printing resumes 0.85 from the page top.
    EXPECT_NEAR(canvas.lineTop(), 0.85, 0.001);
    run.CheckPageBreakLines(3);  // room enough: nothing happens
    EXPECT_EQ(canvas.document().pageCount(), 2);
}

// A run that expects more families than one statement reads, some twice, one that does not exist
// and one it never looks up: each family with its address and its members in rank order.
TEST_P(PrintRunContextTest, ExpectedFamiliesReadInBatches)
{
    const auto people = [](const QList<PersonRow>& rows) {
        QStringList texts;
        for (const PersonRow& row : rows)
            texts << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(row.name.personId)
                         .arg(row.name.familyId)
                         .arg(row.name.firstName, row.name.familyStatus, row.name.cell, row.dates[0].toString(Qt::ISODate));
        return texts;
    };
    QList<qint32> expected;
    QHash<qint32, QStringList> members;
    for (int i = 0; i < 130; ++i) {
        const qint32 family =
            data.addFamily(QStringLiteral("Batch"), {{"resAddress1", QStringLiteral("%1 Main St").arg(i)}});
        // The wife is added with rank 2 before the husband with rank 1, so the expected list
        // proves members come back in rank order, not insertion order.
        const qint32 wife = data.addPerson(family, 2, QStringLiteral("Batch"), QStringLiteral("Second%1").arg(i), QString(),
                                           {{"Family Status", "Wife"}, {"Birth", "1970-01-02"}});
        const qint32 husband = data.addPerson(family, 1, QStringLiteral("Batch"), QStringLiteral("First%1").arg(i),
                                              QString(), {{"Family Status", "Husband"}, {"Cell", "555-200-3000"}});
        members[family] = QStringList{QStringLiteral("%1 %2 First%3 Husband 555-200-3000 ").arg(husband).arg(family).arg(i),
                                      QStringLiteral("%1 %2 Second%3 Wife  1970-01-02").arg(wife).arg(family).arg(i)};
        expected << family;
    }
    const qint32 nowhere = expected.last() + 1000;
    // The id that does not exist sits at index 60, so real families after it are found at index
    // i+1.
    expected.insert(60, nowhere);
    // The Smiths are expected twice, to check that a duplicate id does no harm.
    expected << data.smiths << data.smiths << data.browns;
    PersonLookups lookups(data.db);
    lookups.expectFamilies(expected);
    for (qsizetype i = 0; i < 130; ++i) {
        const qint32 family = expected.at(i < 60 ? i : i + 1);
        ASSERT_NE(lookups.family(family), nullptr) << i;
        EXPECT_EQ(lookups.family(family)->residence.address1, QStringLiteral("%1 Main St").arg(i));
        EXPECT_EQ(people(lookups.familyMembers(family)), members.value(family)) << i;
    }
    EXPECT_EQ(lookups.family(nowhere), nullptr);
    EXPECT_TRUE(lookups.familyMembers(nowhere).isEmpty());
    EXPECT_EQ(lookups.family(data.smiths)->homePhone, QStringLiteral("555-123-4567"));
    EXPECT_EQ(lookups.familyMembers(data.smiths).size(), 3);
    // The Lees were never expected, yet person still returns Sam's row.
    EXPECT_EQ(lookups.person(data.lees, data.sam)->name.firstName, QStringLiteral("Samuel"));  // not expected
}

QEL_ON_EVERY_BACKEND(PrintRunContextTest);
