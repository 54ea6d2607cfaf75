/*
 * Tests how households become rotary-card and visitation-card families, where each card lands on
 * each card stock, and how dependants' names wrap to a printed width. It also tests the pictorial
 * directory's name, interest and direction texts, its birthday columns and its twelve-a-page
 * picture grid. The helpers in the anonymous namespace build people with a fixed middle name,
 * suffix and five phones, plus a name style that shows both. Each test calls one printing function
 * directly and checks the strings, pages and inch positions it returns.
 */
#include "printing/outputs/PictorialDirectory.h"
#include "printing/outputs/RotaryCards.h"

#include <gtest/gtest.h>

using namespace qel::printing;

namespace {

// Every call takes the next id from a static counter shared by all tests in the run, so ids are
// unique but depend on call order. goesBy is the first three letters of the first name ("Mary"
// gives "Mar").
DirectoryPerson person(const char* first, const char* last, const char* status, bool inDirectory = true)
{
    DirectoryPerson p;
    static qint32 next = 1;
    p.id = next++;
    p.firstName = QString::fromUtf8(first);
    p.middleName = QStringLiteral("Q");
    p.suffix = QStringLiteral("Jr");
    p.goesBy = p.firstName.left(3);
    p.lastName = QString::fromUtf8(last);
    p.familyStatus = QString::fromUtf8(status);
    p.membershipStatus = QStringLiteral("Member");
    p.includeInDirectory = inDirectory;
    return p;
}

DirectoryPerson withPhones(DirectoryPerson p, bool confidential)
{
    // The five numbers differ only in the digit 1 to 5, so the phone loops below can rebuild each
    // expected number from its slot.
    p.phones = {QStringLiteral("919-555-1000"), QStringLiteral("919-555-2000"), QStringLiteral("919-555-3000"),
                QStringLiteral("919-555-4000"), QStringLiteral("919-555-5000")};
    // The same confidentiality flag is set on every phone slot, so a person's numbers are either
    // all hidden or all shown.
    p.confidential.fill(confidential);
    return p;
}

// Middle name and suffix are both switched on, so any name that drops the suffix shows the
// gathering function leaving it out.
DirectoryNameStyle formal(PrintCaseMode mode = PrintCaseMode::AsIs)
{
    DirectoryNameStyle style;
    style.middleName = true;
    style.suffix = true;
    style.caseMode = mode;
    return style;
}

// Measures a text as one inch per ten characters.
double tenPerInch(const QString& text) { return text.size() / 10.0; }

} // namespace

TEST(CardGatheringTest, CardsListEveryoneWithoutSuffixAndTheirPhones)
{
    const QList<DirectoryPerson> people{withPhones(person("John", "Smith", "Husband", false), true),
                                        withPhones(person("Mary", "Smith", "Wife"), false),
                                        person("Tommy", "Smith", "Minor Child", false)};
    // The directory leaves out who is not marked for it.
    DirectoryChoices directory;
    directory.markers.insert(QStringLiteral("Member"), QStringLiteral("m"));
    // John and Tommy have includeInDirectory false, so neither appears; the checks show no head
    // and no dependants.
    const DirectoryFamily listed = GatherDirectoryFamily(people, formal(), directory, true, AreaCodeMode::All, {});
    EXPECT_TRUE(listed.HeadFirst.isEmpty());
    EXPECT_TRUE(listed.Dependants.isEmpty());

    // A rotary card: everyone, the middle name but no suffix, all phones as stored (confidential
    // too, when the run overrides the marks).
    const DirectoryFamily card = GatherCardFamily(people, formal(), true);
    EXPECT_EQ(card.HeadFirst, QStringLiteral("John Q"));
    EXPECT_EQ(card.SpouseFirst, QStringLiteral("Mary Q"));
    ASSERT_EQ(card.Dependants.size(), 1);
    EXPECT_EQ(card.Dependants.first().first, QStringLiteral("Tommy Q"));
    EXPECT_TRUE(card.HeadMarker.isEmpty());
    // Phones has ten slots: the head's five, then the spouse's five. For example, slot 7 is 7 % 5
    // + 1 = 3, which expects "919-555-3000", Mary's third number.
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(card.Phones[i], QStringLiteral("919-555-") + QString::number(i % 5 + 1) + QStringLiteral("000")) << i;
        EXPECT_TRUE(card.PhonePrefixes[i].isEmpty());
    }
    // Without the override John's confidential numbers stay off the card.
    const DirectoryFamily kept = GatherCardFamily(people, formal(), false);
    // Slots 0 to 4 belong to John, whose numbers are confidential, so only those are empty; Mary's
    // slots 5 to 9 stay filled.
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(kept.Phones[i].isEmpty(), i < 5) << i;

    // The card's case option is the directory's: "Name & Address in Upper Case" upper-cases names.
    EXPECT_EQ(GatherCardFamily(people, formal(PrintCaseMode::NameAndAddressUpper), false).HeadFirst, QStringLiteral("JOHN Q"));
}

