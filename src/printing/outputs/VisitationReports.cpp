/*
 * Prints four visitation outputs from one row loop each: cards two to a sheet, a shaded roster, a
 * log of each name's last visit and a history of every visit. Every report keeps a row only
 * through takeName, which applies the name filters and the visitation-file choice and builds the
 * name line and address that the output prints. Cards go through PrintVisitCardSheets, which
 * places each card and calls Cards to fill a PersonDetailRecord and draw it. The roster, log and
 * history share VisitList, whose start must run before any line so that its tab stops, heading and
 * fresh-page measure exist. The log and history both run PrintVisits and differ only in how many
 * visits each name keeps.
 */
#include "printing/outputs/VisitationReports.h"

#include "core/ProgramState.h"
#include "core/schema/CommonNames.h"
#include "printing/outputs/PrintRunContext.h"
#include "printing/text/PersonDetailTables.h"

#include "core/DateTexts.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "members/envelopes/HouseholdAddress.h"
#include "platform/report/ReportCanvas.h"

using namespace qel::core;

namespace qel::printing {
using qel::core::schema::IndivIdField;
using qel::report::ReportCanvas;
using qel::report::TabStop;
using List = PersonLookups::DetailList;

namespace {

// These bound the comment column of the log and history, in inches. The stops from PrintVisits run
// 0.5 + 2.25 + 1.0 + 1.75 and end at 5.5, so a wrapped comment starts where the Comments column
// does and runs to 8.25.
constexpr double CommentLeft = 5.5;
constexpr double CommentRight = 8.25;

// Keeps a grid cell's first 20 characters; a shorter text comes back whole.
QString cut(const QString& text) { return text.left(20); }

// A row passes when the name filters keep it and, unless every name is wanted, its person's visits
// are present or absent as the visitation-file choice asks. With All, the visit lookup is never
// made.
bool passes(PrintRunContext& run)
{
    if (!run.NamePassesFilters())
        return false;
    const VisitationNames names = run.choices().officesVisits.visitationNames;
    return names == VisitationNames::All
        || PassesVisitationFileTest(names, !run.lookups().visits(run.RowInt(IndivIdField)).isEmpty());
}

// A row's name when it passes: counted, its name line and address built.
bool takeName(PrintRunContext& run)
{
    // The row is marked scanned before any test, so rows that fail are counted as scanned too.
    run.RowScanned();
    if (!passes(run))
        return false;
    run.CountName();
    run.BuildLabelNameLine();
    run.BuildAddressLines();
    return true;
}

// --- Cards --------------------------------------------------------------------------------------

class Cards {
public:
    // tables_ is built once from the run's connection and refills one record for each card.
    explicit Cards(PrintRunContext& run) : run_(run), canvas_(run.canvas()), tables_(run.connection()) {}

    void print()
    {
        // PrintVisitCardSheets chooses the rows and positions each card; this lambda only loads
        // the row's person and family details and draws the card at the origin already set.
        PrintVisitCardSheets(run_, [this] {
            PersonDetailRecord p;
            tables_.fill(p, run_.RowInt(IndivIdField), run_.RowInt(QStringLiteral("Family ID Num")));
            // The run's current person is set from the loaded record before any part of the card
            // is drawn.
            run_.CurrentIndivID = p.personId;
            printCard(p);
        });
    }

private:
    // The residence the visitors go to; a household with none gets the address it has abroad.
    static QStringList visitedAddress(const PersonDetailRecord& p)
    {
        using qel::members::AddressKind;
        // The two empty arguments leave every address unfilled except the residence and the one
        // abroad. When VisitOrder picks the one abroad, its lines are printed as they stand.
        const auto filled = qel::members::FilledAddresses::Of(p.resAddress1, {}, {}, p.intlAddress);
        if (qel::members::AddressToPrint(filled, qel::members::VisitOrder) == AddressKind::Abroad)
            return qel::members::InternationalLines(p.intlAddress);
        QStringList lines{p.resAddress1};
        if (!p.resAddress2.isEmpty())
            lines << p.resAddress2;
        // City, state and ZIP share one line, with two spaces before the ZIP. The country line
        // follows only when CountryLine gives one.
        lines << p.resCity + QLatin1Char(' ') + p.resState + QStringLiteral("  ") + p.resZip;
        if (const auto country = qel::members::CountryLine(p.resCountry))
            lines << *country;
        return lines;
    }

