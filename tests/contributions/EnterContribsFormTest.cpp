// Contribution entry: finding the giver, the session's deposit and date, the check words, the
// splits and the gift's total, saving and aborting a gift as one unit, and the people table given
// back when the window closes.

#include "contributions/entry/SplitsGrid.h"
#include "contributions/entry/TEnterContribsForm.h"
#include "contributions/giving/CheckNumberRules.h"
#include "widgets/DatasetGrid.h"
#include "widgets/SearchingList.h"
#include "core/rules/GiftTotals.h"
#include "core/rules/RuleMessages.h"
#include "core/settings/TLocalPreferences.h"
#include "members/MembersDataModule.h"
#include "platform/db/TableLock.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/DateEdit.h"
#include "support/CheckedModels.h"
#include "support/EngineStatements.h"
#include "support/ModalWindow.h"
#include "support/SetUpBase.h"
#include "support/Typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace qel::core;
using namespace qel::contributions;
using qel::db::Currency;
using qel::db::DatasetState;
using qel::test::ScriptedPrompts;

TEST(CheckNumberRules, TheWordsCarryAndABlankMayBeCash)
{
    const struct {
        const char* typed;
        bool assumeCash;
        const char* lastWord;
        std::optional<QString> store;
        const char* nextWord;
    } cases[] = {
        {"", true, "", QStringLiteral("CASH"), ""},
        {"", true, "RECEIPT", QStringLiteral("CASH"), "RECEIPT"},
        {"", false, "CC", std::nullopt, "CC"},
        {"CASH", false, "", std::nullopt, "CASH"},
        {"cc", false, "CASH", std::nullopt, "CC"},
        {"RECEIPT", true, "", std::nullopt, "RECEIPT"},
        {"1234", false, "CASH", std::nullopt, ""},
        {"CASHED", false, "CASH", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const tCheckNumberLeft left =
            CheckNumberLeft(QString::fromLatin1(c.typed), c.assumeCash, QString::fromLatin1(c.lastWord));
        EXPECT_EQ(left.Store, c.store) << c.typed;
        EXPECT_EQ(left.LastCheckWord, QString::fromLatin1(c.nextWord)) << c.typed;
    }
}

// Messages recorded as the given prompts record them, each followed by what a real message box runs
// while it is up: the events queued meanwhile.
class PromptsWithBoxLoop final : public qel::ui::Prompts {
public:
    explicit PromptsWithBoxLoop(qel::ui::Prompts& recorded) : recorded_(recorded), override_(*this) {}
    void warning(const QString& caption, const QString& text) override { recorded_.warning(caption, text); loop(); }
    void information(const QString& caption, const QString& text) override
    {
        recorded_.information(caption, text);
        loop();
    }
    void error(const QString& caption, const QString& text) override { recorded_.error(caption, text); loop(); }
    void refusal(const QString& caption, const QString& text) override { recorded_.refusal(caption, text); loop(); }
    qel::ui::Answer confirm(const QString& caption, const QString& text, qel::ui::Buttons buttons,
                            qel::ui::MessageKind icon, int helpContext, qel::ui::Stake stake) override
    {
        return recorded_.confirm(caption, text, buttons, icon, helpContext, stake);
    }
    std::optional<QString> chooseFolder(const QString& caption, const QString& start) override
    {
        return recorded_.chooseFolder(caption, start);
    }
    std::optional<QString> chooseOpenFile(const QString& caption, const QString& start, const QString& filters) override
    {
        return recorded_.chooseOpenFile(caption, start, filters);
    }
    std::optional<QString> chooseSaveFile(const QString& caption, const QString& start, const QString& filters) override
    {
        return recorded_.chooseSaveFile(caption, start, filters);
    }
    std::optional<QString> askText(const QString& caption, const QString& label, const QString& initial) override
    {
        return recorded_.askText(caption, label, initial);
    }

private:
    static void loop() { QCoreApplication::processEvents(); }

    qel::ui::Prompts& recorded_;
    qel::ui::PromptsOverride override_;
};

class EnterContribsFormTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ResetSessionState(QDateTime(QDate(2026, 12, 6), QTime(9, 30)));
        Program().ContribAccountsPickList = {QStringLiteral("Tithe"), QStringLiteral("Building Fund"), QStringLiteral("Missions")};
        goToPerson(1, 2);
        form = std::make_unique<TEnterContribsForm>();
        checked = std::make_unique<qel::test::CheckedModels>(*form);
        openForm();
    }
    virtual void openForm() { form->FormShow(); }
    void TearDown() override
    {
        if (form)
            form->FormClose();
        form.reset();
        QLocale::setDefault(QLocale::c());
        MembersDataModuleTest::TearDown();
    }

    qel::db::Table& gifts() { return *dm->tbConRecs; }
    qel::db::Table& splits() { return *dm->tbConSplits; }

    void chooseGiver(const QString& lastName, const QString& goesBy)
    {
        ASSERT_TRUE(person().locate({QStringLiteral("Last Name"), QStringLiteral("Goes By")}, {lastName, goesBy}));
    }
    // A gift begun for Helen Carter with a Tithe split typed, and Helen then deleted at another desk.
    QVariant giftForAGiverDeletedAtAnotherDesk()
    {
        chooseGiver("Carter", "Helen");
        form->DoConEntry();
        form->ConGridEnter();
        const QVariant gift = currentGift();
        typeSplit(QStringLiteral("Tithe"), QStringLiteral("25.00"));
        qel::db::Connection otherDesk;
        set.open(otherDesk);
        otherDesk.exec(R"(DELETE FROM "Individuals" WHERE "Indiv ID Num" = ?)", {6});
        return gift;
    }
    // A split put into the grid's new row as a cell editor puts what was typed.
    void typeSplit(const QString& account, const QString& amount)
    {
        if (splits().state() != DatasetState::Insert) {
            ASSERT_TRUE(form->ConGrid->AppendSplit());
        }
        auto* model = form->ConGrid->dataModel();
        const int row = model->newRow();
        ASSERT_GE(row, 0);
        ASSERT_TRUE(model->setData(model->index(row, model->columnOf(QStringLiteral("Account"))), account));
        ASSERT_TRUE(model->setData(model->index(row, model->columnOf(QStringLiteral("Amount"))), amount));
        splits().post();
    }
    qint64 storedTotal(const QVariant& conId)
    {
        return db.scalar(R"(SELECT "Total" FROM "ContribRecords" WHERE "Con ID Num" = ?)", {conId}).toLongLong();
    }
    qint64 storedSplitSum(const QVariant& conId)
    {
        return db.scalar(R"(SELECT COALESCE(SUM("Amount"), 0) FROM "ContribSplits" WHERE "Con ID Num" = ?)", {conId})
            .toLongLong();
    }
    QVariant currentGift() { return gifts().value(QStringLiteral("Con ID Num")); }

    std::unique_ptr<TEnterContribsForm> form;
    std::unique_ptr<qel::test::CheckedModels> checked;
};

TEST_P(EnterContribsFormTest, TheSessionsDepositAndDateCarryToTheNextGiftCutTo15)
{
    chooseGiver("Anderson", "Bob");
    form->DoConEntry();
    ASSERT_TRUE(form->IsEntering());
    EXPECT_EQ(gifts().value(QStringLiteral("Deposit")).toString(), Program().SessionID.str());
    EXPECT_EQ(gifts().value(QStringLiteral("Con Date")).toDate(), QDate(2026, 12, 6));
    form->DepositEdit->selectAll();
    QTest::keyClicks(form->DepositEdit, QStringLiteral("Advent Sunday early service"));
    form->DepositEditExit();
    EXPECT_EQ(Program().SessionID.str(), QStringLiteral("Advent Sunday e"));
    form->ConDateEdit->lineEdit()->selectAll();
    QTest::keyClicks(form->ConDateEdit->lineEdit(), QStringLiteral("12/13/26"));
    form->ConDateEditExit();
    EXPECT_EQ(Program().SessionDate.date(), QDate(2026, 12, 13));
    form->ConGridEnter();
    typeSplit(QStringLiteral("Tithe"), QStringLiteral("10"));
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_FALSE(form->IsEntering());
    EXPECT_EQ(count("ContribRecords", R"("Deposit" = ?)", {QStringLiteral("Advent Sunday e")}), 1);

    chooseGiver("Baker", "Sue");
    form->DoConEntry();
    EXPECT_EQ(gifts().value(QStringLiteral("Deposit")).toString(), QStringLiteral("Advent Sunday e"));
    EXPECT_EQ(gifts().value(QStringLiteral("Con Date")).toDate(), QDate(2026, 12, 13));
    EXPECT_EQ(gifts().value(QStringLiteral("Indiv ID Num")).toInt(), 4);
    EXPECT_EQ(gifts().value(QStringLiteral("Family ID Num")).toInt(), 2);
}

