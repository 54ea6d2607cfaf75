#include "printing/outputs/RotaryCards.h"

#include "core/ProgramState.h"
#include "printing/outputs/DirectoryWalk.h"
#include "printing/outputs/PrintRunContext.h"
#include "printing/text/PrintNamesCaption.h"

#include "core/settings/TPreferences.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/StyleCodes.h"
#include "platform/ui/Prompts.h"

#include <algorithm>
#include <array>

namespace qel::printing {

using qel::report::Justify;
using qel::report::ReportCanvas;
using qel::report::TabStop;
namespace StyleCodes = qel::report::StyleCodes;

namespace {

struct Stock {
    double top, left;          // margins, from the card's origin
    double width, height;      // column and row pitch
    double firstX, firstY;     // origin of the first card
    int columns, rows;
    bool continuous;           // one card a page of its own size
};

constexpr std::array<Stock, 4> Stocks{{
    {1.24, 0.25, 4.0, 2.166, 0.2, 0.1, 2, 4, false},
    {1.5, 0.75, 5.0, 3.0, 0.2, 0.1, 2, 2, false},
    {0.0, 0.5, 4.0, 2.166, 0.5, 0.0, 1, 1, true},
    {0.0, 0.5, 5.0, 3.0, 0.5, 0.0, 1, 1, true},
}};

const Stock& rotaryStock(RotaryStock stock) { return Stocks[size_t(std::clamp(int(stock), 0, 3))]; }

// Dependants share a line up to 3.5 inches from the left margin; their line starts at 0.25.
constexpr double DependantCardLineWidth = 3.25;
constexpr double CardFontSize = 10;

class RotaryRun {
public:
    explicit RotaryRun(PrintRunContext& run)
        : run_(run), canvas_(run.canvas()), stockChoice_(run.choices().rotaryStock), stock_(rotaryStock(stockChoice_)),
          style_(DirectoryNameStyleOf(run.choices())), reader_(run.connection())
    {
    }

    void print();

private:
    QStringList cardLines(qint32 familyId, const QString& familyName);
    void printCard(const QStringList& lines, const QString& familyName);

