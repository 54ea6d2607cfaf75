/*
 * Runs the four steps of a certification from one window. The zip scan and the address test are
 * delegated to RunZipScan and RunAddressTest. Export writes the bytes of ExportCass twice: first
 * to a kept copy beside the chosen file, then to the chosen file itself. Import reads the answer,
 * finds that kept copy, passes both sets of lines to WriteBackCass, then re-indexes the household
 * table and reports the counts. Import therefore needs an earlier export whose kept copy can still
 * be found. Each handler resets ProgBar itself, and status() reports what it is doing.
 */
#include "maintenance/postal/TCassPrepForm.h"

#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "maintenance/postal/CassExchange.h"
#include "maintenance/postal/TCassAddressUpdateForm.h"
#include "maintenance/postal/TZipEditForm.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CountedChange.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedWidget.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qel::maintenance {

using qel::ui::countOf;
using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::prompts;

namespace {

const QString ExchangeFilters = QStringLiteral("Exchange files (*.EXP *.exp);;All files (*)");

// This is plain concatenation, so DataPath must already end in a separator for the result to name
// a file inside the folder.
QString inDataFolder(const QString& name)
{
    return QString(qel::core::Program().DataPath) + name;
}

} // namespace

// Only a reference to the connection is kept, so the window must not outlive it.
TCassPrepForm::TCassPrepForm(qel::db::Connection& connection, QWidget* parent)
    : QDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("CassPrepForm"));
    setWindowTitle(Caption);
    ZipCodeInspectButton = namedButton(this, QStringLiteral("ZipCodeInspectButton"), QStringLiteral("Inspect/clean zip codes"));
    AddressTestButton = namedButton(this, QStringLiteral("AddressTestButton"), QStringLiteral("Address test"));
    ExportToCassButton = namedButton(this, QStringLiteral("ExportToCassButton"), QStringLiteral("Export data to CASS program"));
    ImportFromCassButton =
        namedButton(this, QStringLiteral("ImportFromCassButton"), QStringLiteral("Import data from CASS program"));
    ProgBar = named(new QProgressBar(this), "ProgBar");
    ProgBar->setRange(0, 1);
    ProgBar->setValue(0);
    StatusLabel = named(new QLabel(this), "StatusLabel");
    // The label stays hidden until the first call to status().
    StatusLabel->hide();

    auto* layout = new QVBoxLayout(this);
    for (QPushButton* step : {ZipCodeInspectButton, AddressTestButton, ExportToCassButton, ImportFromCassButton})
        layout->addWidget(step);
    layout->addWidget(StatusLabel);
    layout->addWidget(ProgBar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    qel::ui::addHelpAndClose(*this, *buttons, [] { qel::core::ShowHelpContext(HelpContext); });
    layout->addLayout(buttons);

    connect(ZipCodeInspectButton, &QPushButton::clicked, this, [this] { ZipCodeInspectButtonClick(); });
    connect(AddressTestButton, &QPushButton::clicked, this, [this] { AddressTestButtonClick(); });
    connect(ExportToCassButton, &QPushButton::clicked, this, [this] { ExportToCassButtonClick(); });
    connect(ImportFromCassButton, &QPushButton::clicked, this, [this] { ImportFromCassButtonClick(); });
}

void TCassPrepForm::status(const QString& text)
{
    StatusLabel->setText(text);
    // Clears a path left as a tooltip by an earlier export; the export sets it again after its
    // closing message.
    StatusLabel->setToolTip(QString());
    StatusLabel->show();
    // Painted at once, because the work that follows runs on this thread before the event loop
    // would paint the label.
    StatusLabel->repaint();
}

void TCassPrepForm::ZipCodeInspectButtonClick()
{
    status(QStringLiteral("Performing Zip Code Inspect/Clean..."));
    // The finished message appears only when the scan ran without error; after a failure, the
    // "Performing" text stays and the error has already been shown.
    if (RunZipScan(this, connection_, *ProgBar, Caption))
        status(QStringLiteral("Finished Zip Code Inspect/Clean"));
}