TEST_P(EnterContribsFormTest, ACheckWordComesBackSelectedInTheNextGiftUntilARealNumber)
{
    chooseGiver("Anderson", "Bob");
    form->DoConEntry();
    form->CheckNumEditEnter();
    EXPECT_EQ(form->CheckNumEdit->text(), QString());
    QTest::keyClicks(form->CheckNumEdit, QStringLiteral("cash"));
    form->CheckNumEditExit();
    EXPECT_EQ(form->LastCheckWord(), QStringLiteral("CASH"));
    form->ConGridEnter();
    typeSplit(QStringLiteral("Tithe"), QStringLiteral("10"));
    ASSERT_TRUE(form->SaveButtonClick());

    form->DoConEntry();
    form->CheckNumEditEnter();
    EXPECT_EQ(form->CheckNumEdit->text(), QStringLiteral("CASH"));
    EXPECT_EQ(form->CheckNumEdit->selectedText(), QStringLiteral("CASH"));
    QTest::keyClicks(form->CheckNumEdit, QStringLiteral("1234"));
    form->CheckNumEditExit();
    EXPECT_EQ(form->LastCheckWord(), QString());
    form->ConGridEnter();
    typeSplit(QStringLiteral("Tithe"), QStringLiteral("10"));
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_EQ(count("ContribRecords", R"("Check Number" = ?)", {QStringLiteral("1234")}), 1);
    EXPECT_EQ(count("ContribRecords", R"("Check Number" = ?)", {QStringLiteral("CASH")}), 1);
}

TEST_P(EnterContribsFormTest, ABlankCheckNumberIsCashOnlyWhenAskedFor)
{
    for (const bool assumeCash : {true, false}) {
        form->AssumeCashCheck->setChecked(assumeCash);
        form->DoConEntry();
        form->CheckNumEditEnter();
        form->CheckNumEditExit();
        EXPECT_EQ(gifts().value(QStringLiteral("Check Number")).toString(), assumeCash ? QStringLiteral("CASH") : QString());
        form->ConGridEnter();
        typeSplit(QStringLiteral("Tithe"), QStringLiteral("10"));
        ASSERT_TRUE(form->SaveButtonClick());
    }
}

TEST_P(EnterContribsFormTest, TheTotalEqualsTheSplitsAfterInsertEditAndDelete)
{
    chooseGiver("Carter", "Helen");
    form->DoConEntry();
    form->ConGridEnter(); // the gift is posted and the first split started
    const QVariant gift = currentGift();
    ASSERT_FALSE(gift.isNull());
    typeSplit(QStringLiteral("Tithe"), QStringLiteral("10.00"));
    typeSplit(QStringLiteral("Building Fund"), QStringLiteral("15.5"));
    EXPECT_EQ(storedTotal(gift), Currency::fromCents(2550).raw());
    EXPECT_EQ(form->RunningTotalEdit->text(), QStringLiteral("$25.50"));
    typeSplit(QStringLiteral("Missions"), QStringLiteral("1,000.00"));
    EXPECT_EQ(storedTotal(gift), Currency::fromCents(102550).raw());
    EXPECT_EQ(form->RunningTotalEdit->text(), QStringLiteral("$1,025.50"));

    ASSERT_TRUE(splits().locate({QStringLiteral("Account")}, {QStringLiteral("Building Fund")}));
    splits().edit();
    splits().setValue(QStringLiteral("Amount"), QStringLiteral("25"));
    splits().post();
    EXPECT_EQ(storedTotal(gift), storedSplitSum(gift));
    EXPECT_EQ(storedTotal(gift), Currency::fromCents(103500).raw());

    prompts.thenAnswer(qel::ui::Answer::Ok, QStringLiteral("Delete record?"));
    ASSERT_TRUE(splits().locate({QStringLiteral("Account")}, {QStringLiteral("Missions")}));
    ASSERT_TRUE(form->ConGrid->DeleteRow());
    EXPECT_EQ(storedTotal(gift), Currency::fromCents(3500).raw());
    EXPECT_EQ(storedTotal(gift), storedSplitSum(gift));
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_EQ(storedTotal(gift), storedSplitSum(gift));
    EXPECT_EQ(count("ContribSplits", R"("Con ID Num" = ?)", {gift}), 2);
}

// Another desk deletes the giver while a gift of theirs is being entered, its gifts kept: the next
// split and a new gift are refused with the giver named, nothing more is stored for them, and the
// list no longer shows them.
TEST_P(EnterContribsFormTest, NothingMoreIsStoredForAGiverDeletedAtAnotherDesk)
{
    const QString gone = QStringLiteral("Helen Carter is no longer on file: deleted at another workstation");
    const PromptsWithBoxLoop boxes(prompts);
    const int listed = person().recordCount() - 1;
    const QVariant gift = giftForAGiverDeletedAtAnotherDesk();
    ASSERT_TRUE(form->ConGrid->AppendSplit());
    splits().setValue(QStringLiteral("Account"), QStringLiteral("Missions"));
    splits().setValue(QStringLiteral("Amount"), QStringLiteral("5"));
    EXPECT_FALSE(form->SaveButtonClick());
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.shown().size(), 1u) << "the refusal alone, no gift moved to look for: "
                                          << qPrintable(prompts.lastText());
    EXPECT_EQ(prompts.lastText(), gone);
    EXPECT_EQ(count("ContribSplits", R"("Con ID Num" = ?)", {gift}), 1);
    EXPECT_EQ(storedTotal(gift), Currency::fromUnits(25).raw());
    EXPECT_FALSE(form->IsEntering());
    EXPECT_EQ(person().recordCount(), listed);
    // The name stays in the search box and chooses no one: Enter starts no gift for a neighbour.
    EXPECT_EQ(form->SearchEdit->text(), QStringLiteral("Carter, Helen"));
    EXPECT_TRUE(form->NameSearch->MatchesNobody());
    const int gifts = count("ContribRecords");
    form->EnterNewButtonClick();
    EXPECT_FALSE(form->IsEntering());
    EXPECT_EQ(count("ContribRecords"), gifts);
    EXPECT_FALSE(person().locate({QStringLiteral("Indiv ID Num")}, {6}));
}

// The split typed for a giver deleted at another desk, saved by the grid itself as Enter past its
// amount saves it: the same road as the Save button, with no second refusal and no split left
// typed under whoever took the giver's place.
TEST_P(EnterContribsFormTest, ASplitTheGridSavesForAGiverDeletedAtAnotherDeskIsGivenUp)
{
    const PromptsWithBoxLoop boxes(prompts);
    const QVariant gift = giftForAGiverDeletedAtAnotherDesk();
    ASSERT_TRUE(form->ConGrid->AppendSplit());
    auto* model = form->ConGrid->dataModel();
    ASSERT_TRUE(model->setData(model->index(model->newRow(), model->columnOf(QStringLiteral("Account"))), QStringLiteral("Missions")));
    ASSERT_TRUE(model->setData(model->index(model->newRow(), model->columnOf(QStringLiteral("Amount"))), QStringLiteral("5")));
    const int splitRows = count("ContribSplits");
    EXPECT_FALSE(form->ConGrid->AppendSplit());
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.shown().size(), 1u) << qPrintable(prompts.lastText());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Helen Carter is no longer on file: deleted at another workstation"));
    EXPECT_FALSE(splits().isEditing());
    EXPECT_FALSE(form->IsEntering());
    EXPECT_EQ(count("ContribSplits"), splitRows);
    EXPECT_EQ(storedTotal(gift), Currency::fromUnits(25).raw());
    EXPECT_EQ(form->SearchEdit->text(), QStringLiteral("Carter, Helen"));
    EXPECT_TRUE(form->NameSearch->MatchesNobody());
    EXPECT_TRUE(form->SaveButtonClick() || !form->IsEntering());
    EXPECT_EQ(prompts.shown().size(), 1u) << qPrintable(prompts.lastText());
    EXPECT_EQ(count("ContribSplits"), splitRows);
}

TEST_P(EnterContribsFormTest, ANewGiftForAGiverDeletedAtAnotherDeskIsNotStored)
{
    chooseGiver("Baker", "Sue");
    const int listed = person().recordCount();
    const int before = count("ContribRecords", R"("Indiv ID Num" = ?)", {4});
    form->DoConEntry();
    ASSERT_TRUE(form->IsEntering());
    set.execAtOtherDesk(R"(DELETE FROM "Individuals" WHERE "Indiv ID Num" = ?)", {4});
    form->ConGridEnter(); // where the gift is posted
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Sue Baker is no longer on file: deleted at another workstation"));
    EXPECT_EQ(count("ContribRecords", R"("Indiv ID Num" = ?)", {4}), before);
    EXPECT_FALSE(form->IsEntering());
    EXPECT_EQ(person().recordCount(), listed - 1);
    EXPECT_FALSE(person().locate({QStringLiteral("Indiv ID Num")}, {4}));
}

// An account typed in other capitals, or with blanks around it, is stored as the list spells it; one
// off the list stays as typed.
TEST_P(EnterContribsFormTest, AnAccountTypedInOtherCapitalsIsStoredAsTheListSpellsIt)
{
    form->DoConEntry();
    form->ConGridEnter();
    const QVariant gift = currentGift();
    typeSplit(QStringLiteral("building fund"), QStringLiteral("10"));
    typeSplit(QStringLiteral(" MISSIONS"), QStringLiteral("5"));
    typeSplit(QStringLiteral("youth fund"), QStringLiteral("2"));
    EXPECT_EQ(column(R"(SELECT "Account" FROM "ContribSplits" WHERE "Con ID Num" = ? ORDER BY "Split ID Num")", {gift}),
              QStringList({"Building Fund", "Missions", "youth fund"}));
    ASSERT_TRUE(form->SaveButtonClick());
}

