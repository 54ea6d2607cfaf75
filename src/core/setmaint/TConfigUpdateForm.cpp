/*
 * Builds the Configuration Update dialog, which edits, empties or deletes one row of the
 * configuration table at a time. Picking a description in the drop-down calls ShowSet, which
 * locates that row and copies its fields into the boxes and labels. Edits only enable Save, and
 * SaveChangesClick writes the boxes back to the located row and to the program state. Creating a
 * folder posts its path at once, while clearing points the data module's connection at the chosen
 * set and closes every table afterward. FormClose runs once from done() and sets the flags the
 * caller reads.
 */
#include "TConfigUpdateForm.h"

#include "DefaultDataSet.h"

#include "core/CoreDesktop.h"
#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/backup/SetSoleUse.h"
#include "core/config/KnownSetServers.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/SetDatabase.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickListDefaults.h"
#include "core/schema/NewDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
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

using qel::ui::FocusedEnter;
using qel::ui::namedButton;

namespace {

// Stored as the server connection when the network box is unchecked; the checked case stores
// SetDatabase::Network instead.
const QString Local = QStringLiteral("Local");

// Builds a sunken path display whose text getPath and createFolder later read as the current
// folder and replace.
QLabel* pathLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(300);
    return label;
}

// Writes the default menus into the one PickLists row, except the two interest-file lists.
void restoreDefaultMenus(qel::db::Table& pickLists)
{
    // The guard closes the table on every exit, so a throw from open, first, editStored, setValue
    // or post still leaves it closed.
    struct CloseAtEnd {
        qel::db::Table& t;
        ~CloseAtEnd() { t.close(); }
    } closeAtEnd{pickLists};
    pickLists.open();
    pickLists.first();
    pickLists.editStored(); // the defaults replace the lists, as stored
    // Every pick list is visited except the two interest-file lists skipped below.
    for (PickListId id : AllPickLists()) {
        if (id == PickListId::ifDecisions || id == PickListId::ifMaterials)
            continue;
        // A list without a default memo keeps the value already stored in the row.
        if (const auto memo = PickListDefaultMemo(id))
            pickLists.setValue(PickListMemoName(id), *memo);
    }
    // Posted once, after all memos are set, so the row is written in a single edit.
    pickLists.post();
}

} // namespace

