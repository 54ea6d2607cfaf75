/*
 * Runs the name-only and name/phone list forms through the PrintRunTest fixture on every backend
 * and checks what reaches the pages. Each test builds a request with the "Church Directory"
 * headline, changes some choices, prints it, then looks at the page texts, page counts or text
 * positions. Most tests also compare the whole dumped document with a golden file. Some tests
 * first write a household's Label Text or add filler names through the fixture's data.
 */
#include "printing/outputs/NameLists.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "platform/report/ReportDump.h"

#include "../PrintRunTest.h"
#include "support/GoldenFile.h"

#include <gtest/gtest.h>

using namespace qel::printing;

namespace {

using qel::report::ReportDocument;

// Runs a request to the screen preview and keeps the pages.
class NameListsTest : public PrintRunTest {
protected:
    PrintRequest request(OutputForm form) { return ListRequest(form, parms, QStringLiteral("Church Directory")); }

    // Uses the fixture's PageTexts, so every test reads the page texts the same way.
    static QStringList texts(const ReportDocument& doc) { return PageTexts(doc); }

    // Counts exact matches only: a longer text that merely contains the name is not counted.
    // Narrows the count to int so it can be compared with plain literals.
    static int countOf(const QStringList& texts, const QString& text) { return int(texts.count(text)); }
};

} // namespace

TEST_P(NameListsTest, NameAddressPhoneWithCouplesAndTotals)
{
    PrintRequest r = request(OutputForm::NameAddressPhone);
    r.choices.includeSpouse = true;
    r.choices.useTitles = true;
    r.choices.oneEntryPerCouple = true;
    const ReportDocument& doc = print(r);
    const QStringList all = texts(doc);
    // One entry per couple: the husband's names both; the wife has none of her own.
    EXPECT_EQ(countOf(all, QStringLiteral("Mr. & Mrs. John Smith")), 1);
    // With one entry per couple the wife gets no name line of her own, though her phones still
    // print under their own heading.
    EXPECT_EQ(countOf(all, QStringLiteral("Mrs. Mary Smith")), 0);
    EXPECT_EQ(countOf(all, QStringLiteral("Mary's Phones")), 1);
    // Different last names give the slash form that CoupleNameLine makes.
    EXPECT_EQ(countOf(all, QStringLiteral("Robert Brown/Susan Jones")), 1);
    // Partners give one couple entry, not two.
    EXPECT_EQ(countOf(all, QStringLiteral("Alex & Samuel Lee")), 1);
    // The reversed order must be absent, so the second partner adds no entry of their own.
    EXPECT_EQ(countOf(all, QStringLiteral("Samuel & Alex Lee")), 0);
    // An address abroad prints its lines.
    EXPECT_EQ(countOf(all, QStringLiteral("28013 Madrid")), 1);
    EXPECT_TRUE(all.contains(QStringLiteral("Names Printed : 10")));
    qel::test::expectGolden(QStringLiteral("printing/golden/NameAddressPhone.txt"), qel::report::dumpDocument(doc));
}

TEST_P(NameListsTest, NameAddressPhoneAllPhonesMailingUpperCaseWithoutTotals)
{
    PrintRequest r = request(OutputForm::NameAddressPhone);
    r.choices.phoneSet = PhoneSet::All;
    r.choices.includeEMail = true;
    r.choices.printTotals = false;
    r.choices.oneEntryPerCouple = false;
    r.choices.caseMode = PrintCaseMode::NameAndAddressUpper;
    // Mailing address priority must print the PO box in place of the residence street, and in
    // upper case.
    r.choices.addressChoice = AddressPriorityChoice::Mailing;
    r.choices.areaCodeMode = AreaCodeMode::Different;
    const ReportDocument& doc = print(r);
    const QStringList all = texts(doc);
    EXPECT_TRUE(all.contains(QStringLiteral("PO BOX 9")));
    EXPECT_FALSE(all.contains(QStringLiteral("14 MAPLE AVE")));
    // Joins all texts with '|' so that a match inside any text is found, where
    // QStringList::contains needs a whole item.
    EXPECT_FALSE(all.join(QLatin1Char('|')).contains(QStringLiteral("Names Printed")));
    qel::test::expectGolden(QStringLiteral("printing/golden/NameAddressPhoneAllPhones.txt"),
                            qel::report::dumpDocument(doc));
}

TEST_P(NameListsTest, NamePhoneKeepsEveryoneAWifeWithoutHerHusbandWouldLose)
{
    PrintRequest r = request(OutputForm::NamePhone);
    r.choices.includeSpouse = true;
    r.choices.includeEMail = true;
    // A field-based first step keeps only records whose membership status is "Member".
    r.selection.firstStep = FirstStep::FieldBased;
    r.selection.criteria.membershipStatuses = {QStringLiteral("Member")};
    const ReportDocument& doc = print(r);
    const QStringList all = texts(doc);
    // Bill White is no member: his wife, the independent minor and the dependant keep their entries.
    EXPECT_EQ(countOf(all, QStringLiteral("Karen & Bill White")), 1);
    EXPECT_EQ(countOf(all, QStringLiteral("Tim White")), 1);
    EXPECT_EQ(countOf(all, QStringLiteral("Liz White")), 1);
    EXPECT_EQ(countOf(all, QStringLiteral("Pat Young")), 1);
    // E-mail lines are printed indented by four blanks.
    EXPECT_TRUE(all.contains(QStringLiteral("    john@example.org")));
    qel::test::expectGolden(QStringLiteral("printing/golden/NamePhone.txt"), qel::report::dumpDocument(doc));
}

