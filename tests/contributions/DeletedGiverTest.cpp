// A giver with gifts in the statement period, archived and deleted through the records window's
// delete road: the question names the gifts (count and sum), the pledge and the attendance that stay
// on file; the statement run's notice, in the window and in the statements tool, names the gifts it
// leaves out with their sum and the name the archive keeps; the orphan scan shows the same.

#include "../tools/ToolRun.h"
#include "GiftRows.h"

#include "contributions/statements/TStatementsForm.h"
#include "contributions/utilities/TFindOrphanedContribsForm.h"
#include "core/picklists/PickListNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "members/MembersDataModule.h"
#include "members/household/TDeleteFamilyForm.h"
#include "members/records/TEnterModifyNamesForm.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ModalShow.h"
#include "support/AmericanLocale.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"
#include "widgets/DestinationGroup.h"
#include "widgets/PrintColumn.h"
#include "widgets/RecordNavigator.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace qel::contributions;
using namespace qel::members;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using qel::widgets::RecordNavigator;

namespace {

constexpr qint32 MaryAnderson = 2; // of the Andersons, with one attendance row

class DeletedGiverTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        db.declareTables(qel::core::schema::dataSetTables());
        // March 2009: three gifts, 330.17 in all, and a pledge for the year.
        addGift(db, MaryAnderson, QDate(2009, 3, 1), {{QStringLiteral("Tithe"), "100.00"}, {QStringLiteral("Building Fund"), "20.17"}});
        addGift(db, MaryAnderson, QDate(2009, 3, 8), {{QStringLiteral("Tithe"), "150.00"}});
        addGift(db, MaryAnderson, QDate(2009, 3, 15), {{QStringLiteral("Tithe"), "60.00"}});
        db.exec(QStringLiteral("INSERT INTO \"ContribPledges\" (\"Indiv ID Num\", \"Family ID Num\", \"Pledge Year\", "
                               "\"Pledge Account\", \"Pledge Amount\") VALUES (?, 1, 2009, 'Tithe', 10000000)"),
                {MaryAnderson});
        qel::core::Program().DataPath = set.dataPath();
        qel::core::Program().UserGroup = QStringLiteral("Administrative");
        qel::core::Program().MembersPickList = QStringList{"Active Member"};
        qel::core::ContribAccountsList = {QStringLiteral("Tithe"), QStringLiteral("Building Fund")};
    }

    // Names > Enter/modify/delete, the Andersons, the navigator's delete: Mary ticked to be
    // archived and deleted, the question answered Yes.
    void archiveAndDeleteMary()
    {
        qel::core::Program().ActiveModule = qel::core::amMainWindow;
        TEnterModifyNamesForm records(nullptr, RecordsWindowLinks::Defaults());
        records.ActivateTables();
        records.FormActivate();
        ASSERT_EQ(family().value(QStringLiteral("Family Name")).toString(), "Anderson");
        bool shown = false;
        qel::ui::ModalShowOverride user([&](QDialog& dialog) {
            auto& window = dynamic_cast<TDeleteFamilyForm&>(dialog);
            for (int i = 0; i < window.DeleteCount(); ++i) {
                const bool mary = window.Lines().at(i).indivId == MaryAnderson;
                window.setArchiveTicked(i, mary);
                window.setDeleteTicked(i, mary);
            }
            window.ReasonCombo->setEditText(QStringLiteral("Moved"));
            prompts.thenAnswer(Answer::Yes, QStringLiteral("There's no way to"));
            window.DeleteArchiveButton->click();
            shown = true;
            return dialog.result();
        });
        records.FamilyNavBar->button(RecordNavigator::nbDelete)->click();
        ASSERT_TRUE(shown);
        ASSERT_EQ(count(QStringLiteral("Individuals"), QStringLiteral("\"Indiv ID Num\" = ?"), {MaryAnderson}), 0);
    }

    const qel::test::AmericanLocale locale;
};

} // namespace

