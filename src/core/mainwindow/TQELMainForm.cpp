#include "TQELMainForm.h"

#include "core/FileInFolder.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/backup/BackupCommands.h"
#include "core/backup/SetSoleUse.h"
#include "core/backup/TBackupInfoForm.h"
#include "core/config/Configuration.h"
#include "core/config/SetNaming.h"
#include "core/config/TConfigurationTable.h"
#include "core/config/TOpenQELFileForm.h"
#include "core/data/SetDatabase.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/login/LoginAttempts.h"
#include "core/login/SuperuserLoginWarning.h"
#include "core/login/TPasswordUpdateForm.h"
#include "core/login/TQELLoginForm.h"
#include "core/login/TUserAdminForm.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/StartupFunction.h"
#include "core/mainwindow/TAboutBox.h"
#include "core/mainwindow/TQELMainMenu.h"
#include "core/picklists/PickListsTableStore.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/preferences/TPreferencesForm.h"
#include "core/schema/DataTemplate.h"
#include "core/schema/SchemaUpgrade.h"
#include "core/setmaint/TConfigUpdateForm.h"
#include "core/setmaint/TCreateFileForm.h"
#include "core/setmaint/TDataWarningForm.h"
#include "core/setmaint/TReconstructConfigForm.h"
#include "core/setmaint/TViewConfigForm.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "core/shutdown/AutomaticBackupRule.h"
#include "core/shutdown/BackupReminder.h"
#include "core/shutdown/QuickListGuard.h"
#include "core/shutdown/RecordTally.h"
#include "core/startup/TMissingDataFileForm.h"
#include "core/users/DataSetUsers.h"
#include "core/users/GroupRightsPolicy.h"
#include "core/users/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QScreen>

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

TQELMainForm::TQELMainForm(TQELLoginForm* loginForm, QWidget* parent)
    : QMainWindow(parent)
    , loginForm_(loginForm)
    , database_(std::make_unique<qel::db::Connection>())
{
    setObjectName(QStringLiteral("QELMainForm"));
    setWindowTitle(QStringLiteral("Quellary 2009.1"));

    menu_ = new TQELMainMenu(this);
    setCentralWidget(new QWidget(this));
    resize(1000, 680);

    buildStatusBar();
    wireMenu();

    loginPrompt_ = [this] { return QELDatabaseLogin(); };
    endProgram_ = [] { QCoreApplication::exit(0); };
    FormCreate();
}

TQELMainForm::~TQELMainForm() = default;

void TQELMainForm::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("mmStatusPanel"));
    bar->setSizeGripEnabled(false);
    FilePanel = new QLabel(QStringLiteral("No Data Files Installed Yet!"), bar);
    FilePanel->setObjectName(QStringLiteral("FilePanel"));
    CountPanel = new QLabel(bar);
    CountPanel->setObjectName(QStringLiteral("CountPanel"));
    DatePanel = new QLabel(bar);
    DatePanel->setObjectName(QStringLiteral("DatePanel"));
    DatePanel->setAlignment(Qt::AlignCenter);
    // 45 %, 30 % and 15 % of the width.
    bar->addWidget(FilePanel, 45);
    bar->addWidget(CountPanel, 30);
    bar->addWidget(DatePanel, 15);
}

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

void TQELMainForm::FormCreate()
{
    ResetSessionState();
}

void TQELMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    // The start-up runs once the window is up, from the event loop, as at its first activation.
    QTimer::singleShot(0, this, [this] {
        if (Program().ActiveModule != amClosingBackup)
            FormActivate();
    });
}

void TQELMainForm::closeEvent(QCloseEvent* event)
{
    FormCloseQuery();
    event->accept();
}

