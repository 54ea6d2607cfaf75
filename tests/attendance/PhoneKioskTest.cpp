/*
 * Tests the phone-number kiosk: finding people by the last four digits of their household's home
 * phone, the on-screen keypad, ticking names to mark attendance or print tags, and the password
 * needed to close it. SetUp gives three households nearly equal phones, so a search for 1234 must
 * return exactly the people of households 2 and 3, and householdsTwoAndThree lists those people in
 * the order the kiosk shows them. runKiosk opens the kiosk from the entry window and runs a
 * driving function in place of the user. It checks that the attendance table's master link is
 * detached while the kiosk runs and is restored to the entry window's list afterwards. Each test
 * runs on every backend.
 */
#include "AttendanceSet.h"

#include "attendance/entry/AttendanceRows.h"
#include "attendance/entry/PhoneLookup.h"
#include "attendance/entry/TAttPhoneNumEntryForm.h"
#include "attendance/entry/TAttendanceUpdateForm.h"
#include "attendance/entry/TExitPasswordForm.h"
#include "core/users/DataSetUsers.h"
#include "platform/ui/DateEdit.h"
#include "support/SetUpBase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace qel::core;
using namespace qel::attendance;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using Kind = ScriptedPrompts::Kind;

namespace {

class PhoneKioskTest : public AttendanceSetTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(AttendanceSetTest);
        // Two households end alike; a third differs only in its last digit.
        setHomePhone(2, QStringLiteral("555-1234"));
        setHomePhone(3, QStringLiteral("555-777-1234"));
        setHomePhone(1, QStringLiteral("555-1235"));
    }

    void setHomePhone(qint32 familyId, const QString& phone)
    {
        qel::db::Table families(db, *schema::findTable(QStringLiteral("FamilyRecords")));
        families.open();
        ASSERT_TRUE(families.locate({QStringLiteral("Family ID Num")}, {familyId}));
        families.edit();
        families.setValue(QStringLiteral("Home Phone"), phone);
        families.post();
    }

    // The people of households 2 and 3, in last-name and goes-by order.
    QList<qint32> householdsTwoAndThree()
    {
        qel::db::Table people(db, *schema::findTable(QStringLiteral("Individuals")));
        people.open();
        QList<std::tuple<QString, QString, qint32>> rows;
        for (people.first(); !people.eof(); people.next()) {
            const qint32 family = people.value(QStringLiteral("Family ID Num")).toInt();
            if (family == 2 || family == 3)
                rows << std::tuple(people.value(QStringLiteral("Last Name")).toString(),
                                   people.value(QStringLiteral("Goes By")).toString(),
                                   people.value(QStringLiteral("Indiv ID Num")).toInt());
        }
        // Sorted case-insensitively by last name, then by goes-by name; the stable sort keeps
        // table order for exact ties, giving the order the lookup is expected to return.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            const int last = std::get<0>(a).compare(std::get<0>(b), Qt::CaseInsensitive);
            return last != 0 ? last < 0 : std::get<1>(a).compare(std::get<1>(b), Qt::CaseInsensitive) < 0;
        });
        QList<qint32> ids;
        for (const auto& row : rows)
            ids << std::get<2>(row);
        return ids;
    }

    static void type(TAttPhoneNumEntryForm& kiosk, const QString& digits)
    {
        // Each digit clicks the keypad button at its index, so the kiosk's own input handling
        // applies, including its four-digit limit.
        for (const QChar c : digits)
            kiosk.DigitButtons[c.digitValue()]->click();
    }

    static QList<qint32> listed(const TAttPhoneNumEntryForm& kiosk)
    {
        QList<qint32> ids;
        for (const PhoneMatch& match : kiosk.Matches())
            ids << match.indivId;
        return ids;
    }

    // Runs the kiosk from the entry window's "By Phone # " with `drive` in place of the user.
    void runKiosk(TAttendanceUpdateForm& entry, const std::function<void(TAttPhoneNumEntryForm&)>& drive)
    {
        bool ran = false;
        entry.ShowKiosk = [&](TAttPhoneNumEntryForm& kiosk) {
            ran = true;
            // While the kiosk is open, the attendance table has no master link to the entry
            // window's list.
            EXPECT_FALSE(dm->tbAttendance->masterLink().has_value());
            drive(kiosk);
        };
        entry.PhoneKioskClick(QStringLiteral("Mark Present"));
        ASSERT_TRUE(ran);
        // Once the kiosk closes the link is back, with the entry window's list as master.
        ASSERT_TRUE(dm->tbAttendance->masterLink().has_value());
        EXPECT_EQ(dm->tbAttendance->masterLink()->master, &entry.SQLAttIndivInfo());
    }
};

