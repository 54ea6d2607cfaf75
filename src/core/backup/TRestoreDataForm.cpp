/*
 * Restores a backup archive into the current set. FindBackupFileClick examines a chosen zip and
 * offers the data, settings and pictures groups it holds; RestoreDataClick asks for confirmation
 * and runs restore, through the sole-use runner when one is set. restore builds a RestoreRequest
 * for RestoreBackupArchive, reloads the settings, and on a server set loads the restored database
 * file into the server's tables, removing that file if the load fails. backupFileName_ and
 * contents_ carry the choice from one click to the next, and restored_ reports the result through
 * Restored(); each new file choice clears all three first.
 */
#include "TRestoreDataForm.h"

#include "BackupNames.h"
#include "UnfinishedRestore.h"

#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/SetDatabase.h"
#include "core/data/SetTransfer.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Error.h"
#include "platform/db/ServerMessages.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::core {

TRestoreDataForm::TRestoreDataForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RestoreDataForm"));
    setWindowTitle(Caption);

    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDataPath = new QLabel(this);
    lblDataPath->setObjectName(QStringLiteral("lblDataPath"));
    lblBackupFile = new QLabel(this);
    lblBackupFile->setObjectName(QStringLiteral("lblBackupFile"));
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));

    auto* groups = new QGroupBox(QStringLiteral(" Restore "), this);
    cbDataFiles = new QCheckBox(QStringLiteral("QEL Data Files"), groups);
    cbDataFiles->setObjectName(QStringLiteral("cbDataFiles"));
    cbPreferences = new QCheckBox(QStringLiteral("Preferences, history lists"), groups);
    cbPreferences->setObjectName(QStringLiteral("cbPreferences"));
    cbPictures = new QCheckBox(QStringLiteral("Pictures"), groups);
    cbPictures->setObjectName(QStringLiteral("cbPictures"));
    auto* groupLayout = new QVBoxLayout(groups);
    groupLayout->addWidget(cbDataFiles);
    groupLayout->addWidget(cbPreferences);
    groupLayout->addWidget(cbPictures);

    btnFindFile = qel::ui::namedButton(this, QStringLiteral("btnFindFile"),
                                       QStringLiteral("&Find backup file"), qel::ui::FocusedEnter::Presses);
    btnRestore = qel::ui::namedButton(this, QStringLiteral("btnRestore"),
                                      QStringLiteral("&Restore data"), qel::ui::FocusedEnter::Presses);
    connect(btnFindFile, &QPushButton::clicked, this, &TRestoreDataForm::FindBackupFileClick);
    connect(btnRestore, &QPushButton::clicked, this, &TRestoreDataForm::RestoreDataClick);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("QEL File Description:"), lblDescription);
    form->addRow(QStringLiteral("Restoring Data to:"), lblDataPath);
    form->addRow(QStringLiteral("Backup file:"), lblBackupFile);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnFindFile);
    buttons->addWidget(btnRestore);
    buttons->addStretch(1);
    const auto closeRow = qel::ui::closeAloneRow(QStringLiteral("btnClose"), qel::ui::FocusedEnter::Presses);
    btnClose = qel::ui::addHelpAndClose(*this, *buttons, {}, closeRow).close;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(groups);
    layout->addWidget(lblProgress);
    layout->addLayout(buttons);
    resize(480, sizeHint().height());
    // The window shows the set and target folder from the start, with every group unticked and
    // greyed.
    FormActivate();
}

// Focus goes to "&Find backup file" after showing, since at first it is the only usable button.
void TRestoreDataForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    btnFindFile->setFocus();
}

void TRestoreDataForm::FormActivate()
{
    const TConfigurationTable& table = ConfigurationTable();
    // The description is left blank when the configuration table is not open.
    lblDescription->setText(table.IsOpen() ? table.Current().FileDescription : QString());
    // On a server set a second line names the server database whose tables the restore replaces.
    lblDataPath->setText(Program().DataPath.str() + restoredServerText(QStringLiteral("\n")));
    // Restore stays disabled until an archive with something to restore has been chosen.
    btnRestore->setEnabled(false);
    for (QCheckBox* box : {cbDataFiles, cbPreferences, cbPictures})
        offer(box, false);
}

