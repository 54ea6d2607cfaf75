/*
 * A dialog that records a set already on disk in the configuration table: the user gives a
 * description, picks the set's folder and says whether the set is on a database server. OKClick
 * checks the folder's contents against that box, builds a ConfigurationRow and appends it, in
 * create mode first making or reopening the table in SystemDir. Only after the append does it
 * point the program's DataPath and server connection at the set and mark success. SetTag must come
 * before the window is shown, because FormActivate, run again on each show, takes the caption and
 * help context from it and clears success.
 */
#include "TReconstructConfigForm.h"

#include "core/CoreDesktop.h"
#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/config/KnownSetServers.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/SetDatabase.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/schema/NewDataSet.h"
#include "core/setmaint/SetupButtonRow.h"
#include "platform/db/Error.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::core {

namespace {
}

TReconstructConfigForm::TReconstructConfigForm(TConfigurationTable& table, QWidget* parent)
    : QDialog(parent)
    , table_(table)
{
    setObjectName(QStringLiteral("ReconstructConfigForm"));
    setWindowTitle(CreateCaption);

    edDescription = new QLineEdit(this);
    edDescription->setObjectName(QStringLiteral("edDescription"));
    // The typed description can never be longer than the configuration column holds.
    edDescription->setMaxLength(TConfigurationTable::DescriptionWidth());
    lblSelectedPath = new QLabel(this);
    lblSelectedPath->setObjectName(QStringLiteral("lblSelectedPath"));
    lblSelectedPath->setFrameShape(QFrame::Panel);
    lblSelectedPath->setFrameShadow(QFrame::Sunken);
    lblSelectedPath->setMinimumWidth(300);
    btnGetPath = qel::ui::namedButton(this, QStringLiteral("btnGetPath"), QStringLiteral("Get path"),
                                      qel::ui::FocusedEnter::Presses);
    cbNetwork = new QCheckBox(QStringLiteral("Network database server (PostgreSQL) is installed"), this);
    cbNetwork->setObjectName(QStringLiteral("cbNetwork"));
    // Enter in the description is OK, never the folder choice of "Get path".
    auto* buttons = new QHBoxLayout;
    // OKClick's bool decides whether the window closes, so each refusal below keeps it open.
    const qel::ui::OkCancelButtons made = qel::ui::addOkCancel(
        *this, *buttons, [this] { return OKClick(); },
        SetupButtonRow(qel::ui::OkCancelHelp,
                       qel::ui::FocusedEnter::Presses),
        [this] { ShowHelpContext(HelpContext()); });
    btnOK = made.ok;
    btnCancel = made.cancel;
    btnHelp = made.help;

    connect(btnGetPath, &QPushButton::clicked, this, &TReconstructConfigForm::GetPathClick);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("File Description"), this), 0, 0);
    grid->addWidget(edDescription, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Find the path where your data files are located:"), this), 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Selected Data Path:"), this), 2, 0);
    grid->addWidget(lblSelectedPath, 2, 1);
    grid->addWidget(btnGetPath, 2, 2);
    grid->addWidget(cbNetwork, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Run here with the default create mode; showEvent runs it again once SetTag may have changed
    // the mode.
    FormActivate();
}

void TReconstructConfigForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
    edDescription->setFocus();
}

void TReconstructConfigForm::FormActivate()
{
    setWindowTitle(tag_ == IncludeMode ? IncludeCaption : CreateCaption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext());
    success_ = false;
    lblSelectedPath->setText(Program().SystemDir);
}

void TReconstructConfigForm::GetPathClick()
{
    // Only folders whose path fits the configuration's path column can be chosen; when no folder
    // comes back, the label and box stay as they were.
    const auto folder = ChooseFolderThatFits(QStringLiteral("Browse for path to QEL data files..."),
                                             lblSelectedPath->text(), TConfigurationTable::PathWidth());
    if (!folder)
        return;
    lblSelectedPath->setText(*folder);
    // The folder says what kind of set it holds.
    switch (SetDatabase::SetInFolder(*folder)) {
    case SetDatabase::FolderHolds::LocalSet: cbNetwork->setChecked(false); break;
    case SetDatabase::FolderHolds::ServerSet: cbNetwork->setChecked(true); break;
    // A folder with no set, or with both files, leaves the box alone; OK refuses both later.
    case SetDatabase::FolderHolds::Nothing:
    case SetDatabase::FolderHolds::BothFiles: break;
    }
}

