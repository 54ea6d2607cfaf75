// Two workstations on one set: what one desk saved is never written over by the next key typed on
// the other desk's records window, on either engine, also when the server was away at that key.

#include "members/records/RecordsWindowOnSet.h"
#include "members/records/TEnterModifyNamesForm.h"

#include "core/settings/TPreferences.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/ui/DateEdit.h"
#include "widgets/RecordNavigator.h"

#include "support/AmericanLocale.h"
#include "support/DataSetFixture.h"
#include "support/PrivateServer.h"
#include "support/ModalWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/Typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace qel::core;
using namespace qel::members;
using qel::widgets::RecordNavigator;
using qel::test::ScriptedPrompts;

namespace {

// A box of the records window, the field behind it and what the other desk stores there.
struct DeskBox {
    const char* name;
    const char* table;
    const char* field;
    const char* keyField;
    const char* caption;     // what the window writes beside the box, which the messages name it by
    const char* shownBefore; // what the window showed when the other desk saved
    const char* theirs;      // what the other desk saved, as stored
    const char* theirsShown; // and as the box shows it
    const char* typedAgain;  // stored after the same change is made again on the stored value
};

const DeskBox Boxes[] = {
    {"line", "FamilyRecords", "Label Text", "Family ID Num", "Label Text", "Anderson family", "Other desk label",
     "Other desk label", "Other desk label X"},
    {"comments", "FamilyRecords", "Family Comments", "Family ID Num", "Family Comments",
     "abcdef", "Desk two wrote this", "Desk two wrote this", "Desk two wrote this X"},
    {"address", "FamilyRecords", "resAddress1", "Family ID Num", "Address", "12 Oak St", "14 Elm St", "14 Elm St",
     "14 Elm St X"},
    {"date", "Individuals", "Birth", "Indiv ID Num", "Birth", "4/12/1961", "1962-05-13", "5/13/1962", "1970-03-15"},
};

// The records window on Anderson (family 1) and Bob (person 1) of the small congregation.
class AnotherDeskWindow : public RecordsWindowOnSet {
public:
    explicit AnotherDeskWindow(qel::test::DataSetFixture& set) : set_(set) {}

    void open()
    {
        ASSERT_TRUE(set_.isValid()) << qPrintable(set_.error());
        ASSERT_TRUE(set_.seedSmallCongregation()) << qPrintable(set_.error());
        {
            qel::db::Connection seed;
            set_.open(seed);
            seed.exec(R"(UPDATE "FamilyRecords" SET "Label Text" = ?, "Family Comments" = ?, "Home Phone" = NULL
                         WHERE "Family ID Num" = 1)",
                      {QStringLiteral("Anderson family"), QStringLiteral("abcdef")});
        }
        TPreferences preferences;
        preferences.setDefaultAreaCode("555");
        RecordsWindowOnSet::open(set_, preferences);
        ASSERT_EQ(form->FamilyNameEdit->text(), QStringLiteral("Anderson"));
    }