// The same text serves the label, with "\n", and the question, with "\r"; a local set yields an
// empty string, so nothing extra appears.
QString TRestoreDataForm::restoredServerText(const QString& lineBreak)
{
    // A server set's tables are replaced on its server: the window names that database too.
    if (!SetDatabase::IsNetwork(Program().CurrentServerConnection))
        return {};
    try {
        return lineBreak + QStringLiteral("and the tables of the database server ")
            + qel::db::serverName(SetDatabase::ReadServerFile(SetDatabase::ServerFilePath(Program().DictionaryPath)));
    } catch (const qel::db::Error&) {
        return {}; // the restore itself says what is wrong with the server file
    }
}

// Enabled and ticked go together: every group the archive holds starts ticked, and every group it
// lacks is unticked and greyed.
void TRestoreDataForm::offer(QCheckBox* box, bool available)
{
    box->setEnabled(available);
    box->setChecked(available);
}

void TRestoreDataForm::FindBackupFileClick()
{
    // The chooser starts in the user-directed backup folder, or in the home folder when none is
    // set.
    const QString manual = Program().GlobalLocalPreferences.ManualBackupPath();
    const std::optional<QString> chosen = qel::ui::prompts().chooseOpenFile(
        Caption, manual.isEmpty() ? QDir::homePath() : manual, QStringLiteral("Zip Files (*.Zip *.zip *.ZIP)"));
    // Everything is reset before the answer is looked at, so cancelling the chooser also drops the
    // previous choice.
    contents_ = {};
    restored_ = false;
    backupFileName_.clear();
    lblBackupFile->clear();
    lblProgress->clear();
    btnRestore->setEnabled(false);
    for (QCheckBox* box : {cbDataFiles, cbPreferences, cbPictures})
        offer(box, false);
    if (!chosen || chosen->isEmpty())
        return;

    QString error;
    // A non-empty error means the archive could not be read; the user sees why and may choose
    // again.
    const BackupContents contents = ExamineBackupArchive(*chosen, &error);
    if (!error.isEmpty()) {
        qel::ui::prompts().warning(Caption, QStringLiteral("Can't open ") + *chosen + QStringLiteral("\r") + error);
        btnFindFile->setFocus();
        return;
    }
    // An archive with no items ends here silently, with everything still cleared.
    if (contents.items == 0)
        return;
    // The file and its contents are kept only after a successful examination, for RestoreDataClick
    // to use.
    backupFileName_ = *chosen;
    contents_ = contents;
    lblBackupFile->setText(*chosen);
    offer(cbDataFiles, contents.data);
    offer(cbPreferences, contents.settings);
    offer(cbPictures, contents.pictures);
    // An archive with items but none of the groups gets the message below instead, and Restore
    // stays disabled.
    if (contents.any()) {
        btnRestore->setEnabled(true);
        btnRestore->setFocus();
        return;
    }
    qel::ui::prompts().information(Caption, QStringLiteral("Sorry! There were no valid QEL 2009 data files,\r"
                                                           "preferences files, or pictures files found in\r"
                                                           "the zip file you selected."));
    btnFindFile->setFocus();
}

// The answer depends on the server file's userLogins flag; a local set, or a server file that
// cannot be read, gets the second text.
QString TRestoreDataForm::restoredLoginsText()
{
    // Where the server checks each user's own login, it keeps their passwords: the backup brings back
    // only who may log in.
    bool serverLogins = false;
    if (SetDatabase::IsNetwork(Program().CurrentServerConnection)) {
        try {
            serverLogins = SetDatabase::ReadServerFile(SetDatabase::ServerFilePath(Program().DictionaryPath)).userLogins;
        } catch (const qel::db::Error&) {
            // the restore itself says what is wrong with the server file
        }
    }
    if (serverLogins)
        return QStringLiteral("The user names become those of the backup too: a user the backup does not know can no "
                              "longer log in, the others keep the passwords they have now, and one the backup brings "
                              "back has no password until an administrator gives one.\r\r");
    return QStringLiteral("The user names and passwords become those of the backup too: everyone, on every "
                          "workstation, then logs in as the backup knew them.\r\r");
}

