/*
 * Tests the attendance bar-code output and the child registry page through the print-run driver.
 * BarCodeIdText and the card and label sheet places are checked directly against tables of cases.
 * The fixture tests build a request with ListRequest or chosenRequest and print it through the
 * PrintRunTest base. They then inspect the resulting ReportDocument's primitives, page count and
 * golden dump. The registry test changes the global user group and pictures folder, and resets
 * both after its second print.
 */
#include "printing/outputs/AttendanceBarCodes.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "core/BarCodeIdText.h"
#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "platform/report/ReportDump.h"

#include "../PrintRunTest.h"
#include "support/GoldenFile.h"
#include "support/ScannedCodes.h"
#include "support/TempFolder.h"

#include <QImage>
#include <QMap>

#include <gtest/gtest.h>

using namespace qel::printing;

namespace {

using qel::report::PrimitiveKind;
using qel::report::ReportDocument;

// The bar-code texts of a page, in drawing order.
QStringList barCodesOf(const ReportDocument& doc, int page)
{
    QStringList data;
    // Only Barcode primitives count; each one's text is looked up through item.resource in the
    // document's barcode store, and a page without codes gives an empty list.
    for (const auto& item : doc.items(page))
        if (item.kind == PrimitiveKind::Barcode)
            data << doc.barcode(item.resource).data;
    return data;
}

} // namespace

TEST(BarCodeIdText, PaddedToTheWidthLongerNumbersKept)
{
    const struct {
        qint64 id;
        int digits;
        const char* text;
    } cases[] = {
        {7, 5, "00007"},   {42, 5, "00042"},  {123, 5, "00123"}, {4567, 5, "04567"}, {12345, 5, "12345"},
        {123456, 5, "123456"}, {7, 4, "0007"}, {42, 4, "0042"},  {4567, 4, "4567"},  {123456, 4, "123456"},
    };
    // The id is zero-padded on the left to the given width, but a longer id keeps all its digits:
    // 123456 stays "123456" at width 5 and at width 4.
    for (const auto& c : cases)
        EXPECT_EQ(qel::core::BarCodeIdText(c.id, c.digits), QString::fromLatin1(c.text)) << c.id << "/" << c.digits;
}

TEST(BarCodeSheets, CardsFillTwoColumnsOfFiveAndLabelsThreeOfTen)
{
    const struct {
        SheetPlace place;
        int sheet;
        double x, y;
    } cases[] = {
        {BarCodeCardPlace(0), 0, 0.85, 0.7},   {BarCodeCardPlace(4), 0, 0.85, 8.7},
        {BarCodeCardPlace(5), 0, 4.35, 0.7},   {BarCodeCardPlace(9), 0, 4.35, 8.7},
        {BarCodeCardPlace(10), 1, 0.85, 0.7},  // the 11th card starts page 2
        {BarCodeLabelPlace(0), 0, 0.35, 0.66}, {BarCodeLabelPlace(10), 0, 3.125, 0.66},
        {BarCodeLabelPlace(29), 0, 5.9, 9.66}, {BarCodeLabelPlace(30), 1, 0.35, 0.66},  // the 31st label page 2
    };
    // The expected origins give the grid steps. Cards go down a column 2.0 in apart ((8.7 - 0.7) /
    // 4), and the second column starts 3.5 in right. Labels step 1.0 in down over ten rows (0.66
    // to 9.66) and 2.775 in across (0.35 to 3.125 to 5.9), filling each column before the next.
    for (const auto& c : cases) {
        EXPECT_EQ(c.place.sheet, c.sheet);
        EXPECT_NEAR(c.place.origin.x(), c.x, 1e-9);
        EXPECT_NEAR(c.place.origin.y(), c.y, 1e-9);
    }
}