    void printCard(const PersonDetailRecord& p)
    {
        // The name is printed bold without ending the line, so the work phone lands on the same
        // line at the 4.5-inch stop set for the card.
        canvas_.setBold(true);
        canvas_.print(run_.CurrentNameLine);
        canvas_.setBold(false);
        canvas_.println(QStringLiteral("\tWork\t") + p.workPhone);
        // The address and the home phone down the left, the person's numbers beside them.
        const QStringList left = visitedAddress(p) << run_.ShownHomePhone();
        // Each entry starts with a tab, which moves past the left text to the label stop; a second
        // tab moves to the value stop.
        const QStringList right{QStringLiteral("\tFax\t") + p.fax, QStringLiteral("\tCell\t") + p.cell,
                                QStringLiteral("\tPager\t") + p.pager,
                                QLatin1Char('\t') + p.otherPhoneLabel + QLatin1Char('\t') + p.otherPhone};
        // value() gives an empty text past the end of the shorter list. A 3-line address plus the
        // phone makes 4 left rows against the 4 right ones, while a 5-line address abroad makes 6
        // rows, and the last 2 have nothing on the right.
        for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i)
            canvas_.println(left.value(i) + right.value(i));

        // The card's contact stops are replaced by a single stop at 2.85 inches for the
        // label-and-colon lines.
        canvas_.clearTabs();
        canvas_.addTab(TabStop::at(2.85, 0.5));
        canvas_.println(QStringLiteral("Membership Status\t: ") + p.membershipStatus);
        if (!p.quickComments.isEmpty())
            canvas_.println(QStringLiteral("Quick Comments\t: ") + p.quickComments);
        canvas_.println();

        canvas_.clearTabs();
        // The five stops begin at 2.07 inches and match the five tabs that each BuildCardGridRow
        // line holds.
        canvas_.addTab(TabStop::at(2.07, 1.2));
        for (double width : {0.6, 1.1, 0.85, 1.75})
            canvas_.addTab(TabStop::following(width));
        const auto caption = [](int field) { return Program().GlobalPreferences.UserFieldCaptions(field); };
        // As the rows below use it, dates holds birth (0), anniversary (1), baptism (2), joining
        // (3), last visit (4) and the four user dates (5 to 8).
        const auto date = [&p](int index) { return DateToDisplayText(p.dates[size_t(index)]); };
        const QString yes = QStringLiteral("Yes"), no = QStringLiteral("No");
        // Age is measured from the birth date to the start of the run's chosen day, not to the
        // clock.
        const QString age = AgeInYears(p.dates[0], run_.choices().today.startOfDay());
        canvas_.println(BuildCardGridRow(QStringLiteral("Age"), age, QStringLiteral("Birth"), date(0),
                                         QStringLiteral("SS Div"), p.ssClass));
        canvas_.println(BuildCardGridRow(QStringLiteral("Gender"), p.gender, QStringLiteral("Anniv"), date(1),
                                         caption(TPreferences::ufUser4), p.user4));
        canvas_.println(BuildCardGridRow(QStringLiteral("MarStat"), p.maritalStatus, QStringLiteral("Bapt"), date(2),
                                         caption(TPreferences::ufUserDate1), date(5)));
        canvas_.println(BuildCardGridRow(QStringLiteral("FamStat"), CardFamilyStatus(p.familyStatus),
                                         QStringLiteral("Join"), date(3), caption(TPreferences::ufUserDate2), date(6)));
        canvas_.println(BuildCardGridRow(QStringLiteral("News"), p.getsNewsletter ? yes : no, QStringLiteral("LastVisit"),
                                         date(4), caption(TPreferences::ufUserDate3), date(7)));
        canvas_.println(BuildCardGridRow(QStringLiteral("Dir"), p.includeInDirectory ? yes : no, QStringLiteral("Map"),
                                         p.resMap, caption(TPreferences::ufUserDate4), date(8)));