// Builds the three path groups and the action buttons, wires every user edit to markChanged so
// only real edits enable Save, and ends by loading the set in use through FormActivate.
TConfigUpdateForm::TConfigUpdateForm(TConfigurationTable& table, TDM& dm, QWidget* parent)
    : QDialog(parent)
    , table_(table)
    , dm_(dm)
{
    setObjectName(QStringLiteral("ConfigUpdateForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    cbSelectDataFile = new QComboBox(this);
    cbSelectDataFile->setObjectName(QStringLiteral("cbSelectDataFile"));
    edDescription = new QLineEdit(this);
    edDescription->setObjectName(QStringLiteral("edDescription"));
    // Typing is limited to the table's description width, so a saved description always fits its
    // field.
    edDescription->setMaxLength(TConfigurationTable::DescriptionWidth());

    auto* dataGroup = new QGroupBox(QStringLiteral(" Data Files Path "), this);
    lblDataPath = pathLabel(dataGroup, "lblDataPath");
    btnGetDataPath = namedButton(dataGroup, QStringLiteral("btnGetDataPath"),
                                 QStringLiteral("Get path"), FocusedEnter::Presses);
    auto* dataLayout = new QGridLayout(dataGroup);
    dataLayout->addWidget(new QLabel(QStringLiteral("Current Path:"), dataGroup), 0, 0);
    dataLayout->addWidget(lblDataPath, 0, 1);
    dataLayout->addWidget(btnGetDataPath, 0, 2);

    cbUseAsDefault = new QCheckBox(QStringLiteral("Use as Default Data File"), this);
    cbUseAsDefault->setObjectName(QStringLiteral("cbUseAsDefault"));
    cbNetwork = new QCheckBox(QStringLiteral("Network database server (PostgreSQL) is installed"), this);
    cbNetwork->setObjectName(QStringLiteral("cbNetwork"));

    auto* picGroup = new QGroupBox(QStringLiteral(" Pictures Path "), this);
    lblPicPath = pathLabel(picGroup, "lblPicPath");
    btnGetPicPath = namedButton(picGroup, QStringLiteral("btnGetPicPath"),
                                QStringLiteral("Get path"), FocusedEnter::Presses);
    edPicFolder = new QLineEdit(picGroup);
    edPicFolder->setObjectName(QStringLiteral("edPicFolder"));
    btnCreatePicFolder = namedButton(picGroup, QStringLiteral("btnCreatePicFolder"),
                                     QStringLiteral("Create folder"), FocusedEnter::Presses);
    auto* picLayout = new QGridLayout(picGroup);
    picLayout->addWidget(new QLabel(QStringLiteral("Current Path:"), picGroup), 0, 0);
    picLayout->addWidget(lblPicPath, 0, 1);
    picLayout->addWidget(btnGetPicPath, 0, 2);
    picLayout->addWidget(edPicFolder, 1, 1);
    picLayout->addWidget(btnCreatePicFolder, 1, 2);

    auto* videoGroup = new QGroupBox(QStringLiteral(" Video Training Path  "), this);
    lblVideoPath = pathLabel(videoGroup, "lblVideoPath");
    btnGetVideoPath = namedButton(videoGroup, QStringLiteral("btnGetVideoPath"),
                                  QStringLiteral("Get path"), FocusedEnter::Presses);
    edVideoFolder = new QLineEdit(videoGroup);
    edVideoFolder->setObjectName(QStringLiteral("edVideoFolder"));
    btnCreateVideoFolder = namedButton(videoGroup, QStringLiteral("btnCreateVideoFolder"),
                                       QStringLiteral("Create folder"), FocusedEnter::Presses);
    cbWebVideo = new QCheckBox(QStringLiteral("Use web-based video training"), videoGroup);
    cbWebVideo->setObjectName(QStringLiteral("cbWebVideo"));
    auto* videoLayout = new QGridLayout(videoGroup);
    videoLayout->addWidget(new QLabel(QStringLiteral("Current Path:"), videoGroup), 0, 0);
    videoLayout->addWidget(lblVideoPath, 0, 1);
    videoLayout->addWidget(btnGetVideoPath, 0, 2);
    videoLayout->addWidget(edVideoFolder, 1, 1);
    videoLayout->addWidget(btnCreateVideoFolder, 1, 2);
    videoLayout->addWidget(cbWebVideo, 2, 1);

    btnClearData = namedButton(this, QStringLiteral("btnClearData"),
                               QStringLiteral("Clear all data from THIS file"), FocusedEnter::Presses);
    btnRemove = namedButton(this, QStringLiteral("btnRemove"),
                            QStringLiteral("Remove THIS data file from use"), FocusedEnter::Presses);
    btnSave = namedButton(this, QStringLiteral("btnSave"), QStringLiteral("&Save changes"), FocusedEnter::Presses);

    // textActivated fires only on a user pick, so the setCurrentIndex call inside ShowSet does not
    // call ShowSet again.
    connect(cbSelectDataFile, &QComboBox::textActivated, this, &TConfigUpdateForm::ShowSet);
    // textEdited ignores setText, so loading a set through ShowSet leaves Save disabled.
    connect(edDescription, &QLineEdit::textEdited, this, &TConfigUpdateForm::markChanged);
    connect(cbUseAsDefault, &QCheckBox::clicked, this, &TConfigUpdateForm::markChanged);
    connect(cbNetwork, &QCheckBox::clicked, this, &TConfigUpdateForm::markChanged);
    // The web-video box both enables Save and greys out or restores the local video controls.
    connect(cbWebVideo, &QCheckBox::clicked, this, [this] {
        markChanged();
        applyVideoRule();
    });
    connect(btnGetDataPath, &QPushButton::clicked, this, &TConfigUpdateForm::GetDataPathClick);
    connect(btnGetPicPath, &QPushButton::clicked, this, &TConfigUpdateForm::GetPicPathClick);
    connect(btnGetVideoPath, &QPushButton::clicked, this, &TConfigUpdateForm::GetVideoPathClick);
    connect(btnCreatePicFolder, &QPushButton::clicked, this, &TConfigUpdateForm::CreatePicFolderClick);
    connect(btnCreateVideoFolder, &QPushButton::clicked, this, &TConfigUpdateForm::CreateVideoFolderClick);
    // Enter in a box saves the changes (nothing while there are none), never a "Get path".
    btnSave->setDefault(true);
    connect(btnSave, &QPushButton::clicked, this, &TConfigUpdateForm::SaveChangesClick);
    connect(btnClearData, &QPushButton::clicked, this, &TConfigUpdateForm::ClearDataClick);
    connect(btnRemove, &QPushButton::clicked, this, &TConfigUpdateForm::RemoveFileClick);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Select Data File"), this), 0, 0);
    top->addWidget(cbSelectDataFile, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Data File Description"), this), 1, 0);
    top->addWidget(edDescription, 1, 1);
    auto* checks = new QHBoxLayout;
    checks->addWidget(cbUseAsDefault);
    checks->addWidget(cbNetwork);
    auto* actions = new QHBoxLayout;
    actions->addWidget(btnClearData);
    actions->addWidget(btnRemove);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSave);
    buttons->addStretch(1);
    // The help and close buttons come back from addHelpAndClose; btnClose is kept so FormActivate
    // can focus it.
    qel::ui::HelpAndCloseRow helpAndClose = qel::ui::plainAcceptingRow();
    helpAndClose.helpName = QStringLiteral("btnHelp");
    helpAndClose.closeName = QStringLiteral("btnClose");
    helpAndClose.enter = FocusedEnter::Presses;
    const qel::ui::HelpAndCloseButtons made =
        qel::ui::addHelpAndClose(*this, *buttons, [] { ShowHelpContext(HelpContext); }, helpAndClose);
    btnHelp = made.help;
    btnClose = made.close;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(dataGroup);
    layout->addLayout(checks);
    layout->addWidget(picGroup);
    layout->addWidget(videoGroup);
    layout->addLayout(actions);
    layout->addLayout(buttons);
    // With a closed table the drop-down stays empty and ShowSet does nothing.
    FormActivate();
}

void TConfigUpdateForm::FormActivate()
{
    // The flags the caller reads start cleared on each activation.
    tag_ = 0;
    changed_ = false;
    returnFlag_ = false;
    closed_ = false;
    // The set in use is remembered by description and ID before ShowSet moves the table's current
    // row; FormClose and createFolder compare against these.
    inUseDescription_ = table_.IsOpen() ? table_.Current().FileDescription : QString();
    // -1 marks that no set is in use, for a closed or empty table.
    inUseConfigId_ = table_.IsOpen() && table_.RecordCount() > 0 ? table_.Current().ConfigIdNum : -1;
    fillSets();
    ShowSet(inUseDescription_);
    // Disabled after ShowSet so nothing loaded so far counts as an edit.
    btnSave->setEnabled(false);
    // When the current row has web video off, it is switched on and posted straight away; a failed
    // post only warns, and the box is checked either way.
    if (table_.IsOpen() && table_.RecordCount() > 0 && !table_.Current().UseWebVideo) {
        ConfigurationRow row = table_.Current();
        row.UseWebVideo = true;
        try {
            table_.Post(row);
        } catch (const qel::db::Error& e) {
            qel::ui::showError(Caption, e, qel::ui::MessageKind::Warning);
        }
        cbWebVideo->setChecked(true);
    }
    // Needed again because setChecked above fires no clicked signal, so the lambda wired to the
    // box does not run.
    applyVideoRule();
    // The dialog opens with focus on Close rather than in an edit box.
    btnClose->setFocus();
}

void TConfigUpdateForm::fillSets()
{
    // Rebuilt from scratch so a removed row disappears; ShowSet selects by RecNo, so item i must
    // be the row at record number i.
    cbSelectDataFile->clear();
    if (!table_.IsOpen())
        return;
    for (const ConfigurationRow& row : table_.Rows())
        cbSelectDataFile->addItem(row.FileDescription);
}

void TConfigUpdateForm::ShowSet(const QString& text)
{
    // Text that no description begins with leaves every box as it was.
    if (!table_.IsOpen() || !table_.LocateDescriptionPrefix(text))
        return;
    const ConfigurationRow& row = table_.Current();
    // Record 0 is the default set: its box is shown checked and locked, while any other row starts
    // unchecked and may be ticked to become the default.
    const bool first = table_.RecNo() == 0;
    cbSelectDataFile->setCurrentIndex(table_.RecNo());
    cbUseAsDefault->setChecked(first);
    cbUseAsDefault->setEnabled(!first);
    edDescription->setText(row.FileDescription);
    lblDataPath->setText(row.DataFilesPath);
    lblPicPath->setText(row.PicPath);
    lblVideoPath->setText(row.VideoPath);
    // An unset UseWebVideo shows as unchecked.
    cbWebVideo->setChecked(row.UseWebVideo.value_or(false));
    // Any connection other than SetDatabase::Network shows as a local set.
    cbNetwork->setChecked(row.ServerConnection == SetDatabase::Network);
    applyVideoRule();
    // Disabled last, because the setters above can touch widgets wired to markChanged.
    btnSave->setEnabled(false);
}

void TConfigUpdateForm::applyVideoRule()
{
    // The local video path controls are usable only while web video is off.
    const bool local = !cbWebVideo->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lblVideoPath, btnGetVideoPath, edVideoFolder, btnCreateVideoFolder})
        w->setEnabled(local);
}

