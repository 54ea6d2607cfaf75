/*
 * Prints the school information forms from a selection statement built out of the choices: child
 * listings, a family listing or mailing labels. PrintSchoolInformation builds the statement and
 * picks the form. The child listings and labels read the children through selectedChildren, which
 * keeps the selection's order, while the family listing runs its own query grouped by family.
 * Listing carries the headline, column titles and page number across page breaks, and RowShading
 * picks the shaded child rows. The listings report their count to the SheetLoop after each child
 * or family and stop when it says not to go on, while labels hand the loop on to
 * PrintAddressLabels.
 */
#include "modules/school/SchoolPrintouts.h"

#include "core/DateTexts.h"
#include "core/SchoolGrades.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportCanvas.h"
#include "members/envelopes/HouseholdAddress.h"

#include <QSqlQuery>

namespace qel::modules {

using namespace qel::members;
using core::schema::FamilyIdField;
using core::schema::IndivIdField;

using report::ReportCanvas;
using report::TabStop;

// counter_ starts at the interval, so the first call shades and resets it to 1, after which it
// counts up to the interval again. With interval 3, rows 1, 4, 7 and so on are shaded.
bool RowShading::next()
{
    // A zero or negative interval shades no row.
    if (interval_ <= 0)
        return false;
    if (counter_ != interval_) {
        ++counter_;
        return false;
    }
    counter_ = 1;
    return true;
}

namespace {

// The columns every printout reads of a child, its registry row and its family.
const QString ChildColumns = QStringLiteral(
    "i.\"Indiv ID Num\", i.\"Family ID Num\", i.\"Last Name\", i.\"Goes By\", i.\"Birth\", i.\"Family Status\", "
    "c.\"Level\", c.\"Graduation Date\", c.\"School Name\", f.\"Family Name\", f.\"resAddress1\", f.\"resAddress2\", "
    "f.\"resCity\", f.\"resState\", f.\"resZip\", f.\"Home Phone\"");
// At most one registry row of a child is used: its first.
const QString ChildJoins = QStringLiteral(
    " FROM \"Individuals\" i JOIN \"FamilyRecords\" f ON f.\"Family ID Num\" = i.\"Family ID Num\" "
    "LEFT JOIN \"ChildRegistry\" c ON c.\"Child Registry ID Num\" = (SELECT MIN(r.\"Child Registry ID Num\") "
    "FROM \"ChildRegistry\" r WHERE r.\"Indiv ID Num\" = i.\"Indiv ID Num\")");

// A child's printed fields, read out of one row of ChildColumns; age and grade are worked out
// against `now` when the row is read.
struct Child {
    qint32 familyId = 0;
    QString lastName, goesBy, age, grade, school;
    QString familyName, address1, address2, city, state, zip, phone;

