#pragma once

// The idle time after which a companion program leaves the data: one signed 32-bit number of
// milliseconds, little-endian, alone in "QELLogOutTimer.ZRV" in the program folder. Both companion
// programs read and write it; 0 means never, and anything else below the shortest choice (a
// damaged file) is read as the shortest choice: a file that asks for a logout never loses it.

#include "core/settings/SettingsResult.h"

#include <QString>

#include <array>

namespace qel::companions {

inline constexpr const char* LogoutTimerFileName = "QELLogOutTimer.ZRV";

// The interval in the file at `path`; 0 for a missing, short or unreadable file, the shortest
// choice for one below it (negative ones too).
qint32 ReadLogoutIntervalFile(const QString& path);
// Writes `interval` as the file's one record; a failure leaves the old file and says why.
qel::core::SettingsResult SaveLogoutIntervalFile(const QString& path, qint32 interval);

// The program's file in SystemDir.
QString LogoutTimerPath();
void ReadLogoutInterval();
qel::core::SettingsResult SaveLogoutInterval();

// The choices of the logout-timer dialog, in item order.
struct LogoutChoice {
    const char* text;
    qint32 interval;
};
extern const std::array<LogoutChoice, 9> LogoutChoices;

} // namespace qel::companions