TEST_P(EnterContribsFormTest, ARefusedSplitKeepsTheEntryAndTheTotalEqualToThePostedSplits)
{
    form->DoConEntry();
    form->ConGridEnter();
    const QVariant gift = currentGift();
    typeSplit(QStringLiteral("Tithe"), QStringLiteral("20"));
    ASSERT_TRUE(form->ConGrid->AppendSplit());
    splits().setValue(QStringLiteral("Amount"), QStringLiteral("5"));
    EXPECT_FALSE(form->SaveButtonClick());
    EXPECT_EQ(prompts.lastText(), BlankAccountMessage);
    EXPECT_TRUE(form->IsEntering());
    EXPECT_EQ(splits().state(), DatasetState::Insert);
    EXPECT_EQ(storedTotal(gift), Currency::fromUnits(20).raw());
    splits().setValue(QStringLiteral("Account"), QStringLiteral("Missions"));
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_EQ(storedTotal(gift), Currency::fromUnits(25).raw());
    EXPECT_EQ(storedTotal(gift), storedSplitSum(gift));
}

TEST_P(EnterContribsFormTest, ASplitLeftBlankIsDroppedAndABlankZeroSplitIsNoRow)
{
    form->DoConEntry();
    form->ConGridEnter();
    const QVariant gift = currentGift();
    typeSplit(QStringLiteral("Tithe"), QStringLiteral("20"));
    ASSERT_TRUE(form->ConGrid->AppendSplit()); // Enter past the last amount starts one more
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_EQ(count("ContribSplits", R"("Con ID Num" = ?)", {gift}), 1);
}

TEST_P(EnterContribsFormTest, AFailedSaveOfTheGiftKeepsTheEntryAndStoresNothing)
{
    const int before = count("ContribRecords");
    form->DoConEntry();
    qel::test::refuseStatements(db, "full disk", "INSERT", "ContribRecords", "database or disk is full");
    form->ConGridEnter(); // where the gift is posted
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_TRUE(form->IsEntering());
    EXPECT_EQ(gifts().state(), DatasetState::Insert);
    // Save says the cause again, with no hint to enter an account and an amount.
    prompts.clear();
    EXPECT_FALSE(form->SaveButtonClick());
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 0) << prompts.lastText().toStdString();
    EXPECT_TRUE(form->IsEntering());
    form->AbortButtonClick();
    EXPECT_FALSE(form->IsEntering());
    EXPECT_EQ(count("ContribRecords"), before);
}

TEST_P(EnterContribsFormTest, AGiftIsNeverStoredWithoutItsSplits)
{
    const int before = count("ContribRecords");
    form->DoConEntry();
    EXPECT_FALSE(form->SaveButtonClick()); // nothing posted yet
    EXPECT_EQ(prompts.lastText(), TEnterContribsForm::NoSplitsMessage);
    EXPECT_TRUE(form->IsEntering());
    form->ConGridEnter(); // the gift is posted, its first split not yet
    ASSERT_FALSE(currentGift().isNull());
    EXPECT_FALSE(form->SaveButtonClick());
    EXPECT_TRUE(form->IsEntering());
    EXPECT_EQ(count("ContribRecords"), before + 1);
    // Closing the window then takes the empty gift away.
    form->FormClose();
    form.reset();
    EXPECT_EQ(count("ContribRecords"), before);
}

TEST_P(EnterContribsFormTest, AGiftLeftWithoutSplitsByACrashIsRemovedWithAMessageAtTheNextOpening)
{
    form->FormClose();
    form.reset();
    db.exec(R"(INSERT INTO "ContribRecords" ("Indiv ID Num", "Family ID Num", "Deposit") VALUES (?, ?, ?))",
            {1, 1, QStringLiteral("crashed")});
    form = std::make_unique<TEnterContribsForm>();
    form->FormShow();
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 1);
    EXPECT_EQ(prompts.lastText(), removedGiftsMessage(1));
    EXPECT_EQ(count("ContribRecords", R"("Deposit" = ?)", {QStringLiteral("crashed")}), 0);
    EXPECT_EQ(count("ContribRecords"), 2);
}

TEST_P(EnterContribsFormTest, AGiftChosenInTheGiversListOpensForEditingInAnyState)
{
    chooseGiver("Anderson", "Bob");
    ASSERT_EQ(currentGift().toInt(), 1);
    // A fresh window: nothing started, the boxes grey.
    form->AllContribsListChoose();
    ASSERT_TRUE(form->IsEntering());
    EXPECT_TRUE(form->ConGrid->isEnabled());
    EXPECT_FALSE(form->SearchEdit->isEnabled());
    EXPECT_EQ(form->ConGrid->currentIndex().row(), 0);
    EXPECT_EQ(form->ConGrid->fieldOfColumn(form->ConGrid->currentIndex().column()), QStringLiteral("Amount"));
    splits().edit();
    splits().setValue(QStringLiteral("Amount"), QStringLiteral("70"));
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_EQ(storedTotal(1), Currency::fromUnits(95).raw());
    EXPECT_EQ(storedSplitSum(1), Currency::fromUnits(95).raw());

    // After a save, and after an abort of a new gift.
    form->AllContribsListChoose();
    EXPECT_TRUE(form->IsEntering());
    ASSERT_TRUE(form->SaveButtonClick());
    form->DoConEntry();
    form->AbortButtonClick();
    ASSERT_TRUE(gifts().locate({QStringLiteral("Con ID Num")}, {1}));
    form->AllContribsListChoose();
    EXPECT_TRUE(form->IsEntering());
    EXPECT_EQ(currentGift().toInt(), 1);
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_EQ(count("ContribRecords"), 2);
}

TEST_P(EnterContribsFormTest, TheGiversListShowsTheSplitsSumBesideAStoredTotalThatDiffers)
{
    // Bob's gift 1 has splits of 100.00 and 25.00; earlier data left its total at 99.00. A gift
    // without splits keeps its stored 40.00, which statements count too.
    db.exec(R"(UPDATE "ContribRecords" SET "Total" = ? WHERE "Con ID Num" = 1)", {qlonglong(Currency::fromUnits(99).raw())});
    db.exec(R"(INSERT INTO "ContribRecords" ("Indiv ID Num", "Family ID Num", "Deposit", "Con Date", "Total")
               VALUES (1, 1, 'old', '2008-05-04', ?))",
            {qlonglong(Currency::fromUnits(40).raw())});
    form->FormClose();
    form = std::make_unique<TEnterContribsForm>();
    form->FormShow();
    chooseGiver("Anderson", "Bob");
    const auto listed = [&](int role) {
        QMap<qint64, QString> shown;
        const auto* model = form->AllContribsList->dataModel();
        const int id = *gifts().fieldIndex(QStringLiteral("Con ID Num"));
        for (int row = 0; row < model->rowCount(); ++row)
            shown.insert(gifts().valueAt(row, id).toLongLong(),
                         model->data(model->index(row, model->columnOf(QStringLiteral("Total"))), role).toString());
        return shown;
    };
    const qint64 old = db.scalar(R"(SELECT "Con ID Num" FROM "ContribRecords" WHERE "Deposit" = 'old')").toLongLong();
    QMap<qint64, QString> shown = listed(Qt::DisplayRole);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.value(1), QStringLiteral("$125.00 (stored $99.00)"));
    EXPECT_EQ(shown.value(old), QStringLiteral("$40.00"));
    EXPECT_TRUE(listed(Qt::ToolTipRole).value(1).contains(QStringLiteral("count the splits")));
    EXPECT_TRUE(listed(Qt::ToolTipRole).value(old).isEmpty());
    // Showing writes nothing.
    EXPECT_EQ(storedTotal(1), Currency::fromUnits(99).raw());
    EXPECT_EQ(storedTotal(old), Currency::fromUnits(40).raw());

    // The gift opened and saved stores the sum, and the list shows one figure again.
    ASSERT_TRUE(gifts().locate({QStringLiteral("Con ID Num")}, {1}));
    form->AllContribsListChoose();
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_EQ(storedTotal(1), Currency::fromUnits(125).raw());
    EXPECT_EQ(listed(Qt::DisplayRole).value(1), QStringLiteral("$125.00"));
}

