#pragma once

// The earlier version's tables as converted outside the program into one SQLite file,
// "QELOldData.sqlite" in the chosen folder: each old table under its file name without extension,
// with its old field names (the README tells how to make it). It is opened read-only and as
// immutable: nothing in the folder is changed or made, not even a journal or lock file.

#include "maintenance/import/OldDataSource.h"

#include "platform/db/Connection.h"
#include "platform/text/GuardedFile.h"

#include <QHash>
#include <QSet>

namespace qel::maintenance {

inline constexpr const char* ConvertedFileName = "QELOldData.sqlite";
// Only its kind's name is used: the file is opened by the engine, never read whole.
inline constexpr qel::text::FileKind ConvertedFileKind{"converted data file", 0};

class SqliteOldData : public OldDataSource {
public:
    // Opens `file` read-only; throws qel::db::DatabaseError when it is a link or no regular file, when
    // a journal of an unfinished save stands beside it, or when it cannot be read as a database.
    explicit SqliteOldData(const QString& file);

    bool hasTable(const QString& table) const override;
    QStringList fields(const QString& table) const override;
    qint64 rowCount(const QString& table) const override;
    std::unique_ptr<OldRows> rows(const QString& table, const QString& keyField, RowOrder order) const override;
    std::optional<QString> repeatedKey(const QString& table, const QString& keyField) const override;

private:
    // The stored spelling of a table or of one of its fields.
    QString tableName(const QString& table) const;
    QString fieldName(const QString& table, const QString& field) const;

    qel::db::Connection connection_;
    QHash<QString, QString> tables_; // lower case -> stored name
    mutable QHash<QString, QStringList> fields_;
    // The walks (table and key field, in lower case) whose rows came in key order as stored.
    mutable QSet<QString> inKeyOrder_;
};

} // namespace qel::maintenance
