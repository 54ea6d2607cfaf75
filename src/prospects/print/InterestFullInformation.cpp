/*
 * Prints the interest file's full-information report over the rows of the current print run,
 * either by household or by person. InterestFullInfo holds the PrintRunContext, its canvas and a
 * FullInfoFrame. print() sets margins, prints the first headline and hands family() or person() to
 * the frame's walk, which calls it for each row. family() prints the household block from the
 * run's row, then reads the household's people with members() and prints each of them through
 * details(). person() prints one block from the row itself, with its details from
 * RowProspectDetails; memo fields go through labelledMemo, and MemoToCommaList joins
 * one-item-a-line memos.
 */
#include "prospects/print/InterestFullInformation.h"

#include "core/schema/CommonNames.h"
#include "printing/outputs/FullInfoFrame.h"
#include "printing/outputs/PersonLookups.h"
#include "printing/outputs/PrintRunContext.h"
#include "printing/text/PersonRecords.h"
#include "printing/text/PrintedPhones.h"

#include "core/DateTexts.h"
#include "platform/db/ColumnText.h"
#include "platform/db/Connection.h"
#include "platform/db/Select.h"
#include "platform/report/MemoBuffer.h"
#include "platform/report/ReportCanvas.h"
#include "members/envelopes/HouseholdAddress.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