void TCassPrepForm::AddressTestButtonClick()
{
    status(QStringLiteral("Performing address test..."));
    AddressTestOutcome outcome;
    // When the test failed, its error has been shown and the running message stays.
    if (!RunAddressTest(this, connection_, *ProgBar, Caption, outcome))
        return;
    if (outcome.aborted) {
        // An aborted test puts the bar back at its minimum so that it does not read as finished.
        ProgBar->setValue(ProgBar->minimum());
        status(QStringLiteral("Address test aborted."));
    } else {
        status(QStringLiteral("Finished address test."));
    }
}

void TCassPrepForm::ExportToCassButtonClick()
{
    // Offers CASS.EXP in the data folder; a cancelled dialog writes nothing.
    const std::optional<QString> file =
        prompts().chooseSaveFile(QStringLiteral("Export data to CASS program"), inDataFolder(CassExportFileName), ExchangeFilters);
    if (!file)
        return;
    status(QStringLiteral("Exporting CASS info..."));
    ProgBar->setRange(0, 1);
    ProgBar->setValue(0);
    CassExport exported;
    // If ExportCass throws, the error is shown and neither file is touched.
    if (!qel::ui::runShowingErrors(Caption, [&] { exported = ExportCass(connection_); }))
        return;
    // Each written whole under a new name and then renamed over the old file: never half a file.
    // The copy of what was sent comes first: an export without it could not be read back.
    for (const QString& path : {QFileInfo(*file).dir().filePath(CassSentFileName), *file}) {
        // The kept copy goes into the folder of the chosen file, the first place readSentCopy
        // looks; a failure on that copy stops before the chosen file is written.
        if (const std::optional<QString> problem = qel::text::replaceGuardedFile(path, exported.bytes, CassFileKind)) {
            prompts().error(Caption, *problem);
            status(QStringLiteral("Nothing was exported."));
            return;
        }
    }
    ProgBar->setValue(ProgBar->maximum());
    // Named as the print runs name the file they saved: its name here, the whole path on hover.
    const QString path = QDir::toNativeSeparators(*file);
    // countOf is given the singular and plural forms to suit the count.
    const QString saved = countOf(exported.blocks, QStringLiteral("address"), QStringLiteral("addresses"));
    const QString name = QFileInfo(path).fileName();
    // For example, "Finished exporting. 12 addresses saved to CASS.EXP, 2 abroad left out."
    if (exported.abroad.isEmpty())
        status(QStringLiteral("Finished exporting. %1 saved to %2.").arg(saved, name));
    else
        status(QStringLiteral("Finished exporting. %1 saved to %2, %3 abroad left out.")
                   .arg(saved, name).arg(exported.abroad.size()));
    StatusLabel->setToolTip(path);
    // An address abroad is left for the office to check: the program certifies addresses at home.
    if (!exported.abroad.isEmpty())
        prompts().information(Caption, QStringLiteral("%1 abroad %2 left out of %3, for the certification program checks "
                                                      "addresses at home only:\r%4")
                                           .arg(countOf(int(exported.abroad.size()), QStringLiteral("address"),
                                                        QStringLiteral("addresses")),
                                                exported.abroad.size() == 1 ? QStringLiteral("was") : QStringLiteral("were"),
                                                name, exported.abroad.join(QLatin1Char('\r'))));
}

// A folder without the copy moves the search on, but a copy that exists and cannot be read stops
// the search with its error instead of falling through to the data folder.
std::optional<CassAnswer> TCassPrepForm::readSentCopy(const QString& answerFile)
{
    // Beside the answer, where the outside program left it next to the export, else in the data
    // folder, where the export goes by default.
    for (const QString& folder : {QFileInfo(answerFile).absolutePath(), QString(qel::core::Program().DataPath)}) {
        const qel::text::FileRead read = qel::text::readGuardedFile(QDir(folder).filePath(CassSentFileName), CassFileKind);
        if (read.missing())
            continue;
        if (!read) {
            prompts().error(Caption, read.message);
            return std::nullopt;
        }
        // The kept copy is parsed like the answer; its count of unreadable lines is not used.
        return ParseCassFile(read.bytes);
    }
    prompts().error(Caption, QStringLiteral("What the export sent is kept as \"%1\" beside it; it was found neither "
                                            "beside the answer nor in the data folder, so nothing was read back.\r"
                                            "Export the addresses again and have that export certified.")
                                 .arg(CassSentFileName));
    return std::nullopt;
}

