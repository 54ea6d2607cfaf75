// Every label form keeps each line on its own label: a 60-character line (a line of an address
// abroad, a long formal name, a long headline) is set smaller and then cut at the label's edge,
// never printed onto the neighbouring label.
#include "printing/stationery/ReturnLabels.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "members/envelopes/AddressSheets.h"
#include "platform/report/FontResolver.h"
#include "platform/report/ReportCanvas.h"

#include "../PrintRunTest.h"
#include "support/SetUpBase.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qel::printing;

namespace {

using qel::report::Primitive;
using qel::report::PrimitiveKind;
using qel::report::ReportDocument;

const QString Sixty = QStringLiteral("Avenida de la Constitucion 123, Escalera B, Piso 3, Puerta 7");

// The labels of a stock as they lie on the sheet: `columns` across from `left`, one every `step`;
// `rows` down from `top`, one every `pitch`; each `width` by `height` inches.
struct Stock {
    const char* name;
    int columns, rows;
    double left, step, width, top, pitch, height;
};

constexpr Stock ThreeUp{"3-up", 3, 10, 0.15, 2.75, 2.625, 0.5, 1.0, 1.0};
constexpr Stock TwoUp{"2-up", 2, 10, 0.15625, 4.15, 4.0, 0.5, 1.0, 1.0};
constexpr Stock DotMatrixRoll{"dot-matrix roll", 1, 11, 0.25, 0, 3.5, 0.0, 1.0, 0.9375};
constexpr Stock FileLabels{"file labels", 2, 15, 0.53, 4.0, 3.4375, 0.5, 0.669, 0.669};
constexpr Stock BusinessCards{"business cards", 2, 5, 0.75, 3.5, 3.5, 0.5, 2.0, 2.0};

// A label that is the whole page (the label printer's stocks).
Stock pageStock(const ReportDocument& doc, int page)
{
    const auto& setup = doc.page(page).setup;
    return {"label printer", 1, 1, 0, 0, setup.width(), 0, 0, setup.height()};
}

// Whatever is drawn lies on one label: a text from its start to its end with its baseline on the
// label, a bar code whole.
void expectOnLabels(const ReportDocument& doc, int page, const Stock& stock)
{
    constexpr double e = 1e-6;
    for (const Primitive& item : doc.page(page).items) {
        if (item.kind != PrimitiveKind::Text && item.kind != PrimitiveKind::Barcode)
            continue;
        const int column = stock.step > 0 ? std::clamp(int(std::floor((item.x + e - stock.left) / stock.step)), 0, stock.columns - 1) : 0;
        const int row = stock.pitch > 0 ? std::clamp(int(std::floor((item.y - stock.top) / stock.pitch)), 0, stock.rows - 1) : 0;
        const double left = stock.left + column * stock.step;
        const double top = stock.top + row * stock.pitch;
        const double bottom = item.kind == PrimitiveKind::Barcode ? item.y + item.height : item.y;
        const std::string what = std::string(stock.name) + ", page " + std::to_string(page + 1) + ": \""
                                 + item.text.toStdString() + "\"";
        EXPECT_GE(item.x, left - e) << what;
        EXPECT_LE(item.x + item.width, left + stock.width + e) << what;
        EXPECT_GE(item.y, top - e) << what;
        EXPECT_LE(bottom, top + stock.height + e) << what;
    }
}

// The texts of the pages show the 60-character line (or the long name): whole in a smaller size, or
// its beginning.
void expectCut(const ReportDocument& doc, const QString& line)
{
    bool begun = false;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const Primitive* item : doc.texts(p))
            begun = begun || (item->text.size() > 10 && line.startsWith(item->text));
    EXPECT_TRUE(begun) << line.toStdString();
}

