#include "platform/db/Query.h"

#include "platform/db/Error.h"
#include "platform/db/FieldValue.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qel::db {

namespace {

FieldType typeOf(const QSqlField& field)
{
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return FieldType::Int32;
    case QMetaType::Double:
    case QMetaType::Float: return FieldType::Double;
    case QMetaType::Bool: return FieldType::Logical;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QTime: return FieldType::Time;
    case QMetaType::QByteArray: return FieldType::Binary;
    default: return FieldType::Memo;
    }
}

} // namespace

Query::Query(Connection& connection, QObject* parent) : Dataset(parent), connection_(connection) {}

Query::~Query() = default;

void Query::setSql(const QString& sql, const QVariantList& values)
{
    if (isOpen())
        throw UsageError(QStringLiteral("The statement of %1 is changed while it is closed.").arg(name()));
    sql_ = sql;
    values_ = values;
}

void Query::declareField(const FieldDef& field)
{
    for (FieldDef& known : declared_)
        if (known.name.compare(field.name, Qt::CaseInsensitive) == 0) {
            known = field;
            return;
        }
    declared_ << field;
}

void Query::load()
{
    QSqlQuery query = connection_.exec(sql_, values_);
    const QSqlRecord record = query.record();
    QList<FieldDef> fields;
    for (int i = 0; i < record.count(); ++i) {
        FieldDef field{record.fieldName(i), typeOf(record.field(i))};
        for (const FieldDef& known : std::as_const(declared_))
            if (known.name.compare(field.name, Qt::CaseInsensitive) == 0)
                field = FieldDef{field.name, known.type, known.width, known.required};
        fields << field;
    }
    std::vector<QVector<QVariant>> rows;
    while (query.next()) {
        QVector<QVariant> row(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            row[i] = FieldValue::fromDatabase(fields[i], query.value(i));
        rows.push_back(std::move(row));
    }
    setFields(fields, int(fields.size()));
    rows_ = std::move(rows);
}

void Query::open()
{
    if (isOpen())
        return;
    if (sql_.isEmpty())
        throw UsageError(QStringLiteral("%1 has no statement to open.").arg(name()));
    load();
    setState(DatasetState::Browse);
    resetCursor(0, false);
    emit afterOpen();
    emit afterScroll();
}

void Query::close()
{
    if (!isOpen())
        return;
    rows_.clear();
    setState(DatasetState::Inactive);
    resetCursor(std::nullopt, false);
    emit afterClose();
}

void Query::refresh()
{
    checkOpen();
    const auto row = position();
    load();
    resetCursor(row, true);
}

std::optional<int> Query::rowOfBookmark(qint64 id) const
{
    if (id < 0 || id >= qint64(rows_.size()))
        return std::nullopt;
    return int(id);
}

} // namespace qel::db
