/*
 * Tests the logout interval from three sides: the interval file, the dialog that picks an
 * interval, and the idle timer that raises applicationIdle. LogoutTimerTest points the program's
 * system folder at a temporary folder, so ReadLogoutInterval and SaveLogoutInterval work on a file
 * that writeBytes and bytes set and inspect as raw bytes. The dialog tests read the interval from
 * Companions() in FormActivate and write it back through SaveButtonClick. IdleTimerTest gives the
 * timer a clock that returns `now`, so each check() sees only the time the test added by hand. A
 * spy counts the raised signals.
 */
#include "companions/CompanionsState.h"
#include "companions/IdleLogoutTimer.h"
#include "companions/LogoutInterval.h"
#include "companions/TLogoutTimerForm.h"
#include "core/ProgramState.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::companions;

namespace {

class LogoutTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Program().SystemDir = folder.path() + QLatin1Char('/');
    }

    QString path() const { return folder.file(QStringLiteral("QELLogOutTimer.ZRV")); }
    void writeBytes(const QByteArray& bytes) const
    {
        QFile file(path());
        // A fatal assertion in a helper returns only from the helper, so the calling test goes on
        // and then fails on its expectations.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray bytes() const
    {
        QFile file(path());
        // A missing or unreadable file reads as an empty array, so a comparison fails instead of
        // the test stopping.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    qel::test::TempFolder folder;
};

TEST_F(LogoutTimerTest, FileHoldsOneLittleEndianIntervalAndATooShortOneIsTheShortestChoice)
{
    struct Case {
        QByteArray file;
        qint32 interval;
    };
    // Each case writes the whole file anew, because WriteOnly truncates it, then reads it. The
    // cases run in order on the same file.
    const Case cases[] = {
        {QByteArray::fromHex("e0930400"), 300000},
        {QByteArray::fromHex("801a0600"), 400000},     // no item offers it, yet it is a time
        {QByteArray::fromHex("00000000"), 0},          // "never", as chosen
        {QByteArray::fromHex("20bf0200"), 180000},     // the shortest choice itself
        // Below the shortest choice is damage, yet a logout was asked for: 1 ms would log out
        // after every login, "never" would leave the desk logged in; the shortest choice is read.
        {QByteArray::fromHex("1fbf0200"), 180000},
        {QByteArray::fromHex("01000000"), 180000},
        {QByteArray::fromHex("40e20100"), 180000},
        {QByteArray::fromHex("ffffffff"), 180000},
        {QByteArray::fromHex("00000080"), 180000},
        {QByteArray::fromHex("e0930400ffff"), 300000}, // only the first record counts
        {QByteArray::fromHex("e093"), 0},              // shorter than a record
        {QByteArray(), 0},
    };
    for (const Case& c : cases) {
        writeBytes(c.file);
        ReadLogoutInterval();
        // The two short-file cases follow cases that left 300000 in place, so a result of 0 shows
        // the read resets the interval rather than keeping the old value.
        EXPECT_EQ(Companions().LogoutInterval, c.interval) << c.file.toHex().toStdString();
    }
    QFile::remove(path());
    // With no file at all the read gives 0, even though 5 was held before.
    Companions().LogoutInterval = 5;
    ReadLogoutInterval();
    EXPECT_EQ(Companions().LogoutInterval, 0);

    // 1800000 ms is the value the dialog test gets from item 6; here it goes straight to the file.
    Companions().LogoutInterval = 1800000;
    ASSERT_TRUE(SaveLogoutInterval());
    EXPECT_EQ(bytes(), QByteArray::fromHex("40771b00"));
}

// A file of 1 ms shows as the shortest choice and is saved back as it, never as "never".
TEST_F(LogoutTimerTest, ATooShortIntervalIsShownAndSavedAsTheShortestChoice)
{
    qel::test::ScriptedPrompts prompts;
    writeBytes(QByteArray::fromHex("01000000"));
    ReadLogoutInterval();
    TLogoutTimerForm dialog(TLogoutTimerForm::LookupHelp);
    dialog.FormActivate();
    // The read has already raised 1 ms to 180000, so activation finds the "3 minutes" item.
    EXPECT_EQ(dialog.TimerCombo->currentText(), QStringLiteral("3 minutes"));
    dialog.SaveButtonClick();
    EXPECT_EQ(Companions().LogoutInterval, 180000);
    EXPECT_EQ(bytes(), QByteArray::fromHex("20bf0200"));
}

TEST_F(LogoutTimerTest, DialogShowsTheStoredChoiceAndSavesOnlyWhatWasChosen)
{
    qel::test::ScriptedPrompts prompts;
    TLogoutTimerForm dialog(TLogoutTimerForm::LookupHelp);

    Companions().LogoutInterval = 300000;
    dialog.FormActivate();
    EXPECT_EQ(dialog.TimerCombo->currentText(), QStringLiteral("5 minutes"));

    // A value no item offers: the design text, nothing selected, and Save writes it back unchanged.
    Companions().LogoutInterval = 400000;
    dialog.FormActivate();
    // An interval that no item offers selects nothing. The combo then shows its design text, which
    // matches item 0's text.
    EXPECT_EQ(dialog.TimerCombo->currentIndex(), -1);
    EXPECT_EQ(dialog.TimerCombo->currentText(), QStringLiteral("No disconnect / not on a network"));
    dialog.SaveButtonClick();
    EXPECT_EQ(Companions().LogoutInterval, 400000);
    EXPECT_EQ(bytes(), QByteArray::fromHex("801a0600"));

    dialog.FormActivate();
    // Item 6 is the 1800000 ms choice. The save stores that and not the unlisted 400000.
    dialog.TimerCombo->setCurrentIndex(6);
    dialog.SaveButtonClick();
    EXPECT_EQ(Companions().LogoutInterval, 1800000);
    EXPECT_EQ(bytes(), QByteArray::fromHex("40771b00"));

    Companions().LogoutInterval = 0;
    dialog.FormActivate();
    EXPECT_EQ(dialog.TimerCombo->currentText(), QStringLiteral("No disconnect / not on a network"));
    // A stored 0 shows the same text as an unlisted value, but only 0 selects index 0.
    EXPECT_EQ(dialog.TimerCombo->currentIndex(), 0);
}

class IdleTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures `this` and reads `now` on each call, so the tests move time by
        // changing the field.
        timer.setClock([this] { return now; });
        timer.setInterval(300000);
        // Enabling starts the first idle period at the current `now` of 1,000,000.
        timer.setEnabled(true);
    }

    // Events go to a plain widget rather than to the timer, so the timer has to notice input sent
    // anywhere in the application.
    void send(QEvent::Type type)
    {
        if (type == QEvent::KeyPress) {
            QKeyEvent key(type, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(&target, &key);
        } else {
            // A move carries no button, while presses and double clicks carry the left button.
            QMouseEvent mouse(type, QPointF(5, 5), QPointF(5, 5), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&target, &mouse);
        }
    }

    qint64 now = 1'000'000;
    QWidget target;
    IdleLogoutTimer timer;
    // Members are constructed in order of declaration, so the timer exists before the spy connects
    // to it.
    QSignalSpy idle{&timer, &IdleLogoutTimer::applicationIdle};
};

