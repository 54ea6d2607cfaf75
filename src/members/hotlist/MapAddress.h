#pragma once

// The map of a household's residence: a map search in the user's browser for the address. The
// address goes into the query percent-encoded as one value, so no character in it (an "&", "#"
// or "?") can add to or change the address that is opened.

#include <QString>
#include <QUrl>

#include <functional>

namespace qel::members {

// The map search page; the address is appended as the value of its "query" parameter.
inline const QString MapSearchPage = QStringLiteral("https://www.openstreetmap.org/search");

struct MapAddress {
    QString address1, address2, city, state, zip;
};

// The text searched for: the street ("address2" when it is filled in, else "address1"), the city
// and "state zip", the empty parts left out.
QString MapSearchText(const MapAddress& address);

// The map search page with the search text as its one query value.
QUrl MapSearchUrl(const MapAddress& address, const QString& searchPage = MapSearchPage);

// Opens the map in the default browser; false when the desktop cannot open it.
bool ShowMap(const QUrl& url);

} // namespace qel::members
