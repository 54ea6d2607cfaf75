/*
 * Prints two committee reports onto a report canvas. PrintNominationPages reads one committee's
 * office names and, for each office, gets that office's holders through nomComHoldersOf. It passes
 * them to a NominationForms object, which gives each office its own page: a heading, one line per
 * nominee, then the ex-officio and pastor names, with page breaks and page numbers along the way.
 * PrintFullNomComList prints an optional large headline and then every committee member with phone
 * numbers, breaking its own pages. Both start from startNominationPage and then set their own tab
 * stops, and both stop when the run no longer wants to keep going.
 */
#include "modules/offices/NomComReports.h"

#include "core/schema/CommonNames.h"
#include "modules/offices/OfficeTerms.h"
#include "modules/offices/OfficeTexts.h"
#include "modules/printouts/TrimPhones.h"
#include "platform/db/ColumnText.h"
#include "platform/db/Connection.h"
#include "platform/db/Select.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportRun.h"

#include <QDate>
#include <QSqlQuery>

#include <vector>

namespace qel::modules {

using qel::core::schema::IndivIdField;
using qel::db::columnText;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Select;
using qel::db::Trim;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

// The five tab-separated captions land on the five tab stops that PrintNominationPages sets;
// heading() prints them after a leading tab.
const QString ColumnHeader = QStringLiteral("Name\tHome #\tWork #\tNominee\tAnswer");
// The leading tab puts "Member" on the first of the three tab stops that PrintFullNomComList sets.
const QString ListHeader = QStringLiteral("\tMember\tHome\tWork");
// The right edge of the page number and the height of its line, in the same units as the canvas
// margins; pageNumber() prints there regardless of the current line.
constexpr double PageNumberX = 8.0;
constexpr double PageNumberY = 10.35;

// Shared set-up of both reports: margins, line spacing and font come from the choices. The tab
// stops are cleared, so each report must add its own tabs after this call.
void startNominationPage(ReportCanvas& canvas, const NominationChoices& choices)
{
    canvas.setMargins(0.65, 0.65, 0.625, 0.0);
    canvas.setLinesPerInch(choices.linesPerInch);
    canvas.setFont(choices.fontName, choices.fontSize);
    canvas.clearTabs();
}

// One holder row of an office, with every text already trimmed; termEnd is an invalid date when
// the stored value is empty or not in ISO form.
struct Nominee {
    QString name;
    QString home;
    QString work;
    QString position;
    QDate termEnd;
};

// Holders are sorted by last name, then Goes By, then office key, so holders with the same name
// keep a stable order. The name is built by HolderName as "Last, First" when `invert` is set.
std::vector<Nominee> nomComHoldersOf(qel::db::Connection& connection, const QString& office, bool invert)
{
    QSqlQuery rows = OfficeHoldersSelect(connection, office)
                         .column(QStringLiteral("i.Last Name"))
                         .column(QStringLiteral("i.Goes By"))
                         .column(QStringLiteral("f.Home Phone"))
                         .column(QStringLiteral("i.Work Phone"))
                         .column(QStringLiteral("o.Position"))
                         .column(QStringLiteral("o.Term End"))
                         .orderBy(QStringLiteral("i.Last Name"))
                         .orderBy(QStringLiteral("i.Goes By"))
                         .orderBy(QStringLiteral("o.Offices ID Num"))
                         .exec();
    // An empty "Term End" becomes an invalid QDate, which EndOfTerm treats as having no end date.
    std::vector<Nominee> holders;
    while (rows.next())
        holders.push_back({HolderName(columnText(rows, QStringLiteral("Goes By"), Trim::BothEnds), columnText(rows, QStringLiteral("Last Name"), Trim::BothEnds),
                                      invert),
                           columnText(rows, QStringLiteral("Home Phone"), Trim::BothEnds), columnText(rows, QStringLiteral("Work Phone"), Trim::BothEnds),
                           columnText(rows, QStringLiteral("Position"), Trim::BothEnds),
                           QDate::fromString(rows.value(QStringLiteral("Term End")).toString(), Qt::ISODate)});
    return holders;
}

// The nomination forms of one run: the page counter, shading and the page breaks.
class NominationForms {
public:
    // Keeps references only, so the canvas and the choices must outlive this object.
    NominationForms(ReportCanvas& canvas, const NominationChoices& choices) : canvas_(canvas), choices_(choices) {}

    // Saves the current line position, prints the counter at the page foot, then restores the
    // position, so the body can go on where it was. The counter advances only when the number is
    // printed here.
    void pageNumber()
    {
        if (!choices_.printPageNumbers)
            return;
        const double lineTop = canvas_.lineTop();
        canvas_.setY(PageNumberY);
        canvas_.printRight(PageNumberX, QString::number(pageCounter_));
        canvas_.setLineTop(lineTop);
        ++pageCounter_;
    }

