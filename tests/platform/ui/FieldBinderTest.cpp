/*
 * Runs FieldBinder against a People table on every backend. Widgets of several kinds are bound to
 * fields in SetUp, and the tests then move the cursor, edit through the widgets, refuse posts and
 * change rows from a second connection. The checks cover several behaviours. Widgets follow the
 * current row and changes made behind the binder. Typing puts the table into Edit, and posting
 * stores the widget values. A refused move leaves the widgets alone. A field another workstation
 * changed refuses its first change with a message and shows the stored value. `stored` reads
 * values straight from the connection, so results are checked in the file rather than in the
 * Table.
 */
#include "platform/db/PeopleFixture.h"

#include "platform/db/Table.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldBinder.h"
#include "support/AmericanLocale.h"
#include "support/Backends.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace qel::db;
using qel::ui::ComboValue;
using qel::ui::FieldBinder;

namespace {

class FieldBinderTest : public qel::test::BackendTest {
protected:
    // The table is opened before the widgets are bound, and the first test reads the widgets
    // straight after SetUp, so binding fills them from the current row.
    void SetUp() override
    {
        QEL_OPEN_BACKEND(database_);
        qel::test::seedPeople(connection_);
        // Bob's row gets a ticked Member and a comment so that moving from Ann's row changes every
        // kind of widget.
        connection_.exec(QStringLiteral("UPDATE \"People\" SET \"Member\" = 1, \"Comments\" = ? WHERE \"Goes By\" = ?"),
                         {QStringLiteral("Sings bass"), QStringLiteral("Bob")});
        // Bound by index, so a Family ID Num of 2 selects the third item, "Adams household".
        familyCombo_.addItems({QStringLiteral("(none)"), QStringLiteral("Carter household"), QStringLiteral("Adams household")});
        // The Goes By combo is editable so that a Text binding works through its line edit.
        goesByCombo_.setEditable(true);
        people_.open();
        binder_.bind(&last_, QStringLiteral("Last Name"));
        binder_.bind(&member_, QStringLiteral("Member"));
        binder_.bind(&birth_, QStringLiteral("Birth Date"));
        binder_.bind(&familyCombo_, QStringLiteral("Family ID Num"), ComboValue::Index);
        binder_.bind(&goesByCombo_, QStringLiteral("Goes By"), ComboValue::Text);
        binder_.bind(&comments_, QStringLiteral("Comments"));
    }
    // Reads one field of the row with the given Goes By through the connection, bypassing the
    // Table; the field name is quoted with Dialect::quote.
    QVariant stored(const QString& field, const QString& goesBy)
    {
        return connection_.scalar(QStringLiteral("SELECT %1 FROM \"People\" WHERE \"Goes By\" = ?").arg(Dialect::quote(field)),
                                  {goesBy});
    }

