// A reader of the "Read Only Full Access" group tries every window that writes a file of the data
// folder that all the set's users share: a save the reader asks for is refused with the preferences'
// message, a save that only comes along with something else is left out while the rest goes on, and
// every such file keeps its bytes. So do the layouts of the grids that the data folder keeps for
// every workstation.

#include "ProgramScenario.h"

#include "contributions/accountcontrib/TAccountContribForm.h"
#include "contributions/state/tAccConPrintParms.h"
#include "contributions/state/tStatementsPrintParms.h"
#include "contributions/statements/TStatementsForm.h"
#include "core/preferences/TPreferencesForm.h"
#include "core/users/SharedSettingsRights.h"
#include "members/household/TReassignNameForm.h"
#include "members/household/TUserFieldNamesEntryForm.h"
#include "members/lookup/SelectIndividualsForm.h"
#include "members/popups/TIndAttendanceForm.h"
#include "members/popups/TVisitationForm.h"
#include "modules/clerk/TArchiveNamesForm.h"
#include "modules/clerk/TClerkPrintControl.h"
#include "modules/clerk/tArcPrintParms.h"
#include "modules/clerk/tClerkPrintParms.h"
#include "modules/dateminder/TDateFlagsPrefsForm.h"
#include "platform/ui/InchEdit.h"
#include "printing/dialogs/TPageSetupForm.h"
#include "printing/names/PrintNamesControls.h"
#include "printing/params/tPrintParms.h"
#include "printing/stationery/ReturnLabels.h"
#include "printing/stationery/TPrintReturnLabelsForm.h"
#include "printing/window/TPrintNamesForm.h"
#include "widgets/PrintColumn.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>

using namespace qel::core;

namespace {

// Runs as the reader of the "Read Only Full Access" group, whose rights should keep every file
// shared through the data folder as it is.
class SharedSettingsScenarioTest : public ProgramScenario {
protected:
    // Set in the constructor because SetUp, which runs after it, starts the program and types
    // user_ into the login window; set any later, the secretary would already be logged in.
    SharedSettingsScenarioTest() { logInAs(Reader()); }