    void shade(int percent) { canvas_.setTabShade(percent); }

    // Prints the office name in bold, adding " - continued" on follow-on pages, then a blank line,
    // then the underlined column captions. A first page ends with a tab-only line, a continued
    // page with an empty one.
    void heading(const QString& office, bool continued)
    {
        canvas_.setBold(true);
        canvas_.println(QStringLiteral("\t") + office + (continued ? QStringLiteral(" - continued") : QString()));
        canvas_.setBold(false);
        canvas_.println();
        canvas_.setUnderline(true);
        canvas_.println(QStringLiteral("\t") + ColumnHeader);
        canvas_.setUnderline(false);
        canvas_.println(continued ? QString() : QStringLiteral("\t"));
    }

    // A new page when the lines run out (two lines before the foot with page numbers, which
    // print there), continuing the office's heading.
    void checkForLinesLeft(const QString& office)
    {
        // With page numbers, the page breaks while two lines remain, leaving room for a blank line
        // before the number goes out. For example, linesLeft() == 2 breaks here, while without
        // numbers the page runs down to 0.
        if (choices_.printPageNumbers && canvas_.linesLeft() <= 2) {
            shade(0);
            canvas_.println();
            pageNumber();
            canvas_.newPage();
        } else if (canvas_.linesLeft() <= 0) {
            canvas_.newPage();
            // Without printed numbers, the counter still advances so it stays equal to the page
            // count.
            ++pageCounter_;
            shade(0);
        } else {
            return;
        }
        // Every page break in this method starts the new page with the office's "continued"
        // heading.
        canvas_.home();
        heading(office, true);
    }

    // Each office after the first closes the previous page with its number and starts a new page,
    // so every office begins at the top of a page.
    void office(const QString& office, const std::vector<Nominee>& holders)
    {
        if (pageStarted_) {
            pageNumber();
            shade(0);
            canvas_.newPage();
        }
        canvas_.home();
        heading(office, false);
        // The dash followed by the last two digits of the chosen year, e.g. year 2024 gives dash +
        // "24". EndOfTerm builds the same text for a term ending in 2024, so such nominees match
        // and are highlighted.
        const QString highlightMark = QString(TermDash) + QString::number(choices_.year).mid(2, 2);
        QStringList pastors;
        QStringList exOfficio;
        // Pastoral sponsors and ex-officio holders are held back and printed after the nominees.
        // Every other position counts as a nominee.
        for (size_t i = 0; i < holders.size(); ++i) {
            const Nominee& h = holders[i];
            if (h.position == QLatin1String("Pastoral Sponsor")) {
                pastors << h.name;
            } else if (h.position == QLatin1String("Ex-Officio")) {
                exOfficio << h.name;
            } else {
                // nomineeCount_ is never reset, so the shading rhythm carries on from one office
                // into the next.
                ++nomineeCount_;
                const QString mark = EndOfTerm(h.termEnd, h.position);
                // A holder whose term ends in the chosen year prints in bold with a blank answer
                // line to fill in.
                const bool highlighted = !mark.isEmpty() && mark == highlightMark;
                canvas_.setBold(highlighted);
                if (choices_.useLineShading)
                    shade(choices_.shadeInterval > 0 && nomineeCount_ % choices_.shadeInterval == 0 ? choices_.shadePercent : 0);
                // The first column holds the name, the end-of-term mark and the position suffix;
                // then come the trimmed home and work phones, then the answer column.
                canvas_.println(QStringLiteral("\t") + h.name + mark + PositionStr(h.position) + QStringLiteral("\t")
                                + TrimPhones(h.home) + QStringLiteral("\t") + TrimPhones(h.work) + QStringLiteral("\t")
                                + (highlighted ? QStringLiteral("____________________________\t") : QStringLiteral("\t")));
                canvas_.setBold(false);
            }
            // Room is checked only between holders, not after the last one; the ex-officio and
            // pastor lines below check for themselves before each name.
            if (i + 1 < holders.size())
                checkForLinesLeft(office);
        }
        // Ex-officio names come first, then pastors. Each non-empty group is preceded by a blank
        // line and checks for room before every name.
        for (const auto& [caption, names] : {std::pair{"\tEx-Officio : ", &exOfficio}, {"\tPastor : ", &pastors}}) {
            if (names->isEmpty())
                continue;
            shade(0);
            canvas_.println();
            for (const QString& name : *names) {
                checkForLinesLeft(office);
                canvas_.println(QString::fromLatin1(caption) + name);
            }
        }
        shade(0);
        // Tells the next office() call to finish this page and start a new one.
        pageStarted_ = true;
    }

private:
    ReportCanvas& canvas_;
    const NominationChoices& choices_;
    // Numbering starts at 1 for the first page of the run.
    int pageCounter_ = 1;
    int nomineeCount_ = 0;
    // False until the first office has been printed, so the first office needs no page break.
    bool pageStarted_ = false;
};

} // namespace