TEST_P(PhoneKioskTest, FindsTheHouseholdsWhosePhoneEndsInTheDigits)
{
    EXPECT_EQ([&] {
        QList<qint32> ids;
        for (const PhoneMatch& m : FindByPhoneEnding(db, QStringLiteral("1234")))
            ids << m.indivId;
        return ids;
    }(), householdsTwoAndThree());
    EXPECT_TRUE(FindByPhoneEnding(db, QStringLiteral("9999")).isEmpty());
    // Digits in the middle of a phone are no ending; and only four digits are an ending at all.
    EXPECT_TRUE(FindByPhoneEnding(db, QStringLiteral("5551")).isEmpty());
    // Three or five digits, a letter, or punctuation all give an empty result rather than an
    // error.
    for (const char* wrong : {"123", "12345", "12a4", "'; -"})
        EXPECT_TRUE(FindByPhoneEnding(db, QString::fromLatin1(wrong)).isEmpty()) << wrong;
}

TEST_P(PhoneKioskTest, KeypadTakesFourDigitsAndFindExplainsWhatIsMissing)
{
    auto entry = openEntryForm();
    TAttPhoneNumEntryForm kiosk(*entry, db);
    kiosk.BackspaceButton->click(); // on an empty box: nothing
    EXPECT_EQ(kiosk.pnEdit->text(), QString());
    type(kiosk, QStringLiteral("123"));
    kiosk.FindButton->click();
    EXPECT_EQ(prompts.lastText(), QString::fromLatin1(TAttPhoneNumEntryForm::Need4DigitsText));
    type(kiosk, QStringLiteral("45"));  // the fifth digit is refused
    EXPECT_EQ(kiosk.pnEdit->text(), QStringLiteral("1234"));
    kiosk.BackspaceButton->click();
    EXPECT_EQ(kiosk.pnEdit->text(), QStringLiteral("123"));
    type(kiosk, QStringLiteral("9"));
    kiosk.FindButton->click();
    EXPECT_EQ(prompts.lastText(), QString::fromLatin1(TAttPhoneNumEntryForm::NoMatchText));
    EXPECT_EQ(kiosk.pnNamesList->count(), 0);
    // Typing into the box takes digits only.
    kiosk.ClearButton->click();
    // Non-digit keys typed into the box are dropped, which leaves 1234.
    QTest::keyClicks(kiosk.pnEdit, QStringLiteral("12x3'4"));
    EXPECT_EQ(kiosk.pnEdit->text(), QStringLiteral("1234"));
    kiosk.FindButton->click();
    EXPECT_EQ(listed(kiosk), householdsTwoAndThree());
    // Only the two warnings above appear as information prompts; the successful find adds none.
    EXPECT_EQ(prompts.count(Kind::Information), 2);
}

