#include "printing/outputs/DirectoryWalk.h"
#include "printing/outputs/FamilyVisitationCards.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "core/users/GroupRightsPolicy.h"
#include "members/pictures/PictureView.h"
#include "platform/report/FontResolver.h"
#include "platform/report/ReportDump.h"

#include "../PrintRunTest.h"
#include "support/CraftedFiles.h"
#include "support/GoldenFile.h"
#include "support/SetUpBase.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using namespace qel::core;
using namespace qel::printing;

namespace {

using qel::report::PrimitiveKind;
using qel::report::ReportDocument;

// The print-names set with a pictures folder holding a small picture of the Smiths and the Browns,
// and a household of a wife alone.
class CardsAndPictorialRunTest : public PicturesRunTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(PicturesRunTest);
        setPicture(data.smiths, "family.jpg");
        setPicture(data.browns, "family.jpg");
        setPicture(data.lees, "missing.jpg");
        does = data.addFamily(QStringLiteral("Doe"), {{"Home Phone", "555-999-0000"}, {"resAddress1", "3 Ash Ln"},
                                                      {"resCity", "Fairview"}, {"resState", "OH"}, {"resZip", "44101"}});
        jane = data.addPerson(does, 1, QStringLiteral("Doe"), QStringLiteral("Jane"), QStringLiteral("Janie"),
                              {{"Family Status", "Wife"}, {"Birth", "1970-04-09"}});
        data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Anniversary\" = ? WHERE \"Indiv ID Num\" = ?"),
                     {QStringLiteral("1985-06-15"), data.john});
    }
    void TearDown() override
    {
        PicturesRunTest::TearDown();
        data.db.setAccessPolicy(nullptr);
    }

    // One field of the rows whose `key` is `id`.
    void setField(const char* table, const char* field, const QVariant& value, const char* key, qint32 id)
    {
        data.db.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE \"%3\" = ?")
                         .arg(QLatin1String(table), QLatin1String(field), QLatin1String(key)),
                     {value, id});
    }
    void setPicture(qint32 family, const char* file)
    {
        setField("FamilyRecords", "Pic File", QString::fromLatin1(file), "Family ID Num", family);
    }

    PrintRequest request(OutputForm form) { return ListRequest(form, parms, QString()); }

    // Everyone with the office "Choir": Mary Smith and Karen White; the rows after them are refused.
    PrintRequest choirRequest(OutputForm form)
    {
        PrintRequest r = request(form);
        r.choices.criteria.offices = {QStringLiteral("Choir")};
        return r;
    }

    qint32 does = 0, jane = 0;
};

// Opens a FIFO for writing and at once closes it again once a few seconds have passed, so that a
// reader blocked on it wakes with nothing read: a test of a reader that waits for ever fails
// instead of hanging the test run.
class FifoUnblocker {
public:
    FifoUnblocker(const QString& fifo, bool armed) : path_(QFile::encodeName(fifo))
    {
        if (armed)
            thread_ = std::thread([this] { watch(); });
    }
    ~FifoUnblocker()
    {
        {
            const std::lock_guard lock(mutex_);
            ended_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    FifoUnblocker(const FifoUnblocker&) = delete;
    FifoUnblocker& operator=(const FifoUnblocker&) = delete;

    bool fired() const { return fired_; }

private:
    void watch()
    {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::seconds(10), [this] { return ended_; }))
            return;
        // Succeeds only while a reader waits on the FIFO.
        while (!ended_) {
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                fired_ = true;
            }
            wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return ended_; });
        }
    }

    QByteArray path_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool ended_ = false;
    std::atomic<bool> fired_ = false;
};

int pictureCount(const ReportDocument& doc, int page)
{
    int count = 0;
    for (const auto& item : doc.items(page))
        count += item.kind == PrimitiveKind::Image;
    return count;
}

} // namespace