namespace {

class BarCodesAndRegistryTest : public PrintRunTest {
protected:
    PrintRequest barCodes()
    {
        // The request covers the whole list with the fixture's parms; the return address has three
        // lines and an empty fourth.
        PrintRequest r = ListRequest(OutputForm::BarCodesForAttendance, parms, QString());
        r.choices.returnAddress = {QStringLiteral("Grace Church"), QStringLiteral("100 Church St"),
                                   QStringLiteral("Fairview, OH 44101"), QString()};
        return r;
    }

    // Only the names holding the office pass the run's filters.
    static PrintRequest holding(PrintRequest r, const QString& office)
    {
        // This replaces any offices already in the criteria; r is taken by value, so the caller's
        // request is left as it was.
        r.choices.criteria.offices = {office};
        return r;
    }

    static int barCodeCount(const ReportDocument& doc)
    {
        int count = 0;
        // The codes are summed over every page, which the roll tests need because each label there
        // is its own page.
        for (int p = 0; p < doc.pageCount(); ++p)
            count += int(barCodesOf(doc, p).size());
        return count;
    }

    // This returns the outcome rather than a document, so a test can check the kind and page count
    // of a run that prints nothing.
    PrintOutcome run(const PrintRequest& r) { return driver.BeginPrinting(r); }
};

} // namespace

TEST_P(BarCodesAndRegistryTest, CardsWithTheChurchAddressTenToAPage)
{
    PrintRequest r = barCodes();
    r.choices.barCodeChurchAddress = true;
    r.choices.formalNames = false;
    const ReportDocument& doc = print(r);
    // Fourteen names at ten cards a page give 10 on the first page and 4 on the second, and each
    // card on page 0 carries the church name once.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(barCodesOf(doc, 0).size(), 10);
    EXPECT_EQ(barCodesOf(doc, 1).size(), 4);
    EXPECT_TRUE(barCodesOf(doc, 0).contains(qel::core::BarCodeIdText(data.john, 5)));
    EXPECT_EQ(PageTexts(doc, 0).count(QStringLiteral("Grace Church")), 10);
    qel::test::expectGolden(QStringLiteral("printing/golden/BarCodeCardsChurchAddress.txt"), qel::report::dumpDocument(doc));
}

TEST_P(BarCodesAndRegistryTest, LabelsThreeUpWithoutTheChurchAddress)
{
    PrintRequest r = barCodes();
    r.choices.barCodeOnLabels = true;
    // Labels ignore this card option, so the church name must not appear although it is set.
    r.choices.barCodeChurchAddress = true;  // cards only
    const ReportDocument& doc = print(r);
    // Fourteen labels fit on one sheet of 30, so there is a single page.
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(barCodesOf(doc, 0).size(), 14);
    EXPECT_FALSE(PageTexts(doc).contains(QStringLiteral("Grace Church")));
    qel::test::expectGolden(QStringLiteral("printing/golden/BarCodeLabels3Up.txt"), qel::report::dumpDocument(doc));
}

TEST_P(BarCodesAndRegistryTest, TheLabelPrinterHonoursTheFiltersAndPrintsNothingForNoName)
{
    PrintRequest r = holding(barCodes(), QStringLiteral("Choir"));
    r.choices.barCodeLabelPrinter = true;
    for (int size : {0, 1}) {
        // Sizes 0 and 1 are expected to pick the two roll papers named below.
        r.choices.labelSize = qel::members::AddressLabelSize(size);
        const ReportDocument& doc = print(r);
        // Mary and Karen sing in the choir: a label each.
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(barCodeCount(doc), 2);
        EXPECT_EQ(doc.page(0).setup.paperName,
                  size == 0 ? QStringLiteral("30330 Return Address") : QStringLiteral("30252 Address"));
        qel::test::expectGolden(QStringLiteral("printing/golden/BarCodeRoll%1.txt").arg(size),
                                qel::report::dumpDocument(doc));
    }
    // No one holds this office, so the filters pass nobody and the outcome is Empty with zero
    // pages.
    const PrintOutcome none = run(holding(r, QStringLiteral("Nobody's office")));
    EXPECT_EQ(none.kind, PrintOutcome::Kind::Empty);
    EXPECT_EQ(none.pages, 0);
}