TEST_P(DeletedGiverTest, TheQuestionTheStatementNoticeAndTheOrphanScanNameTheGiftsLeftOnFile)
{
    ASSERT_NO_FATAL_FAILURE(archiveAndDeleteMary());
    const auto asked = prompts.shown(ScriptedPrompts::Kind::Confirmation);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked.front().text.contains(QStringLiteral("\rMary: 3 gifts ($330.17), 1 pledge, 1 attendance record\r")))
        << qPrintable(asked.front().text);
    EXPECT_TRUE(asked.front().text.contains(QStringLiteral("Reassign contributions"))) << qPrintable(asked.front().text);
    // The history stays on file under her number.
    EXPECT_EQ(count(QStringLiteral("ContribRecords"), QStringLiteral("\"Indiv ID Num\" = ?"), {MaryAnderson}), 3);
    EXPECT_EQ(count(QStringLiteral("ContribPledges"), QStringLiteral("\"Indiv ID Num\" = ?"), {MaryAnderson}), 1);
    EXPECT_EQ(count(QStringLiteral("Attendance"), QStringLiteral("\"Indiv ID Num\" = ?"), {MaryAnderson}), 1);

    const QString left = QStringLiteral("their giver is no longer on file (3 gifts, $330.17 in all)");
    const QString named = QStringLiteral("2 (archived as Anderson, Mary): 3 gifts, $330.17");

    // The statements window, March 2009.
    prompts.clear();
    TStatementsForm statements(db);
    statements.FormShow();
    statements.StatementsCombo->setCurrentIndex(1);
    statements.ReportDateEdit->setDate(QDate(2009, 3, 31));
    statements.PriorEdit->setDate(QDate(2009, 1, 1));
    statements.FromEdit->setDate(QDate(2009, 3, 1));
    statements.ToEdit->setDate(QDate(2009, 3, 31));
    statements.Column->Destination->rbScreen->setChecked(true);
    statements.Column->PreviewHandler = [](std::shared_ptr<const qel::report::ReportDocument>, const QString&) {};
    statements.Column->Begin->click();
    const QString notice = prompts.lastText();
    EXPECT_TRUE(notice.contains(left)) << qPrintable(notice);
    EXPECT_TRUE(notice.contains(QStringLiteral("\n") + named)) << qPrintable(notice);
    EXPECT_FALSE(notice.contains(QStringLiteral("pledge"))) << qPrintable(notice);
    // A pledge statement run shows the pledges of the year: hers is on none of them.
    prompts.clear();
    statements.StatementsCombo->setCurrentIndex(6);
    statements.Column->Begin->click();
    const QString pledgeNotice = prompts.lastText();
    EXPECT_TRUE(pledgeNotice.contains(left)) << qPrintable(pledgeNotice);
    EXPECT_TRUE(pledgeNotice.contains(
        QStringLiteral("\n\nNot counted: 1 pledge, $1,000.00, of pledgers no longer on file: no statement shows them.")))
        << qPrintable(pledgeNotice);

    // The statements tool on the same set.
    const qel::test::TempFolder out;
    const qel::test::ToolRun run = qel::test::runTool(
        QStringLiteral("statements"), {set.dataPath(), QStringLiteral("--type"), QStringLiteral("1"), QStringLiteral("--date"),
                                       QStringLiteral("2009-03-31"), QStringLiteral("--dump"), out.file(QStringLiteral("s.txt"))});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_TRUE(run.err.contains(QStringLiteral("3 gifts")) && run.err.contains(QStringLiteral("330.17 in all")))
        << qPrintable(run.err);
    EXPECT_TRUE(run.err.contains(QStringLiteral("2 (archived as Anderson, Mary): 3 gifts, "))) << qPrintable(run.err);

    // Scan for orphaned contributions.
    TFindOrphanedContribsForm orphans(db);
    orphans.ScanClick();
    ASSERT_EQ(orphans.lbOrphans->count(), 1);
    EXPECT_EQ(orphans.lbOrphans->item(0)->text(), named);
}

QEL_ON_EVERY_BACKEND(DeletedGiverTest);
