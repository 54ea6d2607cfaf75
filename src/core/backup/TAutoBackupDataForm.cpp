#include "TAutoBackupDataForm.h"

#include "BackupArchiveWriter.h"
#include "BackupNames.h"

#include "core/Core.h"
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/SetTransfer.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace qel::core {

TAutoBackupDataForm::TAutoBackupDataForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AutoBackupDataForm"));
    setWindowTitle(QStringLiteral("Automatic QEL Data Backup"));
    lblMessage = new QLabel(QStringLiteral("One moment please. Automatic backup in progress..."), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    QFont bold = lblMessage->font();
    bold.setBold(true);
    lblMessage->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 24, 30, 24);
    layout->addWidget(lblMessage);
}

bool TAutoBackupDataForm::DoTheBackup()
{
    made_ = false;
    failure_.clear();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); // let the notice paint
    if (targetFolder_.isEmpty()) {
        failure_ = QStringLiteral("No folder was given for the automatic backup.");
        accept();
        return false;
    }
    const TConfigurationTable& table = ConfigurationTable();
    const int sets = dataSetCount_.value_or(table.IsOpen() ? table.RecordCount() : 0);
    archiveFileName_ = AddTrailingBackslash(targetFolder_)
                       + DataArchiveName(BackupKind::Automatic, sets, DataPath, QDate::currentDate());

    BackupRequest request;
    request.sourceFolder = DataPath;
    request.masks = SortedMasks(DataFileMasks() + AutomaticSettingsMasks());
    request.programFolder = SystemDir;
    request.archivePath = archiveFileName_;
    request.logPath = FileInFolder(DataPath, AutomaticBackupLogName);
    request.requireDatabase = true;
    request.databaseSnapshot = ServerSetSnapshot();
    const BackupOutcome outcome = WriteBackupArchive(request);
    made_ = outcome.made;
    failure_ = outcome.error;
    accept();
    return made_;
}

} // namespace qel::core
