#pragma once

#include <QString>

#include <optional>

// What a new data-file set is made with.
struct NewDataSetRequest {
    QString templatePath;   // the data template zip
    QString dataFolder;     // made when missing; must not hold a set already
    QString description;    // "FileDescription" of the new configuration row
    QString foldersParent;  // where the "QEL Pictures" and "QEL Video Training" folders go
};

// Unzips the data template into the data folder, adds the set to the configuration table (made in
// SystemDir when missing) and makes it the set in use: path values, default TPreferences of the set,
// ConfigOK. The configuration table is left open on the new row. Returns a message for the user
// when the set cannot be made; nothing is added to the configuration then.
std::optional<QString> CreateDataSetFromTemplate(const NewDataSetRequest& request);