TEST_P(PhoneKioskTest, TwoTickedMembersGetTwoRowsAndTwoMarks)
{
    auto entry = openEntryForm();
    const QList<qint32> expected = householdsTwoAndThree();
    // At least four people are needed, because positions 0 to 3 are ticked.
    ASSERT_GE(expected.size(), 4);
    QList<int> before;
    for (const qint32 id : expected)
        before << attendanceRows(id);
    runKiosk(*entry, [&](TAttPhoneNumEntryForm& kiosk) {
        EXPECT_EQ(kiosk.MarkAttendanceButton->text(), QStringLiteral("Mark Present"));
        type(kiosk, QStringLiteral("1234"));
        kiosk.FindButton->click();
        // Mark stays disabled until a name is ticked.
        EXPECT_FALSE(kiosk.MarkAttendanceButton->isEnabled());
        kiosk.NamesListClick(1);
        kiosk.NamesListClick(3);
        kiosk.NamesListClick(0);
        kiosk.NamesListClick(0); // ticked and unticked again
        EXPECT_TRUE(kiosk.MarkAttendanceButton->isEnabled());
        kiosk.MarkAttendanceButton->click();
        EXPECT_EQ(kiosk.pnNamesList->count(), 0);
        EXPECT_EQ(kiosk.pnEdit->text(), QString());
        EXPECT_FALSE(kiosk.MarkAttendanceButton->isEnabled());
    });
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(attendanceRows(expected[i]) - before[i], (i == 1 || i == 3) ? 1 : 0) << i;
    const QList<MarkedRow> marked = MarkedAt(db, Sunday, Church);
    ASSERT_EQ(marked.size(), 2);
    EXPECT_EQ(entry->MarkedNamesList->count(), 2);
    // Each marked entry is listed as person id, slash, attendance row id, in the order MarkedAt
    // returns them.
    EXPECT_EQ(entry->MarkedIDs(), (QStringList{QStringLiteral("%1/%2").arg(marked[0].indivId).arg(marked[0].attId),
                                              QStringLiteral("%1/%2").arg(marked[1].indivId).arg(marked[1].attId)}));
}

TEST_P(PhoneKioskTest, AMemberMarkedAlreadyIsToldAndTheOthersTickedAreMarked)
{
    auto entry = openEntryForm();
    const QList<qint32> household = householdsTwoAndThree();
    ASSERT_GE(household.size(), 4);
    // household[1] is marked beforehand for the same date and event.
    AppendAttendance(*dm->tbAttendance, Sunday, Church, household[1]);
    const int first = attendanceRows(household[1]);
    const int second = attendanceRows(household[3]);
    runKiosk(*entry, [&](TAttPhoneNumEntryForm& kiosk) {
        type(kiosk, QStringLiteral("1234"));
        kiosk.FindButton->click();
        kiosk.NamesListClick(1);
        kiosk.NamesListClick(3);
        kiosk.MarkAttendanceButton->click();
    });
    EXPECT_EQ(attendanceRows(household[1]), first);
    EXPECT_EQ(attendanceRows(household[3]), second + 1);
    EXPECT_EQ(entry->MarkedNamesList->count(), 1);
    // One prompt names the person already marked, and the others are marked without any prompt.
    EXPECT_EQ(prompts.count(Kind::Information), 1);
    EXPECT_TRUE(prompts.lastText().endsWith(QStringLiteral(" is already marked present for Church on 3/15/2009")))
        << qPrintable(prompts.lastText());
}