    // The file's bytes; a missing file reads as that.
    QByteArray bytesOf(const char* name) const
    {
        QFile file(QDir(set.dataPath()).filePath(QLatin1String(name)));
        // A file that no save has made yet reads as "(missing)", so a write that creates it still
        // shows as a change: "(missing)" before against real bytes after.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("(missing)");
    }
};

TEST_F(SharedSettingsScenarioTest, AReadOnlyGroupChangesNoSharedFileFromAnyWindow)
{
    // If the login went to another group, every check below would test that group's rights instead
    // of the reader's.
    ASSERT_EQ(Program().UserGroup, QStringLiteral("Read Only Full Access"));
    // Several windows write the same preferences file, so their entries all compare this one file.
    const char* const preferencesFile = TPreferences::FileTitle;
    // The lowest family number in the stored set, read through the second connection; the
    // reassign-name window below needs a real family to open on.
    const qint32 familyId = stored.scalar(QStringLiteral("SELECT MIN(\"Family ID Num\") FROM \"FamilyRecords\"")).toInt();
    // One way of reaching a shared file: the action a user takes, the file it must leave alone,
    // and whether a refusal message is expected.
    struct Writer {
        const char* what;
        const char* file;
        bool told; // refused with the preferences' message; else left out without a word
        std::function<void()> act;
    };
    // The entries run in order on the same program, and each reads its file's bytes just before it
    // acts, so a write shows up in the entry that caused it even if an earlier entry changed the
    // same file.
    const Writer writers[] = {
        {"general preferences, Save", preferencesFile, false,
         [&] {
             inWindow(QStringLiteral("pGeneralPrefs"), QStringLiteral("PreferencesForm"), [](QDialog& window) {
                 // The save succeeds because it keeps the workstation's own settings, yet the
                 // shared file must keep its bytes and no message may show.
                 EXPECT_TRUE(dynamic_cast<TPreferencesForm&>(window).SavePreferences()) << "the workstation's own";
             });
         }},
        {"date minder prefs, Save", preferencesFile, true,
         [&] {
             inWindow(QStringLiteral("pDateMinderPrefs"), QStringLiteral("DateFlagsPrefsForm"), [](QDialog& window) {
                 auto& prefs = dynamic_cast<qel::modules::TDateFlagsPrefsForm&>(window);
                 const int days = Program().GlobalPreferences.DateMinderDays(0);
                 // Adding 3 makes sure the value really differs, so a refused save can be told
                 // apart from a save that changed nothing.
                 prefs.DaysEdits[0]->setValue(days + 3);
                 EXPECT_FALSE(prefs.SaveFlagsButtonClick());
                 EXPECT_EQ(Program().GlobalPreferences.DateMinderDays(0), days);
             });
         }},
        {"user field names, OK", preferencesFile, true,
         [&] {
             const QString caption = Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser1);
             // Built directly rather than opened from a menu, so no modal step has to be scripted
             // for it.
             qel::members::TUserFieldNamesEntryForm names;
             names.User1Edit->setText(QStringLiteral("Ministry"));
             EXPECT_FALSE(names.OKButtonClick());
             EXPECT_EQ(Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser1), caption);
         }},
        {"account contributors, name formality", preferencesFile, true,
         [&] {
             inWindow(QStringLiteral("conAccountContrib"), QStringLiteral("AccountContribForm"), [](QDialog& window) {
                 auto& form = dynamic_cast<qel::contributions::TAccountContribForm&>(window);
                 const int style = form.NameFormalityCombo->currentIndex();
                 // With two styles, 1 - style flips 0 to 1 or 1 to 0. After the refusal the combo
                 // must go back, and the shared flag must still match the old style: style 1 means
                 // informal is true.
                 form.NameFormalityCombo->setCurrentIndex(1 - style);
                 form.NameFormalityComboChange();
                 EXPECT_EQ(form.NameFormalityCombo->currentIndex(), style) << "shows the style in use";
                 EXPECT_EQ(Program().GlobalPreferences.InformalByOutput(TPreferences::ioContributionsStatements), style == 1);
             });
         }},
        {"account contributors, label offsets Save", preferencesFile, true,
         [&] {
             inWindow(QStringLiteral("conAccountContrib"), QStringLiteral("AccountContribForm"), [](QDialog& window) {
                 auto& form = dynamic_cast<qel::contributions::TAccountContribForm&>(window);
                 const double left = Program().GlobalPreferences.LabelOffsetLeft();
                 form.FromLeftEdit->setText(QStringLiteral("0.37"));
                 // 0.37 is typed but the save is refused, so both the preference and the edit must
                 // still hold the old offset.
                 form.SaveOffsetsButtonClick();
                 EXPECT_EQ(Program().GlobalPreferences.LabelOffsetLeft(), left);
                 EXPECT_EQ(form.FromLeftEdit->value(), left);
             });
         }},
        {"account contributors, Begin printing", qel::contributions::tAccConPrintParms::FileName, false,
         [&] {
             inWindow(QStringLiteral("conAccountContrib"), QStringLiteral("AccountContribForm"), [](QDialog& window) {
                 auto& form = dynamic_cast<qel::contributions::TAccountContribForm&>(window);
                 bool previewed = false;
                 // The report goes to this flag instead of a preview window. Printing must still
                 // run while the parameter save that comes with it is left out without a message.
                 form.Column->PreviewHandler = [&](std::shared_ptr<const qel::report::ReportDocument>, const QString&) {
                     previewed = true;
                 };
                 form.BeginPrintingButtonClick();
                 EXPECT_TRUE(previewed);
             });
         }},
        {"account contributors, Save parameters", qel::contributions::tAccConPrintParms::FileName, true,
         [&] {
             inWindow(QStringLiteral("conAccountContrib"), QStringLiteral("AccountContribForm"), [](QDialog& window) {
                 // Returns false when the reader is refused.
                 EXPECT_FALSE(dynamic_cast<qel::contributions::TAccountContribForm&>(window).SaveAccConParms());
             });
         }},
        {"return address labels, Save offsets", qel::printing::LabelOffsetsFileName, true,
         [&] {
             inWindow(QStringLiteral("uPrintReturnLabels"), QStringLiteral("PrintReturnLabelsForm"), [](QDialog& window) {
                 auto& form = dynamic_cast<qel::printing::TPrintReturnLabelsForm&>(window);
                 form.FromLeftEdit->setText(QStringLiteral("0.25"));
                 // The offset is accepted first so that the save reaches the rights check rather
                 // than stopping at a bad value.
                 ASSERT_TRUE(form.FromLeftEditExit());
                 form.SaveOffsetsClick();
             });
         }},
        {"statements, Save parameters", qel::contributions::tStatementsPrintParms::FileName, true,
         [&] {
             inWindow(QStringLiteral("conStatements"), QStringLiteral("StatementsForm"), [](QDialog& window) {
                 EXPECT_FALSE(dynamic_cast<qel::contributions::TStatementsForm&>(window).SaveStatementParms());
             });
         }},
        {"print names, page setup OK", qel::printing::tPrintParms::DefaultFileName, false,
         [&] {
             // Queued before inWindow, which pushes its own step to the front. The Print Names
             // window therefore comes first, and this step answers the page setup window that the
             // button opens inside it.
             then(QStringLiteral("PageSetupForm"), [](QDialog& dialog) {
                 // OK must take the settings for the print runs while the parameters file stays as
                 // it was.
                 EXPECT_TRUE(dynamic_cast<qel::printing::TPageSetupForm&>(dialog).OKButtonClick()) << "taken for the runs";
                 return int(QDialog::Accepted);
             });
             inWindow(QStringLiteral("nPrintNames"), QStringLiteral("PrintNamesForm"), [](QDialog& window) {
                 // pn::PageSetupButton names the button inside the form, so the dialog opens
                 // exactly as a user's click would open it.
                 auto* button = window.findChild<QPushButton*>(qel::printing::pn::PageSetupButton);
                 ASSERT_NE(button, nullptr);
                 button->click();
             });
         }},
        {"print names, Save parameters", qel::printing::tPrintParms::DefaultFileName, true,
         [&] {
             inWindow(QStringLiteral("nPrintNames"), QStringLiteral("PrintNamesForm"), [](QDialog& window) {
                 // The refusal is counted from the prompts; the form's own result is not checked.
                 dynamic_cast<qel::printing::TPrintNamesForm&>(window).SaveParmsButtonClick();
             });
         }},
        {"clerk reports, Save parameters", qel::modules::tClerkPrintParms::FileName, true,
         [&] {
             inWindow(QStringLiteral("cClerkReports"), QStringLiteral("ClerkPrintControl"), [](QDialog& window) {
                 dynamic_cast<qel::modules::TClerkPrintControl&>(window).SaveParametersButtonClick();
             });
         }},
        {"archive file, Save Parameters", qel::modules::tArcPrintParms::FileName, true,
         [&] {
             inWindow(QStringLiteral("cArchiveFile"), QStringLiteral("ArchiveNamesForm"), [](QDialog& window) {
                 dynamic_cast<qel::modules::TArchiveNamesForm&>(window).SaveArcPrintParms();
             });
         }},
        {"reassign name, first name or goes by", preferencesFile, false,
         [&] {
             const bool shared = Program().GlobalPreferences.PickersUseGoesBy();
             // Opened on the family found above, as the "Family" kind.
             qel::members::TReassignNameForm reassign(dm().QELDatabase(), familyId, QStringLiteral("Family"));
             const bool shown = reassign.UseGoesBy;
             // The swap must flip only this window's choice of first name or goes-by name, not the
             // shared preference.
             reassign.SwapFirstNameButtonClick();
             EXPECT_NE(reassign.UseGoesBy, shown);
             EXPECT_EQ(Program().GlobalPreferences.PickersUseGoesBy(), shared);
         }},
        {"select individuals, first name or goes by", preferencesFile, false,
         [&] {
             const bool shared = Program().GlobalPreferences.PickersUseGoesBy();
             QStringList chosen;
             qel::members::SelectIndividualsForm select(*dm().tbIndivInfo, chosen, QStringLiteral("Select Grid"));
             // FormShow reads the choice in use, and FormClose is where it would be stored, so the
             // whole open-to-close path runs between the two reads of the shared preference.
             select.FormShow();
             const bool shown = select.UseGoesBy();
             select.ModeButtonClick();
             EXPECT_NE(select.UseGoesBy(), shown);
             select.FormClose();
             EXPECT_EQ(Program().GlobalPreferences.PickersUseGoesBy(), shared);
         }},
        // The grids' layouts kept in the data folder, saved as their windows close.
        {"attendance update, closing", "AttUpdateGrid.Ini", false,
         [&] { inWindow(QStringLiteral("aEnterAtt"), QStringLiteral("AttendanceUpdateForm"), [](QDialog&) {}); }},
        {"visitor attendance, closing", "VisAttGrid.Ini", false,
         [&] { inWindow(QStringLiteral("aVisitorAtt"), QStringLiteral("VisitorAttendanceForm"), [](QDialog&) {}); }},
        {"offices and nominating committee, closing", "OfficesGrids.Ini", false,
         [&] { inWindow(QStringLiteral("tOfficeTerms"), QStringLiteral("OfficesAndNomComForm"), [](QDialog&) {}); }},
        {"a member's attendance, closing", "IndAttGrid.Ini", false,
         [&] {
             // Built directly, shown and closed. FormClose must still return true: the close goes
             // ahead even though the grid layout is not saved.
             qel::members::TIndAttendanceForm attendance;
             attendance.FormShow();
             EXPECT_TRUE(attendance.FormClose());
         }},
        {"a member's visits, closing", "VisitsGrid.Ini", false,
         [&] {
             // Built directly like the attendance window; its close is where the visits grid
             // layout would be saved.
             qel::members::TVisitationForm visits;
             visits.FormShow();
             EXPECT_TRUE(visits.FormClose());
         }},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.what);
        // Read fresh for each entry, so only this entry's action is judged.
        const QByteArray before = bytesOf(writer.file);
        // Cleared so that only the messages of this action are counted.
        prompts.clear();
        writer.act();
        EXPECT_EQ(bytesOf(writer.file), before);
        // Counts the messages that carry the refusal text. A window that refuses twice, or that
        // refuses a save it should have left out silently, fails the count.
        const auto told = std::count_if(prompts.shown().begin(), prompts.shown().end(), [](const auto& shown) {
            return shown.text.contains(SharedSettingsRefusal());
        });
        // Exactly one refusal for a save the reader asked for and none otherwise; the last
        // message's text is printed when the count is wrong.
        EXPECT_EQ(told, writer.told ? 1 : 0) << qPrintable(prompts.lastText());
    }
}

} // namespace