TEST_P(CardsAndPictorialRunTest, RotaryCardsOnEachStock)
{
    // The Smiths' home phone is confidential: the cards print it when the run overrides the marks.
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Home Phone Confidential\" = 1 WHERE \"Family ID Num\" = ?"),
                 {data.smiths});
    parms.setOverridePhoneConfidentiality(true);
    for (int stock = 0; stock < 4; ++stock) {
        SCOPED_TRACE(stock);
        parms.setRotaryStock(quint8(stock));
        const ReportDocument& doc = print(request(OutputForm::RotaryCards));
        const QStringList texts = PageTexts(doc);
        EXPECT_TRUE(texts.contains(QStringLiteral("(555) 123-4567")));
        // Both Young households have their card, as the directory lists both.
        EXPECT_EQ(texts.count(QStringLiteral("Young")), 2);
        EXPECT_TRUE(texts.contains(QStringLiteral("John & Mary")));
        // A household of a wife alone is filed under her last name.
        EXPECT_TRUE(texts.contains(QStringLiteral("Doe")));
        if (stock >= 2) {
            EXPECT_EQ(doc.pageCount(), 8);  // a card a page on the continuous forms
        }
        qel::test::expectGolden(QStringLiteral("printing/golden/RotaryCards%1.txt").arg(stock), qel::report::dumpDocument(doc));
    }
    EXPECT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Information), 0);
}

TEST_P(CardsAndPictorialRunTest, ThreeCopiesOfThreeFamiliesStartASecondPage)
{
    PrintRequest r = chosenRequest(OutputForm::RotaryCards, QString(), {data.john, data.robert, data.alex});
    r.choices.rotaryCopies = 3;
    const ReportDocument& doc = print(r);
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList first = PageTexts(doc, 0);
    EXPECT_EQ(first.count(QStringLiteral("Brown")), 3);
    EXPECT_EQ(first.count(QStringLiteral("Lee")), 3);
    EXPECT_EQ(first.count(QStringLiteral("Smith")), 2);
    EXPECT_EQ(PageTexts(doc, 1).count(QStringLiteral("Smith")), 1);
}

TEST_P(CardsAndPictorialRunTest, ACardNeverRunsIntoTheNext)
{
    // Dependants of another last name with long first names: one a line, past the card's foot.
    for (int i = 0; i < 20; ++i)
        data.addPerson(data.whites, 10 + i, QStringLiteral("Worthington-Smythe"), QStringLiteral("Christopher %1").arg(i),
                       QStringLiteral("C%1").arg(i), {{"Family Status", "Minor Child"}});
    parms.setRotaryStock(2);
    const ReportDocument& doc = print(request(OutputForm::RotaryCards));
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const auto* text : doc.texts(p))
            EXPECT_LE(text->y, 2.166) << text->text.toStdString();
    ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Information), 1);
    EXPECT_TRUE(prompts.lastText().endsWith(QStringLiteral("\r\rWhite")));
}

TEST_P(CardsAndPictorialRunTest, VisitationCardsTwoUpAndIndexCardsOnEachFeed)
{
    parms.setDirectoryFormat(1);
    parms.setDirectoryPhone(2, true);
    PrintRequest twoUp = request(OutputForm::FamilyVisitationCard);
    const ReportDocument& cards = print(twoUp);
    // Eight households, two a sheet; the wife alone has her last name on the family line.
    EXPECT_EQ(cards.pageCount(), 4);
    const QStringList texts = PageTexts(cards);
    EXPECT_TRUE(texts.contains(QStringLiteral("DOE")));
    EXPECT_TRUE(texts.contains(QStringLiteral("555-333-2000")));  // Mary's cell in Format B
    qel::test::expectGolden(QStringLiteral("printing/golden/FamilyVisitationCards2Up.txt"), qel::report::dumpDocument(cards));

    const char* const feeds[] = {"Center", "Left", "Right"};
    for (int feed = 0; feed < 3; ++feed) {
        SCOPED_TRACE(feed);
        PrintRequest index = request(OutputForm::FamilyVisitationCard);
        index.choices.visitationCardStock = VisitationCardStock::IndexCard;
        index.choices.visitationCardFeed = CardFeed(feed);
        const ReportDocument& doc = print(index);
        EXPECT_EQ(doc.pageCount(), 8);
        EXPECT_EQ(doc.page(0).setup.orientation, qel::report::Orientation::Landscape);
        qel::test::expectGolden(QStringLiteral("printing/golden/FamilyVisitationIndex%1.txt").arg(QLatin1String(feeds[feed])),
                                qel::report::dumpDocument(doc));
    }
}