    // A row of ChildColumns, read by the columns' names.
    Child(const QSqlQuery& row, const QDateTime& now)
    {
        // Null columns, as from a child without a registry row under the LEFT JOIN, read as empty
        // text.
        const auto text = [&row](const QString& column) { return row.value(column).toString().trimmed(); };
        familyId = row.value(FamilyIdField).toInt();
        lastName = text(QStringLiteral("Last Name"));
        goesBy = text(QStringLiteral("Goes By"));
        // Birth and Graduation Date are parsed as ISO dates; an empty or malformed text gives an
        // invalid QDate.
        age = core::AgeInYears(QDate::fromString(text(QStringLiteral("Birth")), Qt::ISODate), now);
        grade = core::SchoolGradeText(text(QStringLiteral("Level")),
                                      QDate::fromString(text(QStringLiteral("Graduation Date")), Qt::ISODate), now);
        school = text(QStringLiteral("School Name"));
        familyName = text(QStringLiteral("Family Name"));
        address1 = text(QStringLiteral("resAddress1"));
        address2 = text(QStringLiteral("resAddress2"));
        city = text(QStringLiteral("resCity"));
        state = text(QStringLiteral("resState"));
        zip = text(QStringLiteral("resZip"));
        phone = text(QStringLiteral("Home Phone"));
    }
    // The child listing has room for one address line: the second when there is one, else the
    // first.
    QString address() const { return address2.isEmpty() ? address1 : address2; }
};

// The children of the selection, in its order.
std::vector<Child> selectedChildren(db::Connection& connection, const SchoolStatement& statement, const QDateTime& now)
{
    // The selection decides who and in what order; the details are read beside it.
    QSqlQuery ids = connection.exec(statement.sql, statement.values);
    // First pass: the selection's ids in its order.
    QList<qint32> order;
    while (ids.next())
        order << ids.value(IndivIdField).toInt();
    std::vector<Child> children;
    children.reserve(order.size());
    QHash<qint32, int> at;
    // Second pass: the details of the same children, with the selection run again as a subquery
    // under the same bound values; the inner join to FamilyRecords drops a child without a family
    // record.
    QSqlQuery rows = connection.exec(QStringLiteral("SELECT ") + ChildColumns + ChildJoins + QStringLiteral(" WHERE i.\"Indiv ID Num\" IN (SELECT \"Indiv ID Num\" FROM (")
                                         + statement.sql + QStringLiteral(") s)"),
                                     statement.values);
    std::vector<Child> found;
    while (rows.next()) {
        // `at` maps each id to its index in `found`; if an id came back twice, its last row wins.
        at.insert(rows.value(IndivIdField).toInt(), int(found.size()));
        found.emplace_back(rows, now);
    }
    // Rebuilds the selection's order: an id the selection lists twice is printed twice, and one
    // with no detail row is skipped.
    for (const qint32 id : order)
        if (const auto it = at.constFind(id); it != at.constEnd())
            children.push_back(found[size_t(*it)]);
    return children;
}

// Headline, column titles and the page breaks of the listings.
class Listing {
public:
    // The canvas and settings are held by reference and must outlive the Listing.
    Listing(ReportCanvas& canvas, const SchoolPrintSettings& settings, QString titles)
        : canvas_(canvas), settings_(settings), titles_(std::move(titles))
    {
    }

    // The first page's headline carries no page number.
    void firstHeader()
    {
        if (!settings_.headline.isEmpty()) {
            canvas_.setBold(true);
            canvas_.println(QStringLiteral("\t") + settings_.headline);
            canvas_.setBold(false);
            canvas_.newLine();
        }
        titles();
    }

    // A new page, with its header, when fewer than `lines` lines are left.
    void breakUnless(int lines)
    {
        if (canvas_.linesLeft() >= lines)
            return;
        // page_ starts at 1, so the first break heads its page "page 2"; without a headline only
        // the titles repeat.
        ++page_;
        canvas_.newPage();
        if (!settings_.headline.isEmpty()) {
            canvas_.setBold(true);
            canvas_.println(QStringLiteral("\t") + settings_.headline + QStringLiteral(" - page ") + QString::number(page_));
            canvas_.setBold(false);
        }
        titles();
    }

private:
    // The titles are tab-separated to match the tab stops the caller set.
    void titles()
    {
        canvas_.setBold(true);
        canvas_.println(titles_);
        canvas_.setBold(false);
        canvas_.newLine();
    }

