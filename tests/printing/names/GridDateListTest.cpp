/*
 * Tests the attendance-grid date list: its starting state, filling a range day by day or week by
 * week up to 30 dates, adding, removing and clearing single dates, and saving and retrieving .AGR
 * files. Each test builds its own list. The file tests point Program().DataPath at a temporary
 * folder and queue each save or open choice with ScriptedPrompts before the click that shows the
 * prompt. The same button saves when the list holds dates and retrieves when it is empty, as its
 * caption says. Expected list entries come from text() below, not from the list's own formatter.
 */
#include "core/ProgramState.h"
#include "printing/names/GridDateList.h"

#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;
using qel::test::readFile;
using qel::test::ScriptedPrompts;
using qel::test::writeFile;
using Interval = GridDateList::Interval;

namespace {

// 4 January 2026 is a Sunday, so weekly steps of 7 days from it stay on Sundays; every filled
// range here starts at it.
const QDate Sunday(2026, 1, 4);

// A date as the list shows it (the short date of the C locale), written out here rather than
// made by the formatter the list uses.
QString text(const QDate& date)
{
    // No leading zeros, so Sunday shows as "1/4/2026".
    return date.toString(QStringLiteral("M/d/yyyy"));
}

} // namespace

// A new list has nothing to save, so its button offers Retrieve.
TEST(GridDateListTest, ThePickersStartAtTodayAndTheButtonRetrieves)
{
    const GridDateList list;
    EXPECT_EQ(list.FromDate(), QDate::currentDate());
    EXPECT_EQ(list.ToDate(), QDate::currentDate());
    EXPECT_EQ(list.SaveButtonCaption(), QStringLiteral("Retrieve"));
    EXPECT_TRUE(list.Dates().isEmpty());
}