    // Declaration order is construction order: connection_ needs database_, people_ needs
    // connection_, and binder_ needs people_. The widgets come after binder_, so they are
    // destroyed before it.
    qel::test::BackendDatabase database_;
    Connection& connection_ = database_.connection();
    Table people_{connection_, qel::test::peopleDef()};
    FieldBinder binder_{people_};
    QLineEdit last_;
    QCheckBox member_;
    qel::ui::DateEdit birth_;
    QComboBox familyCombo_;
    QComboBox goesByCombo_;
    QPlainTextEdit comments_;
};

TEST_P(FieldBinderTest, WidgetsFollowTheCursor)
{
    // adams/Ann: family 2, no birth date, no comments.
    EXPECT_EQ(last_.text(), QStringLiteral("adams"));
    // The binder caps the line edits at 20 characters for Last Name and 10 for Goes By.
    EXPECT_EQ(last_.maxLength(), 20);
    EXPECT_EQ(goesByCombo_.lineEdit()->maxLength(), 10);
    // A null date shows as an empty line edit, not as some default date.
    EXPECT_TRUE(birth_.date().isNull());
    EXPECT_TRUE(birth_.lineEdit()->text().isEmpty());
    EXPECT_EQ(familyCombo_.currentIndex(), 2);
    EXPECT_EQ(goesByCombo_.currentText(), QStringLiteral("Ann"));
    EXPECT_FALSE(member_.isChecked());

    // One next() must emit exactly one afterScroll.
    QSignalSpy scrolls(&people_, &Dataset::afterScroll);
    people_.next();
    EXPECT_EQ(scrolls.count(), 1);
    EXPECT_EQ(goesByCombo_.currentText(), QStringLiteral("Bob"));
    EXPECT_TRUE(member_.isChecked());
    EXPECT_EQ(birth_.date(), QDate(1965, 11, 30));
    EXPECT_EQ(comments_.toPlainText(), QStringLiteral("Sings bass"));

    // A change made behind the binder (a handler filling a default) shows at once.
    people_.events().onNewRecord = [](Table& t) { t.fieldByName(QStringLiteral("Last Name")).setString(QStringLiteral("New")); };
    // The onNewRecord handler sets Last Name through the field, not the widget, and the widget
    // must still show "New".
    people_.insert();
    EXPECT_EQ(last_.text(), QStringLiteral("New"));
    // A new row's empty Family ID Num leaves the index combo with no selection (-1).
    EXPECT_EQ(familyCombo_.currentIndex(), -1);
    EXPECT_TRUE(comments_.toPlainText().isEmpty());
    // Cancel drops the new row, and the widgets show the stored row again.
    people_.cancel();
    EXPECT_EQ(last_.text(), QStringLiteral("Adams"));
    people_.close();
    // Closing the table disables the bound widgets.
    EXPECT_FALSE(last_.isEnabled());
}

TEST_P(FieldBinderTest, UserEditsReachTheRowOnPost)
{
    people_.findKey({QStringLiteral("baker")});
    // Selecting all first makes the typed text replace the name.
    last_.setFocus();
    last_.selectAll();
    QTest::keyClicks(&last_, QStringLiteral("Baker Smith"));
    // The first keystroke puts the table into Edit.
    EXPECT_EQ(people_.state(), DatasetState::Edit);
    EXPECT_EQ(last_.text(), QStringLiteral("Baker Smith")); // the blank typed mid-way stayed
    member_.setChecked(true);
    birth_.lineEdit()->setText(QStringLiteral("3/4/2001"));
    // Setting the line edit text alone is not enough; commit() hands the date to the field.
    birth_.commit();
    familyCombo_.setCurrentIndex(2);
    // Goes By becomes "Zoey", so the stored() lookups below find the row by that name.
    goesByCombo_.setEditText(QStringLiteral("Zoey"));
    comments_.setPlainText(QStringLiteral("Choir\nUsher"));
    people_.post();

    EXPECT_EQ(stored(QStringLiteral("Last Name"), QStringLiteral("Zoey")).toString(), QStringLiteral("Baker Smith"));
    EXPECT_EQ(stored(QStringLiteral("Member"), QStringLiteral("Zoey")).toInt(), 1);
    // "3/4/2001" typed in the box is stored as the text "2001-03-04".
    EXPECT_EQ(stored(QStringLiteral("Birth Date"), QStringLiteral("Zoey")).toString(), QStringLiteral("2001-03-04"));
    EXPECT_EQ(stored(QStringLiteral("Family ID Num"), QStringLiteral("Zoey")).toInt(), 2);
    EXPECT_EQ(stored(QStringLiteral("Comments"), QStringLiteral("Zoey")).toString(), QStringLiteral("Choir\nUsher"));

    // An emptied date box empties the date.
    people_.edit();
    // Clearing the box and committing must store a null, not an empty or default date.
    birth_.lineEdit()->clear();
    birth_.commit();
    people_.post();
    EXPECT_TRUE(stored(QStringLiteral("Birth Date"), QStringLiteral("Zoey")).isNull());
}

TEST_P(FieldBinderTest, RefusedMoveKeepsWidgetsAndSendsNoScroll)
{
    // Every post is refused, so any move that has to post first fails.
    people_.events().beforePost = [](Table&, Refusal& refusal) { refusal.refuse(QStringLiteral("No")); };
    QTest::keyClicks(&last_, QStringLiteral("x"));
    ASSERT_TRUE(people_.isModified());
    QSignalSpy scrolls(&people_, &Dataset::afterScroll);
    // next() must post the modified row first; the refusal is thrown as ValidationError, no
    // afterScroll is emitted and the typed text stays.
    EXPECT_THROW(people_.next(), ValidationError);
    EXPECT_EQ(scrolls.count(), 0);
    EXPECT_EQ(last_.text(), QStringLiteral("adamsx"));
    // Cancel puts back the stored "adams".
    people_.cancel();
    EXPECT_EQ(last_.text(), QStringLiteral("adams"));

    // A bad value is told under the window's caption, not thrown at the widget.
    qel::test::ScriptedPrompts prompts;
    // The binder takes the caption from the window that holds the widget.
    QWidget window;
    window.setWindowTitle(QStringLiteral("People"));
    auto* number = new QLineEdit(&window);
    binder_.bind(number, QStringLiteral("Family ID Num"));
    // The letter "a" cannot be a family number, so the binder shows one Error box instead of the
    // exception escaping keyClicks.
    QTest::keyClicks(number, QStringLiteral("a"));
    ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Error), 1);
    EXPECT_EQ(prompts.shown().front().caption, QStringLiteral("People"));
}