// Another desk corrected gifts of the giver shown here. Arriving on one, the list shows it as stored
// now; and the other, read before, never shows its splits as read now beside its total as read
// before ("39.69 (stored 41.00)"), nor the other way round.
TEST_P(EnterContribsFormTest, AGiftCorrectedAtAnotherDeskIsListedAsStoredNow)
{
    // Bob's newest gift, listed first: 40.00 to Missions.
    db.exec(R"(INSERT INTO "ContribRecords" ("Indiv ID Num", "Family ID Num", "Deposit", "Con Date", "Total")
               VALUES (1, 1, 'late', '2099-01-04', ?))",
            {qlonglong(Currency::fromUnits(40).raw())});
    const qint64 newest = db.scalar(R"(SELECT "Con ID Num" FROM "ContribRecords" WHERE "Deposit" = 'late')").toLongLong();
    db.exec(R"(INSERT INTO "ContribSplits" ("Con ID Num", "Indiv ID Num", "Account", "Amount") VALUES (?, 1, 'Missions', ?))",
            {newest, qlonglong(Currency::fromUnits(40).raw())});
    form->FormClose();
    form = std::make_unique<TEnterContribsForm>();
    form->FormShow();
    const auto listed = [&](qint64 gift) {
        const auto* model = form->AllContribsList->dataModel();
        const int id = *gifts().fieldIndex(QStringLiteral("Con ID Num"));
        for (int row = 0; row < model->rowCount(); ++row)
            if (gifts().valueAt(row, id).toLongLong() == gift)
                return model->data(model->index(row, model->columnOf(QStringLiteral("Total"))), Qt::DisplayRole).toString();
        return QString();
    };
    const auto correct = [&](qint64 gift, const char* account, int amount, int total) {
        qel::db::Connection otherDesk;
        set.open(otherDesk);
        otherDesk.exec(R"(UPDATE "ContribSplits" SET "Amount" = ? WHERE "Con ID Num" = ? AND "Account" = ?)",
                       {qlonglong(Currency::fromUnits(amount).raw()), gift, QString::fromLatin1(account)});
        otherDesk.exec(R"(UPDATE "ContribRecords" SET "Total" = ? WHERE "Con ID Num" = ?)",
                       {qlonglong(Currency::fromUnits(total).raw()), gift});
    };
    chooseGiver("Anderson", "Bob");
    ASSERT_EQ(currentGift().toLongLong(), newest);
    ASSERT_EQ(listed(1), QStringLiteral("$125.00"));

    correct(newest, "Missions", 41, 41);
    correct(1, "Building Fund", 23, 123);
    QCoreApplication::processEvents(); // the treasurer looks on
    gifts().first();                   // and comes back to the newest gift
    EXPECT_EQ(listed(newest), QStringLiteral("$41.00")) << "arrived on";
    EXPECT_EQ(listed(1), QStringLiteral("$123.00")) << "read before";
}

TEST_P(EnterContribsFormTest, AGiftWithoutSplitsOpenedAndLeftByClosingKeepsItsStoredTotal)
{
    // A gift of earlier data without splits, opened from the list, then the window closed.
    db.exec(R"(INSERT INTO "ContribRecords" ("Indiv ID Num", "Family ID Num", "Deposit", "Con Date", "Total")
               VALUES (1, 1, 'old', '2008-05-04', ?))",
            {qlonglong(Currency::fromUnits(40).raw())});
    const QVariant old = db.scalar(R"(SELECT "Con ID Num" FROM "ContribRecords" WHERE "Deposit" = 'old')");
    gifts().refresh();
    chooseGiver("Anderson", "Bob");
    ASSERT_TRUE(gifts().locate({QStringLiteral("Con ID Num")}, {old}));
    form->AllContribsListChoose();
    ASSERT_TRUE(form->IsEntering());
    form->FormClose();
    form.reset();
    EXPECT_EQ(count("ContribRecords", R"("Con ID Num" = ?)", {old}), 1);
    EXPECT_EQ(storedTotal(old), Currency::fromUnits(40).raw());
}

TEST_P(EnterContribsFormTest, RefreshTotalLeavesAGiftWithoutSplitsAsItIs)
{
    // A gift of earlier data without splits counts its stored total: "Refresh Total" keeps it,
    // while it still sets a drifted gift with splits to their sum.
    db.exec(R"(INSERT INTO "ContribRecords" ("Indiv ID Num", "Family ID Num", "Deposit", "Con Date", "Total")
               VALUES (1, 1, 'old', '2008-05-04', ?))",
            {qlonglong(Currency::fromUnits(40).raw())});
    db.exec(R"(UPDATE "ContribRecords" SET "Total" = ? WHERE "Con ID Num" = 1)", {qlonglong(Currency::fromUnits(99).raw())});
    const QVariant old = db.scalar(R"(SELECT "Con ID Num" FROM "ContribRecords" WHERE "Deposit" = 'old')");
    gifts().refresh();
    chooseGiver("Anderson", "Bob");
    ASSERT_TRUE(form->RefreshTotalButton->isEnabled());
    for (const QVariant& gift : {old, QVariant(1)}) {
        ASSERT_TRUE(gifts().locate({QStringLiteral("Con ID Num")}, {gift}));
        form->RefreshTotalButton->click();
    }
    EXPECT_EQ(storedTotal(old), Currency::fromUnits(40).raw());
    EXPECT_EQ(storedTotal(1), Currency::fromUnits(125).raw());
    EXPECT_TRUE(prompts.shown().empty());
}

// Another desk changed a split of the gift shown: "Refresh Total" stores the sum of the splits as
// stored now, and the grid beside it shows those splits.
TEST_P(EnterContribsFormTest, RefreshTotalShowsTheSplitsItSummed)
{
    chooseGiver("Anderson", "Bob");
    form->AllContribsListChoose();
    ASSERT_TRUE(form->IsEntering());
    ASSERT_EQ(currentGift().toInt(), 1);
    auto* model = form->ConGrid->dataModel();
    const auto shownAmounts = [&] {
        QStringList amounts;
        for (int row = 0; row < model->rowCount(); ++row)
            amounts << model->index(row, model->columnOf(QStringLiteral("Amount"))).data().toString();
        return amounts;
    };
    ASSERT_EQ(shownAmounts(), (QStringList{"$100.00", "$25.00"}));
    set.execAtOtherDesk(R"(UPDATE "ContribSplits" SET "Amount" = ? WHERE "Con ID Num" = 1 AND "Account" = 'Building Fund')",
                        {qlonglong(Currency::fromUnits(30).raw())});
    form->RefreshTotalButton->click();
    EXPECT_EQ(storedTotal(1), Currency::fromUnits(130).raw());
    EXPECT_EQ(form->RunningTotalEdit->text(), QStringLiteral("$130.00"));
    EXPECT_EQ(shownAmounts(), (QStringList{"$100.00", "$30.00"}));
    EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
}

// Another desk moved the giver's gifts to another person while one of them was being entered: the
// entry ends with a word once the gifts are read again, and nothing here acts on that gift.
TEST_P(EnterContribsFormTest, AGiftMovedToAnotherGiverElsewhereEndsItsEntryWithAWord)
{
    chooseGiver("Anderson", "Bob");
    form->AllContribsListChoose();
    ASSERT_TRUE(form->IsEntering());
    ASSERT_EQ(currentGift().toInt(), 1);
    {
        qel::db::Connection otherDesk;
        set.open(otherDesk);
        for (const char* table : {"ContribRecords", "ContribSplits"})
            otherDesk.exec(QStringLiteral(R"(UPDATE "%1" SET "Indiv ID Num" = 4 WHERE "Indiv ID Num" = 1)").arg(QLatin1String(table)));
    }
    form->RefreshTotalButton->click(); // reads the gifts again
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->IsEntering());
    EXPECT_FALSE(form->AbortButton->isEnabled());
    EXPECT_EQ(prompts.lastText(), TEnterContribsForm::GiftLeftMessage.arg(1));

    prompts.clear();
    form->AbortButtonClick();
    EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
    EXPECT_EQ(count("ContribRecords", R"("Con ID Num" = 1 AND "Indiv ID Num" = 4)"), 1);
    EXPECT_EQ(count("ContribSplits", R"("Con ID Num" = 1)"), 2);
}

