#pragma once

// A converted file of an earlier version's data, "QELOldData.sqlite", written for a test from small
// row tables: each table with its old field names (no declared types, as a CSV import makes them)
// and its rows, values bound as given (text, whole numbers, reals, blobs, nulls).
//
//     OldDataFile old(folder.path());
//     old.table("FamilyRecords", {"Family ID Num", "Family Name"}, {{2, "Baker"}, {5, "Carter"}});
//     ASSERT_TRUE(old.write()) << old.error();

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qel::test {

class OldDataFile {
public:
    explicit OldDataFile(const QString& folder);

    // Adds a table, or replaces the one of that name.
    OldDataFile& table(const QString& name, const QStringList& fields, const QList<QVariantList>& rows = {});
    // Adds rows to a table already given.
    OldDataFile& rows(const QString& name, const QList<QVariantList>& rows);
    // Leaves a table out.
    OldDataFile& without(const QString& name);
    bool has(const QString& name) const;
    QStringList fields(const QString& name) const;

    // Writes the file afresh; false (with error()) when a statement fails.
    bool write();
    QString error() const { return error_; }
    QString path() const;

private:
    struct Table {
        QString name;
        QStringList fields;
        QList<QVariantList> rows;
    };
    Table* find(const QString& name);
    const Table* find(const QString& name) const;

    QString folder_;
    QList<Table> tables_;
    QString error_;
};

} // namespace qel::test