// Another workstation saved the row after the widgets were filled: the first change of an edit in
// a widget whose field it changed is refused, the widget shows what is stored, and nothing of the
// other workstation's is written over. The next change is made on the stored value.
struct AnotherDeskCase {
    const char* field;
    const char* theirValue; // as the other workstation stores it
    const char* stored;     // as the message and the widget show it
    // The text the widget showed before the other workstation's change; "(empty)" stands for a
    // blank widget.
    const char* shownBefore;
    const char* typed;      // what the change put in the widget, which the message ends with
};

// Adds an American locale so that a stored 1980-06-01 shows as 6/1/1980.
class FieldBinderAnotherDeskTest : public FieldBinderTest {
protected:
    // The other workstation changes adams/Ann's `field`.
    void otherDeskStores(const QString& field, const QVariant& value)
    {
        // A separate peer connection writes the row, so people_ keeps its old values until the
        // binder checks.
        Connection peer;
        database_.openPeer(peer);
        peer.exec(QStringLiteral("UPDATE \"People\" SET %1 = ? WHERE \"Goes By\" = ?").arg(Dialect::quote(field)),
                  {value, QStringLiteral("Ann")});
    }
    // The user's change of the widget bound to `field`.
    void change(const QString& field)
    {
        if (field == QLatin1String("Last Name")) {
            // end(false) moves the cursor to the end without selecting, so "x" is appended.
            last_.end(false);
            QTest::keyClicks(&last_, QStringLiteral("x"));
        } else if (field == QLatin1String("Comments")) {
            comments_.moveCursor(QTextCursor::End);
            QTest::keyClicks(&comments_, QStringLiteral("x"));
        } else if (field == QLatin1String("Birth Date")) {
            birth_.lineEdit()->setText(QStringLiteral("3/4/2001"));
            birth_.commit();
        } else if (field == QLatin1String("Member")) {
            member_.click();
        } else if (field == QLatin1String("Family ID Num")) {
            familyCombo_.setCurrentIndex(0);
        } else {
            // Any other field name is taken as Goes By.
            goesByCombo_.lineEdit()->end(false);
            QTest::keyClicks(goesByCombo_.lineEdit(), QStringLiteral("x"));
        }
    }
    // Returns each widget's text in the form of the cases' stored column, with the checkbox as
    // "ticked" or "not ticked".
    QString widgetText(const QString& field) const
    {
        if (field == QLatin1String("Last Name"))
            return last_.text();
        if (field == QLatin1String("Comments"))
            return comments_.toPlainText();
        if (field == QLatin1String("Birth Date"))
            return birth_.lineEdit()->text();
        if (field == QLatin1String("Member"))
            return member_.isChecked() ? QStringLiteral("ticked") : QStringLiteral("not ticked");
        if (field == QLatin1String("Family ID Num"))
            return familyCombo_.currentText();
        return goesByCombo_.currentText();
    }

    qel::test::AmericanLocale locale_;
};

TEST_P(FieldBinderAnotherDeskTest, TheFirstChangeOfAFieldAnotherDeskChangedIsRefusedWithBothValues)
{
    // Worked case: Birth Date is stored by the other desk as "1980-06-01" and shown as "6/1/1980".
    // It was blank before, so "(empty)". The change typed "3/4/2001", which ends the message.
    const AnotherDeskCase cases[] = {
        {"Last Name", "Adams-Lane", "Adams-Lane", "adams", "adamsx"},
        {"Comments", "Desk two wrote this", "Desk two wrote this", "(empty)", "x"},
        {"Birth Date", "1980-06-01", "6/1/1980", "(empty)", "3/4/2001"},
        {"Member", "1", "ticked", "not ticked", "ticked"},
        {"Family ID Num", "1", "Carter household", "Adams household", "(none)"},
    };
    for (const AnotherDeskCase& c : cases) {
        SCOPED_TRACE(c.field);
        const QString field = QString::fromLatin1(c.field);
        // Refreshing at the start of each case rereads the row after the previous case put its
        // value back.
        people_.refresh();
        ASSERT_TRUE(people_.findKey({QStringLiteral("adams"), QStringLiteral("Ann")}));
        // The value before the other desk's change, read through the table and written back at the
        // end so each case starts from the seeded row.
        const QVariantList restore{people_.value(field)};
        otherDeskStores(field, QString::fromLatin1(c.theirValue));
        qel::test::ScriptedPrompts prompts;

        change(field);
        // Exactly one prompt per case: the refusal.
        ASSERT_EQ(prompts.shown().size(), 1u);
        const QString message = prompts.lastText();
        EXPECT_TRUE(message.contains(QStringLiteral("\"%1\"").arg(field))) << qPrintable(message);
        EXPECT_TRUE(message.contains(QStringLiteral("Stored now: %1").arg(QString::fromLatin1(c.stored)))) << qPrintable(message);
        EXPECT_TRUE(message.contains(QStringLiteral("Shown here before: %1").arg(QString::fromLatin1(c.shownBefore))))
            << qPrintable(message);
        // The message lines are separated by "\r", and it ends with the field name and the typed
        // text.
        EXPECT_TRUE(message.endsWith(QStringLiteral("\r\rWhat you typed:\r%1: %2").arg(field, QString::fromLatin1(c.typed))))
            << qPrintable(message);
        EXPECT_EQ(widgetText(field), QString::fromLatin1(c.stored));
        // After the refusal the table is back in Browse, so no edit is pending.
        EXPECT_EQ(people_.state(), DatasetState::Browse) << "nothing is being edited";
        // Compared after trimming, so only whitespace around the stored text may differ.
        EXPECT_EQ(stored(field, QStringLiteral("Ann")).toString().trimmed(), QString::fromLatin1(c.theirValue));
        otherDeskStores(field, restore.front());
    }
}