// The same found as a split typed meanwhile is saved: the split stays on the gift where it went, and
// the word says so, naming it.
TEST_P(EnterContribsFormTest, AGiftMovedElsewhereKeepsTheSplitSavedMeanwhileAndSaysSo)
{
    chooseGiver("Anderson", "Bob");
    form->AllContribsListChoose();
    ASSERT_EQ(currentGift().toInt(), 1);
    {
        qel::db::Connection otherDesk;
        set.open(otherDesk);
        for (const char* table : {"ContribRecords", "ContribSplits"})
            otherDesk.exec(QStringLiteral(R"(UPDATE "%1" SET "Indiv ID Num" = 4 WHERE "Indiv ID Num" = 1)").arg(QLatin1String(table)));
    }
    typeSplit(QStringLiteral("Missions"), QStringLiteral("4"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->IsEntering());
    EXPECT_EQ(prompts.lastText(), TEnterContribsForm::GiftLeftKeptMessage.arg(QStringLiteral("1"), QStringLiteral("Missions"),
                                                                              QStringLiteral("$4.00")));
    EXPECT_EQ(count("ContribSplits", R"("Con ID Num" = 1 AND "Account" = 'Missions')"), 1);
}

TEST_P(EnterContribsFormTest, AbortBeforeAnythingIsPostedAsksNothing)
{
    const int before = count("ContribRecords");
    // Nothing to type into before the first gift, although the boxes show the giver's last one.
    EXPECT_FALSE(form->DepositEdit->isEnabled());
    EXPECT_FALSE(form->ConGrid->isEnabled());
    form->DoConEntry();
    EXPECT_TRUE(form->DepositEdit->isEnabled());
    EXPECT_TRUE(form->AbortButton->isEnabled());
    form->AbortButtonClick();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_FALSE(form->IsEntering());
    EXPECT_FALSE(form->AbortButton->isEnabled());
    EXPECT_TRUE(form->EnterNewButton->isEnabled());
    EXPECT_EQ(count("ContribRecords"), before);
}

TEST_P(EnterContribsFormTest, AbortAfterPostingAsksAndThenGivesUpTheGiftAndItsSplitsWhole)
{
    const int gifts0 = count("ContribRecords");
    const int splits0 = count("ContribSplits");
    form->StartOnCombo->setCurrentIndex(TEnterContribsForm::soAccountAmount);
    form->DoConEntry();
    EXPECT_FALSE(currentGift().isNull()); // posted before any split
    EXPECT_EQ(splits().state(), DatasetState::Insert);
    typeSplit(QStringLiteral("Tithe"), QStringLiteral("40"));
    typeSplit(QStringLiteral("Missions"), QStringLiteral("2.50"));

    prompts.thenAnswer(qel::ui::Answer::No, QStringLiteral("Are you sure?"));
    form->AbortButtonClick();
    EXPECT_TRUE(form->IsEntering());
    EXPECT_EQ(count("ContribSplits"), splits0 + 2);

    prompts.thenAnswer(qel::ui::Answer::Yes, QStringLiteral("Are you sure?"));
    form->AbortButtonClick();
    EXPECT_FALSE(form->IsEntering());
    EXPECT_EQ(count("ContribRecords"), gifts0);
    EXPECT_EQ(count("ContribSplits"), splits0);
}

// Another desk stored the gift's total after this window read it: the question to delete it names
// the stored total, not the one read.
TEST_P(EnterContribsFormTest, AbortOfAStoredGiftAsksWithTheTotalAsStored)
{
    chooseGiver("Anderson", "Bob");
    form->AllContribsListChoose();
    ASSERT_TRUE(form->IsEntering());
    ASSERT_EQ(currentGift().toInt(), 1);
    ASSERT_EQ(gifts().value(QStringLiteral("Total")).toLongLong(), Currency::fromUnits(125).raw());
    set.execAtOtherDesk(R"(UPDATE "ContribRecords" SET "Total" = ? WHERE "Con ID Num" = 1)", {qlonglong(Currency::fromUnits(45).raw())});
    prompts.thenAnswer(qel::ui::Answer::No, QStringLiteral("Are you sure?"));
    form->AbortButtonClick();
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("Total          : $45.00\r\n"))) << qPrintable(prompts.lastText());
    EXPECT_TRUE(form->IsEntering());
    EXPECT_EQ(storedTotal(1), Currency::fromUnits(45).raw());
}

TEST_P(EnterContribsFormTest, AnEntryInProgressLocksOutNoOtherWorkstation)
{
    form->DoConEntry();
    form->ConGridEnter();
    const QVariant gift = currentGift();
    typeSplit(QStringLiteral("Tithe"), QStringLiteral("15"));
    ASSERT_TRUE(form->IsEntering());

    // The front desk, mid-entry: it sees what is posted and writes without waiting for Save.
    qel::db::Connection frontDesk;
    set.open(frontDesk);
    EXPECT_EQ(frontDesk.scalar(R"(SELECT "Total" FROM "ContribRecords" WHERE "Con ID Num" = ?)", {gift}).toLongLong(),
              Currency::fromCents(1500).raw());
    frontDesk.exec(R"(UPDATE "FamilyRecords" SET "Home Phone" = ? WHERE "Family ID Num" = ?)",
                   {QStringLiteral("555-0102"), 3});
    frontDesk.close();

    typeSplit(QStringLiteral("Building Fund"), QStringLiteral("5"));
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_EQ(storedTotal(gift), Currency::fromCents(2000).raw());
}

TEST_P(EnterContribsFormTest, ClosingDuringAnEntryKeepsWhatWasPostedWithItsTotal)
{
    form->DoConEntry();
    form->ConGridEnter();
    const QVariant gift = currentGift();
    typeSplit(QStringLiteral("Tithe"), QStringLiteral("12.3456"));
    ASSERT_TRUE(form->ConGrid->AppendSplit());
    splits().setValue(QStringLiteral("Account"), QStringLiteral("Missions"));
    prompts.thenAnswer(qel::ui::Answer::No, QStringLiteral("Save this contribution?"));
    EXPECT_TRUE(form->FormClose());
    form.reset();
    EXPECT_EQ(count("ContribSplits", R"("Con ID Num" = ?)", {gift}), 1);
    EXPECT_EQ(storedTotal(gift), 123456);
}

TEST_P(EnterContribsFormTest, ClickingCloseAsksAboutASplitWithAnAccountAndNoAmount)
{
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->DoConEntry();
    form->ConGrid->setFocus();
    if (splits().state() != DatasetState::Insert)
        form->ConGridEnter();
    const QVariant gift = currentGift();
    ASSERT_EQ(splits().state(), DatasetState::Insert);
    splits().setValue(QStringLiteral("Account"), QStringLiteral("Missions"));
    // The click takes the focus from the grid before the window closes: that must not store it.
    prompts.thenAnswer(qel::ui::Answer::Cancel, QStringLiteral("Save this contribution?"));
    QTest::mouseClick(form->CloseButton, Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(count("ContribSplits", R"("Con ID Num" = ?)", {gift}), 0);
    EXPECT_EQ(splits().state(), DatasetState::Insert);
    prompts.thenAnswer(qel::ui::Answer::No, QStringLiteral("Save this contribution?"));
    QTest::mouseClick(form->CloseButton, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(prompts.pending());
    EXPECT_EQ(count("ContribSplits", R"("Account" = 'Missions')"), 0);
    EXPECT_EQ(count("ContribRecords", R"("Con ID Num" = ?)", {gift}), 0);
}

// Gift entry refused its gifts (another desk holds them in sole use) says so, naming the holder,
// and does not open: no list stands there to click on names it could not read.
TEST_P(EnterContribsFormTest, AWindowRefusedItsGiftsSaysWhoHoldsThemAndDoesNotOpen)
{
    form->FormClose();
    form.reset();
    dm->tbConRecs->close();
    qel::db::Connection otherDesk;
    set.open(otherDesk);
    qel::db::Table households(otherDesk, *dm->tbFamilyInfo->connection().catalogueTable(QStringLiteral("FamilyRecords")));
    households.open(); // a local set's session file names the desk to the others
    const auto sole = qel::db::TableLock::acquire(otherDesk, QStringLiteral("ContribRecords"), qel::db::LockMode::Exclusive);

    form = std::make_unique<TEnterContribsForm>();
    form->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Error), 1);
    const QString told = prompts.shown(qel::test::ScriptedPrompts::Kind::Error).front().text;
    EXPECT_TRUE(told.contains(QStringLiteral("The table ContribRecords is in sole use by another user."))) << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("In sole use by:\r    "))) << qPrintable(told);
    form.reset();
}

TEST_P(EnterContribsFormTest, TheGiverByEnvelopeNumber)
{
    form->EntryNotebook->setCurrentIndex(TEnterContribsForm::EnvelopePage);
    EXPECT_EQ(person().indexName().toLower(), QStringLiteral("env num order"));
    const struct {
        const char* typed;
        std::optional<int> giver;
        ScriptedPrompts::Kind message;
    } cases[] = {
        {"103", 4, ScriptedPrompts::Kind::Information},
        {"555", std::nullopt, ScriptedPrompts::Kind::Information},
        {"0", std::nullopt, ScriptedPrompts::Kind::Information},
        {"1O3", std::nullopt, ScriptedPrompts::Kind::Error},
    };
    for (const auto& c : cases) {
        prompts.clear();
        form->EnvEntryEdit->setText(QString::fromLatin1(c.typed));
        form->EnvEnterNewButtonClick();
        EXPECT_EQ(form->IsEntering(), c.giver.has_value()) << c.typed;
        if (c.giver) {
            EXPECT_EQ(gifts().value(QStringLiteral("Indiv ID Num")).toInt(), *c.giver);
            EXPECT_TRUE(prompts.shown().empty());
            EXPECT_FALSE(form->EntryNotebook->isEnabled());
            form->AbortButtonClick();
            continue;
        }
        ASSERT_EQ(prompts.shown().size(), 1u) << c.typed;
        EXPECT_EQ(prompts.shown().front().kind, c.message) << c.typed;
        if (c.message == ScriptedPrompts::Kind::Information) {
            EXPECT_EQ(prompts.lastText(), TEnterContribsForm::NoSuchEnvelopeMessage);
            EXPECT_TRUE(form->EnvEntryEdit->text().isEmpty());
        }
    }
}