        canvas_.println();
        // Each list prints with its prefix between 1.5 and 7.0 inches. The two user lists take
        // their prefixes from the user field captions in capitals, so a caption "Skills" prints
        // "SKILLS: ".
        const std::pair<QString, List> lists[] = {
            {QStringLiteral("OFFICES: "), List::Offices},
            {QStringLiteral("TALENTS: "), List::Talents},
            {caption(TPreferences::ufUser1).toUpper() + QStringLiteral(": "), List::User1},
            {caption(TPreferences::ufUser2).toUpper() + QStringLiteral(": "), List::User2},
        };
        for (const auto& [prefix, list] : lists)
            run_.PrintChildItemsMemo(prefix, list, 1.5, 7.0);
        canvas_.println();
        // This blank line closes the card, to be filled in by hand.
        canvas_.println(QStringLiteral("Visit Date  ____/____/____     Visitor ___________________________________"));
    }

    PrintRunContext& run_;
    ReportCanvas& canvas_;
    PersonDetailTables tables_;
};

// Puts the type after the comments, so "Brought a meal" with type "Home" gives "Brought a meal
// (Home visit)". An empty type gives the comments alone, and empty comments with a type give "
// (Home visit)".
QString visitComment(const PersonLookups::Visit& visit)
{
    if (visit.type.isEmpty())
        return visit.comments;
    return visit.comments + QStringLiteral(" (") + visit.type + QStringLiteral(" visit)");
}

// --- Roster, log and history ----------------------------------------------------------------------

// The three lists share a frame: margins of half an inch, a bold column heading under the
// headline and again on every later page, and pages that end at the bottom margin.
class VisitList {
public:
    VisitList(PrintRunContext& run, QString heading) : run_(run), canvas_(run.canvas()), heading_(std::move(heading)) {}

    // The first width gets a stop at 0.5 inches and each later width a stop right after the one
    // before, so {2.25, 1.0, 1.75, 1.0} gives columns at 0.5, 2.75, 3.75 and 5.5. freshPageLines_
    // records how many lines are left under the heading, which is the most any later page offers.
    void start(std::initializer_list<double> widths)
    {
        canvas_.setMargins(0.5, 0.5, 0.5, 0.5);
        run_.PrintFirstHeadline(canvas_.pageWidth() - canvas_.rightMargin());
        canvas_.clearTabs();
        bool first = true;
        for (double width : widths) {
            canvas_.addTab(first ? TabStop::at(0.5, width) : TabStop::following(width));
            first = false;
        }
        printHeading();
        freshPageLines_ = canvas_.linesLeft();
    }

    void pageBreak()
    {
        // Shading is turned off first, so the new page's headline and heading print unshaded. The
        // bottom edge is read before NewPageWithHeadline and set as the section bottom after it.
        canvas_.setTabShade(0);
        const double bottom = canvas_.pageHeight() - canvas_.bottomMargin();
        run_.NewPageWithHeadline();
        canvas_.setSectionBottom(bottom);
        printHeading();
        freshPageLines_ = canvas_.linesLeft();
    }

    // A person's visits go to the next page whole when they do not fit on this one but would on
    // a page of their own.
    void keepTogether(const QList<PersonLookups::Visit>& visits)
    {
        // Each visit needs its comment's lines (at least one, since the name row prints even with
        // no comment) plus the empty line after it. Comments of 2, 0 and 1 lines need 3 + 2 + 2 =
        // 7 lines; with 5 left here and 50 on a fresh page, the page breaks first. A block taller
        // than a fresh page is not moved.
        int needed = 0;
        for (const PersonLookups::Visit& visit : visits) {
            qel::report::MemoBuffer memo(visitComment(visit), CommentLeft, CommentRight);
            needed += std::max(canvas_.memoLinesLeft(memo), 1) + 1;
        }
        if (needed > canvas_.linesLeft() && needed <= freshPageLines_)
            pageBreak();
    }

    void breakWhenFull()
    {
        // The page breaks only when no line is left, so every page is filled to its last line.
        if (canvas_.linesLeft() < 1)
            pageBreak();
    }