void TRestoreDataForm::RestoreDataClick()
{
    // Without an examined archive there is nothing to restore.
    if (backupFileName_.isEmpty())
        return;
    // A group is restored only when the archive holds it and its box is still ticked; neither
    // alone is enough.
    const bool data = contents_.data && cbDataFiles->isChecked();
    const bool settings = contents_.settings && cbPreferences->isChecked();
    const bool pictures = contents_.pictures && cbPictures->isChecked();
    if (!data && !settings && !pictures)
        return;
    // The live files are replaced: the user confirms first, knowing whose logins come back.
    const QString logins = data ? restoredLoginsText() : QString();
    // The placeholders take the server line, the archive path and the logins text in that order;
    // declining leaves every file as it was.
    if (!qel::ui::prompts().askIrreversible(
            Caption,
            QStringLiteral("The files of this QEL file%1 will be replaced by those of the backup file\r\r%2\r\r"
                           "%3Are you sure you want to restore now?")
                .arg(restoredServerText(QStringLiteral("\r")), backupFileName_, logins),
            qel::ui::MessageKind::Warning))
        return;
    // Without a runner the restore runs directly, with no sole use taken.
    if (!soleUse_) {
        restore(data, settings, pictures);
        return;
    }
    // Cleared first, so a refused sole use leaves Restored() false.
    restored_ = false;
    // When the runner refuses, the restore never ran, and the label says so.
    if (!soleUse_([&] { restore(data, settings, pictures); }))
        lblProgress->setText(QStringLiteral("Nothing was restored."));
}

void TRestoreDataForm::restore(bool data, bool settings, bool pictures)
{
    RestoreRequest request;
    request.archivePath = backupFileName_;
    request.dataFolder = Program().DataPath;
    request.picturesFolder = Program().PicturesFolder;
    request.programFolder = Program().SystemDir;
    request.data = data;
    request.settings = settings;
    request.pictures = pictures;
    // A server set's database waits under a name of its own until its tables are on the server.
    const bool toServer = SetDatabase::IsNetwork(Program().CurrentServerConnection);
    // Under this name the database is also what UnfinishedRestoreFile looks for at the next start,
    // so a restore cut off before its tables reach the server is found again.
    if (toServer)
        request.dictionaryAs = ServerRestoreFileName;
    // The restore writes its log in the data folder.
    request.logPath = FileInFolder(Program().DataPath, RestoreLogName);
    // Each item's name is shown as it is restored; events are processed without user input, so the
    // label repaints but no button can be clicked mid-restore.
    request.itemProgress = [this](const QString& item) {
        lblProgress->setText(item);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const RestoreOutcome outcome = RestoreBackupArchive(request);
    restored_ = outcome.restored;
    // The shared settings are read again whenever the archive held them, ticked or not; the
    // workstation's when they were restored.
    const auto warnIfDamaged = [](const SettingsResult& loaded) {
        if (!loaded.message.isEmpty())
            qel::ui::prompts().warning(Caption, loaded.message);
    };
    // Each load that reports a message raises its own warning.
    if (contents_.settings)
        warnIfDamaged(Program().GlobalPreferences.LoadPreferences(Program().DataPath));
    if (restored_ && settings)
        warnIfDamaged(Program().GlobalLocalPreferences.LoadLocalPreferences(Program().SystemDir));
    // A server set's tables come from the restored database file, all or nothing.
    if (restored_ && data && toServer) {
        // The restored database lies in the data folder under the server name given in the
        // request.
        const QString restoredFile = FileInFolder(Program().DataPath, ServerRestoreFileName);
        // Any failure message means no table was replaced.
        if (const std::optional<QString> failure = LoadRestoredTablesIntoServer(restoredFile)) {
            QFile::remove(restoredFile); // the restore is undone: nothing is left to finish later
            restored_ = false;
            lblProgress->setText(QStringLiteral("The tables were not restored."));
            qel::ui::prompts().warning(Caption, QStringLiteral("The tables on the database server could not be "
                                                               "replaced and were left as they were.\r\r")
                                                    + *failure);
            return;
        }
    }
    // Only a restore that is still counted as done after the server step reports "Finished."
    if (restored_) {
        lblProgress->setText(QStringLiteral("Finished."));
        return;
    }
    lblProgress->setText(QStringLiteral("Nothing was restored."));
    // Each failure gets its own warning; one without an item is shown as its reason alone,
    // otherwise as the item that could not be opened and its error code.
    for (const RestoreFailure& failure : outcome.failures) {
        const QString text = failure.item.isEmpty()
                                 ? failure.reason
                                 : QStringLiteral("Can't open ") + failure.item + QStringLiteral("\r")
                                       + QStringLiteral("Error Code : ") + failure.reason;
        qel::ui::prompts().warning(Caption, text + QStringLiteral("\r\rYour data files were left as they were."));
    }
}

} // namespace qel::core