TEST(CardGatheringTest, VisitationCardsShowCellsOnlyInFormatBAndKeepNamesForTheAddressCase)
{
    const QList<DirectoryPerson> people{withPhones(person("John", "Smith", "Husband", false), true),
                                        withPhones(person("Mary", "Smith", "Wife"), false)};
    DirectoryChoices directory;
    // Only index 2, the cell slot, is listed; each case below switches it on or off.
    directory.phones = {false, false, true, false, false};
    struct Case {
        DirectoryFormat format;
        bool cellListed;
        bool overridden;
        const char* headCell;
        const char* spouseCell;
    };
    const Case cases[] = {
        {DirectoryFormat::A, true, true, "", ""},                          // no cells at all
        {DirectoryFormat::B, false, true, "", ""},                         // cells not listed
        {DirectoryFormat::B, true, false, "", "919-555-3000"},             // the confidential one is left out
        {DirectoryFormat::B, true, true, "919-555-3000", "919-555-3000"},  // unless overridden
    };
    for (const Case& c : cases) {
        // Folds the three case fields into one number, so a failing case can be told apart in the
        // trace.
        SCOPED_TRACE(int(c.format) * 10 + c.cellListed * 2 + c.overridden);
        directory.format = c.format;
        directory.phones[2] = c.cellListed;
        directory.overridePhones = c.overridden;
        const DirectoryFamily f = GatherVisitCardFamily(people, formal(), directory);
        // Slot 2 is the head's cell and slot 7 (5 + 2) is the spouse's cell.
        EXPECT_EQ(f.Phones[2], QLatin1String(c.headCell));
        EXPECT_EQ(f.Phones[7], QLatin1String(c.spouseCell));
        EXPECT_TRUE(f.Phones[0].isEmpty());  // work numbers are not on these cards
        EXPECT_EQ(f.HeadFirst, QStringLiteral("John Q"));
    }

    // Case options: the address case leaves names; the full-name case upper-cases a wife alone.
    const QList<DirectoryPerson> wife{person("Mary", "Smith", "Wife")};
    // Unlike the rotary card, whose HeadFirst becomes "JOHN Q" under NameAndAddressUpper, the
    // visitation card keeps names as typed under that mode.
    EXPECT_EQ(GatherVisitCardFamily(wife, formal(PrintCaseMode::NameAndAddressUpper), directory).SpouseFirst,
              QStringLiteral("Mary Q"));
    const DirectoryFamily upper = GatherVisitCardFamily(wife, formal(PrintCaseMode::FullNameUpper), directory);
    EXPECT_EQ(upper.SpouseFirst, QStringLiteral("MARY Q"));
    EXPECT_EQ(upper.SpouseLast, QStringLiteral("SMITH"));
    // A wife alone fills only the spouse fields; the head's fields stay empty.
    EXPECT_TRUE(upper.HeadLast.isEmpty());
    EXPECT_EQ(GatherVisitCardFamily(wife, formal(PrintCaseMode::LastNameUpper), directory).SpouseFirst,
              QStringLiteral("Mary Q"));
}