void TQELMainForm::FormCloseQuery()
{
    if (closeChecked_ || !Program().DM || !Program().DM->tbBackup->isOpen())
        return;
    closeChecked_ = true;
    const QDate today = QDate::currentDate();
    // Each step stands alone: a failing one is shown and the window closes all the same.
    try {
        addSessionRecordsToTally();
        Program().BackupReminderDue = backupReminderDue();
        if (Program().BackupReminderDue && rights_.BackupData && AskToBackupNow(qel::ui::prompts()))
            fBackupDataClick();
    } catch (const qel::db::Error& e) {
        qel::ui::showError(Caption, e, qel::ui::MessageKind::Warning);
    }
    try {
        std::optional<QDate> lastInternal;
        if (Program().DM->tbBackup->isOpen() && !Program().DM->tbBackup->isEmpty()) {
            Program().DM->tbBackup->first();
            const QVariant date = Program().DM->tbBackup->value(QStringLiteral("Last Internal Backup Date"));
            if (!date.isNull())
                lastInternal = date.toDate();
        }
        RunAutomaticBackupIfDue(lastInternal, today, MakeAutomaticBackupSteps(*Program().DM, this));
    } catch (const qel::db::Error& e) {
        qel::ui::showError(Caption, e, qel::ui::MessageKind::Warning);
    }
}

void TQELMainForm::addSessionRecordsToTally()
{
    qel::db::Table& backup = *Program().DM->tbBackup;
    const QString talley = QStringLiteral("Current Record Talley");
    if (Program().RecordsAddedCount <= 0 || backup.isEmpty())
        return;
    backup.first();
    try {
        // The tallies go on from what is stored: every workstation counts into them.
        backup.editStored();
        if (const auto sum = RecordTallyAfterSession(backup.value(talley).toInt(), Program().RecordsAddedCount))
            backup.setValue(talley, *sum);
        backup.checkBrowseMode();
    } catch (const qel::db::RightsError&) {
        backup.cancel(); // a read-only group leaves the tally alone
    } catch (const qel::db::Error&) {
        backup.cancel();
        throw;
    }
}

bool TQELMainForm::backupReminderDue()
{
    qel::db::Table& backup = *Program().DM->tbBackup;
    if (backup.isEmpty())
        return false;
    backup.first();
    const auto number = [&backup](const char* field) { return backup.value(QLatin1String(field)).toInt(); };
    const auto flag = [&backup](const char* field) { return backup.value(QLatin1String(field)).toBool(); };
    BackupReminderSettings settings;
    settings.dayOfWeek = number("Day of the Week");
    settings.recordsAdded = number("Records Added");
    settings.currentRecordTalley = number("Current Record Talley");
    settings.sessions = number("Sessions");
    settings.currentSessionTalley = number("Current Session Talley");
    settings.afterDepositRecordPrinted = flag("After Deposit Record Printed");
    settings.depositRecordPrinted = flag("Deposit Record Printed");
    return IsBackupReminderDue(settings, DayOfWeekSundayFirst(QDate::currentDate()));
}

void TQELMainForm::FormActivate()
{
    if (const QScreen* shown = screen())
        setGeometry(shown->availableGeometry()); // also where no window manager maximises
    setWindowState(windowState() | Qt::WindowMaximized);
    if (SetDataPath() == ConnectResult::EndProgram) {
        endProgram();
        return;
    }
    if (!openDataSet()) {
        endProgram();
        return;
    }
    countSession();
    showEventsWhenPresent();
    RefreshStatusBar();
    createNameLookups();
    applySpeedButtons();
    activateWindow();
    setFocus();
    applyHelpKind();
    ShowStartupSelection();
    if (rights_.StartupFunction)
        OpenStartupFunction(Program().GlobalLocalPreferences.StartupFunction());
}

void TQELMainForm::endProgram()
{
    closeDataSet();
    if (endProgram_)
        endProgram_();
}