// The giver an envelope found is deleted at another desk: after the refusal no one is chosen until
// the next envelope finds a giver.
TEST_P(EnterContribsFormTest, AGiverFoundByEnvelopeAndDeletedAtAnotherDeskLeavesNoOneChosen)
{
    form->EntryNotebook->setCurrentIndex(TEnterContribsForm::EnvelopePage);
    form->EnvEntryEdit->setText(QStringLiteral("103"));
    form->EnvEnterNewButtonClick();
    ASSERT_TRUE(form->IsEntering());
    set.execAtOtherDesk(R"(DELETE FROM "Individuals" WHERE "Indiv ID Num" = ?)", {4});
    const int gifts = count("ContribRecords");
    form->ConGridEnter(); // where the gift is posted
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Sue Baker is no longer on file: deleted at another workstation"));
    EXPECT_FALSE(form->IsEntering());
    EXPECT_TRUE(form->NameSearch->MatchesNobody());
    EXPECT_FALSE(form->PrefsGroup->isEnabled());
    form->AllContribsListChoose(); // opens no gift of whoever stands in the list now
    EXPECT_FALSE(form->IsEntering());
    EXPECT_EQ(count("ContribRecords"), gifts);

    form->EnvEntryEdit->setText(QStringLiteral("103"));
    form->EnvEnterNewButtonClick();
    EXPECT_EQ(prompts.lastText(), TEnterContribsForm::NoSuchEnvelopeMessage);
    EXPECT_FALSE(form->IsEntering());
}

TEST_P(EnterContribsFormTest, HusbandWifeOnlyForAHusbandOrAWife)
{
    chooseGiver("Carter", "Helen");
    form->AddressToCombo->setCurrentIndex(2);
    form->AddressToChange(QStringLiteral("Husband/Wife"));
    EXPECT_EQ(prompts.lastText(), TEnterContribsForm::HusbandWifeMessage);
    EXPECT_EQ(form->AddressToCombo->currentText(), QStringLiteral("Individual"));
    EXPECT_EQ(person().value(QStringLiteral("Address Statement To")).toString(), QStringLiteral("Individual"));

    prompts.clear();
    chooseGiver("Anderson", "Mary");
    form->AddressToCombo->setCurrentIndex(2);
    form->AddressToChange(QStringLiteral("Husband/Wife"));
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(person().value(QStringLiteral("Address Statement To")).toString(), QStringLiteral("Husband/Wife"));
}

// A look at the giver's family keeps the giver, named in the search box: the next Enter starts a
// gift of that person, not of the first one in the list.
TEST_P(EnterContribsFormTest, AFamilyLookedAtLeavesItsGiverChosen)
{
    form->SearchEdit->setText(QStringLiteral("Baker"));
    person().next();
    ASSERT_EQ(person().value(QStringLiteral("Goes By")).toString(), QStringLiteral("Sue"));
    qel::test::whenModalShows([](QWidget*) {}, QDialog::Rejected);
    form->ShowFamilyOfCurrentGiver();
    EXPECT_EQ(form->SearchEdit->text(), QStringLiteral("Baker, Sue"));
    EXPECT_EQ(person().value(QStringLiteral("Goes By")).toString(), QStringLiteral("Sue"));
}

// Two givers "Baker, Sue", the second (who gives nothing as a rule) chosen by Down: ticking
// "Contributors only" leaves her out, so that no one is chosen and nothing can be entered; clearing
// it chooses her again, as does visiting the envelope page. Her gift is stored on her, never on the
// namesake whom the name typed finds first.
TEST_P(EnterContribsFormTest, TheGiverChosenStaysChosenThroughAFilterAndATabNeverANamesake)
{
    insert(QStringLiteral("Individuals"), {{QStringLiteral("Family ID Num"), 3}, {QStringLiteral("Family Rank Order"), 2},
                                           {QStringLiteral("Last Name"), QStringLiteral("Baker")},
                                           {QStringLiteral("First Name"), QStringLiteral("Susanne")},
                                           {QStringLiteral("Goes By"), QStringLiteral("Sue")}, {QStringLiteral("Contributor"), 0}});
    const qint64 second = stored(R"(SELECT MAX("Indiv ID Num") FROM "Individuals")").toLongLong();
    person().refresh();
    form->SearchEdit->setText(QStringLiteral("Baker, Sue"));
    ASSERT_EQ(person().value(QStringLiteral("Indiv ID Num")).toInt(), 4);
    QTest::keyClick(form->SearchEdit, Qt::Key_Down);
    ASSERT_EQ(person().value(QStringLiteral("Indiv ID Num")).toLongLong(), second);

    const auto tick = [this] {
        form->ContributorsOnlyCheck->setChecked(!form->ContributorsOnlyCheck->isChecked());
        form->ContributorsOnlyClick();
    };
    const auto visitEnvelopes = [this] {
        form->EntryNotebook->setCurrentIndex(TEnterContribsForm::EnvelopePage);
        form->EntryNotebook->setCurrentIndex(TEnterContribsForm::NamePage);
    };
    const struct {
        const char* what;
        std::function<void()> road;
        bool chosen;
    } roads[] = {
        {"contributors only", tick, false},
        {"the envelope page while she is left out", visitEnvelopes, false},
        {"contributors only cleared", tick, true},
        {"the envelope page", visitEnvelopes, true},
        {"contributors only again", tick, false},
        {"and cleared", tick, true},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.what);
        r.road();
        EXPECT_EQ(form->SearchEdit->text(), QStringLiteral("Baker, Sue"));
        EXPECT_EQ(form->NameSearch->MatchesNobody(), !r.chosen);
        EXPECT_EQ(form->EnterNewButton->isEnabled(), r.chosen);
        if (r.chosen) {
            EXPECT_EQ(person().value(QStringLiteral("Indiv ID Num")).toLongLong(), second);
        }
    }
    form->EnterNewButtonClick();
    ASSERT_TRUE(form->IsEntering());
    EXPECT_EQ(gifts().value(QStringLiteral("Indiv ID Num")).toLongLong(), second);
    form->AbortButtonClick();
}

TEST_P(EnterContribsFormTest, ThePeopleTableIsGivenBackAsItWasFound)
{
    form->ContributorsOnlyClick();
    EXPECT_TRUE(person().isFiltered());
    form->EntryNotebook->setCurrentIndex(TEnterContribsForm::EnvelopePage);
    person().last();
    form->FormClose();
    form.reset();
    ASSERT_TRUE(person().masterLink().has_value());
    EXPECT_EQ(person().indexName().toLower(), QStringLiteral("family id rank order"));
    EXPECT_FALSE(person().isFiltered());
    EXPECT_EQ(person().value(QStringLiteral("Indiv ID Num")).toInt(), 2);
    EXPECT_EQ(family().value(QStringLiteral("Family ID Num")).toInt(), 1);
    EXPECT_EQ(person().recordCount(), 3);
}

