// The statement pages as printed: the five types on the standard envelope, the window envelopes'
// heads, a giver whose gifts run onto a second page, a gift without splits, and messages before
// and after the figures that split across a page. Each compares with its recorded reference.

#include "StatementSet.h"

#include "platform/report/ReportDump.h"
#include "support/GoldenFile.h"

using namespace qel::contributions;

namespace {

// Each case pairs a recorded reference with the choices that produce it. `adamsGifts` is a running
// target, not a count per case: the loop below only adds gifts until that many exist. A case
// asking for fewer than an earlier one adds none.
struct LayoutCase {
    const char* golden;
    int type;
    int envelope;
    StatementMessagePlace message;
    int messageLines;
    int adamsGifts;  // gifts of Adams, every other one in the period
};

// Builds `lines` numbered lines joined by '\n'. Zero lines gives an empty string, which is what
// the cases without a message pass.
QString messageOf(int lines)
{
    QStringList text;
    for (int line = 1; line <= lines; ++line)
        text << QStringLiteral("Message line %1: thank you for your faithful giving this year.").arg(line);
    return text.join(QLatin1Char('\n'));
}

} // namespace

class StatementLayoutTest : public StatementSetTest {};

TEST_P(StatementLayoutTest, PagesOfEachTypeEnvelopeAndMessage)
{
    // The order matters because Adams's gifts pile up across cases. The first ten cases see 3
    // gifts, the message-after case 18, and the second-page case 80. Moving a case changes its
    // pages and breaks its reference.
    const LayoutCase cases[] = {
        {"StatementDetail", 0, 0, StatementMessagePlace::None, 0, 3},
        {"StatementSummary", 1, 0, StatementMessagePlace::None, 0, 3},
        {"StatementReportPeriod", 2, 0, StatementMessagePlace::None, 0, 3},
        {"StatementYearToDate", 3, 0, StatementMessagePlace::None, 0, 3},
        {"StatementAllDonations", 4, 0, StatementMessagePlace::None, 0, 3},
        {"StatementDetailSingleWindow", 0, 1, StatementMessagePlace::None, 0, 3},
        {"StatementSummarySingleWindow", 1, 1, StatementMessagePlace::None, 0, 3},
        {"StatementDetailDoubleWindow", 0, 2, StatementMessagePlace::None, 0, 3},
        {"StatementSummaryDoubleWindow", 1, 2, StatementMessagePlace::None, 0, 3},
        {"StatementMessageBeforeSplit", 2, 0, StatementMessagePlace::Before, 45, 3},
        {"StatementMessageAfterSplit", 0, 0, StatementMessagePlace::After, 30, 18},
        {"StatementDetailSecondPage", 0, 0, StatementMessagePlace::None, 0, 80},
    };
    // Brown gives a split gift in the period and one before it, and has a gift of earlier data
    // without splits, on its "(no account)" line.
    gift(Brown, QDate(2009, 2, 15), {{QStringLiteral("Tithe"), "25.00"}});
    // A split gift in the period, whose two accounts appear on Brown's statement.
    gift(Brown, QDate(2009, 3, 15), {{QStringLiteral("Tithe"), "60.00"}, {QStringLiteral("Building Fund"), "40.00"}});
    // No splits and a stored total of 12.50, so it counts under "(no account)" rather than under
    // any account.
    gift(Brown, QDate(2009, 3, 20), {}, "12.50");
    // Declared outside the loop so the gifts added for one case stay for every later case.
    int adamsGifts = 0;
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.golden);
        // Alternates by index: odd gifts fall in February at 20.00 and even ones in March at
        // 35.50. For example, 0 gives March 1 at 35.50, 1 gives February 2 at 20.00, and 31 gives
        // February 4. The day expressions stay within 28 and 31.
        for (; adamsGifts < c.adamsGifts; ++adamsGifts)
            gift(Adams, adamsGifts % 2 ? QDate(2009, 2, 1 + adamsGifts % 28) : QDate(2009, 3, 1 + adamsGifts % 31),
                 {{QStringLiteral("Tithe"), adamsGifts % 2 ? "20.00" : "35.50"}});
        choices.statementType = StatementType(c.type);
        choices.envelopeType = StatementEnvelope(c.envelope);
        // Standard envelopes (0) lay out at a 0.5 top margin and both window envelopes at 0.75.
        // These are the same values the head test below treats as the laid-out position.
        choices.topMargin = c.envelope == 0 ? 0.5 : 0.75;
        // Picked by envelope index from the three-item array, so `envelope` must be 0, 1 or 2.
        choices.nameAddressTop = std::array{2.55, 2.475, 2.5}[size_t(c.envelope)];
        choices.messagePlace = c.message;
        choices.message = messageOf(c.messageLines);
        // Only the detail type (0) numbers its statements, starting at 100, so only those
        // references show statement numbers.
        choices.autoNumber = c.type == 0;
        choices.startingNumber = 100;
        choices.printEnvelopeNumber = true;
        const qel::report::ReportDocument& doc = run();
        ASSERT_GT(doc.pageCount(), 0);
        // Compares the text dump of the whole document with the stored reference named after the
        // case.
        qel::test::expectGolden(QStringLiteral("contributions/golden/%1.txt").arg(QLatin1String(c.golden)),
                                qel::report::dumpDocument(doc));
    }
}

