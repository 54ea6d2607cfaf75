/*
 * Chooses the data-file set at start and copies the chosen row of the configuration table into
 * Program()'s path values. OpenConfiguration opens the table in rank order. It then walks a single
 * row with openSingleSet, which may ask for a new folder and write it back, or several rows with
 * openFirstUsableSet, which tries each set until one's folder exists. Both decide ConfigOK, and
 * only when it is set are the server connection and the settings records loaded. The table itself
 * is a process-wide optional, made on first use and reset through a ProcessState hook.
 */
#include "Configuration.h"

#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/config/SetSettings.h"
#include "core/config/TConfigurationTable.h"

#include "platform/db/Error.h"
#include "platform/text/ProcessState.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace qel::core {

using qel::ui::Answer;
using qel::ui::Buttons;
using qel::ui::MessageKind;

namespace {

const QString DictionaryFile = QStringLiteral("QEL2009.ADD");
constexpr int MissingFolderHelp = 14;

void setDataPath(const QString& folder)
{
    // DictionaryPath is DataPath with the file name appended, so DataPath must end in a separator
    // first.
    Program().DataPath = AddTrailingBackslash(folder);
    Program().DictionaryPath = Program().DataPath.str() + DictionaryFile;
}

// Writes a changed row back; a program that only reads the table keeps the change for this run.
void keepRow(TConfigurationTable& table, const ConfigurationRow& row)
{
    // A read-only table belongs to a companion program, which must write nothing back.
    if (!table.IsReadOnly())
        table.Post(row);
}

// The pictures and video folders of the current row, upgrading an older layout first.
void loadFoldersOfCurrentRow(TConfigurationTable& table)
{
    // Restructuring needs a writable table; a read-only program reads the older layout as it is,
    // the missing columns coming back empty.
    if (!table.HasCurrentLayout() && !table.IsReadOnly()) {
        RestructureConfigurationTable();
        Program().PicturesFolder.clear();
    }
    Program().PicturesFolder = table.Current().PicPath;
    Program().VideoFolder = table.Current().VideoPath;
}

// The walk over a table of one row: ask for another folder when the set's folder is missing.
void openSingleSet(TConfigurationTable& table)
{
    setDataPath(table.Current().DataFilesPath);
    loadFoldersOfCurrentRow(table);
    // Only a row whose UseWebVideo was never written (an empty optional, not false) is given true
    // and stored.
    if (!table.Current().UseWebVideo) {
        ConfigurationRow row = table.Current();
        row.UseWebVideo = true;
        keepRow(table, row);
    }
    // value_or(true) covers a read-only table, where keepRow stored nothing.
    Program().WebVideoEnabled = table.Current().UseWebVideo.value_or(true);

    if (DataFolderExists(Program().DataPath)) {
        Program().ConfigOK = true;
        return;
    }
    const QString question = QStringLiteral("The QEL data directory or network path\rcurrently defined for QEL is not valid:\r\r")
        + Program().DataPath.str() + QStringLiteral("\r\r") + QStringLiteral("Click Yes to try to find a valid path,")
        + QStringLiteral("\r") + QStringLiteral("click No to quit QEL, or click Help") + QStringLiteral("\r")
        + QStringLiteral("for more information.");
    // Any answer but Yes leaves ConfigOK false, so the caller can end the start.
    if (qel::ui::prompts().confirm(QStringLiteral("QEL"), question, Buttons::YesNo, MessageKind::Warning,
                                   MissingFolderHelp)
        != Answer::Yes)
        return;
    const std::optional<QString> folder =
        qel::ui::prompts().chooseFolder(QStringLiteral("Select the QEL data folder"), Program().DataPath);
    // A cancelled or empty choice also leaves ConfigOK false.
    if (!folder || folder->isEmpty())
        return;
    setDataPath(*folder);
    Program().ConfigOK = true;
    // The chosen folder is stored only when the table is writable; otherwise it holds for this run
    // alone.
    ConfigurationRow row = table.Current();
    row.DataFilesPath = Program().DataPath;
    keepRow(table, row);
}

// The walk over several rows (or none) in rank order: the first set whose folder exists wins.
void openFirstUsableSet(TConfigurationTable& table)
{
    // Cleared first, so a No or running out of rows leaves it false.
    Program().ConfigOK = false;
    table.First();
    do {
        setDataPath(table.Current().DataFilesPath);
        loadFoldersOfCurrentRow(table);
        // Here an unwritten UseWebVideo counts as false, unlike the single-row walk, and nothing
        // is written back.
        Program().WebVideoEnabled = table.Current().UseWebVideo.value_or(false);
        if (DataFolderExists(Program().DataPath)) {
            Program().ConfigOK = true;
            break;
        }
        const QString question =
            QStringLiteral("The QEL data directory or network path\rcurrently defined for QEL's default data\rset is not valid:\r\r")
            + Program().DataPath.str() + QStringLiteral("\r\r") + QStringLiteral("Click Yes to try the next data file set in")
            + QStringLiteral("\r") + QStringLiteral("your configuration, or click No to quit QEL.");
        if (qel::ui::prompts().confirm(QStringLiteral("QEL"), question, Buttons::YesNo, MessageKind::Warning,
                                       MissingFolderHelp)
            != Answer::Yes)
            return;
        // At the last row Next sets eof, which ends the loop with ConfigOK still false.
        table.Next();
    } while (!table.Eof());
}

// Made at its first use.
std::optional<TConfigurationTable>& configurationTable()
{
    // A function-local static, so the table is made on first call whatever the order in which
    // other files start up.
    static std::optional<TConfigurationTable> table;
    return table;
}

// Registers a reset of the table with ProcessState; the next ConfigurationTable() then makes a
// fresh one.
const qel::text::ProcessState configurationTableState("ConfigurationTable()", [] { configurationTable().reset(); });

} // namespace

