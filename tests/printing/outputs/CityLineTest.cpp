/*
 * Tests how the city, state and ZIP line is built and that a missing city never leaves a stray
 * comma. A table-driven test calls CityStateZip directly and checks a mail block that holds only a
 * street line. A printed test then blanks the city, state and ZIP of the Smiths' three address
 * sets and prints John in three output forms, scanning every text item for a lone or doubled
 * comma.
 */
#include "members/envelopes/HouseholdAddress.h"
#include "printing/params/OutputFormList.h"

#include "../PrintRunTest.h"

#include <gtest/gtest.h>

using namespace qel::printing;

TEST(CityStateZip, PutsEachSeparatorOnlyBetweenThePartsThereAre)
{
    struct Case {
        const char *city, *state, *zip, *beforeZip, *line;
    };
    // The city is followed by ", " only when something comes after it, and beforeZip goes between
    // state and ZIP: "Fairview", "", "44101" gives "Fairview, 44101".
    for (const Case& c : {Case{"Fairview", "OH", "44101", " ", "Fairview, OH 44101"},
                          Case{"Fairview", "OH", "44101", "  ", "Fairview, OH  44101"},
                          Case{"Fairview", "", "", " ", "Fairview"},
                          Case{"", "OH", "44101", " ", "OH 44101"},
                          Case{"Fairview", "", "44101", " ", "Fairview, 44101"},
                          Case{"", "", "", " ", ""},
                          Case{" ", "  ", "", "  ", ""}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(qel::members::CityStateZip(QString::fromLatin1(c.city), QString::fromLatin1(c.state),
                                             QString::fromLatin1(c.zip), QString::fromLatin1(c.beforeZip)),
                  QString::fromLatin1(c.line));
    }
    // The return labels and the single envelope leave the line out.
    qel::members::HouseholdAddress box;
    // With only a street line, the mail block is that single line and has no city line.
    box.resAddress1 = QStringLiteral("Box 5");
    EXPECT_EQ(box.MailBlock(), QStringList{QStringLiteral("Box 5")});
}

namespace {

// Adds nothing; data, print and chosenRequest come from PrintRunTest.
class CityLineTest : public PrintRunTest {};

} // namespace

// A household whose addresses have street lines but no city, state or ZIP prints no lone ",".
TEST_P(CityLineTest, AnAddressWithoutCityPrintsNoLoneComma)
{
    // The nested loops build nine column names, such as "resCity" and "altZip", and blank each one
    // for the Smiths.
    for (const char* prefix : {"res", "mail", "alt"})
        for (const char* part : {"City", "State", "Zip"})
            data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"%1%2\" = '' WHERE \"Family ID Num\" = ?")
                             .arg(QLatin1String(prefix), QLatin1String(part)),
                         {data.smiths});
    // Gives the alt set a street with no city, so that set is exercised too.
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"altAddress1\" = ? WHERE \"Family ID Num\" = ?"),
                 {QStringLiteral("3 Lake Rd"), data.smiths});
    for (const OutputForm form : {OutputForm::FullInformation, OutputForm::FamilyVisitationCard, OutputForm::ChurchDirectory}) {
        SCOPED_TRACE(OutputFormName(form));
        const QStringList texts = PageTexts(print(chosenRequest(form, QStringLiteral("Names"), {data.john})));
        // Asserts the street printed, so the comma checks below cannot pass on a page that is
        // empty.
        ASSERT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("14 Maple Ave")));
        for (const QString& text : texts) {
            // A text trimmed to "," alone, or one holding ", ," or ", .", would show a missing
            // part.
            EXPECT_NE(text.trimmed(), QStringLiteral(",")) << texts.join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral(", ,")) || text.contains(QStringLiteral(", .")))
                << text.toStdString();
        }
    }
}

QEL_ON_EVERY_BACKEND(CityLineTest);