TEST_P(NameListsTest, AFamilysLabelTextIsPrintedOnceNotOnEveryMember)
{
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Label Text\" = ? WHERE \"Family ID Num\" = ?"),
                 {QStringLiteral("The Smith Family"), data.smiths});
    struct Case {
        const char* what;
        OutputForm form;
        NameOnlyLayout layout;
    };
    // Both layouts run the same checks, so each must print a label text once.
    const Case cases[] = {{"names in columns", OutputForm::IndividualNameOnly, NameOnlyLayout::List},
                          {"3-up labels", OutputForm::IndividualNameOnly, NameOnlyLayout::MailLabels}};
    for (const Case& c : cases) {
        // Tags every failure in the loop with the layout being checked.
        SCOPED_TRACE(c.what);
        PrintRequest r = request(c.form);
        r.choices.nameOnlyLayout = c.layout;
        r.choices.oneEntryPerCouple = false;
        // filter matches substrings, so the label text is also counted when it is printed inside a
        // longer line.
        const auto labelled = [](const QStringList& texts) {
            return texts.filter(QStringLiteral("The Smith Family")).size();
        };
        const QStringList all = texts(print(r));
        // John, Mary and Tommy share the household's label: one entry names it.
        EXPECT_EQ(labelled(all), 1);
        EXPECT_TRUE(all.join(QLatin1Char('|')).contains(QStringLiteral("Robert")));  // others keep their names
        // With useLabelText off the label text must disappear from the same data.
        r.choices.useLabelText = false;
        EXPECT_EQ(labelled(texts(print(r))), 0);
    }

    // A sign-in sheet names everyone on a line of their own, whatever the label text.
    PrintRequest r = request(OutputForm::IndividualNameOnly);
    r.choices.nameOnlyLayout = NameOnlyLayout::SignInSheet;
    r.choices.oneEntryPerCouple = false;
    const QStringList sheet = texts(print(r));
    // The sign-in sheet ignores the label text, and each Smith is matched once by substring.
    EXPECT_TRUE(sheet.filter(QStringLiteral("The Smith Family")).isEmpty());
    for (const char* name : {"John", "Mary", "Thomas"})
        EXPECT_EQ(sheet.filter(QString::fromLatin1(name) + QStringLiteral(" Smith")).size(), 1) << name;
}

TEST_P(NameListsTest, PhoneListsNameEveryMemberOfALabelledHouseholdWithTheirOwnNumbers)
{
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Label Text\" = ? WHERE \"Family ID Num\" = ?"),
                 {QStringLiteral("The Smith Family"), data.smiths});
    for (const OutputForm form : {OutputForm::NameAddressPhone, OutputForm::NamePhone}) {
        SCOPED_TRACE(OutputFormName(form));
        PrintRequest r = request(form);
        r.choices.oneEntryPerCouple = false;
        r.choices.includeSpouse = false;
        // Phone lists are checked with label text switched on, so the checks below prove that they
        // ignore it.
        ASSERT_TRUE(r.choices.useLabelText);
        const QStringList all = texts(print(r));
        EXPECT_TRUE(all.filter(QStringLiteral("The Smith Family")).isEmpty());
        for (const char* name : {"John Smith", "Mary Smith", "Thomas Smith"})
            EXPECT_EQ(all.count(QString::fromLatin1(name)), 1) << name;
        // Each with their own numbers.
        EXPECT_EQ(all.count(QStringLiteral("555-222-1000")), 1);
        EXPECT_EQ(all.count(QStringLiteral("555-222-2000")), 1);
        // Every one of the 14 people counts.
        EXPECT_TRUE(all.contains(QStringLiteral("Names Printed : 14")));
    }
}

TEST_P(NameListsTest, OfficeCriterionMatchesWholeItems)
{
    PrintRequest r = request(OutputForm::IndividualNameOnly);
    // The criterion must match whole office items: John is picked, Mary and Karen must not be.
    r.choices.criteria.offices = {QStringLiteral("Youth Choir")};
    const QStringList all = texts(print(r));
    EXPECT_TRUE(all.contains(QStringLiteral("John Smith")));
    EXPECT_FALSE(all.contains(QStringLiteral("Mary Smith")));
    EXPECT_FALSE(all.contains(QStringLiteral("Karen White")));
}