    // The other desk saves `box`'s field of Anderson or Bob.
    void otherDeskSaves(const DeskBox& box)
    {
        qel::db::Connection otherDesk;
        set_.open(otherDesk);
        otherDesk.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE \"%3\" = 1")
                           .arg(QLatin1String(box.table), QLatin1String(box.field), QLatin1String(box.keyField)),
                       {QString::fromLatin1(box.theirs)});
    }

    // The secretary's change of `box`: " X" typed at the end of a text, a whole date typed and left.
    // A message stops the typing, as its modal box takes the keys that follow.
    void change(const DeskBox& box, const ScriptedPrompts& prompts)
    {
        const QString field = QString::fromLatin1(box.field);
        const auto typeUntilAMessage = [&](QWidget* target, const QString& keys) {
            const std::size_t before = prompts.shown().size();
            for (const QChar key : keys) {
                if (prompts.shown().size() != before)
                    return;
                QTest::keyClicks(target, QString(key));
            }
        };
        if (field != QLatin1String("Birth")) {
            caretToEnd(box);
            typeUntilAMessage(boxOf(box), QStringLiteral(" X"));
        } else {
            QLineEdit* typed = form->BirthEdit->lineEdit();
            typed->selectAll();
            QTest::keyClicks(typed, QStringLiteral("3/15/1970"));
            form->BirthEdit->commit(); // as leaving the box does
        }
    }

    // The line box of `box`, none for the comments.
    QLineEdit* lineOf(const DeskBox& box) const
    {
        if (QLatin1String(box.field) == QLatin1String("Label Text"))
            return form->LabelTextEdit;
        if (QLatin1String(box.field) == QLatin1String("resAddress1"))
            return address();
        return nullptr;
    }
    // The text box of `box` (a line or the comments).
    QWidget* boxOf(const DeskBox& box) const
    {
        if (QLineEdit* line = lineOf(box))
            return line;
        return form->FamilyCommentsMemo;
    }
    void caretToEnd(const DeskBox& box) const
    {
        if (QLineEdit* line = lineOf(box))
            line->end(false);
        else
            form->FamilyCommentsMemo->moveCursor(QTextCursor::End);
    }
    int caretPosition(const DeskBox& box) const
    {
        if (QLineEdit* line = lineOf(box))
            return line->cursorPosition();
        return form->FamilyCommentsMemo->textCursor().position();
    }

    QString shown(const DeskBox& box) const
    {
        const QString field = QString::fromLatin1(box.field);
        if (QLineEdit* line = lineOf(box))
            return line->text();
        if (field == QLatin1String("Family Comments"))
            return form->FamilyCommentsMemo->toPlainText();
        return form->BirthEdit->lineEdit()->text();
    }

    QLineEdit* address() const { return form->findChild<QLineEdit*>(QStringLiteral("rAddress1Edit")); }

    qel::db::Table& tableOf(const DeskBox& box)
    {
        return QLatin1String(box.table) == QLatin1String("FamilyRecords") ? *dm->tbFamilyInfo : *dm->tbIndivInfo;
    }
    const RecordNavigator& navigatorOf(const DeskBox& box) const
    {
        return QLatin1String(box.table) == QLatin1String("FamilyRecords") ? *form->FamilyNavBar : *form->DBNavigator1;
    }

    // What is stored now, read by a connection of its own.
    QString stored(const DeskBox& box)
    {
        qel::db::Connection reader;
        set_.open(reader);
        return reader
            .scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = 1")
                        .arg(QLatin1String(box.field), QLatin1String(box.table), QLatin1String(box.keyField)))
            .toString()
            .trimmed();
    }

    // Saves what the window holds, as its Save does for the family and a move does for the person.
    void save(const DeskBox& box)
    {
        qel::db::Table& table = tableOf(box);
        if (table.isEditing())
            table.post();
    }

    qel::test::DataSetFixture& set_;
};

// The conflict message of a refused change, naming the field by its box's caption and both values.
void expectConflictMessage(const QString& message, const DeskBox& box)
{
    EXPECT_TRUE(message.startsWith(QStringLiteral("\"%1\" was changed").arg(QLatin1String(box.caption))))
        << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("Stored now: %1").arg(QLatin1String(box.theirsShown))))
        << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("Shown here before: %1").arg(QLatin1String(box.shownBefore))))
        << qPrintable(message);
}

class AnotherDeskTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_NO_FATAL_FAILURE(window.open());
    }
    void TearDown() override { window.close(); }

    qel::test::AmericanLocale locale;
    ScriptedPrompts prompts;
    qel::test::DataSetFixture set{GetParam()};
    AnotherDeskWindow window{set};
};