void TConfigUpdateForm::markChanged()
{
    btnSave->setEnabled(true);
}

void TConfigUpdateForm::getPath(QLabel* shown, const QString& title)
{
    // The chooser starts at the shown path and is given the table's path width; a cancelled
    // chooser returns nothing and the label stays.
    const std::optional<QString> chosen = ChooseFolderThatFits(title, shown->text(), TConfigurationTable::PathWidth());
    if (!chosen)
        return;
    const QString path = AddTrailingBackslash(*chosen);
    if (path != shown->text())
        markChanged();
    shown->setText(path);
}

void TConfigUpdateForm::GetDataPathClick()
{
    getPath(lblDataPath, QStringLiteral("Browse for QEL Data Folder..."));
}

void TConfigUpdateForm::GetPicPathClick()
{
    getPath(lblPicPath, QStringLiteral("Browse for QEL Pictures..."));
}

void TConfigUpdateForm::GetVideoPathClick()
{
    getPath(lblVideoPath, QStringLiteral("Browse for QEL Data Folder..."));
}

void TConfigUpdateForm::CreatePicFolderClick()
{
    createFolder(edPicFolder, lblPicPath, true);
}

void TConfigUpdateForm::CreateVideoFolderClick()
{
    createFolder(edVideoFolder, lblVideoPath, false);
}