    // One visit: the name, date and visitor, the comment wrapped beside them and going on after a
    // page break when the page is full, then an empty line.
    void printVisit(const QString& name, const PersonLookups::Visit& visit)
    {
        breakWhenFull();
        // The name, date and visitor go out without ending the line, so the comment's first line
        // prints beside them.
        canvas_.print(QLatin1Char('\t') + name + QLatin1Char('\t') + DateTextOrEmpty(visit.date) + QLatin1Char('\t')
                      + visit.visitor);
        qel::report::MemoBuffer memo(visitComment(visit), CommentLeft, CommentRight);
        // With an empty comment the loop below never runs, so the row has to be ended here.
        if (canvas_.memoLinesLeft(memo) == 0)
            canvas_.newLine();
        // Each pass prints as much of the comment as fits on the page, then breaks the page and
        // goes on, so a comment longer than one page spans several.
        while (canvas_.memoLinesLeft(memo) > 0) {
            breakWhenFull();
            canvas_.printMemo(memo, canvas_.linesLeft());
        }
        canvas_.println();
    }

private:
    void printHeading()
    {
        // Bold is turned off only after the empty line, so the first row under the heading prints
        // plain.
        canvas_.setBold(true);
        canvas_.println(heading_);
        canvas_.println();
        canvas_.setBold(false);
    }

    PrintRunContext& run_;
    ReportCanvas& canvas_;
    const QString heading_;
    // Stays zero until start or pageBreak measures it; keepTogether compares against it.
    int freshPageLines_ = 0;
};

const QString VisitsHeading = QStringLiteral("\tName\tDate\tVisitor\tComments");

// The log (each name's last visit) and the history (every visit, the name on the first only).
enum class VisitsShown { Last, All };
void PrintVisits(PrintRunContext& run, VisitsShown shown)
{
    ReportCanvas& canvas = run.canvas();
    VisitList list(run, VisitsHeading);
    list.start({2.25, 1.0, 1.75, 1.0});
    for (run.First(); run.Continues(); run.Next()) {
        if (!takeName(run))
            continue;
        QList<PersonLookups::Visit> visits = run.lookups().visits(run.RowInt(IndivIdField));
        // A name with no visits still gets one line that shows just its name.
        if (visits.isEmpty()) {
            list.breakWhenFull();
            canvas.println(QLatin1Char('\t') + run.CurrentNameLine);
        }
        // The log keeps only the last visit in the list; the history keeps them all.
        if (shown == VisitsShown::Last && !visits.isEmpty())
            visits = {visits.last()};
        list.keepTogether(visits);
        for (const PersonLookups::Visit& visit : visits) {
            list.printVisit(run.CurrentNameLine, visit);
            // Clearing the name after the first visit leaves the name column empty for the same
            // person's later visits. takeName builds the name again for the next row.
            run.CurrentNameLine.clear();
        }
        // The page break between names goes through VisitHistoryPageBreak, which builds its own
        // VisitList with the same heading. This happens for the log as well as the history.
        if (canvas.linesLeft() < 1)
            VisitHistoryPageBreak(run);
    }
    run.EndOfRun();
}

} // namespace

QString BuildCardGridRow(const QString& label1, const QString& value1, const QString& label2, const QString& value2,
                         const QString& label3, const QString& value3)
{
    // Every part is cut to 20 characters and set as label, tab, colon, value. A row therefore
    // holds five tabs, one for each of the card's grid stops.
    return cut(label1) + QStringLiteral("\t:  ") + cut(value1) + QLatin1Char('\t') + cut(label2) + QStringLiteral("\t:  ")
         + cut(value2) + QLatin1Char('\t') + cut(label3) + QStringLiteral("\t:  ") + cut(value3);
}

QString CardFamilyStatus(const QString& familyStatus)
{
    // Six statuses print as they are and two get short forms. Any other text, including an empty
    // one, gives an empty text.
    for (const char* same : {"Husband", "Wife", "Single Adult", "Single Parent", "Adult Child", "Partner"})
        if (familyStatus == QLatin1String(same))
            return familyStatus;
    if (familyStatus == QLatin1String("Minor Child"))
        return QStringLiteral("Child");
    if (familyStatus == QLatin1String("Other Dependant"))
        return QStringLiteral("Other Dep");
    return {};
}

QString DateTextOrEmpty(const QDate& date)
{
    return date.isValid() ? DateToDisplayText(date) : QString();
}

