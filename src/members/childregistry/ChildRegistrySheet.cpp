/*
 * Loads everything the child registry sheet needs for one person and draws it on a ReportCanvas.
 * LoadChildRegistrySheet gathers the child, family and registry rows, the derived age and grade
 * lines, the two parents and the person's lists into a ChildRegistrySheet. PrintChildRegistrySheet
 * places the upper half at fixed positions. It places the lower half's wrapped blocks through
 * blockY, so a long list pushes the blocks after it further down or onto the next page.
 */
#include "members/childregistry/ChildRegistrySheet.h"

#include "core/DateTexts.h"
#include "core/SchoolGrades.h"
#include "core/settings/TPreferences.h"
#include "members/envelopes/HouseholdAddress.h"
#include "members/profile/ProfileLayout.h"
#include "platform/report/ReportCanvas.h"
#include "platform/text/ShortDate.h"

#include <algorithm>

namespace qel::members {

using namespace qel::core;
using qel::report::ReportCanvas;

namespace {

// These are the left and right edges between which the wrapped lower-half texts run; TextRight is
// also the right end of each rule.
constexpr double TextLeft = 1.8;
constexpr double TextRight = 8.0;

// Uses the same tabs as the parents' heading, so name, work, cell and pager fall under Parent(s),
// Work, Cell and Pager; an empty ParentInfo prints only tabs.
QString parentLine(const ParentInfo& parent)
{
    return QStringLiteral("\t") + parent.name + QStringLiteral("\t\t") + parent.workPhone + '\t' + parent.cell + '\t'
           + parent.pager;
}

// Where a block of the lower half goes: at its place on the sheet's page, or below a long list
// or comment before it, which may have gone on to a next page.
double blockY(const ReportCanvas& canvas, int sheetPage, double y)
{
    // Example: the activities block is due at 5.6, but the talents text ended at 6.1, so it goes
    // at 6.1. If the talents ran onto the next page, the canvas's own y is used whatever the
    // planned place.
    return canvas.pageNumber() == sheetPage ? std::max(y, canvas.y()) : canvas.y();
}

// A 12-point heading followed by the text, wrapped whole.
void printWrappedBlock(ReportCanvas& canvas, int sheetPage, double y, const QString& label, const QString& text)
{
    // The y is resolved once, so heading and text use the same y even though printing the heading
    // moves the canvas.
    y = blockY(canvas, sheetPage, y);
    SetSheetFont(canvas, 12, true);
    canvas.setY(y);
    canvas.print(QStringLiteral("\t") + label);
    SetSheetFont(canvas, 10, false);
    canvas.setY(y); // the text on the heading's baseline
    PrintWrapped(canvas, text, TextLeft, TextRight);
}

void printRule(ReportCanvas& canvas, double y)
{
    canvas.drawLine(0.7, y, TextRight, y);
}

} // namespace

QString ChildAgeLine(const QDate& birth, const QDateTime& now)
{
    // An invalid date, such as a missing birth date, gives the bare label so the line still
    // prints.
    if (!birth.isValid())
        return QStringLiteral("Age:");
    return QStringLiteral("Age: ") + AgeInYears(birth, now) + QStringLiteral("      DOB: ") + qel::text::shortDateText(birth);
}

namespace {

// The vertical distance between address lines, and between the last of them and the phones line.
constexpr double AddressLineStep = 0.2;
// The address lines above the parents' heading: the phones go on the line after them.
constexpr qsizetype AddressLinesRoom = 3;

// The family's residence (both street lines on one line, then the city line and the country when
// it is not home); a family with none gets the address it has abroad. Lines beyond the room are
// joined onto the last one.
QStringList familyAddressLines(const RecordValues& f)
{
    using qel::members::AddressKind;
    const auto ft = [&f](const char* field) { return f.text(QLatin1String(field)); };
    const auto filled = qel::members::FilledAddresses::Of(ft("resAddress1"), {}, {}, ft("IntlAddress"));
    QStringList lines;
    if (qel::members::AddressToPrint(filled, qel::members::VisitOrder) == AddressKind::Abroad) {
        lines = qel::members::InternationalLines(ft("IntlAddress"));
    } else {
        // Both street lines share one line with two spaces between them. The city line stays empty
        // when there is no city, so a lone state or zip is not printed.
        lines << ft("resAddress1") + QStringLiteral("  ") + ft("resAddress2")
              << (ft("resCity").isEmpty() ? QString()
                                          : ft("resCity") + QStringLiteral(", ") + ft("resState") + QStringLiteral("  ")
                                                + ft("resZip"));
        if (const auto country = qel::members::CountryLine(ft("resCountry")))
            lines << *country;
    }
    // There are always at least two lines, so the phones line is never placed above 1.45.
    while (lines.size() < 2)
        lines << QString();
    // Example: four lines with room for three keep the first two and join the third and fourth
    // with ", ". The phones then land at 1.65, still above the parents' heading at 1.9.
    if (lines.size() > AddressLinesRoom)
        lines = lines.first(AddressLinesRoom - 1) << lines.mid(AddressLinesRoom - 1).join(QStringLiteral(", "));
    return lines;
}

} // namespace

bool IsParentStatus(const QString& familyStatus)
{
    static const QStringList parents = {QStringLiteral("Husband"), QStringLiteral("Wife"),
                                        QStringLiteral("Single Adult"), QStringLiteral("Single Parent")};
    // Only whole, case-sensitive matches count: "husband" or "Husband " is not a parent.
    return parents.contains(familyStatus);
}

std::array<ParentInfo, 2> FindParents(const QList<RecordValues>& members)
{
    std::array<ParentInfo, 2> parents;
    bool first = true;
    for (const RecordValues& member : members) {
        if (!IsParentStatus(member.text(QStringLiteral("Family Status"))))
            continue;
        // The first parent fills slot 0 and each later one overwrites slot 1, so parents A, B and
        // C give A and C. With one parent, slot 1 stays empty.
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
    // Only a missing person yields nothing. A missing family or registry row below becomes an
    // empty record instead.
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
    sheet.lists = LoadPersonLists(connection, indivId);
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

    // Margins and the first tab stops are set before anything is drawn. The stops are replaced
    // again for the church and school sections.
    canvas.setMargins(0.5, 0.5, 0.5, 0.5);
    SetTabStops(canvas, {{0.7, 3}, {0.9, 3}, {1.9, 1}, {2.9, 1}, {3.9, 1}});
    PrintCornerPicture(canvas, picturesFolder, ct("Pic File"));

    SetSheetFont(canvas, 14, true);
    canvas.home();
    canvas.println(QStringLiteral("\t") + ct("Goes By") + QLatin1Char(' ') + ct("Last Name"));
    SetSheetFont(canvas, 10, false);
    PrintLineAt(canvas, 0.85, QStringLiteral("\t\t") + sheet.ageLine);
    const QStringList address = familyAddressLines(f);
    for (qsizetype i = 0; i < address.size(); ++i)
        PrintLineAt(canvas, 1.05 + AddressLineStep * double(i), QStringLiteral("\t\t") + address.at(i));
    // The home phone is the family's and the cell is the child's own, added only when filled. This
    // line always sits one step below the last address line.
    QString phones = QStringLiteral("\t\tHome Phone: ") + ft("Home Phone");
    if (!ct("Cell").isEmpty())
        phones += QStringLiteral("     Cell: ") + ct("Cell");
    PrintLineAt(canvas, 1.05 + AddressLineStep * double(address.size()), phones);

    SetSheetFont(canvas, 12, true);
    PrintLineAt(canvas, 1.9, QStringLiteral("\tParent(s)\t\tWork\tCell\tPager"));
    SetSheetFont(canvas, 10, false);
    PrintLineAt(canvas, 2.2, parentLine(sheet.parents[0]));
    PrintLineAt(canvas, 2.4, parentLine(sheet.parents[1]));
    printRule(canvas, 2.6);

    SetTabStops(canvas, {{0.7, 3}, {0.9, 3}, {2.2, 3}, {4.4, 3}, {5.66, 3}});
    SetSheetFont(canvas, 12, true);
    PrintLineAt(canvas, 2.9, QStringLiteral("\tChurch Information"));
    SetSheetFont(canvas, 10, false);
    PrintLineAt(canvas, 3.2, QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Membership Status:\t")) + ct("Membership Status")
                             + '\t' + BoldLabel(QStringLiteral("Denomination:\t")) + rt("Denomination"));
    PrintLineAt(canvas, 3.4, QStringLiteral("\t\t") + BoldLabel(QStringLiteral("SS Class/Division:\t")) + ct("SS Dept") + '\t'
                             + BoldLabel(QStringLiteral("Church Affiliation:\t")) + rt("Church Aff"));
    PrintLineAt(canvas, 3.6, QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Regular Attender:\t"))
                             + (c.flag(QStringLiteral("Regular Attender")) ? QStringLiteral("Yes") : QStringLiteral("No"))
                             + '\t' + BoldLabel(QStringLiteral("Dedication Date:\t"))
                             + qel::text::shortDateText(r.date(QStringLiteral("Dedication Date"))));

    SetTabStops(canvas, {{0.7, 3}, {0.9, 3}, {1.53, 3}, {4.4, 3}, {5.03, 3}});
    SetSheetFont(canvas, 12, true);
    PrintLineAt(canvas, 4.0, QStringLiteral("\tSchool Information"));
    SetSheetFont(canvas, 10, false);
    PrintLineAt(canvas, 4.3, QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Grade:\t")) + sheet.grade + '\t'
                             + BoldLabel(QStringLiteral("Address:\t")) + rt("School Address"));
    // As with the family's city line, no school city means no city, state or zip at all.
    const QString schoolCity = rt("School City").isEmpty()
                                   ? QString()
                                   : rt("School City") + QStringLiteral(", ") + rt("School State") + QStringLiteral("  ")
                                         + rt("School Zip");
    PrintLineAt(canvas, 4.5, QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Teacher:\t")) + rt("Teacher") + QStringLiteral("\t\t")
                             + schoolCity);
    PrintLineAt(canvas, 4.7, QStringLiteral("\t\t") + BoldLabel(QStringLiteral("School:\t")) + rt("School Name") + QStringLiteral("\t\t")
                             + rt("School Phone"));
    printRule(canvas, 4.9);

    // Taken before any wrapped block, so blockY can tell whether a block has moved on to another
    // page.
    const int sheetPage = canvas.pageNumber();
    printWrappedBlock(canvas, sheetPage, 5.2, QStringLiteral("Talents:"), FormatMenu(sheet.lists.talents));
    printWrappedBlock(canvas, sheetPage, 5.6, QStringLiteral("Activities:"), FormatMenu(sheet.lists.activities));
    // The two user lists are headed by the captions the user set, looked up by their TPreferences
    // keys.
    printWrappedBlock(canvas, sheetPage, 6.0, captions.at(TPreferences::ufUser1) + QLatin1Char(':'),
                      FormatMenu(sheet.lists.user1Items));
    printWrappedBlock(canvas, sheetPage, 6.4, captions.at(TPreferences::ufUser2) + QLatin1Char(':'),
                      FormatMenu(sheet.lists.user2Items));

    if (!withComments)
        return;
    // The rule goes at 6.75 or below the last block. Setting y 0.3 under it makes the comments
    // start there: a rule at 6.75 gives 7.05, and a rule pushed to 7.2 gives 7.5, because blockY
    // takes the larger value.
    const double rule = blockY(canvas, sheetPage, 6.75);
    printRule(canvas, rule);
    canvas.setY(rule + 0.3);
    printWrappedBlock(canvas, sheetPage, 7.05, QStringLiteral("Comments:"), ct("Comments"));
}

} // namespace qel::members
