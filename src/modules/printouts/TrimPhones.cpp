/*
 * Formats a phone for printing through PhoneForPrint's different-area-codes mode, taking the
 * default area code from the global preferences when the caller gives none.
 */
#include "modules/printouts/TrimPhones.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "printing/text/PrintedPhones.h"

using namespace qel::printing;

namespace qel::modules {

QString TrimPhones(const QString& phone, const QString& defaultAreaCode)
{
    return PhoneForPrint(phone, AreaCodeMode::Different, defaultAreaCode);
}

QString TrimPhones(const QString& phone)
{
    return TrimPhones(phone, qel::core::Program().GlobalPreferences.DefaultAreaCode());
}

} // namespace qel::modules
