#include "modules/printouts/TrimPhones.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"

namespace qel::modules {

QString TrimPhones(const QString& phone, const QString& defaultAreaCode)
{
    if (phone.size() == 12 && !defaultAreaCode.isEmpty() && phone.startsWith(defaultAreaCode))
        return phone.mid(4);
    return phone;
}

QString TrimPhones(const QString& phone)
{
    return TrimPhones(phone, qel::core::Program().GlobalPreferences.DefaultAreaCode());
}

} // namespace qel::modules