bool PassesVisitationFileTest(VisitationNames visitationNames, bool visited)
{
    // Any value other than InFile or NotInFile, All included, keeps the name.
    switch (visitationNames) {
    case VisitationNames::InFile: return visited;
    case VisitationNames::NotInFile: return !visited;
    case VisitationNames::All: break;
    }
    return true;
}

void PrintVisitCardSheets(PrintRunContext& run, const std::function<void()>& card)
{
    ReportCanvas& canvas = run.canvas();
    run.PrintFirstHeadline();
    canvas.clearTabs();
    canvas.setMargins(0, 0, 1.5, 0);
    // slot counts the cards on the current sheet: 1 is the upper card at 1.65 inches and 2 the
    // lower at 5.65. Reaching 3 starts a new page and returns to 1, so the first sheet needs no
    // break after the headline.
    int slot = 1;
    for (run.First(); run.Continues(); run.Next()) {
        if (!takeName(run))
            continue;
        if (slot == 3) {
            slot = 1;
            canvas.newPage();
        }
        // The stops are set again before each card because the card body replaces them with its
        // own.
        canvas.clearTabs();
        canvas.addTab(TabStop::at(4.5, 0.7));
        canvas.addTab(TabStop::following(1.75));
        // The origin moves for the slot before card() draws, so the card's lines are placed
        // relative to it.
        canvas.setOrigin(0, slot == 1 ? 1.65 : 5.65);
        canvas.home();
        card();
        ++slot;
    }
    // The origin returns to 0, 0 so that nothing printed after the sheets is shifted.
    canvas.setOrigin(0, 0);
    run.ProgressToEnd();
}

void PrintVisitationReportCards(PrintRunContext& run)
{
    Cards(run).print();
}

void PrintVisitationRoster(PrintRunContext& run)
{
    ReportCanvas& canvas = run.canvas();
    // The last of the seven columns, Visited, holds a blank date to fill in by hand.
    VisitList list(run, QStringLiteral("\tName\tAddress\tCity\tPhone\tMap\tLast Visit\tVisited"));
    list.start({2.55, 2.2, 1.4, 1.15, 0.85, 1.0, 0.95});
    const int shade = Program().GlobalLocalPreferences.LineShade();
    for (run.First(); run.Continues(); run.Next()) {
        if (!takeName(run))
            continue;
        const QString phone = HomePhoneForPrint(run.ShownHomePhone(), run.choices().areaCodeMode,
                                                Program().GlobalPreferences.DefaultAreaCode());
        const FamilyAddressRow::Address& a = run.CurrentAddress;
        // The second address line is shown when it is present, otherwise the first, cut at 30
        // characters.
        const QString address = (a.address2.isEmpty() ? a.address1 : a.address2).left(30);
        const QString map = run.choices().officesVisits.rosterMapCodes ? a.mapCode : QString();
        // The last visit comes from the row's stored DTP text, turned into a date.
        const QString visited = DateToDisplayText(StoredDate(run.RowText(QStringLiteral("DTP"))));
        // Rows alternate by NamesPrinted: an odd count shades the row with the preferred line
        // shade, and an even count leaves it plain.
        canvas.setTabShade(run.NamesPrinted % 2 == 1 ? shade : 0);
        canvas.println(QLatin1Char('\t') + run.CurrentNameLine + QLatin1Char('\t') + address + QLatin1Char('\t') + a.city
                       + QLatin1Char('\t') + phone + QLatin1Char('\t') + map + QLatin1Char('\t') + visited
                       + QStringLiteral("\t___/___/___"));
        if (canvas.linesLeft() < 1)
            list.pageBreak();
    }
    // Shading is turned off after the last row so it does not carry into what the canvas prints
    // next.
    canvas.setTabShade(0);
    run.EndOfRun();
}

void PrintVisitationLog(PrintRunContext& run)
{
    PrintVisits(run, VisitsShown::Last);
}

void VisitHistoryPageBreak(PrintRunContext& run)
{
    // A throwaway VisitList carrying the log and history heading; only its pageBreak is used.
    VisitList(run, VisitsHeading).pageBreak();
}

void PrintVisitationHistory(PrintRunContext& run)
{
    PrintVisits(run, VisitsShown::All);
}

} // namespace qel::printing