class LabelEdgesTest : public PrintRunTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(PrintRunTest);
        qel::core::Program().GlobalPreferences.setFormalAddsMiddleName(true);
        qel::core::Program().GlobalPreferences.setFormalAddsSuffix(true);
        const qint32 household = data.addFamily(
            QStringLiteral("Featherstonehaugh"),
            {{"resAddress1", "1 Long Rd"}, {"IntlAddress", Sixty + QStringLiteral("\r\n28013 Madrid\r\nSPAIN")}});
        longName = data.addPerson(household, 1, QStringLiteral("Featherstonehaugh"), QStringLiteral("Maximilian Augustus"),
                                  QStringLiteral("Max"),
                                  {{"Title", "Rev. Dr."}, {"Middle Name", "Bartholomew"}, {"Suffix", "III"},
                                   {"Family Status", "Single Adult"}, {"Membership Status", "Member"}});
    }

    // A run of the long name alone, titles used, without the totals line.
    PrintRequest longNameRequest(OutputForm form)
    {
        PrintRequest r = chosenRequest(form, QString(), {longName});
        r.choices.useTitles = true;
        r.choices.printTotals = false;
        r.choices.useLabelText = false;
        return r;
    }

    const QString LongName = QStringLiteral("Rev. Dr. Maximilian Augustus Bartholomew Featherstonehaugh III");
    qint32 longName = 0;
};

} // namespace

// Mailing labels on sheets, every label headed by a line of 60 characters; the household abroad
// has one too.
TEST_P(LabelEdgesTest, MailingLabelSheets)
{
    ASSERT_EQ(Sixty.size(), 60);
    for (const auto& [labelType, stock] : {std::pair{LabelType::ThreeUp, ThreeUp}, std::pair{LabelType::TwoUp, TwoUp}}) {
        PrintRequest r = ListRequest(OutputForm::MailingLabels, parms, Sixty);
        r.choices.labelType = labelType;
        r.choices.startingLabel = 1;
        r.choices.printTotals = false;
        const ReportDocument& doc = print(r);
        ASSERT_GE(doc.pageCount(), 1);
        expectOnLabels(doc, 0, stock);
        expectCut(doc, Sixty);
        EXPECT_TRUE(PageTexts(doc).contains(QStringLiteral("28013 Madrid")));
    }
}

TEST_P(LabelEdgesTest, LabelPrinterRolls)
{
    for (const qel::members::AddressLabelSize size :
         {qel::members::AddressLabelSize::ThreeQuarterByTwo, qel::members::AddressLabelSize::OneEighthByThreeHalf}) {
        PrintRequest r = longNameRequest(OutputForm::MailingLabels);
        r.choices.labelType = LabelType::LabelPrinter;
        r.choices.labelSize = size;
        const ReportDocument& doc = print(r);
        ASSERT_EQ(doc.pageCount(), 1) << "size " << int(size);
        expectOnLabels(doc, 0, pageStock(doc, 0));
        expectCut(doc, LongName);
    }
}

TEST_P(LabelEdgesTest, NameListLabels)
{
    for (const auto& [layout, stock] :
         {std::pair{NameOnlyLayout::MailLabels, ThreeUp}, std::pair{NameOnlyLayout::FileLabels, FileLabels}}) {
        PrintRequest r = longNameRequest(OutputForm::IndividualNameOnly);  // "Individual Name Only"
        r.choices.nameOnlyLayout = layout;
        const ReportDocument& doc = print(r);
        ASSERT_EQ(doc.pageCount(), 1);
        expectOnLabels(doc, 0, stock);
        expectCut(doc, LongName);
    }
}

TEST_P(LabelEdgesTest, BarCodeLabelsCardsAndRoll)
{
    struct Case {
        bool onLabels, labelPrinter;
        const Stock* stock;  // none: the label printer's page
    };
    for (const Case& c : {Case{true, false, &ThreeUp}, Case{false, false, &BusinessCards}, Case{false, true, nullptr}}) {
        PrintRequest r = longNameRequest(OutputForm::BarCodesForAttendance);  // "Bar Codes for Attendance"
        r.choices.barCodeOnLabels = c.onLabels;
        r.choices.barCodeLabelPrinter = c.labelPrinter;
        r.choices.labelSize = qel::members::AddressLabelSize::ThreeQuarterByTwo;
        const ReportDocument& doc = print(r);
        ASSERT_EQ(doc.pageCount(), 1);
        expectOnLabels(doc, 0, c.stock ? *c.stock : pageStock(doc, 0));
        expectCut(doc, LongName);
    }
}

