#include "printing/outputs/LabelSheet.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "core/ProgramState.h"
#include "platform/report/ReportDump.h"

#include "../PrintRunTest.h"
#include "support/GoldenFile.h"

#include <gtest/gtest.h>

using namespace qel::printing;

namespace {

using qel::report::ReportDocument;

class MailingLabelsTest : public PrintRunTest {
protected:
    PrintRequest labels(LabelType labelType, int start)
    {
        PrintRequest r = ListRequest(OutputForm::MailingLabels, parms, QString());
        r.choices.labelType = labelType;
        r.choices.startingLabel = start;
        r.choices.oneEntryPerCouple = false;
        return r;
    }

    // Every text of every page lies on its page.
    static void expectAllOnTheirPages(const ReportDocument& doc)
    {
        for (int p = 0; p < doc.pageCount(); ++p) {
            const auto& setup = doc.page(p).setup;
            for (const auto* item : doc.texts(p)) {
                EXPECT_GE(item->x, 0) << item->text.toStdString();
                EXPECT_LT(item->x, setup.width()) << item->text.toStdString();
                EXPECT_LT(item->y, setup.height()) << "page " << p + 1 << ": " << item->text.toStdString();
            }
            EXPECT_FALSE(doc.texts(p).empty()) << "page " << p + 1 << " is blank";
        }
    }
};

} // namespace

TEST(LabelSheetTest, StartingLabelsStayOnTheSheet)
{
    struct Case {
        LabelType labelType;
        int start, column, row;
    };
    constexpr LabelType two = LabelType::TwoUp, three = LabelType::ThreeUp, roll = LabelType::LabelPrinter;
    // Down each column first; a start beyond the sheet is its last label, never below it.
    const Case cases[] = {{three, 1, 0, 0},  {three, 7, 0, 6}, {three, 12, 1, 1}, {three, 21, 2, 0},
                          {three, 30, 2, 9}, {three, 31, 2, 9}, {three, 0, 0, 0}, {two, 11, 1, 0},
                          {two, 20, 1, 9},   {two, 21, 1, 9},   {two, 30, 1, 9},  {roll, 5, 0, 0},
                          {roll, 1, 0, 0}};
    for (const Case& c : cases) {
        const LabelSheet sheet(c.labelType, c.start, 0, 0);
        EXPECT_EQ(sheet.column(), c.column) << "type " << int(c.labelType) << " start " << c.start;
        EXPECT_EQ(sheet.row(), c.row) << "type " << int(c.labelType) << " start " << c.start;
    }
}