TEST(GridDateListTest, FillAddsTheRangeUpToThirtyDatesAndTellsWhenTheRangeHoldsMore)
{
    struct Case {
        const char* what;
        Interval interval;
        QDate to;
        int count;
        // Empty when the fill keeps the whole range and no message is expected.
        std::optional<int> rangeCount;  // the count of the message
    };
    // Traced: Sunday plus 29*7 = 203 days gives the dates at 0, 7, …, 203 days, 30 in all, so
    // there is no message; plus 210 days gives 31, so 30 are kept and the message counts 31; plus
    // 13 days gives Sunday and Sunday+7 only; a last date before the first still gives the first
    // alone; 730 days on holds 731 daily dates.
    const Case cases[] = {
        {"29 weeks on: 30 Sundays", Interval::Weekly, Sunday.addDays(29 * 7), 30, std::nullopt},
        {"30 weeks on: 31 Sundays", Interval::Weekly, Sunday.addDays(30 * 7), 30, 31},
        {"a Saturday ends the weeks before it", Interval::Weekly, Sunday.addDays(13), 2, std::nullopt},
        {"a last date before the first", Interval::Weekly, Sunday.addDays(-10), 1, std::nullopt},
        {"the same day", Interval::Daily, Sunday, 1, std::nullopt},
        {"ten days", Interval::Daily, Sunday.addDays(9), 10, std::nullopt},
        {"two years of days", Interval::Daily, Sunday.addDays(730), 30, 731},
        {"custom", Interval::Custom, Sunday.addDays(30), 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridDateList list;
        list.GridDateFromEditChange(Sunday);
        list.GridDateToEditChange(c.to);
        // A message comes back only when the range holds more dates than the list keeps.
        const std::optional<QString> message = list.GridFillButtonClick(c.interval);
        ASSERT_EQ(list.Dates().size(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(list.Dates().first(), text(Sunday));
            const int step = c.interval == Interval::Weekly ? 7 : 1;
            // The last kept date is the first plus (count - 1) steps; for the 30-week case that is
            // Sunday plus 29*7 = 203 days.
            EXPECT_EQ(list.Dates().last(), text(Sunday.addDays(qint64(c.count - 1) * step)));
        }
        // Even the custom case, which adds no date, leaves the button on Save.
        EXPECT_EQ(list.SaveButtonCaption(), QStringLiteral("Save"));
        ASSERT_EQ(message.has_value(), c.rangeCount.has_value());
        if (message) {
            // Lines of the message are broken with a bare carriage return.
            EXPECT_TRUE(message->startsWith(QStringLiteral("You cannot select more than 30 dates for an\rattendance grid.")));
            // It says how many dates it kept.
            EXPECT_TRUE(message->endsWith(
                QStringLiteral("\r\rThe range holds %1 dates: the first 30 are in the list.").arg(*c.rangeCount)));
        }
    }
}

TEST(GridDateListTest, AddRemoveAndClearKeepTheLimitAndTheButtonsCaption)
{
    GridDateList list;
    list.GridDateFromEditChange(Sunday);
    for (int i = 0; i < GridDateList::MaxDates; ++i)
        EXPECT_FALSE(list.DateAddButtonClick());
    EXPECT_EQ(list.SaveButtonCaption(), QStringLiteral("Save"));
    const std::optional<QString> full = list.DateAddButtonClick();
    ASSERT_TRUE(full);
    // Add stops at the limit Fill keeps to, and says the list holds it.
    EXPECT_TRUE(full->endsWith(QStringLiteral("The list holds its 30 dates: the date was not added.")));
    EXPECT_EQ(list.Dates().size(), GridDateList::MaxDates);

    // Neither -1 nor 30 is an index of a 30-date list, so neither removes anything; index 0 then
    // removes one date.
    list.DateRemoveButtonClick(-1);  // nothing chosen
    list.DateRemoveButtonClick(30);
    EXPECT_EQ(list.Dates().size(), GridDateList::MaxDates);
    list.DateRemoveButtonClick(0);
    EXPECT_EQ(list.Dates().size(), GridDateList::MaxDates - 1);

    // Going to Weekly keeps the dates already listed, and going to Custom empties the list.
    list.GridIntervalComboChange(Interval::Weekly);
    EXPECT_EQ(list.Dates().size(), GridDateList::MaxDates - 1);
    list.GridIntervalComboChange(Interval::Custom);
    EXPECT_TRUE(list.Dates().isEmpty());
    list.DateAddButtonClick();
    // After Clear the list is empty and the button goes back to Retrieve.
    list.GridClearButtonClick();
    EXPECT_TRUE(list.Dates().isEmpty());
    EXPECT_EQ(list.SaveButtonCaption(), QStringLiteral("Retrieve"));
}

TEST(GridDateListTest, AGridFileComesBackAsItWasWrittenAndABadOneChangesNothing)
{
    qel::test::TempFolder folder;
    // The trailing slash makes DataPath a folder prefix; the save prompt starts there.
    Program().DataPath = folder.path() + QLatin1Char('/');
    ScriptedPrompts prompts;
    GridDateList list;
    list.GridDateFromEditChange(Sunday);
    list.GridDateToEditChange(Sunday.addDays(21));
    // Sunday to Sunday+21 weekly gives the four Sundays at 0, 7, 14 and 21 days.
    list.GridFillButtonClick(Interval::Weekly);
    const QStringList filled = list.Dates();

    // Save: the file gets the extension and one date a line.
    prompts.thenChooseSaveFile(folder.file(QStringLiteral("Easter")));
    list.GridSaveButtonClick();
    // The chosen name had no extension, so the saved file gets ".AGR" added.
    const QString path = folder.file(QStringLiteral("Easter.AGR"));
    // Every line, the last included, ends in CR LF, and the bytes are Latin-1.
    EXPECT_EQ(readFile(path), (filled.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    EXPECT_EQ(prompts.shown().back().filters, QStringLiteral("Attendance Grid files (*.AGR)"));
    EXPECT_EQ(prompts.shown().back().start, Program().DataPath.str());

    // Retrieve, then Save: the same lines.
    list.GridClearButtonClick();
    prompts.thenChooseOpenFile(path);
    // With the list empty, the button retrieves from the chosen file.
    list.GridSaveButtonClick();
    EXPECT_EQ(list.Dates(), filled);
    EXPECT_EQ(list.SaveButtonCaption(), QStringLiteral("Save"));
    const QString copy = folder.file(QStringLiteral("Copy.AGR"));
    // A successful save returns no message, and the copy matches the first file byte for byte.
    EXPECT_FALSE(list.SaveToFile(copy));
    EXPECT_EQ(readFile(copy), readFile(path));

    // A cancelled choice changes nothing.
    list.GridClearButtonClick();
    prompts.thenChooseOpenFile(std::nullopt);
    list.GridSaveButtonClick();
    EXPECT_TRUE(list.Dates().isEmpty());

    // A file that is no grid file, or cannot be read, leaves the list as it was.
    list.GridFillButtonClick(Interval::Daily);
    const QStringList before = list.Dates();
    const QString bad = folder.file(QStringLiteral("Bad.AGR"));
    // The first line is a good date, yet the whole file is refused: no date of it is added.
    ASSERT_TRUE(writeFile(bad, "1/4/2026\r\nnot a date\r\n"));
    const auto refused = list.RetrieveFromFile(bad);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->error);
    EXPECT_TRUE(refused->text.contains(QStringLiteral("\"not a date\" is no date")));
    EXPECT_EQ(list.Dates(), before);
    // A file that cannot be opened is also reported as an error.
    EXPECT_TRUE(list.RetrieveFromFile(folder.file(QStringLiteral("Missing.AGR")))->error);
    EXPECT_EQ(list.Dates(), before);

    // A file of more than 30 dates gives its first 30.
    QByteArray many;
    // These lines end in a bare LF, which retrieval accepts as well.
    for (int i = 0; i < 35; ++i)
        many += text(Sunday.addDays(i)).toLatin1() + "\n";
    const QString long_ = folder.file(QStringLiteral("Long.AGR"));
    ASSERT_TRUE(writeFile(long_, many));
    const auto notice = list.RetrieveFromFile(long_);
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->error);
    // Keeping only the first 30 dates is a notice, not an error.
    EXPECT_TRUE(notice->text.endsWith(QStringLiteral("The file holds 35 dates: the first 30 are in the list.")));
    EXPECT_EQ(list.Dates().size(), GridDateList::MaxDates);
    // Of dates 0 to 34 days on, the last kept is Sunday+29.
    EXPECT_EQ(list.Dates().last(), text(Sunday.addDays(29)));
}

TEST(GridDateListTest, TwoDigitYearsInAGridFileAreYearsGoneBy)
{
    qel::test::TempFolder folder;
    ScriptedPrompts prompts;
    const QString path = folder.file(QStringLiteral("Typed.AGR"));
    // 1 March of the current year, written below with its two-digit year, must read back as this
    // year.
    const QDate thisYear(QDate::currentDate().year(), 3, 1);
    // "1/2/45" must read as 1945, not 2045.
    ASSERT_TRUE(writeFile(path, "1/2/45\r\n" + QByteArray::number(thisYear.month()) + "/1/"
                                    + QByteArray::number(thisYear.year() % 100).rightJustified(2, '0') + "\r\n"));
    GridDateList list;
    // A file read without trouble returns no message.
    EXPECT_FALSE(list.RetrieveFromFile(path));
    EXPECT_EQ(list.Dates(), QStringList({text(QDate(1945, 1, 2)), text(thisYear)}));
    // Values() gives the same dates as QDate values, in list order.
    EXPECT_EQ(list.Values(), QList<QDate>({QDate(1945, 1, 2), thisYear}));
}