TEST_P(StatementLayoutTest, TheCityLineHoldsTheAddressPartsThereAreAndIsLeftOutWithoutAny)
{
    // Each household has some address parts blank. `lines` lists what should follow the name up to
    // the table head, with blank lines dropped.
    const struct {
        const char* last;
        const char* street;
        const char* city;
        const char* state;
        const char* zip;
        QStringList lines;  // what follows the name, blank lines left out
    } cases[] = {
        {"Ebert", "", "", "", "", {}},
        {"Fox", "5 Main St", "Auburn", "IL", "62615", {"5 Main St", "Auburn, IL  62615"}},
        {"Gray", "5 Main St", "", "IL", "62615", {"5 Main St", "IL  62615"}},
        {"Hill", "5 Main St", "Auburn", "", "", {"5 Main St", "Auburn"}},
        {"Irwin", "", "", "", "62615", {"62615"}},
    };
    qint32 id = 50;
    for (const auto& c : cases) {
        // The same number is given to `addFamily` and `addPerson`, one per case, starting at 50.
        addFamily(id, c.street, "", c.city, c.state, c.zip);
        addPerson(id, id, "Pat", c.last, 0);
        gift(id, QDate(2009, 3, 8), {{QStringLiteral("Tithe"), "10.00"}});
        ++id;
    }
    // The cases are already in last-name order, and each giver has one gift. So with one page per
    // statement, page i holds case i, and the page-count check below relies on that.
    choices.pickedGivers = {50, 51, 52, 53, 54};
    choices.statementType = StatementType::ReportPeriodOnly;
    const qel::report::ReportDocument& doc = run();
    ASSERT_EQ(doc.pageCount(), int(std::size(cases)));
    for (int page = 0; page < doc.pageCount(); ++page) {
        const auto& c = cases[page];
        SCOPED_TRACE(c.last);
        QStringList printed;
        bool named = false;
        // Collects every non-blank text after the name and stops at the "Account" column head.
        for (const qel::report::Primitive* item : doc.texts(page)) {
            if (item->text == QStringLiteral("Account"))
                break;
            if (named && !item->text.trimmed().isEmpty())
                printed << item->text;
            // `named` is set only after the push above, so the name line itself is never
            // collected.
            named = named || item->text == QStringLiteral("Pat %1").arg(QLatin1String(c.last));
        }
        EXPECT_TRUE(named);
        EXPECT_EQ(printed, c.lines);
    }
}

TEST_P(StatementLayoutTest, TheHeadMovesWholeWithTheTopMarginBoxAndText)
{
    pledge(Adams, 2009, "Tithe", "1200.00");
    gift(Adams, QDate(2009, 3, 8), {{QStringLiteral("Tithe"), "500.00"}});
    // The head of the first page: everything drawn up to and with the description's box.
    const auto head = [this] {
        std::vector<qel::report::Primitive> items;
        for (const qel::report::Primitive& item : run().items(0)) {
            items.push_back(item);
            if (item.kind == qel::report::PrimitiveKind::Rect)
                return items;
        }
        ADD_FAILURE() << "no box on the first page";
        return items;
    };
    for (const int type : {0, 1, 2, 3, 5, 6, 7, 8, 9}) {
        for (const int envelope : {0, 1, 2}) {
            choices.statementType = StatementType(type);
            choices.envelopeType = StatementEnvelope(envelope);
            // The margin the window sets for the envelope, where the head is laid out.
            const double laidOutAt = envelope == 0 ? 0.5 : 0.75;
            choices.topMargin = laidOutAt;
            const std::vector<qel::report::Primitive> laidOut = head();
            // Every item must move down by exactly `margin - laidOutAt` and keep its x. For
            // envelope 1, laid out at 0.75, a margin of 1.4 moves each y by 0.65, and a margin of
            // 0.0 moves each y by -0.75.
            for (const double margin : {0.0, 0.25, 0.5, 0.75, 1.0, 1.4}) {
                SCOPED_TRACE(QStringLiteral("type %1, envelope %2, top margin %3").arg(type).arg(envelope).arg(margin).toStdString());
                choices.topMargin = margin;
                const std::vector<qel::report::Primitive> moved = head();
                // Equal counts mean the rectangle was reached at the same index, so items compare
                // pairwise.
                ASSERT_EQ(moved.size(), laidOut.size());
                for (size_t i = 0; i < moved.size(); ++i) {
                    EXPECT_NEAR(moved[i].y, laidOut[i].y + margin - laidOutAt, 1e-6) << qPrintable(moved[i].text);
                    EXPECT_NEAR(moved[i].x, laidOut[i].x, 1e-6) << qPrintable(moved[i].text);
                }
            }
        }
    }
}

QEL_ON_EVERY_BACKEND(StatementLayoutTest);