// A code stands for one person: with the household's label text on file and "Use Label field info
// if available" ticked (its default), each card and label still carries the person's own name
// beside the code of that person's ID, as the scanner reads it.
TEST_P(BarCodesAndRegistryTest, EachCodeCarriesItsOwnPersonsNameNotTheHouseholdsLabelText)
{
    // The scanned page is decoded by an external program, so the test cannot run without it.
    ASSERT_TRUE(qel::test::DecoderInstalled()) << "zbarimg (package zbar-tools) is missing: run scripts/install-deps.sh";
    // The Smiths get household label text so that any use of it in place of the person's own name
    // would show up in the captions.
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Label Text\" = ? WHERE \"Family ID Num\" = ?"),
                 {QStringLiteral("The Smith Family"), data.smiths});
    ASSERT_TRUE(parms.UseLabelText());
    // Including spouses would let a run name a couple; the expected map still wants one name per
    // code.
    parms.setIncludeSpouse(true);  // a card still names one person
    const QMap<QString, QString> expected{{qel::core::BarCodeIdText(data.john, 5), QStringLiteral("John Smith")},
                                          {qel::core::BarCodeIdText(data.mary, 5), QStringLiteral("Mary Smith")}};
    const struct {
        const char* stock;
        // Each stock is a function that sets its choices on a fresh request, so one stock's
        // settings never carry into the next iteration.
        void (*choose)(PrintRunChoices&);
    } stocks[] = {
        {"cards", [](PrintRunChoices&) {}},
        {"3-up labels", [](PrintRunChoices& c) { c.barCodeOnLabels = true; }},
        {"small roll", [](PrintRunChoices& c) {
             c.barCodeLabelPrinter = true;
             c.labelSize = qel::members::AddressLabelSize::ThreeQuarterByTwo;
         }},
        {"large roll", [](PrintRunChoices& c) {
             c.barCodeLabelPrinter = true;
             c.labelSize = qel::members::AddressLabelSize::OneEighthByThreeHalf;
         }},
    };
    for (const auto& stock : stocks) {
        SCOPED_TRACE(stock.stock);
        PrintRequest r = chosenRequest(OutputForm::BarCodesForAttendance, QString(), {data.john, data.mary});
        stock.choose(r.choices);
        const ReportDocument& doc = print(r);
        // Each code by what the scanner reads on it, with the name line printed just above it.
        QMap<QString, QString> captions;
        for (int page = 0; page < doc.pageCount(); ++page) {
            const QImage scanned = qel::test::ScannedPage(doc, page);
            // This tracks the last Text primitive drawn before each code on the page; it is reset
            // per page, so a code with no text ahead of it on its page fails the ASSERT.
            const qel::report::Primitive* caption = nullptr;
            for (const auto& item : doc.items(page)) {
                if (item.kind == PrimitiveKind::Text)
                    caption = &item;
                if (item.kind != PrimitiveKind::Barcode)
                    continue;
                ASSERT_TRUE(caption);
                EXPECT_NEAR(caption->x, item.x, 0.01);
                // The name must share the code's x within 0.01 in and sit less than 0.3 in above
                // it.
                EXPECT_LT(item.y - caption->y, 0.3) << "the name stands right above its code";
                // The crop is widened by 0.1 in on each side and 0.05 in above and below so the
                // whole symbol lies inside it. The key is what the decoder reads, not the
                // primitive's stored data.
                const QString code = qel::test::DecodedCodes(
                    scanned, QRectF(item.x - 0.1, item.y - 0.05, item.width + 0.2, item.height + 0.1));
                captions.insert(code, caption->text);
            }
        }
        // QMap equality needs exactly the two decoded codes, each paired with its own person's
        // name; two cards decoding to one code would collapse to a single entry and fail.
        EXPECT_EQ(captions, expected);
    }
}

