#pragma once

#include "core/settings/SettingsResult.h"
#include "platform/text/FixedRecord.h"

#include <QString>

#include <functional>

namespace qel::core {

// The file rules shared by the settings records.
class SettingsFile {
public:
    // Reads the record; a missing or damaged (short) file gets the defaults, written at once. A
    // damaged file is first kept beside it as "<name>.damaged" and the result tells so. A file
    // that exists but cannot be read is left alone: the defaults serve in memory and the result
    // says why.
    static SettingsResult LoadOrInstallDefaults(qel::text::FixedRecord& record, const QString& path,
                                                const std::function<void()>& fillDefaults);

    // Writes the whole record; a failure leaves the previous file as it was.
    static SettingsResult Save(const qel::text::FixedRecord& record, const QString& path);

    // The user's home folder, ending in a separator: where the records' default folders point.
    static QString HomeFolder();

    // The name the `number`th damaged file is kept under: "<name>.damaged", then "<name>.damaged-2"
    // and so on; a new damaged copy takes the first free one, so that no earlier copy is lost.
    static QString DamagedCopyName(const QString& path, int number = 1);
};

} // namespace qel::core