TEST(CardLayoutTest, CardPlacesFillColumnsThenPages)
{
    struct Case {
        int stock, index, page;
        double x, y;
    };
    // On stock 0, rows step 2.166 in down from 0.1 and columns sit at 0.2 and 4.2. That is four
    // cards a column and eight a page, so index 8 starts page 1. On stock 1, rows step 3.0 and the
    // second column is at 5.2, four a page. Stocks 2 and 3 put card n on page n at (0.5, 0).
    const Case cases[] = {
        // Three copies of three families on stock 0: two full columns of four, then page 2.
        {0, 0, 0, 0.2, 0.1}, {0, 3, 0, 0.2, 0.1 + 3 * 2.166}, {0, 4, 0, 4.2, 0.1}, {0, 7, 0, 4.2, 0.1 + 3 * 2.166},
        {0, 8, 1, 0.2, 0.1},
        {1, 1, 0, 0.2, 3.1}, {1, 2, 0, 5.2, 0.1}, {1, 4, 1, 0.2, 0.1},
        // The continuous forms: one card a page.
        {2, 0, 0, 0.5, 0}, {2, 5, 5, 0.5, 0}, {3, 2, 2, 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock * 100 + c.index);
        // The stock number is cast straight to the enum.
        const RotaryCardPlace place = RotaryCardPlaceOf(RotaryStock(c.stock), c.index);
        EXPECT_EQ(place.page, c.page);
        EXPECT_NEAR(place.x, c.x, 1e-9);
        EXPECT_NEAR(place.y, c.y, 1e-9);
    }
}

TEST(CardLayoutTest, DependantsShareLinesByPrintedWidth)
{
    DirectoryFamily f;
    f.HeadLast = QStringLiteral("Smith");
    for (const char* name : {"Anna", "Benjamin", "Cecilia", "Dominic", "Elisabeth"})
        f.Dependants << DirectoryDependant{QString::fromUtf8(name), QStringLiteral("smith"), {}, {}, {}, {}, {}, -1};
    f.Dependants << DirectoryDependant{QStringLiteral("Fred"), QStringLiteral("Jones"), {}, {}, {}, {}, {}, -1};
    // 2.9 inches at ten characters an inch: names are never split, a continued line ends in ",".
    EXPECT_EQ(BuildCardDependantLines(f, 2.9, tenPerInch).join(QLatin1Char('|')).toStdString(),
              (QStringList{QStringLiteral("Anna, Benjamin, Cecilia,"), QStringLiteral("Dominic, Elisabeth,"),
                           QStringLiteral("Fred Jones")})
                  .join(QLatin1Char('|'))
                  .toStdString());
    // A family with no dependants gives no lines at all.
    EXPECT_TRUE(BuildCardDependantLines(DirectoryFamily{}, 3.0, tenPerInch).isEmpty());
}

TEST(PictorialTextsTest, NamesWithDatesInterestsAndDirections)
{
    // The date shows as month/day without leading zeros and without the year, after two spaces. An
    // invalid date leaves the name alone.
    EXPECT_EQ(NameWithDateText(QStringLiteral("Mary"), QDate(1963, 2, 20)), QStringLiteral("Mary  (2/20)"));
    EXPECT_EQ(NameWithDateText(QStringLiteral("Mary"), QDate(1963, 11, 5)), QStringLiteral("Mary  (11/5)"));
    EXPECT_EQ(NameWithDateText(QStringLiteral("Mary"), QDate()), QStringLiteral("Mary"));

    // The repeated "Youth" and the blank item are dropped. The rest are sorted without regard to
    // case, so "choir" comes between "Bells" and "Youth".
    EXPECT_EQ(CollectSpecialInterests({QStringLiteral("Youth"), QStringLiteral("choir"), QStringLiteral("Youth"),
                                       QStringLiteral(" "), QStringLiteral("Bells")}),
              QStringLiteral("Bells, choir, Youth"));
    // An empty list gives a fixed sentence instead of an empty string.
    EXPECT_EQ(CollectSpecialInterests({}), QStringLiteral("No special interests indicated."));
    // The items come in no set order; spellings that differ only in case are one interest.
    for (const QStringList& items : {QStringList{QStringLiteral("choir"), QStringLiteral("Choir"), QStringLiteral("Bells")},
                                     QStringList{QStringLiteral("Bells"), QStringLiteral("Choir"), QStringLiteral("choir")}})
        EXPECT_EQ(CollectSpecialInterests(items), QStringLiteral("Bells, Choir"));

    // Only the text after the "~DIR~" marker is kept, with its leading blank removed. Text without
    // the marker comes back whole, and a null string stays null.
    EXPECT_EQ(DirectionsText(QStringLiteral("Gate code 12~DIR~ Left on Main, right on Oak.")),
              QStringLiteral("Left on Main, right on Oak."));
    EXPECT_EQ(DirectionsText(QStringLiteral("Left on Main.")), QStringLiteral("Left on Main."));
    EXPECT_EQ(DirectionsText(QString()), QString());
}