// A block of lines fits its label's height: an address abroad of four or five lines under the name
// is set closer and smaller, and every text of it, its box down to the descent, lies on the label
// and ends clear of its bottom, so that a sheet fed 1/32 inch low still prints it there.
// A block that cannot be held even so keeps its first line (the name) and its postcode-and-city
// line with what follows it (the country), and leaves out the lines just above them, each named at
// the run's end; so is a line cut at the edge.
TEST_P(LabelEdgesTest, BlocksFitTheLabelsHeight)
{
    const auto household = [&](const QString& name, const QStringList& abroad) {
        const qint32 family = data.addFamily(name, {{"resAddress1", "1 Short St"}, {"IntlAddress", abroad.join(QStringLiteral("\r\n"))}});
        return data.addPerson(family, 1, name, QStringLiteral("Zoë"), QStringLiteral("Zoë"), {{"Family Status", "Single Adult"}});
    };
    const QString longLine = QStringLiteral("APARTADO POSTAL 1234, COLONIA DEL VALLE,");
    ASSERT_EQ(longLine.size(), 40);
    struct Block {
        QString name;
        QStringList lines;  // of the address
        bool held;          // whole on every stock
        int delivering;     // the last lines that stay: the postcode-and-city line and what follows
    };
    const Block blocks[] = {
        {QStringLiteral("Ørsted"), {QStringLiteral("Flat 2, 10 Downing Rd"), QStringLiteral("Westminster"),
                                    QStringLiteral("London SW1A 2AA"), QStringLiteral("UNITED KINGDOM")}, true, 2},
        {QStringLiteral("Núñez-O'Brien"), {QStringLiteral("Apartado 12"), QStringLiteral("Edificio Sol, 3º"),
                                           QStringLiteral("Calle Mayor 5"), QStringLiteral("28013 Madrid"),
                                           QStringLiteral("SPAIN")}, true, 2},
        {QStringLiteral("Østergaard"), {QStringLiteral("c/o Hansen"), QStringLiteral("Nørregade 12, 3. tv"),
                                        QStringLiteral("Indre By"), QStringLiteral("1165 København K"),
                                        QStringLiteral("Region Hovedstaden"), QStringLiteral("DENMARK")}, false, 3},
        {QStringLiteral("Nguyễn"), {longLine, QStringLiteral("Line 2"), QStringLiteral("Line 3"), QStringLiteral("Line 4"),
                                    QStringLiteral("Line 5"), QStringLiteral("Line 6"), QStringLiteral("Line 7"),
                                    QStringLiteral("Line 8")}, false, 1},
    };
    struct Case {
        const char* name;
        LabelType type;
        qel::members::AddressLabelSize size;
    };
    using qel::members::AddressLabelSize;
    const Case stocks[] = {{"3-up", LabelType::ThreeUp, AddressLabelSize::ThreeQuarterByTwo},
                           {"2-up", LabelType::TwoUp, AddressLabelSize::ThreeQuarterByTwo},
                           {"small roll", LabelType::LabelPrinter, AddressLabelSize::ThreeQuarterByTwo},
                           {"large roll", LabelType::LabelPrinter, AddressLabelSize::OneEighthByThreeHalf}};
    constexpr double FeedError = 1.0 / 32;
    qel::report::FontResolver fonts;
    for (const Block& block : blocks) {
        const qint32 person = household(block.name, block.lines);
        const QString nameLine = QStringLiteral("Zoë ") + block.name;
        for (const Case& stock : stocks) {
            SCOPED_TRACE(std::string(stock.name) + " / " + block.lines.last().toStdString());
            const bool roll = stock.type == LabelType::LabelPrinter;
            PrintRequest r = chosenRequest(OutputForm::MailingLabels, QString(), {person});
            r.choices.labelType = stock.type;
            r.choices.labelSize = stock.size;
            r.choices.startingLabel = 1;
            r.choices.printTotals = true;
            prompts.clear();
            const ReportDocument& doc = print(r);
            ASSERT_EQ(doc.pageCount(), 1);
            // The first label of the sheet, or the roll's label that is the page.
            const double top = roll ? 0 : 0.5;
            const double bottom = roll ? doc.page(0).setup.height() : 1.5;
            QStringList printed;
            for (const Primitive* item : doc.texts(0)) {
                const qel::report::FontMeasures m = fonts.measures(doc.font(item->font));
                // The totals go below the block when it leaves room for them, else on the next label.
                const int label = std::max(0, int(std::floor((item->y - m.ascent - top) + 1e-6)));
                if (!item->text.startsWith(QStringLiteral("Names Printed"))) {
                    EXPECT_EQ(label, 0) << item->text.toStdString();
                    printed << item->text;
                }
                EXPECT_GE(item->y - m.ascent, top + label - 1e-6) << item->text.toStdString();
                EXPECT_LE(item->y + m.descent, bottom + label - FeedError) << item->text.toStdString();
            }
            const QString said = prompts.count(qel::test::ScriptedPrompts::Kind::Warning) ? prompts.lastText() : QString();
            const QString label = roll ? QStringLiteral("Label 1 (%1)").arg(nameLine)
                                       : QStringLiteral("Label 1 of page 1 (%1)").arg(nameLine);
            // The name on top and the delivering lines at the bottom; the lines between in their
            // order, each printed (a line cut at the edge its beginning) or named.
            QStringList kept{nameLine};
            for (const QString& line : block.lines)
                if (!said.contains(label + QStringLiteral(": \"") + line + QStringLiteral("\" had no room on the label")))
                    kept << line;
            ASSERT_EQ(printed.size(), kept.size()) << said.toStdString();
            for (int i = 0; i < kept.size(); ++i)
                EXPECT_TRUE(kept[i].startsWith(printed[i])) << printed[i].toStdString();
            EXPECT_EQ(printed.first(), nameLine);
            EXPECT_EQ(printed.mid(printed.size() - block.delivering), block.lines.mid(block.lines.size() - block.delivering));
            // Whatever is left out lies just above the delivering lines.
            const int leftOut = int(block.lines.size() + 1 - printed.size());
            for (int i = 0; i < leftOut; ++i)
                EXPECT_FALSE(kept.contains(block.lines.at(block.lines.size() - block.delivering - 1 - i))) << i;
            if (block.held) {
                EXPECT_TRUE(said.isEmpty()) << said.toStdString();
            }
            // The six lines from Denmark under the name are more than the small roll holds.
            if (block.lines.last() == QStringLiteral("DENMARK") && roll && stock.size == AddressLabelSize::ThreeQuarterByTwo) {
                EXPECT_GT(leftOut, 0);
            }
            if (block.name != QStringLiteral("Nguyễn"))
                continue;
            // Nine lines are held by no label.
            EXPECT_GT(leftOut, 0);
            // A line cut at the edge is named too; the small roll cannot hold the 40 letters.
            const bool longLineWhole = printed.contains(longLine);
            if (roll && stock.size == AddressLabelSize::ThreeQuarterByTwo) {
                EXPECT_FALSE(longLineWhole);
            }
            EXPECT_EQ(said.contains(label + QStringLiteral(": \"") + longLine + QStringLiteral("\" was cut at the label's edge")),
                      !longLineWhole)
                << said.toStdString();
        }
    }
}

