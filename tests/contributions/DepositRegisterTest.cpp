// The deposit register: the deposit list, the gifts of a deposit with the splits of their own
// query in each sort order, gift totals from the splits, the kinds of the check register, the
// account register without regard to case, the printed forms, and the window's run with the
// BackupInfo mark.

#include "support/AmericanLocale.h"
#include "GiftRows.h"
#include "contributions/deposit/DepositGifts.h"
#include "contributions/deposit/DepositList.h"
#include "contributions/deposit/DepositRegister.h"
#include "contributions/deposit/TDepositRegisterForm.h"
#include "members/MembersDataModule.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/ui/DateEdit.h"
#include "support/GoldenFile.h"
#include "support/TempFolder.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

#include <gtest/gtest.h>

using namespace qel::contributions;
using namespace qel::widgets;

using qel::db::Currency;

namespace {

QStringList giverNames(const QList<tDepositGift>& gifts)
{
    QStringList list;
    for (const tDepositGift& gift : gifts)
        list << gift.Name();
    return list;
}

} // namespace

TEST(DepositRegisterTest, GiftKindsByCheckNumber)
{
    const struct {
        const char* check;
        tGiftKind kind;
    } cases[] = {{"CASH", tGiftKind::Cash},      {"CC", tGiftKind::CreditCard}, {"RECEIPT", tGiftKind::Receipt},
                 {"1001", tGiftKind::Check},     {"", tGiftKind::Check},        {"cash", tGiftKind::Check},
                 {"CASH ", tGiftKind::Cash}};
    for (const auto& c : cases)
        EXPECT_EQ(GiftKind(QString::fromLatin1(c.check)), c.kind) << c.check;
}

TEST(DepositRegisterTest, SortChoicesOfEachReportType)
{
    const QList<QStringList> expected{
        {"Entry order", "Alpha order"},
        {"Entry order", "Envelope # order", "Alpha order"},
        {"Entry order", "Check # order", "Alpha order"},
        {"Alpha account order"},
        {"Alpha order"},
    };
    ASSERT_EQ(DepositReportTypeTexts().size(), expected.size());
    for (int type = 0; type < expected.size(); ++type)
        EXPECT_EQ(DepositSortChoices(tDepositReportType(type)), expected.at(type)) << type;
}

TEST(DepositRegisterTest, AccountsCountedWithoutRegardToCaseUnderTheListsSpelling)
{
    tDepositGift first;
    first.Splits = {{"BLDG", money("10.00")}, {"Tithe\t", money("50.00")}, {"Zero", money("5.00")}, {"", money("3.00")}};
    tDepositGift second;
    second.Splits = {{"Bldg ", money("2.50")}, {"Refund", money("-7.00")}, {"zero", money("-5.00")}};
    const QStringList accounts{QStringLiteral("Tithe"), QStringLiteral("Bldg")};
    const QList<tAccountSum> sums = AccountSums({first, second}, accounts);
    QStringList lines;
    for (const tAccountSum& sum : sums)
        lines << sum.Account + QStringLiteral(" ") + sum.Sum.toString();
    // A listed account in the list's spelling; one off the list in its spelling that sorts first.
    EXPECT_EQ(lines, QStringList({"(blank account) 3.00", "Bldg 12.50", "Refund -7.00", "Tithe 50.00", "Zero 0.00"}));

    // Only the accounts above zero are listed; the negative one still counts in the total.
    const qel::test::AmericanLocale locale;
    tDepositPrint print;
    print.Type = tDepositReportType::AccountRegister;
    print.Deposit = QStringLiteral("3/1 #1");
    print.Accounts = accounts;
    qel::report::ReportCanvas canvas;
    DrawDepositRegister(canvas, print, {first, second});
    const QString dump = qel::report::dumpDocument(canvas.document());
    EXPECT_TRUE(dump.contains("\"Bldg\"")) << qPrintable(dump);
    EXPECT_TRUE(dump.contains("\"(blank account)\"")) << qPrintable(dump);
    EXPECT_FALSE(dump.contains("BLDG"));
    EXPECT_FALSE(dump.contains("Refund"));
    EXPECT_FALSE(dump.contains("Zero"));
    EXPECT_TRUE(dump.contains("$58.50"));
}

