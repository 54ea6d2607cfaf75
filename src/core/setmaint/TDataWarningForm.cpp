/*
 * A modal window offered when the set's tables cannot be used, with three ways out: a backup for
 * repair, an index rebuild, or closing. The constructor builds and wires the buttons; Reset runs
 * ResetClick and then accepts, and Close only accepts. BackupClick closes every table and the
 * connection of the shared TDM before the backup window runs, and for a local set it gives that
 * window a runner that holds the set during the copy. ResetClick opens the connection again when
 * it can, rebuilds the index of each listed table that exists, and reports every failure in one
 * message.
 */
#include "TDataWarningForm.h"

#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/backup/SetSoleUse.h"
#include "core/backup/TBackupDataForm.h"
#include "core/backup/TBackupFailForm.h"
#include "core/data/SetDatabase.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/SessionFiles.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::core {

namespace {
}

TDataWarningForm::TDataWarningForm(TDM& dm, QWidget* parent)
    : QDialog(parent)
    , dm_(dm)
{
    setObjectName(QStringLiteral("DataWarningForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    auto* heading = new QLabel(QStringLiteral("Warning! There is a major problem with your data!"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* text = new QLabel(QStringLiteral("Something has happened to your data that must be\n"
                                           "fixed before you can continue. Please click the Help\n"
                                           "button to decide which option below is your best\n"
                                           "course of action at this point."),
                            this);
    auto* actions = new QGroupBox(QStringLiteral("Possible Actions"), this);
    btnBackup = qel::ui::namedButton(actions, QStringLiteral("btnBackup"),
                                     QStringLiteral("Backup data to send to ZRV"), qel::ui::FocusedEnter::Presses);
    btnReset = qel::ui::namedButton(actions, QStringLiteral("btnReset"),
                                    QStringLiteral("Reset QEL data files"), qel::ui::FocusedEnter::Presses);
    btnCloseQEL = qel::ui::namedButton(actions, QStringLiteral("btnCloseQEL"),
                                       QStringLiteral("  &Close QEL"), qel::ui::FocusedEnter::Presses);
    auto* actionLayout = new QVBoxLayout(actions);
    actionLayout->addWidget(btnBackup);
    actionLayout->addWidget(btnReset);
    actionLayout->addWidget(btnCloseQEL);

    connect(btnBackup, &QPushButton::clicked, this, &TDataWarningForm::BackupClick);
    // accept() follows whatever ResetClick returns, so the window closes after either message box.
    connect(btnReset, &QPushButton::clicked, this, [this] {
        ResetClick();
        accept();
    });
    connect(btnCloseQEL, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addWidget(actions);
    const qel::ui::HelpAndCloseRow helpAlone{.helpName = QStringLiteral("btnHelp"),
                                             .helpText = QStringLiteral("Help"),
                                             .buttons = qel::ui::RowButtons::HelpOnly,
                                             .enter = qel::ui::FocusedEnter::Presses,
                                             .alignment = Qt::AlignRight};
    btnHelp = qel::ui::addHelpAndClose(*this, *layout, [] { ShowHelpContext(HelpContext); }, helpAlone).help;
}

void TDataWarningForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus goes to Help after the base show so that Enter, which presses the focused button,
    // opens help rather than starting one of the actions.
    btnHelp->setFocus();
}

const QStringList& TDataWarningForm::ResetTables()
{
    // A function-local static is built once, on the first call, so the returned reference stays
    // valid for the program's life; tables are rebuilt in this order.
    static const QStringList tables = {
        "Activities", "AddressChanges", "Archive", "Attendance", "ChildRegistry", "ContribPledges",
        "ContribRecords", "ContribSplits", "FamilyRecords", "GivingBreakdown", "HotList", "Individuals",
        "Learning", "LearningTD", "LearningTM", "NomComID", "NomComMembers", "NomComOffices", "Offices",
        "OfficesHistory", "OfficesInterest", "Organizations", "PictorialDirectoryInfo", "PlacesBlackouts",
        "PlacesInfo", "PlacesReservations", "QuickList", "Schools", "Talents", "User1", "User2",
        "VisitorAttendance", "Visits", "WorshipEventElements", "WorshipEvents", "WorshipGroups", "WorshipPraise",
        "WorshipTemplateElements", "WorshipTemplates",
    };
    return tables;
}

