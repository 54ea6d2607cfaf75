#include "modules/clerk/tArcPrintParms.h"

#include <QDir>

namespace qel::modules {

namespace {

using qel::text::FieldRange;

// What the window can store in each value; anything else is damage.
constexpr FieldRange Ranges[] = {
    FieldRange::int16(0, 0, 999), // selection: all, or a leave reason of its pick list
    FieldRange::int16(2, 0, 3),   // output form
    FieldRange::int16(4, 0, 1),   // sort order
    FieldRange::flag(6),
    FieldRange::byte(7, 0, 2),    // destination
};

// The choices as the window names them.
const QList<qel::text::RecordField>& arcPrintParmsFields()
{
    using qel::text::RecordField;
    static const QList<RecordField> captioned{
        RecordField::int16(0, QStringLiteral("Selection")),
        RecordField::int16(2, QStringLiteral("Output Form")),
        RecordField::int16(4, QStringLiteral("Sort Order")),
        RecordField::flag(6, QStringLiteral("Invert name")),
        RecordField::byte(7, QStringLiteral("Destination")),
    };
    return captioned;
}

} // namespace

qel::core::ParmsLoadResult tArcPrintParms::Load(const QString& folder)
{
    return r_.load(QDir(folder).filePath(QLatin1String(FileName)), Ranges);
}

qel::core::ParmsSaveResult tArcPrintParms::Save(const qel::core::SharedFolder& folder)
{
    return r_.save(QDir(folder.path).filePath(QLatin1String(FileName)), arcPrintParmsFields(), folder.mayChange);
}

} // namespace qel::modules