using qel::core::DateToDisplayText;
using qel::report::MemoBuffer;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace qel::prospects {

using namespace qel::printing;
using qel::core::schema::IndivIdField;

namespace {

// The columns of a member's page: from the person, and from the interest file where he has a row.
const char* const PersonFields[] = {"Indiv ID Num", "Title",     "First Name", "Middle Name",   "Last Name", "Goes By",
                                    "Suffix",       "Work Phone", "Cell",      "EMail Address", "Comments"};
const char* const InterestFields[] = {"Marital Status",  "Family Status",    "Gender",               "Degree",
                                      "Source 1",        "Occupation",       "Learning",             "Last Visit Type",
                                      "Pastoral Contact", "Lay Contact",     "Religious Background", "Decisions",
                                      "Materials",       "First Contact",    "Last Visit Date",      "Retired"};

// Horizontal positions on the canvas: NameX for the name lines, MemoLeft and CommentLeft for where
// memo text starts beside its label, and MemoRight for where every memo wraps.
constexpr double NameX = 0.65;
constexpr double MemoLeft = 2.0;
constexpr double CommentLeft = 2.2;
constexpr double MemoRight = 7.75;

// A member of the household with the prospect row beside the person row.
struct Member {
    PersonNameRecord name;
    QString email;
    // details.comments takes the person's Comments column, which is read with the interest columns
    // in members().
    ProspectDetails details;
};

// The household's people in rank order, read with a statement of their own: the shared tables
// keep their rows, indexes and links.
QList<Member> members(qel::db::Connection& connection, qint32 familyId, PrintCaseMode caseMode)
{
    // The left join keeps a household member who has no InterestFile row; his interest columns
    // then come back null.
    qel::db::Select select(connection, QStringLiteral("Individuals"), QStringLiteral("i"));
    select.join(QStringLiteral("InterestFile"), QStringLiteral("p"), IndivIdField, QStringLiteral("i.Indiv ID Num"),
                qel::db::Select::Join::Left);
    for (const char* field : PersonFields)
        select.column(QStringLiteral("i.") + QLatin1String(field));
    for (const char* field : InterestFields)
        select.column(QStringLiteral("p.") + QLatin1String(field));
    // Rank order first; the person id breaks ties, so members of equal rank print in a fixed
    // order.
    QSqlQuery q = select.where(qel::db::Filter::where(QStringLiteral("i.Family ID Num"), qel::db::Op::Equal, familyId))
                      .orderBy(QStringLiteral("i.Family Rank Order"))
                      .orderBy(QStringLiteral("i.Indiv ID Num"))
                      .exec();
    // Looks a column up by its bare name and cuts it to `width` characters when a width is given,
    // e.g. a 25-character last name keeps its first 20; width 0 keeps the whole text.
    const auto text = [&q](const char* field, int width = 0) {
        const QString value = qel::db::columnText(q, QLatin1String(field));
        return width > 0 ? value.left(width) : value;
    };
    QList<Member> people;
    while (q.next()) {
        Member m;
        m.name.personId = q.value(IndivIdField).toInt();
        m.name.familyId = familyId;
        m.name.title = text("Title", 10);
        m.name.firstName = text("First Name", 20);
        m.name.middleName = text("Middle Name", 20);
        m.name.lastName = text("Last Name", 20);
        m.name.goesBy = text("Goes By", 20);
        m.name.suffix = text("Suffix", 6);
        // The case mode is applied once the name parts are read, before the phones and e-mail are
        // set on the record.
        ApplyNameCase(m.name, caseMode);
        m.name.workPhone = text("Work Phone", 20);
        m.name.cell = text("Cell", 20);
        m.email = text("EMail Address", 40);
        ProspectDetails& d = m.details;
        d.comments = text("Comments");
        d.maritalStatus = text("Marital Status");
        d.familyStatus = text("Family Status");
        d.gender = text("Gender");
        d.degree = text("Degree");
        d.source = text("Source 1");
        d.occupation = text("Occupation");
        d.learning = text("Learning");
        d.lastVisitType = text("Last Visit Type");
        d.pastoralContact = text("Pastoral Contact");
        d.layContact = text("Lay Contact");
        d.background = text("Religious Background");
        d.decisions = text("Decisions");
        d.materials = text("Materials");
        // The dates are taken from the raw column values, while RowProspectDetails converts the
        // row's text.
        d.firstContact = StoredDate(q.value(QStringLiteral("First Contact")));
        d.lastVisit = StoredDate(q.value(QStringLiteral("Last Visit Date")));
        d.retired = q.value(QStringLiteral("Retired")).toBool();
        people << m;
    }
    return people;
}

class InterestFullInfo {
public:
    InterestFullInfo(PrintRunContext& run, bool byFamily)
        : run_(run), canvas_(run.canvas()), byFamily_(byFamily),
          // A household starts on a new page rather than leave its heading alone at the foot of one.
          frame_(run, FullInfoFrame::Layout{byFamily, run.choices().fullInfo.onePerPage, 2, byFamily ? 8 : 4})
    {
    }

    void print()
    {
        // The third margin depends on the mode; the canvas's current right margin is passed back
        // in unchanged.
        canvas_.setMargins(0.5, 0.65, byFamily_ ? 0.5 : 0.65, canvas_.rightMargin());
        run_.PrintFirstHeadline();
        // The frame drives the rows; the lambda picks the household block or the single-person
        // block for each one.
        frame_.walk([this] { byFamily_ ? family() : person(); });
    }

private:
    // Three stops for the header blocks: a "\t" line puts its address text in the first, and the
    // "\tWork\t:  " style text after it puts the caption in the second and the number in the
    // third.
    void setBlockStops()
    {
        canvas_.clearTabs();
        canvas_.addTab(TabStop::at(0.8, 3.05));
        canvas_.addTab(TabStop::at(4.15, 0.6));
        canvas_.addTab(TabStop::following(3.0));
    }

    // Four stops for the two label/value pairs details() prints: label, value, second label,
    // second value.
    void setDetailStops()
    {
        canvas_.clearTabs();
        canvas_.addTab(TabStop::at(0.8, 1.05));
        canvas_.addTab(TabStop::following(2.0));
        canvas_.addTab(TabStop::at(4.15, 1.25));
        canvas_.addTab(TabStop::following(3.0));
    }

    // The residence, or the address abroad of a household without one.
    QStringList addressLines()
    {
        // Fills run_.CurrentAddress for the current row in visit order; the lines are then built
        // from it.
        run_.BuildAddressLines(qel::members::VisitOrder);
        const auto& a = run_.CurrentAddress;
        return qel::members::ResidenceOrAbroadLines(a.address1, a.address2, qel::members::CityStateZip(a.city, a.state, a.zip),
                                                    a.country, run_.IntlAddressText);
    }

    QString rowPhone(const char* column, int width) const
    {
        // The stored number is cut to `width` characters before it is formatted.
        return PhoneForPrint(run_.RowText(QLatin1String(column)).left(width), AreaCodeMode::All, QString());
    }

    // A label on the current line and the memo from `left` beside it; an empty memo leaves the
    // label line alone.
    void labelledMemo(const QString& label, const QString& text, double left)
    {
        // A memo with no lines to print only ends the label's line; otherwise the frame prints it,
        // carrying it across pages as needed. The page-break check runs in either case.
        canvas_.print(label);
        MemoBuffer memo(text, left, MemoRight);
        if (canvas_.memoLinesLeft(memo) == 0)
            canvas_.newLine();
        else
            frame_.printAcrossPages(memo);
        run_.CheckPageBreak();
    }

    // The prospect's interest lines and memo blocks, the same by family and by individual.
    void details(const ProspectDetails& d)
    {
        setDetailStops();
        // Builds "\tlabel\t:  value\tlabel2\t:  value2", so each of the four parts lands in one of
        // the detail stops.
        const auto pair = [](const QString& a, const QString& av, const QString& b, const QString& bv) {
            return QStringLiteral("\t%1\t:  %2\t%3\t:  %4").arg(a, av, b, bv);
        };
        canvas_.println(pair(QStringLiteral("Marital Status"), d.maritalStatus, QStringLiteral("Degree of Interest"), d.degree));
        frame_.line(pair(QStringLiteral("Family Status"), d.familyStatus, QStringLiteral("Source of Interest"), d.source));
        canvas_.println(pair(QStringLiteral("Gender"), d.gender, QStringLiteral("First Contact"), DateToDisplayText(d.firstContact)));
        // " (Retired)" follows the occupation in its own cell; the last visit keeps its place.
        frame_.line(pair(QStringLiteral("Occupation"), d.occupation + (d.retired ? QStringLiteral(" (Retired)") : QString()),
                         QStringLiteral("Last Visit Date"), DateToDisplayText(d.lastVisit)));
        canvas_.println(pair(QStringLiteral("Pastor Contact"), d.pastoralContact, QStringLiteral("Last Visit Type"), d.lastVisitType));
        canvas_.println(pair(QStringLiteral("Lay Contact"), d.layContact, QStringLiteral("Learning Exp"), d.learning));
        frame_.line(QString());
        labelledMemo(QStringLiteral("\tBackground\t:  "), d.background, MemoLeft);
        // Decisions and materials are held one item a line and print as one list, e.g.
        // "Prayer\nBaptism" as "Prayer, Baptism".
        labelledMemo(QStringLiteral("\tDecisions\t:  "), MemoToCommaList(d.decisions), MemoLeft);
        labelledMemo(QStringLiteral("\tMaterials\t:  "), MemoToCommaList(d.materials), MemoLeft);
    }

    // Comments print only when ticked on the page and the frame reports them readable.
    bool personComments() const { return run_.choices().fullInfo.personComments && frame_.personCommentsReadable(); }
    bool familyComments() const { return run_.choices().fullInfo.familyComments && frame_.familyCommentsReadable(); }

    void family()
    {
        // The household block: the family name in bold, each address line in the first stop, then
        // the home phone.
        const QStringList address = addressLines();
        setBlockStops();
        canvas_.setX(NameX);
        canvas_.setBold(true);
        canvas_.println(run_.RowText(QStringLiteral("Family Name")));
        canvas_.setBold(false);
        for (const QString& line : address)
            canvas_.println(QLatin1Char('\t') + line);
        canvas_.println(QStringLiteral("\tHome : ") + HomePhoneForPrint(run_.RowText(QStringLiteral("Home Phone")),
                                                                         AreaCodeMode::All, QString()));
        frame_.line(QString());
        if (familyComments()) {
            labelledMemo(QStringLiteral("\tFamily Comments :"), run_.RowText(QStringLiteral("Family Comments")), CommentLeft);
            frame_.line(QString());
        }
        // The household's people are read with one query for each household row; an abort ends the
        // loop at once, leaving the rest of the household unprinted.
        for (const Member& m : members(run_.connection(), run_.RowInt(QStringLiteral("Family ID Num")),
                                       run_.choices().caseMode)) {
            if (!run_.StillRunning())
                return;
            setDetailStops();
            canvas_.setX(NameX);
            canvas_.setUnderline(true);
            // Each member is headed by Goes By name and last name, underlined.
            canvas_.println(m.name.goesBy + QLatin1Char(' ') + m.name.lastName);
            canvas_.setUnderline(false);
            const auto phone = [](const QString& number) { return PhoneForPrint(number, AreaCodeMode::All, QString()); };
            frame_.line(QStringLiteral("\tWork\t:  ") + phone(m.name.workPhone));
            canvas_.println(QStringLiteral("\tCell\t:  ") + phone(m.name.cell));
            canvas_.println(QStringLiteral("\tE-Mail\t:  ") + m.email);
            frame_.line(QString());
            details(m.details);
            if (personComments()) {
                canvas_.println();
                labelledMemo(QStringLiteral("\tIndivid Comments :"), m.details.comments, CommentLeft);
            }
            frame_.line(QString());
        }
    }

    void person()
    {
        // BuildNameLine fills CurrentNameLine, which is printed below, so it must run first.
        run_.BuildNameLine();
        const QStringList address = addressLines();
        const QString home = HomePhoneForPrint(run_.RowText(QStringLiteral("Home Phone")), AreaCodeMode::All, QString());
        const QString email = run_.RowText(QStringLiteral("EMail Address"));
        setBlockStops();
        canvas_.setX(NameX);
        canvas_.setBold(true);
        canvas_.print(run_.CurrentNameLine);
        canvas_.setBold(false);
        canvas_.println(QStringLiteral("\t\tHome\t:  ") + home);
        // The address down the left, the person's numbers and e-mail beside it.
        const QStringList beside{QStringLiteral("\tWork\t:  ") + rowPhone("Work Phone", 20),
                                 QStringLiteral("\tCell\t:  ") + rowPhone("Cell", 20), QStringLiteral("\tE-Mail\t:  ") + email};
        // QList::value gives an empty text past the end, so the longer list sets the line count:
        // with two address lines and three beside them, the third line prints only "\t" followed
        // by the e-mail text.
        for (qsizetype i = 0; i < std::max(address.size(), beside.size()); ++i)
            canvas_.println(QLatin1Char('\t') + address.value(i) + beside.value(i));
        canvas_.println();
        run_.CheckPageBreak();
        // The person's details come from the walk's own row, with no second query.
        const ProspectDetails d = RowProspectDetails(run_);
        details(d);
        if (personComments()) {
            canvas_.println();
            labelledMemo(QStringLiteral("\tIndiv Comments    :"), d.comments, CommentLeft);
        }
        if (familyComments()) {
            canvas_.println();
            labelledMemo(QStringLiteral("\tFamily Comments :"), run_.RowText(QStringLiteral("Family Comments")), CommentLeft);
        }
    }

    PrintRunContext& run_;
    ReportCanvas& canvas_;
    const bool byFamily_;
    FullInfoFrame frame_;
};

} // namespace

QString MemoToCommaList(const QString& memo)
{
    // Splits on any of the three line-break forms and keeps each non-blank line trimmed:
    // "Prayer\r\n\r\n Bible study \n" gives "Prayer, Bible study".
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|\r|\n"));
    QStringList items;
    for (const QString& line : memo.split(lineBreaks))
        if (!line.trimmed().isEmpty())
            items << line.trimmed();
    return items.join(QStringLiteral(", "));
}

ProspectDetails RowProspectDetails(const PrintRunContext& run)
{
    // Every value is read as row text; the dates are converted from that text by StoredDate.
    const auto t = [&run](const char* column) { return run.RowText(QLatin1String(column)); };
    ProspectDetails d;
    d.maritalStatus = t("Marital Status");
    d.familyStatus = t("Family Status");
    d.gender = t("Gender");
    d.degree = t("Degree");
    d.source = t("Source 1");
    d.occupation = t("Occupation");
    d.learning = t("Learning");
    d.lastVisitType = t("Last Visit Type");
    d.pastoralContact = t("Pastoral Contact");
    d.layContact = t("Lay Contact");
    d.background = t("Religious Background");
    d.decisions = t("Decisions");
    d.materials = t("Materials");
    d.comments = t("Comments");
    d.firstContact = StoredDate(t("First Contact"));
    d.lastVisit = StoredDate(t("DTP"));
    // Any non-zero Retired value counts as retired.
    d.retired = run.RowInt(QStringLiteral("Retired")) != 0;
    return d;
}

// Each call builds its own printer object for one run; it holds references to the run and its
// canvas only while the call lasts.
void PrintInterestFullInfoByFamily(PrintRunContext& run) { InterestFullInfo(run, true).print(); }
void PrintInterestFullInfoByIndividual(PrintRunContext& run) { InterestFullInfo(run, false).print(); }

} // namespace qel::prospects