void TCassPrepForm::ImportFromCassButtonClick()
{
    const std::optional<QString> file = prompts().chooseOpenFile(QStringLiteral("Import data from CASS program"),
                                                                 inDataFolder(CassImportFileName), ExchangeFilters);
    if (!file)
        return;
    // The answer file is read first, so the kept copy is only looked for once the answer itself
    // could be read.
    const qel::text::FileRead read = qel::text::readGuardedFile(*file, CassFileKind);
    if (!read) {
        prompts().error(Caption, read.message);
        return;
    }
    const std::optional<CassAnswer> sent = readSentCopy(*file);
    if (!sent)
        return;
    status(QStringLiteral("Importing CASS data..."));
    ProgBar->setRange(0, 1);
    ProgBar->setValue(0);
    // Parsed outside the error guard; lines that cannot be read are only counted, to be reported
    // below.
    const CassAnswer answer = ParseCassFile(read.bytes);
    CassWriteBack written;
    // A thrown dataset error leaves nothing written, so the status says so.
    if (!qel::ui::runShowingErrors(Caption, [&] { written = WriteBackCass(connection_, answer.lines, sent->lines); })) {
        status(QStringLiteral("Nothing was imported."));
        return;
    }
    ProgBar->setValue(ProgBar->maximum());
    status(QStringLiteral("Reindexing..."));
    // The re-index runs after every write-back that did not throw, even one that changed nothing.
    const bool reindexWaits = !reindexHouseholds();
    status(QStringLiteral("Finished importing CASS."));
    const auto addresses = [](int count) { return countOf(count, QStringLiteral("address"), QStringLiteral("addresses")); };
    const auto lines = [](int count) { return countOf(count, QStringLiteral("line"), QStringLiteral("lines")); };
    const auto were = [](int count) { return count == 1 ? QStringLiteral("was") : QStringLiteral("were"); };
    // The report always opens with the changed and unchanged counts, even when they are zero; the
    // lines that follow appear only for nonzero counts or named blocks.
    QStringList report{QStringLiteral("%1 changed and written back.").arg(addresses(written.changed)),
                       QStringLiteral("%1 came back unchanged and stayed as stored.").arg(addresses(written.unchanged))};
    for (const QString& block : std::as_const(written.changedSinceExport))
        report << QStringLiteral("%1 was changed after the export and was not overwritten.").arg(block);
    if (answer.unreadable > 0)
        report << QStringLiteral("%1 could not be read and %2 skipped.").arg(lines(answer.unreadable), were(answer.unreadable));
    if (written.notSent > 0)
        report << QStringLiteral("%1 %2 not in the export and %2 skipped.").arg(lines(written.notSent), were(written.notSent));
    if (written.noFamily > 0)
        report << QStringLiteral("%1 named no family on file.").arg(lines(written.noFamily));
    if (written.unknownType > 0)
        report << QStringLiteral("%1 had an address type other than \"Residence\", \"Mail\" or \"Alt Add\".")
                      .arg(lines(written.unknownType));
    if (reindexWaits)
        report << QStringLiteral("Re-indexing the family data must wait: another workstation has it open. Re-index it "
                                 "under Utilities > Data files when no one else is using it.");
    prompts().information(Caption, report.join(QLatin1Char('\r')));
}

bool TCassPrepForm::reindexHouseholds()
{
    qel::core::TDM* dm = qel::core::Program().DM;
    // With no data module there is nothing to re-index, which counts as done.
    if (!dm)
        return true;
    qel::db::Table& households = *dm->tbFamilyInfo;
    // The open state is recorded first, because the re-index can leave the table closed; it is
    // checked again below.
    const bool wasOpen = households.isOpen();
    bool done = true;
    try {
        dm->ReIndex(households);
    } catch (const qel::db::LockError&) {
        // Another workstation has the table open: the re-index waits for a quiet moment.
        done = false;
    } catch (const qel::db::Error& e) {
        // Any other database error is shown, and done stays true, so the report does not add the
        // waiting line.
        qel::ui::showError(Caption, e);
    }
    // Open for shared use again whether or not the re-index had the table to itself.
    if (wasOpen && !households.isOpen())
        qel::ui::runShowingErrors(Caption, [&] { households.open(); });
    return done;
}

} // namespace qel::maintenance
