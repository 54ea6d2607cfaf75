// Two workstations on one set: while a window of this one shows a file of the data folder that
// every workstation shares, the other saves a change of it. Whatever window saves here afterwards,
// the other's value stays: only what this window changed is written. A value both changed is
// refused here with the bound boxes' message, and the window shows what is stored.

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
#include "modules/clerk/TArchiveNamesForm.h"
#include "modules/clerk/TClerkPrintControl.h"
#include "modules/clerk/tArcPrintParms.h"
#include "modules/clerk/tClerkPrintParms.h"
#include "modules/dateminder/TDateFlagsPrefsForm.h"
#include "platform/ui/InchEdit.h"
#include "printing/params/tPrintParms.h"
#include "printing/stationery/ReturnLabels.h"
#include "printing/stationery/TPrintReturnLabelsForm.h"
#include "printing/window/TPrintNamesForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

using namespace qel::core;

namespace {

// Fixture that plays the other workstation by loading and saving the shared files directly,
// without a window. It also reads back what is on file to check the outcome.
class OtherDeskSettingsScenarioTest : public ProgramScenario {
protected:
    QString dataPath() const { return set.dataPath(); }

    // The other workstation's preferences: read from the file, changed, saved.
    static void otherDeskPreferences(const std::function<void(TPreferences&)>& change)
    {
        TPreferences other;
        // This loads from the same data folder the running program uses, so the other desk's save
        // lands where this desk's windows read.
        ASSERT_TRUE(other.LoadPreferences(Program().DataPath));
        // The untouched copy is handed to SavePreferences as what was shown, so the save can tell
        // which values this call changed. An ASSERT in this static helper returns only from the
        // helper, though the failure is still recorded.
        const TPreferences shown = other;
        change(other);
        ASSERT_TRUE(other.SavePreferences(shown, SharedSettingsFolder()));
    }

    static TPreferences preferencesOnFile()
    {
        TPreferences file;
        // The load result is ignored, so a failed load yields a default TPreferences.
        file.LoadPreferences(Program().DataPath);
        return file;
    }

    // The other workstation's saved choices of a report window, the same way.
    template <class Parms, class... Name>
    void otherDeskParms(const std::function<void(Parms&)>& change, const Name&... name)
    {
        Parms other;
        other.Load(dataPath(), name...);
        change(other);
        ASSERT_TRUE(other.Save(qel::core::SharedFolder{dataPath(), true}, name...));
    }

