/*
 * Edits this workstation's two backup folders and the set's BackupInfo row of reminder settings,
 * and shows that row's running tallies and last backup dates read-only. The constructor builds the
 * three groups and calls FormActivate, which copies the folders from the local preferences and the
 * first row's fields into the widgets, opening the table only when it was closed. FormClose,
 * reached from done() or the destructor, writes the editable fields back to that row, closes the
 * table only if FormActivate opened it, and saves the folders only when their trimmed text differs
 * from the stored ones. The flag active_ lets the write-back run at most once per successful
 * FormActivate.
 */
#include "TBackupInfoForm.h"

#include "core/CoreDesktop.h"
#include "core/ProgramState.h"
#include "core/settings/TLocalPreferences.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qel::core {

namespace {

// Longest folder accepted, in characters: both path edits and the folder chooser in browse use
// this one value, so neither can hand over a longer path.
constexpr int PathWidth = 60;

// Sunken panel for a read-only value; the minimum width of 80 keeps the box visible while its text
// is still empty.
QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(80);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

} // namespace

TBackupInfoForm::TBackupInfoForm(qel::db::Table& backupInfo, QWidget* parent)
    : QDialog(parent)
    , backupInfo_(backupInfo)
{
    setObjectName(QStringLiteral("BackupInfoForm"));
    setWindowTitle(Caption);

    auto* paths = new QGroupBox(QStringLiteral(" Backup Paths "), this);
    edAutoBackupPath = new QLineEdit(paths);
    edAutoBackupPath->setObjectName(QStringLiteral("edAutoBackupPath"));
    edManualBackupPath = new QLineEdit(paths);
    edManualBackupPath->setObjectName(QStringLiteral("edManualBackupPath"));
    // Typed text stops at PathWidth characters, the same limit the folder chooser applies.
    for (QLineEdit* edit : {edAutoBackupPath, edManualBackupPath})
        edit->setMaxLength(PathWidth);
    btnBrowseAuto = qel::ui::namedButton(paths, QStringLiteral("btnBrowseAuto"),
                                         QStringLiteral("Browse"), qel::ui::FocusedEnter::Presses);
    btnBrowseManual = qel::ui::namedButton(paths, QStringLiteral("btnBrowseManual"),
                                           QStringLiteral("Browse"), qel::ui::FocusedEnter::Presses);
    auto* pathGrid = new QGridLayout(paths);
    pathGrid->addWidget(new QLabel(QStringLiteral("Automatic backup path"), paths), 0, 0);
    pathGrid->addWidget(edAutoBackupPath, 1, 0);
    pathGrid->addWidget(btnBrowseAuto, 1, 1);
    pathGrid->addWidget(new QLabel(QStringLiteral("User-directed backup path"), paths), 2, 0);
    pathGrid->addWidget(edManualBackupPath, 3, 0);
    pathGrid->addWidget(btnBrowseManual, 3, 1);

    auto* frequency = new QGroupBox(QStringLiteral(" Backup Frequency "), this);
    seRecordsAdded = new QSpinBox(frequency);
    seRecordsAdded->setObjectName(QStringLiteral("seRecordsAdded"));
    seSessions = new QSpinBox(frequency);
    seSessions->setObjectName(QStringLiteral("seSessions"));
    for (QSpinBox* spin : {seRecordsAdded, seSessions})
        spin->setRange(0, 100);
    lblCurrentRecords = valueLabel(frequency, "lblCurrentRecords");
    lblCurrentSessions = valueLabel(frequency, "lblCurrentSessions");
    cbDayOfWeek = new QComboBox(frequency);
    cbDayOfWeek->setObjectName(QStringLiteral("cbDayOfWeek"));
    // The row keeps the index itself: 0 is "Not Used" and 1 to 7 are Sunday to Saturday, so a
    // stored 3 shows Tuesday.
    cbDayOfWeek->addItems({QStringLiteral("Not Used"), QStringLiteral("Sunday"), QStringLiteral("Monday"),
                           QStringLiteral("Tuesday"), QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                           QStringLiteral("Friday"), QStringLiteral("Saturday")});
    cbAfterDeposit = new QCheckBox(QStringLiteral("After deposit register is printed"), frequency);
    cbAfterDeposit->setObjectName(QStringLiteral("cbAfterDeposit"));
    auto* frequencyGrid = new QGridLayout(frequency);
    frequencyGrid->addWidget(new QLabel(QStringLiteral("Number of records added:"), frequency), 0, 0);
    frequencyGrid->addWidget(seRecordsAdded, 0, 1);
    frequencyGrid->addWidget(new QLabel(QStringLiteral("Current:"), frequency), 0, 2);
    frequencyGrid->addWidget(lblCurrentRecords, 0, 3);
    frequencyGrid->addWidget(new QLabel(QStringLiteral("Number of sessions:"), frequency), 1, 0);
    frequencyGrid->addWidget(seSessions, 1, 1);
    frequencyGrid->addWidget(new QLabel(QStringLiteral("Current:"), frequency), 1, 2);
    frequencyGrid->addWidget(lblCurrentSessions, 1, 3);
    frequencyGrid->addWidget(new QLabel(QStringLiteral("Day of the week:"), frequency), 2, 0);
    frequencyGrid->addWidget(cbDayOfWeek, 2, 1, 1, 3);
    frequencyGrid->addWidget(cbAfterDeposit, 3, 0, 1, 4);

    auto* dates = new QGroupBox(QStringLiteral(" Most Recent Backup Dates "), this);
    lblLastInternal = valueLabel(dates, "lblLastInternal");
    lblLastExternal = valueLabel(dates, "lblLastExternal");
    auto* dateGrid = new QGridLayout(dates);
    dateGrid->addWidget(new QLabel(QStringLiteral("Automatic backup:"), dates), 0, 0);
    dateGrid->addWidget(lblLastInternal, 0, 1);
    dateGrid->addWidget(new QLabel(QStringLiteral("User-directed backup:"), dates), 1, 0);
    dateGrid->addWidget(lblLastExternal, 1, 1);

    connect(btnBrowseAuto, &QPushButton::clicked, this, &TBackupInfoForm::BrowseAutoClick);
    connect(btnBrowseManual, &QPushButton::clicked, this, &TBackupInfoForm::BrowseManualClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paths);
    layout->addWidget(frequency);
    layout->addWidget(dates);
    qel::ui::HelpAndCloseRow closeRow =
        qel::ui::closeAloneRow(QStringLiteral("btnClose"), qel::ui::FocusedEnter::Presses);
    // The close button sits alone at the right; addHelpAndClose hands it back for btnClose.
    closeRow.alignment = Qt::AlignRight;
    btnClose = qel::ui::addHelpAndClose(*this, *layout, {}, closeRow).close;
    resize(460, sizeHint().height());
    // Filled only after every widget exists, since FormActivate writes into all of them.
    FormActivate();
}