    ReportCanvas& canvas_;
    const SchoolPrintSettings& settings_;
    QString titles_;
    int page_ = 1;
};

// Prints one row per child (two with the address, the city and zip on the second) and returns the
// number printed, which falls short of all children when the loop says to stop.
int printChildListing(ReportCanvas& canvas, const std::vector<Child>& children, bool withAddress,
                      const SchoolPrintSettings& settings, const SheetLoop& loop)
{
    canvas.setMargins(0.65, 0.65, 0.65, 0.5);
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0.65, 2.0));
    canvas.addTab(TabStop::following(0.6, report::Justify::Center));
    canvas.addTab(TabStop::following(0.67, report::Justify::Center));
    canvas.addTab(TabStop::at(4.1, 2.2));
    canvas.addTab(TabStop::following(1.25));
    // The last column is wider when it holds the address.
    canvas.addTab(TabStop::following(withAddress ? 2.35 : 1.1));
    canvas.home();
    // With no children the layout is still set, but no header is printed.
    if (children.empty())
        return 0;
    Listing listing(canvas, settings,
                    withAddress ? QStringLiteral("\tName\tAge\tGrade\tSchool\tHome Phone\tAddress")
                                : QStringLiteral("\tName\tAge\tGrade\tSchool\tHome Phone"));
    listing.firstHeader();
    RowShading shading(settings.shadeInterval);
    int printed = 0;
    for (const Child& child : children) {
        if (!loop.keepGoing())
            break;
        // Both lines of a child with an address are kept on one page.
        listing.breakUnless(withAddress ? 2 : 1);
        // Shading covers only the first line of a child; it is cleared before the city line.
        canvas.setTabShade(shading.next() ? settings.shadePercent : 0);
        QString line = QStringLiteral("\t") + child.lastName + QStringLiteral(", ") + child.goesBy + QStringLiteral("\t")
                     + child.age + QStringLiteral("\t") + child.grade + QStringLiteral("\t") + child.school
                     + QStringLiteral("\t") + child.phone;
        if (withAddress)
            line += QStringLiteral("\t") + child.address();
        canvas.println(line);
        canvas.setTabShade(0);
        if (withAddress)
            canvas.println(QStringLiteral("\t\t\t\t\t\t") + child.city + QStringLiteral("  ") + child.zip);
        // The loop sees the running count after each child.
        loop.printed(++printed);
    }
    return printed;
}

// Prints each selected family with its address block on the left and its minor children beside it,
// and returns the number of families printed.
int printFamilyListing(ReportCanvas& canvas, db::Connection& connection, const SchoolStatement& statement,
                       const SchoolPrintSettings& settings, const QDateTime& now, const SheetLoop& loop)
{
    canvas.setMargins(0.65, 0.5, 0.65, 0.5);
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0.65, 3.0));
    canvas.addTab(TabStop::following(2.1));
    canvas.addTab(TabStop::following(0.6, report::Justify::Center));
    canvas.addTab(TabStop::following(0.67, report::Justify::Center));
    canvas.addTab(TabStop::at(7.75, 2.2));
    // The query below binds the two Family Status values before the selection's own values,
    // matching the order of its placeholders; ordering by family id after the name keeps families
    // of one name apart, so each family's rows arrive together.
    canvas.home();
    // Every child of the chosen families, in family-name and rank order.
    QSqlQuery rows = connection.exec(QStringLiteral("SELECT ") + ChildColumns + ChildJoins
                                         + QStringLiteral(" WHERE (i.\"Family Status\" = ? OR i.\"Family Status\" = ?) "
                                                          "AND i.\"Family ID Num\" IN (SELECT \"Family ID Num\" FROM (")
                                         + statement.sql
                                         + QStringLiteral(") s) ORDER BY f.\"Family Name\", f.\"Family ID Num\", "
                                                          "i.\"Family Rank Order\", i.\"Indiv ID Num\""),
                                     QVariantList{MinorChild, IndependentMinor} + statement.values);
    // `family` gathers consecutive rows of one family id until the id changes.
    std::vector<Child> family;
    int printed = 0;
    // Created with the first family, so a result with no rows prints no header.
    std::optional<Listing> listing;
    const auto printFamily = [&] {
        if (family.empty())
            return;
        if (!listing) {
            listing.emplace(canvas, settings, QStringLiteral("\tFamily Name & Address\tChildren\tAge\tGrade\tSchool"));
            listing->firstHeader();
        }
        const Child& head = family.front();
        // The block's top is kept so the children can be printed beside the address lines.
        const double top = canvas.lineTop();
        canvas.setBold(true);
        canvas.println(QStringLiteral("\t") + head.familyName);
        canvas.setBold(false);
        // The second address line and the city line are printed only under a first address line.
        if (!head.address1.isEmpty()) {
            canvas.println(QStringLiteral("\t") + head.address1);
            if (!head.address2.isEmpty())
                canvas.println(QStringLiteral("\t") + head.address2);
            if (const QString city = qel::members::CityStateZip(head.city, head.state, head.zip, QStringLiteral("  "));
                !city.isEmpty())
                canvas.println(QStringLiteral("\t") + city);
        }
        if (!head.phone.isEmpty())
            canvas.println(QStringLiteral("\t") + head.phone);
        // After the address block, the canvas goes back up to its top and the children fill the
        // columns to its right.
        const double blockEnd = canvas.lineTop();
        canvas.setLineTop(top);
        for (const Child& child : family)
            canvas.println(QStringLiteral("\t\t") + FamilyListingChildName(head.familyName, child.lastName, child.goesBy)
                           + QStringLiteral("\t") + child.age + QStringLiteral("\t") + child.grade + QStringLiteral("\t")
                           + child.school);
        // Printing goes on below whichever column ran longer: a name, address line, city line and
        // phone beside two children end after the phone.
        canvas.setLineTop(std::max(blockEnd, canvas.lineTop()));
        canvas.newLine();
        // Checked after each family, so the next one starts a new page when fewer than five lines
        // are left.
        listing->breakUnless(5);
        loop.printed(++printed);
        family.clear();
    };
    while (rows.next()) {
        // A change of family id ends the gathered family; the loop is asked whether to go on only
        // between families.
        if (!family.empty() && family.front().familyId != rows.value(FamilyIdField).toInt()) {
            printFamily();
            if (!loop.keepGoing())
                return printed;
        }
        family.emplace_back(rows, now);
    }
    // The last family is printed once the rows run out.
    printFamily();
    return printed;
}