class DepositRegisterSetTest : public MembersDataModuleTest {
protected:
    // A gift straight into the set, its stored "Total" as given (possibly stale); written as an
    // import writes it, past the record rules, so that a giver since removed may hold one.
    qint32 addGift(qint32 indivId, const QString& deposit, const QDate& date, const QString& check,
                   const QList<std::pair<QString, const char*>>& splits, const char* storedTotal = "0")
    {
        const auto pastRules = PastTheRecordRules();
        qel::db::Table gift(db, *db.catalogueTable(QStringLiteral("ContribRecords")));
        gift.open();
        gift.append();
        gift.setValue(QStringLiteral("Indiv ID Num"), indivId);
        gift.setValue(QStringLiteral("Deposit"), deposit);
        gift.setValue(QStringLiteral("Con Date"), date);
        gift.setValue(QStringLiteral("Check Number"), check);
        gift.setValue(QStringLiteral("Total"), QString::fromLatin1(storedTotal));
        gift.post();
        const qint32 conId = gift.value(QStringLiteral("Con ID Num")).toInt();
        qel::db::Table split(db, *db.catalogueTable(QStringLiteral("ContribSplits")));
        split.open();
        for (const auto& [account, amount] : splits) {
            split.append();
            split.setValue(QStringLiteral("Con ID Num"), conId);
            split.setValue(QStringLiteral("Indiv ID Num"), indivId);
            split.setValue(QStringLiteral("Account"), account);
            split.setValue(QStringLiteral("Amount"), QString::fromLatin1(amount));
            split.post();
        }
        return conId;
    }

    // Sunday's deposit: Baker (envelope 103), Anderson Bob (101), a giver since removed, and
    // Anderson Mary (102), entered in that order.
    void addSundayDeposit()
    {
        addGift(4, deposit, QDate(2026, 3, 8), QStringLiteral("CASH"), {{"Tithe", "20.00"}}, "999.00");
        addGift(1, deposit, QDate(2026, 3, 8), QStringLiteral("2001"), {{"Tithe", "30.00"}, {"bldg", "5.00"}});
        addGift(77, deposit, QDate(2026, 3, 8), QStringLiteral("CC"), {{"BLDG", "7.00"}});
        addGift(2, deposit, QDate(2026, 3, 8), QStringLiteral("1500"), {});
    }

    const QString deposit = QStringLiteral("3/8/2026 #1");
};

TEST_P(DepositRegisterSetTest, DepositListNewestFirstWithATwoDateDepositTwice)
{
    addGift(1, QStringLiteral("Feb"), QDate(2026, 2, 1), QString(), {{"Tithe", "1.00"}});
    addGift(1, QStringLiteral("Mar"), QDate(2026, 3, 1), QString(), {{"Tithe", "1.00"}});
    addGift(4, QStringLiteral("Mar"), QDate(2026, 3, 2), QString(), {{"Tithe", "1.00"}});
    addGift(4, QStringLiteral("Mar"), QDate(2026, 3, 2), QString(), {{"Tithe", "1.00"}});
    EXPECT_EQ(DepositList(db), QStringList({"Mar", "Mar", "Feb", "2009-03-01"}));
}

// The list walks the index of dates and deposits: the dates newest first and the undated gifts
// last; a date's deposits in reverse order without regard to case, those spelt otherwise only in
// case each once (in either order), and a gift without a deposit as an empty entry after them.
TEST_P(DepositRegisterSetTest, DepositListWalksTheDatesAndTheirDepositsInTheListsOrder)
{
    const QDate march(2026, 3, 1);
    for (const auto& [deposit, date] : {std::pair{"b-2", march}, {"A-1", march}, {"c-3", march}, {"", march},
                                        {"Mar", march}, {"mar", march}, {"mar", march}, {"z", QDate()},
                                        {"", QDate()}, {"B-2", QDate(2026, 2, 1)}, {"b-2", march}})
        addGift(1, QString::fromLatin1(deposit), date, QString(), {{"Tithe", "1.00"}});
    QStringList list = DepositList(db);
    ASSERT_GE(list.size(), 2);
    std::sort(list.begin(), list.begin() + 2);
    EXPECT_EQ(list, QStringList({"Mar", "mar", "c-3", "b-2", "A-1", "", "B-2", "2009-03-01", "z", ""}));
}

