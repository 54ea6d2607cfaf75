#pragma once

#include <QString>

#include <optional>

namespace qel::core {

// One data-file set of "QEL Configuration.ADT".
struct ConfigurationRow {
    int ConfigIdNum = 0;              // "Config ID Num"; 0 for a row not yet stored
    int FileRank = 0;                 // "File Rank": 1 for the default set, 2 for the others
    QString FileDescription;          // 30 characters
    QString ServerConnection;         // "Network" or "Local"
    QString DataFilesPath;            // 200 characters, ends in a separator
    QString PicPath;                  // 200 characters
    std::optional<bool> UseWebVideo;  // empty until written
    QString VideoPath;                // 200 characters
};

} // namespace qel::core
