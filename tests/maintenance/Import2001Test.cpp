// The import of 2001 data as a member of the same run: its household flags from "Include Family in
// Directory", households without "Last Update", statement addresses from their own table, gifts only
// with "ContribPledges", the quick list only with its table, and its window closing after a run.
#include "ImportSet.h"
#include "MaintenanceSet.h"

#include "maintenance/import/ImportRun.h"
#include "maintenance/import/ImportWindows.h"
#include "maintenance/import/TImportDataForm.h"
#include "maintenance/state/MaintenanceState.h"
#include "core/mainwindow/TQELMainForm.h"
#include "support/ModalWindow.h"

#include <QPushButton>

using namespace qel::maintenance;
using importset::addRow;
using qel::test::OldDataFile;
using qel::ui::Answer;

namespace {

class Import2001Test : public MaintenanceSetTest {
protected:
    const ImportMember& member = ImportMemberOf(QStringLiteral("2001"));

    // Two households, the first in the directory; a person of each; with `everything`, a pledge, a
    // gift, a quick-list entry and the statement addresses (one of a person who is not there).
    void writeFixture(bool everything)
    {
        OldDataFile old(oldFolder.path());
        importset::addMemberTables(old, member, everything);
        addRow(old, "FamilyRecords", {{"Family ID Num", 3}, {"Family Name", "Abbott"}, {"Include Family in Directory", 1},
                                      {"Last Update", "2000-05-06"}});
        addRow(old, "FamilyRecords", {{"Family ID Num", 4}, {"Family Name", "Bloom"}, {"Include Family in Directory", 0}});
        addRow(old, "Individuals", {{"Indiv ID Num", 3}, {"Family ID Num", 3}, {"Last Name", "Abbott"},
                                    {"Family Status", "Husband"}});
        addRow(old, "Individuals", {{"Indiv ID Num", 5}, {"Family ID Num", 4}, {"Last Name", "Bloom"},
                                    {"Family Status", "Wife"}});
        if (everything) {
            addRow(old, "ContribPledges", {{"Pledge ID Num", 1}, {"Indiv ID Num", 3}});
            addRow(old, "ContribRecords", {{"Con ID Num", 2}, {"Indiv ID Num", 3}, {"Total", "5"}});
            addRow(old, "QuickList", {{"QL ID Num", 1}, {"Indiv ID Num", 5}});
            addRow(old, "ContribIndividualPreferences", {{"Indiv ID Num", 3}, {"Address To", "The Abbotts"}});
            addRow(old, "ContribIndividualPreferences", {{"Indiv ID Num", 99}, {"Address To", "Nobody"}});
        }
        ASSERT_TRUE(old.write()) << qPrintable(old.error());
        importset::writePickListFiles(oldFolder.path(), member, "Rev.\r\n");
    }

    // "Member Household", "Include Family in Directory" and "Front Desk OK" of a household.
    QString flags(int family)
    {
        QString text;
        for (const char* field : {"Member Household", "Include Family in Directory", "Front Desk OK"})
            text += stored(QStringLiteral("SELECT \"%1\" FROM \"FamilyRecords\" WHERE \"Family ID Num\" = ?")
                               .arg(QString::fromLatin1(field)),
                           {family})
                        .toString();
        return text;
    }

    qel::test::TempFolder oldFolder;
};

TEST_P(Import2001Test, TheTablesOfThe2001VersionComeInWithTheirOwnRules)
{
    for (const bool everything : {true, false}) {
        SCOPED_TRACE(everything ? "every table" : "required tables only");
        writeFixture(everything);
        prompts.thenAnswer(Answer::Yes, QStringLiteral("will be replaced"));
        ImportRun run(*dm, member);
        ASSERT_EQ(run.Run(oldFolder.path()), ImportRun::Outcome::Done) << qPrintable(prompts.lastText());

        EXPECT_EQ(flags(3), "111");
        EXPECT_EQ(flags(4), "000");
        EXPECT_EQ(count("FamilyRecords", QStringLiteral("\"Last Update\" IS NULL")), 2);
        EXPECT_EQ(column("SELECT \"Indiv ID Num\" FROM \"Individuals\" WHERE \"Prime Addressee\" = 1"), QStringList{"3"});
        EXPECT_EQ(column("SELECT COALESCE(\"Address Statement To\", '') FROM \"Individuals\" ORDER BY \"Indiv ID Num\""),
                  everything ? QStringList({"The Abbotts", ""}) : QStringList({"", ""}));
        EXPECT_EQ(count("ContribPledges"), everything ? 1 : 0);
        EXPECT_EQ(count("ContribRecords"), everything ? 1 : 0);
        EXPECT_EQ(count("QuickList"), everything ? 1 : 0);
        EXPECT_EQ(stored("SELECT \"TitlesPickList\" FROM \"PickLists\"").toString(), "Rev.");
    }
}

TEST_P(Import2001Test, ItsWindowClosesAfterARunThatWentThroughAndHasOnlyItsHandler)
{
    writeFixture(false);
    {
        TImport2001Form form(*dm);
        EXPECT_EQ(form.windowTitle(), "Import QEL 2001 Data");
        EXPECT_EQ(form.ImportDataButton->text(), "&Import data");
        EXPECT_TRUE(form.ImportDataButton->isDefault());
        prompts.thenChooseFolder(oldFolder.path());
        form.FindPathButtonClick();
        form.show();
        // A run that is declined leaves the window open; one that went through closes it.
        prompts.thenAnswer(Answer::No, QStringLiteral("will be replaced"));
        form.ImportDataButton->click();
        EXPECT_TRUE(form.isVisible());
        prompts.thenAnswer(Answer::Yes, QStringLiteral("will be replaced"));
        form.ImportDataButton->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    qel::core::Program().DM = dm.get();
    qel::core::TQELMainForm mainForm(nullptr);
    QString shown;
    qel::test::whenModalShows([&](QWidget* window) { shown = window->objectName(); }, QDialog::Rejected);
    uConvert2001DataClick(mainForm);
    EXPECT_EQ(shown, "Import2001Form");
    EXPECT_EQ(Maintenance().Import2001Form, nullptr);
    qel::core::Program().DM = nullptr;
}

} // namespace

QEL_ON_EVERY_BACKEND(Import2001Test);