    template <class Parms, class... Name>
    Parms parmsOnFile(const Name&... name)
    {
        Parms file;
        file.Load(dataPath(), name...);
        return file;
    }
};

TEST_F(OtherDeskSettingsScenarioTest, WhateverWindowSavesHereAnotherDesksSavedValueStays)
{
    // The lowest family id gives the reassign window a family that exists.
    const qint32 familyId = stored.scalar(QStringLiteral("SELECT MIN(\"Family ID Num\") FROM \"FamilyRecords\"")).toInt();
    // The other desk's day count of anniversaries, saved after this desk read the preferences.
    const qint16 anniversaryDays = qint16(Program().GlobalPreferences.DateMinderDays(1) + 10);
    const auto otherAnniversary = [&] { otherDeskPreferences([&](TPreferences& p) { p.setDateMinderDays(1, anniversaryDays); }); };
    const auto anniversaryKept = [&] { return preferencesOnFile().DateMinderDays(1) == anniversaryDays; };

    // Each road is one window's save path, checked the same way by the loop below.
    struct Road {
        const char* what;
        std::function<void()> seed;  // the shared file as the window finds it, written before it opens
        std::function<void()> other; // the other desk's change, while the window shows the file
        std::function<bool()> kept;  // the other desk's change is on file
        // save must call the other callback after its window has read the file and before it
        // writes. That way the other desk's save falls between this window's read and its save.
        std::function<void(const std::function<void()>& other)> save;
    };
    // Preference roads start from whatever file the set has, so nothing is written first.
    const auto noSeed = [] {};
    const Road roads[] = {
        {"general preferences, Save", noSeed, otherAnniversary, anniversaryKept,
         [&](const auto& other) {
             inWindow(QStringLiteral("pGeneralPrefs"), QStringLiteral("PreferencesForm"), [&](QDialog& window) {
                 auto& prefs = dynamic_cast<TPreferencesForm&>(window);
                 other();
                 prefs.findChild<QLineEdit*>(QStringLiteral("DefaultAreaCode"))->setText(QStringLiteral("618"));
                 EXPECT_TRUE(prefs.SavePreferences());
                 EXPECT_EQ(preferencesOnFile().DefaultAreaCode(), QStringLiteral("618"));
             });
         }},
        {"date minder prefs, Save", noSeed, otherAnniversary, anniversaryKept,
         [&](const auto& other) {
             inWindow(QStringLiteral("pDateMinderPrefs"), QStringLiteral("DateFlagsPrefsForm"), [&](QDialog& window) {
                 auto& prefs = dynamic_cast<qel::modules::TDateFlagsPrefsForm&>(window);
                 other();
                 // Slot 0 is changed here while the other desk changed slot 1, so both changes
                 // must survive the save.
                 prefs.DaysEdits[0]->setValue(14);
                 EXPECT_TRUE(prefs.SaveFlagsButtonClick());
                 EXPECT_EQ(preferencesOnFile().DateMinderDays(0), 14);
             });
         }},
        {"user field names, OK", noSeed, otherAnniversary, anniversaryKept,
         [&](const auto& other) {
             // Built directly rather than through inWindow; its construction is where it reads the
             // file, so other() comes after it.
             qel::members::TUserFieldNamesEntryForm names;
             other();
             names.User1Edit->setText(QStringLiteral("Ministry"));
             EXPECT_TRUE(names.OKButtonClick());
         }},
        {"reassign name, first name or goes by", noSeed, otherAnniversary, anniversaryKept,
         [&](const auto& other) {
             qel::members::TReassignNameForm reassign(dm().QELDatabase(), familyId, QStringLiteral("Family"));
             other();
             reassign.SwapFirstNameButtonClick();
             // The swap stores its toggle at once, so the file must show the window's new
             // UseGoesBy while still keeping the other desk's anniversary days.
             EXPECT_EQ(preferencesOnFile().PickersUseGoesBy(), reassign.UseGoesBy);
         }},
        {"select individuals, first name or goes by", noSeed, otherAnniversary, anniversaryKept,
         [&](const auto& other) {
             QStringList chosen;
             qel::members::SelectIndividualsForm select(*dm().tbIndivInfo, chosen, QStringLiteral("Select Grid"));
             // FormShow comes before other(), so the other desk's save lands between the window's
             // read and the write that follows the mode change and close.
             select.FormShow();
             other();
             select.ModeButtonClick();
             select.FormClose();
         }},
        {"account contributors, name formality", noSeed, otherAnniversary, anniversaryKept,
         [&](const auto& other) {
             inWindow(QStringLiteral("conAccountContrib"), QStringLiteral("AccountContribForm"), [&](QDialog& window) {
                 auto& form = dynamic_cast<qel::contributions::TAccountContribForm&>(window);
                 other();
                 // 1 - index flips between the first two entries: 0 becomes 1 and 1 becomes 0. The
                 // change handler is then called directly so its save runs.
                 form.NameFormalityCombo->setCurrentIndex(1 - form.NameFormalityCombo->currentIndex());
                 form.NameFormalityComboChange();
             });
         }},
        {"account contributors, Save parameters",
         [&] { otherDeskParms<qel::contributions::tAccConPrintParms>([](auto&) {}); },
         [&] { otherDeskParms<qel::contributions::tAccConPrintParms>([](auto& p) { p.setUseTitles(!p.UseTitles()); }); },
         [&] { return parmsOnFile<qel::contributions::tAccConPrintParms>().UseTitles(); },
         [&](const auto& other) {
             inWindow(QStringLiteral("conAccountContrib"), QStringLiteral("AccountContribForm"), [&](QDialog& window) {
                 auto& form = dynamic_cast<qel::contributions::TAccountContribForm&>(window);
                 // This precondition makes kept mean the other desk's toggle survived, not that it
                 // was on all along.
                 ASSERT_FALSE(form.cbUseTitles->isChecked());
                 other();
                 EXPECT_TRUE(form.SaveAccConParms());
             });
         }},
        {"statements, Save parameters",
         [&] { otherDeskParms<qel::contributions::tStatementsPrintParms>([](auto& p) { p.setPrintEnvelopeNumber(false); }); },
         [&] { otherDeskParms<qel::contributions::tStatementsPrintParms>([](auto& p) { p.setPrintEnvelopeNumber(true); }); },
         [&] { return parmsOnFile<qel::contributions::tStatementsPrintParms>().PrintEnvelopeNumber(); },
         [&](const auto& other) {
             inWindow(QStringLiteral("conStatements"), QStringLiteral("StatementsForm"), [&](QDialog& window) {
                 other();
                 EXPECT_TRUE(dynamic_cast<qel::contributions::TStatementsForm&>(window).SaveStatementParms());
             });
         }},
        {"print names, Save parameters",
         [&] { otherDeskParms<qel::printing::tPrintParms>([](auto& p) { p.SetDefaults(); }, QString()); },
         [&] { otherDeskParms<qel::printing::tPrintParms>([](auto& p) { p.setMarginTop(1.25); }, QString()); },
         [&] { return parmsOnFile<qel::printing::tPrintParms>(QString()).MarginTop() == 1.25; },
         [&](const auto& other) {
             inWindow(QStringLiteral("nPrintNames"), QStringLiteral("PrintNamesForm"), [&](QDialog& window) {
                 other();
                 dynamic_cast<qel::printing::TPrintNamesForm&>(window).SaveParmsButtonClick();
             });
         }},
        {"clerk reports, Save parameters",
         [&] { otherDeskParms<qel::modules::tClerkPrintParms>([](auto& p) { p.setReportTitle(QStringLiteral("Clerk")); }); },
         [&] { otherDeskParms<qel::modules::tClerkPrintParms>([](auto& p) { p.setReportTitle(QStringLiteral("Annual Report")); }); },
         [&] { return parmsOnFile<qel::modules::tClerkPrintParms>().ReportTitle() == QLatin1String("Annual Report"); },
         [&](const auto& other) {
             inWindow(QStringLiteral("cClerkReports"), QStringLiteral("ClerkPrintControl"), [&](QDialog& window) {
                 other();
                 dynamic_cast<qel::modules::TClerkPrintControl&>(window).SaveParametersButtonClick();
             });
         }},
        {"archive file, Save Parameters",
         [&] { otherDeskParms<qel::modules::tArcPrintParms>([](auto& p) { p.setInvertName(false); }); },
         [&] { otherDeskParms<qel::modules::tArcPrintParms>([](auto& p) { p.setInvertName(true); }); },
         [&] { return parmsOnFile<qel::modules::tArcPrintParms>().InvertName(); },
         [&](const auto& other) {
             inWindow(QStringLiteral("cArchiveFile"), QStringLiteral("ArchiveNamesForm"), [&](QDialog& window) {
                 other();
                 dynamic_cast<qel::modules::TArchiveNamesForm&>(window).SaveArcPrintParms();
             });
         }},
        {"return address labels, Save offsets",
         [&] { ASSERT_FALSE(qel::printing::WriteLabelOffsets({dataPath(), true}, {0.1, 0.2})); },
         [&] {
             const auto shown = qel::printing::ReadLabelOffsets(dataPath());
             // The other desk keeps the left offset it read and changes only the second value to
             // 0.75. It passes what it read as the base for the write.
             ASSERT_FALSE(qel::printing::WriteLabelOffsets({dataPath(), true}, {shown.fromLeft, 0.75}, shown));
         },
         [&] { return qel::printing::ReadLabelOffsets(dataPath()) == qel::printing::LabelOffsets{0.5, 0.75}; },
         [&](const auto& other) {
             inWindow(QStringLiteral("uPrintReturnLabels"), QStringLiteral("PrintReturnLabelsForm"), [&](QDialog& window) {
                 auto& form = dynamic_cast<qel::printing::TPrintReturnLabelsForm&>(window);
                 other();
                 form.FromLeftEdit->setText(QStringLiteral("0.50"));
                 // The exit handler must accept the typed 0.50 before SaveOffsetsClick, or the
                 // save would have no left offset of its own to write.
                 ASSERT_TRUE(form.FromLeftEditExit());
                 form.SaveOffsetsClick();
             });
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        road.seed();
        // Cleared after the seed, so only prompts raised during the window's save are counted.
        prompts.clear();
        road.save(road.other);
        EXPECT_TRUE(road.kept());
        // The count covers every prompt kind, so any refusal or warning on a road where nothing
        // conflicts fails that road.
        EXPECT_EQ(prompts.shown().size(), 0u) << qPrintable(prompts.lastText());
    }
}

// A preferences window opened after another desk saved the record shows what it saved, not the copy
// read at login, and a change of that very value is saved without a refusal.
TEST_F(OtherDeskSettingsScenarioTest, APreferencesWindowOpensOnTheRecordAsStoredNow)
{
    // Each road's other desk saves before its window opens, so the window has to read the file
    // rather than the login copy.
    struct Road {
        const char* what;
        std::function<void(TPreferences&)> other;
        std::function<void()> openShowAndChange;
        std::function<bool()> saved;
    };
    const Road roads[] = {
        {"date minder prefs", [](TPreferences& p) { p.setDateMinderDays(2, 9); },
         [&] {
             inWindow(QStringLiteral("pDateMinderPrefs"), QStringLiteral("DateFlagsPrefsForm"), [&](QDialog& window) {
                 auto& prefs = dynamic_cast<qel::modules::TDateFlagsPrefsForm&>(window);
                 // 9 can only come from the file, because the other desk set it after login.
                 EXPECT_EQ(prefs.DaysEdits[2]->value(), 9);
                 prefs.DaysEdits[2]->setValue(12);
                 // The window's base is the 9 it showed, so changing that very value is not a
                 // conflict and the save must succeed.
                 EXPECT_TRUE(prefs.SaveFlagsButtonClick());
             });
         },
         [] { return preferencesOnFile().DateMinderDays(2) == 12; }},
        {"general preferences", [](TPreferences& p) { p.setDefaultAreaCode(QStringLiteral("618")); },
         [&] {
             inWindow(QStringLiteral("pGeneralPrefs"), QStringLiteral("PreferencesForm"), [&](QDialog& window) {
                 auto& prefs = dynamic_cast<TPreferencesForm&>(window);
                 auto* areaCode = prefs.findChild<QLineEdit*>(QStringLiteral("DefaultAreaCode"));
                 EXPECT_EQ(areaCode->text(), QStringLiteral("618"));
                 areaCode->setText(QStringLiteral("217"));
                 EXPECT_TRUE(prefs.SavePreferences());
             });
         },
         [] { return preferencesOnFile().DefaultAreaCode() == QLatin1String("217"); }},
        {"user field names", [](TPreferences& p) { p.setUserFieldCaptions(TPreferences::ufUser2, QStringLiteral("Greeters")); },
         [] {
             qel::members::TUserFieldNamesEntryForm names;
             // The window is built only after the other desk's save, so it must show Greeters.
             EXPECT_EQ(names.User2Edit->text(), QStringLiteral("Greeters"));
             names.User2Edit->setText(QStringLiteral("Ushers"));
             EXPECT_TRUE(names.OKButtonClick());
         },
         [] { return preferencesOnFile().UserFieldCaptions(TPreferences::ufUser2) == QLatin1String("Ushers"); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        prompts.clear();
        // The login copy in Program().GlobalPreferences is left stale on purpose; only the file
        // holds the other desk's value.
        otherDeskPreferences(road.other);
        road.openShowAndChange();
        EXPECT_TRUE(road.saved());
        EXPECT_EQ(prompts.shown().size(), 0u) << qPrintable(prompts.lastText());
    }
}

TEST_F(OtherDeskSettingsScenarioTest, AValueBothDesksChangedIsRefusedAndTheWindowShowsTheStoredOne)
{
    // The other desk keeps 21 days of birthdays while this one still shows what it read at login.
    const int shown = Program().GlobalPreferences.DateMinderDays(0);
    // If the login copy already held 21, both desks would agree and there would be no conflict to
    // refuse.
    ASSERT_NE(shown, 21);
    inWindow(QStringLiteral("pDateMinderPrefs"), QStringLiteral("DateFlagsPrefsForm"), [&](QDialog& window) {
        auto& prefs = dynamic_cast<qel::modules::TDateFlagsPrefsForm&>(window);
        // This save comes after the window opened, so the window still shows the login value for
        // slot 0.
        otherDeskPreferences([](TPreferences& p) { p.setDateMinderDays(0, 21); });
        prefs.DaysEdits[0]->setValue(14);
        // Slot 1 was changed by no one else, so its 9 is written even though the save as a whole
        // reports false.
        prefs.DaysEdits[1]->setValue(9);
        EXPECT_FALSE(prefs.SaveFlagsButtonClick());
        // After the refusal, slot 0 shows the stored 21 while slot 1 keeps the 9 typed here.
        EXPECT_EQ(prefs.DaysEdits[0]->value(), 21);
        EXPECT_EQ(prefs.DaysEdits[1]->value(), 9);
    });
    EXPECT_EQ(preferencesOnFile().DateMinderDays(0), 21);
    EXPECT_EQ(preferencesOnFile().DateMinderDays(1), 9) << "the change no one else made is saved";
    // The expected message holds the label, then the stored 21 and the login value, all separated
    // with \r.
    EXPECT_EQ(prompts.lastText(),
              QStringLiteral("\"Date minder days: Birth\" was changed and saved elsewhere (another workstation or window) "
                             "since this window showed it, so your change was not taken. The window now shows what is "
                             "stored; make your change again on it if it is still needed.\r\rStored now: 21\r"
                             "Shown here before: %1")
                  .arg(shown));

    // A caption of the user fields, the same way.
    prompts.clear();
    // Built before the other desk's save, so it shows the old caption; the Ushers typed here then
    // conflicts with the stored Greeters.
    qel::members::TUserFieldNamesEntryForm names;
    otherDeskPreferences([](TPreferences& p) { p.setUserFieldCaptions(TPreferences::ufUser2, QStringLiteral("Greeters")); });
    names.User2Edit->setText(QStringLiteral("Ushers"));
    EXPECT_FALSE(names.OKButtonClick());
    EXPECT_EQ(names.User2Edit->text(), QStringLiteral("Greeters"));
    EXPECT_EQ(preferencesOnFile().UserFieldCaptions(TPreferences::ufUser2), QStringLiteral("Greeters"));
    // Only the stored-value line is checked here, rather than the whole message.
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("Stored now: Greeters")));
}

} // namespace
