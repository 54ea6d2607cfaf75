// The importer window of each earlier version: its texts and help topic, "Import data" waiting for
// a folder, the module code given back on closing, and a run shown to its end.
#include "ImportSet.h"
#include "MaintenanceSet.h"

#include "core/help/TUseHTMLHelp.h"
#include "core/login/MenuRights.h"
#include "core/mainwindow/AppliedMenuRights.h"
#include "core/mainwindow/TQELMainForm.h"
#include "core/mainwindow/TQELMainMenu.h"
#include "maintenance/MaintenanceWindows.h"
#include "maintenance/import/ImportWindows.h"
#include "maintenance/import/TImportDataForm.h"
#include "maintenance/state/MaintenanceState.h"
#include "support/ModalWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace qel::maintenance;
using qel::ui::Answer;

namespace {

class ImportWindowTest : public MaintenanceSetTest {
protected:
    qel::test::TempFolder oldFolder;
};

QString labelText(const QWidget& window, const char* name)
{
    const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// Each importer member is built in turn and its window is checked against that member's own entry;
// SCOPED_TRACE names the member's year in any failure.
TEST_P(ImportWindowTest, EachMemberShowsItsOwnRow)
{
    for (const ImportMember& member : ImportMembers()) {
        SCOPED_TRACE(member.year);
        TImportDataForm form(*dm, member);
        EXPECT_EQ(form.objectName(), QString::fromLatin1(member.formName));
        EXPECT_EQ(form.windowTitle(), QString::fromLatin1(member.caption));
        EXPECT_EQ(form.PathCaption->text(), QString::fromLatin1(member.folderLabel));
        EXPECT_EQ(form.FindPathButton->text(), QString::fromLatin1(member.folderButton));
        EXPECT_EQ(labelText(form, "NoteLabel2"), member.noteLine ? QString::fromLatin1(member.noteLine) : "<none>");
        // Every push button in the window must carry the member's help topic in the help-context
        // property, not only a help button.
        for (const QPushButton* button : form.findChildren<QPushButton*>())
            EXPECT_EQ(button->property(qel::core::TUseHTMLHelp::HelpContextProperty).toInt(), member.helpTopic)
                << qPrintable(button->objectName());
    }
    // Two table entries are pinned by value, so a change to the member table itself is caught and
    // not only a mismatch between table and window.
    EXPECT_EQ(ImportMemberOf("2006").helpTopic, 445);
    EXPECT_EQ(QLatin1String(ImportMemberOf("2004").noteLine), QLatin1String("2004.2 or 2004.3 format data!"));
}

TEST_P(ImportWindowTest, ImportWaitsForAFolderAndClosingGivesBackTheModuleCode)
{
    // A different module is set first, so the test can see the form switch ActiveModule to
    // amImport while it is open and put the earlier value back when it is destroyed.
    qel::core::Program().ActiveModule = qel::core::amIndAttendance;
    {
        TImportDataForm form(*dm, ImportMemberOf("2008"));
        EXPECT_EQ(qel::core::Program().ActiveModule, qel::core::amImport);
        EXPECT_FALSE(form.ImportDataButton->isEnabled());
        // A nullopt answer scripts a cancelled folder browser, which must leave Import data
        // disabled and no folder chosen.
        prompts.thenChooseFolder(std::nullopt);
        form.FindPathButtonClick();
        EXPECT_FALSE(form.ImportDataButton->isEnabled());
        EXPECT_TRUE(form.ChosenFolder().isEmpty());

        // A real folder is the only thing that enables Import data.
        prompts.thenChooseFolder(oldFolder.path());
        form.FindPathButtonClick();
        EXPECT_TRUE(form.ImportDataButton->isEnabled());
        // A cancelled browser keeps the folder chosen before.
        prompts.thenChooseFolder(std::nullopt);
        form.FindPathButtonClick();
        EXPECT_EQ(form.ChosenFolder(), oldFolder.path());
    }
    // The inner scope has destroyed the form here, so the module active before it opened must be
    // back.
    EXPECT_EQ(qel::core::Program().ActiveModule, qel::core::amIndAttendance);
}

TEST_P(ImportWindowTest, ARunShowsItsStepsToTheEnd)
{
    const ImportMember& member = ImportMemberOf("2005");
    // An old-version data folder is built: the member's tables, one family row with ID 4, and the
    // pick-list files, each holding "Rev." with a CRLF line end; a failed write stops the test and
    // reports its error.
    qel::test::OldDataFile old(oldFolder.path());
    importset::addMemberTables(old, member);
    importset::addRow(old, "FamilyRecords", {{"Family ID Num", 4}, {"Family Name", "Dunn"}});
    ASSERT_TRUE(old.write()) << qPrintable(old.error());
    importset::writePickListFiles(oldFolder.path(), member, "Rev.\r\n");

    TImportDataForm form(*dm, member);
    prompts.thenChooseFolder(oldFolder.path());
    form.FindPathButtonClick();
    // The run asks for confirmation with a prompt that contains "will be replaced"; answering Yes
    // lets it go ahead.
    prompts.thenAnswer(Answer::Yes, "will be replaced");
    EXPECT_EQ(form.ImportDataButtonClick(), ImportRun::Outcome::Done);
    EXPECT_EQ(form.ProgressCaption->text(), "Finished.");
    EXPECT_TRUE(form.ProgressBar1->isHidden());
    // The family row from the old file must now be in the current database.
    EXPECT_EQ(column("SELECT \"Family Name\" FROM \"FamilyRecords\""), QStringList({"Dunn"}));
    // The window stays open for another run.
    EXPECT_TRUE(form.ImportDataButton->isEnabled());
}

TEST_P(ImportWindowTest, TheSubmenuOpensItsFiveImportersAndThe2007OneHasOnlyItsHandler)
{
    // The data module is set on Program().DM before the main form is built and cleared at the end
    // of the test.
    qel::core::Program().DM = dm.get();
    qel::core::TQELMainForm mainForm(nullptr);
    InstallMaintenanceWindows(mainForm);
    ApplyMenuRights(mainForm.Menu(), qel::core::DeriveMenuRights(true, QStringLiteral("Administrative")));
    // Each menu action name is paired with the Maintenance() pointer that must point at its window
    // while that window is shown.
    const std::pair<const char*, TImportDataForm**> items[] = {
        {"uImport2008Data", &Maintenance().Import2008DataForm}, {"uImport2006Data", &Maintenance().Import2006DataForm},
        {"uImport2005Data", &Maintenance().Import2005DataForm}, {"uImport2004Data", &Maintenance().Import2004DataForm},
        {"uImport2002and2003Data", &Maintenance().Import20022003DataForm}};
    for (const auto& [item, variable] : items) {
        QString shown;
        // The init-capture copies the structured binding, which a lambda cannot capture by name
        // before C++20; the hook checks the pointer while the window is up, then closes it with
        // Rejected.
        qel::test::whenModalShows([&, variable = variable](QWidget* window) {
            shown = window->objectName();
            EXPECT_EQ(*variable, window);
        }, QDialog::Rejected);
        mainForm.Menu().Action(QString::fromLatin1(item))->trigger();
        // For example "Import2008DataForm".mid(6, 4) and "uImport2008Data".mid(7, 4) both give
        // "2008", so the window shown belongs to the item's year.
        EXPECT_EQ(shown.mid(6, 4), QString::fromLatin1(item).mid(7, 4)) << item;
        // Once its window has closed, the pointer must be null again.
        EXPECT_EQ(*variable, nullptr);
    }
    // There is no 2007 menu action, so its handler is called directly and must still show the
    // window named Import2007DataForm.
    EXPECT_EQ(mainForm.Menu().Action(QStringLiteral("uImport2007Data")), nullptr);
    QString shown;
    qel::test::whenModalShows([&](QWidget* window) { shown = window->objectName(); }, QDialog::Rejected);
    uImport2007DataClick(mainForm);
    EXPECT_EQ(shown, "Import2007DataForm");
    qel::core::Program().DM = nullptr;
}

} // namespace

QEL_ON_EVERY_BACKEND(ImportWindowTest);