TEST_P(BarCodesAndRegistryTest, RegistryPageOfAChildWithPictureAndCommentsByRight)
{
    qel::test::TempFolder pictures;
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // The picture is a real JPG file in a temporary folder, which is removed when `pictures` goes
    // out of scope.
    ASSERT_TRUE(picture.save(pictures.file(QStringLiteral("tommy.jpg")), "JPG"));
    qel::core::Program().PicturesFolder = pictures.path();
    data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Pic File\" = ?, \"Comments\" = ?, \"SS Dept\" = ? "
                                "WHERE \"Indiv ID Num\" = ?"),
                 {QStringLiteral("tommy.jpg"), QStringLiteral("Allergic to peanuts."), QStringLiteral("Primary"), data.tommy});
    data.db.exec(QStringLiteral("INSERT INTO \"ChildRegistry\" (\"Indiv ID Num\", \"Denomination\", \"School Name\", "
                                "\"School City\", \"School State\", \"School Zip\", \"Level\", \"Graduation Date\") "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {data.tommy, QStringLiteral("Methodist"), QStringLiteral("Fairview Middle"), QStringLiteral("Fairview"),
                  QStringLiteral("OH"), QStringLiteral("44101"), QStringLiteral("Elementary"), QStringLiteral("2014-06-01")});
    data.db.exec(QStringLiteral("INSERT INTO \"Talents\" (\"Indiv ID Num\", \"Talent\") VALUES (?, ?)"),
                 {data.tommy, QStringLiteral("Drawing")});
    PrintRequest r = ListRequest(OutputForm::ChildRegistryPage, parms, QString());
    r.selection.firstStep = FirstStep::Individuals;
    // The Individuals first step takes its selection from this hook, which answers with Tommy
    // alone.
    driver.hooks.chooseIndividuals = [this] { return std::optional<QList<qint64>>(QList<qint64>{data.tommy}); };
    // Comments appear only for a group allowed to read them, so the first print runs as Full
    // Access.
    qel::core::Program().UserGroup = QStringLiteral("Full Access");
    qel::core::Program().GlobalPreferences.setUserFieldCaptions(qel::core::TPreferences::ufUser1, QStringLiteral("Gifts"));
    qel::core::Program().GlobalPreferences.setUserFieldCaptions(qel::core::TPreferences::ufUser2, QStringLiteral("Ministries"));
    const ReportDocument& doc = print(r);
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = PageTexts(doc);
    EXPECT_TRUE(texts.contains(QStringLiteral("Allergic to peanuts.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Age: 7      DOB: 6/1/2001")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Jack Smith")));  // the parents: John and Mary
    EXPECT_TRUE(texts.contains(QStringLiteral("Mae Smith")));
    // Exactly one image is drawn: Tommy's picture from the folder set above.
    EXPECT_EQ(doc.images().size(), 1u);
    qel::test::expectGolden(QStringLiteral("printing/golden/ChildRegistryPage.txt"), qel::report::dumpDocument(doc));

    // A group that may not read comments gets the page with the heading alone.
    qel::core::Program().UserGroup = QStringLiteral("General Access");
    const QStringList restricted = PageTexts(print(r));
    qel::core::Program().UserGroup = QStringLiteral("Full Access");
    qel::core::Program().PicturesFolder = QString();
    EXPECT_TRUE(restricted.contains(QStringLiteral("Comments:")));
    EXPECT_FALSE(restricted.contains(QStringLiteral("Allergic to peanuts.")));

    // No name: no page.
    const PrintOutcome none = run(holding(ListRequest(OutputForm::ChildRegistryPage, parms, QString()), QStringLiteral("Nobody's office")));
    EXPECT_EQ(none.kind, PrintOutcome::Kind::Empty);
}

QEL_ON_EVERY_BACKEND(BarCodesAndRegistryTest);
