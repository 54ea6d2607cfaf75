/*
 * Builds the display texts of three calculated fields by joining plain strings, with no database
 * access.
 */
#include "core/rules/CalculatedFields.h"

#include <QStringList>

namespace qel::core {

QString HotListCats(const QString& category, const QString& subcategory)
{
    return category + QStringLiteral(" / ") + subcategory;
}

QString HotListAllPhones(const std::array<QString, 4>& phones, const std::array<QString, 4>& types)
{
    QStringList pieces;
    for (std::size_t i = 0; i < phones.size(); ++i) {
        // An empty phone still adds an empty piece, so the separators stay. Phones "555" (type
        // "Home") and "777" (type "Cell") in slots 1 and 3 give " H-555      C-777   ".
        if (phones.at(i).isEmpty())
            pieces.append(QString());
        else
            pieces.append(QStringLiteral(" ") + types.at(i).left(1) + QStringLiteral("-") + phones.at(i));
    }
    return pieces.join(QStringLiteral("   "));
}

QString EventCastContactInfo(const QString& home, const QString& cell, const QString& email)
{
    QString info;
    // Each part that is present carries three trailing blanks, so home "1" and cell "2" with no
    // e-mail give "H-1   C-2   ".
    if (!home.isEmpty())
        info += QStringLiteral("H-") + home + QStringLiteral("   ");
    if (!cell.isEmpty())
        info += QStringLiteral("C-") + cell + QStringLiteral("   ");
    if (!email.isEmpty())
        info += email;
    return info;
}

} // namespace qel::core
