#include "members/lookup/MailMessage.h"

#include <QDesktopServices>

namespace {

std::function<bool(const QUrl&)>& opener()
{
    static std::function<bool(const QUrl&)> current;
    return current;
}

} // namespace

QUrl MailToUrl(const QString& address)
{
    const QByteArray encoded = QUrl::toPercentEncoding(address.trimmed(), "@");
    return QUrl(QStringLiteral("mailto:") + QString::fromLatin1(encoded), QUrl::StrictMode);
}

bool OpenNewMailMessage(const QString& address)
{
    const QUrl url = MailToUrl(address);
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

void SetMailOpener(std::function<bool(const QUrl&)> replacement)
{
    opener() = std::move(replacement);
}
