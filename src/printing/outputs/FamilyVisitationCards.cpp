#include "printing/outputs/FamilyVisitationCards.h"

#include "printing/outputs/DirectoryWalk.h"
#include "printing/outputs/PrintRunContext.h"
#include "printing/text/CaptionedValue.h"

#include "platform/report/ReportCanvas.h"
#include "platform/text/ShortDate.h"
#include "members/envelopes/HouseholdAddress.h"
#include "members/envelopes/LabelLines.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace qel::printing {

using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

enum class Card { TwoUp, Index };

constexpr std::array<double, 2> TwoUpOrigins{1.75, 5.75};
// The cards of the 2-up sheet (Avery #5389): their right edge and each one's top, in inches.
constexpr double TwoUpCardRight = 7.25;
constexpr std::array<double, 2> TwoUpCardTops{1.5, 5.5};
constexpr double CardHeight = 4.0;
// What printed text keeps clear of a card's edges, as the 2-up sheet's layout does.
constexpr double CardEdgeMargin = 0.25;

// Where the text of a card ends, measured from the canvas's origin as its x and line tops are.
struct CardEdges {
    double right = 0;
    double bottom = 0;
};

QString dateText(const QDate& date) { return date.isValid() ? qel::text::shortDateText(date) : QString(); }

// The lines of one card; a tab moves to the card's next stop. `belowNames`: how many of the last
// lines (the address and what the visitor fills in) follow the people's.
QStringList cardLines(const DirectoryFamily& f, const DirectoryHousehold& h, const QString& homePhone, Card card,
                      int& belowNames)
{
    const bool index = card == Card::Index;
    const QString tab = QStringLiteral("\t");
    QStringList lines;
    const QString beforeAnniversary = index ? QStringLiteral("\t\t\t") : QStringLiteral("\t\t");
    const auto familyLine = [&](const QString& last, const QDate& anniversary, const QString& home) {
        lines << tab + last.toUpper() + beforeAnniversary + CaptionedValue(QStringLiteral("Anniv"), dateText(anniversary)) + tab
                     + CaptionedValue(home, homePhone);
    };
    if (!f.HeadLast.isEmpty())
        familyLine(f.HeadLast, f.HeadAnniversary, QStringLiteral("Home"));
    else if (!f.SpouseLast.isEmpty())
        familyLine(f.SpouseLast, {}, index ? QStringLiteral("H") : QStringLiteral("Home"));
    const auto person = [&](const QString& tabs, const QString& first, const QDate& birth, const QString& cell) {
        lines << tabs + first + CaptionedValue(QStringLiteral("Birth"), dateText(birth)) + tab
                     + CaptionedValue(QStringLiteral("Cell"), cell);
    };
    const QString personTabs = index ? QStringLiteral("\t\t") : QStringLiteral("\t");
    constexpr size_t HeadCell = 2, SpouseCell = 7;
    if (!f.HeadFirst.isEmpty())
        person(QStringLiteral("\t\t"), f.HeadFirst + personTabs, f.HeadBirth, f.Phones[HeadCell]);
    if (!f.SpouseFirst.isEmpty())
        person(QStringLiteral("\t\t"), f.SpouseFirst + personTabs, f.SpouseBirth, f.Phones[SpouseCell]);
    // No cell number is gathered for a dependant.
    const QString dependantTabs = index ? QStringLiteral("\t\t\t") : QStringLiteral("\t\t");
    for (const DirectoryDependant& d : f.Dependants)
        person(dependantTabs, d.first + tab, d.birth, QString());
    const auto people = lines.size();
    lines << QString();
    // The visitors go to the residence; a household with none gets the address it has abroad.
    using qel::members::AddressKind;
    const DirectoryAddressBlock& residence = h.blocks[size_t(DirectoryHousehold::Block::Residence)];
    const auto filled = qel::members::FilledAddresses::Of(residence.address1, {}, {}, h.intlAddress);
    const auto visited = qel::members::AddressToPrint(filled, qel::members::VisitOrder);
    if (visited == AddressKind::Residence) {
        lines << tab + residence.address1;
        if (!residence.address2.isEmpty())
            lines << tab + residence.address2;
        if (const QString city = qel::members::CityStateZip(residence.city, residence.state, residence.zip); !city.isEmpty())
            lines << tab + city;
        if (const auto country = qel::members::CountryLine(residence.country))
            lines << tab + *country;
    } else if (visited == AddressKind::Abroad) {
        for (const QString& line : qel::members::InternationalLines(h.intlAddress))
            lines << tab + line;
    }
    lines << QString() << QStringLiteral("\tVisitor ________________________________ Date of Visit ___/___/___")
          << QString() << QStringLiteral("\tPurpose of Visit ______________________________________________")
          << QStringLiteral("\tPlease write comments/prayer requests below or on the back of this card.");
    belowNames = int(lines.size() - people);
    return lines;
}