TEST_P(MailingLabelsTest, ThreeUpSheetFromLabelSeven)
{
    const ReportDocument& doc = print(labels(LabelType::ThreeUp, 7));
    ASSERT_EQ(doc.pageCount(), 1);
    // The first label is the seventh down the first column: 0.5 + 6 + 0.2 inches from the top.
    const auto first = doc.texts(0).front();
    EXPECT_NEAR(first->x, 0.3, 0.001);
    EXPECT_GT(first->y, 6.7);
    EXPECT_LT(first->y, 7.0);
    // Nobody has an e-mail box ticked: every name has its label, Garcia's with her lines abroad.
    const QStringList texts = PageTexts(doc);
    EXPECT_TRUE(texts.contains(QStringLiteral("28013 Madrid")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Names Printed : 14")));
    expectAllOnTheirPages(doc);
    qel::test::expectGolden(QStringLiteral("printing/golden/MailingLabels3UpStart7.txt"), qel::report::dumpDocument(doc));
}

TEST_P(MailingLabelsTest, TwoUpSheetFromLabelTwenty)
{
    const ReportDocument& doc = print(labels(LabelType::TwoUp, 20));
    // The last label of the first sheet, then a new sheet from its top.
    ASSERT_EQ(doc.pageCount(), 2);
    const auto first = doc.texts(0).front();
    EXPECT_NEAR(first->x, 0.25 + 4.15 + 0.15, 0.001);
    EXPECT_GT(first->y, 9.7);
    EXPECT_NEAR(doc.texts(1).front()->x, 0.4, 0.001);
    expectAllOnTheirPages(doc);
    qel::test::expectGolden(QStringLiteral("printing/golden/MailingLabels2UpStart20.txt"), qel::report::dumpDocument(doc));
}

TEST_P(MailingLabelsTest, AFullLastSheetLeavesNoBlankPage)
{
    data.addFillers(16);  // 30 names: one 3-up sheet exactly
    PrintRequest r = labels(LabelType::ThreeUp, 1);
    r.choices.printTotals = false;
    EXPECT_EQ(print(r).pageCount(), 1);
    data.addFillers(1);  // the 31st starts a second sheet
    EXPECT_EQ(print(r).pageCount(), 2);
}

TEST_P(MailingLabelsTest, CouplesAndEMailTakeNoLabelOfTheirOwn)
{
    PrintRequest r = labels(LabelType::ThreeUp, 1);
    r.choices.oneEntryPerCouple = true;
    r.choices.addressEMail = true;
    const ReportDocument& doc = print(r);
    const QStringList texts = PageTexts(doc);
    // John has an address he may be mailed at: he and Mary go by e-mail, and no label is left
    // empty for them; the Browns get one label at Robert's place.
    EXPECT_FALSE(texts.contains(QStringLiteral("John & Mary Smith")));
    EXPECT_EQ(qel::core::Program().EMailAddressList, QStringList{QStringLiteral("john@example.org")});
    EXPECT_EQ(texts.count(QStringLiteral("Robert Brown/Susan Jones")), 1);
    EXPECT_FALSE(texts.contains(QStringLiteral("Susan Jones")));
    // The labels follow one another: the second label is the second down the first column.
    const auto items = doc.texts(0);
    EXPECT_EQ(items.at(0)->text, QStringLiteral("Robert Brown/Susan Jones"));
    EXPECT_GT(items.at(3)->y - items.at(0)->y, 0.9);
    EXPECT_LT(items.at(3)->y - items.at(0)->y, 1.1);
}

TEST_P(MailingLabelsTest, AHouseholdsLabelTextMakesOneLabel)
{
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Label Text\" = ? WHERE \"Family ID Num\" = ?"),
                 {QStringLiteral("The Smith Family"), data.smiths});
    for (const LabelType labelType : {LabelType::ThreeUp, LabelType::LabelPrinter}) {
        PrintRequest r = labels(labelType, 1);
        const QStringList texts = PageTexts(print(r));
        EXPECT_EQ(texts.count(QStringLiteral("The Smith Family")), 1) << int(labelType);
        EXPECT_FALSE(texts.contains(QStringLiteral("Thomas Smith"))) << int(labelType);
        r.choices.useLabelText = false;
        EXPECT_TRUE(PageTexts(print(r)).contains(QStringLiteral("Thomas Smith"))) << int(labelType);
    }
}

TEST_P(MailingLabelsTest, RollLabelsOnTheLabelPrinter)
{
    PrintRequest r = labels(LabelType::LabelPrinter, 1);
    r.choices.labelSize = qel::members::AddressLabelSize::ThreeQuarterByTwo;  // one street line
    const ReportDocument& small = print(r);
    EXPECT_EQ(small.page(0).setup.paperName, QStringLiteral("30330 Return Address"));
    const QStringList smallTexts = PageTexts(small);
    // The Smiths' mailing address has no second line; the street of the residence is not used.
    EXPECT_TRUE(smallTexts.contains(QStringLiteral("PO Box 9")));
    expectAllOnTheirPages(small);

    r.choices.labelSize = qel::members::AddressLabelSize::OneEighthByThreeHalf;
    struct Status : qel::widgets::PrintStatusDisplay {
        void setStatusText(const QString& text) override { status = text; }
        void setCountText(const QString& text) override { count = text; }
        QString status, count;
    } status;
    PrintRunDriver counted(data.db, status);
    counted.hooks = driver.hooks;
    const ReportDocument& large = PrintedDocument(counted, parms, r);
    // One label per name, each a page of the stock: the count stays in the status row.
    EXPECT_EQ(large.pageCount(), 14);
    EXPECT_FALSE(PageTexts(large).contains(QStringLiteral("Names Printed : 14")));
    EXPECT_EQ(status.status, QStringLiteral("  Names Printed"));
    EXPECT_EQ(status.count, QStringLiteral("  14"));
    EXPECT_EQ(large.page(0).setup.paperName, QStringLiteral("30252 Address"));
    expectAllOnTheirPages(large);
    qel::test::expectGolden(QStringLiteral("printing/golden/MailingLabelsRoll.txt"), qel::report::dumpDocument(large));
}

QEL_ON_EVERY_BACKEND(MailingLabelsTest);
