/*
 * Tests how people are gathered into one directory family, how the family's name line is built and
 * how phone numbers split into an area-code prefix and the rest. The helper person builds a
 * directory entry with a fresh id. The helper gather passes the people to GatherDirectoryFamily
 * with 919 as the home area code and all area codes shown. The helper line builds the name line
 * and strips its style codes, so most checks compare plain text. The last test also runs
 * confidentiality and the chosen phone kinds through gather.
 */
#include "printing/outputs/DirectoryFamily.h"

#include "platform/report/StyleCodes.h"

#include <gtest/gtest.h>

using namespace qel::printing;

namespace {

using qel::report::StyleCodes::strip;

DirectoryPerson person(const char* first, const char* last, const char* status, const char* membership = "Member")
{
    DirectoryPerson p;
    // The counter is static and never resets, so every person built in the test process gets a
    // distinct id, and no test can rely on a particular id value.
    static qint32 next = 1;
    p.id = next++;
    p.firstName = QString::fromUtf8(first);
    // Goes-by is set to the first name, so the name lines show the given first names.
    p.goesBy = p.firstName;
    p.lastName = QString::fromUtf8(last);
    p.familyStatus = QString::fromUtf8(status);
    p.membershipStatus = QString::fromUtf8(membership);
    return p;
}

DirectoryFamily gather(const QList<DirectoryPerson>& people, const DirectoryNameStyle& style = {},
                       DirectoryChoices choices = {})
{
    // Every gather uses the same trailing arguments. With 919 as the home area code, a 919 number
    // gets the "(919) " prefix under All and no prefix under Different.
    return GatherDirectoryFamily(people, style, choices, true, AreaCodeMode::All, QStringLiteral("919"));
}

QString line(const QList<DirectoryPerson>& people, DirectoryNameStyle style = {})
{
    return strip(DirectoryNameLine(gather(people, style), style, QStringLiteral("Family")));
}

TEST(DirectoryFamilyTest, HeadAndSpouseByStatusWithEveryoneElseListed)
{
    // One partner is the head; a second partner the spouse.
    DirectoryFamily f = gather({person("Alex", "Lee", "Partner")});
    EXPECT_EQ(NameFormOf(f), DirectoryNameForm::Head);
    f = gather({person("Alex", "Lee", "Partner"), person("Sam", "Lee", "Partner")});
    EXPECT_EQ(f.HeadFirst, QStringLiteral("Alex"));
    EXPECT_EQ(f.SpouseFirst, QStringLiteral("Sam"));

    // An independent minor beside a husband, an "Other Dependant", a status the list does not
    // know and an empty one are all dependants: no one of the family is silently dropped.
    f = gather({person("Tim", "White", "Independent Minor"), person("Bill", "White", "Husband"),
                person("Karen", "White", "Wife"), person("Liz", "White", "Other Dependant"),
                person("Ann", "White", "Organization"), person("Joe", "Black", "")});
    EXPECT_EQ(f.HeadFirst, QStringLiteral("Bill"));
    EXPECT_EQ(f.SpouseFirst, QStringLiteral("Karen"));
    // Joe's last name differs from the family's, so his surname is kept, while the same-name
    // dependants appear by first name alone.
    EXPECT_EQ(DependantsText(f), QStringLiteral("Tim, Liz, Ann, Joe Black"));

    // A second single adult is listed, not swallowed by the first.
    f = gather({person("Pat", "Young", "Single Adult"), person("Chris", "Young", "Single Adult")});
    EXPECT_EQ(f.HeadFirst, QStringLiteral("Pat"));
    EXPECT_EQ(DependantsText(f), QStringLiteral("Chris"));

    // An independent minor alone heads the entry.
    EXPECT_EQ(NameFormOf(gather({person("Tim", "White", "Independent Minor")})), DirectoryNameForm::Head);

    // Only people marked for the directory take part; a family without head and spouse is a
    // problem entry.
    DirectoryPerson hidden = person("Bill", "White", "Husband");
    hidden.includeInDirectory = false;
    f = gather({hidden, person("Tommy", "White", "Minor Child")});
    EXPECT_EQ(NameFormOf(f), DirectoryNameForm::None);
    // The check uses no strip here, because the problem line is expected to carry no style codes
    // under the default style.
    EXPECT_EQ(DirectoryNameLine(f, {}, QStringLiteral("White")), QStringLiteral(" *** White *** (see end notes)"));

    // The first twenty dependants are kept.
    QList<DirectoryPerson> many{person("Ma", "Large", "Husband")};
    // Twenty-five children plus the head exceed the cap, so the size check proves that extra
    // children are dropped, not that all were counted.
    for (int i = 0; i < 25; ++i)
        many << person("Kid", "Large", "Minor Child");
    EXPECT_EQ(gather(many).Dependants.size(), DirectoryFamily::MaxDependants);
}

TEST(DirectoryFamilyTest, NameLines)
{
    const DirectoryPerson john = person("John", "Smith", "Husband");
    const DirectoryPerson mary = person("Mary", "Smith", "Wife");
    DirectoryNameStyle inverted;
    inverted.invert = true;
    EXPECT_EQ(line({john, mary}), QStringLiteral("John & Mary Smith"));
    EXPECT_EQ(line({john, mary}, inverted), QStringLiteral("Smith, John & Mary"));
    // Different last names give the slash form. A hyphenated surname that only contains the other
    // one is still treated as different.
    EXPECT_EQ(line({john, person("Mary", "Jones", "Wife")}), QStringLiteral("John Smith/Mary Jones"));
    EXPECT_EQ(line({john, person("Mary", "Smith-Jones", "Wife")}), QStringLiteral("John Smith/Mary Smith-Jones"));
    EXPECT_EQ(line({person("John", "Smith-Jones", "Husband"), mary}), QStringLiteral("John & Mary Smith-Jones"));
    EXPECT_EQ(line({mary}), QStringLiteral("Mary Smith"));

    DirectoryNameStyle parenthesis;
    parenthesis.coupleSeparator = CoupleSeparator::Brackets;
    EXPECT_EQ(line({john, mary}, parenthesis), QStringLiteral("John(Mary) Smith"));
    parenthesis.invert = true;
    EXPECT_EQ(line({john, mary}, parenthesis), QStringLiteral("Smith, John(Mary)"));

    // Titles combine by the stored separator code; an unknown code gives none.
    DirectoryPerson mr = john, mrs = mary;
    mr.title = QStringLiteral("Mr.");
    mrs.title = QStringLiteral("Mrs.");
    DirectoryNameStyle titled;
    titled.useTitles = true;
    // Each pair is a stored separator code and the line it should give. Streaming the code on
    // failure names the case that broke.
    for (const auto& [code, expected] : std::initializer_list<std::pair<int, const char*>>{
             {0, "Mr. & Mrs. John & Mary Smith"}, {1, "Mr./Mrs. John & Mary Smith"},
             {3, "Mr. and Mrs. John & Mary Smith"}, {2, "John & Mary Smith"}}) {
        titled.titleSeparator = TitleSeparatorOf(code);
        EXPECT_EQ(line({mr, mrs}, titled), QString::fromUtf8(expected)) << code;
    }

    // Bold last names and superscript markers are style codes inside the one line.
    DirectoryChoices choices;
    choices.markers.insert(QStringLiteral("Member"), QStringLiteral("M"));
    inverted.lastNameBold = true;
    // Only Member has a marker, so John gets "M" and Mary, a Visitor, gets none. With invert and
    // bold on, the expected text is bold "Smith, ", then "John", a superscript "M", then " &
    // Mary".
    const DirectoryFamily f = gather({john, person("Mary", "Smith", "Wife", "Visitor")}, inverted, choices);
    using namespace qel::report::StyleCodes;
    EXPECT_EQ(DirectoryNameLine(f, inverted, {}),
              boldOn() + QStringLiteral("Smith, ") + boldOff() + QStringLiteral("John") + superscriptOn()
                  + QStringLiteral("M") + superscriptOff() + QStringLiteral(" & Mary"));
}

TEST(DirectoryFamilyTest, PhonesSplitIntoAreaCodeAndNumber)
{
    // Each Case holds an input phone, the area-code mode, the expected prefix and the expected
    // remaining number.
    struct Case {
        const char* phone;
        AreaCodeMode mode;
        const char* prefix;
        const char* number;
    };
    // For home phones, a home-area 919 number loses its prefix under Different and every prefix
    // under None. A number too short to split, such as "1234", gives two empty parts.
    const Case home[] = {
        {"919-555-1212", AreaCodeMode::All, "(919) ", "555-1212"},
        {"919-555-1212", AreaCodeMode::Different, "", "555-1212"},
        {"612-555-1212", AreaCodeMode::Different, "(612) ", "555-1212"},
        {"919-555-1212", AreaCodeMode::None, "", "555-1212"},
        {"555-1212", AreaCodeMode::All, "", "555-1212"},
        {"1234", AreaCodeMode::All, "", ""},
        // Ten digits however written split whole.
        {"6125551234", AreaCodeMode::All, "(612) ", "555-1234"},
        {"(612) 555-1234", AreaCodeMode::All, "(612) ", "555-1234"},
        {"612.555.1234", AreaCodeMode::All, "(612) ", "555-1234"},
        {"1-612-555-1234", AreaCodeMode::All, "(612) ", "555-1234"},
    };
    for (const Case& c : home) {
        const SplitPhone split = SplitHomePhone(QString::fromUtf8(c.phone), c.mode, QStringLiteral("919"));
        EXPECT_EQ(split.prefix, QString::fromUtf8(c.prefix)) << c.phone;
        EXPECT_EQ(split.number, QString::fromUtf8(c.number)) << c.phone;
    }
    // For other phones, the leading 1 of a long-distance number is dropped and the 011
    // international form is kept whole with no prefix. An extension stays with the number, and an
    // extension alone gives nothing.
    const Case other[] = {
        {"1-800-555-1212", AreaCodeMode::All, "(800) ", "555-1212"},
        {"011-44-20-7946-0958", AreaCodeMode::All, "", "011-44-20-7946-0958"},
        {"612-555-1234 x12", AreaCodeMode::All, "(612) ", "555-1234 x12"},
        {"555-1212", AreaCodeMode::All, "", "555-1212"},
        {"x123", AreaCodeMode::All, "", ""},
    };
    for (const Case& c : other) {
        const SplitPhone split = SplitOtherPhone(QString::fromUtf8(c.phone), 20, c.mode, QStringLiteral("919"));
        EXPECT_EQ(split.prefix, QString::fromUtf8(c.prefix)) << c.phone;
        EXPECT_EQ(split.number, QString::fromUtf8(c.number)) << c.phone;
    }

    // Confidential numbers are left out unless the run overrides them; only the chosen kinds.
    DirectoryPerson john = person("John", "Smith", "Husband");
    // There are five phone slots, and slot 2 is marked confidential.
    john.phones = {QStringLiteral("919-222-1000"), QString(), QStringLiteral("919-333-1000"), QString(), QString()};
    john.confidential[2] = true;
    DirectoryChoices choices;
    // Only slots 0 and 2 are chosen for printing.
    choices.phones = {true, false, true, false, false};
    DirectoryFamily f = gather({john}, {}, choices);
    EXPECT_EQ(f.Phones[0], QStringLiteral("222-1000"));
    // Slot 2 is confidential and the run does not override it, so it is left empty.
    EXPECT_TRUE(f.Phones[2].isEmpty());
    choices.overridePhones = true;
    f = gather({john}, {}, choices);
    // With the override set, slot 2 comes back split into "(919) " and "333-1000".
    EXPECT_EQ(f.PhonePrefixes[2] + f.Phones[2], QStringLiteral("(919) 333-1000"));
}

} // namespace
