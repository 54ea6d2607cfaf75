#include "core/help/TUseHTMLHelp.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include "core/mainwindow/TQELMainMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ItemCase {
    const char* menu;     // object name of the menu holding it
    const char* name;
    const char* caption;
    const char* shortcut; // "" for none
    int helpContext;      // what F1 opens on it
};

// Every item of the main menu as the user sees it.
const std::vector<ItemCase> Items = {
    {"mFile", "fOpenQELFile", "&Open QEL file", "Ctrl+O", 3},
    {"mFile", "fBackupData", "&Backup data", "Ctrl+B", 4},
    {"mFile", "fRestoreData", "&Restore data", "Ctrl+R", 5},
    {"mFile", "fCreateNewFile", "Create &new QEL File", "", 6},
    {"mFile", "fConfiguration", "&Configuration", "", 9},
    {"fConfiguration", "fViewConfig", "&View configuration info", "", 9},
    {"fConfiguration", "fIncludeOtherFile", "&Include other QEL file", "", 11},
    {"fConfiguration", "fConfigUpdate", "&Configuration update", "", 12},
    {"mFile", "fLogOut", "&Logout", "Ctrl+L", 2},
    {"mFile", "fExit", "E&xit", "Ctrl+X", 2},
    {"mFind", "findData", "Find data", "", 0},
    {"mNames", "nEnterModify", "&Enter/modify/delete", "Ctrl+E", 0},
    {"mNames", "nPrintNames", "&Print names in file", "Ctrl+P", 0},
    {"mContributions", "conEnterModify", "&Enter/modify/delete contributions", "", 0},
    {"mContributions", "conStatements", "Print &statements", "", 0},
    {"mContributions", "conGenSysReports", "Print &general system reports", "", 0},
    {"mContributions", "conBreakdown", "Print contributions &breakdown reports", "", 0},
    {"mContributions", "conAccountContrib", "Print &account contributor's list", "", 0},
    {"mContributions", "conDepositRegister", "Print deposit &register", "", 0},
    {"mContributions", "conEnvNumbers", "Print &envelope numbers list", "", 0},
    {"mContributions", "conPledgers", "&Pledgers list", "", 0},
    {"mContributions", "conMultiYearPledges", "Print &multi-year pledge statements", "", 0},
    {"mContributions", "conDefineAccounts", "&Define accounts", "", 0},
    {"mContributions", "conUtilities", "&Utilities", "", 0},
    {"conUtilities", "conChangeDepositID", "Change &deposit ID", "", 0},
    {"conUtilities", "conClearAll", "Clear all contributions data", "", 0},
    {"conUtilities", "conClearYear", "Clear a specific year's contributions data", "", 0},
    {"conUtilities", "conReassign", "&Reassign contributions", "", 0},
    {"conUtilities", "conScanAccounts", "&Scan for accounts used", "", 0},
    {"conUtilities", "conScanBlank", "Scan for &blank accounts", "", 0},
    {"conUtilities", "conScanOrphaned", "Scan for &orphaned contributions", "", 0},
    {"conUtilities", "conClearNoSplits", "Clear contributions with missing splits", "", 0},
    {"conUtilities", "conRegularContributors", "Setup regular contributors", "", 0},
    {"mAttendance", "aEnterAtt", "&Enter attendance", "", 0},
    {"mAttendance", "aVisitorAtt", "&Visitor attendance", "", 0},
    {"mAttendance", "aPrintForms", "&Print attendance forms", "", 0},
    {"mAttendance", "aPrintTotals", "Print attendance &totals", "", 0},
    {"mAttendance", "aUtilities", "&Utilities", "", 0},
    {"aUtilities", "aChangeEvent", "&Change attendance event/date", "", 0},
    {"aUtilities", "aElimDupes", "&Eliminate duplicates", "", 0},
    {"aUtilities", "aRemoveOrphans", "&Remove attendance orphans", "", 0},
    {"mClerk", "cClerkReports", "&Clerk reports", "", 220},
    {"mClerk", "cAddressChanges", "A&ddress changes", "", 220},
    {"mClerk", "cArchiveFile", "&Archive file", "", 220},
    {"mQuickList", "qAddNames", "&Add names/categories", "", 0},
    {"mQuickList", "qAddToSeveralCats", "Add names to &multiple categories", "", 0},
    {"mQuickList", "qListCats", "List/Delete/Maintain names && categories", "", 0},
    {"mQuickList", "qIndivNameUtils", "&Individual Name Utilities", "", 0},
    {"mTools", "tChristianLearning", "&Christian Learning", "", 480},
    {"mTools", "tOfficeTerms", "Church office &terms", "", 480},
    {"mTools", "tDateMinder", "&Date minder", "", 480},
    {"mTools", "tEvents", "&Events", "", 480},
    {"mTools", "tInterestFile", "&Interest file", "", 480},
    {"mTools", "tOrganizations", "&Organizations", "", 480},
    {"mTools", "tSchedule", "Sc&hedule", "", 480},
    {"tSchedule", "tPlaces", "Places", "", 480},
    {"mTools", "tSchoolInfo", "&School info", "", 480},
    {"mTools", "tWorshipPlanner", "&Worship planner", "", 480},
    {"mTools", "tHotList", "&Hot list", "", 480},
    {"mUtilities", "uAddNamesToMenuField", "&Add names to a menu field", "", 425},
    {"mUtilities", "uACConvert", "A&rea code convert", "", 425},
    {"mUtilities", "uCASSPrep", "Ca&ss preparation", "", 425},
    {"mUtilities", "uCheckOrphans", "Check for orphaned names/families", "", 425},
    {"mUtilities", "uConvertCase", "Convert upper case letters to lower case", "", 425},
    {"mUtilities", "uDataFileUtils", "&Data files", "", 425},
    {"mUtilities", "uDeleteIndPics", "Delete individual pictures", "", 425},
    {"mUtilities", "uDeleteFamPics", "Delete family pictures", "", 425},
    {"mUtilities", "uGlobalChanges", "&Global field changes", "", 425},
    {"mUtilities", "uGlobalMenuChanges", "Global menu field changes", "", 425},
    {"mUtilities", "uImportPrior", "&Import prior QEL data", "", 425},
    {"uImportPrior", "uImport2008Data", "Import 2008 data", "", 425},
    {"uImportPrior", "uImport2006Data", "Import 2006 data", "", 425},
    {"uImportPrior", "uImport2005Data", "Import 2005 data", "", 425},
    {"uImportPrior", "uImport2004Data", "Import 2004 data", "", 425},
    {"uImportPrior", "uImport2002and2003Data", "Import 2002/2003 data", "", 425},
    {"uImportPrior", "uImportPickLists", "Import pick lists", "", 425},
    {"mUtilities", "uMemberHouseholdSetup", "Member &household setup", "", 425},
    {"mUtilities", "uMenuScans", "Menu scans", "", 425},
    {"mUtilities", "uPicDirDef", "Pictorial directory definition", "", 425},
    {"mUtilities", "uResponseCards", "Print postcard message or response cards", "", 425},
    {"mUtilities", "uPrintReturnLabels", "&Print return address labels", "", 425},
    {"mUtilities", "uPrintRetEnv", "Print return address on en&velopes", "", 425},
    {"mUtilities", "uRemoveApostrophe", "&Remove apostrophe from menu fields", "", 425},
    {"mUtilities", "uTransferPics", "Transter pictures from QEL data file", "", 425},
    {"mUtilities", "uZipCodeInspect", "&Zip code inspect/clean", "", 425},
    {"mPreferences", "pBackupInfo", "&Backup information", "", 350},
    {"mPreferences", "pChurchInfo", "Church information", "", 350},
    {"mPreferences", "pEnvelopePrefs", "&Envelope preferences", "", 350},
    {"mPreferences", "pGeneralPrefs", "&General preferences", "", 350},
    {"mPreferences", "pMenuItems", "&Menu items (pick lists)", "", 350},
    {"mPreferences", "pDateMinderPrefs", "&Date minder prefs", "", 350},
    {"mPreferences", "pMembersList", "Members &list", "", 350},
    {"mPreferences", "pStartupFunction", "&Startup function", "", 350},
    {"pStartupFunction", "psNone", "None", "", 350},
    {"pStartupFunction", "psEnterModifyNames", "Enter/Modify/Delete Names", "", 350},
    {"pStartupFunction", "psPrintNames", "Print Names", "", 350},
    {"pStartupFunction", "psContribEntry", "Contributions Entry", "", 350},
    {"pStartupFunction", "psContribStatements", "Contributions Print Statements", "", 350},
    {"pStartupFunction", "psAttendanceEntry", "Attendance Entry", "", 350},
    {"pStartupFunction", "psInterestFile", "Interest File", "", 350},
    {"pStartupFunction", "psClerk", "Clerk", "", 350},
    {"pStartupFunction", "psArchive", "Archive", "", 350},
    {"pStartupFunction", "psQuickList", "Quick List Add Names/Categories", "", 350},
    {"pStartupFunction", "psChristianLearning", "Christian Learning", "", 350},
    {"pStartupFunction", "psOfficeTerms", "Church Office Terms", "", 350},
    {"pStartupFunction", "psWorshipPlanner", "Worship Planner", "", 350},
    {"pStartupFunction", "psDateMinder", "Date Minder", "", 350},
    {"mPreferences", "pChangePassword", "&Change Password", "", 350},
    {"mPreferences", "pUserAdmin", "&User administration", "", 350},
    {"mPreferences", "pSpeedButtons", "&Hide speed buttons", "", 350},
    {"mHelp", "hContents", "&Help contents", "", 0},
    {"mHelp", "hAbout", "&About QEL", "", 0},
    {"mHelp", "hContactInfo", "&Contact information", "", 0},
    {"mHelp", "hSelectHelpType", "Select help file &type", "", 0},
    {"hSelectHelpType", "hXP", "Help for XP/Vista", "", 0},
    {"hSelectHelpType", "hClassic", "Standard WinHelp", "", 0},
};

} // namespace

