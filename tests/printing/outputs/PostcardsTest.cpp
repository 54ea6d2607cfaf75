/*
 * Tests postcards and envelopes printed for a chosen set of people, through PrintRunDriver,
 * without showing any window. The PostcardsTest fixture replaces the driver's preview with a no-op
 * and keeps the last document. It routes clipboard text into a string and answers prompts from a
 * script. `people` makes the driver ask for individuals and hands back the given ids. Tests then
 * find text positions with `placeOf` and compare them with the PostcardLayout of the stock and
 * feed. Several tests also compare against golden dumps.
 */
#include "printing/outputs/Postcards.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "core/ProgramState.h"
#include "core/settings/TLocalPreferences.h"
#include "platform/report/ReportDump.h"

#include "../PrintRequests.h"
#include "../PrintingSet.h"
#include "support/GoldenFile.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;
using namespace qel::widgets;

namespace {

using qel::report::ReportDocument;
using qel::ui::Answer;

// The church's return address has four lines, the last one empty.
const std::array<QString, 4> Church{QStringLiteral("First Church"), QStringLiteral("100 Church St"),
                                    QStringLiteral("Fairview, OH 44101"), QStringLiteral("")};

// Postcards and envelopes of the print-names set, from the preview.
class PostcardsTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        parms.SetDefaults();
        // Preview does nothing and keepDocument is set, so tests can read driver.lastDocument()
        // after BeginPrinting returns.
        driver.hooks.preview = [](std::shared_ptr<const ReportDocument>, const QString&) {};
        driver.hooks.keepDocument = true;
        // Clipboard text is captured here, so e-mail diversion can be checked without touching the
        // system clipboard.
        driver.hooks.setClipboardText = [this](const QString& text) { clipboard = text; };
        Program().GlobalLocalPreferences.setEMailDestination(1);
    }

    PrintRequest request(OutputForm form, const QString& headline = QString())
    {
        // Every request carries the church as its return address, so "First Church" marks each
        // card's return block.
        PrintRequest r = ListRequest(form, parms, headline);
        r.choices.returnAddress = Church;
        return r;
    }

    // The request for the chosen people only.
    PrintRequest people(OutputForm form, QList<qint64> ids)
    {
        PrintRequest r = request(form);
        r.selection.firstStep = FirstStep::Individuals;
        // The hook captures ids by value, so it stays valid after this method returns. It replaces
        // any earlier hook, so the last call to people decides the chosen names.
        driver.hooks.chooseIndividuals = [ids] { return std::optional<QList<qint64>>(ids); };
        return r;
    }

    const ReportDocument& print(const PrintRequest& r) { return PrintedDocument(driver, parms, r); }

    // The x and baseline of the first text item that reads `text`.
    static std::optional<std::pair<double, double>> placeOf(const ReportDocument& doc, int page, const QString& text)
    {
        // Text items are compared after StyleCodes::strip, so style codes inside an item do not
        // stop a match; the first match wins.
        for (const auto* item : doc.texts(page))
            if (qel::report::StyleCodes::strip(item->text) == text)
                return std::pair{item->x, item->y};
        return std::nullopt;
    }

    QString clipboard;
    PrintingSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
    tPrintParms parms;
    PrintStatusDisplay display;
    PrintRunDriver driver{data.db, display};
};

} // namespace