    PrintRunContext& run_;
    ReportCanvas& canvas_;
    RotaryStock stockChoice_;
    const Stock& stock_;
    DirectoryNameStyle style_;
    DirectoryReader reader_;
    int cards_ = 0;
    int page_ = 0;
    QStringList cutShort_;
};

void RotaryRun::print()
{
    if (stock_.continuous)
        // Fed as a narrow, tall form and printed across it.
        canvas_.setPageSetup(qel::report::PageSetup::custom(stock_.height, stock_.width + 2 * stock_.left,
                                                            qel::report::Orientation::Landscape));
    // Ten-point type keeps a name and its number within their column of the card.
    canvas_.setFontSize(CardFontSize);
    canvas_.setMargins(stock_.top, 0, stock_.left, 0);
    canvas_.setSectionBottom(canvas_.pageHeight());
    const double l = stock_.left;
    canvas_.clearTabs();
    canvas_.addTab(TabStop::at(l + 0.25, 2.5));
    canvas_.addTab(TabStop::at(l + 0.75, 1.5));
    canvas_.addTab(TabStop::following(1.65));
    canvas_.addTab(TabStop::at(l + 1.85, 1.5, Justify::Right));
    // Cards carry no headline: they are cut apart and filed.
    run_.ResetNamesPrinted();

    const int copies = std::max(1, run_.choices().rotaryCopies);
    WalkDirectoryFamilies(run_, [&](qint32 familyId, const QString& familyName) {
        const QStringList lines = cardLines(familyId, familyName);
        for (int copy = 0; copy < copies; ++copy)
            printCard(lines, familyName);
    });
    run_.ProgressToEnd();
    if (!cutShort_.isEmpty())
        qel::ui::prompts().information(
            PrintNamesCaption,
            QStringLiteral("The cards of these families hold more lines than fit on a card; the lines past the\r"
                           "card's edge were left off:\r\r")
                + cutShort_.join(QStringLiteral("\r")));
}

QStringList RotaryRun::cardLines(qint32 familyId, const QString& familyName)
{
    const bool overridePhones = run_.choices().directory.overridePhones;
    const DirectoryFamily f = GatherCardFamily(reader_.people(familyId), style_, overridePhones);
    const DirectoryHousehold h =
        reader_.household(familyId, overridePhones, run_.choices().caseMode == PrintCaseMode::NameAndAddressUpper);
    const SplitPhone home =
        SplitHomePhone(h.homePhone, run_.choices().areaCodeMode, qel::core::Program().GlobalPreferences.DefaultAreaCode());
    const QString tab = QStringLiteral("\t");

    // A card is filed by its last name: a household of a spouse alone is filed under hers, one
    // without head or spouse under the household's name.
    QString last = f.HeadFirst.isEmpty() && f.HeadLast.isEmpty() ? f.SpouseLast : f.HeadLast;
    if (last.isEmpty())
        last = familyName;
    QStringList firsts;
    for (const QString* first : {&f.HeadFirst, &f.SpouseFirst})
        if (!first->isEmpty())
            firsts << *first;
    QStringList lines;
    lines << StyleCodes::boldOn() + last + StyleCodes::boldOff() + QStringLiteral("\t\t\t\t") + home.prefix + home.number;
    lines << tab + firsts.join(QStringLiteral(" & "));
    for (const QString& line :
         BuildCardDependantLines(f, DependantCardLineWidth, [this](const QString& text) { return canvas_.textWidth(text); }))
        lines << tab + line;
    // The address of the directory, as the home phone above it.
    for (const QString& line : h.addressLines())
        lines << tab + line;
    static const char* const labels[] = {"Work", "Fax", "Cell", "Pgr", "Oth"};
    for (size_t i = 0; i < 5; ++i) {
        const QString& head = f.Phones[i];
        const QString& spouse = f.Phones[i + 5];
        if (head.isEmpty() && spouse.isEmpty())
            continue;
        lines << tab + QLatin1String(labels[i]) + tab + (head.isEmpty() ? QString() : f.HeadFirst + QLatin1Char(' ') + head)
                     + tab + (spouse.isEmpty() ? QString() : f.SpouseFirst + QLatin1Char(' ') + spouse);
    }
    return lines;
}

void RotaryRun::printCard(const QStringList& lines, const QString& familyName)
{
    const RotaryCardPlace place = RotaryCardPlaceOf(stockChoice_, cards_++);
    // A page starts only before a card, so a run never ends with an empty page.
    if (place.page != page_) {
        canvas_.newPage();
        page_ = place.page;
    }
    canvas_.setOrigin(place.x, place.y);
    canvas_.home();
    // A line that would reach into the next card is left off.
    const double cardBottom = stock_.top + stock_.height - stock_.firstY;
    bool cut = false;
    for (const QString& line : lines) {
        if (canvas_.lineBottom() > cardBottom + 0.001) {
            cut = true;
            break;
        }
        canvas_.println(line);
    }
    if (cut && !cutShort_.contains(familyName))
        cutShort_ << familyName;
}

} // namespace

RotaryCardPlace RotaryCardPlaceOf(RotaryStock stock, int index)
{
    const Stock& s = rotaryStock(stock);
    if (s.continuous)
        return {index, s.firstX, s.firstY};
    const int perPage = s.columns * s.rows;
    const int onPage = index % perPage;
    // Down the first column, then down the second.
    const int column = onPage / s.rows;
    const int row = onPage % s.rows;
    return {index / perPage, column * s.width + s.firstX, row * s.height + s.firstY};
}

QStringList BuildCardDependantLines(const DirectoryFamily& family, double width,
                                    const std::function<double(const QString&)>& measure)
{
    QStringList names;
    for (const DirectoryDependant& d : family.Dependants)
        names << DependantNameText(family, d);
    return JoinNamesByWidth(names, width, measure);
}

void PrintRotaryCards(PrintRunContext& run)
{
    RotaryRun(run).print();
}

} // namespace qel::printing
