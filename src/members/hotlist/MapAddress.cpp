/*
 * Turns a household's address into a one-line search text and appends it, percent-encoded, as the
 * query value of the map search page. It then asks the desktop to open the resulting URL.
 */
#include "members/hotlist/MapAddress.h"

#include <QDesktopServices>
#include <QStringList>

namespace qel::members {

QString MapSearchText(const MapAddress& address)
{
    QStringList parts;
    // A blank address2 falls back to address1. For example, "  " in address2 uses address1.
    const QString street = address.address2.trimmed().isEmpty() ? address.address1 : address.address2;
    // Trimming after joining drops the space when one side is empty: state "" with zip "12345"
    // gives "12345".
    const QString stateZip = (address.state.trimmed() + QLatin1Char(' ') + address.zip.trimmed()).trimmed();
    for (const QString& part : {street.trimmed(), address.city.trimmed(), stateZip})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral(", "));
}

QUrl MapSearchUrl(const MapAddress& address, const QString& searchPage)
{
    // Any query or fragment already on the page is dropped, so "query" is the URL's only
    // parameter.
    QByteArray encoded = QUrl(searchPage).toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment);
    encoded += "?query=" + QUrl::toPercentEncoding(MapSearchText(address));
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

bool ShowMap(const QUrl& url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace qel::members