TEST_P(NameListsTest, IndividualNamesInOneAndThreeColumns)
{
    // With 130 fillers a single column takes three pages, and three columns with no totals fit on
    // one.
    data.addFillers(130);
    PrintRequest r = request(OutputForm::IndividualNameOnly);
    const ReportDocument& one = print(r);
    EXPECT_EQ(one.pageCount(), 3);
    qel::test::expectGolden(QStringLiteral("printing/golden/IndividualNames1.txt"), qel::report::dumpDocument(one));

    r.choices.listColumns = 3;
    r.choices.printTotals = false;
    const ReportDocument& three = print(r);
    EXPECT_EQ(three.pageCount(), 1);
    qel::test::expectGolden(QStringLiteral("printing/golden/IndividualNames3.txt"), qel::report::dumpDocument(three));
}

TEST_P(NameListsTest, FamilyNamesOncePerName)
{
    PrintRequest r = request(OutputForm::FamilyNameOnly);
    r.choices.listColumns = 3;
    const ReportDocument& doc = print(r);
    const QStringList all = texts(doc);
    // The two Young households next to each other print one line.
    EXPECT_EQ(countOf(all, QStringLiteral("Young")), 1);
    EXPECT_TRUE(all.contains(QStringLiteral("Names Printed : 6")));
    qel::test::expectGolden(QStringLiteral("printing/golden/FamilyNames3.txt"), qel::report::dumpDocument(doc));

    // The second run drops the totals and the headline, to check the one-column layout without
    // them.
    r.choices.listColumns = 1;
    r.choices.printTotals = false;
    r.choices.headline.clear();
    const ReportDocument& one = print(r);
    EXPECT_FALSE(texts(one).join(QLatin1Char('|')).contains(QStringLiteral("Names Printed")));
    qel::test::expectGolden(QStringLiteral("printing/golden/FamilyNames1.txt"), qel::report::dumpDocument(one));
}

TEST_P(NameListsTest, FileLabelsFillThirtyToASheet)
{
    // 20 fillers give more than 30 names, so a second sheet is needed.
    data.addFillers(20);
    PrintRequest r = request(OutputForm::IndividualNameOnly);
    r.choices.nameOnlyLayout = NameOnlyLayout::FileLabels;
    r.choices.printTotals = false;
    const ReportDocument& doc = print(r);
    ASSERT_EQ(doc.pageCount(), 2);
    // The 31st name starts the second sheet at the first row of the first column.
    const auto second = doc.texts(1);
    ASSERT_FALSE(second.empty());
    // The first text on the second sheet must sit at the first column's x, not carry on from the
    // first sheet's position.
    EXPECT_NEAR(second.front()->x, 0.85 + 0.15, 0.001);
    qel::test::expectGolden(QStringLiteral("printing/golden/IndividualFileLabels.txt"), qel::report::dumpDocument(doc));
}

TEST_P(NameListsTest, MailLabelsFromAStartingLabel)
{
    PrintRequest r = request(OutputForm::IndividualNameOnly);
    r.choices.nameOnlyLayout = NameOnlyLayout::MailLabels;
    r.choices.startingLabel = 21;
    r.choices.printTotals = false;
    const ReportDocument& doc = print(r);
    // Label 21 is the first of the third column; the 11th name starts the second sheet.
    ASSERT_EQ(doc.pageCount(), 2);
    // Worked x: 0.15 + 2 × 2.75 + 0.15 = 5.8, the first text of the third column.
    EXPECT_NEAR(doc.texts(0).front()->x, 0.15 + 2 * 2.75 + 0.15, 0.001);
    // Starting at label 21 leaves labels 21 to 30 on the first sheet: ten labels, one text each,
    // with no totals.
    EXPECT_EQ(doc.texts(0).size(), 10u);

    // The roll has one column of 11 labels per page, so these names need two pages.
    r.choices.labelType = LabelType::LabelPrinter;  // the label printer's roll: one column of 11
    r.choices.startingLabel = 1;
    const ReportDocument& roll = print(r);
    ASSERT_EQ(roll.pageCount(), 2);
    EXPECT_EQ(roll.texts(0).size(), 11u);
    qel::test::expectGolden(QStringLiteral("printing/golden/IndividualMailLabelsRoll.txt"), qel::report::dumpDocument(roll));
}

TEST_P(NameListsTest, SignInSheetsWithBarCodes)
{
    PrintRequest r = request(OutputForm::IndividualNameOnly);
    r.choices.nameOnlyLayout = NameOnlyLayout::SignInSheet;
    r.choices.printBarCodes = true;
    const ReportDocument& doc = print(r);
    qel::test::expectGolden(QStringLiteral("printing/golden/IndividualSignIn.txt"), qel::report::dumpDocument(doc));

    // The same request, with bar codes and the sign-in layout kept, is printed again as the
    // family-name form.
    r.selection.outputForm = OutputForm::FamilyNameOnly;
    const ReportDocument& families = print(r);
    qel::test::expectGolden(QStringLiteral("printing/golden/FamilySignIn.txt"), qel::report::dumpDocument(families));
}

// Instantiates every TEST_P in this suite once for each database backend.
QEL_ON_EVERY_BACKEND(NameListsTest);