TEST_P(PostcardsTest, OneCardOfEachStockAndFeed)
{
    static const char* const stocks[] = {"FourBySix", "ThreeHalf", "PreStamped"};
    static const char* const feeds[] = {"Center", "Left", "Right"};
    // The integer loops assume the PostcardStock and CardFeed enums follow the order of the stocks
    // and feeds name arrays, which name the golden files.
    for (int stock = 0; stock < 3; ++stock) {
        for (int feed = 0; feed < 3; ++feed) {
            PrintRequest r = people(OutputForm::Postcards, {data.robert});
            r.choices.postcards.stock = PostcardStock(stock);
            r.choices.postcards.feed = CardFeed(feed);
            const ReportDocument& doc = print(r);
            ASSERT_EQ(doc.pageCount(), 1);
            // Sheets move the stops with the feed; the pre-stamped card moves the blocks.
            const PostcardLayout layout = PostcardLayoutOf(PostcardStock(stock), CardFeed(feed));
            const auto name = placeOf(doc, 0, QStringLiteral("Robert Brown"));
            const auto church = placeOf(doc, 0, QStringLiteral("First Church"));
            ASSERT_TRUE(name && church);
            // The name's x must sit at the layout's delivery stop and the church at its return
            // stop, for every stock and feed.
            EXPECT_NEAR(name->first, layout.deliveryStop, 0.001);
            EXPECT_NEAR(church->first, layout.returnStop, 0.001);
            // The name's baseline must fall within 0.3 below the first delivery origin, so it
            // belongs to the first card.
            EXPECT_GT(name->second, layout.deliveryOrigins[0]);
            EXPECT_LT(name->second, layout.deliveryOrigins[0] + 0.3);
            qel::test::expectGolden(QStringLiteral("printing/golden/Postcard%1%2.txt")
                                        .arg(QLatin1String(stocks[stock]), QLatin1String(feeds[feed])),
                                    qel::report::dumpDocument(doc));
        }
    }
}

TEST_P(PostcardsTest, CardsFillThePageAndAFullLastPageHasNoEmptyOneAfterIt)
{
    PrintRequest r = request(OutputForm::Postcards);
    r.choices.oneEntryPerCouple = false;
    r.choices.postcards.stock = PostcardStock::ThreeHalfByFiveHalf;
    // As many names as fill whole pages.
    const int names = driver.BeginPrinting(r).names;
    if (names % 3 != 0)
        data.addFillers(3 - names % 3);
    const PrintOutcome outcome = driver.BeginPrinting(r);
    ASSERT_EQ(outcome.kind, PrintOutcome::Kind::Delivered);
    ASSERT_EQ(outcome.names % 3, 0);
    const ReportDocument& doc = *driver.lastDocument();
    ASSERT_GT(outcome.names, 6);
    // Three cards fit a page. With 9 names, (9+2)/3 gives 3 pages and no trailing empty one.
    EXPECT_EQ(doc.pageCount(), (outcome.names + 2) / 3);
    for (int page = 0; page < doc.pageCount(); ++page)
        EXPECT_EQ(PageTexts(doc, page).count(QStringLiteral("First Church")), std::min(3, outcome.names - 3 * page))
            << page;
}

TEST_P(PostcardsTest, ResponseCardGoesBackToTheChurchEvenWithoutReturnAddressTicked)
{
    PrintRequest r = people(OutputForm::Postcards, {data.john});
    r.choices.postcards.response = true;
    r.choices.postcards.returnAddress = false;
    r.choices.postcards.stock = PostcardStock::FourBySix;
    const ReportDocument& doc = print(r);
    const PostcardLayout layout = PostcardLayoutOf(PostcardStock::FourBySix, CardFeed::Center);
    const auto church = placeOf(doc, 0, QStringLiteral("First Church"));
    const auto name = placeOf(doc, 0, QStringLiteral("John Smith"));
    ASSERT_TRUE(church && name);
    // On a response card the roles swap: the church is the delivery address and the person is the
    // return address.
    EXPECT_NEAR(church->first, layout.deliveryStop, 0.001);
    EXPECT_NEAR(name->first, layout.returnStop, 0.001);
    // John's return block uses his mailing address, PO Box 9.
    EXPECT_TRUE(PageTexts(doc).contains(QStringLiteral("PO Box 9")));
    qel::test::expectGolden(QStringLiteral("printing/golden/PostcardResponse.txt"), qel::report::dumpDocument(doc));
}