// Joins the typed name to the shown folder, writes it into the located row's picture or video
// path, and makes it on disk; unlike the other edits it is saved at once, without waiting for
// Save.
void TConfigUpdateForm::createFolder(QLineEdit* name, QLabel* shown, bool pictures)
{
    if (name->text().isEmpty()) {
        qel::ui::prompts().information(Caption, QStringLiteral("You must enter a folder name first!"));
        name->setFocus();
        return;
    }
    // For example, a shown C:\QEL with the name Pics gives C:\QEL\Pics\, because the inner call
    // supplies the separator and the outer call ends the path.
    const QString folder = AddTrailingBackslash(AddTrailingBackslash(shown->text()) + name->text());
    // Starts from the stored row, so unsaved edits in the other boxes are not posted with it.
    ConfigurationRow row = table_.Current();
    (pictures ? row.PicPath : row.VideoPath) = folder;
    try {
        // A failed post returns before the folder is made or the label changes.
        table_.Post(row);
    } catch (const qel::db::Error& e) {
        qel::ui::showError(Caption, e, qel::ui::MessageKind::Warning);
        return;
    }
    QDir().mkpath(folder); // a folder that cannot be made is not reported
    // The session's folders change only for the set in use; the row may be another set's.
    if (row.ConfigIdNum == inUseConfigId_)
        (pictures ? Program().PicturesFolder : Program().VideoFolder) = folder;
    shown->setText(folder);
}

