// The Preferences menu's items and the Help menu's kind of help and about box; the workstation's
// choices are saved as they are made.

#include "TQELMainForm.h"

#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/login/TPasswordUpdateForm.h"
#include "core/login/TUserAdminForm.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TAboutBox.h"
#include "core/mainwindow/TQELMainMenu.h"
#include "core/picklists/PickListsTableStore.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/preferences/TPreferencesForm.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "platform/ui/Prompts.h"

#include <QAction>
#include <QWidget>

namespace qel::core {

// Applies the stored speed-button choice. A value of 0 shows the panel and turns the menu item
// into "Hide speed buttons", and 2 hides the panel and turns it into "Show speed buttons". Any
// other value, such as 1, leaves both the panel and the item's text as they already are.
void TQELMainForm::applySpeedButtons()
{
    QAction* item = menu_->Action(QStringLiteral("pSpeedButtons"));
    switch (Program().GlobalLocalPreferences.SpeedButtons()) {
    case 0:
        menu_->SpeedPanel()->show();
        item->setText(QStringLiteral("Hide speed buttons"));
        break;
    case 2:
        menu_->SpeedPanel()->hide();
        item->setText(QStringLiteral("Show speed buttons"));
        break;
    default:
        break;
    }
}

void TQELMainForm::applyHelpKind()
{
    // Every nonzero kind counts as classic, so it picks the .hlp file; only 0 picks the .chm.
    // Exactly one of the two help items ends up checked.
    const bool classic = Program().GlobalLocalPreferences.HelpKind() != 0;
    HTMLHelp().SetHelpFile(FileInFolder(Program().SystemDir, classic ? QStringLiteral("QEL2009.hlp") : QStringLiteral("QEL2009.chm")));
    menu_->Action(QStringLiteral("hClassic"))->setChecked(classic);
    menu_->Action(QStringLiteral("hXP"))->setChecked(!classic);
}

void TQELMainForm::pGeneralPrefsClick()
{
    LaunchSteps<TPreferencesForm> steps;
    steps.variable = &Program().PreferencesForm;
    // The form opens on its check box defaults page rather than on whatever page it would show
    // first.
    steps.before = [](TPreferencesForm& form) { form.SetTag(TPreferencesForm::CheckBoxDefaultsPage); };
    LaunchModal(std::make_unique<TPreferencesForm>(this), steps);
}

void TQELMainForm::pMenuItemsClick()
{
    LaunchSteps<TEditMenusForm> steps;
    steps.before = [](TEditMenusForm& form) { form.SelectList(1); }; // the membership statuses
    LaunchModal(std::make_unique<TEditMenusForm>(this), steps);
}

void TQELMainForm::pChangePasswordClick()
{
    LaunchSteps<TPasswordUpdateForm> steps;
    // The session is handed over before the form is shown, so the form works on the connection
    // already open.
    steps.before = [this](TPasswordUpdateForm& form) { form.SetSession(QELDatabase()); };
    LaunchModal(std::make_unique<TPasswordUpdateForm>(Program().DictionaryPath, UserName(), this), steps);
}

void TQELMainForm::pUserAdminClick()
{
    LaunchModal(std::make_unique<TUserAdminForm>(Program().DictionaryPath, this));
}

void TQELMainForm::pSpeedButtonsClick()
{
    // Any value but 2 shows the buttons (a new workstation holds 1), so the first click hides them.
    const bool shown = Program().GlobalLocalPreferences.SpeedButtons() != 2;
    // Only 0 and 2 are ever written here. For example, a stored 1 gives shown = true, which writes
    // 2 and hides the panel; the next click writes 0 and shows it again.
    Program().GlobalLocalPreferences.setSpeedButtons(shown ? 2 : 0);
    applySpeedButtons();
    // The choice takes effect before the save, so a failed save only warns and the change still
    // holds for this session.
    warnIfNotSaved(Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir));
}

void TQELMainForm::pStartupItemClick(int value)
{
    // The value comes from the data of the startup menu item that was clicked;
    // ShowStartupSelection then moves the check mark onto that item.
    Program().GlobalLocalPreferences.setStartupFunction(quint8(value));
    warnIfNotSaved(Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir));
    ShowStartupSelection();
}

void TQELMainForm::hHelpTypeClick(int helpKind)
{
    // wireMenu passes 0 for hXP and 1 for hClassic.
    Program().GlobalLocalPreferences.setHelpKind(quint8(helpKind));
    warnIfNotSaved(Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir));
    applyHelpKind();
}

void TQELMainForm::hAboutClick()
{
    LaunchModal(std::make_unique<TAboutBox>(this));
}

void TQELMainForm::reloadSettingsAfterImport()
{
    // An import may have replaced the pick lists and both kinds of settings, so all three are read
    // again; each load that fails gives its own warning.
    LoadPickLists();
    warnIfNotSaved(Program().GlobalPreferences.LoadPreferences(Program().DataPath));
    warnIfNotSaved(Program().GlobalLocalPreferences.LoadLocalPreferences(Program().SystemDir));
}

void TQELMainForm::warnIfNotSaved(const SettingsResult& result)
{
    // An empty message means the load or save worked; otherwise the user is warned and the caller
    // goes on regardless.
    if (!result.message.isEmpty())
        qel::ui::prompts().warning(Caption, result.message);
}

} // namespace qel::core
