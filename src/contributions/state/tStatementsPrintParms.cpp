#include "contributions/state/tStatementsPrintParms.h"

#include <QDir>

namespace qel::contributions {

namespace {

using qel::text::FieldRange;

// What the window can store in each value; anything else is damage.
constexpr FieldRange StatementsPrintParmsRanges[] = {
    FieldRange::int16(0, 0, 99),  // statement type, an item of its box
    FieldRange::byte(2, 0, 1),    // pledger mode
    FieldRange::byte(3, 0, 99),   // alternative for non-pledgers, an item of its box
    FieldRange::flag(4), FieldRange::flag(5),
    FieldRange::int16(6, 0, 99),  // sort order, an item of its box
    FieldRange::int16(8, 0, 99),  // envelope type, an item of its box
    FieldRange::flag(11), FieldRange::flag(12),
    FieldRange::byte(13, 0, 2),   // message position
    FieldRange::byte(14, 0, 2),   // destination
    FieldRange::int16(48, 0, 72), // font size in points; 0 is none chosen
    FieldRange::real(56, 0, 11), FieldRange::real(64, 0, 11), // margins (inches)
    FieldRange::real(72, 0, 11),  // top of the name and address (inches)
};

// The choices as the window names them.
const QList<qel::text::RecordField>& statementsPrintParmsFields()
{
    using qel::text::RecordField;
    static const QList<RecordField> captioned{
        RecordField::int16(0, QStringLiteral("Statement type")),
        RecordField::byte(2, QStringLiteral("Print alternative statement also")),
        RecordField::byte(3, QStringLiteral("Alternative statement")),
        RecordField::flag(4, QStringLiteral("Show non-pledge giving as well")),
        RecordField::flag(5, QStringLiteral("Use \"Unpaid Balance\"")),
        RecordField::int16(6, QStringLiteral("Sort Order")),
        RecordField::int16(8, QStringLiteral("Envelope Type")),
        RecordField::flag(11, QStringLiteral("Print individ. statements")),
        RecordField::flag(12, QStringLiteral("Print envelope number")),
        RecordField::byte(13, QStringLiteral("Statement message position")),
        RecordField::byte(14, QStringLiteral("Destination")),
        RecordField::text(16, tStatementsPrintParms::FontNameCapacity, QStringLiteral("Font")),
        RecordField::int16(48, QStringLiteral("Font size")),
        RecordField::real(56, QStringLiteral("Top Margin")),
        RecordField::real(64, QStringLiteral("Bottom Margin")),
        RecordField::real(72, QStringLiteral("Name and address top")),
    };
    return captioned;
}

} // namespace

qel::core::ParmsLoadResult tStatementsPrintParms::Load(const QString& folder, const tStatementsPrintParms* defaults)
{
    return r_.load(QDir(folder).filePath(QLatin1String(FileName)), StatementsPrintParmsRanges,
                   defaults ? &defaults->r_ : nullptr);
}

qel::core::ParmsSaveResult tStatementsPrintParms::Save(const qel::core::SharedFolder& folder)
{
    return r_.save(QDir(folder.path).filePath(QLatin1String(FileName)), statementsPrintParmsFields(), folder.mayChange);
}

} // namespace qel::contributions