void TConfigUpdateForm::SaveChangesClick()
{
    // With no rows there is nothing to write into.
    if (!table_.IsOpen() || table_.RecordCount() == 0)
        return;
    // Blanks typed around the description are no part of the set's name; blanks alone are no name.
    const QString description = edDescription->text().trimmed();
    if (description.isEmpty()) {
        qel::ui::prompts().warning(Caption, QStringLiteral("You must enter a File Description!"));
        edDescription->setFocus();
        return;
    }
    // Set before the post, so any attempt to save, even one that fails, makes FormClose ask for a
    // restart.
    changed_ = true;
    // Starting from the stored row keeps the fields that have no widget, such as FileRank and
    // ConfigIdNum.
    ConfigurationRow row = table_.Current();
    row.DataFilesPath = lblDataPath->text();
    row.PicPath = lblPicPath->text();
    row.VideoPath = lblVideoPath->text();
    row.FileDescription = description;
    row.ServerConnection = cbNetwork->isChecked() ? SetDatabase::Network : Local;
    row.UseWebVideo = cbWebVideo->isChecked();
    try {
        // The administrator chose the set's folder at this workstation: its server is the one kept.
        if (row.DataFilesPath != table_.Current().DataFilesPath || row.ServerConnection != table_.Current().ServerConnection)
            TakeServerOfSet(row);
        table_.Post(row);
        // The program state takes the saved folders and server from the located row, whichever set
        // that row is.
        Program().DataPath = row.DataFilesPath;
        Program().PicturesFolder = row.PicPath;
        Program().VideoFolder = row.VideoPath;
        Program().CurrentServerConnection = row.ServerConnection;
        // With a single row there is nothing to reorder, since record 0 is already the default.
        if (cbUseAsDefault->isChecked() && table_.RecordCount() > 1)
            MakeDefaultDataSet(table_, table_.Current().ConfigIdNum);
    } catch (const qel::db::Error& e) {
        qel::ui::showError(Caption, e, qel::ui::MessageKind::Warning);
    }
}

