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

} // namespace

qel::core::ParmsLoadResult tAccConPrintParms::Load(const QString& folder, const tAccConPrintParms* defaults)
{
    return qel::core::LoadParmsRecord(r_, QDir(folder).filePath(QLatin1String(FileName)), Ranges,
                                      defaults ? &defaults->r_ : nullptr);
}

qel::core::ParmsSaveResult tAccConPrintParms::Save(const QString& folder) const
{
    return qel::core::SaveParmsRecord(r_, QDir(folder).filePath(QLatin1String(FileName)));
}

} // namespace qel::contributions