// Whatever a visitation card prints stands on the card a quarter inch clear of its edges (the 2-up
// sheet's own layout): a number too long for its column at the card's right edge is set smaller,
// the first line starts below the card's top, and a household of more people than a card holds
// keeps its family line, address and the visitor's lines, naming those it had no room for.
TEST_P(CardsAndPictorialRunTest, EveryCardsTextStaysClearOfItsEdges)
{
    parms.setDirectoryFormat(1);
    parms.setDirectoryPhone(2, true);
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Home Phone\" = ?"), {QStringLiteral("217-555-1234 ext. 12")});
    const qint32 many = data.addFamily(QStringLiteral("Quiverfull"), {{"resAddress1", "1 Ark Rd"}, {"resCity", "Fairview"},
                                                                       {"resState", "OH"}, {"resZip", "44101"}});
    data.addPerson(many, 1, QStringLiteral("Quiverfull"), QStringLiteral("Abe"), QStringLiteral("Abe"), {{"Family Status", "Husband"}});
    QStringList children;
    for (int i = 0; i < 20; ++i) {
        children << QStringLiteral("Child%1").arg(QChar(u'A' + i));
        data.addPerson(many, 2 + i, QStringLiteral("Quiverfull"), children.last(), children.last(),
                       {{"Family Status", "Minor Child"}, {"Birth", "2005-01-02"}});
    }
    constexpr double Margin = 0.25, e = 1e-6;
    qel::report::FontResolver fonts;
    for (const VisitationCardStock stock : {VisitationCardStock::TwoUp, VisitationCardStock::IndexCard}) {
        for (const CardFeed feed : {CardFeed::Center, CardFeed::Left, CardFeed::Right}) {
            if (stock == VisitationCardStock::TwoUp && feed != CardFeed::Center)
                continue;
            SCOPED_TRACE(std::to_string(int(stock)) + " " + std::to_string(int(feed)));
            prompts.clear();
            PrintRequest r = request(OutputForm::FamilyVisitationCard);
            r.choices.visitationCardStock = stock;
            r.choices.visitationCardFeed = feed;
            r.choices.headline.clear();
            const ReportDocument& doc = print(r);
            ASSERT_GT(doc.pageCount(), 0);
            bool longNumber = false;
            QStringList printed;
            for (int page = 0; page < doc.pageCount(); ++page) {
                const qel::report::PageSetup& setup = doc.page(page).setup;
                for (const auto* text : doc.texts(page)) {
                    printed << text->text;
                    longNumber = longNumber || text->text == QStringLiteral("217-555-1234 ext. 12");
                    // The card the text is on, as it lies on the page.
                    double left = 1.25, right = 7.25, top = text->y < 5.5 ? 1.5 : 5.5;
                    if (stock == VisitationCardStock::IndexCard) {
                        ASSERT_TRUE(setup.fedStock);
                        left = setup.fedStock->left;
                        right = left + setup.fedStock->paperHeight;
                        top = setup.fedStock->top;
                    }
                    const double bottom = top + 4.0;
                    const auto measures = fonts.measures(doc.font(text->font));
                    const std::string what = "page " + std::to_string(page + 1) + ": \"" + text->text.toStdString() + "\"";
                    EXPECT_GE(text->x, left + Margin - e) << what;
                    EXPECT_LE(text->x + text->width, right - Margin + e) << what;
                    EXPECT_GE(text->y - measures.ascent, top + Margin - e) << what;
                    EXPECT_LE(text->y + measures.descent, bottom - Margin + e) << what;
                }
            }
            EXPECT_TRUE(longNumber);
            // Every child is on the card or named.
            QString told;
            for (const auto& shown : prompts.shown())
                told += shown.text;
            for (const QString& child : children)
                EXPECT_TRUE(printed.contains(child) || told.contains(QStringLiteral("The card of Quiverfull: \"") + child))
                    << child.toStdString() << " told: " << told.toStdString();
            EXPECT_TRUE(printed.contains(QStringLiteral("1 Ark Rd")));
            EXPECT_TRUE(printed.contains(QStringLiteral("Purpose of Visit ______________________________________________")));
        }
    }
}

TEST_P(CardsAndPictorialRunTest, VisitationCardsLeaveCellsOutOfFormatAAndNoEmptyLastPage)
{
    parms.setDirectoryFormat(0);
    parms.setDirectoryPhone(2, true);
    PrintRequest r = choirRequest(OutputForm::FamilyVisitationCard);
    r.choices.visitationCardStock = VisitationCardStock::IndexCard;
    const ReportDocument& doc = print(r);
    // The Smiths and the Whites: the refused rows after the last card start no page.
    EXPECT_EQ(doc.pageCount(), 2);
    const QStringList texts = PageTexts(doc);
    EXPECT_FALSE(texts.contains(QStringLiteral("555-333-2000")));
    // Someone left out of the directory is still on the card.
    EXPECT_TRUE(texts.contains(QStringLiteral("Thomas")));
}

