#pragma once

// The forms of one person's name that the single envelope or label and the clipboard block offer:
// first name or goes-by name, with or without the title, alone or with the spouse.

#include <QString>

#include <array>
#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::members {

enum class NameForm {
    FormalName,                  // First Last
    FormalTitle,                 // Title First Last
    FormalNameAndSpouse,         // First and SpouseFirst Last
    FormalNameAndSpouseTitle,    // Mr. and Mrs. HusbandFirst Last
    InformalName,                // GoesBy Last
    InformalTitle,               // Title GoesBy Last
    InformalNameAndSpouse,       // GoesBy and SpouseGoesBy Last
    InformalNameAndSpouseTitle,  // Mr. and Mrs. HusbandGoesBy Last
};
inline constexpr std::array<NameForm, 8> AllNameForms{
    NameForm::FormalName,   NameForm::FormalTitle,   NameForm::FormalNameAndSpouse,   NameForm::FormalNameAndSpouseTitle,
    NameForm::InformalName, NameForm::InformalTitle, NameForm::InformalNameAndSpouse, NameForm::InformalNameAndSpouseTitle};

struct SpouseName {
    QString title;
    QString first;
    QString goesBy;
};

// The chosen person, the household and the spouse (the first wife of a husband, husband of a
// wife, other partner of a partner, in the household's rank order).
struct EnvelopeNames {
    qint32 indivId = 0;
    qint32 familyId = 0;
    QString title;
    QString first;
    QString goesBy;
    QString last;
    QString familyStatus;
    std::optional<SpouseName> spouse;
};

// The name line of a form. A spouse form without a spouse gives the person's own name (with the
// title for the title forms), not an empty line.
QString NameFormText(const EnvelopeNames& names, NameForm form);

// Reads the person and looks for the spouse; nothing when there is no such person. With
// `onlyInLargerHousehold` the spouse is looked for only when the household has more than one
// member (the clipboard window's rule; the result is the same).
std::optional<EnvelopeNames> LoadEnvelopeNames(qel::db::Connection& connection, qint32 indivId,
                                               bool onlyInLargerHousehold = false);

} // namespace qel::members
