#include "contributions/statements/StatementMessages.h"

#include "platform/text/PlainText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Far more than the editor lets anyone type; a larger file is not a message.
constexpr qint64 MaxMessageFileSize = 1 << 20;

QString pathOf(const QString& folder, StatementMessage message)
{
    return QDir(folder).filePath(MessageFileName(message));
}

QString readError(const QString& path, const QString& why)
{
    return QStringLiteral("The message file\r%1\rcannot be read: %2").arg(QDir::toNativeSeparators(path), why);
}

} // namespace

QString MessageFileName(StatementMessage message)
{
    switch (message) {
    case StatementMessage::Contribution: return QStringLiteral("QELContribMessage.ZRV");
    case StatementMessage::Pledge: return QStringLiteral("QELContribPledgeMessage.ZRV");
    case StatementMessage::MultiYearPledge: return QStringLiteral("QELMultiYearPledgeMessage.ZRV");
    }
    return {};
}

QString MessageEditorCaption(StatementMessage message)
{
    switch (message) {
    case StatementMessage::Contribution: return QStringLiteral("Edit Contributions Statement Message");
    case StatementMessage::Pledge: return QStringLiteral("Edit Contributions Pledge Message");
    case StatementMessage::MultiYearPledge: return QStringLiteral("Edit Multi-Year Pledge Message");
    }
    return {};
}

std::optional<QString> ReadStatementMessage(const QString& folder, StatementMessage message, QString* error)
{
    const QString path = pathOf(folder, message);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return QString();
    const auto fail = [&](const QString& why) -> std::optional<QString> {
        if (error)
            *error = readError(path, why);
        return std::nullopt;
    };
    if (!info.isFile())
        return fail(QStringLiteral("it is not a file."));
    if (info.size() > MaxMessageFileSize)
        return fail(QStringLiteral("it is too large to be a message."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const QByteArray bytes = file.read(MaxMessageFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return qel::text::plainTextLines(qel::text::decodePlainText(bytes)).join(QLatin1Char('\n'));
}

std::optional<QString> WriteStatementMessage(const QString& folder, StatementMessage message, const QString& text)
{
    const QString path = pathOf(folder, message);
    const auto failure = [&](const QString& why) {
        return QStringLiteral("The message file\r%1\rcould not be written: %2\rIt keeps its old text.")
            .arg(QDir::toNativeSeparators(path), why);
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(file.errorString());
    const QByteArray bytes = qel::text::ansiLines(qel::text::plainTextLines(text));
    if (file.write(bytes) != bytes.size() || !file.commit())
        return failure(file.errorString());
    return std::nullopt;
}