TEST_P(PostcardsTest, HeadlineOnTheFirstPageAndOnEveryCardCityLineAlsoWithoutACity)
{
    // Nora's family has a street and zip but no city or state, so her city line shows just the zip
    // after the spaces.
    const qint32 noCity = data.addFamily(QStringLiteral("Nocity"), {{"resAddress1", "Rural Route 2"}, {"resZip", "44999"}});
    const qint32 person = data.addPerson(noCity, 1, QStringLiteral("Nocity"), QStringLiteral("Nora"), QStringLiteral("Nora"));
    PrintRequest r = people(OutputForm::Postcards, {person, data.robert});
    r.choices.headline = QStringLiteral("Picnic");
    const ReportDocument& doc = print(r);
    const QStringList texts = PageTexts(doc);
    // Two cards plus the page headline give three "Picnic" texts.
    EXPECT_EQ(texts.count(QStringLiteral("Picnic")), 3);  // the page headline and one per card
    EXPECT_TRUE(texts.contains(QStringLiteral("3/1/2009")));
    EXPECT_TRUE(texts.contains(QStringLiteral("  44999")));
}

TEST_P(PostcardsTest, AnAddressAbroadStandsInTheBlockOnEveryStock)
{
    for (const PostcardStock stock : {PostcardStock::FourBySix, PostcardStock::PreStamped}) {
        SCOPED_TRACE(int(stock));
        PrintRequest r = people(OutputForm::Postcards, {data.ana});
        r.choices.postcards.stock = stock;
        const ReportDocument& doc = print(r);
        const auto city = placeOf(doc, 0, QStringLiteral("28013 Madrid"));
        ASSERT_TRUE(city);
        // The foreign city line must sit at the delivery stop like a domestic one on both stocks.
        EXPECT_NEAR(city->first, PostcardLayoutOf(stock, CardFeed::Center).deliveryStop, 0.001);
    }
}

// A household's label text of the field's whole 40 characters, in capitals too, ends on the card,
// on every stock and either way round, as it does on a label: set smaller, whole.
TEST_P(PostcardsTest, EveryLineEndsOnTheCardAsOnALabel)
{
    const QString labelText = QStringLiteral("The Featherstonehaugh-Worthington Family");
    // The label text must fill the field's full 40 characters, so the test covers the longest
    // possible label.
    ASSERT_EQ(labelText.size(), 40);
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Label Text\" = ? WHERE \"Family ID Num\" = ?"),
                 {labelText, data.smiths});
    for (const PostcardStock stock : {PostcardStock::FourBySix, PostcardStock::ThreeHalfByFiveHalf, PostcardStock::PreStamped}) {
        for (const bool response : {false, true}) {
          // The loops cover 3 stocks × 2 response settings × 2 case modes, 12 runs in all;
          // SCOPED_TRACE names the failing combination.
          for (const PrintCaseMode caseMode : {PrintCaseMode::AsIs, PrintCaseMode::NameAndAddressUpper}) {
            SCOPED_TRACE(std::to_string(int(stock)) + (response ? " response " : " ") + std::to_string(int(caseMode)));
            PrintRequest r = people(OutputForm::Postcards, {data.john});
            r.choices.postcards.stock = stock;
            r.choices.postcards.response = response;
            r.choices.caseMode = caseMode;
            // The warning count is read before each print, so each run is checked on its own.
            const int warnings = prompts.count(qel::test::ScriptedPrompts::Kind::Warning);
            const ReportDocument& doc = print(r);
            for (int page = 0; page < doc.pageCount(); ++page) {
                // The pre-stamped card, 5.5 inches across, lies at the left of the sheet it is fed on.
                const double right = stock == PostcardStock::PreStamped ? 5.5 : doc.page(page).setup.width();
                for (const auto* item : doc.texts(page))
                    EXPECT_LE(item->x + item->width, right + 1e-6) << item->text.toStdString();
            }
            EXPECT_TRUE(PageTexts(doc).contains(caseMode == PrintCaseMode::AsIs ? labelText : labelText.toUpper()));
            // No new warning is allowed, so the long label must fit by being set smaller rather
            // than by being cut.
            EXPECT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Warning), warnings);
          }
        }
    }
}