TEST(LabelEdges, ReturnLabelSheets)
{
    for (const auto& [sheet, stock] :
         {std::pair{ReturnLabelSheet::ThreeUp, ThreeUp}, std::pair{ReturnLabelSheet::TwoUp, TwoUp}}) {
        ReturnLabelJob job;
        job.sheet = sheet;
        job.lines = {QStringLiteral("First Church of the Living Water of Greater Springfield Count"), Sixty,
                     QStringLiteral("Springfield, OH 45501"), QString()};
        qel::report::ReportCanvas canvas;
        PrintReturnLabels(canvas, job);
        ASSERT_EQ(canvas.document().pageCount(), 1);
        expectOnLabels(canvas.document(), 0, stock);
        expectCut(canvas.document(), Sixty);
    }
}

// The address sheets of the organizations, the account contributors, the school and the classes.
TEST(LabelEdges, AddressLabelSheets)
{
    using qel::members::LabelStock;
    for (const auto& [labels, stock] : {std::pair{LabelStock::ThreeUp, ThreeUp}, std::pair{LabelStock::TwoUp, TwoUp},
                                        std::pair{LabelStock::DotMatrix, DotMatrixRoll}}) {
        const std::vector<QStringList> blocks(12, QStringList{QStringLiteral("First Church of Springfield"), Sixty,
                                                              QStringLiteral("Springfield OH 45501")});
        qel::report::ReportCanvas canvas;
        qel::members::PrintAddressLabels(canvas, blocks, labels, 0, 0);
        ASSERT_GE(canvas.document().pageCount(), 1);
        expectOnLabels(canvas.document(), 0, stock);
        expectCut(canvas.document(), Sixty);
    }
}

QEL_ON_EVERY_BACKEND(LabelEdgesTest);
