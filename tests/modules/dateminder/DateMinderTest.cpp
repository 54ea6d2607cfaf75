/*
 * Tests the date minder in two parts. First, a table of dates checks the day on which the listing
 * ends. Then fixture tests, run on every backend, insert people into Individuals, open
 * TDateFlagsForm on a fixed today and read the names back from its Results query, or save
 * TPreferencesForm values and reread them from the data path. The fixture sets the caption of user
 * date 2 in SetUp, before any form is built, so that each test can look for "Confirmed" in the
 * date combo, the grid header and the prefs dialog. Each window reads its results only after
 * FormShow has run.
 */
#include "members/MembersDataModule.h"

#include "core/settings/TPreferences.h"
#include "modules/dateminder/DateMinder.h"
#include "modules/dateminder/TDateFlagsForm.h"
#include "modules/dateminder/TDateFlagsPrefsForm.h"
#include "platform/db/Query.h"
#include "platform/ui/DataTableModel.h"
#include "support/CheckedModels.h"
#include "support/SetUpBase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace qel::core;
using namespace qel::modules;

namespace {

// The expected ending day is today's day plus the count, held to the last day of today's month.
// For example, 25 December + 14 = 39 becomes 31, and 20 February 2009 + 10 = 30 becomes 28. A
// negative count gives a day before today: 10 - 4 = 6, and 2 - 365 = -363.
TEST(MinderEndingDay, StopsAtTheEndOfTodaysMonth)
{
    struct Case {
        QDate today;
        int days;
        int ending;
    };
    const Case cases[] = {
        {QDate(2009, 12, 25), 14, 31}, // never runs into January
        {QDate(2008, 2, 20), 10, 29},  // leap year
        {QDate(2009, 2, 20), 10, 28},
        {QDate(2009, 4, 28), 5, 30},
        {QDate(2009, 3, 3), 0, 3},     // today only
        {QDate(2009, 3, 10), -4, 6},   // before the start: nobody
        {QDate(2009, 3, 2), -365, -363},
    };
    // The date and count are streamed into the failure message so that a failing row of the table
    // can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(MinderEndingDay(c.today, c.days), c.ending) << qPrintable(c.today.toString(Qt::ISODate)) << " + " << c.days;
}

class DateMinderTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        // Every window and dialog below reads this caption from the shared preferences.
        preferences.setUserFieldCaptions(TPreferences::ufUserDate2, QStringLiteral("Confirmed"));
    }

    // Each person goes into family 2, and Goes By repeats the first name. The date column is
    // spliced into the SQL text after quoting by the dialect, while the values are bound. A null
    // QVariant stores no date.
    void addPerson(const QString& last, const QString& first, const QString& field, const QVariant& date)
    {
        db.exec(QStringLiteral("INSERT INTO \"Individuals\" (\"Family ID Num\", \"Last Name\", \"First Name\", "
                               "\"Goes By\", %1) VALUES (2, ?, ?, ?, ?)")
                    .arg(qel::db::Dialect::quote(field)),
                {last, first, first, date});
    }

    // Walks Results from its first row and builds "Last,First" strings in query order, so the
    // expectations check both membership and order.
    QStringList shown(TDateFlagsForm& window)
    {
        QStringList names;
        qel::db::Query& q = window.Results();
        for (q.first(); !q.eof(); q.next())
            names << q.value(QStringLiteral("Last Name")).toString() + QLatin1Char(',') + q.value(QStringLiteral("First Name")).toString();
        return names;
    }

    // Passed by reference to each form and dialog, so values set in a test are the ones the
    // windows read.
    TPreferences preferences;
};

TEST_P(DateMinderTest, ListsTheDayEveryYearAndLeavesOutPeopleWithoutTheDate)
{
    addPerson(QStringLiteral("Marsh"), QStringLiteral("Ida"), QStringLiteral("Birth"), QStringLiteral("1950-03-03"));
    addPerson(QStringLiteral("adams"), QStringLiteral("Ray"), QStringLiteral("Birth"), QStringLiteral("2001-03-05"));
    addPerson(QStringLiteral("Cole"), QStringLiteral("Una"), QStringLiteral("Birth"), QStringLiteral("1961-04-03"));
    addPerson(QStringLiteral("Ford"), QStringLiteral("Al"), QStringLiteral("Birth"), QVariant());
    // The empty date of the older sets falls on 30 December, and is still no date.
    addPerson(QStringLiteral("Gray"), QStringLiteral("Bo"), QStringLiteral("Birth"), QStringLiteral("1899-12-30"));
    addPerson(QStringLiteral("Hale"), QStringLiteral("Cy"), QStringLiteral("Birth"), QStringLiteral("1970-12-30"));

    // With birth as the default and a count of 2, the window opens on March 3 to 3 + 2 = 5. This
    // picks up Ida (3 March) and Ray (5 March), but not Una (April), Ford (no date) or the
    // December rows.
    preferences.setDateMinderDefaultDate(dkBirth);
    preferences.setDateMinderDays(dkBirth, 2);
    // Two years with different weekdays show that only the month and day of a stored date count,
    // never its year.
    for (int year : {2009, 2026}) {
        TDateFlagsForm window(db, preferences, nullptr, QDate(year, 3, 3));
        const qel::test::CheckedModels checked(window);
        window.FormShow();
        // The month combo is zero-based from January, so index 2 is March.
        EXPECT_EQ(window.MonthCombo->currentIndex(), 2);
        EXPECT_EQ(window.StartDayEdit->value(), 3);
        EXPECT_EQ(window.EndDayEdit->value(), 5);
        // Case plays no part in the order.
        EXPECT_EQ(shown(window), (QStringList{QStringLiteral("adams,Ray"), QStringLiteral("Marsh,Ida")})) << year;
    }

    TDateFlagsForm window(db, preferences, nullptr, QDate(2009, 3, 3));
    const qel::test::CheckedModels checked(window);
    window.FormShow();
    // Any month and days, typed, then "Refresh view".
    window.MonthCombo->setFocus();
    // Index 11 selects December. The day range 1 to 31 then takes in both 30 December rows, yet
    // only Hale is expected.
    window.MonthCombo->setCurrentIndex(11);
    window.StartDayEdit->selectAll();
    QTest::keyClicks(window.StartDayEdit, QStringLiteral("1"));
    window.EndDayEdit->selectAll();
    QTest::keyClicks(window.EndDayEdit, QStringLiteral("31"));
    window.RefreshButtonClick();
    EXPECT_EQ(shown(window), QStringList{QStringLiteral("Hale,Cy")});

    // Letters do not go into a day box.
    window.EndDayEdit->selectAll();
    // The letter is refused by the spin box, so the typed "3" is the whole value.
    QTest::keyClicks(window.EndDayEdit, QStringLiteral("3x"));
    EXPECT_EQ(window.EndDayEdit->value(), 3);
}