bool TQELMainForm::openDataSet()
{
    Program().DataErrorFlag = false;
    try {
        Program().DM->SetBasicIndexes();
        Program().DM->CloseMainDataFiles();
        Program().DM->OpenMainDataFiles();
    } catch (const qel::db::Error& e) {
        Program().DataErrorFlag = true;
        qel::ui::showError(Caption, e);
        return false;
    }
    if (Program().DataErrorFlag) {
        // The warning offers a backup and an index rebuild before the program ends.
        LaunchModal(std::make_unique<TDataWarningForm>(*Program().DM, this));
        return false;
    }
    // The counts follow each family or person posted or deleted while a window is still open.
    for (qel::db::Table* counted : {Program().DM->tbFamilyInfo, Program().DM->tbIndivInfo})
        for (const auto event : {&qel::db::Dataset::afterPost, &qel::db::Dataset::afterDelete})
            connect(counted, event, this, &TQELMainForm::GetNameCount, Qt::UniqueConnection);
    return true;
}

void TQELMainForm::closeDataSet()
{
    if (Program().DM)
        for (qel::db::Table* table : Program().DM->AllTables())
            table->close();
    database_->close();
}

void TQELMainForm::countSession()
{
    qel::db::Table& backup = *Program().DM->tbBackup;
    const QString talley = QStringLiteral("Current Session Talley");
    try {
        if (backup.isEmpty())
            return;
        backup.first();
        backup.editStored();
        backup.setValue(talley, backup.value(talley).toInt() + 1);
        backup.post();
    } catch (const qel::db::RightsError&) {
        backup.cancel(); // a read-only group leaves the tally alone
    } catch (const qel::db::Error& e) {
        backup.cancel();
        qel::ui::showError(Caption, e, qel::ui::MessageKind::Warning);
    }
}

void TQELMainForm::showEventsWhenPresent()
{
    bool present = false;
    try {
        present = database_->isOpen() && database_->tableExists(QStringLiteral("EventCast"));
    } catch (const qel::db::Error&) {
        present = false;
    }
    menu_->Action(QStringLiteral("tEvents"))->setVisible(present);
}

void TQELMainForm::createNameLookups()
{
    if (!makeNameLookups_)
        return;
    try {
        makeNameLookups_(this);
    } catch (const qel::db::Error&) {
        // The program goes on without the lookup that could not be made.
    }
}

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
    const bool classic = Program().GlobalLocalPreferences.HelpKind() != 0;
    HTMLHelp().SetHelpFile(FileInFolder(Program().SystemDir, classic ? QStringLiteral("QEL2009.hlp") : QStringLiteral("QEL2009.chm")));
    menu_->Action(QStringLiteral("hClassic"))->setChecked(classic);
    menu_->Action(QStringLiteral("hXP"))->setChecked(!classic);
}

TQELMainForm::ConnectResult TQELMainForm::SetDataPath()
{
    if (Program().DataPath.isEmpty())
        return ConnectResult::NoDataSet;
    Program().LoggedIn = false;
    Program().SuperUser = false;
    Program().AdminUser = false;
    Program().ContribRights = false;

    if (const std::optional<QString> missing =
            SetDatabase::MissingReason(Program().DictionaryPath, Program().CurrentServerConnection)) {
        qel::ui::prompts().error(Caption, *missing + QStringLiteral("\r\rThe QEL program will be ended."));
        return ConnectResult::EndProgram;
    }
    closeDataSet();
    userName_.clear();
    // Whoever is asked for a password sees which set it opens.
    showSetInStatusBar();
    // A restore a crash cut short is finished (or undone) before anyone opens the set.
    RecoverInterruptedBackupWork();
    try {
        SeeIfLoginIsRequired();
        SetDatabase::OpenCurrent(*database_);
        if (const std::optional<QString> refusal = PrepareDataSetForUse(*database_, true)) {
            closeDataSet();
            qel::ui::prompts().error(Caption, *refusal);
            return ConnectResult::EndProgram;
        }
        DataSetUsers users(*database_);
        std::optional<QString> group;
        loggedInWithDefaultPassword_ = false;
        if (Program().LoginRequired) {
            // Cancel ends the program without a message.
            const std::optional<AcceptedLogin> login = AskForLogin(users, loginPrompt_, [this] {
                if (loginForm_)
                    loginForm_->ShowInvalidLogin();
            }, Caption);
            if (!login) {
                closeDataSet();
                return ConnectResult::EndProgram;
            }
            group = login->group;
            userName_ = login->userName;
            loggedInWithDefaultPassword_ = !defaultAdminPassword_.isEmpty()
                                        && NormalizePassword(login->password) == NormalizePassword(defaultAdminPassword_);
            if (loginForm_)
                loginForm_->ShowLoginRequired();
            Program().LoggedIn = true;
            Program().UserGroup = *group;
        } else {
            Program().UserGroup.clear(); // the group of an earlier login does not follow into a set without one
        }
        InstallGroupRights(*database_, group, users.verifyAccessRights());
        WarnOfSuperuserLogin(*database_, Caption);
    } catch (const qel::db::Error& e) {
        closeDataSet();
        qel::ui::showError(Caption, e);
        return ConnectResult::EndProgram;
    }

    rights_ = DeriveMenuRights(Program().LoggedIn, Program().UserGroup);
    Program().AdminUser = rights_.AdminUser;
    Program().SuperUser = rights_.SuperUser;
    Program().ContribRights = rights_.ContribRights;
    ApplyMenuRights(*menu_, rights_);
    // The set is open: the status bar names it before any window of the login comes up.
    RefreshStatusBar();
    if (loggedInWithDefaultPassword_)
        askForOwnPassword();
    return ConnectResult::Connected;
}

