#include "contributions/state/tAccConPrintParms.h"

#include <QDir>

namespace qel::contributions {

namespace {

using qel::text::FieldRange;

// What the window can store in each value; anything else is damage.
constexpr FieldRange Ranges[] = {
    FieldRange::int16(31, 0, 4),  // output form
    FieldRange::flag(33),
    FieldRange::byte(34, 0, 2),   // destination
    FieldRange::byte(35, 0, 2),   // label type
    FieldRange::byte(36, 0, 1),   // envelope feed
    FieldRange::byte(37, 0, 1),   // postcard style
    FieldRange::int16(69, 0, 72), // font size in points; 0 is none chosen
    FieldRange::real(71, 0, 11), FieldRange::real(79, 0, 11), // margins (inches)
};

// The choices as the window names them.
const QList<qel::text::RecordField>& accConPrintParmsFields()
{
    using qel::text::RecordField;
    static const QList<RecordField> captioned{
        RecordField::text(0, tAccConPrintParms::AccountCapacity, QStringLiteral("Account")),
        RecordField::int16(31, QStringLiteral("Output Forms/Setup")),
        RecordField::flag(33, QStringLiteral("Use titles")),
        RecordField::byte(34, QStringLiteral("Destination")),
        RecordField::byte(35, QStringLiteral("Mailing Label Definition")),
        RecordField::byte(36, QStringLiteral("Envelope Definition")),
        RecordField::byte(37, QStringLiteral("Postcard Definition")),
        RecordField::text(38, tAccConPrintParms::FontNameCapacity, QStringLiteral("Font")),
        RecordField::int16(69, QStringLiteral("Font size")),
        RecordField::real(71, QStringLiteral("Top Margin")),
        RecordField::real(79, QStringLiteral("Bottom Margin")),
    };
    return captioned;
}

} // namespace

qel::core::ParmsLoadResult tAccConPrintParms::Load(const QString& folder, const tAccConPrintParms* defaults)
{
    return r_.load(QDir(folder).filePath(QLatin1String(FileName)), Ranges, defaults ? &defaults->r_ : nullptr);
}

qel::core::ParmsSaveResult tAccConPrintParms::Save(const qel::core::SharedFolder& folder)
{
    return r_.save(QDir(folder.path).filePath(QLatin1String(FileName)), accConPrintParmsFields(), folder.mayChange);
}

} // namespace qel::contributions
