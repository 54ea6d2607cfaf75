/*
 * Prints one of five cast lists from the dataset's rows onto a report canvas. The printer sets
 * font, margins and tabs, then prints the heading, the body and the last page number. The by-role
 * list prints a heading for each change of role and needs rows ordered by role. The other lists
 * print one line per assigned member, shading every fourth line of a page. Page breaks print the
 * old page's number and, except by role, a continued heading with column headings. The run may
 * stop the loop, and it counts every printed row.
 */
#include "modules/events/CastLists.h"

#include "modules/events/CastConditions.h"
#include "platform/db/Dataset.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportRun.h"
#include "platform/text/ShortDate.h"

#include <QList>

namespace qel::modules {

using qel::report::Orientation;
using qel::report::TabStop;

namespace {

const QString Font = QStringLiteral("Times New Roman");

class CastListPrinter {
public:
    CastListPrinter(qel::report::ReportCanvas& canvas, qel::report::ReportRun& run, qel::db::Dataset& rows,
                    const CastListChoices& choices)
        : canvas_(canvas), run_(run), rows_(rows), c_(choices)
    {
    }

    void print()
    {
        const bool roleList = c_.list == CastList::ByRole;
        canvas_.setFont(Font, 12);
        // Only the last margin depends on the list: 0.55 for the role list, 0.65 for the others.
        canvas_.setMargins(0.65, 0.55, 0.5, roleList ? 0.55 : 0.65);
        canvas_.clearTabs();
        for (const TabStop& stop : tabs())
            canvas_.addTab(stop);
        heading();
        if (roleList)
            roleBody();
        else
            listBody();
        pageNumber(true);
    }

private:
    bool landscape() const { return CastListOrientation(c_.list) == Orientation::Landscape; }

    // One tab set per list. The e-mail list also serves as the fallback after the switch.
    QList<TabStop> tabs() const
    {
        static const QList<TabStop> byRole = {TabStop::at(0.5, 3.0), TabStop::at(0.65, 2.0),
                                                              TabStop::following(0.5), TabStop::following(1.2),
                                                              TabStop::following(1.2), TabStop::following(3.0)};
        static const QList<TabStop> nameRoleTeam = {TabStop::at(0.5, 2.25), TabStop::following(2.35),
                                                                    TabStop::following(1.5)};
        static const QList<TabStop> nameRoleContact = {
            TabStop::at(0.5, 2.15), TabStop::following(2.25), TabStop::following(1.25), TabStop::following(1.25),
            TabStop::following(3.0)};
        static const QList<TabStop> roleNameContact = {
            TabStop::at(0.5, 2.25), TabStop::following(2.15), TabStop::following(1.25), TabStop::following(1.25),
            TabStop::following(3.0)};
        static const QList<TabStop> eMail = {TabStop::at(0.5, 3.15), TabStop::following(2.25)};
        switch (c_.list) {
        case CastList::ByRole: return byRole;
        case CastList::NameRoleTeam: return nameRoleTeam;
        case CastList::NameRoleContact: return nameRoleContact;
        case CastList::RoleNameContact: return roleNameContact;
        case CastList::EMail: break;
        }
        return eMail;
    }

    // Each heading starts with a tab, so it lines up with the rows; the role list never asks for
    // one, since its heading returns early.
    QString columnHeadings() const
    {
        switch (c_.list) {
        case CastList::NameRoleTeam: return QStringLiteral("\tName\tRole\tTeam/Cast");
        case CastList::NameRoleContact: return QStringLiteral("\tName\tRole\tCell\tHome\tE-Mail");
        case CastList::RoleNameContact: return QStringLiteral("\tRole\tName\tCell\tHome\tE-Mail");
        default: return QStringLiteral("\tE-Mail Address\tName");
        }
    }

    // Reads the current row's field as text; a null value gives an empty string.
    QString value(const char* field) const { return rows_.value(QLatin1String(field)).toString(); }
    QString name() const { return CastMemberName(value("Last Name"), value("First Name")); }

    QString rowLine() const
    {
        const QString t = QStringLiteral("\t");
        switch (c_.list) {
        case CastList::ByRole:
            // Starts with two tabs to leave the role column empty, because the role is printed as
            // a group heading. Team and language are joined with a slash, for example "2/E".
            return QStringLiteral("\t\t") + name() + t + value("Team") + QLatin1Char('/') + value("Language") + t
                   + value("Home") + t + value("Cell") + t + value("E-Mail");
        // Team goes through TeamLabel, so teams other than 1 to 3 print an empty column.
        case CastList::NameRoleTeam: return t + name() + t + value("Role") + t + TeamLabel(value("Team"));
        case CastList::NameRoleContact:
            return t + name() + t + value("Role") + t + value("Cell") + t + value("Home") + t + value("E-Mail");
        case CastList::RoleNameContact:
            return t + value("Role") + t + name() + t + value("Cell") + t + value("Home") + t + value("E-Mail");
        case CastList::EMail: break;
        }
        return t + value("E-Mail") + t + name();
    }