TEST_P(AnotherDeskTest, TheFirstKeyOnATextAnotherDeskSavedIsRefusedAndTheNextIsTypedOnIt)
{
    for (const DeskBox& box : Boxes) {
        SCOPED_TRACE(box.name);
        prompts.clear();
        window.otherDeskSaves(box);

        window.change(box, prompts);
        ASSERT_EQ(prompts.shown().size(), 1u) << qPrintable(prompts.lastText());
        EXPECT_EQ(prompts.shown().front().kind, ScriptedPrompts::Kind::Error);
        expectConflictMessage(prompts.lastText(), box);
        EXPECT_EQ(window.shown(box), QString::fromLatin1(box.theirsShown));
        // Nothing is being edited: the navigator has nothing to save or cancel.
        const RecordNavigator& navigator = window.navigatorOf(box);
        EXPECT_FALSE(navigator.button(RecordNavigator::nbPost)->isEnabled());
        EXPECT_FALSE(navigator.button(RecordNavigator::nbCancel)->isEnabled());
        window.save(box);
        EXPECT_EQ(window.stored(box), QString::fromLatin1(box.theirs)) << "the other desk's value is kept";

        // Made again, the change goes onto the stored value.
        window.change(box, prompts);
        window.save(box);
        EXPECT_EQ(window.stored(box), QString::fromLatin1(box.typedAgain));
        EXPECT_EQ(prompts.shown().size(), 1u) << qPrintable(prompts.lastText());
    }
}

// The window opened again shows what the other desk saved while it was closed, not the rows the
// program read when it was open before.
TEST_P(AnotherDeskTest, TheWindowOpenedAgainShowsWhatTheOtherDeskSaved)
{
    for (const DeskBox& box : Boxes)
        window.otherDeskSaves(box);
    window.reopen();
    for (const DeskBox& box : Boxes)
        EXPECT_EQ(window.shown(box), QString::fromLatin1(box.theirsShown)) << box.name;
    EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
}

// The other desk saves the family while this desk is typing in it: the save is refused, and the
// message names the boxes of this window, not the stored columns (nor the date of the last change,
// which no box shows).
TEST_P(AnotherDeskTest, ASaveRefusedForTheOtherDesksChangeNamesTheBoxes)
{
    const DeskBox& address = Boxes[2];
    window.change(address, prompts);
    ASSERT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
    set.execAtOtherDesk(R"(UPDATE "FamilyRecords" SET "resAddress1" = ?, "Last Update" = ? WHERE "Family ID Num" = 1)",
                        {QStringLiteral("14 Elm St"), QStringLiteral("2001-01-01")});
    window.form->FamilyNavBar->button(RecordNavigator::nbPost)->click();

    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.lastText(),
              QStringLiteral("\"Address\" was changed and saved elsewhere (another workstation or window) since this "
                             "window showed it, so your change was not taken. The box now shows what is stored; make "
                             "your change again on it if it is still needed.\r\rStored now: 14 Elm St\r"
                             "Shown here before: 12 Oak St\r\rWhat you typed:\rAddress: 12 Oak St X"));
    EXPECT_EQ(window.stored(address), QStringLiteral("14 Elm St"));
    EXPECT_EQ(window.shown(address), QStringLiteral("14 Elm St"));
}

// An empty phone box gets the area code when it is entered: not over a number the other desk saved
// meanwhile, which the box shows instead.
TEST_P(AnotherDeskTest, EnteringAPhoneBoxTheOtherDeskFilledKeepsItsNumber)
{
    set.execAtOtherDesk(R"(UPDATE "FamilyRecords" SET "Home Phone" = ? WHERE "Family ID Num" = 1)",
                        {QStringLiteral("217-555-0199")});
    ASSERT_TRUE(window.form->HomePhoneEdit->text().isEmpty());
    qel::test::focusIn(window.form->HomePhoneEdit);
    EXPECT_EQ(window.form->HomePhoneEdit->text(), QStringLiteral("217-555-0199"));
    qel::test::focusOut(window.form->HomePhoneEdit);
    if (window.dm->tbFamilyInfo->isEditing())
        window.dm->tbFamilyInfo->post();
    qel::db::Connection reader;
    set.open(reader);
    EXPECT_EQ(reader.scalar(R"(SELECT "Home Phone" FROM "FamilyRecords" WHERE "Family ID Num" = 1)").toString(),
              QStringLiteral("217-555-0199"));
    EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
}

QEL_ON_EVERY_BACKEND(AnotherDeskTest);

// The refusal comes up while the secretary is still typing, in the program's own box. The rest of
// her phrase, a space among it, answers nothing and lands nowhere: the box shows the other desk's
// text with the caret at its end, nothing is being edited, and only the next key typed once the
// box is closed goes onto the stored text.
class AnotherDeskTypingTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_NO_FATAL_FAILURE(window.open());
        window.form->show();
        window.form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.form.get()));
    }
    void TearDown() override { window.close(); }

    qel::test::AmericanLocale locale;
    qel::test::DataSetFixture set{GetParam()};
    AnotherDeskWindow window{set};
};

