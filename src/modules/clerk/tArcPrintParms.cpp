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

} // namespace

qel::core::ParmsLoadResult tArcPrintParms::Load(const QString& folder)
{
    return qel::core::LoadParmsRecord(r_, QDir(folder).filePath(QLatin1String(FileName)), Ranges);
}

qel::core::ParmsSaveResult tArcPrintParms::Save(const QString& folder) const
{
    return qel::core::SaveParmsRecord(r_, QDir(folder).filePath(QLatin1String(FileName)));
}

} // namespace qel::modules