TEST_P(PhoneKioskTest, TagOnlyWritesNoRowAndTheKioskNeedsADateAndEvent)
{
    auto entry = openEntryForm();
    // "Print name tag only"; without a label printer the tags go to the preview: the household's
    // tags in one preview, a page each, so that they make one file.
    entry->MarkMode = false;
    entry->NameTagMode = true;
    QList<int> previewedPages;
    // Only the page count of each preview is kept: the three ticked people give one three-page
    // document, then the single person gives a one-page document.
    entry->PreviewLabel = [&previewedPages](std::shared_ptr<const qel::report::ReportDocument> tags, const QString&) {
        previewedPages << tags->pageCount();
    };
    runKiosk(*entry, [&](TAttPhoneNumEntryForm& kiosk) {
        type(kiosk, QStringLiteral("1234"));
        kiosk.FindButton->click();
        kiosk.NamesListClick(0);
        kiosk.NamesListClick(2);
        kiosk.NamesListClick(3);
        kiosk.MarkAttendanceButton->click();
        // One ticked person, one tag.
        type(kiosk, QStringLiteral("1234"));
        kiosk.FindButton->click();
        kiosk.NamesListClick(1);
        kiosk.MarkAttendanceButton->click();
    });
    EXPECT_TRUE(MarkedAt(db, Sunday, Church).isEmpty());
    EXPECT_EQ(previewedPages, (QList<int>{3, 1}));

    // Clearing the event makes the kiosk refuse to open; the master link was never detached and
    // stays on the entry window's list.
    entry->EventCombo->setEditText(QString());
    entry->ShowKiosk = [](TAttPhoneNumEntryForm&) { ADD_FAILURE() << "the kiosk opened without an event"; };
    entry->PhoneKioskClick(QStringLiteral("Mark Present"));
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You must select both a date and an event\rto mark attendance by "
                                                 "phone number!"));
    EXPECT_EQ(dm->tbAttendance->masterLink()->master, &entry->SQLAttIndivInfo());
}

TEST_P(PhoneKioskTest, ExitNeedsTheLoggedInUsersPasswordInEitherCase)
{
    auto entry = openEntryForm();
    {
        // A set without a login closes at once.
        TAttPhoneNumEntryForm kiosk(*entry, db);
        // FormClose returns whether the kiosk may close.
        EXPECT_TRUE(kiosk.FormClose());
    }
    DataSetUsers(db).addUser(QStringLiteral("Usher"), QStringLiteral("Lobby"), QStringLiteral("Full Access"));
    const auto check = [&](const QString& typed) {
        // Asks the data set's users whether the typed text logs in the user added above.
        return DataSetUsers(db).verifyLogin(QStringLiteral("Usher"), typed).has_value();
    };
    struct Case {
        const char* typed;
        std::optional<Answer> afterWrong; // the answer to "Invalid Password! Try again!"
        int result;                       // -1: the dialog stays open
    };
    // The first two cases differ only in letter case and both are accepted. A wrong password
    // brings a prompt: answering Ok keeps the dialog open with the box cleared, while Cancel
    // rejects it.
    for (const Case& c : {Case{"LOBBY", {}, QDialog::Accepted}, Case{"lobby", {}, QDialog::Accepted},
                          Case{"lobb", Answer::Ok, -1}, Case{"wrong", Answer::Cancel, QDialog::Rejected}}) {
        prompts.clear();
        TExitPasswordForm password(check);
        // No pause after a wrong password, so the test does not have to wait.
        password.WrongPasswordPause = std::chrono::milliseconds(0);
        // The result is set to -1 first, so that a dialog that neither accepts nor rejects can be
        // told apart from both outcomes.
        password.setResult(-1);
        if (c.afterWrong)
            prompts.thenAnswer(*c.afterWrong, QString::fromLatin1(TExitPasswordForm::InvalidText));
        password.PWEdit->setText(QString::fromLatin1(c.typed));
        password.AcceptClick();
        EXPECT_EQ(password.result(), c.result) << c.typed;
        EXPECT_EQ(password.PWEdit->text(), c.afterWrong ? QString() : QString::fromLatin1(c.typed)) << c.typed;
        // Every scripted answer must have been used.
        EXPECT_FALSE(prompts.pending());
    }
    // With a login the close box asks; a refused password keeps the kiosk open.
    entry->LoggedInUser = QStringLiteral("Usher");
    TAttPhoneNumEntryForm kiosk(*entry, db);
    int asked = 0;
    // The first ask is refused and the second accepted, so the first close is refused and the
    // second is allowed.
    kiosk.AskExitPassword = [&] { return ++asked == 2; };
    EXPECT_FALSE(kiosk.FormClose());
    EXPECT_TRUE(kiosk.FormClose());
}

} // namespace

QEL_ON_EVERY_BACKEND(PhoneKioskTest);