TEST(MainMenuTest, EveryItemSitsInItsMenuWithCaptionShortcutAndHelp)
{
    QMainWindow window;
    TQELMainMenu menu(&window);
    for (const auto& c : Items) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        QAction* item = menu.Action(name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));
        QMenu* holder = menu.Menu(QString::fromLatin1(c.menu));
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(holder->actions().contains(item));
        EXPECT_EQ(menu.HelpContext(name), c.helpContext);
    }
    EXPECT_EQ(menu.HelpContext(QStringLiteral("mFile")), 2);
    EXPECT_EQ(menu.HelpContext(QStringLiteral("mPreferences")), 350);
}

TEST(MainMenuTest, SpeedButtonsCarryTheirHintsAndRunTheirItems)
{
    struct Case {
        const char* button;
        const char* hint;
        const char* item;
    };
    const std::vector<Case> cases = {
        {"sbOpenFile", "Open QEL file", "fOpenQELFile"},
        {"sbBackup", "Backup data", "fBackupData"},
        {"sbRestore", "Restore data", "fRestoreData"},
        {"sbViewConfig", "View configuration", "fViewConfig"},
        {"sbConfigUpdate", "Configuration update", "fConfigUpdate"},
        {"sbFind", "Find", "findData"},
        {"sbEnterModify", "Enter, modify, delete names", "nEnterModify"},
        {"sbPrintNames", "Print names", "nPrintNames"},
        {"sbClerkReport", "Clerk report", "cClerkReports"},
        {"sbInterestFile", "Interest file", "tInterestFile"},
        {"sbSchedulePlaces", "Schedule places", "tPlaces"},
        {"sbHotList", "Hot List", "tHotList"},
        {"sbDataFileUtils", "Data file utilities", "uDataFileUtils"},
        {"sbPasswords", "Passwords", "pChangePassword"},
    };
    QMainWindow window;
    TQELMainMenu menu(&window);
    QString ran;
    for (const auto& c : cases)
        menu.SetLauncher(QString::fromLatin1(c.item), [&ran, item = c.item] { ran = QString::fromLatin1(item); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QAbstractButton* button = menu.SpeedButton(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.hint));
        ran.clear();
        button->click();
        EXPECT_EQ(ran, QString::fromLatin1(c.item));
    }
}

