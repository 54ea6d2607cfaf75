#pragma once

// The people of the households whose home phone ends in four given digits: what the phone-number
// kiosk lists for a family to tick.

#include <QList>
#include <QString>

namespace qel::db {
class Connection;
}

namespace qel::attendance {

struct PhoneMatch {
    QString title;
    QString goesBy;
    QString lastName;
    QString suffix;
    qint32 indivId = 0;
    // For the name tags of the formats that print it.
    QString firstName;

    // The kiosk's line: a blank, "Goes By", a blank, "Last Name", a blank, "Suffix".
    QString itemText() const;
};

// Four digits exactly; anything else is no phone ending.
bool IsPhoneEnding(const QString& digits);

// Everyone whose household's "Home Phone" ends in `digits` as stored, by last name and goes-by
// name. Nothing when `digits` is no phone ending.
QList<PhoneMatch> FindByPhoneEnding(qel::db::Connection& connection, const QString& digits);

} // namespace qel::attendance