    void heading()
    {
        canvas_.home();
        const QString date = qel::text::shortDateText(c_.today);
        canvas_.setBold(true);
        canvas_.setFontSize(16);
        // The role list centres its title and date and prints no column headings. The other lists
        // put the title at the first tab and right-align the date at a position set by
        // orientation.
        if (c_.list == CastList::ByRole) {
            canvas_.printCenter(4.25, c_.event + QStringLiteral(" Cast List"));
            canvas_.newLine();
            canvas_.setFontSize(14);
            canvas_.printCenter(4.25, date);
            canvas_.setBold(false);
            canvas_.setFontSize(12);
            canvas_.newLine();
            canvas_.println();
            return;
        }
        canvas_.print(QStringLiteral("\t") + c_.event + QStringLiteral(" Cast"));
        canvas_.setFontSize(14);
        canvas_.printRight(landscape() ? 10.35 : 7.85, date);
        canvas_.newLine();
        canvas_.setBold(false);
        canvas_.setFontSize(12);
        columnHeadingLines();
    }

    void columnHeadingLines()
    {
        canvas_.println();
        canvas_.setBold(true);
        canvas_.println(columnHeadings());
        canvas_.setBold(false);
        canvas_.println();
    }

    void pageNumber(bool last)
    {
        // The position depends on orientation, and in landscape on whether this is the last page.
        const double centre = landscape() ? (last ? 5.55 : 5.5) : 4.25;
        canvas_.setFontSize(12);
        canvas_.setBold(false);
        canvas_.gotoXY(centre, landscape() ? 8 : 10.5);
        canvas_.printCenter(centre, QString::number(page_));
    }

    // The page ends when no more than `lines` lines are left on it.
    void pageBreak(int lines)
    {
        // The check comes before any page work, so a page with more than `lines` lines left is
        // untouched. A role heading asks for 3, so it never prints with fewer than 3 lines below
        // it on the page.
        if (canvas_.linesLeft() > lines)
            return;
        pageNumber(false);
        canvas_.newPage();
        // The number was printed for the old page first, so the increment belongs to the new page.
        ++page_;
        canvas_.home();
        // The role list continues on a new page with no heading at all.
        if (c_.list == CastList::ByRole)
            return;
        canvas_.setBold(true);
        canvas_.setFontSize(16);
        canvas_.println(QStringLiteral("\t") + c_.event + QStringLiteral(" Cast List, continued..."));
        canvas_.setFontSize(12);
        canvas_.setBold(false);
        columnHeadingLines();
        // Restarts the count, so shading falls on the first row of each new page.
        rowOnPage_ = 0;
    }

    void roleBody()
    {
        // Starts empty, so the first row gets a role heading unless its role is empty too.
        QString previousRole;
        for (rows_.first(); !rows_.eof() && run_.keepGoing(); rows_.next()) {
            const QString role = value("Role");
            if (role != previousRole) {
                // The blank line comes before the page check, so it can be the last line of the
                // old page.
                canvas_.println();
                pageBreak(3);
                canvas_.setBold(true);
                canvas_.setUnderline(true);
                canvas_.println(QStringLiteral("\t") + role);
                canvas_.setBold(false);
                canvas_.setUnderline(false);
            } else {
                pageBreak(2);
            }
            canvas_.println(rowLine());
            run_.countPrinted();
            previousRole = role;
        }
    }

    void listBody()
    {
        for (rows_.first(); !rows_.eof() && run_.keepGoing(); rows_.next()) {
            // Unassigned roles are skipped here; the role list prints them as "(Unassigned)".
            if (value("Last Name").isEmpty())
                continue;
            // Rows 1, 5, 9, ... of each page.
            canvas_.setTabShade(rowOnPage_ % 4 == 0 ? c_.shadePercent : 0);
            canvas_.println(rowLine());
            run_.countPrinted();
            // The shade is cleared straight away, so it covers only the line just printed.
            canvas_.setTabShade(0);
            ++rowOnPage_;
            // The check comes after the line, so the last line of a page is printed first and the
            // next row starts the new page.
            pageBreak(1);
        }
    }

    qel::report::ReportCanvas& canvas_;
    qel::report::ReportRun& run_;
    qel::db::Dataset& rows_;
    const CastListChoices& c_;
    int page_ = 1;
    int rowOnPage_ = 0;
};

} // namespace

Orientation CastListOrientation(CastList list)
{
    // Only the two contact lists are landscape; the role, team and e-mail lists are portrait.
    return list == CastList::NameRoleContact || list == CastList::RoleNameContact ? Orientation::Landscape
                                                                                   : Orientation::Portrait;
}

void PrintCastList(qel::report::ReportCanvas& canvas, qel::report::ReportRun& run, qel::db::Dataset& rows,
                   const CastListChoices& choices)
{
    // Each call uses a new printer, so page and row counts start at 1 and 0.
    CastListPrinter(canvas, run, rows, choices).print();
}

} // namespace qel::modules
