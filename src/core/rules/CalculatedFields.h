#pragma once

// Values of the calculated fields that the record rules fill on every row read.

#include <QString>

#include <array>

namespace qel::core {

// HotList "Cats": "Category / Subcategory".
QString HotListCats(const QString& category, const QString& subcategory);

// HotList "AllPhones": for each phone that is not empty " " + the first character of its type + "-" +
// the phone, an empty piece otherwise; the four pieces joined by three blanks.
QString HotListAllPhones(const std::array<QString, 4>& phones, const std::array<QString, 4>& types);

// EventCast "ContactInfo": "H-" + home and three blanks, "C-" + cell and three blanks, then the e-mail,
// each only when it is not empty.
QString EventCastContactInfo(const QString& home, const QString& cell, const QString& email);

} // namespace qel::core
