/*
 * Builds mailto: URLs with each address percent-encoded except "@". Both open functions share one
 * opener: the function set by SetMailOpener when there is one, otherwise the desktop.
 */
#include "members/lookup/MailMessage.h"

#include <QDesktopServices>

namespace qel::members {

namespace {

std::function<bool(const QUrl&)>& opener()
{
    // Empty until SetMailOpener is called; an empty function means the desktop.
    static std::function<bool(const QUrl&)> current;
    return current;
}

} // namespace

QUrl MailToUrl(const QString& address)
{
    // The address is trimmed first; for example, " a b@x " becomes "mailto:a%20b@x".
    const QByteArray encoded = QUrl::toPercentEncoding(address.trimmed(), "@");
    return QUrl(QStringLiteral("mailto:") + QString::fromLatin1(encoded), QUrl::StrictMode);
}

QUrl MailToBlindCopiesUrl(const QStringList& addresses)
{
    QStringList encoded;
    // Blank entries are skipped: {"a@x", " ", "b@y"} gives "mailto:?bcc=a@x,b@y".
    for (const QString& address : addresses)
        if (!address.trimmed().isEmpty())
            encoded << QString::fromLatin1(QUrl::toPercentEncoding(address.trimmed(), "@"));
    return QUrl(QStringLiteral("mailto:?bcc=") + encoded.join(QLatin1Char(',')), QUrl::StrictMode);
}

namespace {

bool openMailUrl(const QUrl& url)
{
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

} // namespace

bool OpenNewMailMessageToBlindCopies(const QStringList& addresses)
{
    return openMailUrl(MailToBlindCopiesUrl(addresses));
}

bool OpenNewMailMessage(const QString& address)
{
    return openMailUrl(MailToUrl(address));
}

void SetMailOpener(std::function<bool(const QUrl&)> replacement)
{
    opener() = std::move(replacement);
}

} // namespace qel::members