void TQELMainForm::askForOwnPassword()
{
    // Before anything else of the session: the default password is known to everyone who has the
    // program.
    LaunchSteps<TPasswordUpdateForm> steps;
    steps.before = [this](TPasswordUpdateForm& form) { form.ReplaceDefaultPassword(defaultAdminPassword_); };
    LaunchModal(std::make_unique<TPasswordUpdateForm>(Program().DictionaryPath, userName_, this), steps);
}

void TQELMainForm::SeeIfLoginIsRequired()
{
    qel::db::Connection dictionary;
    SetDatabase::OpenCurrent(dictionary);
    Program().LoginRequired = DataSetUsers(dictionary).loginRequired();
}

std::optional<TQELMainForm::Credentials> TQELMainForm::QELDatabaseLogin()
{
    if (!loginForm_ || loginForm_->exec() != QDialog::Accepted)
        return std::nullopt;
    return Credentials{loginForm_->UserName(), loginForm_->Password()};
}

void TQELMainForm::RefreshStatusBar()
{
    if (!QFileInfo::exists(FileInFolder(Program().SystemDir, TConfigurationTable::FileName)))
        return;
    showSetInStatusBar();
    GetNameCount();
    DatePanel->setText(QStringLiteral("Date : ") + qel::text::shortDateText(QDate::currentDate()));
}

void TQELMainForm::showSetInStatusBar()
{
    FilePanel->setText(QStringLiteral("File in Use : ") + NameSetInUse().Line());
}

void TQELMainForm::GetNameCount()
{
    QString counts = QStringLiteral("0/0");
    if (!Program().DataPath.isEmpty() && database_->isOpen()) {
        try {
            counts = QStringLiteral("%1/%2").arg(Program().DM->FamilyCount()).arg(Program().DM->IndividualCount());
        } catch (const qel::db::Error&) {
            counts = QStringLiteral("0/0");
        }
    }
    CountPanel->setText(QStringLiteral("Families/Names : ") + counts);
}

void TQELMainForm::ShowStartupSelection()
{
    menu_->ShowStartupSelection(Program().GlobalLocalPreferences.StartupFunction());
}

void TQELMainForm::OpenStartupFunction(int value)
{
    const QString item = StartupFunctionItem(value, Program().ContribRights);
    if (!item.isEmpty() && menu_->HasLauncher(item))
        menu_->Action(item)->trigger();
}

void TQELMainForm::RaiseFromAnotherCopy()
{
    // Before the main window is up, the window in front (the first-start window, a question about
    // the data folder) comes forward instead: showing the main window then would run the start-up
    // before a set is chosen.
    QWidget* window = isVisible() ? this : QApplication::activeModalWidget();
    if (!window)
        return;
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->raise();
    window->activateWindow();
}

