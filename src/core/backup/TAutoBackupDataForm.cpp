#include "TAutoBackupDataForm.h"

#include "BackupArchiveWriter.h"
#include "BackupNames.h"

#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/SetTransfer.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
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
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    layout->addWidget(lblProgress);
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    layout->addWidget(pbProgress);
}

void TAutoBackupDataForm::showStep(const QString& text, int percent)
{
    lblProgress->setText(text);
    pbProgress->setValue(percent);
    // Repaints the window; the closing program takes no input meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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
                       + DataArchiveName(BackupKind::Automatic, sets, Program().DataPath, QDate::currentDate());

    BackupRequest request;
    request.sourceFolder = Program().DataPath;
    request.masks = SortedMasks(DataFileMasks() + AutomaticSettingsMasks());
    request.programFolder = Program().SystemDir;
    request.archivePath = archiveFileName_;
    request.logPath = FileInFolder(Program().DataPath, AutomaticBackupLogName);
    request.requireDatabase = true;
    request.databaseSnapshot = ServerSetSnapshot();
    request.filesCopied = filesCopied_;
    request.itemProgress = [this](const QString& item) { showStep(QStringLiteral("Copying %1").arg(item), 0); };
    const QString writing = QStringLiteral("Writing %1").arg(QFileInfo(archiveFileName_).fileName());
    request.writeProgress = [this, &writing](double done) { showStep(writing, qRound(done * 100)); };
    const BackupOutcome outcome = WriteBackupArchive(request);
    made_ = outcome.made;
    failure_ = outcome.error;
    accept();
    return made_;
}

} // namespace qel::core