TEST(MainMenuTest, F1InAnOpenMenuOpensTheHighlightedItemsHelp)
{
    QMainWindow window;
    TQELMainMenu menu(&window);
    for (const char* item : {"fRestoreData", "fExit", "nEnterModify"})
        menu.SetLauncher(QString::fromLatin1(item), [] {}); // only usable items can be highlighted
    // The help pages the menu asks for are installed beside the help file.
    qel::test::TempFolder installed;
    QDir(installed.path()).mkpath(QStringLiteral("QEL2009"));
    for (const char* page : {"5.html", "2.html"})
        QFile(installed.file(QStringLiteral("QEL2009/") + QLatin1String(page))).open(QIODevice::WriteOnly);
    HTMLHelp().SetHelpFile(installed.file(QStringLiteral("QEL2009.chm")));
    QStringList opened;
    HTMLHelp().SetOpener([&](const QUrl& url) {
        opened << url.fileName();
        return true;
    });
    const auto pressF1 = [&menu](QMenu* m, const QString& highlighted) {
        m->popup(QPoint(0, 0));
        m->setActiveAction(menu.Action(highlighted));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(m, &press);
        m->hide();
    };
    QMenu* file = menu.Menu(QStringLiteral("mFile"));
    pressF1(file, QStringLiteral("fRestoreData"));
    pressF1(file, QStringLiteral("fExit")); // no context of its own: the menu's
    pressF1(menu.Menu(QStringLiteral("mNames")), QStringLiteral("nEnterModify")); // none anywhere: nothing
    HTMLHelp().SetOpener({});
    EXPECT_EQ(opened, QStringList({QStringLiteral("5.html"), QStringLiteral("2.html")}));
}
