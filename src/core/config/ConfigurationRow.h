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
    // A "Network" set: the database server this workstation joined the set on, and the channel it
    // joined over. A typed password goes to no other server, nor over a channel that proves less
    // of it, whatever the set's server file says later.
    QString ServerHost;               // 255 characters; empty for a local set
    int ServerPort = 0;               // 0 for a local set
    QString ServerSslMode;            // the sslmode ("prefer" where the file named none); empty: none kept yet
    QString ServerRootCert;           // 255 characters; the root certificate named, if any
};

} // namespace qel::core