// Today is 10 June. Anniversary has a count of -3, so the ending day is 10 - 3 = 7, before the
// start, and nobody is listed even though Jo's anniversary is today.
TEST_P(DateMinderTest, ANegativeCountListsNobodyAndAUserDateShowsItsCaption)
{
    addPerson(QStringLiteral("Marsh"), QStringLiteral("Ida"), QStringLiteral("User Date 2"), QStringLiteral("1990-06-10"));
    addPerson(QStringLiteral("Marsh"), QStringLiteral("Jo"), QStringLiteral("Anniversary"), QStringLiteral("1990-06-10"));
    preferences.setDateMinderDefaultDate(dkAnniversary);
    preferences.setDateMinderDays(dkAnniversary, -3);
    preferences.setDateMinderDays(dkUserDate2, 4);

    TDateFlagsForm window(db, preferences, nullptr, QDate(2009, 6, 10));
    const qel::test::CheckedModels checked(window);
    window.FormShow();
    EXPECT_EQ(window.DateCombo->currentText(), QStringLiteral("Anniversary"));
    EXPECT_TRUE(shown(window).isEmpty());

    // Switching the date kind takes that kind's own count, 4, so the end day becomes 10 + 4 = 14,
    // and the list is rerun for the User Date 2 column.
    window.DateCombo->setCurrentIndex(dkUserDate2);
    EXPECT_EQ(window.DateCombo->currentText(), QStringLiteral("Confirmed"));
    EXPECT_EQ(window.EndDayEdit->value(), 14);
    EXPECT_EQ(shown(window), QStringList{QStringLiteral("Marsh,Ida")});
    auto* model = window.Grid->model();
    // Column 4 of the grid is the date column for the chosen kind, headed by its caption.
    EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Confirmed"));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Last Name"));
}

TEST_P(DateMinderTest, PreferencesKeepTheNineValuesInTheSharedRecord)
{
    TDateFlagsPrefsForm dialog(preferences);
    EXPECT_EQ(dialog.DefaultDateCombo->itemText(dkUserDate2), QStringLiteral("Confirmed"));
    dialog.DefaultDateCombo->setCurrentIndex(dkJoining);
    for (int kind = 0; kind < DateKindCount; ++kind) {
        QSpinBox* days = dialog.DaysEdits[size_t(kind)];
        days->selectAll();
        // Each kind's box first gets kind * 10 - 20, which gives -20, -10, 0 and so on. Boxes 0
        // and 1 are typed over just below.
        QTest::keyClicks(days, QString::number(kind * 10 - 20));
    }
    // Only whole numbers in range go in.
    dialog.DaysEdits[0]->selectAll();
    // The dot is refused and the digits after it are kept, so "7.5" becomes 75.
    QTest::keyClicks(dialog.DaysEdits[0], QStringLiteral("7.5"));
    dialog.DaysEdits[1]->selectAll();
    // The third 9 is refused, leaving 99.
    QTest::keyClicks(dialog.DaysEdits[1], QStringLiteral("999"));
    ASSERT_TRUE(dialog.SaveFlagsButtonClick());

    // A fresh TPreferences loads from disk, so these checks see what was saved, not the dialog's
    // copy.
    TPreferences reread;
    ASSERT_TRUE(reread.LoadPreferences(Program().DataPath));
    EXPECT_EQ(reread.DateMinderDefaultDate(), dkJoining);
    EXPECT_EQ(reread.DateMinderDays(0), 75);
    EXPECT_EQ(reread.DateMinderDays(1), 99);
    for (int kind = 2; kind < DateKindCount; ++kind)
        EXPECT_EQ(reread.DateMinderDays(kind), kind * 10 - 20) << kind;
    // The bytes sit at 1020 to 1037, little-endian.
    EXPECT_EQ(reread.record().int16(1020), dkJoining);
    // 50 is kind 7's value, 7 * 10 - 20.
    EXPECT_EQ(reread.record().int16(1036), 50);
}

} // namespace

QEL_ON_EVERY_BACKEND(DateMinderTest);
