#include "members/childregistry/ChildRegistrySheet.h"

#include "core/CoreRoutines.h"
#include "core/settings/TPreferences.h"
#include "members/childregistry/SchoolGrades.h"
#include "members/profile/ProfilePicture.h"
#include "platform/report/ReportCanvas.h"

using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

const QString Face = QStringLiteral("Times New Roman");
constexpr double ListLeft = 1.8;
constexpr double PageRight = 8.0;

QString B(const QString& label)
{
    return qel::report::StyleCodes::boldOn() + label + qel::report::StyleCodes::boldOff();
}

void setFont(ReportCanvas& canvas, double points, bool bold)
{
    canvas.setFont(Face, points);
    canvas.setBold(bold);
}

void setTabs(ReportCanvas& canvas, const std::array<double, 5>& positions, double width)
{
    canvas.clearTabs();
    for (double position : positions)
        canvas.addTab(TabStop::at(position, width));
}

void printAt(ReportCanvas& canvas, double y, const QString& text)
{
    canvas.setY(y);
    canvas.print(text);
    canvas.newLine();
}

QString parentLine(const ParentInfo& parent)
{
    return QStringLiteral("\t") + parent.name + QStringLiteral("\t\t") + parent.workPhone + '\t' + parent.cell + '\t'
           + parent.pager;
}

// A 12-point heading followed by the list, wrapped.
void printList(ReportCanvas& canvas, double y, const QString& label, const QStringList& values)
{
    setFont(canvas, 12, true);
    canvas.setY(y);
    canvas.print(QStringLiteral("\t") + label);
    setFont(canvas, 10, false);
    canvas.setY(y); // the list on the heading's baseline
    PrintWrapped(canvas, FormatMenu(values), ListLeft, PageRight);
}

void printRule(ReportCanvas& canvas, double y)
{
    canvas.drawLine(0.7, y, PageRight, y);
}

} // namespace

QString ChildAgeLine(const QDate& birth, const QDateTime& now)
{
    if (!birth.isValid())
        return QStringLiteral("Age:");
    return QStringLiteral("Age: ") + AgeInYears(birth, now) + QStringLiteral("      DOB: ") + ShortDateText(birth);
}

std::array<ParentInfo, 2> FindParents(const QList<RecordValues>& members)
{
    std::array<ParentInfo, 2> parents;
    bool first = true;
    for (const RecordValues& member : members) {
        if (!IsParentStatus(member.text(QStringLiteral("Family Status"))))
            continue;
        ParentInfo& parent = parents.at(first ? 0 : 1);
        parent = {member.text(QStringLiteral("Goes By")) + QLatin1Char(' ') + member.text(QStringLiteral("Last Name")),
                  member.text(QStringLiteral("Work Phone")), member.text(QStringLiteral("Cell")),
                  member.text(QStringLiteral("Pager"))};
        first = false;
    }
    return parents;
}

std::optional<ChildRegistrySheet> LoadChildRegistrySheet(qel::db::Connection& connection, qint32 indivId,
                                                         const QDateTime& now)
{
    auto child = LoadRecord(connection, QStringLiteral("Individuals"), QStringLiteral("Indiv ID Num Order"), indivId);
    if (!child)
        return std::nullopt;
    ChildRegistrySheet sheet;
    sheet.child = *child;
    const qint32 familyId = child->number(QStringLiteral("Family ID Num"));
    sheet.family = LoadRecord(connection, QStringLiteral("FamilyRecords"), QStringLiteral("Family ID Num Order"), familyId)
                       .value_or(RecordValues());
    sheet.registry = LoadRecord(connection, QStringLiteral("ChildRegistry"), QStringLiteral("Indiv ID Num Order"), indivId)
                         .value_or(RecordValues());
    sheet.grade = SchoolGradeText(sheet.registry.text(QStringLiteral("Level")),
                                  sheet.registry.date(QStringLiteral("Graduation Date")), now);
    sheet.ageLine = ChildAgeLine(child->date(QStringLiteral("Birth")), now);
    sheet.parents = FindParents(HouseholdMembers(connection, familyId));
    sheet.talents = PersonListValues(connection, QStringLiteral("Talents"), QStringLiteral("Talent"), indivId);
    sheet.activities = PersonListValues(connection, QStringLiteral("Activities"), QStringLiteral("Activity"), indivId);
    sheet.user1Items = PersonListValues(connection, QStringLiteral("User1"), QStringLiteral("User 1 Item"), indivId);
    sheet.user2Items = PersonListValues(connection, QStringLiteral("User2"), QStringLiteral("User 2 Item"), indivId);
    return sheet;
}

