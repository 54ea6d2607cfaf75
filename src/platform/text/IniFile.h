#pragma once

// The INI files the grids and drop-downs keep in the data and program folders, in the plain form
// other systems write too:
//
//     [Attendance Update Grid]
//     ColumnCount=3
//     Field0=Last Name
//
// Sections and keys are matched without regard to case; blanks around keys and values are not
// part of them. Read as UTF-8 when valid, else ANSI; written as UTF-8. The file is read and
// replaced whole through GuardedFile.

#include "platform/text/GuardedFile.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace qel::text {

class IniFile {
public:
    using Entries = std::vector<std::pair<QString, QString>>;

    static IniFile parse(const QByteArray& bytes);
    // The file at `path`; empty when it is missing, and also when it is refused or cannot be read,
    // which `problem` (when given) then tells in a message naming it.
    static IniFile read(const QString& path, const FileKind& kind, QString* problem = nullptr);

    QByteArray bytes() const;

    // The section's keys and values in file order.
    const Entries& entries(const QString& section) const;
    QString value(const QString& section, const QString& key, const QString& fallback = QString()) const;
    // The value as a whole number, or `fallback` when it is none.
    int number(const QString& section, const QString& key, int fallback = 0) const;

    // Replaces the section's entries; no entries remove it.
    void setSection(const QString& section, const Entries& entries);

    // Replaces one section of the file at `path` and keeps the others. A file refused for reading
    // is left as it is, except a link, which is replaced by a file of its own. Nothing, or the
    // message.
    static std::optional<QString> writeSection(const QString& path, const FileKind& kind, const QString& section,
                                               const Entries& entries);

private:
    struct Section {
        QString name;
        Entries entries;
    };
    const Section* find(const QString& section) const;

    std::vector<Section> sections_;
};

} // namespace qel::text