void TQELMainForm::fOpenQELFileClick()
{
    TOpenQELFileForm form(ConfigurationTable(), [] { Program().DM->CloseMainDataFiles(); }, this);
    if (!form.Execute())
        return;
    menu_->SetAllowed(QStringLiteral("fLogOut"), true);
    if (SetDataPath() == ConnectResult::EndProgram || !openDataSet()) {
        endProgram();
        return;
    }
    showEventsWhenPresent();
    RefreshStatusBar();
}

void TQELMainForm::fBackupDataClick()
{
    BackupDataCommand(*Program().DM, this);
}

void TQELMainForm::fRestoreDataClick()
{
    RestoreDataCommand(*Program().DM, this, [this] {
        // The plain reconnection failed: connect afresh, with the login where the set needs one.
        if (SetDataPath() == ConnectResult::EndProgram) {
            endProgram();
            return;
        }
        Program().DM->SetBasicIndexes();
    });
    RefreshStatusBar();
}

void TQELMainForm::fCreateNewFileClick()
{
    if (DataTemplatePath().isEmpty()) {
        LaunchModal(std::make_unique<TMissingDataFileForm>(this));
        return;
    }
    Program().DM->CloseMainDataFiles();
    database_->close();
    LaunchSteps<TCreateFileForm> steps;
    steps.before = [this](TCreateFileForm& form) {
        form.SetDefaultAdminPassword(defaultAdminPassword_);
        form.SetStatusPanels([this](const QString& file, const QString& count) { setStatusPanels(file, count); });
    };
    LaunchModal(std::make_unique<TCreateFileForm>(ConfigurationTable(), this), steps);
    // Cancelled, DataPath still names the set used before, which is connected again.
    Program().DictionaryPath = Program().DataPath.str() + QStringLiteral("QEL2009.ADD");
    if (!connectToDataPath())
        return;
    warnIfNotSaved(Program().GlobalPreferences.LoadPreferences(Program().DataPath));
    RefreshStatusBar();
}

void TQELMainForm::fViewConfigClick()
{
    LaunchModal(std::make_unique<TViewConfigForm>(ConfigurationTable().Current(), userName_, this));
}

void TQELMainForm::fIncludeOtherFileClick()
{
    const bool include = QFileInfo::exists(FileInFolder(Program().SystemDir, TConfigurationTable::FileName));
    bool added = false;
    LaunchSteps<TReconstructConfigForm> steps;
    steps.before = [this, include](TReconstructConfigForm& form) {
        form.SetTag(include ? TReconstructConfigForm::IncludeMode : TReconstructConfigForm::CreateMode);
        form.SetStatusPanels([this](const QString& file, const QString& count) { setStatusPanels(file, count); });
    };
    steps.after = [&added](TReconstructConfigForm& form) { added = form.Success(); };
    LaunchModal(std::make_unique<TReconstructConfigForm>(ConfigurationTable(), this), steps);
    if (!added)
        return;
    // The pictures and video folders stay those of the set used before; its settings records are
    // the included set's, or the next save would write the first set's over them.
    Program().DictionaryPath = Program().DataPath.str() + QStringLiteral("QEL2009.ADD");
    if (!connectToDataPath())
        return;
    warnIfNotSaved(Program().GlobalPreferences.LoadPreferences(Program().DataPath));
    if (!include)
        createNameLookups();
    RefreshStatusBar();
}