void TConfigUpdateForm::ClearDataClick()
{
    if (!table_.IsOpen() || table_.RecordCount() == 0)
        return;
    // The drop-down text only names the set in the prompt; the data cleared belongs to the table's
    // current row.
    const QString description = cbSelectDataFile->currentText();
    if (!qel::ui::prompts().askIrreversible(
            Caption,
            QStringLiteral("Are you very very sure you want to erase\rall data in the data files for...\r\r") + description
                + QStringLiteral("\r\r") + QStringLiteral("Remember! This is permanent!"),
            qel::ui::MessageKind::Warning))
        return;

    // The set must be reachable before the connection is pointed at it; otherwise the user is told
    // and nothing changes.
    const QString dictionary = FileInFolder(table_.Current().DataFilesPath, QString::fromLatin1(DataDictionaryFileName));
    if (const std::optional<QString> missing = SetDatabase::MissingReason(dictionary, table_.Current().ServerConnection)) {
        qel::ui::prompts().warning(Caption, *missing + QStringLiteral("\r\rNothing was cleared."));
        return;
    }
    // The data module's shared connection is reused and pointed at the chosen set.
    qel::db::Connection& connection = dm_.QELDatabase();
    bool cleared = false;
    try {
        SetDatabase::Open(connection, dictionary, table_.Current().ServerConnection);
        // Repaints so the dialog is drawn again before the lengthy work below.
        repaint();
        // Nobody else may work with the set while it is emptied.
        if (!ExclusiveAccessProbe(dm_)) {
            qel::ui::prompts().warning(Caption, QStringLiteral("Another user is connected to this QEL file right now.\r"
                                                               "Nothing was cleared."));
        } else {
            {
                // The hourglass is scoped to the clear alone, so it is gone before the yes/no
                // prompt.
                const qel::ui::HourglassCursor wait;
                dm_.ClearAllDataFiles();
            }
            // Set before the menus question, so the success note still appears if restoring the
            // menus throws.
            cleared = true;
            if (qel::ui::prompts().askYesNo(Caption, QStringLiteral("Do you wish to restore the default menus choices?")))
                restoreDefaultMenus(*dm_.tbPickLists);
        }
    } catch (const qel::db::Error& e) {
        qel::ui::showError(Caption, e, qel::ui::MessageKind::Warning);
    }
    // Runs whether or not anything threw: every table and the connection are closed, leaving the
    // data disconnected for the caller.
    for (qel::db::Table* t : dm_.AllTables())
        t->close();
    connection.close();
    if (cleared)
        qel::ui::prompts().information(Caption, QStringLiteral("Your data files have been cleared."));
}

void TConfigUpdateForm::RemoveFileClick()
{
    if (!table_.IsOpen() || table_.RecordCount() == 0)
        return;
    const QString description = cbSelectDataFile->currentText();
    if (qel::ui::prompts().confirm(Caption,
                                   QStringLiteral("You have marked the data file set for\r\r") + description
                                       + QStringLiteral("\r\r") + QStringLiteral("for removal. Are you sure you want to")
                                       + QStringLiteral("\r") + QStringLiteral("remove it from your QEL system?"),
                                   qel::ui::Buttons::YesCancel, qel::ui::MessageKind::Warning, HelpContext,
                                   qel::ui::Stake::Irreversible)
        != qel::ui::Answer::Yes)
        return;
    // The count is checked only after the user has confirmed the removal.
    if (table_.RecordCount() < 2) {
        qel::ui::prompts().confirm(Caption,
                                   QStringLiteral("You cannot remove a data file set if there is\r"
                                                  "only one currently installed. Click the Help\r"
                                                  "button to read about other options."),
                                   qel::ui::Buttons::Ok, qel::ui::MessageKind::Information, HelpContext);
        return;
    }
    try {
        // Deletes the located row, then moves to the first row so the form shows a set that still
        // exists.
        table_.Delete();
        table_.First();
    } catch (const qel::db::Error& e) {
        qel::ui::showError(Caption, e, qel::ui::MessageKind::Warning);
        return;
    }
    qel::ui::prompts().information(Caption, QStringLiteral("The file set you selected has been removed."));
    fillSets();
    // The first row's description is used as a prefix, so ShowSet shows the first row that begins
    // with it.
    ShowSet(table_.Current().FileDescription);
}

void TConfigUpdateForm::FormClose()
{
    // A second call, for example a second done(), returns at once.
    if (closed_)
        return;
    closed_ = true;
    // ReturnFlag is set when a row beginning with the in-use description still exists; the locate
    // also moves the table's current row.
    if (table_.IsOpen() && table_.LocateDescriptionPrefix(inUseDescription_))
        returnFlag_ = true;
    // Any save attempt leads to tag 1 and the restart note, while createFolder, removal and
    // clearing alone do not.
    if (changed_) {
        qel::ui::prompts().information(Caption, QStringLiteral("Since changes were made to your configuration, QEL\r"
                                                               "needs to be restarted before you continue using it.\r\r"
                                                               "Click OK to shut down, then you can restart QEL as usual."));
        tag_ = 1;
    }
}

// Close, Escape and the window's close button all end up here, so FormClose runs before the dialog
// finishes.
void TConfigUpdateForm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

} // namespace qel::core