TEST_P(EnterContribsFormTest, AColourChosenIsKeptForTheWorkstationAndPaintsTheNotebook)
{
    form->ColorMenuClick(2);
    EXPECT_EQ(Program().GlobalLocalPreferences.ContribEntryColour(), 2);
    TLocalPreferences reread;
    reread.LoadLocalPreferences(Program().SystemDir);
    EXPECT_EQ(reread.ContribEntryColour(), 2);
    EXPECT_EQ(form->EntryNotebook->palette().color(QPalette::Window), QColor(255, 255, 0));
    form->ColorMenuClick(6); // no colour change: the notebook is plain again
    EXPECT_NE(form->EntryNotebook->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_TRUE(prompts.shown().empty());
}

QEL_ON_EVERY_BACKEND(EnterContribsFormTest);

// The window on screen, typed into by keyboard alone.
class EnterContribsKeyboardTest : public EnterContribsFormTest {
protected:
    void openForm() override
    {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void type(const QString& text) { qel::test::typeKeys(*form, text); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        qel::test::pressKey(*form, key, modifiers);
    }
};

TEST_P(EnterContribsKeyboardTest, GiftsByEnvelopeNumberSpreadOverAccountsWithoutTheMouse)
{
    EXPECT_EQ(QApplication::focusWidget(), form->SearchEdit);
    press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(form->EntryNotebook->currentIndex(), TEnterContribsForm::EnvelopePage);
    ASSERT_EQ(QApplication::focusWidget(), form->EnvEntryEdit);
    const int before = count("ContribRecords");
    const struct {
        const char* envelope;
        int giver;
        const char* check;
        const char* first;
        const char* second;
        qint64 total;
    } gifts[] = {
        {"101", 1, "1001", "25", "1,000.00", 10250000},
        {"102", 2, "", "25.5", "4", 295000},
        {"103", 4, "cash", "12.345", "0.005", 123500},
    };
    for (const auto& g : gifts) {
        type(QString::fromLatin1(g.envelope));
        press(Qt::Key_Return);
        ASSERT_TRUE(form->IsEntering()) << g.envelope;
        ASSERT_EQ(QApplication::focusWidget(), form->DepositEdit);
        press(Qt::Key_Tab); // the date
        press(Qt::Key_Tab); // the check number
        ASSERT_EQ(QApplication::focusWidget(), form->CheckNumEdit);
        type(QString::fromLatin1(g.check));
        press(Qt::Key_Tab); // into the splits: the gift is posted, a split started
        ASSERT_TRUE(form->ConGrid->isAncestorOf(QApplication::focusWidget())) << g.envelope;
        type(QStringLiteral("Tithe"));
        press(Qt::Key_Tab);
        type(QString::fromLatin1(g.first));
        press(Qt::Key_Return); // saved, and the next split started in its account
        type(QStringLiteral("Mis"));
        press(Qt::Key_Tab);
        type(QString::fromLatin1(g.second));
        press(Qt::Key_S, Qt::AltModifier);
        ASSERT_FALSE(form->IsEntering()) << g.envelope << " " << qPrintable(prompts.lastText());
        ASSERT_EQ(QApplication::focusWidget(), form->EnvEntryEdit);
        const QVariant gift = db.scalar(R"(SELECT MAX("Con ID Num") FROM "ContribRecords" WHERE "Indiv ID Num" = ?)",
                                        {g.giver});
        EXPECT_EQ(storedTotal(gift), g.total) << g.envelope;
        EXPECT_EQ(storedSplitSum(gift), g.total) << g.envelope;
        EXPECT_EQ(column(R"(SELECT "Account" FROM "ContribSplits" WHERE "Con ID Num" = ? ORDER BY "Split ID Num")", {gift}),
                  QStringList({"Tithe", "Missions"}));
    }
    EXPECT_EQ(count("ContribRecords"), before + 3);
    EXPECT_EQ(count("ContribRecords", R"("Check Number" = ?)", {QStringLiteral("CASH")}), 1);
    EXPECT_TRUE(prompts.shown().empty());
}

// Only a deposit ID or date the treasurer typed carries to the next gift. Leaving the boxes after
// an abort, when they show the giver's last gift again, or passing through an old gift's boxes,
// must not make its 2009 deposit and date those of the gifts entered next.
// On the envelope page the cursor stands on the first of the envelope order, whom nobody chose:
// until an envelope number finds the giver, the giver's boxes and the gift's take nothing.
TEST_P(EnterContribsKeyboardTest, TheEnvelopePageActsOnNoOneUntilAnEnvelopeFindsTheGiver)
{
    press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(form->EntryNotebook->currentIndex(), TEnterContribsForm::EnvelopePage);
    const auto givers = [this] {
        return column(R"(SELECT "Indiv ID Num" || ':' || COALESCE("Env Num", -1) || ':' || COALESCE("Address Statement To", '') )"
                      R"(FROM "Individuals" ORDER BY "Indiv ID Num")")
             + column(R"(SELECT "Indiv ID Num" FROM "Individuals" WHERE "Contributor" <> 0 ORDER BY "Indiv ID Num")");
    };
    const QStringList before = givers();
    const int giftsBefore = count("ContribRecords");
    const auto typeBesideTheFinder = [&](const char* when) {
        QTest::mouseClick(form->EnvNumEdit, Qt::LeftButton);
        QTest::keyClicks(form->EnvNumEdit, QStringLiteral("777"));
        QTest::keyClick(form->EnvNumEdit, Qt::Key_Tab);
        QTest::mouseClick(form->RegularContributorCheck, Qt::LeftButton);
        QTest::mouseDClick(form->DepositEdit, Qt::LeftButton);
        QTest::keyClicks(form->DepositEdit, QStringLiteral("Stray"));
        QTest::keyClick(form->DepositEdit, Qt::Key_S, Qt::AltModifier);
        EXPECT_FALSE(form->IsEntering()) << when;
        EXPECT_EQ(givers(), before) << when;
        EXPECT_EQ(count("ContribRecords"), giftsBefore) << when;
        for (QWidget* pane : {static_cast<QWidget*>(form->PrefsGroup), static_cast<QWidget*>(form->DetailsGroup),
                              static_cast<QWidget*>(form->AllContribsList)})
            EXPECT_FALSE(pane->isEnabled()) << when << " " << qPrintable(pane->objectName());
        for (QLabel* shown : form->EnvNameLabels)
            EXPECT_FALSE(shown->isEnabled()) << when << ": a name no envelope found is not shown";
    };
    typeBesideTheFinder("as the page opens");

    form->EnvEntryEdit->setFocus();
    type(QStringLiteral("103"));
    press(Qt::Key_Return);
    ASSERT_TRUE(form->IsEntering());
    EXPECT_EQ(gifts().value(QStringLiteral("Indiv ID Num")).toInt(), 4);
    EXPECT_TRUE(form->PrefsGroup->isEnabled());
    form->AbortButtonClick();
    EXPECT_TRUE(form->PrefsGroup->isEnabled()) << "the giver the envelope found stays chosen";

    type(QStringLiteral("555"));
    press(Qt::Key_Return);
    EXPECT_EQ(prompts.lastText(), TEnterContribsForm::NoSuchEnvelopeMessage);
    typeBesideTheFinder("after an envelope of nobody");
}

TEST_P(EnterContribsKeyboardTest, ADepositOrDateOnlyShownDoesNotCarryToTheNextGift)
{
    chooseGiver("Anderson", "Bob");
    const QString deposit = Program().SessionID.str();
    const QDate date = Program().SessionDate.date();
    const auto sessionKept = [&](const char* road) {
        EXPECT_EQ(Program().SessionID.str(), deposit) << road;
        EXPECT_EQ(Program().SessionDate.date(), date) << road;
    };
    const struct {
        const char* road;
        int tabs; // from the deposit box, where a new gift starts
    } abandoned[] = {{"abort in the deposit box", 0}, {"abort in the date box", 1}};
    for (const auto& a : abandoned) {
        form->DoConEntry();
        ASSERT_EQ(QApplication::focusWidget(), form->DepositEdit) << a.road;
        for (int i = 0; i < a.tabs; ++i)
            press(Qt::Key_Tab);
        press(Qt::Key_Escape);
        ASSERT_FALSE(form->IsEntering()) << a.road;
        sessionKept(a.road);
    }

    form->AllContribsList->setFocus();
    press(Qt::Key_Return);
    ASSERT_TRUE(form->IsEntering());
    ASSERT_EQ(currentGift().toInt(), 1);
    form->DepositEdit->setFocus();
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_S, Qt::AltModifier);
    ASSERT_FALSE(form->IsEntering()) << qPrintable(prompts.lastText());
    sessionKept("an old gift passed through");

    form->DoConEntry();
    EXPECT_EQ(gifts().value(QStringLiteral("Deposit")).toString(), deposit);
    EXPECT_EQ(gifts().value(QStringLiteral("Con Date")).toDate(), date);
    form->AbortButtonClick();
}

// The treasurer corrects an old gift in a freshly opened window: Tab to the giver's gifts, Enter
// on the gift, the amount typed over, Enter, save. Every key goes where the focus is shown.
TEST_P(EnterContribsKeyboardTest, AnOldGiftCorrectedInAFreshWindowByKeyboard)
{
    chooseGiver("Anderson", "Bob");
    const int before = count("ContribRecords");
    form->AllContribsList->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form->AllContribsList);
    press(Qt::Key_Return);
    ASSERT_TRUE(form->IsEntering());
    ASSERT_TRUE(form->ConGrid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == form->ConGrid);
    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("70"));
    press(Qt::Key_Return);
    press(Qt::Key_S, Qt::AltModifier);
    ASSERT_FALSE(form->IsEntering()) << qPrintable(prompts.lastText());
    EXPECT_EQ(count("ContribRecords"), before);
    EXPECT_EQ(storedTotal(1), Currency::fromUnits(95).raw());
    EXPECT_EQ(storedSplitSum(1), Currency::fromUnits(95).raw());
    EXPECT_EQ(form->SearchEdit->text(), QStringLiteral("Anderson, Bob")) << "the giver stays, named";
    EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
}

// A stored gift open for correction while another desk deletes its giver: neither a split's amount
// nor the gift's check number is stored for no one, and the refusal names the giver as the list did.
TEST_P(EnterContribsKeyboardTest, AStoredGiftOfAGiverDeletedAtAnotherDeskTakesNoCorrection)
{
    const struct {
        const char* what;
        const char* last;
        const char* goesBy;
        qint32 giver;
        std::function<void()> correct;
    } corrections[] = {
        {"split amount", "Anderson", "Bob", 1,
         [this] {
             press(Qt::Key_A, Qt::ControlModifier);
             type(QStringLiteral("70"));
             press(Qt::Key_Return);
         }},
        {"check number", "Baker", "Sue", 4,
         [this] {
             form->CheckNumEdit->setFocus();
             press(Qt::Key_A, Qt::ControlModifier);
             type(QStringLiteral("7777"));
             press(Qt::Key_Tab);
         }},
    };
    for (const auto& c : corrections) {
        SCOPED_TRACE(c.what);
        const qint32 giver = c.giver;
        form->SearchEdit->setFocus();
        form->SearchEdit->selectAll();
        type(QStringLiteral("%1, %2").arg(QString::fromLatin1(c.last), QString::fromLatin1(c.goesBy)));
        const qint32 gift = db.scalar(R"(SELECT MIN("Con ID Num") FROM "ContribRecords" WHERE "Indiv ID Num" = ?)", {giver}).toInt();
        ASSERT_GT(gift, 0);
        const QString check = db.scalar(R"(SELECT "Check Number" FROM "ContribRecords" WHERE "Con ID Num" = ?)", {gift}).toString();
        const qint64 splitSum = storedSplitSum(gift);
        form->AllContribsList->setFocus();
        press(Qt::Key_Return);
        ASSERT_TRUE(form->IsEntering());
        ASSERT_EQ(currentGift().toInt(), gift);
        set.execAtOtherDesk(R"(DELETE FROM "Individuals" WHERE "Indiv ID Num" = ?)", {giver});
        const auto said = prompts.shown().size();
        c.correct();
        QCoreApplication::processEvents();
        EXPECT_EQ(prompts.shown().size(), said + 1) << "one refusal";
        EXPECT_EQ(prompts.lastText(), QStringLiteral("%1 %2 is no longer on file: deleted at another workstation")
                                          .arg(QString::fromLatin1(c.goesBy), QString::fromLatin1(c.last)));
        EXPECT_FALSE(form->IsEntering());
        EXPECT_EQ(storedSplitSum(gift), splitSum);
        EXPECT_EQ(db.scalar(R"(SELECT "Check Number" FROM "ContribRecords" WHERE "Con ID Num" = ?)", {gift}).toString(), check);
    }
}

