/*
 * Collects the names and parent folders for a new data-file set and, on OK, builds it. The data
 * folder is made or reused, the data template is unzipped into it, the set may be moved to a
 * database server, and a row is appended to the configuration table. OKClick sets the order: area
 * code, path widths, description and data folder are checked before any row is written. ValidPath
 * sets Program().DataPath as a side effect, and OKClick puts it back on each failure.
 * Program().ConfigOK stays false from FormActivate until the row is appended.
 */
#include "TCreateFileForm.h"

#include "TInstallInfoForm.h"

#include "core/CoreDesktop.h"
#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/data/SetDatabase.h"
#include "core/data/SetTransfer.h"
#include "core/config/KnownSetServers.h"
#include "core/config/TConfigurationTable.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/schema/DataTemplate.h"
#include "core/schema/NewDataSet.h"
#include "core/setmaint/SetupButtonRow.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Error.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/NamedControls.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/zip/ZipArchive.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::core {

using qel::ui::named;

namespace {

// A framed label showing a parent folder; changePath replaces its text, and the folder builders
// read it.
QLabel* createFilePathLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(260);
    return label;
}

} // namespace

TCreateFileForm::TCreateFileForm(TConfigurationTable& table, QWidget* parent)
    : QDialog(parent)
    , table_(table)
{
    setObjectName(QStringLiteral("CreateFileForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    auto* dataGroup = new QGroupBox(QStringLiteral(" Data "), this);
    // 30 matches the folder-name length that refuseFolderName's message asks for.
    edFolderName = qel::ui::namedEdit(dataGroup, "edFolderName", 30);
    edDescription = qel::ui::namedEdit(dataGroup, "edDescription", TConfigurationTable::DescriptionWidth());
    lblDataParent = createFilePathLabel(dataGroup, "lblDataParent");
    // Enter in a box is OK, never the folder choice of a "Change path" button.
    btnChangeDataPath =
        qel::ui::namedButton(dataGroup, QStringLiteral("btnChangeDataPath"), QStringLiteral("Change path"));
    // Three characters; TPreferences::TypedAreaCode checks the text when OK is pressed.
    edAreaCode = qel::ui::namedEdit(dataGroup, "edAreaCode", 3);
    edAreaCode->setMaximumWidth(50);
    auto* dataGrid = new QGridLayout(dataGroup);
    dataGrid->addWidget(new QLabel(QStringLiteral("Data Folder Name"), dataGroup), 0, 0);
    dataGrid->addWidget(edFolderName, 0, 1);
    dataGrid->addWidget(new QLabel(QStringLiteral("File Description"), dataGroup), 1, 0);
    dataGrid->addWidget(edDescription, 1, 1);
    dataGrid->addWidget(new QLabel(QStringLiteral("Current Path:"), dataGroup), 2, 0);
    dataGrid->addWidget(lblDataParent, 2, 1);
    dataGrid->addWidget(btnChangeDataPath, 2, 2);
    dataGrid->addWidget(new QLabel(QStringLiteral("Telephone Area Code"), dataGroup), 3, 0);
    dataGrid->addWidget(edAreaCode, 3, 1, Qt::AlignLeft);

    auto* picGroup = new QGroupBox(QStringLiteral(" Pictures "), this);
    edPicFolderName = qel::ui::namedEdit(picGroup, "edPicFolderName", 30);
    lblPicParent = createFilePathLabel(picGroup, "lblPicParent");
    btnChangePicPath =
        qel::ui::namedButton(picGroup, QStringLiteral("btnChangePicPath"), QStringLiteral("Change path"));
    auto* picGrid = new QGridLayout(picGroup);
    picGrid->addWidget(new QLabel(QStringLiteral("Pictures Folder Name"), picGroup), 0, 0);
    picGrid->addWidget(edPicFolderName, 0, 1);
    picGrid->addWidget(new QLabel(QStringLiteral("Current Path:"), picGroup), 1, 0);
    picGrid->addWidget(lblPicParent, 1, 1);
    picGrid->addWidget(btnChangePicPath, 1, 2);

    auto* videoGroup = new QGroupBox(QStringLiteral(" Video Training "), this);
    edVideoFolderName = qel::ui::namedEdit(videoGroup, "edVideoFolderName", 30);
    lblVideoParent = createFilePathLabel(videoGroup, "lblVideoParent");
    btnChangeVideoPath =
        qel::ui::namedButton(videoGroup, QStringLiteral("btnChangeVideoPath"), QStringLiteral("Change path"));
    cbWebVideo = new QCheckBox(QStringLiteral("Use web-based video training"), videoGroup);
    cbWebVideo->setObjectName(QStringLiteral("cbWebVideo"));
    auto* videoGrid = new QGridLayout(videoGroup);
    videoGrid->addWidget(cbWebVideo, 0, 0, 1, 3);
    videoGrid->addWidget(new QLabel(QStringLiteral("Video Training Folder Name"), videoGroup), 1, 0);
    videoGrid->addWidget(edVideoFolderName, 1, 1);
    videoGrid->addWidget(new QLabel(QStringLiteral("Current Path:"), videoGroup), 2, 0);
    videoGrid->addWidget(lblVideoParent, 2, 1);
    videoGrid->addWidget(btnChangeVideoPath, 2, 2);

    cbNetwork = new QCheckBox(QStringLiteral("Network database server (PostgreSQL) is installed"), this);
    cbNetwork->setObjectName(QStringLiteral("cbNetwork"));
    // Hidden until the template is unzipped, then reused for the outcome text.
    lblProgress = new QLabel(QStringLiteral("Setting up data files..."), this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblProgress);
    const qel::ui::OkCancelButtons made = qel::ui::addOkCancel(
        *this, *buttons, [this] { return OKClick(); },
        SetupButtonRow({qel::ui::OkRowButton::Help, qel::ui::OkRowButton::Ok, qel::ui::OkRowButton::Cancel},
                       qel::ui::FocusedEnter::PassesOn),
        [] { ShowHelpContext(HelpContext); });
    btnHelp = made.help;
    btnOK = made.ok;
    btnCancel = made.cancel;

    // toggled also fires on setChecked, so setting the box in code keeps the video controls in
    // step.
    connect(cbWebVideo, &QCheckBox::toggled, this, &TCreateFileForm::applyVideoRule);
    connect(btnChangeDataPath, &QPushButton::clicked, this, &TCreateFileForm::ChangeDataPathClick);
    connect(btnChangePicPath, &QPushButton::clicked, this, &TCreateFileForm::ChangePicPathClick);
    connect(btnChangeVideoPath, &QPushButton::clicked, this, &TCreateFileForm::ChangeVideoPathClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dataGroup);
    layout->addWidget(picGroup);
    layout->addWidget(videoGroup);
    layout->addWidget(cbNetwork);
    layout->addLayout(buttons);
    FormActivate();
}

void TCreateFileForm::FormActivate()
{
    // Stays false until OKClick appends a row, so a cancelled dialog leaves it false.
    Program().ConfigOK = false;
    edFolderName->setText(QStringLiteral("Data"));
    edDescription->setText(QStringLiteral("New QEL Data File"));
    // By default the data folder goes under the system folder, as Data.
    lblDataParent->setText(Program().SystemDir);
    edPicFolderName->setText(QStringLiteral("QEL Pictures"));
    edVideoFolderName->setText(QStringLiteral("QEL Video Training"));
    // The original's "C:\" is the user's home folder here.
    lblPicParent->setText(AddTrailingBackslash(QDir::homePath()));
    lblVideoParent->setText(AddTrailingBackslash(QDir::homePath()));
    // Web video starts on, which disables the local video controls.
    cbWebVideo->setChecked(true);
    applyVideoRule();
    lblProgress->setVisible(false);
}

void TCreateFileForm::applyVideoRule()
{
    const bool local = !cbWebVideo->isChecked();
    edVideoFolderName->setEnabled(local);
    lblVideoParent->setEnabled(local);
    btnChangeVideoPath->setEnabled(local);
}

void TCreateFileForm::changePath(QLabel* shown, const QString& title)
{
    // A cancelled chooser leaves the label; the chosen folder is stored as given, and FileInFolder
    // later joins it with the folder name.
    if (const auto chosen = ChooseFolderThatFits(title, shown->text(), TConfigurationTable::PathWidth()))
        shown->setText(*chosen);
}

void TCreateFileForm::ChangeDataPathClick()
{
    changePath(lblDataParent, QStringLiteral("Select path under which to place data folder..."));
}

void TCreateFileForm::ChangePicPathClick()
{
    changePath(lblPicParent, QStringLiteral("Select path for QEL's Pictures folder..."));
}

void TCreateFileForm::ChangeVideoPathClick()
{
    changePath(lblVideoParent, QStringLiteral("Select path for QEL's Video Training folder..."));
}

// Strips every backslash, slash and blank from the typed name, so My Data/ becomes MyData and the
// data folder is always one level below the shown parent.
bool TCreateFileForm::ValidPath()
{
    QString name = edFolderName->text();
    name.remove(QLatin1Char('\\')).remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    if (name.isEmpty()) {
        // With nothing left of the name, the media folders are still made but no data folder is.
        createPictureAndVideoFolders();
        return false;
    }
    const QString folder = FileInFolder(lblDataParent->text(), name);
    bool ok = false;
    // "." and ".." name the parent folder or the one above it, not a new data folder.
    if (name == QLatin1String(".") || name == QLatin1String("..")) {
        refuseFolderName();
    } else if (QFileInfo(folder).isDir()) {
        const QString dataPath = AddTrailingBackslash(folder);
        // A folder that holds a set already is never unzipped over: its data would be lost.
        QString found;
        for (const QString& file :
             {QStringLiteral("FamilyRecords.ADT"), QString::fromLatin1(DataDictionaryFileName), SetDatabase::ServerFileName})
            if (found.isEmpty() && QFileInfo::exists(dataPath + file))
                found = file;
        if (!found.isEmpty()) {
            qel::ui::prompts().confirm(Caption,
                                       QStringLiteral("The Path you have chosen: \r\r") + dataPath + QStringLiteral("\r\r")
                                           + QStringLiteral("is already in existence, and there is a") + QStringLiteral("\r")
                                           + QStringLiteral("\"") + found + QStringLiteral("\" file already there.")
                                           + QStringLiteral("\r") + QStringLiteral("You cannot install into this path."),
                                       qel::ui::Buttons::OkCancel, qel::ui::MessageKind::Warning, HelpContext);
        } else {
            // DataPath must be set first, since setUpDataFiles unzips into it.
            Program().DataPath = dataPath;
            ok = setUpDataFiles();
        }
    } else if (QDir().mkdir(folder)) {
        Program().DataPath = AddTrailingBackslash(folder);
        ok = setUpDataFiles();
    } else {
        refuseFolderName();
    }
    // Made on every path past the empty-name check, whether the data set was set up or not.
    createPictureAndVideoFolders();
    return ok;
}

void TCreateFileForm::refuseFolderName()
{
    qel::ui::prompts().information(Caption, QStringLiteral("The path you entered is not valid. Enter\r"
                                                           "only a valid, 30 character name for the\r"
                                                           "folder which will hold the data for\r")
                                                + edDescription->text());
    edFolderName->setFocus();
}

bool TCreateFileForm::setUpDataFiles()
{
    qel::zip::ZipResult result;
    {
        const qel::ui::HourglassCursor wait;
        lblProgress->setText(QStringLiteral("Setting up data files..."));
        lblProgress->setVisible(true);
        // Lets the progress label paint while the unzip blocks, without handling clicks.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // A template path set on the form takes precedence over the installed one; if both are
        // empty, the template is reported missing.
        const QString source = templatePath_.isEmpty() ? DataTemplatePath() : templatePath_;
        if (source.isEmpty())
            result.error = QStringLiteral("The data template \"%1\" is missing.").arg(QString::fromLatin1(DataTemplateFileName));
        else
            result = qel::zip::ZipArchive::extract(source, Program().DataPath);
    }
    // Counts as set up only when the archive opened, no entry failed and the dictionary file
    // exists in the new folder.
    const bool ok = result.ok() && result.itemsFailed == 0
                    && QFileInfo::exists(Program().DataPath + QString::fromLatin1(DataDictionaryFileName));
    if (!ok) {
        lblProgress->setText(QString());
        qel::ui::prompts().warning(Caption, QStringLiteral("The data files could not be set up in\r\r%1\r\r%2")
                                                .arg(Program().DataPath.str(), result.error));
        return false;
    }
    // A network set must then move to a server, and a cancel there fails the whole setup.
    if (cbNetwork->isChecked() && !moveToServer())
        return false;
    lblProgress->setText(QStringLiteral("Done."));
    return true;
}

QString TCreateFileForm::picturesFolder() const
{
    return AddTrailingBackslash(FileInFolder(lblPicParent->text(), edPicFolderName->text()));
}

QString TCreateFileForm::videoFolder() const
{
    return AddTrailingBackslash(FileInFolder(lblVideoParent->text(), edVideoFolderName->text()));
}

bool TCreateFileForm::moveToServer()
{
    // The dictionary just unzipped is what MoveSetToServer moves.
    const QString dictionary = Program().DataPath + QString::fromLatin1(DataDictionaryFileName);
    QString previous;
    // Keeps asking until the text parses and the move succeeds, or until the user cancels.
    for (;;) {
        const std::optional<QString> answer = qel::ui::prompts().askText(
            Caption, QStringLiteral("The database server of the new set (host:port/database/user):"), previous);
        const std::optional<qel::db::ServerAddress> server = answer ? ParseServerText(*answer) : std::nullopt;
        if (!answer) {
            QFile::remove(dictionary); // the folder may take a set again
            lblProgress->setText(QString());
            return false;
        }
        // The last text entered is kept so that a retry starts from it.
        previous = *answer;
        if (!server) {
            qel::ui::prompts().warning(Caption, QStringLiteral("Enter the server as host:port/database/user, "
                                                               "for example office-pc:5432/qel/secretary."));
            continue;
        }
        try {
            const qel::ui::HourglassCursor wait;
            MoveSetToServer(dictionary, *server);
            return true;
        } catch (const qel::db::Error& e) {
            qel::ui::prompts().warning(Caption, QStringLiteral("The set could not be put on the server.\r\r%1")
                                                    .arg(qel::ui::errorText(e).value_or(QString())));
        }
    }
}

void TCreateFileForm::createPictureAndVideoFolders()
{
    // Folders that cannot be made are not reported; both are made even with web videos. The
    // session's folders change only once the set is in the configuration.
    QDir().mkpath(picturesFolder());
    QDir().mkpath(videoFolder());
}

bool TCreateFileForm::foldersFit()
{
    // A scratch row holding only the three paths lets WidthRefusal check them before anything is
    // made.
    ConfigurationRow row;
    row.DataFilesPath = AddTrailingBackslash(FileInFolder(lblDataParent->text(), edFolderName->text()));
    row.PicPath = picturesFolder();
    row.VideoPath = videoFolder();
    const auto refusal = TConfigurationTable::WidthRefusal(row);
    if (refusal)
        qel::ui::prompts().warning(Caption, *refusal);
    return !refusal;
}

bool TCreateFileForm::OKClick()
{
    // Until the set is in the configuration, the set in use stays the one in DataPath.
    const QString previousDataPath = Program().DataPath;
    // The area code is checked first: a refusal focuses its box and changes nothing.
    const std::optional<QString> areaCode = TPreferences::TypedAreaCode(edAreaCode->text());
    if (!areaCode) {
        qel::ui::prompts().warning(Caption, TPreferences::AreaCodeRefusal());
        edAreaCode->setFocus();
        return false;
    }
    // Blanks typed around the description are no part of the set's name; blanks alone are no name.
    const QString description = edDescription->text().trimmed();
    // Widths are checked before ValidPath, so no folder is made for paths the table could not
    // store.
    if (!foldersFit())
        return false;
    // An empty description skips ValidPath, so nothing is unzipped; when ValidPath fails, DataPath
    // is restored because it may have been changed.
    if (description.isEmpty() || !ValidPath()) {
        Program().DataPath = previousDataPath;
        qel::ui::prompts().warning(Caption, QStringLiteral("Can't set up the file yet. You must enter\r"
                                                           "both a File Description and a valid path."));
        return false;
    }
    ConfigurationRow row;
    row.FileDescription = description;
    row.DataFilesPath = Program().DataPath;
    row.PicPath = picturesFolder();
    row.UseWebVideo = cbWebVideo->isChecked();
    // A web-video set leaves VideoPath unset in its row.
    if (!cbWebVideo->isChecked())
        row.VideoPath = videoFolder();
    row.ServerConnection = cbNetwork->isChecked() ? QStringLiteral("Network") : QStringLiteral("Local");
    try {
        TakeServerOfSet(row);
        // With no configuration table open yet, it is created in the system folder if missing and
        // then opened.
        if (!table_.IsOpen()) {
            table_.SetFolder(Program().SystemDir);
            if (!table_.FileExists())
                table_.Create();
            table_.Open(TConfigurationTable::ConfigIdNumOrder);
        }
        // The first set gets rank 1 and every later set rank 2.
        row.FileRank = table_.RecordCount() == 0 ? 1 : 2;
        table_.Append(row);
    } catch (const qel::db::Error& e) {
        Program().DataPath = previousDataPath;
        qel::ui::showError(Caption, e, qel::ui::MessageKind::Warning);
        return false;
    }
    // The program state changes only after the row has been appended.
    Program().CurrentServerConnection = row.ServerConnection;
    Program().DictionaryPath = Program().DataPath + QString::fromLatin1(DataDictionaryFileName);
    Program().PicturesFolder = row.PicPath;
    // VideoFolder is taken from the boxes even for a web-video set whose row has no video path.
    Program().VideoFolder = videoFolder();

    // Preferences are written for the new data folder with the checked area code; a returned
    // message is shown as a warning and does not stop the setup.
    const SettingsResult saved = Program().GlobalPreferences.SetDefaultPreferences(Program().DataPath, *areaCode);
    Program().WebVideoEnabled = cbWebVideo->isChecked();
    if (!saved.message.isEmpty())
        qel::ui::prompts().warning(Caption, saved.message);

    TInstallInfoForm info(defaultAdminPassword_, SetDatabase::IsNetwork(row.ServerConnection), this);
    info.exec();

    // The panels setter is optional; when present, it shows the new set with 0 names.
    if (statusPanels_)
        statusPanels_(QStringLiteral("  File in Use : ") + row.FileDescription, QStringLiteral("  Names in File : 0"));
    Program().ConfigOK = true;
    return true;
}

} // namespace qel::core