// A caption on a card stands only beside its value: no "Cell" for the cells Format A does not
// gather nor for a dependant, no "Birth" or "Anniv" without a date, no "Home" without a phone.
TEST_P(CardsAndPictorialRunTest, ACardPrintsACaptionOnlyBesideItsValue)
{
    const QStringList captions{QStringLiteral("Anniv"), QStringLiteral("Home"), QStringLiteral("H"),
                               QStringLiteral("Birth"), QStringLiteral("Cell")};
    parms.setDirectoryPhone(2, true);
    for (const int format : {0, 1}) {
        parms.setDirectoryFormat(qint16(format));
        for (const VisitationCardStock stock : {VisitationCardStock::TwoUp, VisitationCardStock::IndexCard}) {
            SCOPED_TRACE(std::to_string(format) + (stock == VisitationCardStock::TwoUp ? " 2-up" : " index"));
            PrintRequest r = request(OutputForm::FamilyVisitationCard);
            r.choices.visitationCardStock = stock;
            const ReportDocument& doc = print(r);
            int cells = 0;
            for (int page = 0; page < doc.pageCount(); ++page) {
                const auto items = doc.texts(page);
                for (size_t i = 0; i < items.size(); ++i) {
                    if (!captions.contains(items[i]->text))
                        continue;
                    cells += items[i]->text == QStringLiteral("Cell");
                    ASSERT_LT(i + 1, items.size()) << items[i]->text.toStdString();
                    const auto* value = items[i + 1];
                    EXPECT_NEAR(value->y, items[i]->y, 1e-6) << items[i]->text.toStdString();
                    EXPECT_GT(value->x, items[i]->x) << items[i]->text.toStdString();
                }
            }
            // John's and Mary's cells, which only Format B gathers.
            EXPECT_EQ(cells, format == 1 ? 2 : 0);
        }
    }
}

TEST_P(CardsAndPictorialRunTest, PictorialFormatsLeaveOutHouseholdsWithoutAPicture)
{
    data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Include in Directory\" = 1"));
    data.addRow(QStringLiteral("PictorialDirectoryInfo"), QStringLiteral("Pic Dir Rec Num"),
                {{"Family ID Num", data.browns}, {"Family Name", "Brown"}, {"Name Definition", "The Browns\r\nBob and Sue"}});
    for (const int format : {4, 5}) {
        SCOPED_TRACE(format);
        parms.setDirectoryFormat(qint16(format));
        PrintRequest r = request(OutputForm::ChurchDirectory);
        r.choices.headline = QStringLiteral("Grace Church");
        const PrintOutcome outcome = driver.BeginPrinting(r);
        ASSERT_EQ(outcome.kind, PrintOutcome::Kind::Delivered);
        EXPECT_EQ(outcome.names, 2);  // only the Smiths and the Browns have their picture
        const ReportDocument& doc = *driver.lastDocument();
        EXPECT_EQ(pictureCount(doc, 0), 2);
        const QStringList texts = PageTexts(doc);
        EXPECT_TRUE(texts.contains(QStringLiteral("The Browns")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Bob and Sue")));
        EXPECT_EQ(texts.contains(QStringLiteral("(555) 123-4567")), format == 5);
        qel::test::expectGolden(QStringLiteral("printing/golden/Pictorial%1.txt").arg(format), qel::report::dumpDocument(doc));
    }
}

TEST_P(CardsAndPictorialRunTest, LongNameLinesWrapInsideTheirCell)
{
    data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Include in Directory\" = 1"));
    setField("Individuals", "First Name", QStringLiteral("Maximilian Augustus"), "Indiv ID Num", data.john);
    setField("Individuals", "Last Name", QStringLiteral("Smith-Fitzgerald"), "Family ID Num", data.smiths);
    const QString caption = QStringLiteral("The Brown, Montgomery and Wellington-Fairweather Family");
    data.addRow(QStringLiteral("PictorialDirectoryInfo"), QStringLiteral("Pic Dir Rec Num"),
                {{"Family ID Num", data.browns}, {"Family Name", "Brown"}, {"Name Definition", caption + "\r\nBob and Sue"}});
    parms.setDirectoryFormat(5);
    const ReportDocument& doc = print(request(OutputForm::ChurchDirectory));
    ASSERT_EQ(pictureCount(doc, 0), 2);
    // Neither long line is printed whole: each goes on over two lines centred in its cell, and
    // what follows comes below them. Four lines take the height of three lines of the run's type,
    // so they end where a three-line cell ends (its last baseline at 3.035), above the next row.
    QList<const qel::report::Primitive*> cellTexts;
    const std::vector<qel::report::Primitive> items = doc.items(0);
    for (const auto& item : items)
        if (item.kind == PrimitiveKind::Text && item.y > 2.5 && item.justify == qel::report::Justify::Center)
            cellTexts << &item;
    QStringList texts;
    for (const auto* item : cellTexts)
        texts << item->text;
    EXPECT_FALSE(texts.contains(caption));
    EXPECT_EQ(texts.join(QLatin1Char(' ')).count(QStringLiteral("Wellington-Fairweather")), 1);
    for (const auto* item : cellTexts)
        EXPECT_LE(item->width, 2.35 + 0.001) << item->text.toStdString();
    for (const double centre : {1.8, 4.24}) {
        QList<double> lines;
        for (const auto* item : cellTexts)
            if (qAbs(item->anchor - centre) < 0.001)
                lines << item->y;
        EXPECT_GE(lines.size(), 4) << centre;
        EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end())) << centre;
        EXPECT_LE(lines.back(), 3.035 + 0.02) << centre;
    }
    qel::test::expectGolden(QStringLiteral("printing/golden/PictorialLongNames.txt"), qel::report::dumpDocument(doc));
}