// A window destroyed without passing through done() still writes its row back; after done()
// active_ is already false and nothing runs twice.
TBackupInfoForm::~TBackupInfoForm()
{
    if (active_)
        FormClose();
}

void TBackupInfoForm::FormActivate()
{
    // The folders are read before the try block, so they show even when the table cannot be read.
    edAutoBackupPath->setText(Program().GlobalLocalPreferences.AutoBackupPath());
    edManualBackupPath->setText(Program().GlobalLocalPreferences.ManualBackupPath());
    try {
        // openedHere_ records whether this form opened the table, so FormClose closes only what it
        // opened.
        if (!backupInfo_.isOpen()) {
            backupInfo_.open();
            openedHere_ = true;
        }
        // Only the first row is read, and FormClose writes to that same row.
        backupInfo_.first();
        seRecordsAdded->setValue(backupInfo_.value(QStringLiteral("Records Added")).toInt());
        seSessions->setValue(backupInfo_.value(QStringLiteral("Sessions")).toInt());
        lblCurrentRecords->setText(QString::number(backupInfo_.value(QStringLiteral("Current Record Talley")).toInt()));
        lblCurrentSessions->setText(QString::number(backupInfo_.value(QStringLiteral("Current Session Talley")).toInt()));
        // Out-of-range days are clamped: 9 shows Saturday (index 7) and -1 shows "Not Used";
        // closing then stores the clamped index.
        cbDayOfWeek->setCurrentIndex(qBound(0, backupInfo_.value(QStringLiteral("Day of the Week")).toInt(), 7));
        cbAfterDeposit->setChecked(backupInfo_.value(QStringLiteral("After Deposit Record Printed")).toBool());
        lblLastInternal->setText(qel::text::shortDateText(backupInfo_.value(QStringLiteral("Last Internal Backup Date")).toDate()));
        lblLastExternal->setText(qel::text::shortDateText(backupInfo_.value(QStringLiteral("Last External Backup Date")).toDate()));
        // Set only after every field was read without a database error; otherwise FormClose saves
        // neither the row nor the folders.
        active_ = true;
    } catch (const qel::db::Error& e) {
        qel::ui::showError(Caption, e, qel::ui::MessageKind::Warning);
    }
}

