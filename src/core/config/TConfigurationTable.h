#pragma once

#include "core/config/ConfigurationRow.h"

#include "platform/db/Connection.h"
#include "platform/db/Schema.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace qel::db {
class TableLock;
}

namespace qel::core {

// The configuration table "QEL Configuration.ADT": one row per data-file set of this workstation,
// kept as a one-table SQLite file in the program folder and held for sole use while open for
// writing. A program that only reads it (the companion programs) opens it read-only, beside the
// main program that holds it.
//
// It behaves as a small cursor: after Open the current row is the first in the active index
// ("File Rank Order": rank, then description without regard to case; or "Config ID Num Order").
// On an empty table Current() is an empty row. Writes go to the file at once and keep the cursor
// on the row written.
class TConfigurationTable {
public:
    static inline const QString FileName = QStringLiteral("QEL Configuration.ADT");
    static inline const QString FileRankOrder = QStringLiteral("File Rank Order");
    static inline const QString ConfigIdNumOrder = QStringLiteral("Config ID Num Order");

    // Name, fields and indexes of the current layout.
    static const qel::db::TableDef& Definition();
    // Widths of "FileDescription" and of the folder fields ("DataFilesPath", "PicPath", "VideoPath").
    static int DescriptionWidth();
    static int PathWidth();
    // Why `row` cannot be stored whole (a text longer than its field), or nothing when it fits.
    static std::optional<QString> WidthRefusal(const ConfigurationRow& row);

    TConfigurationTable();
    ~TConfigurationTable();
    TConfigurationTable(const TConfigurationTable&) = delete;
    TConfigurationTable& operator=(const TConfigurationTable&) = delete;

    // The folder that holds (or will hold) the file; the table must be closed.
    void SetFolder(const QString& folder);
    QString Folder() const { return folder_; }
    QString FilePath() const;
    bool FileExists() const;

    // Opens the file on an index: for writing in sole use, or read-only without taking any use of it.
    // Throws qel::db::LockError when another program holds it for writing and qel::db::DatabaseError
    // when it cannot be read.
    void Open(const QString& indexName = FileRankOrder, qel::db::OpenMode mode = qel::db::OpenMode::ReadWrite);
    void Close();
    bool IsOpen() const;
    bool IsReadOnly() const { return connection_ && connection_->isReadOnly(); }

    // Creates an empty table of the current layout with both indexes, replacing nothing: an
    // existing file is an error. Leaves the table closed.
    void Create();

    // False for a table written by an older program that lacks the newer fields.
    bool HasCurrentLayout() const { return currentLayout_; }
    // Adds the fields an older layout lacks; the table stays open on its first row.
    void Restructure();

    int RecordCount() const { return int(rows_.size()); }
    const QList<ConfigurationRow>& Rows() const { return rows_; }

    void First();
    void Next();
    bool Eof() const { return eof_; }
    int RecNo() const { return current_; } // 0-based position; -1 on an empty table
    const ConfigurationRow& Current() const;

    // Moves to the first row that fits; false (cursor unchanged) when none does.
    bool LocateFileRank(int fileRank);
    bool LocateDescriptionPrefix(const QString& prefix);
    bool LocateConfigIdNum(int configIdNum);

    // Writes the current row's values. A description or folder longer than its field is refused
    // with a qel::db::ValidationError and nothing is written: a path cut short names another folder.
    void Post(const ConfigurationRow& row);
    // Adds a row and moves to it; refuses as Post does.
    void Append(const ConfigurationRow& row);
    void Delete();

private:
    static void checkWidths(const ConfigurationRow& row);
    void reload(int keepConfigIdNum);
    qel::db::Connection& connection() const;

    QString folder_;
    QString index_ = FileRankOrder;
    std::unique_ptr<qel::db::Connection> connection_;
    std::unique_ptr<qel::db::TableLock> lock_; // held while open: sole use for the run
    bool currentLayout_ = true;
    QList<ConfigurationRow> rows_;
    int current_ = -1;
    bool eof_ = true;
};

} // namespace qel::core