TEST_P(CardsAndPictorialRunTest, ReadingEveryHouseholdAtOnceReadsWhatEachStatementReads)
{
    setField("FamilyRecords", "Family Comments", QStringLiteral("Gate code 12~DIR~Left on Main"), "Family ID Num", data.smiths);
    setField("FamilyRecords", "Home Phone Confidential", 1, "Family ID Num", data.smiths);
    DirectoryReader eachFamily(data.db, true);
    DirectoryReader everyone(data.db, true);
    everyone.readAll();
    DirectoryReader withoutComments(data.db);
    withoutComments.readAll();
    // A family number no row has gets an empty household and nobody.
    for (const qint32 family : {data.smiths, data.browns, data.lees, data.whites, does, qint32(999999)}) {
        SCOPED_TRACE(family);
        EXPECT_EQ(everyone.people(family), eachFamily.people(family));
        for (const bool overridePhones : {false, true})
            for (const bool upper : {false, true})
                EXPECT_EQ(everyone.household(family, overridePhones, upper),
                          eachFamily.household(family, overridePhones, upper));
        EXPECT_TRUE(withoutComments.household(family, false, false).comments.isEmpty());
    }
    EXPECT_EQ(everyone.people(data.whites).size(), 4);  // in rank order
    EXPECT_EQ(everyone.people(data.whites).at(3).firstName, QStringLiteral("Liz"));
    EXPECT_EQ(everyone.household(data.smiths, false, false).comments, QStringLiteral("Gate code 12~DIR~Left on Main"));
    EXPECT_TRUE(everyone.household(data.smiths, false, false).homePhone.isEmpty());
    EXPECT_FALSE(everyone.household(data.smiths, true, false).homePhone.isEmpty());
}

TEST_P(CardsAndPictorialRunTest, TwelvePicturesFillAPageAndTheThirteenthStartsTheNext)
{
    data.addFillers(11);
    data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Include in Directory\" = 1"));
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Pic File\" = ? WHERE \"Family Name\" LIKE ?"),
                 {QStringLiteral("family.jpg"), QStringLiteral("Filler%")});
    parms.setDirectoryFormat(4);
    const ReportDocument& doc = print(request(OutputForm::ChurchDirectory));
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(pictureCount(doc, 0), 12);
    EXPECT_EQ(pictureCount(doc, 1), 1);
}

