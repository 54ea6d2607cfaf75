#include "printing/outputs/Postcards.h"

#include "printing/outputs/PrintRunContext.h"

#include "members/envelopes/LabelLines.h"
#include "platform/report/PageSetup.h"
#include "platform/report/ReportCanvas.h"

#include <QStringList>

namespace qel::printing {

using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

// The address lines of a card: on postcards the city line is printed also without a city.
QStringList cardAddressLines(const PrintRunContext& run)
{
    if (!run.DomesticAddress)
        return run.AddressLines();
    const auto& a = run.CurrentAddress;
    QStringList lines{a.address1};
    if (!a.address2.isEmpty())
        lines << a.address2;
    lines << a.city + QLatin1Char(' ') + a.state + QLatin1Char(' ') + a.zip;
    if (const auto country = run.CurrentCountryLine())
        lines << *country;
    return lines;
}

// The right edge of the cards on the page (x from the page's left edge).
double cardRightEdge(const qel::report::PageSetup& page)
{
    return page.fedStock ? page.fedStock->left + page.stockPage().width() : page.width();
}

// The block at the vertical origin `origin`, each line after `tabs` (so at T1 or T2). A line ends
// by the card's edge as on a label (KeepLinesOnLabel): set smaller, and what still does not fit is
// cut and named as a line of `card` for the run to tell at its end.
void printBlock(ReportCanvas& canvas, double origin, const QString& tabs, const QStringList& lines, const QString& card)
{
    canvas.setOriginY(origin);
    canvas.home();
    for (const QString& line : lines) {
        const int cutBefore = canvas.textsCut();
        canvas.println(tabs + line);
        if (canvas.textsCut() != cutBefore)
            canvas.leaveOut(QStringLiteral("%1: \"%2\" was cut at the card's edge").arg(card, line.trimmed()));
    }
}

void printPostcardsOn(PrintRunContext& run, PostcardStock stock)
{
    const PostcardChoices& choices = run.choices().postcards;
    const PostcardLayout layout = PostcardLayoutOf(stock, choices.feed);
    const bool preStamped = stock == PostcardStock::PreStamped;
    ReportCanvas& canvas = run.canvas();
    const QStringList returnLines(run.choices().returnAddress.begin(), run.choices().returnAddress.end());

    run.OneEntryPerCouple = run.choices().oneEntryPerCouple;
    if (run.OneEntryPerCouple)
        run.CollectCoupleFamilies();
    // A pre-stamped card goes through the printer alone, fed as the feed combo says.
    if (preStamped)
        canvas.setPageSetup(canvas.pageSetup().withFedStock(*qel::report::findPaperSize(QStringLiteral("Stamped Postcard")),
                                                            TrayFeed(choices.feed)));
    run.PrintFirstHeadline();
    canvas.setMargins(0, 0, 0, 0);
    canvas.clearTabs();
    canvas.addTab(TabStop::at(layout.returnStop, layout.returnWidth));
    canvas.addTab(TabStop::at(layout.deliveryStop, layout.deliveryWidth));
    // Sheets of cards reach the page's right edge; a pre-stamped card is fed on a sheet, and ends
    // at its own edge.
    qel::members::KeepLinesOnLabel(canvas, cardRightEdge(canvas.pageSetup()));

    int card = 0;  // places used on the page
    for (run.First(); run.Continues(); run.Next()) {
        run.RowScanned(layout.progressEvery);
        // A household named by its label text gets one, as on the labels.
        if (!run.NamePassesFilters() || !run.PassesCoupleRule() || run.FamilyLabelTextPrinted())
            continue;
        run.CountName();
        if (run.DivertedToEMail())
            continue;
        // A new page only when another card comes, so that a full last page is not followed by
        // an empty one.
        if (card == layout.cardsPerPage) {
            canvas.newPage();
            card = 0;
        }
        run.BuildLabelNameLine();
        run.BuildAddressLines();
        QStringList addressee;
        if (!run.headline.isEmpty())
            addressee << run.headline;
        addressee << run.CurrentNameLine << cardAddressLines(run);

        const double returnOrigin = layout.returnOrigins[size_t(card)];
        const double deliveryOrigin = layout.deliveryOrigins[size_t(card)];
        const QString cardName = QStringLiteral("Card %1 of page %2 (%3)")
                                     .arg(card + 1)
                                     .arg(canvas.pageNumber())
                                     .arg(run.CurrentNameLine);
        if (choices.response) {
            printBlock(canvas, returnOrigin, QStringLiteral("\t"), addressee, cardName);
            printBlock(canvas, deliveryOrigin, QStringLiteral("\t\t"), returnLines, cardName);
        } else {
            if (choices.returnAddress)
                printBlock(canvas, returnOrigin, QStringLiteral("\t"), returnLines, cardName);
            printBlock(canvas, deliveryOrigin, QStringLiteral("\t\t"), addressee, cardName);
        }
        ++card;
    }
    run.ProgressToEnd();
}

} // namespace

PostcardLayout PostcardLayoutOf(PostcardStock stock, CardFeed feed)
{
    const int f = int(feed);  // Center, Left, Right
    switch (stock) {
    case PostcardStock::FourBySix: {
        static constexpr double returnStops[] = {1.5, 0.5, 2.75}, deliveryStops[] = {3.75, 2.75, 5.0};
        return {returnStops[f], 3.75, deliveryStops[f], 4.0, 2, {1.75, 5.75, 0}, {3.625, 7.625, 0}, 50};
    }
    case PostcardStock::ThreeHalfByFiveHalf: {
        static constexpr double returnStops[] = {1.65, 0.45, 3.15}, deliveryStops[] = {4.0, 2.5, 5.5};
        return {returnStops[f], 3.75, deliveryStops[f], 4.0, 3, {0.68, 4.19, 7.7}, {2.25, 5.75, 9.25}, 50};
    }
    case PostcardStock::PreStamped: {
        static constexpr double returnOrigins[] = {2.65, 0.38, 5.15}, deliveryOrigins[] = {4.25, 2.0, 6.7};
        return {0.4, 0.75, 2.5, 1.5, 1, {returnOrigins[f], 0, 0}, {deliveryOrigins[f], 0, 0}, 10};
    }
    }
    return PostcardLayoutOf(PostcardStock::FourBySix, feed);
}

void PrintPostcards(PrintRunContext& run) { printPostcardsOn(run, PostcardStock::FourBySix); }
void PrintPostcards35(PrintRunContext& run) { printPostcardsOn(run, PostcardStock::ThreeHalfByFiveHalf); }
void PrintPrestampedPostcards(PrintRunContext& run) { printPostcardsOn(run, PostcardStock::PreStamped); }

} // namespace qel::printing