// The deposit is found along its index, which folds case; deposits spelt otherwise only in case
// stay apart, as the deposit list names them.
TEST_P(DepositRegisterSetTest, ADepositSpeltOtherwiseOnlyInCaseIsADepositOfItsOwn)
{
    addGift(1, QStringLiteral("Mar"), QDate(2026, 3, 1), QString(), {{"Tithe", "1.00"}});
    addGift(4, QStringLiteral("MAR"), QDate(2026, 3, 1), QString(), {{"Tithe", "2.00"}});
    addGift(2, QStringLiteral("mar"), QDate(2026, 3, 1), QString(), {{"Tithe", "3.00"}});
    const struct {
        const char* deposit;
        QStringList names;
    } cases[] = {{"Mar", {"Anderson, Bob"}}, {"MAR", {"Baker, Sue"}}, {"mar", {"Anderson, Mary"}}, {"MAr", {}}};
    for (const auto& c : cases)
        for (const int sort : {0, 1})
            EXPECT_EQ(giverNames(GatherDepositGifts(db, QLatin1String(c.deposit), tDepositReportType::Register, sort)),
                      c.names)
                << c.deposit << " " << sort;
    const QList<tDepositGift> gifts = GatherDepositGifts(db, QStringLiteral("MAR"), tDepositReportType::Register, 0);
    ASSERT_EQ(gifts.size(), 1);
    EXPECT_EQ(gifts.first().Total().toString(), "2.00");
}

