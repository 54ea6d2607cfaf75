#include "printing/outputs/FamilyVisitationCards.h"

#include "printing/outputs/DirectoryWalk.h"
#include "printing/outputs/PrintRunContext.h"
#include "printing/text/CaptionedValue.h"

#include "platform/report/ReportCanvas.h"
#include "platform/text/ShortDate.h"
#include "members/envelopes/HouseholdAddress.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace qel::printing {

using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

enum class Card { TwoUp, Index };

constexpr std::array<double, 2> TwoUpOrigins{1.75, 5.75};

QString dateText(const QDate& date) { return date.isValid() ? qel::text::shortDateText(date) : QString(); }

// The lines of one card; a tab moves to the card's next stop.
QStringList cardLines(const DirectoryFamily& f, const DirectoryHousehold& h, const QString& homePhone, Card card)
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
    if (card == Card::Index) {
        canvas.setPageSetup(canvas.pageSetup().withFedStock(*qel::report::findPaperSize(QStringLiteral("Index Card")),
                                                            TrayFeed(run.choices().visitationCardFeed)));
        canvas.setMargins(VisitationIndexCardTop(run.choices().visitationCardFeed), 0, 0.5, 0);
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
        }
        ++printed;
        const DirectoryFamily f = GatherVisitCardFamily(reader.people(familyId), style, run.choices().directory);
        const DirectoryHousehold h = reader.household(familyId, run.choices().directory.overridePhones, false);
        for (const QString& line : cardLines(f, h, h.mainHomePhone, card))
            canvas.println(line);
    });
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
