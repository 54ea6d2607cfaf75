#pragma once

// A scanned bar code types a person's "Indiv ID Num" and Enter into the search box of attendance
// entry. The number names exactly one person: a namesake standing before them in the list is not
// them, and a person outside the list shown (another group, another affiliation) is not marked.

#include <QString>

#include <optional>

namespace qel::db {
class Connection;
class Query;
}

namespace qel::attendance {

// The number typed, when the text is a whole number (blanks around it allowed).
std::optional<qint32> ScannedId(const QString& text);

struct ScanResult {
    enum class Outcome { Found, UnknownId, NotInList };
    Outcome outcome = Outcome::UnknownId;
    QString nameLine;  // "Goes By Last Name" of the person, when there is one
};

// Puts `names` (the names list, on its name order) on the row of person `id`. When the person is
// not in it, or does not exist, the cursor stays where it was.
ScanResult FindScannedPerson(qel::db::Connection& connection, qel::db::Query& names, qint32 id);

} // namespace qel::attendance
