/*
 * Checks that PersonNameLine and CoupleNameLine build the exact printed name line for each
 * NameLineStyle, trailing blanks included. Fixed name records are built once, and each case pairs
 * a style with the string it must give. The records are made so that every style switch changes
 * the output: John alone has a suffix, and each person's goes-by name differs from the first name.
 * The couple cases cover shared and different last names, a missing title and the 20-character cut
 * on a joined title.
 */
#include "printing/outputs/NameLines.h"

#include <gtest/gtest.h>

using namespace qel::printing;

namespace {

// Copies each argument as Latin-1 into the record; the suffix defaults to empty, so only John gets
// one.
PersonNameRecord person(const char* title, const char* first, const char* middle, const char* last,
                        const char* goesBy, const char* suffix = "")
{
    PersonNameRecord p;
    p.title = QString::fromLatin1(title);
    p.firstName = QString::fromLatin1(first);
    p.middleName = QString::fromLatin1(middle);
    p.lastName = QString::fromLatin1(last);
    p.goesBy = QString::fromLatin1(goesBy);
    p.suffix = QString::fromLatin1(suffix);
    return p;
}

// Fills NameLineStyle by position: formal, invert, titles, middle, suffix, then the case mode; by
// default middle names and suffix are left out and case is kept as is.
NameLineStyle style(bool formal, bool invert, bool titles, bool middle = false, bool suffix = false,
                    PrintCaseMode mode = PrintCaseMode::AsIs)
{
    return NameLineStyle{formal, invert, titles, middle, suffix, mode};
}

const PersonNameRecord John = person("Mr.", "John", "Q", "Smith", "Jack", "Jr");
const PersonNameRecord Mary = person("Mrs.", "Mary", "A", "Smith", "Mae");
// Differs from Mary only by an empty title, so it tests the rule that a couple line drops both
// titles when either one is missing.
const PersonNameRecord MaryNoTitle = person("", "Mary", "A", "Smith", "Mae");
// Her last name differs from John's, so any couple line with her takes the slash form, with each
// person named in full.
const PersonNameRecord Susan = person("Ms.", "Susan", "B", "Jones", "Sue");

} // namespace

TEST(NameLinesTest, PersonLines)
{
    const struct {
        NameLineStyle style;
        const char* expected;
    } cases[] = {
        {style(true, false, true, true, true), "Mr. John Q Smith Jr"},
        {style(true, true, true, true, true), "Smith Jr, Mr. John Q "},   // one blank after the middle part
        {style(true, true, false), "Smith, John "},
        {style(false, false, true), "Mr. Jack Smith"},
        {style(false, true, false), "Smith, Jack"},
        {style(true, false, false, false, true, PrintCaseMode::LastNameUpper), "John SMITH JR"},
        {style(false, false, true, false, false, PrintCaseMode::FullNameUpper), "MR. JACK SMITH"},
    };
    // Results are compared as std::string, so a failure prints both lines, and a trailing blank
    // such as the one in "Smith, John " shows up.
    for (const auto& c : cases)
        EXPECT_EQ(PersonNameLine(John, c.style).toStdString(), c.expected);
}

TEST(NameLinesTest, CoupleLines)
{
    const struct {
        const PersonNameRecord* a;
        const PersonNameRecord* b;
        NameLineStyle style;
        const char* expected;
    } cases[] = {
        {&John, &Mary, style(true, false, true), "Mr. & Mrs. John Smith"},
        {&John, &MaryNoTitle, style(true, false, true), "John & Mary Smith"},   // one title missing: none
        {&Mary, &John, style(true, false, false), "Mary & John Smith"},
        {&John, &Mary, style(true, false, false, true), "John Q & Mary A Smith"},
        {&John, &Mary, style(true, true, false), "Smith, John & Mary "},
        {&John, &Mary, style(false, false, false), "Jack & Mae Smith"},
        {&John, &Mary, style(false, true, true), "Smith, Mr. & Mrs. Jack"},
        {&John, &Susan, style(true, false, true, true), "John Smith/Susan Jones"},   // no titles or middle names
        {&John, &Susan, style(true, true, false), "Smith, John/Jones, Susan"},
        {&John, &Susan, style(false, false, false, false, false, PrintCaseMode::LastNameUpper), "Jack SMITH/Sue JONES"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoupleNameLine(*c.a, *c.b, c.style).toStdString(), c.expected);

    // The couple title is cut at 20 characters.
    const PersonNameRecord rev = person("Reverend Dr.", "Paul", "", "Smith", "Paul");
    const PersonNameRecord prof = person("Professor", "Ann", "", "Smith", "Ann");
    // Worked cut: "Reverend Dr." is 12 characters and " & " makes 15, so only "Profe" fits before
    // 20, and "Paul Smith" follows with no blank between.
    EXPECT_EQ(CoupleNameLine(rev, prof, style(true, false, true)).toStdString(), "Reverend Dr. & ProfePaul Smith");
}
