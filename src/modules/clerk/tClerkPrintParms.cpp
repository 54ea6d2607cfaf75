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

} // namespace

qel::core::ParmsLoadResult tClerkPrintParms::Load(const QString& folder)
{
    return qel::core::LoadParmsRecord(r_, QDir(folder).filePath(QLatin1String(FileName)), ClerkPrintParmsRanges);
}

qel::core::ParmsSaveResult tClerkPrintParms::Save(const QString& folder) const
{
    return qel::core::SaveParmsRecord(r_, QDir(folder).filePath(QLatin1String(FileName)));
}

} // namespace qel::modules