TEST_P(DepositRegisterSetTest, GiftsOfTheDepositInEachSortOrderTotalledFromTheirSplits)
{
    addSundayDeposit();
    addGift(1, QStringLiteral("other"), QDate(2026, 3, 8), QString(), {{"Tithe", "100.00"}});
    const struct {
        tDepositReportType type;
        int sort;
        QStringList names;
    } cases[] = {
        {tDepositReportType::Register, 0, {"Baker, Sue", "Anderson, Bob", "77 (not on file)", "Anderson, Mary"}},
        {tDepositReportType::Register, 1, {"Anderson, Bob", "Anderson, Mary", "Baker, Sue", "77 (not on file)"}},
        {tDepositReportType::WithEnvelopes, 0, {"Baker, Sue", "Anderson, Bob", "77 (not on file)", "Anderson, Mary"}},
        {tDepositReportType::WithEnvelopes, 1, {"Anderson, Bob", "Anderson, Mary", "Baker, Sue", "77 (not on file)"}},
        {tDepositReportType::WithEnvelopes, 2, {"Anderson, Bob", "Anderson, Mary", "Baker, Sue", "77 (not on file)"}},
        {tDepositReportType::WithCheckInfo, 1, {"Anderson, Mary", "Anderson, Bob", "Baker, Sue", "77 (not on file)"}},
        {tDepositReportType::NameDateAmount, 0, {"Anderson, Bob", "Anderson, Mary", "Baker, Sue", "77 (not on file)"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(giverNames(GatherDepositGifts(db, deposit, c.type, c.sort)), c.names) << int(c.type) << " " << c.sort;
        // Read a batch at a time, the rest of the order after the first batch: the same gifts.
        for (const qsizetype batch : {1, 2, 3}) {
            DepositGifts reader(db, deposit, c.type, c.sort, batch);
            EXPECT_EQ(reader.count(), 4);
            QList<tDepositGift> gifts;
            while (std::optional<tDepositGift> gift = reader.next())
                gifts << *gift;
            EXPECT_EQ(giverNames(gifts), c.names) << int(c.type) << " " << c.sort << " by " << batch;
        }
    }

    const QList<tDepositGift> gifts = GatherDepositGifts(db, deposit, tDepositReportType::Register, 0);
    ASSERT_EQ(gifts.size(), 4);
    EXPECT_EQ(gifts.at(0).Total().toString(), "20.00");  // not the stale 999.00 stored
    EXPECT_EQ(gifts.at(1).Total().toString(), "35.00");
    EXPECT_EQ(gifts.at(1).Splits.size(), 2);
    EXPECT_EQ(gifts.at(1).Splits.at(1).Account, "bldg");
    EXPECT_EQ(gifts.at(1).EnvNum, 101);
    EXPECT_EQ(gifts.at(3).Total().toString(), "0.00");
    EXPECT_EQ(gifts.at(2).CheckNumber, "CC");
    EXPECT_EQ(gifts.at(0).ConDate, QDate(2026, 3, 8));
}

// Another office's changes while a long register prints, a gift a batch: one entered before the
// run reads the rest of its order comes in its place, one deleted before the run reaches it is
// left out, none comes twice.
TEST_P(DepositRegisterSetTest, GiftsChangedWhileTheRegisterReadsComeOnceOrAreLeftOut)
{
    addSundayDeposit();
    DepositGifts reader(db, deposit, tDepositReportType::Register, 1, 1);
    addGift(1, deposit, QDate(2026, 3, 8), QStringLiteral("2003"), {{"Tithe", "4.00"}});
    QStringList names;
    for (int gift = 0; gift < 2; ++gift)
        names << reader.next()->Name();
    db.exec(QStringLiteral("DELETE FROM \"ContribRecords\" WHERE \"Indiv ID Num\" = 4 AND \"Deposit\" = ?"), {deposit});
    while (std::optional<tDepositGift> gift = reader.next())
        names << gift->Name() + QStringLiteral(" ") + gift->Total().toString();
    EXPECT_EQ(names, QStringList({"Anderson, Bob", "Anderson, Bob", "Anderson, Mary 0.00", "77 (not on file) 7.00"}));
}

TEST_P(DepositRegisterSetTest, AGiverGoneFromTheFileIsNamedAsTheArchiveKeepsTheNumber)
{
    addSundayDeposit();
    addGift(78, deposit, QDate(2026, 3, 8), QStringLiteral("2002"), {{"Tithe", "3.00"}});
    // The newest archive row names 77; 78 was never archived.
    db.exec(QStringLiteral("INSERT INTO \"Archive\" (\"Indiv ID Num\", \"Last Name\", \"First Name\", \"Archive Date\") "
                           "VALUES (77, 'Foster', 'Shelly', '2025-01-05'), (77, 'Foster', 'Michelle', '2026-01-05')"));
    EXPECT_EQ(giverNames(GatherDepositGifts(db, deposit, tDepositReportType::Register, 1)),
              QStringList({"Anderson, Bob", "Anderson, Mary", "Baker, Sue", "77 (archived as Foster, Michelle)",
                           "78 (not on file)"}));
}

TEST_P(DepositRegisterSetTest, TheWindowPrintsTheChosenDepositAndMarksBackupInfoAfterADeliveredRun)
{
    const qel::test::AmericanLocale locale;
    addSundayDeposit();
    TDepositRegisterForm form(db);
    form.FormShow();
    EXPECT_EQ(form.DepositCombo->currentText(), deposit);
    EXPECT_EQ(form.ReportDateEdit->date(), QDate::currentDate());
    EXPECT_EQ(form.SortCombo->currentText(), "Entry order");
    EXPECT_TRUE(form.Column->Printer->FontEdit->text().startsWith("Courier New, 12pt"));
    EXPECT_TRUE(form.Column->Destination->rbScreen->isChecked());
    EXPECT_FALSE(form.Column->Destination->rbDisk->isEnabled());
    form.ReportTypeCombo->setCurrentIndex(int(tDepositReportType::WithCheckInfo));
    EXPECT_TRUE(form.Column->Printer->FontEdit->text().startsWith("Courier New, 11pt"));
    EXPECT_EQ(form.SortCombo->count(), 3);
    EXPECT_EQ(form.SortCombo->itemText(1), "Check # order");
    // A face chosen with "&Fonts" stays through a change of type: only the size follows the type.
    auto* fonts = form.findChild<PrinterFontBox*>();
    ASSERT_NE(fonts, nullptr);
    QFont chosen(QStringLiteral("Times New Roman"), 14);
    chosen.setBold(true);
    fonts->ChooseFont = [&chosen](const QFont&) { return std::optional<QFont>(chosen); };
    fonts->FontSelectButtonClick();
    for (const auto& [type, size] : {std::pair{tDepositReportType::Register, 12},
                                     std::pair{tDepositReportType::WithCheckInfo, 11}}) {
        form.ReportTypeCombo->setCurrentIndex(int(type));
        EXPECT_EQ(form.Column->Printer->FontEdit->text().trimmed(), QStringLiteral("Times New Roman, %1pt Bold").arg(size));
        EXPECT_EQ(form.PrintSettings().FontName, "Times New Roman");
        EXPECT_EQ(form.PrintSettings().FontSize, size);
    }
    // A new activation starts again from Courier New 12, regular.
    form.FormShow();
    EXPECT_EQ(form.Column->Printer->FontEdit->text().trimmed(), "Courier New, 12pt");
    form.ReportTypeCombo->setCurrentIndex(int(tDepositReportType::WithCheckInfo));

    const auto printed = [this] {
        return stored(QStringLiteral("SELECT COUNT(*) FROM \"BackupInfo\" WHERE \"Deposit Record Printed\" = 1")).toInt();
    };
    // A run that fails marks nothing.
    {
        const qel::report::PrinterChoiceGuard missing({QStringLiteral("No Such Printer QEL"), {}, {}, {}});
        form.Column->Destination->rbPrinter->setChecked(true);
        form.BeginPrintingButtonClick();
    }
    EXPECT_EQ(form.Column->LastRun->outcome, qel::report::RunOutcome::Failed);
    EXPECT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Error), 1);
    EXPECT_EQ(printed(), 0);

    QString shown;
    form.Column->PreviewHandler = [&shown](std::shared_ptr<const qel::report::ReportDocument> document, const QString& title) {
        shown = title + QStringLiteral("\n") + qel::report::dumpDocument(*document);
    };
    form.Column->Destination->rbScreen->setChecked(true);
    form.BeginPrintingButtonClick();
    EXPECT_EQ(form.Column->LastRun->outcome, qel::report::RunOutcome::Delivered);
    EXPECT_TRUE(shown.startsWith("Session Information Preview")) << qPrintable(shown);
    EXPECT_TRUE(shown.contains("Total Cash Contributions"));
    EXPECT_TRUE(shown.contains("Total Credit Card Contributions"));
    EXPECT_TRUE(shown.contains("Total Check Contributions"));
    EXPECT_FALSE(shown.contains("Total Receipt Contributions"));
    EXPECT_TRUE(shown.contains("$62.00"));
    EXPECT_EQ(form.Column->Status.status->text(), "  Finished.");
    EXPECT_EQ(printed(), 1);

    // "PDF file" writes the register to the file chosen and names it.
    const qel::test::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("register.pdf"));
    prompts.thenChooseSaveFile(pdf);
    form.Column->Destination->rbPdf->setChecked(true);
    form.BeginPrintingButtonClick();
    EXPECT_EQ(form.Column->LastRun->outcome, qel::report::RunOutcome::Delivered);
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("%PDF-"));
    EXPECT_EQ(form.Column->Status.status->text(), "  Saved to register.pdf");
}

