/*
 * Keeps the tables as a list in the order given and writes them into a fresh SQLite file through a
 * connection of its own. Names are matched without regard to case, so table() and without()
 * replace or drop a table whatever case it was given in. write() creates each table with quoted,
 * untyped columns and inserts its rows, all in one transaction.
 */
#include "support/OldDataFile.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace qel::test {

namespace {

// Doubles each inner quote so any name stays one identifier: a"b becomes "a""b".
QString quote(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

OldDataFile::OldDataFile(const QString& folder) : folder_(folder) {}

QString OldDataFile::path() const
{
    return QDir(folder_).filePath(QStringLiteral("QELOldData.sqlite"));
}

OldDataFile::Table* OldDataFile::find(const QString& name)
{
    for (Table& t : tables_)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const OldDataFile::Table* OldDataFile::find(const QString& name) const
{
    // Reuses the non-const search and hands its result back as const.
    return const_cast<OldDataFile*>(this)->find(name);
}

OldDataFile& OldDataFile::table(const QString& name, const QStringList& fields, const QList<QVariantList>& rows)
{
    without(name);
    tables_.append({name, fields, rows});
    return *this;
}

OldDataFile& OldDataFile::rows(const QString& name, const QList<QVariantList>& rows)
{
    // Rows for a table not yet given are dropped without an error.
    if (Table* t = find(name))
        t->rows << rows;
    return *this;
}

OldDataFile& OldDataFile::without(const QString& name)
{
    tables_.removeIf([&](const Table& t) { return t.name.compare(name, Qt::CaseInsensitive) == 0; });
    return *this;
}

bool OldDataFile::has(const QString& name) const
{
    return find(name) != nullptr;
}

QStringList OldDataFile::fields(const QString& name) const
{
    const Table* t = find(name);
    return t ? t->fields : QStringList();
}

bool OldDataFile::write()
{
    // The earlier file goes first so that the tables are written afresh, and a new connection name
    // each time keeps this one apart from any other open connection.
    QFile::remove(path());
    const QString connection = QStringLiteral("old-data-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    error_.clear();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path());
        if (!db.open()) {
            error_ = db.lastError().text();
        } else {
            QSqlQuery query(db);
            db.transaction();
            for (const Table& t : tables_) {
                QStringList columns;
                for (const QString& f : t.fields)
                    columns << quote(f);
                if (!query.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quote(t.name), columns.join(QLatin1String(", "))))) {
                    error_ = query.lastError().text();
                    break;
                }
                QStringList marks;
                for (qsizetype i = 0; i < t.fields.size(); ++i)
                    marks << QStringLiteral("?");
                query.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quote(t.name), marks.join(QLatin1String(", "))));
                for (const QVariantList& row : t.rows) {
                    // A short row is padded with nulls and a long row's extra values are not
                    // bound: the row {2} under two fields inserts 2 and null.
                    for (int i = 0; i < t.fields.size(); ++i)
                        query.bindValue(i, i < row.size() ? row[i] : QVariant());
                    if (!query.exec()) {
                        error_ = query.lastError().text();
                        break;
                    }
                }
                if (!error_.isEmpty())
                    break;
            }
            // After any failure nothing is committed, so none of the transaction's tables or rows
            // are kept.
            if (error_.isEmpty())
                db.commit();
            // The query is released before the close so that no statement is still open on the
            // connection.
            query = QSqlQuery();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return error_.isEmpty();
}

} // namespace qel::test
