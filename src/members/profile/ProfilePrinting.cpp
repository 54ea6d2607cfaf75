/*
 * Loads the personal and family profiles into plain values, then draws them on a ReportCanvas. The
 * personal sheet uses fixed positions, in inches, for its top part. A running shift moves
 * everything after the lists down when a list runs long. The family sheet flows line by line, with
 * page breaks between the blocks of each member. Fonts and tab stops are canvas state, so each
 * section sets them again before it prints lines that depend on them.
 */
#include "members/profile/ProfilePrinting.h"

#include "core/ProgramState.h"
#include "core/schema/CommonNames.h"
#include "core/settings/TPreferences.h"
#include "members/profile/ProfileLayout.h"
#include "platform/report/ReportCanvas.h"
#include "platform/text/ShortDate.h"

namespace qel::members {

using namespace qel::core;
using qel::core::schema::IndivIdField;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

constexpr double ListLeft = 1.8;
constexpr double MemberListLeft = 1.95;
constexpr double PageRight = 8.0;

QString YesNoText(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString dateText(const RecordValues& record, const QString& field)
{
    return qel::text::shortDateText(record.date(field));
}

// "City, ST  Zip" of one of the household's addresses ("res", "mail", "alt"); empty without a city.
QString cityLine(const RecordValues& family, const QString& prefix)
{
    const QString city = family.text(prefix + QStringLiteral("City"));
    if (city.isEmpty())
        return {};
    // For example "Springfield, IL  62701"; with no city the whole line is empty even when state
    // and zip are filled.
    return city + QStringLiteral(", ") + family.text(prefix + QStringLiteral("State")) + QStringLiteral("  ")
           + family.text(prefix + QStringLiteral("Zip"));
}

void AppendLabeledValue(QString& text, const QString& label, const QString& value)
{
    // The first call on an empty text gives "Birth: <date>"; later calls append ".  Joined:
    // <date>" and so on.
    if (!text.isEmpty())
        text += QStringLiteral(".  ");
    text += label + QStringLiteral(": ") + value;
}

QString caption(const UserCaptions& captions, int field)
{
    // Captions are stored without a colon; a caption C prints as "C:" when used as a label.
    return captions.at(size_t(field)) + QLatin1Char(':');
}

void printOfficesHeading(ReportCanvas& canvas, double y)
{
    // Bold 12 for the heading, then back to regular 10 so the office rows below print in the body
    // font; used on the first page and again at the top of each later page.
    SetSheetFont(canvas, 12, true);
    PrintLineAt(canvas, y, QStringLiteral("\tCurrent Offices\tPosition\tTerm Start\tTerm End"));
    SetSheetFont(canvas, 10, false);
}

} // namespace

UserCaptions CurrentUserCaptions()
{
    UserCaptions captions;
    // The index runs over the preferences' field numbers 0 to 7, the same numbers the
    // TPreferences::uf constants use to pick captions out.
    for (int field = 0; field < int(captions.size()); ++field)
        captions.at(size_t(field)) = Program().GlobalPreferences.UserFieldCaptions(field);
    return captions;
}

QString FormatMenu(const QStringList& values)
{
    return values.join(QStringLiteral(", "));
}

PersonLists LoadPersonLists(qel::db::Connection& connection, qint32 indivId)
{
    PersonLists lists;
    // One read per list, keyed by the person; the second argument names the column whose value
    // goes into the list.
    lists.offices = PersonListValues(connection, QStringLiteral("Offices"), QStringLiteral("Office"), indivId);
    lists.talents = PersonListValues(connection, QStringLiteral("Talents"), QStringLiteral("Talent"), indivId);
    lists.activities = PersonListValues(connection, QStringLiteral("Activities"), QStringLiteral("Activity"), indivId);
    lists.user1Items = PersonListValues(connection, QStringLiteral("User1"), QStringLiteral("User 1 Item"), indivId);
    lists.user2Items = PersonListValues(connection, QStringLiteral("User2"), QStringLiteral("User 2 Item"), indivId);
    return lists;
}

std::optional<PersonalProfile> LoadPersonalProfile(qel::db::Connection& connection, qint32 indivId)
{
    auto person = LoadRecord(connection, QStringLiteral("Individuals"), QStringLiteral("Indiv ID Num Order"), indivId);
    if (!person)
        return std::nullopt;
    PersonalProfile profile;
    profile.person = *person;
    // A person without a household record gets an empty RecordValues, so the address and home
    // phone lines print empty rather than the profile failing.
    profile.family = LoadRecord(connection, QStringLiteral("FamilyRecords"), QStringLiteral("Family ID Num Order"),
                                person->number(QStringLiteral("Family ID Num")))
                         .value_or(RecordValues());
    profile.lists = LoadPersonLists(connection, indivId);
    // Past offices are only names; current offices keep whole rows because their table also prints
    // position and term dates.
    profile.pastOffices = PersonListValues(connection, QStringLiteral("OfficesHistory"), QStringLiteral("Office"), indivId);
    profile.offices = PersonListRows(connection, QStringLiteral("Offices"), indivId);
    return profile;
}

std::optional<FamilyProfile> LoadFamilyProfile(qel::db::Connection& connection, qint32 familyId)
{
    auto family = LoadRecord(connection, QStringLiteral("FamilyRecords"), QStringLiteral("Family ID Num Order"), familyId);
    if (!family)
        return std::nullopt;
    FamilyProfile profile;
    profile.family = *family;
    for (const RecordValues& person : HouseholdMembers(connection, familyId))
        profile.members << FamilyProfileMember{person, LoadPersonLists(connection, person.number(IndivIdField))};
    return profile;
}

void PrintPersonalProfile(ReportCanvas& canvas, const PersonalProfile& profile, const UserCaptions& captions,
                          const QString& picturesFolder)
{
    const RecordValues& p = profile.person;
    const RecordValues& f = profile.family;
    const auto t = [&p](const char* field) { return p.text(QLatin1String(field)); };

    canvas.setMargins(0.5, 0.5, 0.5, 0.5);
    // With these stops "\t" reaches the name at 0.7 and "\t\t" the labels at 0.9; further tabs
    // reach the value at 1.6, the second label at 3.1 and the second value at 4.0.
    SetTabStops(canvas, {{0.7, 3}, {0.9, 3}, {1.6, 1}, {3.1, 1}, {4.0, 1}});
    // Drawn first, at its fixed corner; its result is not checked, so a profile without a picture
    // prints the same text.
    PrintCornerPicture(canvas, picturesFolder, t("Pic File"));

    SetSheetFont(canvas, 14, true);
    canvas.home();
    canvas.println(QStringLiteral("\t") + t("Goes By") + QLatin1Char(' ') + t("Last Name"));
    SetSheetFont(canvas, 10, false);
    // From here the lines sit at fixed Y positions 0.2 inch apart, so they do not depend on where
    // the name line ended.
    PrintLineAt(canvas, 0.85, QStringLiteral("\t\t") + f.text(QStringLiteral("resAddress1")) + QStringLiteral("  ")
                              + f.text(QStringLiteral("resAddress2")));
    PrintLineAt(canvas, 1.05, QStringLiteral("\t\t") + cityLine(f, QStringLiteral("res")));
    PrintLineAt(canvas, 1.25, QStringLiteral("\t\t") + t("EMail Address"));
    PrintLineAt(canvas, 1.45, QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Home:")) + '\t' + f.text(QStringLiteral("Home Phone"))
                              + '\t' + BoldLabel(QStringLiteral("Pager:")) + '\t' + t("Pager"));
    PrintLineAt(canvas, 1.65, QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Work:")) + '\t' + t("Work Phone") + '\t'
                              + BoldLabel(QStringLiteral("Fax:")) + '\t' + t("Fax"));
    PrintLineAt(canvas, 1.85, QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Cell:")) + '\t' + t("Cell") + '\t'
                              + BoldLabel(t("Other Phone Label") + QLatin1Char(':')) + '\t' + t("Other Phone"));
    // This rule stops at 5.3, short of the corner picture, which starts at 5.6; the later rules
    // run to the page's right edge below the picture.
    canvas.drawLine(0.9, 2.0, 5.3, 2.0);
    PrintLineAt(canvas, 2.2, QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Mar Stat:")) + '\t' + t("Marital Status") + '\t'
                             + BoldLabel(QStringLiteral("Gender:")) + '\t' + t("Gender"));
    PrintLineAt(canvas, 2.4, QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Fam Stat:")) + '\t' + t("Family Status") + '\t'
                             + BoldLabel(caption(captions, TPreferences::ufUser4)) + '\t' + t("User 4"));
    PrintLineAt(canvas, 2.6, QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Inc in Dir:")) + '\t'
                             + YesNoText(p.flag(QStringLiteral("Include in Directory"))) + '\t'
                             + BoldLabel(QStringLiteral("Retired:")) + '\t' + YesNoText(p.flag(QStringLiteral("Retired"))));
    PrintLineAt(canvas, 2.8, QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Reg Att:")) + '\t'
                             + YesNoText(p.flag(QStringLiteral("Regular Attender"))) + '\t'
                             + BoldLabel(QStringLiteral("Occupation:")) + '\t' + t("Occupation"));

    canvas.drawLine(0.9, 2.95, PageRight, 2.95);
    // These two stops are appended to the five above, giving a third label and value column at 4.8
    // and 5.7 for the date lines that carry three pairs.
    canvas.addTab(TabStop::at(4.8, 2));
    canvas.addTab(TabStop::at(5.7, 2));
    const auto d = [&p](const char* field) { return dateText(p, QLatin1String(field)); };
    PrintLineAt(canvas, 3.2, QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Birth:")) + '\t' + d("Birth") + '\t'
                             + BoldLabel(QStringLiteral("Anniversary:")) + '\t' + d("Anniversary") + '\t'
                             + BoldLabel(caption(captions, TPreferences::ufUserDate3)) + '\t' + d("User Date 3"));
    PrintLineAt(canvas, 3.4, QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Baptism:")) + '\t' + d("Baptism") + '\t'
                             + BoldLabel(caption(captions, TPreferences::ufUserDate1)) + '\t' + d("User Date 1") + '\t'
                             + BoldLabel(caption(captions, TPreferences::ufUserDate4)) + '\t' + d("User Date 4"));
    PrintLineAt(canvas, 3.6, QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Join Date:")) + '\t' + d("Joining") + '\t'
                             + BoldLabel(caption(captions, TPreferences::ufUserDate2)) + '\t' + d("User Date 2"));
    PrintLineAt(canvas, 3.8, QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Joined By:")) + '\t' + t("Joining Method")
                             + QLatin1Char(' ') + t("Joining Specifics"));

    canvas.drawLine(0.9, 3.95, PageRight, 3.95);
    // In this section one "\t" reaches the first label at 0.9, with its value at 2.2, the second
    // label at 4.0 and its value at 4.9.
    SetTabStops(canvas, {{0.9, 2}, {2.2, 2}, {4.0, 2}, {4.9, 3}});
    PrintLineAt(canvas, 4.2, QStringLiteral("\t") + BoldLabel(QStringLiteral("Membership Status:")) + '\t' + t("Membership Status")
                             + '\t' + BoldLabel(QStringLiteral("Affiliation:")) + '\t' + t("Affiliation"));
    PrintLineAt(canvas, 4.4, QStringLiteral("\t") + BoldLabel(QStringLiteral("SS Class/Division:")) + '\t' + t("SS Dept") + '\t'
                             + BoldLabel(caption(captions, TPreferences::ufUser3)) + '\t' + t("User 3"));

    // A list longer than its place pushes what follows down instead of printing over it.
    double shift = 0;
    // Example: Talents have the space from 4.7 to 5.1. If their wrapped text leaves the canvas at
    // 5.3, shift becomes 0.2. Activities then print at 5.3, and every later position, including
    // the rule and the offices heading, moves down 0.2. Shift only grows, so a short list never
    // pulls later lines up.
    const auto printList = [&](double y, double nextY, const QString& label, const QStringList& values) {
        canvas.setY(y + shift);
        canvas.print(QStringLiteral("\t") + BoldLabel(label));
        PrintWrapped(canvas, FormatMenu(values), ListLeft, PageRight);
        shift = std::max(shift, canvas.y() - nextY);
    };
    printList(4.7, 5.1, QStringLiteral("Talents:"), profile.lists.talents);
    printList(5.1, 5.5, QStringLiteral("Activities:"), profile.lists.activities);
    printList(5.5, 5.9, caption(captions, TPreferences::ufUser1), profile.lists.user1Items);
    printList(5.9, 6.3, caption(captions, TPreferences::ufUser2), profile.lists.user2Items);
    printList(6.3, 6.75, QStringLiteral("Past Offices:"), profile.pastOffices);

    canvas.drawLine(0.7, 6.75 + shift, PageRight, 6.75 + shift);
    SetTabStops(canvas, {{0.7, 2}, {2.6, 2}, {4.45, 2}, {6.35, 2}});
    canvas.setY(7.0 + shift);
    // When 7.0 + shift leaves no room, the offices start on a new page; setting shift to 0.5 - 7.0
    // makes 7.0 + shift land at 0.5, the top margin, so the heading prints at 0.5 and the first
    // row at 0.7.
    if (canvas.linesLeft() == 0) {
        canvas.newPage();
        shift = 0.5 - 7.0;
    }
    printOfficesHeading(canvas, 7.0 + shift);
    canvas.setY(7.2 + shift);
    for (const RecordValues& office : profile.offices) {
        // Each further page repeats the column heading at the top margin and continues the rows
        // from 0.7.
        if (canvas.linesLeft() == 0) {
            canvas.newPage();
            printOfficesHeading(canvas, 0.5);
            canvas.setY(0.7);
        }
        // The tabs set above put the office at 0.7, the position at 2.6, the term start at 4.45
        // and the term end at 6.35.
        canvas.print(QStringLiteral("\t") + office.text(QStringLiteral("Office")) + '\t'
                     + office.text(QStringLiteral("Position")) + '\t' + dateText(office, QStringLiteral("Term Start"))
                     + '\t' + dateText(office, QStringLiteral("Term End")));
        canvas.newLine();
    }
}

void PrintFamilyProfile(ReportCanvas& canvas, const FamilyProfile& profile, const UserCaptions& captions,
                        const QString& picturesFolder)
{
    const RecordValues& f = profile.family;
    const auto t = [&f](const char* field) { return f.text(QLatin1String(field)); };

    canvas.setMargins(0.5, 0.5, 0.5, 0.5);
    // The same stops as the personal sheet except the value column at 1.65; below the name nothing
    // has a fixed position, and each line follows the last.
    SetTabStops(canvas, {{0.7, 3}, {0.9, 3}, {1.65, 1}, {3.1, 1}, {4.0, 1}});
    PrintCornerPicture(canvas, picturesFolder, t("Pic File"));

    SetSheetFont(canvas, 14, true);
    canvas.home();
    canvas.println(QStringLiteral("\t") + t("Family Name"));
    SetSheetFont(canvas, 10, false);
    canvas.setY(0.85);
    // Prints at the current position and then moves down, unlike PrintLineAt, which first sets the
    // Y position.
    const auto line = [&canvas](const QString& text) {
        canvas.print(text);
        canvas.newLine();
    };
    line(QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Residence:")) + '\t' + t("resAddress1"));
    // The residence block always prints, even with empty address lines, and only its second
    // address line is optional. The mailing and alternate blocks print only when their first
    // address line is filled, each followed by a blank line.
    if (!t("resAddress2").isEmpty())
        line(QStringLiteral("\t\t\t") + t("resAddress2"));
    line(QStringLiteral("\t\t\t") + cityLine(f, QStringLiteral("res")));
    line(QStringLiteral("\t\t\t") + t("Home Phone"));
    line({});
    if (!t("mailAddress1").isEmpty()) {
        line(QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Mailing:")) + '\t' + t("mailAddress1"));
        if (!t("mailAddress2").isEmpty())
            line(QStringLiteral("\t\t\t") + t("mailAddress2"));
        line(QStringLiteral("\t\t\t") + cityLine(f, QStringLiteral("mail")));
        line({});
    }
    if (!t("altAddress1").isEmpty()) {
        line(QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Alternate:")) + '\t' + t("altAddress1"));
        if (!t("altAddress2").isEmpty())
            line(QStringLiteral("\t\t\t") + t("altAddress2"));
        line(QStringLiteral("\t\t\t") + cityLine(f, QStringLiteral("alt")));
        if (!t("alt Home Phone").isEmpty())
            line(QStringLiteral("\t\t\t") + t("alt Home Phone"));
        line({});
    }

    // The heading goes at least 2.7 inches down, lower when the address lines ran past that.
    const double headingY = std::max(canvas.y(), 2.7);
    SetSheetFont(canvas, 12, true);
    canvas.setY(headingY);
    canvas.print(QStringLiteral("\tFamily Members "));
    // The rule sits 0.04 above the heading's Y and runs from 2.0 to the page's right edge, beside
    // the heading text.
    canvas.drawLine(2.0, headingY - 0.04, PageRight, headingY - 0.04);
    canvas.newLine();
    canvas.setY(headingY + 0.35);
    SetSheetFont(canvas, 10, false);
    // For the members, "\t" reaches the name at 0.7 and "\t\t" the labels at 1.0; values start at
    // 1.95, the same left edge as MemberListLeft, so wrapped dates and lists line up with them.
    SetTabStops(canvas, {{0.7, 3}, {1.0, 3}, {1.95, 1}, {3.1, 1}, {4.0, 1}});

    const auto pageBreakIfFull = [&canvas] {
        // Checked after each wrapped block: a page with one line or none left is ended, so the
        // next block starts on a new page instead of on that last line.
        if (canvas.linesLeft() <= 1)
            canvas.newPage();
    };
    for (const FamilyProfileMember& member : profile.members) {
        const RecordValues& p = member.person;
        const auto pt = [&p](const char* field) { return p.text(QLatin1String(field)); };
        line(QStringLiteral("\t") + BoldLabel(pt("Goes By") + QStringLiteral(": ")) + QStringLiteral("\t\t")
             + pt("Membership Status") + QStringLiteral(", ") + pt("Family Status") + QStringLiteral(", ")
             + pt("Marital Status"));
        // An extra 0.075 inch below each member's name line.
        canvas.moveDown(0.075);
        QStringList contacts;
        // Only filled contacts are listed, joined by ", "; with none, the label prints with
        // nothing after it.
        if (!pt("Cell").isEmpty())
            contacts << QStringLiteral("Cell: ") + pt("Cell");
        if (!pt("Work Phone").isEmpty())
            contacts << QStringLiteral("Work: ") + pt("Work Phone");
        if (!pt("EMail Address").isEmpty())
            contacts << QStringLiteral("E-Mail: ") + pt("EMail Address");
        line(QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Contact Info:")) + '\t' + contacts.join(QStringLiteral(", ")));

        QString dates;
        const auto addDate = [&](const QString& label, const char* field) {
            // Only valid dates are added; an empty or unreadable date is left out instead of
            // printing a blank label.
            if (p.date(QLatin1String(field)).isValid())
                AppendLabeledValue(dates, label, dateText(p, QLatin1String(field)));
        };
        addDate(QStringLiteral("Birth"), "Birth");
        addDate(QStringLiteral("Anniversary"), "Anniversary");
        addDate(QStringLiteral("Baptism"), "Baptism");
        addDate(QStringLiteral("Joined"), "Joining");
        // The bare caption is used here because AppendLabeledValue adds ": " itself; caption()
        // would give a doubled colon.
        addDate(captions.at(TPreferences::ufUserDate1), "User Date 1");
        addDate(captions.at(TPreferences::ufUserDate2), "User Date 2");
        addDate(captions.at(TPreferences::ufUserDate3), "User Date 3");
        addDate(captions.at(TPreferences::ufUserDate4), "User Date 4");
        // The Dates label always prints; when no date is valid, PrintWrapped receives empty text
        // and only ends the line.
        canvas.print(QStringLiteral("\t\t") + BoldLabel(QStringLiteral("Dates:")));
        PrintWrapped(canvas, dates, MemberListLeft, PageRight);
        pageBreakIfFull();

        // The pointers refer into member.lists, which lives in the profile and outlasts this loop
        // body.
        const std::array<std::pair<QString, const QStringList*>, 5> lists{{
            {QStringLiteral("Offices:"), &member.lists.offices},
            {QStringLiteral("Talents:"), &member.lists.talents},
            {QStringLiteral("Activities:"), &member.lists.activities},
            {caption(captions, TPreferences::ufUser1), &member.lists.user1Items},
            {caption(captions, TPreferences::ufUser2), &member.lists.user2Items},
        }};
        for (const auto& [label, values] : lists) {
            // Empty lists are skipped entirely, label included, unlike the dates above.
            if (values->isEmpty())
                continue;
            canvas.print(QStringLiteral("\t\t") + BoldLabel(label));
            PrintWrapped(canvas, FormatMenu(*values), MemberListLeft, PageRight);
            pageBreakIfFull();
        }
        // A blank line separates one member's block from the next.
        line({});
    }
}

} // namespace qel::members
