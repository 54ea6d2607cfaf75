#include "TBackupDataForm.h"

#include "BackupArchiveWriter.h"
#include "BackupNames.h"
#include "TVerifyForm.h"

#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/SetTransfer.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ElidedLabel.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qel::core {

namespace {
}

TBackupDataForm::TBackupDataForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BackupDataForm"));
    setWindowTitle(Caption);

    auto* choice = new QGroupBox(QStringLiteral(" Backup "), this);
    choice->setObjectName(QStringLiteral("gbChoice"));
    rbDataFiles = new QRadioButton(QStringLiteral("QEL Database files"), choice);
    rbDataFiles->setObjectName(QStringLiteral("rbDataFiles"));
    cbPreferences = new QCheckBox(QStringLiteral("Preferences, history lists"), choice);
    cbPreferences->setObjectName(QStringLiteral("cbPreferences"));
    rbPictures = new QRadioButton(QStringLiteral("Pictures"), choice);
    rbPictures->setObjectName(QStringLiteral("rbPictures"));
    auto* choiceLayout = new QVBoxLayout(choice);
    choiceLayout->addWidget(rbDataFiles);
    auto* indented = new QHBoxLayout;
    indented->addSpacing(22); // the settings go with the database files
    indented->addWidget(cbPreferences);
    choiceLayout->addLayout(indented);
    choiceLayout->addSpacing(6);
    choiceLayout->addWidget(rbPictures);

    btnBackup = qel::ui::namedButton(this, QStringLiteral("btnBackup"),
                                     QStringLiteral("&Backup data"), qel::ui::FocusedEnter::Presses);
    // The status names the archive by its whole path, which may be wider than the window.
    lblProgress = new qel::ui::ElidedLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setMinimumWidth(320);

    connect(rbDataFiles, &QRadioButton::toggled, this, &TBackupDataForm::choiceChanged);
    connect(btnBackup, &QPushButton::clicked, this, &TBackupDataForm::BackupClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnBackup);
    buttons->addStretch(1);
    const auto closeRow = qel::ui::closeAloneRow(QStringLiteral("btnClose"), qel::ui::FocusedEnter::Presses);
    btnClose = qel::ui::addHelpAndClose(*this, *buttons, {}, closeRow).close;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Choose what to back up, then click \"Backup data\"."), this));
    layout->addWidget(choice);
    layout->addWidget(lblProgress);
    layout->addLayout(buttons);
    FormActivate();
}

void TBackupDataForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    btnBackup->setFocus();
}

void TBackupDataForm::FormActivate()
{
    made_ = false;
    archiveFileName_.clear();
    lblProgress->clear();
    rbDataFiles->setChecked(true);
    choiceChanged();
    cbPreferences->setChecked(true);
}

void TBackupDataForm::choiceChanged()
{
    const bool data = rbDataFiles->isChecked();
    cbPreferences->setEnabled(data);
    cbPreferences->setChecked(data);
}

int TBackupDataForm::dataSetCount() const
{
    if (dataSetCount_)
        return *dataSetCount_;
    const TConfigurationTable& table = ConfigurationTable();
    return table.IsOpen() ? table.RecordCount() : 0;
}

QString TBackupDataForm::ProposedArchiveName() const
{
    const QDate today = QDate::currentDate();
    return rbPictures->isChecked() ? PicturesArchiveName(today)
                                   : DataArchiveName(BackupKind::UserDirected, dataSetCount(), Program().DataPath, today);
}

QStringList TBackupDataForm::CurrentMasks() const
{
    if (rbPictures->isChecked())
        return SortedMasks(PictureMasks());
    QStringList masks = DataFileMasks();
    if (cbPreferences->isChecked())
        masks += UserSettingsMasks();
    return SortedMasks(masks);
}

void TBackupDataForm::BackupClick()
{
    const bool pictures = rbPictures->isChecked();
    const std::optional<QString> chosen = qel::ui::prompts().chooseSaveFile(
        Caption, AddTrailingBackslash(initialFolder_) + ProposedArchiveName(), QStringLiteral("Zip Files (*.Zip)"));
    if (!chosen || chosen->trimmed().isEmpty())
        return;
    // Blanks typed after the name are no part of it; a name that does not end in ".Zip" (one with a
    // dotted date, say) gets it, or the restore window's list of zip files would not show it.
    QString fileName = chosen->trimmed();
    if (QFileInfo(fileName).suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) != 0)
        fileName += QStringLiteral(".Zip");
    archiveFileName_ = fileName;

    BackupRequest request;
    request.sourceFolder = pictures ? Program().PicturesFolder.str() : Program().DataPath.str();
    request.masks = CurrentMasks();
    if (!pictures && cbPreferences->isChecked())
        request.programFolder = Program().SystemDir;
    request.archivePath = fileName;
    request.logPath = FileInFolder(Program().DataPath, BackupLogName);
    request.requireDatabase = !pictures;
    request.databaseAsFound = databaseAsFound_;
    if (request.requireDatabase)
        request.databaseSnapshot = ServerSetSnapshot();
    request.itemProgress = [this](const QString& item) {
        lblProgress->setText(item);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    BackupOutcome outcome;
    const auto write = [&](const std::function<void()>& letGo) {
        request.filesCopied = letGo;
        outcome = WriteBackupArchive(request);
        made_ = outcome.made;
    };
    if (soleUse_) {
        if (!soleUse_(write))
            return; // another workstation has the set open: said by the runner
    } else {
        write({});
    }
    if (!outcome.made) {
        lblProgress->setText(QStringLiteral("The backup was not made."));
        qel::ui::prompts().warning(Caption, QStringLiteral("The backup could not be made:\r\r") + outcome.error);
        return;
    }
    // The archive may go anywhere the user chose: the status says where, as the exports do.
    lblProgress->setText(QStringLiteral("Finished. Saved to ") + QDir::toNativeSeparators(fileName));
    if (qel::ui::prompts().askYesNo(Caption, QStringLiteral("Do you want to verify the backup you just made?"))) {
        TVerifyForm verify(this);
        verify.Execute(fileName);
    }
}

} // namespace qel::core
