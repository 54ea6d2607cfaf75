#pragma once

#include <QString>

namespace qel::members {

// The name parts of one person as the member list shows them.
struct PersonNameParts {
    QString lastName;
    QString title;
    QString firstName;
    QString middleName;
    QString goesBy;
    QString suffix;
};

inline constexpr int NameLineWidth = 50;

// "Smith, Dr. John Robert (Bob), Jr.": last name, the title when there is one, first and middle
// names, the name the person goes by in parentheses when it differs from the first name, and the
// suffix; cut to 50 characters.
QString NameLine(const PersonNameParts& person);

} // namespace qel::members