// A giver deleted at another desk since the list was read: Enter on their name begins no gift, and
// says so at once rather than at the gift's first save; the list is read again without them, and
// their name stays in the box choosing no one, so that the next Enter begins nothing for whoever
// took their place. So for a new gift and for a stored gift of theirs opened from its list.
TEST_P(EnterContribsKeyboardTest, AGiftBegunForAGiverDeletedAtAnotherDeskIsRefusedAtOnce)
{
    const struct {
        const char* what;
        const char* name;
        const char* said;
        qint32 giver;
        bool storedGift;
    } cases[] = {
        {"new gift", "Baker, Sue", "Sue Baker", 4, false},
        {"stored gift", "Anderson, Bob", "Bob Anderson", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form->SearchEdit->setFocus();
        form->SearchEdit->selectAll();
        type(QString::fromLatin1(c.name));
        const int listed = person().recordCount();
        set.execAtOtherDesk(R"(DELETE FROM "Individuals" WHERE "Indiv ID Num" = ?)", {c.giver});
        const int gifts = count("ContribRecords");
        const auto said = prompts.shown().size();
        if (c.storedGift)
            form->AllContribsList->setFocus();
        press(Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(form->IsEntering());
        ASSERT_EQ(prompts.shown().size(), said + 1) << "one refusal, at once";
        EXPECT_EQ(prompts.lastText(),
                  QStringLiteral("%1 is no longer on file: deleted at another workstation").arg(QString::fromLatin1(c.said)));
        EXPECT_EQ(person().recordCount(), listed - 1);
        EXPECT_EQ(form->SearchEdit->text(), QString::fromLatin1(c.name));
        EXPECT_TRUE(form->NameSearch->MatchesNobody());
        press(Qt::Key_Return);
        EXPECT_FALSE(form->IsEntering());
        EXPECT_EQ(count("ContribRecords"), gifts);
    }
}

// An amount half typed in the open cell of a stored gift, then "Abort contribution": nothing typed is
// stored before its question, which shows the gift as stored, and No leaves it so while the entry
// goes on. So for a click on the button, which takes the focus from the cell, and for Alt+A,
// which leaves the cell open.
TEST_P(EnterContribsKeyboardTest, AbortStoresNothingTypedBeforeItsQuestion)
{
    chooseGiver("Anderson", "Bob");
    const qint64 total = storedTotal(1);
    const qint64 splitSum = storedSplitSum(1);
    ASSERT_EQ(total, Currency::fromUnits(125).raw());
    for (const bool click : {true, false}) {
        SCOPED_TRACE(click ? "clicked" : "Alt+A");
        form->AllContribsList->setFocus();
        press(Qt::Key_Return);
        ASSERT_TRUE(form->IsEntering());
        ASSERT_EQ(currentGift().toInt(), 1);
        press(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("4"));
        prompts.thenAnswer(qel::ui::Answer::No, QStringLiteral("Are you sure?"));
        if (click)
            QTest::mouseClick(form->AbortButton, Qt::LeftButton);
        else
            press(Qt::Key_A, Qt::AltModifier);
        EXPECT_FALSE(prompts.pending()) << "no question was asked";
        EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("Total          : $125.00\r\n"))) << qPrintable(prompts.lastText());
        EXPECT_TRUE(form->IsEntering());
        EXPECT_EQ(storedTotal(1), total);
        EXPECT_EQ(storedSplitSum(1), splitSum);
        EXPECT_FALSE(splits().isEditing()) << "what was typed is given up";
        ASSERT_TRUE(form->SaveButtonClick());
        EXPECT_EQ(storedTotal(1), total);
        EXPECT_EQ(storedSplitSum(1), splitSum);
    }
}

// The treasurer finds a giver in a freshly opened window and double clicks on a part of an old gift
// shown there: the gift opens for editing with the focus in the clicked cell, and what is typed
// next corrects that cell, never the name search.
TEST_P(EnterContribsKeyboardTest, ADoubleClickOnAnOldGiftOpensItAtTheClickedCell)
{
    const int before = count("ContribRecords");
    const struct {
        const char* search;
        int downs;
        int gift;
        const char* clicked; // a split's field, or "" for the gift's row in the list
        int splitRow;
        const char* typed;
        qint64 total;
    } cases[] = {
        {"Baker", 1, 2, "Amount", 0, "45", Currency::fromUnits(45).raw()},
        {"Anderson", 0, 1, "Amount", 1, "30", Currency::fromUnits(130).raw()},
        {"Anderson", 0, 1, "Account", 0, "Mis", Currency::fromUnits(130).raw()},
        {"Anderson", 0, 1, "", 0, "90", Currency::fromUnits(120).raw()},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(QApplication::focusWidget(), form->SearchEdit) << c.search;
        type(QString::fromLatin1(c.search));
        for (int i = 0; i < c.downs; ++i)
            press(Qt::Key_Down);
        ASSERT_EQ(currentGift().toInt(), c.gift) << c.search;
        const QString field = QString::fromLatin1(c.clicked);
        QAbstractItemView* view = form->AllContribsList;
        QModelIndex cell = view->currentIndex();
        if (!field.isEmpty()) {
            view = form->ConGrid;
            cell = form->ConGrid->model()->index(c.splitRow, form->ConGrid->dataModel()->columnOf(field));
        }
        ASSERT_TRUE(cell.isValid()) << c.search;
        // A double click: a click, then the second press.
        const QPoint point = view->visualRect(cell).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QApplication::processEvents();
        ASSERT_TRUE(form->IsEntering()) << c.search << " " << c.clicked;
        ASSERT_TRUE(form->ConGrid->isAncestorOf(QApplication::focusWidget())) << c.search << " " << c.clicked;
        const QModelIndex at = form->ConGrid->currentIndex();
        EXPECT_EQ(at.row(), c.splitRow) << c.search << " " << c.clicked;
        EXPECT_EQ(form->ConGrid->fieldOfColumn(at.column()), field.isEmpty() ? QStringLiteral("Amount") : field);
        press(Qt::Key_A, Qt::ControlModifier);
        type(QString::fromLatin1(c.typed));
        press(Qt::Key_Return);
        press(Qt::Key_S, Qt::AltModifier);
        ASSERT_FALSE(form->IsEntering()) << c.search << " " << qPrintable(prompts.lastText());
        EXPECT_EQ(storedTotal(c.gift), c.total) << c.search << " " << c.clicked;
        EXPECT_EQ(storedSplitSum(c.gift), c.total) << c.search << " " << c.clicked;
    }
    EXPECT_EQ(column(R"(SELECT "Account" FROM "ContribSplits" WHERE "Con ID Num" = 1 ORDER BY "Split ID Num")"),
              QStringList({"Missions", "Building Fund"}));

    // A box of the gift, greyed in a window opened again: the check number is typed over where the
    // click was.
    form->FormClose();
    form = std::make_unique<TEnterContribsForm>();
    openForm();
    ASSERT_FALSE(form->CheckNumEdit->isEnabled());
    type(QStringLiteral("Baker"));
    press(Qt::Key_Down);
    ASSERT_EQ(currentGift().toInt(), 2);
    QTest::mouseClick(form->CheckNumEdit, Qt::LeftButton);
    QTest::mouseDClick(form->CheckNumEdit, Qt::LeftButton);
    ASSERT_TRUE(form->IsEntering());
    ASSERT_EQ(QApplication::focusWidget(), form->CheckNumEdit);
    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("2045"));
    press(Qt::Key_S, Qt::AltModifier);
    ASSERT_FALSE(form->IsEntering()) << qPrintable(prompts.lastText());
    EXPECT_EQ(db.scalar(R"(SELECT "Check Number" FROM "ContribRecords" WHERE "Con ID Num" = 2)").toString(), "2045");
    EXPECT_EQ(storedTotal(2), Currency::fromUnits(45).raw());
    EXPECT_EQ(count("ContribRecords"), before);
    EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
}

QEL_ON_EVERY_BACKEND(EnterContribsKeyboardTest);
