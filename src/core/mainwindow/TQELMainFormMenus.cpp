// What each item of the main menu runs: the main window's own commands, the set-wide ones checked
// against the user's rights again, and what the main window does around the windows of the other
// parts of the program.

#include "TQELMainForm.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/backup/TBackupInfoForm.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainMenu.h"
#include "core/shutdown/QuickListGuard.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace qel::core {

namespace {

const QStringList QuickListItems = {
    QStringLiteral("qAddNames"),
    QStringLiteral("qListCats"),
    QStringLiteral("qIndivNameUtils"),
};
constexpr int HelpContents = 1;
constexpr int HelpContactInformation = 676;

} // namespace

void TQELMainForm::wireMenu()
{
    attach(QStringLiteral("fOpenQELFile"), [this] { fOpenQELFileClick(); });
    // The set-wide commands check the user's right again: a disabled item is not the only way in.
    const auto guarded = [this](const char* item, void (TQELMainForm::*handler)()) {
        attach(QString::fromLatin1(item), [this, item, handler] {
            if (mayRunSetWide(QString::fromLatin1(item)))
                (this->*handler)();
        });
    };
    guarded("fBackupData", &TQELMainForm::fBackupDataClick);
    guarded("fRestoreData", &TQELMainForm::fRestoreDataClick);
    guarded("fCreateNewFile", &TQELMainForm::fCreateNewFileClick);
    attach(QStringLiteral("fViewConfig"), [this] { fViewConfigClick(); });
    guarded("fIncludeOtherFile", &TQELMainForm::fIncludeOtherFileClick);
    guarded("fConfigUpdate", &TQELMainForm::fConfigUpdateClick);
    attach(QStringLiteral("fLogOut"), [this] { fLogOutClick(); });
    attach(QStringLiteral("fExit"), [this] { close(); });
    attach(QStringLiteral("pBackupInfo"), [this] { LaunchModal(std::make_unique<TBackupInfoForm>(*Program().DM->tbBackup, this)); });
    attach(QStringLiteral("pGeneralPrefs"), [this] { pGeneralPrefsClick(); });
    attach(QStringLiteral("pMenuItems"), [this] { pMenuItemsClick(); });
    attach(QStringLiteral("pChangePassword"), [this] { pChangePasswordClick(); });
    attach(QStringLiteral("pUserAdmin"), [this] { pUserAdminClick(); });
    attach(QStringLiteral("pSpeedButtons"), [this] { pSpeedButtonsClick(); });
    for (QAction* item : menu_->Menu(QStringLiteral("pStartupFunction"))->actions()) {
        const int value = item->data().toInt();
        attach(item->objectName(), [this, value] { pStartupItemClick(value); });
    }
    attach(QStringLiteral("hContents"), [] { ShowHelpContext(HelpContents); });
    attach(QStringLiteral("hContactInfo"), [] { ShowHelpContext(HelpContactInformation); });
    attach(QStringLiteral("hAbout"), [this] { hAboutClick(); });
    attach(QStringLiteral("hXP"), [this] { hHelpTypeClick(0); });
    attach(QStringLiteral("hClassic"), [this] { hHelpTypeClick(1); });
}

bool TQELMainForm::mayRunSetWide(const QString& item)
{
    for (const SetWideItem& entry : SetWideItems()) {
        if (item != QLatin1String(entry.item) || rights_.*entry.right)
            continue;
        qel::ui::prompts().information(Caption, QString::fromUtf8(entry.whyNot));
        return false;
    }
    return true;
}

void TQELMainForm::attach(const QString& item, std::function<void()> handler)
{
    menu_->SetLauncher(item, [handler = std::move(handler)] { qel::ui::runShowingErrors(Caption, handler); });
}

void TQELMainForm::InstallWindow(const QString& item, std::function<void()> open)
{
    // Any window may add or remove names (many offer quick name entry): the counts follow it.
    std::function<void()> handler = [this, open = std::move(open)] {
        open();
        GetNameCount();
    };
    if (QuickListItems.contains(item)) {
        handler = [this, open = std::move(handler)] {
            if (QuickListMayOpen())
                open();
        };
    } else if (item == QLatin1String("nEnterModify")) {
        handler = [this, open = std::move(handler)] {
            open();
            Program().ActiveModule = amMainWindow;
        };
    } else if (item == QLatin1String("uCASSPrep")) {
        handler = [open = std::move(handler)] {
            open();
            QDir::setCurrent(Program().SystemDir); // the preparation works in folders of its own
        };
    } else if (item == QLatin1String("uImport2008Data")) {
        handler = [this, open = std::move(handler)] {
            open();
            reloadSettingsAfterImport();
            RefreshStatusBar();
        };
    } else if (item.startsWith(QLatin1String("uImport")) && item != QLatin1String("uImportPickLists")) {
        handler = [this, open = std::move(handler)] {
            open();
            RefreshStatusBar();
        };
    }
    attach(item, std::move(handler));
}

bool TQELMainForm::QuickListMayOpen()
{
    // The whole table counts: the individuals component is a detail of the current family.
    return QuickListAllowed(Program().DM->IndividualCount(), qel::ui::prompts());
}

} // namespace qel::core