void PrintChildRegistrySheet(ReportCanvas& canvas, const ChildRegistrySheet& sheet, const UserCaptions& captions,
                             const QString& picturesFolder, bool withComments)
{
    const RecordValues& c = sheet.child;
    const RecordValues& f = sheet.family;
    const RecordValues& r = sheet.registry;
    const auto ct = [&c](const char* field) { return c.text(QLatin1String(field)); };
    const auto ft = [&f](const char* field) { return f.text(QLatin1String(field)); };
    const auto rt = [&r](const char* field) { return r.text(QLatin1String(field)); };

    canvas.setMargins(0.5, 0.5, 0.5, 0.5);
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0.7, 3));
    canvas.addTab(TabStop::at(0.9, 3));
    canvas.addTab(TabStop::at(1.9, 1));
    canvas.addTab(TabStop::at(2.9, 1));
    canvas.addTab(TabStop::at(3.9, 1));
    PrintCornerPicture(canvas, picturesFolder, ct("Pic File"));

    setFont(canvas, 14, true);
    canvas.home();
    canvas.println(QStringLiteral("\t") + ct("Goes By") + QLatin1Char(' ') + ct("Last Name"));
    setFont(canvas, 10, false);
    printAt(canvas, 0.85, QStringLiteral("\t\t") + sheet.ageLine);
    printAt(canvas, 1.05, QStringLiteral("\t\t") + ft("resAddress1") + QStringLiteral("  ") + ft("resAddress2"));
    printAt(canvas, 1.25, ft("resCity").isEmpty()
                              ? QStringLiteral("\t\t")
                              : QStringLiteral("\t\t") + ft("resCity") + QStringLiteral(", ") + ft("resState")
                                    + QStringLiteral("  ") + ft("resZip"));
    QString phones = QStringLiteral("\t\tHome Phone: ") + ft("Home Phone");
    if (!ct("Cell").isEmpty())
        phones += QStringLiteral("     Cell: ") + ct("Cell");
    printAt(canvas, 1.45, phones);

    setFont(canvas, 12, true);
    printAt(canvas, 1.9, QStringLiteral("\tParent(s)\t\tWork\tCell\tPager"));
    setFont(canvas, 10, false);
    printAt(canvas, 2.2, parentLine(sheet.parents[0]));
    printAt(canvas, 2.4, parentLine(sheet.parents[1]));
    printRule(canvas, 2.6);

    setTabs(canvas, {0.7, 0.9, 2.2, 4.4, 5.66}, 3);
    setFont(canvas, 12, true);
    printAt(canvas, 2.9, QStringLiteral("\tChurch Information"));
    setFont(canvas, 10, false);
    printAt(canvas, 3.2, QStringLiteral("\t\t") + B(QStringLiteral("Membership Status:\t")) + ct("Membership Status")
                             + '\t' + B(QStringLiteral("Denomination:\t")) + rt("Denomination"));
    printAt(canvas, 3.4, QStringLiteral("\t\t") + B(QStringLiteral("SS Class/Division:\t")) + ct("SS Dept") + '\t'
                             + B(QStringLiteral("Church Affiliation:\t")) + rt("Church Aff"));
    printAt(canvas, 3.6, QStringLiteral("\t\t") + B(QStringLiteral("Regular Attender:\t"))
                             + (c.flag(QStringLiteral("Regular Attender")) ? QStringLiteral("Yes") : QStringLiteral("No"))
                             + '\t' + B(QStringLiteral("Dedication Date:\t"))
                             + ShortDateText(r.date(QStringLiteral("Dedication Date"))));

    setTabs(canvas, {0.7, 0.9, 1.53, 4.4, 5.03}, 3);
    setFont(canvas, 12, true);
    printAt(canvas, 4.0, QStringLiteral("\tSchool Information"));
    setFont(canvas, 10, false);
    printAt(canvas, 4.3, QStringLiteral("\t\t") + B(QStringLiteral("Grade:\t")) + sheet.grade + '\t'
                             + B(QStringLiteral("Address:\t")) + rt("School Address"));
    const QString schoolCity = rt("School City").isEmpty()
                                   ? QString()
                                   : rt("School City") + QStringLiteral(", ") + rt("School State") + QStringLiteral("  ")
                                         + rt("School Zip");
    printAt(canvas, 4.5, QStringLiteral("\t\t") + B(QStringLiteral("Teacher:\t")) + rt("Teacher") + QStringLiteral("\t\t")
                             + schoolCity);
    printAt(canvas, 4.7, QStringLiteral("\t\t") + B(QStringLiteral("School:\t")) + rt("School Name") + QStringLiteral("\t\t")
                             + rt("School Phone"));
    printRule(canvas, 4.9);

    printList(canvas, 5.2, QStringLiteral("Talents:"), sheet.talents);
    printList(canvas, 5.6, QStringLiteral("Activities:"), sheet.activities);
    printList(canvas, 6.0, captions.at(TPreferences::ufUser1) + QLatin1Char(':'), sheet.user1Items);
    printList(canvas, 6.4, captions.at(TPreferences::ufUser2) + QLatin1Char(':'), sheet.user2Items);

    if (!withComments)
        return;
    printRule(canvas, 6.75);
    setFont(canvas, 12, true);
    canvas.setY(7.05);
    canvas.print(QStringLiteral("\tComments:"));
    setFont(canvas, 10, false);
    canvas.setY(7.05);
    PrintWrapped(canvas, ct("Comments"), ListLeft, PageRight);
}
