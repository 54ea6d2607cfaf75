/*
 * Table-driven checks of the small text helpers used by the office printouts: position suffixes,
 * end-of-term marks, trimming of the church's area code from phones, and the order of a holder's
 * name.
 */
#include "modules/offices/OfficeTexts.h"
#include "modules/printouts/TrimPhones.h"

#include <gtest/gtest.h>

using namespace qel::modules;

namespace {

// The dash is built from TermDash once and is used in the expected marks.
const QString Dash = QString(TermDash);

TEST(OfficeTextsTest, PositionSuffixes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Leader", " (Leader)"},
        {"Co-Leader", " (Co-Leader)"},
        {"Head", " (Head)"},
        {"Co-Head", " (Co-Head)"},
        {"Chair", " (Chair)"},
        {"Co-Chair", " (Co-Chair)"},
        {"Assistant", " (Assistant)"},
        {"Associate", " (Associate)"},
        {"Ex-Officio", " (Ex-Officio)"},
        {"Emeritus", " (Emeritus)"},
        {"Assistant Leader", " (Ass't Leader)"},
        {"Associate Leader", " (Assoc Leader)"},
        {"Associate Head", " (Assoc Head)"},
        {"Pastoral Sponsor", " (Pastoral Sponsor)"},
        {"Member", ""},
        {"", ""},
        {"leader", ""}, // positions compare as stored
    };
    // Known positions get a suffix in brackets, some of them shortened; Member, the empty string
    // and positions in a different case get none.
    for (const auto& [position, suffix] : cases)
        EXPECT_EQ(PositionStr(QString::fromLatin1(position)), QString::fromLatin1(suffix)) << position;
}

TEST(OfficeTextsTest, EndOfTermMarks)
{
    struct Case {
        QDate end;
        const char* position;
        QString mark;
    };
    const Case cases[] = {
        {QDate(2009, 6, 30), "Leader", Dash + "09"},
        {QDate(2010, 1, 1), "Pastoral Sponsor", Dash + "10"}, // a date wins over the position
        {QDate(999, 1, 1), "", QString()},                    // a year of other than four digits
        {QDate(), "Pastoral Sponsor", Dash + "Pastor"},
        {QDate(), "Ex-Officio", Dash + "Ex-Officio"},
        {QDate(), "Emeritus", Dash + "Emeritus"},
        {QDate(), "Chair", QString()},
        {QDate(), "", QString()},
    };
    // A valid four-digit year gives its last two digits after the dash, whatever the position;
    // only when there is no date does the position give the mark, and only for pastoral sponsor,
    // ex-officio and emeritus.
    for (const Case& c : cases)
        EXPECT_EQ(EndOfTerm(c.end, QString::fromLatin1(c.position)), c.mark) << c.position << " " << c.end.year();
}

TEST(OfficeTextsTest, PhonesLoseOnlyTheChurchsOwnAreaCode)
{
    // A phone is trimmed only when it has 12 characters and starts with the area code: for
    // "217-555-0101" with 217, the first four characters go, leaving "555-0101".
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"217-555-0101", "217", "555-0101"},
        {"309-555-0101", "217", "309-555-0101"}, // another area code
        {"555-0101", "217", "555-0101"},         // 8 characters are never trimmed
        {"217-555-01", "217", "217-555-01"},     // not 12 characters
        {"217-555-01011", "217", "217-555-01011"},
        {"217-555-0101", "", "217-555-0101"},    // no default area code
        {"", "217", ""},
    };
    for (const auto& [phone, areaCode, printed] : cases)
        EXPECT_EQ(TrimPhones(QString::fromLatin1(phone), QString::fromLatin1(areaCode)), QString::fromLatin1(printed))
            << phone;
}

TEST(OfficeTextsTest, HolderNames)
{
    // With the third argument true, the name is inverted as "last, first".
    EXPECT_EQ(HolderName("Sue", "Baker", false), "Sue Baker");
    EXPECT_EQ(HolderName("Sue", "Baker", true), "Baker, Sue");
}

} // namespace