void printCards(PrintRunContext& run, Card card)
{
    ReportCanvas& canvas = run.canvas();
    // The sheet of two cards has room for the headline above the first; an index card fed alone
    // has none.
    if (card == Card::TwoUp)
        run.PrintFirstHeadline();
    else
        run.ResetNamesPrinted();
    CardEdges edges;
    if (card == Card::Index) {
        canvas.setPageSetup(canvas.pageSetup().withFedStock(*qel::report::findPaperSize(QStringLiteral("Index Card")),
                                                            TrayFeed(run.choices().visitationCardFeed)));
        // The card as it lies on the page: its text starts and ends clear of its edges.
        const qel::report::PageSetup& page = canvas.pageSetup();
        const qel::report::FedStock& stock = *page.fedStock;
        const bool landscape = page.orientation == qel::report::Orientation::Landscape;
        const double top = stock.top;
        edges = {stock.left + (landscape ? stock.paperHeight : stock.paperWidth) - CardEdgeMargin,
                 top + (landscape ? stock.paperWidth : stock.paperHeight) - CardEdgeMargin};
        canvas.setMargins(std::max(VisitationIndexCardTop(run.choices().visitationCardFeed), top + CardEdgeMargin), 0, 0.5, 0);
        canvas.setTabs({{0.5, 3.75}, {0.625, 3.75}, {0.75, 3.75}, {2.65, 0.5}, {3.15, 1.5}, {4.1, 0.5}, {4.6, 1.5}});
    } else {
        canvas.setMargins(0, 0, 0, 0);
        canvas.setTabs({{1.5, 3.75}, {1.75, 3.75}, {3.65, 0.5}, {4.15, 1.5}, {5.0, 0.5}, {5.5, 1.5}});
    }
    canvas.setSectionBottom(canvas.pageHeight());

    const DirectoryNameStyle style = DirectoryNameStyleOf(run.choices());
    DirectoryReader reader(run.connection());
    int printed = 0;
    WalkDirectoryFamilies(run, [&](qint32 familyId, const QString&) {
        // A page starts only before a card, so filtered rows after the last card leave no empty page.
        if (card == Card::Index) {
            if (printed > 0)
                canvas.newPage();
            canvas.home();
        } else {
            const size_t onPage = size_t(printed % 2);
            if (printed > 0 && onPage == 0)
                canvas.newPage();
            canvas.setOriginY(TwoUpOrigins[onPage]);
            canvas.home();
            edges = {TwoUpCardRight - CardEdgeMargin, TwoUpCardTops[onPage] + CardHeight - CardEdgeMargin - TwoUpOrigins[onPage]};
        }
        ++printed;
        const DirectoryFamily f = GatherVisitCardFamily(reader.people(familyId), style, run.choices().directory);
        const DirectoryHousehold h = reader.household(familyId, run.choices().directory.overridePhones, false);
        int belowNames = 0;
        const QStringList lines = cardLines(f, h, h.mainHomePhone, card, belowNames);
        // A card short of room keeps its family line, address and the visitor's lines: its people
        // give way from the last up, each named at the run's end, as is a text cut at its edge.
        canvas.setTextLimit(qel::report::ReportCanvas::TextLimit{edges.right, qel::members::LabelSmallestPoints});
        qel::members::PrintLabelLines(canvas, lines, edges.bottom, QStringLiteral("The card of %1").arg(h.familyName),
                                      belowNames, QStringLiteral("card"));
    });
    canvas.setTextLimit(std::nullopt);
    canvas.setOriginY(0);
    run.ProgressToEnd();
}

} // namespace

double VisitationIndexCardTop(CardFeed feed)
{
    switch (feed) {
    case CardFeed::Left: return 0.5;
    case CardFeed::Right: return 4.75;
    case CardFeed::Center: break;
    }
    return 2.25;
}

void PrintVisitationCards(PrintRunContext& run)
{
    printCards(run, Card::TwoUp);
}

void PrintVisitationIndexCards(PrintRunContext& run)
{
    printCards(run, Card::Index);
}

} // namespace qel::printing