// A line too long for the card even in the smallest type is cut at its edge, and the run names
// the card and the line at its end.
TEST_P(PostcardsTest, ALineTooLongEvenInSmallTypeIsCutAndNamed)
{
    const QString street = QStringLiteral("Apartado Postal 1234, Colonia Centro Historico, Delegacion Cuauhtemoc, Ciudad de Mexico");
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"IntlAddress\" = ? WHERE \"Family Name\" = ?"),
                 {street + QStringLiteral("\r\n06000 CDMX\r\nMEXICO"), QStringLiteral("Garcia")});
    PrintRequest r = people(OutputForm::Postcards, {data.ana});
    r.choices.postcards.stock = PostcardStock::PreStamped;
    const int warnings = prompts.count(qel::test::ScriptedPrompts::Kind::Warning);
    const ReportDocument& doc = print(r);
    for (const auto* item : doc.texts(0))
        EXPECT_LE(item->x + item->width, 5.5 + 1e-6) << item->text.toStdString();  // the card's edge
    EXPECT_FALSE(PageTexts(doc).contains(street));
    EXPECT_TRUE(PageTexts(doc).contains(QStringLiteral("06000 CDMX")));
    // Exactly one warning must be added, and its text gives card, page, person and the cut line in
    // full.
    ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Warning), warnings + 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("Card 1 of page 1 (Ana Garcia): \"%1\" was cut at the card's edge").arg(street)))
        << prompts.lastText().toStdString();
}

TEST_P(PostcardsTest, ANameDivertedToEMailTakesNoCardPlace)
{
    PrintRequest r = people(OutputForm::Postcards, {data.john, data.robert});
    r.choices.addressEMail = true;
    r.choices.oneEntryPerCouple = false;
    const ReportDocument& doc = print(r);
    EXPECT_FALSE(PageTexts(doc).contains(QStringLiteral("John Smith")));
    // Robert takes the first card.
    const auto robert = placeOf(doc, 0, QStringLiteral("Robert Brown"));
    ASSERT_TRUE(robert);
    // Robert's name sits above 4.0, on the first card, because John's diverted entry left no empty
    // card place.
    EXPECT_LT(robert->second, 4.0);
    EXPECT_EQ(clipboard, QStringLiteral("john@example.org"));
}

TEST_P(PostcardsTest, EnvelopeInTheLayoutsPositionsAndFonts)
{
    PrintRequest r = people(OutputForm::Envelopes, {data.robert});
    r.choices.envelopeReturnAddress = true;
    r.choices.envelopeSingleFeed = false;
    r.choices.envelopeLayout.FillDefaults();
    r.choices.envelopeLayout.setReturnNameFont(tFontSpec{QStringLiteral("Arial"), 14, tFontSpec::fsBold});
    const ReportDocument& doc = print(r);
    ASSERT_EQ(doc.pageCount(), 1);
    const auto name = placeOf(doc, 0, QStringLiteral("Robert Brown"));
    ASSERT_TRUE(name);
    EXPECT_NEAR(name->first, r.choices.envelopeLayout.DeliveryLeft(), 0.001);
    qel::test::expectGolden(QStringLiteral("printing/golden/Envelope.txt"), qel::report::dumpDocument(doc));
}

TEST_P(PostcardsTest, SingleFeedAsksBeforeEachEnvelopeAlsoForANameThenSentByEMail)
{
    PrintRequest r = people(OutputForm::Envelopes, {data.john, data.robert, data.alex});
    r.choices.envelopeSingleFeed = true;
    r.choices.addressEMail = true;
    r.choices.oneEntryPerCouple = false;
    r.choices.envelopeLayout.FillDefaults();
    // Scripted answers are matched by prompt text, so the order they are queued in need not follow
    // print order.
    prompts.thenAnswer(Answer::No, QStringLiteral("Print envelope for Robert Brown"));
    prompts.thenAnswer(Answer::Yes, QStringLiteral("Print envelope for Alex Lee"));
    prompts.thenAnswer(Answer::Yes, QStringLiteral("Print envelope for John Smith"));
    const ReportDocument& doc = print(r);
    // John goes by e-mail, Robert was refused: one envelope.
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(PageTexts(doc).contains(QStringLiteral("Alex Lee")));
    EXPECT_EQ(clipboard, QStringLiteral("john@example.org"));
}