TEST(PictorialTextsTest, BirthdaySlotsShowHeadSpouseAndSixDependants)
{
    DirectoryFamily f;
    f.HeadFirst = QStringLiteral("John");
    f.HeadBirth = QDate(1961, 12, 5);
    f.SpouseFirst = QStringLiteral("Mary");
    for (int i = 1; i <= 7; ++i)
        f.Dependants << DirectoryDependant{QStringLiteral("Kid%1").arg(i), {}, {}, {}, QDate(2000, i, 1), {}, {}, -1};
    // Each character measures 0.08 inch.
    const auto twelfthPerChar = [](const QString& text) { return text.size() * 0.08; };
    // Head, spouse and the first two dependants fill the first column, and the next four fill the
    // second, so the seventh dependant is not shown. Mary has no birth date and shows as her name
    // alone.
    BirthdayColumns b = FamilyPageBirthdays(f, twelfthPerChar);
    EXPECT_EQ(b.first, (QStringList{QStringLiteral("John  (12/5)"), QStringLiteral("Mary"), QStringLiteral("Kid1  (1/1)"),
                                    QStringLiteral("Kid2  (2/1)")}));
    EXPECT_EQ(b.second, (QStringList{QStringLiteral("Kid3  (3/1)"), QStringLiteral("Kid4  (4/1)"),
                                     QStringLiteral("Kid5  (5/1)"), QStringLiteral("Kid6  (6/1)")}));

    // Three names: two down the first column, one in the second; nobody stands on another.
    f.Dependants.resize(1);
    b = FamilyPageBirthdays(f, twelfthPerChar);
    EXPECT_EQ(b.first.size(), 2);
    EXPECT_EQ(b.second, QStringList{QStringLiteral("Kid1  (1/1)")});

    // A name too long for its column puts everyone down the first, which reaches the rule.
    for (QString* name : {&f.HeadFirst, &f.Dependants.first().first}) {
        const QString kept = *name;
        *name = QStringLiteral("Maximilian Augustus");
        b = FamilyPageBirthdays(f, twelfthPerChar);
        EXPECT_EQ(b.first.size(), 3);
        EXPECT_TRUE(b.second.isEmpty());
        *name = kept;
    }
}

TEST(PictorialTextsTest, PictureGridHoldsTwelveAPage)
{
    struct Case {
        int index, page;
        double x, y, centre;
    };
    // Three columns at x 0.69, 3.14 and 5.59, and four rows stepping 2.5 in down from 0.5, make
    // twelve cells a page. Index 12 starts page 1 in the first cell again.
    const Case cases[] = {{0, 0, 0.69, 0.5, 1.8},  {1, 0, 3.14, 0.5, 4.24}, {2, 0, 5.59, 0.5, 6.7},
                          {3, 0, 0.69, 3.0, 1.8},  {11, 0, 5.59, 8.0, 6.7}, {12, 1, 0.69, 0.5, 1.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const PictorialCell cell = PictorialCellOf(c.index);
        EXPECT_EQ(cell.page, c.page);
        EXPECT_NEAR(cell.x, c.x, 1e-9);
        EXPECT_NEAR(cell.y, c.y, 1e-9);
        EXPECT_NEAR(cell.centre, c.centre, 1e-9);
        // The text of every cell starts 2.0 inches below the cell's top.
        EXPECT_NEAR(cell.textTop, c.y + 2.0, 1e-9);
    }
}