void TQELMainForm::fConfigUpdateClick()
{
    const QString title = QStringLiteral("Configuration Update");
    if (!Program().AdminUser && !Program().SuperUser) {
        qel::ui::prompts().information(title, QStringLiteral("The Configuration Update function is only\r"
                                                             "available to Administrative-level users."));
        RefreshStatusBar();
        return;
    }
    int tag = 0;
    bool setStillThere = false;
    const SoleUseResult result = RunWithSoleUse(
        *Program().DM,
        {.work =
             [&] {
                 LaunchSteps<TConfigUpdateForm> steps;
                 steps.after = [&](TConfigUpdateForm& form) {
                     tag = form.Tag();
                     setStillThere = form.ReturnFlag();
                 };
                 LaunchModal(std::make_unique<TConfigUpdateForm>(ConfigurationTable(), *Program().DM, this), steps);
             },
         .afterReconnect =
             [&] {
                 qel::ui::prompts().information(title, QStringLiteral("You will be returned to the data file you were\r"
                                                                      "working with before updating the configuration."));
             },
         .reconnectTo =
             [&] {
                 database_->close(); // the window may have pointed the connection at another set
                 return tag != 1 && setStillThere ? ReconnectTo::SetInUse : ReconnectTo::Elsewhere;
             },
         // The window empties sets, the one in use among them, taking their sole use on its own.
         .keepSoleUse = false});
    switch (result) {
    case SoleUseResult::InUse:
        qel::ui::prompts().information(title, QStringLiteral("The Configuration Update function is not available\r"
                                                             "now because another user is currently connected\r"
                                                             "to QEL. Only one user can be connected to QEL\r"
                                                             "to update the configuration."));
        break;
    case SoleUseResult::Ran:
        break;
    case SoleUseResult::Elsewhere:
        if (tag == 1) {
            // Saved changes end the program at once, without the closing checks.
            closeChecked_ = true;
            endProgram();
            return;
        }
        ConfigurationTable().First();
        LoadCurrentConfiguration();
        [[fallthrough]];
    case SoleUseResult::NotReconnected:
        // The set in use could not be opened again: connect afresh, as at the start.
        if (!connectToDataPath())
            return;
        Program().DM->OpenMainDataFiles();
        break;
    }
    RefreshStatusBar();
}

bool TQELMainForm::connectToDataPath()
{
    if (SetDataPath() == ConnectResult::EndProgram || !openDataSet()) {
        endProgram();
        return false;
    }
    showEventsWhenPresent();
    return true;
}

void TQELMainForm::setStatusPanels(const QString& filePanel, const QString& countPanel)
{
    FilePanel->setText(filePanel);
    CountPanel->setText(countPanel);
}

void TQELMainForm::fLogOutClick()
{
    closeDataSet();
    if (SetDataPath() == ConnectResult::EndProgram || !openDataSet()) {
        endProgram();
        return;
    }
    RefreshStatusBar();
}

void TQELMainForm::pGeneralPrefsClick()
{
    LaunchSteps<TPreferencesForm> steps;
    steps.variable = &Program().PreferencesForm;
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
    LaunchModal(std::make_unique<TPasswordUpdateForm>(Program().DictionaryPath, userName_, this));
}

void TQELMainForm::pUserAdminClick()
{
    LaunchModal(std::make_unique<TUserAdminForm>(Program().DictionaryPath, this));
}

void TQELMainForm::pSpeedButtonsClick()
{
    // Any value but 2 shows the buttons (a new workstation holds 1), so the first click hides them.
    const bool shown = Program().GlobalLocalPreferences.SpeedButtons() != 2;
    Program().GlobalLocalPreferences.setSpeedButtons(shown ? 2 : 0);
    applySpeedButtons();
    warnIfNotSaved(Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir));
}

void TQELMainForm::pStartupItemClick(int value)
{
    Program().GlobalLocalPreferences.setStartupFunction(quint8(value));
    warnIfNotSaved(Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir));
    ShowStartupSelection();
}

void TQELMainForm::hHelpTypeClick(int helpKind)
{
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
    LoadPickLists();
    warnIfNotSaved(Program().GlobalPreferences.LoadPreferences(Program().DataPath));
    warnIfNotSaved(Program().GlobalLocalPreferences.LoadLocalPreferences(Program().SystemDir));
}

void TQELMainForm::warnIfNotSaved(const SettingsResult& result)
{
    if (!result.message.isEmpty())
        qel::ui::prompts().warning(Caption, result.message);
}

} // namespace qel::core