// A deposit whose gifts went meanwhile (removed at another desk) prints no register of nobody:
// every report type says so, shows no page and marks no printed register for the backup.
TEST_P(DepositRegisterSetTest, EveryRegisterOfADepositWithoutGiftsSaysSo)
{
    addSundayDeposit();
    TDepositRegisterForm form(db);
    form.FormShow();
    ASSERT_EQ(form.DepositCombo->currentText(), deposit);
    db.exec(QStringLiteral("DELETE FROM \"ContribSplits\""));
    db.exec(QStringLiteral("DELETE FROM \"ContribRecords\""));
    int shown = 0;
    form.Column->PreviewHandler = [&shown](std::shared_ptr<const qel::report::ReportDocument>, const QString&) { ++shown; };
    form.Column->Destination->rbScreen->setChecked(true);
    for (int type = 0; type < DepositReportTypeTexts().size(); ++type) {
        SCOPED_TRACE(DepositReportTypeTexts().at(type).toStdString());
        form.ReportTypeCombo->setCurrentIndex(type);
        prompts.clear();
        form.BeginPrintingButtonClick();
        EXPECT_EQ(shown, 0);
        ASSERT_EQ(prompts.shown().size(), 1U);
        EXPECT_EQ(prompts.lastText(), QStringLiteral("No gifts were found in the deposit you selected.\rChoose another to print."));
        EXPECT_EQ(form.Column->Status.status->text(), QStringLiteral("  Printing Status"));
    }
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM \"BackupInfo\" WHERE \"Deposit Record Printed\" = 1")).toInt(), 0);
}