void TBackupInfoForm::FormClose()
{
    if (!active_)
        return;
    // Cleared before any work, so a second call, from the destructor after done(), returns at
    // once.
    active_ = false;
    try {
        backupInfo_.first();
        backupInfo_.edit();
        backupInfo_.setValue(QStringLiteral("Records Added"), seRecordsAdded->value());
        backupInfo_.setValue(QStringLiteral("Sessions"), seSessions->value());
        // The combo's index goes back unchanged, matching the read in FormActivate.
        backupInfo_.setValue(QStringLiteral("Day of the Week"), cbDayOfWeek->currentIndex());
        backupInfo_.setValue(QStringLiteral("After Deposit Record Printed"), cbAfterDeposit->isChecked());
        backupInfo_.post();
    } catch (const qel::db::Error& e) {
        // A failed edit or post is cancelled, so the table does not stay in edit state with
        // half-set fields.
        backupInfo_.cancel();
        qel::ui::showError(Caption, e, qel::ui::MessageKind::Warning);
    }
    // The table is left as found: open if it came open, closed if this form opened it.
    if (openedHere_) {
        backupInfo_.close();
        openedHere_ = false;
    }
    // A folder picked with Browse has already been stored, so it matches here and is not saved
    // twice; only typed changes reach savePaths.
    if (edAutoBackupPath->text().trimmed() != Program().GlobalLocalPreferences.AutoBackupPath()
        || edManualBackupPath->text().trimmed() != Program().GlobalLocalPreferences.ManualBackupPath())
        savePaths();
}

// Every way of ending the dialog (accept, reject, closing the window) goes through done(), so the
// row and folders are written before the dialog finishes.
void TBackupInfoForm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

// The automatic folder is stored as soon as it is chosen.
void TBackupInfoForm::BrowseAutoClick()
{
    browse(edAutoBackupPath, QStringLiteral("Browse for internal backup path..."), true);
}

void TBackupInfoForm::BrowseManualClick()
{
    browse(edManualBackupPath, QStringLiteral("Browse for external backup path..."), false);
}

// A chosen folder is stored and the preferences saved at once, without waiting for the window to
// close.
void TBackupInfoForm::browse(QLineEdit* edit, const QString& title, bool automatic)
{
    // A folder longer than the record keeps is refused: the backup would write into the cut path.
    const std::optional<QString> folder = ChooseFolderThatFits(title, edit->text(), PathWidth);
    // A cancelled chooser changes neither the edit nor the preferences.
    if (!folder)
        return;
    edit->setText(*folder);
    if (automatic)
        Program().GlobalLocalPreferences.setAutoBackupPath(*folder);
    else
        Program().GlobalLocalPreferences.setManualBackupPath(*folder);
    // The preferences are saved in the program folder; a non-empty message means the save went
    // wrong and is shown as a warning, while the new folder stays in memory.
    const SettingsResult saved = Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir);
    if (!saved.message.isEmpty())
        qel::ui::prompts().warning(Caption, saved.message);
}

// Both folders are written and saved together, even when only one of them changed.
void TBackupInfoForm::savePaths()
{
    // Blanks typed before or after a folder are no part of it: backups would go to another folder.
    Program().GlobalLocalPreferences.setAutoBackupPath(edAutoBackupPath->text().trimmed());
    Program().GlobalLocalPreferences.setManualBackupPath(edManualBackupPath->text().trimmed());
    const SettingsResult saved = Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir);
    if (!saved.message.isEmpty())
        qel::ui::prompts().warning(Caption, saved.message);
}

} // namespace qel::core
