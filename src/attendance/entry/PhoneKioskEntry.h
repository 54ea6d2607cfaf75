#pragma once

// What the phone-number kiosk asks of the attendance entry it runs for: who logged in, and the
// marking and name tags of the people ticked. Attendance entry answers; the kiosk reaches nothing
// else of that window.

#include "attendance/entry/NameTagLayout.h"

#include <QList>
#include <QString>

#include <optional>

namespace qel::attendance {

class PhoneKioskEntry {
public:
    // The user who logged in to the set; nothing when the set needs no login.
    virtual std::optional<QString> KioskUser() const = 0;
    // Whether the people ticked are marked present, and whether each gets a name tag.
    virtual bool KioskMarks() const = 0;
    virtual bool KioskTags() const = 0;
    // Marks person `indivId` present at the chosen date and event and lists `nameLine` as marked;
    // the refusal, and nothing stored, when the person is marked for them already.
    virtual std::optional<QString> MarkFromKiosk(qint32 indivId, const QString& nameLine) = 0;
    // Prints the tags of the people, one after the other, as one print job (or one preview).
    virtual void PrintNameTagsFor(const QList<NameTagPerson>& people) = 0;

protected:
    ~PhoneKioskEntry() = default;
};

} // namespace qel::attendance