std::optional<QString> TReconstructConfigForm::selectedDataPath()
{
    const QString path = AddTrailingBackslash(lblSelectedPath->text());
    // An empty label is treated as a folder with nothing in it, without asking SetInFolder.
    const SetDatabase::FolderHolds holds =
        path.isEmpty() ? SetDatabase::FolderHolds::Nothing : SetDatabase::SetInFolder(path);
    const QString networkBox = cbNetwork->text();
    QString refusal;
    // The box must agree with the folder: a local set is taken only unticked and a server set only
    // ticked; each mismatch names the box by its own text.
    switch (holds) {
    case SetDatabase::FolderHolds::LocalSet:
        if (!cbNetwork->isChecked())
            return path;
        refusal = QStringLiteral("The folder\r%1\rholds a set kept in the folder itself (\"%2\"), not on a database "
                                 "server. Untick \"%3\" to use it.")
                      .arg(path, QString::fromLatin1(DataDictionaryFileName), networkBox);
        break;
    case SetDatabase::FolderHolds::ServerSet:
        if (cbNetwork->isChecked())
            return path;
        refusal = QStringLiteral("The folder\r%1\rholds a set on a database server (\"%2\" names it). Tick \"%3\" to "
                                 "use it: the other workstations work on that server.")
                      .arg(path, SetDatabase::ServerFileName, networkBox);
        break;
    case SetDatabase::FolderHolds::BothFiles: refusal = SetDatabase::BothFilesMessage(path); break;
    case SetDatabase::FolderHolds::Nothing:
        refusal = QStringLiteral("There was no QEL 2009 data file found\rat the path you specified.");
        break;
    }
    // Every refusal ends here, with focus sent back to Get path for another choice.
    qel::ui::prompts().warning(windowTitle(), refusal);
    btnGetPath->setFocus();
    return std::nullopt;
}

bool TReconstructConfigForm::OKClick()
{
    // Blanks typed around the description are no part of the set's name.
    const QString description = edDescription->text().trimmed();
    // An empty description is refused only in include mode; create mode accepts it.
    if (tag_ == IncludeMode && description.isEmpty()) {
        qel::ui::prompts().warning(windowTitle(), QStringLiteral("You must enter a File Description!"));
        edDescription->setFocus();
        return false;
    }
    // The set in use stays in DataPath until a set was actually found.
    const std::optional<QString> dataPath = selectedDataPath();
    if (!dataPath)
        return false;

    ConfigurationRow row;
    row.FileDescription = description;
    row.DataFilesPath = *dataPath;
    row.FileRank = tag_ == IncludeMode ? 2 : 1;
    row.ServerConnection = cbNetwork->isChecked() ? SetDatabase::Network : QStringLiteral("Local");
    try {
        // Joining the set: the workstation keeps the server it joined on.
        TakeServerOfSet(row);
        // Create mode starts the table over: it is closed, pointed at SystemDir, made when its
        // file is missing and opened in id order; include mode appends to the table as it is
        // already open.
        if (tag_ == CreateMode) {
            table_.Close();
            table_.SetFolder(Program().SystemDir);
            if (!table_.FileExists())
                table_.Create();
            table_.Open(TConfigurationTable::ConfigIdNumOrder);
        }
        table_.Append(row);
    } catch (const qel::db::Error& e) {
        qel::ui::showError(windowTitle(), e, qel::ui::MessageKind::Warning);
        return false;
    }
    Program().DataPath = *dataPath;
    // The login that follows opens the set the way the row says (a server set through its server file).
    Program().CurrentServerConnection = row.ServerConnection;
    success_ = true;
    // Include mode ends without a message or status text; its caller reads Success() instead.
    if (tag_ == IncludeMode)
        return true;
    // The status panels are set only when a setter was given; the names panel is left without a
    // count.
    if (statusPanels_)
        statusPanels_(QStringLiteral("  File in Use : ") + description, QStringLiteral("  Names in File : "));
    qel::ui::prompts().information(windowTitle(), QStringLiteral("Configuration File created. You may now\r"
                                                                 "login to gain access to your data files."));
    return true;
}

} // namespace qel::core
