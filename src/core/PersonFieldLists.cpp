/*
 * Defines the two fixed choice lists: nine family statuses from "Husband" to "Organization", and
 * four genders beginning with "Undefined". Both are const, so they never change at run time.
 */
#include "core/PersonFieldLists.h"

namespace qel::core {

const QStringList FamilyStatusList = {
    QStringLiteral("Husband"),     QStringLiteral("Wife"),        QStringLiteral("Single Adult"),
    QStringLiteral("Single Parent"), QStringLiteral("Minor Child"), QStringLiteral("Adult Child"),
    QStringLiteral("Other Dependant"), QStringLiteral("Partner"), QStringLiteral("Organization"),
};

const QStringList GenderList = {
    QStringLiteral("Undefined"), QStringLiteral("Male"), QStringLiteral("Female"),
    QStringLiteral("Unknown"),
};

} // namespace qel::core
