#include "printing/outputs/PrintRunContext.h"
#include "printing/selection/SelectionStatement.h"

#include "core/ProgramState.h"
#include "platform/db/Query.h"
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

    void open(int form)
    {
        SelectionOptions options;
        options.outputForm = form;
        options.includeNoAddress = true;
        OpenSelection(query, BuildSelectionStatement(data.db, options));
    }

    // Puts the selection on the person's row.
    void at(PrintRunContext& run, qint32 person)
    {
        for (run.First(); !query.eof(); query.next())
            if (run.RowInt(QStringLiteral("Indiv ID Num")) == person)
                return;
        FAIL() << "no row of person " << person;
    }

    PrintingSet data{GetParam()};
    qel::db::Query query{data.db};
    qel::report::ReportCanvas canvas;
    PrintRunChoices choices;
    PrintStatusDisplay display;
};

} // namespace

TEST(RunAddressPriorityTest, EveryRunSetsItsOwn)
{
    const struct {
        int form;
        AddressPriorityChoice choice;
        AddressPriority expected;
    } cases[] = {
        {0, AddressPriorityChoice::Default, AddressPriority::Mailing},
        {12, AddressPriorityChoice::Default, AddressPriority::Mailing},
        {4, AddressPriorityChoice::Default, AddressPriority::Residence},
        {16, AddressPriorityChoice::Default, AddressPriority::Residence},  // never the last run's
        {4, AddressPriorityChoice::Mailing, AddressPriority::Mailing},
        {0, AddressPriorityChoice::Residence, AddressPriority::Residence},
        {4, AddressPriorityChoice::Alternate, AddressPriority::Alternate},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunAddressPriority(c.form, c.choice), c.expected) << c.form;
}

TEST_P(PrintRunContextTest, AddressByPriorityAndAbroad)
{
    open(4);
    PrintRunContext run(data.db, query, canvas, choices, display);
    at(run, data.john);
    run.AddressPriorityMode = AddressPriority::Mailing;
    run.BuildAddressLines();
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
    EXPECT_FALSE(run.DomesticAddress);
    EXPECT_EQ(run.AddressLines(), (QStringList{"Calle Mayor 3", "28013 Madrid", "SPAIN"}));
}

TEST_P(PrintRunContextTest, LabelTextAndCase)
{
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Label Text\" = ? WHERE \"Family ID Num\" = ?"),
                 {QStringLiteral("The Smith Family"), data.smiths});
    open(6);
    choices.caseMode = PrintCaseMode::LastNameUpper;
    PrintRunContext run(data.db, query, canvas, choices, display);
    at(run, data.mary);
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
    open(4);
    choices.includeSpouse = false;
    PrintRunContext run(data.db, query, canvas, choices, display);
    run.OneEntryPerCouple = true;
    run.CollectCoupleFamilies();
    const auto passes = [&](qint32 person) {
        at(run, person);
        return run.PassesCoupleRule();
    };
    EXPECT_TRUE(passes(data.john));
    EXPECT_TRUE(run.SpouseInNameLine);  // his line names the couple
    EXPECT_FALSE(passes(data.mary));
    EXPECT_TRUE(passes(data.tommy));
    EXPECT_FALSE(run.SpouseInNameLine);
    EXPECT_TRUE(passes(data.alex));
    EXPECT_TRUE(run.SpouseInNameLine);
    EXPECT_FALSE(passes(data.sam));
    EXPECT_TRUE(passes(data.tim));  // "Independent Minor"
    EXPECT_TRUE(passes(data.liz));  // "Other Dependent"
    EXPECT_TRUE(passes(data.pat));  // no family status

    // Born January to June: Mary and Tommy pass, John does not; the wife keeps her entry.
    DateCriterion firstHalf;
    firstHalf.monthFrom = 1;
    firstHalf.monthTo = 6;
    choices.criteria.date = firstHalf;
    run.CollectCoupleFamilies();
    EXPECT_TRUE(passes(data.mary));
    EXPECT_TRUE(passes(data.tommy));
}

TEST_P(PrintRunContextTest, EMailInsteadOfPrint)
{
    open(0);
    choices.addressEMail = true;
    PrintRunContext run(data.db, query, canvas, choices, display);
    Program().EMailAddressList.clear();
    at(run, data.john);
    EXPECT_TRUE(run.DivertedToEMail());
    at(run, data.susan);  // an address that may not be used
    EXPECT_FALSE(run.DivertedToEMail());
    EXPECT_EQ(Program().EMailAddressList, QStringList{QStringLiteral("john@example.org")});
    choices.addressEMail = false;
    at(run, data.john);
    EXPECT_FALSE(run.DivertedToEMail());
}

TEST_P(PrintRunContextTest, PageBreakRepeatsTheHeadlineWithThePageNumber)
{
    open(6);
    choices.headline = QStringLiteral("Members");
    PrintRunContext run(data.db, query, canvas, choices, display);
    canvas.setMargins(0.5, 0.5, 0.625, 0.5);
    run.PrintFirstHeadline();
    while (canvas.linesLeft() >= 1)
        canvas.println(QStringLiteral("x"));
    run.CheckPageBreak();
    ASSERT_EQ(canvas.document().pageCount(), 2);
    EXPECT_EQ(canvas.document().texts(1).front()->text, QStringLiteral("Members - Page 2"));
    EXPECT_NEAR(canvas.lineTop(), 0.85, 0.001);
    run.CheckPageBreakLines(3);  // room enough: nothing happens
    EXPECT_EQ(canvas.document().pageCount(), 2);
}

QEL_ON_EVERY_BACKEND(PrintRunContextTest);