TConfigurationTable& ConfigurationTable()
{
    std::optional<TConfigurationTable>& table = configurationTable();
    if (!table)
        table.emplace();
    return *table;
}

bool DataFolderExists(const QString& dataPath)
{
    // An empty path counts as missing before QFileInfo is asked.
    return !dataPath.isEmpty() && QFileInfo(dataPath).isDir();
}

void OpenConfiguration(qel::db::OpenMode mode)
{
    TConfigurationTable& table = ConfigurationTable();
    // Cleared before the try, so an exception thrown anywhere in the walk leaves it false.
    Program().ConfigOK = false;
    try {
        table.SetFolder(Program().SystemDir);
        table.Open(TConfigurationTable::FileRankOrder, mode);
        table.First();
        // Exactly one row takes the single-set walk; none or several take the rank-order walk.
        if (table.RecordCount() == 1)
            openSingleSet(table);
        else
            openFirstUsableSet(table);
    } catch (const qel::db::Error& e) {
        Program().ConfigOK = false;
        qel::ui::showError(QStringLiteral("QEL"), e);
        return;
    }
    // The server connection and settings come only from a set whose folder was found.
    if (Program().ConfigOK) {
        Program().CurrentServerConnection = table.Current().ServerConnection;
        LoadSetSettings();
    }
}

void LoadCurrentConfiguration()
{
    TConfigurationTable& table = ConfigurationTable();
    setDataPath(table.Current().DataFilesPath);
    Program().PicturesFolder = table.Current().PicPath;
    Program().VideoFolder = table.Current().VideoPath;
    // Here the empty value is posted with no read-only check, and the dereference below relies on
    // the row then holding a value.
    if (!table.Current().UseWebVideo) {
        ConfigurationRow row = table.Current();
        row.UseWebVideo = true;
        table.Post(row);
    }
    Program().WebVideoEnabled = *table.Current().UseWebVideo;
    Program().CurrentServerConnection = table.Current().ServerConnection;
    LoadSetSettings();
}

void CreateConfigurationTable()
{
    TConfigurationTable& table = ConfigurationTable();
    table.SetFolder(Program().SystemDir);
    // Create closes the table first and refuses a file that already exists.
    table.Create();
}

void RestructureConfigurationTable()
{
    ConfigurationTable().Restructure();
}

} // namespace qel::core