QEL_ON_EVERY_BACKEND(DepositRegisterSetTest);

namespace {

// Sixty gifts over sixty accounts, every third with a second split to "General"; gift 7's giver is
// gone. The check numbers run through cash, credit card, checks and a blank.
QList<tDepositGift> longDeposit()
{
    QList<tDepositGift> gifts;
    const QStringList checks{QStringLiteral("CASH"), QStringLiteral("CC"), QStringLiteral("10%1"), QString()};
    for (int i = 1; i <= 60; ++i) {
        tDepositGift gift;
        gift.ConId = i;
        gift.IndivId = 100 + i;
        gift.OnFile = i != 7;
        gift.LastName = QStringLiteral("Giver%1").arg(i, 2, 10, QLatin1Char('0'));
        gift.GoesBy = QStringLiteral("Pat");
        gift.EnvNum = i % 5 == 0 ? 0 : 200 + i;
        gift.CheckNumber = checks.at(i % 4).arg(i);
        gift.ConDate = QDate(2026, 3, 8);
        gift.Splits << tDepositSplit{QStringLiteral("Fund %1").arg(i, 2, 10, QLatin1Char('0')), Currency::fromUnits(i)};
        if (i % 3 == 0)
            gift.Splits << tDepositSplit{QStringLiteral("General"), money("2.50")};
        gifts << gift;
    }
    return gifts;
}

QString dump(tDepositReportType type)
{
    tDepositPrint print;
    print.Type = type;
    print.Deposit = QStringLiteral("3/8/2026 #1");
    print.ReportDate = QStringLiteral("3/9/2026");
    print.FontSize = type == tDepositReportType::WithCheckInfo ? 11 : 12;
    qel::report::ReportCanvas canvas;
    DrawDepositRegister(canvas, print, longDeposit());
    return qel::report::dumpDocument(canvas.document());
}

} // namespace

TEST(DepositRegisterPrintTest, EachTypeOverTwoPages)
{
    const qel::test::AmericanLocale locale;
    const struct {
        tDepositReportType type;
        const char* golden;
        const char* continued;
    } cases[] = {
        {tDepositReportType::Register, "DepositRegister.txt", "Page 2"},
        {tDepositReportType::WithEnvelopes, "DepositRegisterEnvelopes.txt", "Page 2"},
        {tDepositReportType::WithCheckInfo, "DepositRegisterChecks.txt", "Page 2"},
        {tDepositReportType::AccountRegister, "DepositAccountRegister.txt", "- continued"},
        {tDepositReportType::NameDateAmount, "DepositNameDateAmount.txt", "page 2"},
    };
    for (const auto& c : cases) {
        const QString text = dump(c.type);
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.continued))) << c.golden;
        EXPECT_TRUE(text.contains("7 (not on file)") || c.type == tDepositReportType::AccountRegister) << c.golden;
        qel::test::expectGolden(QStringLiteral("contributions/golden/") + QString::fromLatin1(c.golden), text);
    }
}