void TDataWarningForm::BackupClick()
{
    TBackupDataForm backup(this);
    backup.SetInitialFolder(AddTrailingBackslash(QDir::homePath()));
    // The backup goes in for repair: it must hold the database even when that cannot be read.
    backup.SetTakeDatabaseAsFound(true);
    // Every table and then the connection are closed first, so this session holds none of the
    // files while the backup copies them.
    for (qel::db::Table* t : dm_.AllTables())
        t->close();
    dm_.QELDatabase().close();
    // A local file taken as it stands is copied with the set held, so that no other workstation
    // writes it meanwhile.
    if (!SetDatabase::IsNetwork(Program().CurrentServerConnection))
        backup.SetSoleUseRunner([&backup](const SoleUseWork& work) {
            // No hold means the set could not be held: the refusal window lists the other sessions
            // of DataPath and the runner returns false.
            std::optional<SoleUseHold> hold = HoldLocalSet(Program().DataPath, QStringLiteral("making a backup"));
            if (!hold) {
                TBackupFailForm refusal(qel::db::otherSessions(nullptr, Program().DataPath), &backup);
                refusal.exec();
                return false;
            }
            // The work gets a release callback, so it may drop the hold before it ends; otherwise
            // the hold goes when the runner returns.
            work([&hold] { hold.reset(); });
            return true;
        });
    backup.exec();
}

bool TDataWarningForm::ResetClick()
{
    QStringList failures;
    qel::db::Connection& connection = dm_.QELDatabase();
    {
        // The hourglass lives in this block only, so the normal cursor is back before any message
        // box below.
        const qel::ui::HourglassCursor wait;
        try {
            // The connection is opened only when it is closed and the set exists; a missing set
            // leaves it closed, which the check after the block reports.
            if (!connection.isOpen() && SetDatabase::Exists(Program().DictionaryPath, Program().CurrentServerConnection))
                SetDatabase::OpenCurrent(connection);
            for (const QString& name : ResetTables()) {
                qel::db::Table* table = dm_.TableByName(name);
                // Names with no TDM table, or with no table in the database, are skipped and are
                // not counted as failures.
                if (!table || !connection.tableExists(table->name()))
                    continue;
                // Each table has its own catch, so one failed rebuild is recorded as "name: text"
                // and the loop goes on to the next table.
                try {
                    dm_.ReIndex(*table);
                } catch (const qel::db::Error& e) {
                    failures << name + QStringLiteral(": ") + qel::ui::errorText(e).value_or(QString());
                }
            }
        } catch (const qel::db::Error& e) {
            // Errors from opening or from tableExists end the loop. Example: OpenCurrent throws,
            // so its text is recorded here, the connection stays closed, and the cannot-be-opened
            // line is added as well, giving two failures.
            failures << qel::ui::errorText(e).value_or(QString());
        }
    }
    if (!connection.isOpen())
        failures << QStringLiteral("The QEL data file %1 cannot be opened.").arg(Program().DictionaryPath.str());
    // Even one failure gives the warning and false; the success note is shown only when the list
    // is empty.
    if (!failures.isEmpty()) {
        qel::ui::prompts().warning(Caption, QStringLiteral("Some data files could not be reset:\r\r")
                                                + failures.join(QLatin1Char('\r')));
        return false;
    }
    qel::ui::prompts().information(Caption, QStringLiteral("Data files successfully reset. You must\r"
                                                           "exit QEL and re-enter to continue."));
    return true;
}

} // namespace qel::core