TEST_P(CardsAndPictorialRunTest, AFamilyPageOnAHalfSheet)
{
    data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Include in Directory\" = 1"));
    setField("FamilyRecords", "Family Comments", QStringLiteral("Gate code 12~DIR~Left on Main Street, right on Maple."),
             "Family ID Num", data.smiths);
    // John has an occupation and an e-mail address; Mary neither, so her labels are left out.
    setField("Individuals", "Occupation", QStringLiteral("Teacher"), "Indiv ID Num", data.john);
    for (const auto& [person, activity] : {std::pair{data.john, "Ushers"}, std::pair{data.mary, "Bells"},
                                           std::pair{data.tommy, "Ushers"}})
        data.addRow(QStringLiteral("Activities"), QStringLiteral("Activities ID Num"),
                    {{"Indiv ID Num", person}, {"Activity", activity}});
    parms.setDirectoryFormat(7);
    parms.setOrientation(1);  // the half sheets stay upright
    PrintRequest r = chosenRequest(OutputForm::ChurchDirectory, QString(), {data.john});
    const ReportDocument& doc = print(r);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.page(0).setup.paperName, QStringLiteral("Half Letter"));
    EXPECT_EQ(doc.page(0).setup.orientation, qel::report::Orientation::Portrait);
    const QStringList texts = PageTexts(doc);
    EXPECT_TRUE(texts.contains(QStringLiteral("Printed March 2009")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Bells, Ushers")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Left on Main Street, right on Maple.")));
    EXPECT_FALSE(texts.join(QLatin1Char(' ')).contains(QStringLiteral("Gate code")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Wedding  (6/15)")));
    EXPECT_EQ(pictureCount(doc, 0), 1);
    EXPECT_EQ(texts.count(QStringLiteral("E-Mail:")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("Occupation:")), 1);
    EXPECT_TRUE(texts.contains(QStringLiteral("Teacher")));
    qel::test::expectGolden(QStringLiteral("printing/golden/FamilyPage.txt"), qel::report::dumpDocument(doc));

    // Every family's page is numbered at its foot, centred under the rules.
    const ReportDocument& two = print(chosenRequest(OutputForm::ChurchDirectory, QString(), {data.john, jane}));
    ASSERT_EQ(two.pageCount(), 2);
    for (const int page : {0, 1}) {
        const qel::report::Primitive number = two.items(page).back();
        EXPECT_EQ(number.text, QString::number(page + 1));
        EXPECT_EQ(number.justify, qel::report::Justify::Center);
        EXPECT_NEAR(number.y, 8.3, 0.001);
    }

    // A group that may not read comments gets the page without the directions.
    InstallGroupRights(data.db, QStringLiteral("General Access"));
    const QStringList limited = PageTexts(print(r));
    EXPECT_FALSE(limited.contains(QStringLiteral("DIRECTIONS TO RESIDENCE FROM CHURCH BUILDING")));
    EXPECT_TRUE(limited.contains(QStringLiteral("Bells, Ushers")));
}

// A file at a household's picture name that is no picture of the folder (a link to a file
// elsewhere, a FIFO nobody writes into, a folder, gigabytes) is never followed or waited on: the
// directory goes out without that household, and one line of the run's message names the file.
TEST_P(CardsAndPictorialRunTest, APictureFileThatIsNoPictureIsLeftOutWithItsLineAndNeverWaitedOn)
{
    using qel::test::CraftedFile;
    data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Include in Directory\" = 1"));
    setPicture(data.smiths, "smith.jpg");
    parms.setDirectoryFormat(4);
    for (const CraftedFile kind : {CraftedFile::Link, CraftedFile::Fifo, CraftedFile::Folder, CraftedFile::Huge}) {
        SCOPED_TRACE(qel::test::craftedName(kind));
        prompts.clear();
        qel::test::TempFolder folder;
        ASSERT_TRUE(QFile::copy(pictures.file(QStringLiteral("family.jpg")), folder.file(QStringLiteral("family.jpg"))));
        Program().PicturesFolder = folder.path() + QLatin1Char('/');
        qel::test::CraftedSetup setup;
        qel::test::craft(kind, folder.path(), QStringLiteral("smith.jpg"), setup,
                         qel::test::readFile(pictures.file(QStringLiteral("family.jpg"))));
        const FifoUnblocker guard(setup.path, kind == CraftedFile::Fifo);

        const PrintOutcome outcome = driver.BeginPrinting(request(OutputForm::ChurchDirectory));
        EXPECT_FALSE(guard.fired()) << "the run waited on the FIFO";
        ASSERT_EQ(outcome.kind, PrintOutcome::Kind::Delivered);
        EXPECT_EQ(outcome.names, 1); // the Browns alone
        EXPECT_EQ(pictureCount(*driver.lastDocument(), 0), 1);
        ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Warning), 1);
        EXPECT_TRUE(prompts.lastText().contains(QDir::toNativeSeparators(setup.path))) << prompts.lastText().toStdString();

        // The picture windows show the same line instead of a picture.
        qel::members::PictureView view;
        EXPECT_FALSE(view.ShowFile(setup.path));
        EXPECT_TRUE(view.text().contains(QDir::toNativeSeparators(setup.path))) << view.text().toStdString();
        EXPECT_FALSE(guard.fired());
    }
}

QEL_ON_EVERY_BACKEND(CardsAndPictorialRunTest);