// Builds one block of lines per child that has a first address line and hands them to
// PrintAddressLabels; returns the number of blocks built.
int printLabels(ReportCanvas& canvas, const std::vector<Child>& children, bool threeUp, const SchoolPrintSettings& settings,
                const SheetLoop& loop)
{
    std::vector<QStringList> blocks;
    for (const Child& child : children) {
        // Children without a first address line get no label.
        if (child.address1.isEmpty())
            continue;
        QStringList lines;
        // The headline, when set, heads each label.
        if (!settings.headline.isEmpty())
            lines << settings.headline;
        lines << child.goesBy + QLatin1Char(' ') + child.lastName << child.address1;
        if (!child.address2.isEmpty())
            lines << child.address2;
        lines << child.city + QLatin1Char(' ') + child.state + QLatin1Char(' ') + child.zip;
        blocks.push_back(lines);
    }
    PrintAddressLabels(canvas, blocks, threeUp ? LabelStock::ThreeUp : LabelStock::TwoUp, settings.labelOffsetLeft,
                       settings.labelOffsetTop, loop);
    return int(blocks.size());
}

} // namespace

int PrintSchoolInformation(ReportCanvas& canvas, db::Connection& connection, const SchoolChoices& choices,
                           const SchoolPrintSettings& settings, const SheetLoop& loop)
{
    const auto statement = SchoolSelectionStatement(choices);
    // The font is set before the statement is checked, so it holds even when nothing is printed.
    canvas.setFont(settings.fontName, settings.fontSize);
    // With no statement nothing is printed and 0 is returned.
    if (!statement)
        return 0;
    // The family listing runs its own query, so it does not read the children through
    // selectedChildren.
    if (choices.form == ofFamily)
        return printFamilyListing(canvas, connection, *statement, settings, choices.now, loop);
    const std::vector<Child> children = selectedChildren(connection, *statement, choices.now);
    switch (choices.form) {
    case ofChildWithAddress: return printChildListing(canvas, children, true, settings, loop);
    case ofChildWithPhone: return printChildListing(canvas, children, false, settings, loop);
    case ofLabels2Up: return printLabels(canvas, children, false, settings, loop);
    // Any other form prints 3-up labels.
    default: return printLabels(canvas, children, true, settings, loop);
    }
}

} // namespace qel::modules