TEST_P(PostcardsTest, CancelInTheSingleFeedQuestionKeepsTheEnvelopesPrinted)
{
    PrintRequest r = people(OutputForm::Envelopes, {data.robert, data.alex, data.john});
    r.choices.envelopeSingleFeed = true;
    r.choices.oneEntryPerCouple = false;
    r.choices.envelopeLayout.FillDefaults();
    prompts.thenAnswer(Answer::Yes, QStringLiteral("Robert Brown"));
    // Cancel on Alex stops the run, but Robert's envelope, already answered Yes, is still
    // delivered.
    prompts.thenAnswer(Answer::Cancel, QStringLiteral("Alex Lee"));
    const PrintOutcome outcome = driver.BeginPrinting(r);
    EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Delivered);
    // The outcome still counts as Delivered, while aborted records the stop.
    EXPECT_TRUE(outcome.aborted);
    ASSERT_TRUE(driver.lastDocument());
    EXPECT_EQ(driver.lastDocument()->pageCount(), 1);
    EXPECT_FALSE(PageTexts(*driver.lastDocument()).contains(QStringLiteral("John Smith")));
}

TEST_P(PostcardsTest, AHouseholdsLabelTextMakesOneCardAndOneEnvelope)
{
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Label Text\" = ? WHERE \"Family ID Num\" = ?"),
                 {QStringLiteral("The Smith Family"), data.smiths});
    for (const OutputForm form : {OutputForm::Postcards, OutputForm::Envelopes}) {
        SCOPED_TRACE(OutputFormName(form));
        PrintRequest r = people(form, {data.john, data.mary, data.tommy, data.robert});
        r.choices.oneEntryPerCouple = false;
        r.choices.envelopeSingleFeed = false;
        r.choices.envelopeLayout.FillDefaults();
        const PrintOutcome outcome = driver.BeginPrinting(r);
        ASSERT_EQ(outcome.kind, PrintOutcome::Kind::Delivered);
        const QStringList texts = PageTexts(*driver.lastDocument());
        // The three Smiths collapse into one entry under the household label, while Robert keeps
        // his own entry.
        EXPECT_EQ(texts.count(QStringLiteral("The Smith Family")), 1);
        EXPECT_FALSE(texts.contains(QStringLiteral("Thomas Smith")));
        EXPECT_EQ(texts.count(QStringLiteral("Robert Brown")), 1);
        r.choices.useLabelText = false;
        // With label text off, the members print under their own names again.
        EXPECT_TRUE(PageTexts(print(r)).contains(QStringLiteral("Thomas Smith")));
    }
}

TEST_P(PostcardsTest, WhenEveryNameGoesByEMailTheAddressesStillGoWhereTheSetUpSays)
{
    data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"EMail Address\" = ?, \"EMail OK\" = 1 WHERE \"Indiv ID Num\" = ?"),
                 {QStringLiteral("bob@example.org"), data.robert});
    for (const OutputForm form : {OutputForm::MailingLabels, OutputForm::Postcards, OutputForm::Envelopes}) {
        SCOPED_TRACE(OutputFormName(form));
        clipboard.clear();
        PrintRequest r = people(form, {data.john, data.robert});
        r.choices.addressEMail = true;
        r.choices.oneEntryPerCouple = false;
        r.choices.printTotals = false;
        r.choices.envelopeSingleFeed = false;
        r.choices.envelopeLayout.FillDefaults();
        const PrintOutcome outcome = driver.BeginPrinting(r);
        // Nothing is drawn, yet the run is no empty one: both addresses are delivered and counted.
        EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Empty);
        // Both addresses reach the clipboard in one comma-separated string.
        EXPECT_EQ(clipboard, QStringLiteral("bob@example.org, john@example.org"));
        // The closing message reports how many names had their addresses sent to the clipboard.
        EXPECT_EQ(prompts.lastText(), QStringLiteral("The e-mail addresses for 2 names have been sent to clipboard."));
    }
}

QEL_ON_EVERY_BACKEND(PostcardsTest);