void PrintNominationPages(ReportCanvas& canvas, qel::report::ReportRun* run, qel::db::Connection& connection,
                          const NominationChoices& choices)
{
    startNominationPage(canvas, choices);
    // Five tab stops, one for each column of ColumnHeader.
    canvas.addTab(TabStop::at(0.625, 2.85));
    for (double width : {1.15, 1.15, 1.8, 0.55})
        canvas.addTab(TabStop::following(width));
    NominationForms forms(canvas, choices);
    // The offices of the chosen committee, sorted by name and then by their committee-office key.
    Select select(connection, QStringLiteral("NomComOffices"));
    QSqlQuery offices = select.column(QStringLiteral("Office"))
                            .where(Filter::where(QStringLiteral("Comm ID Num"), Op::Equal, choices.commId))
                            .orderBy(QStringLiteral("Office"))
                            .orderBy(QStringLiteral("Comm Office ID Num"))
                            .exec();
    // Office names are gathered first; whether this list is empty decides at the end if a last
    // page number is printed.
    QStringList names;
    while (offices.next())
        names << columnText(offices, QStringLiteral("Office"), Trim::BothEnds);
    for (const QString& office : names) {
        // A cancelled run returns here, so no page number is printed for the page in progress.
        if (run && !run->keepGoing())
            return;
        forms.office(office, nomComHoldersOf(connection, office, choices.invertNames));
        if (run)
            run->countPrinted();
    }
    // office() numbers a page only when the next office begins, so the last office's page gets its
    // number here.
    if (!names.isEmpty())
        forms.pageNumber();
}

void PrintFullNomComList(ReportCanvas& canvas, qel::report::ReportRun* run, qel::db::Connection& connection,
                         const NominationChoices& choices, const QStringList& headline)
{
    startNominationPage(canvas, choices);
    // Three tab stops, for member, home phone and work phone.
    canvas.addTab(TabStop::at(0.625, 2.85));
    canvas.addTab(TabStop::following(1.5));
    canvas.addTab(TabStop::following(1.5));
    canvas.home();
    // Headline lines print at 3 lines per inch, 18 point and bold, each centred on x 4.25.
    // Afterwards the size and spacing go back to the choices' values, followed by two blank lines.
    if (!headline.isEmpty()) {
        canvas.setLinesPerInch(3);
        canvas.setFontSize(18);
        canvas.setBold(true);
        for (const QString& line : headline) {
            canvas.printCenter(4.25, line);
            canvas.newLine();
        }
        canvas.setFontSize(choices.fontSize);
        canvas.setLinesPerInch(choices.linesPerInch);
        canvas.setBold(false);
        canvas.println();
        canvas.println();
    }
    // Prints the underlined column captions and a blank line; on follow-on pages "Member" reads
    // "Member - continued".
    const auto columnHeading = [&canvas](bool continued) {
        canvas.setUnderline(true);
        canvas.println(continued ? QStringLiteral("\tMember - continued\tHome\tWork") : ListHeader);
        canvas.setUnderline(false);
        canvas.println();
    };
    columnHeading(false);
    // Members are left-joined to their people, so a member whose person row is gone still comes
    // back, with a null "Indiv ID Num". They are sorted by committee, then name, then member key.
    QSqlQuery members =
        CommitteeMembersSelect(connection, Select::Join::Left)
            .column(QStringLiteral("i.Indiv ID Num"))
            .orderBy(QStringLiteral("m.Comm ID Num"))
            .orderBy(QStringLiteral("m.Last Name"))
            .orderBy(QStringLiteral("m.Goes By"))
            .orderBy(QStringLiteral("m.Comm Mem ID Num"))
            .exec();
    // Counts every member row, printed or not, so a blank line follows rows 5, 10, 15 and so on.
    int row = 0;
    while (members.next()) {
        if (run && !run->keepGoing())
            return;
        // The list breaks its pages itself, repeating its column heading.
        if (canvas.linesLeft() <= 0) {
            canvas.newPage();
            canvas.home();
            columnHeading(true);
        }
        // A member whose person is gone keeps his row but prints no line.
        if (!members.value(IndivIdField).isNull()) {
            canvas.println(QStringLiteral("\t")
                           + HolderName(columnText(members, QStringLiteral("Goes By"), Trim::BothEnds), columnText(members, QStringLiteral("Last Name"), Trim::BothEnds),
                                        choices.invertNames)
                           + QStringLiteral("\t") + TrimPhones(columnText(members, QStringLiteral("Home Phone"), Trim::BothEnds))
                           + QStringLiteral("\t") + TrimPhones(columnText(members, QStringLiteral("Work Phone"), Trim::BothEnds)));
            if (run)
                run->countPrinted();
        }
        if (++row % 5 == 0)
            canvas.println();
    }
}

} // namespace qel::modules
