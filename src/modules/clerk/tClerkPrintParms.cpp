#include "modules/clerk/tClerkPrintParms.h"

#include <QDir>

namespace qel::modules {

namespace {

using qel::text::FieldRange;

// What the window can store in each value; anything else is damage.
constexpr FieldRange ClerkPrintParmsRanges[] = {
    FieldRange::int16(0, 0, 3),   // output form
    FieldRange::int16(44, -1, 99), // report address, an item of its box or none
    FieldRange::flag(46), FieldRange::flag(47), FieldRange::flag(48), FieldRange::flag(49), FieldRange::flag(50),
    FieldRange::byte(51, 0, 1),   // destination
    FieldRange::int16(84, 0, 72), // font size in points; 0 is none chosen
};

// The choices as the window names them.
const QList<qel::text::RecordField>& clerkPrintParmsFields()
{
    using qel::text::RecordField;
    static const QList<RecordField> captioned{
        RecordField::int16(0, QStringLiteral("Output Form")),
        RecordField::text(2, tClerkPrintParms::TitleCapacity, QStringLiteral("Report Title")),
        RecordField::int16(44, QStringLiteral("Report Address")),
        RecordField::flag(46, QStringLiteral("Summary")),
        RecordField::flag(47, QStringLiteral("Incoming")),
        RecordField::flag(48, QStringLiteral("Outgoing")),
        RecordField::flag(49, QStringLiteral("Address changes")),
        RecordField::flag(50, QStringLiteral("Last name first")),
        RecordField::byte(51, QStringLiteral("Destination")),
        RecordField::text(52, tClerkPrintParms::FontNameCapacity, QStringLiteral("Font")),
        RecordField::int16(84, QStringLiteral("Font size")),
    };
    return captioned;
}

} // namespace

qel::core::ParmsLoadResult tClerkPrintParms::Load(const QString& folder)
{
    return r_.load(QDir(folder).filePath(QLatin1String(FileName)), ClerkPrintParmsRanges);
}

qel::core::ParmsSaveResult tClerkPrintParms::Save(const qel::core::SharedFolder& folder)
{
    return r_.save(QDir(folder.path).filePath(QLatin1String(FileName)), clerkPrintParmsFields(), folder.mayChange);
}

} // namespace qel::modules