TEST_F(IdleTimerTest, RaisesOncePerIdlePeriodAndOnlyKeysAndClicksCountAsUse)
{
    // 299999 ms is one short of the 300000 interval, so nothing is raised. One more millisecond
    // reaches it exactly, and that is enough to raise.
    now += 299999;
    timer.check();
    EXPECT_EQ(idle.count(), 0);
    now += 1;
    timer.check();
    EXPECT_EQ(idle.count(), 1);
    now += 600000;
    timer.check();
    EXPECT_EQ(idle.count(), 1) << "raised again without new input";

    // Moving the mouse is not use; a key press starts a new period.
    send(QEvent::MouseMove);
    timer.check();
    EXPECT_EQ(idle.count(), 1);
    // Trace: the key press starts a period, and 200000 ms later nothing has fired. The click
    // starts another period. At 200000 ms after the click nothing fires, and at 300000 ms the
    // second raise comes.
    send(QEvent::KeyPress);
    now += 200000;
    timer.check();
    EXPECT_EQ(idle.count(), 1);
    send(QEvent::MouseButtonPress); // a click restarts the period
    now += 200000;
    timer.check();
    EXPECT_EQ(idle.count(), 1);
    now += 100000;
    timer.check();
    EXPECT_EQ(idle.count(), 2);

    send(QEvent::MouseButtonDblClick);
    now += 300000;
    timer.check();
    EXPECT_EQ(idle.count(), 3);
}

TEST_F(IdleTimerTest, ZeroOrLessOrDisabledNeverRaises)
{
    // Each interval is tried after 10,000,000 ms with no input, far past any positive interval.
    for (qint32 interval : {0, -1, -300000}) {
        timer.setInterval(interval);
        now += 10'000'000;
        timer.check();
        EXPECT_EQ(idle.count(), 0) << interval;
    }
    timer.setInterval(1000);
    // Time passing while disabled is never counted: 10000 ms go by with a 1000 ms interval.
    timer.setEnabled(false);
    now += 10'000;
    timer.check();
    EXPECT_EQ(idle.count(), 0);
    // Enabling starts a fresh period rather than counting the time it was off.
    timer.setEnabled(true);
    timer.check();
    EXPECT_EQ(idle.count(), 0);
    now += 1000;
    timer.check();
    EXPECT_EQ(idle.count(), 1);
}

} // namespace