TEST_P(FieldBinderAnotherDeskTest, TheNextKeyIsTypedOnTheStoredTextAndOtherFieldsComeAlong)
{
    // The other desk changes two fields before anything is typed here.
    otherDeskStores(QStringLiteral("Last Name"), QStringLiteral("Adams-Lane"));
    otherDeskStores(QStringLiteral("Comments"), QStringLiteral("Desk two wrote this"));
    qel::test::ScriptedPrompts prompts;

    // A field the other desk did not touch takes the change; the ones it changed show its values.
    member_.click();
    // Member was not changed by the other desk, so the click is taken without a prompt; the fields
    // it did change now show its values.
    EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
    EXPECT_TRUE(people_.value(QStringLiteral("Member")).toBool());
    EXPECT_EQ(comments_.toPlainText(), QStringLiteral("Desk two wrote this"));
    EXPECT_EQ(last_.text(), QStringLiteral("Adams-Lane"));
    comments_.moveCursor(QTextCursor::End);
    // Typing into Comments now adds to the other desk's text without a refusal, giving "Desk two
    // wrote this X".
    QTest::keyClicks(&comments_, QStringLiteral(" X"));
    people_.post();
    EXPECT_EQ(stored(QStringLiteral("Comments"), QStringLiteral("Ann")).toString(), QStringLiteral("Desk two wrote this X"));
    EXPECT_EQ(stored(QStringLiteral("Member"), QStringLiteral("Ann")).toInt(), 1);

    // Refused once, then typed on the stored text.
    otherDeskStores(QStringLiteral("Last Name"), QStringLiteral("Lane"));
    last_.end(false);
    // The first "y" is refused and the widget shows "Lane".
    QTest::keyClicks(&last_, QStringLiteral("y"));
    EXPECT_EQ(last_.text(), QStringLiteral("Lane"));
    last_.end(false);
    // The second "y" is typed on the stored text, giving "Laney".
    QTest::keyClicks(&last_, QStringLiteral("y"));
    people_.post();
    EXPECT_EQ(stored(QStringLiteral("Last Name"), QStringLiteral("Ann")).toString(), QStringLiteral("Laney"));
    // Only that one refusal was prompted during the whole test.
    EXPECT_EQ(prompts.shown().size(), 1u);
}

TEST_P(FieldBinderTest, WidgetsShowWhatAnotherWindowSavedAndLongTextsFromTheirStart)
{
    // Another window's own table saves the row the binder shows; a refresh brings it in.
    Table other(connection_, qel::test::peopleDef());
    // A second Table on the same connection stands for another window.
    other.open();
    ASSERT_TRUE(other.findKey({QStringLiteral("adams"), QStringLiteral("Ann")}));
    other.edit();
    other.setValue(QStringLiteral("Comments"), QStringLiteral("Moved in 2019"));
    other.setValue(QStringLiteral("Last Name"), QStringLiteral("Adams-Whitfield-Montgomery"));
    other.post();
    // A refresh brings the saved row into the binder's widgets.
    people_.refresh();
    EXPECT_EQ(comments_.toPlainText(), QStringLiteral("Moved in 2019"));
    // The 26-character name is cut to the box's 20-character limit.
    EXPECT_EQ(last_.text(), QStringLiteral("Adams-Whitfield-Mont"));
    EXPECT_EQ(last_.cursorPosition(), 0) << "a text longer than its box reads from its start";

    // Narrowing the combo makes the next name wider than its box, so the cursor position matters.
    goesByCombo_.resize(30, goesByCombo_.height());
    people_.next();
    EXPECT_EQ(goesByCombo_.lineEdit()->cursorPosition(), 0);
}

// Both suites run once for each backend.
QEL_ON_EVERY_BACKEND(FieldBinderTest);
QEL_ON_EVERY_BACKEND(FieldBinderAnotherDeskTest);

} // namespace