TEST_P(AnotherDeskTypingTest, KeysTypedOnAfterARefusalNeitherAnswerItNorLandInTheBox)
{
    for (const DeskBox& box : {Boxes[0], Boxes[1]}) {
        SCOPED_TRACE(box.name);
        window.otherDeskSaves(box);
        QWidget* typedIn = window.boxOf(box);
        typedIn->setFocus();
        window.caretToEnd(box);
        qel::test::TypedOverRefusal refusal;
        qel::test::typeOverNextRefusal(*window.form, QStringLiteral(" words and more"), refusal);
        qel::test::typeAtFocus(*window.form, QStringLiteral("A"));
        qel::test::settleEvents();

        expectConflictMessage(refusal.text, box);
        EXPECT_TRUE(refusal.upAfterTyping) << "the typing answered the refusal";
        EXPECT_EQ(window.shown(box), QString::fromLatin1(box.theirsShown));
        EXPECT_EQ(window.caretPosition(box), int(QString::fromLatin1(box.theirsShown).size()));
        EXPECT_FALSE(window.tableOf(box).isEditing());
        EXPECT_FALSE(window.navigatorOf(box).button(RecordNavigator::nbPost)->isEnabled());
        EXPECT_EQ(window.stored(box), QString::fromLatin1(box.theirs));

        qel::test::typeAtFocus(*window.form, QStringLiteral(" X"));
        EXPECT_EQ(window.shown(box), QString::fromLatin1(box.typedAgain));
        window.save(box);
        EXPECT_EQ(window.stored(box), QString::fromLatin1(box.typedAgain));
    }
}

QEL_ON_EVERY_BACKEND(AnotherDeskTypingTest);

// The server stopped when the key came: the key is refused and said once, the box shows what it
// showed, and nothing is kept to be saved later; once the server is back the next key still finds
// the other desk's value.
class AnotherDeskOutageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!server.create())
            GTEST_SKIP() << qPrintable(server.error());
        server.nameAsTestServer();
        set = std::make_unique<qel::test::DataSetFixture>(qel::test::Backend::PostgreSQL);
        window = std::make_unique<AnotherDeskWindow>(*set);
        ASSERT_NO_FATAL_FAILURE(window->open());
    }
    void TearDown() override
    {
        if (window)
            window->close();
    }

    qel::test::PrivateServer server;
    qel::test::AmericanLocale locale;
    ScriptedPrompts prompts;
    std::unique_ptr<qel::test::DataSetFixture> set;
    std::unique_ptr<AnotherDeskWindow> window;
};

TEST_F(AnotherDeskOutageTest, AKeyTheServerCannotTakeIsRefusedOnceAndTheOtherDesksValueStillWins)
{
    for (const DeskBox& box : Boxes) {
        SCOPED_TRACE(box.name);
        prompts.clear();
        window->otherDeskSaves(box);
        ASSERT_TRUE(server.stop());

        window->change(box, prompts);
        window->change(box, prompts);
        ASSERT_EQ(prompts.shown().size(), 1u) << "one outage, one message";
        EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("was lost"))) << qPrintable(prompts.lastText());
        EXPECT_EQ(window->shown(box), QString::fromLatin1(box.shownBefore)) << "the typing is not kept";
        EXPECT_FALSE(window->tableOf(box).isModified());

        ASSERT_TRUE(server.start());
        QThread::msleep(qel::db::Connection::ReconnectPauseMs); // a lost connection tries again only after its pause
        window->change(box, prompts);
        ASSERT_EQ(prompts.shown().size(), 2u) << qPrintable(prompts.lastText());
        expectConflictMessage(prompts.lastText(), box);
        EXPECT_EQ(window->shown(box), QString::fromLatin1(box.theirsShown));
        window->save(box);
        EXPECT_EQ(window->stored(box), QString::fromLatin1(box.theirs));
    }
}

} // namespace
