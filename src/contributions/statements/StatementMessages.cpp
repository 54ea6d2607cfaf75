/*
 * Reads and writes the statement messages, each a file in the data folder named by
 * MessageFileName, through the guarded-file helpers with a one-megabyte limit. Reading decodes the
 * bytes and joins the plain-text lines with "\n". Writing first asks StatementMessageRefusal
 * whether the connection's group may post to ContribRecords. It then compares the file's current
 * text with the text the editor showed, and only then replaces the file with the text's lines
 * encoded as ANSI. MessageEditorCaption also names the message in the changed-elsewhere refusal.
 */
#include "contributions/statements/StatementMessages.h"

#include "platform/db/Connection.h"
#include "platform/db/Permissions.h"
#include "platform/text/GuardedFile.h"
#include "platform/text/PlainText.h"
#include "platform/db/ChangedElsewhere.h"

#include <QDir>

namespace qel::contributions {

namespace {

// Far more than the editor lets anyone type; a larger file is not a message.
constexpr qel::text::FileKind StatementMessageFile{"message file", 1024 * 1024};

// The read and the replace both build their path here, so they always address the same file.
QString pathOf(const QString& folder, StatementMessage message)
{
    return QDir(folder).filePath(MessageFileName(message));
}

} // namespace

QString MessageFileName(StatementMessage message)
{
    switch (message) {
    case StatementMessage::Contribution: return QStringLiteral("QELContribMessage.ZRV");
    case StatementMessage::Pledge: return QStringLiteral("QELContribPledgeMessage.ZRV");
    case StatementMessage::MultiYearPledge: return QStringLiteral("QELMultiYearPledgeMessage.ZRV");
    }
    // A value outside the three cases gets an empty name.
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
    // The size limit of StatementMessageFile applies to the read, so an oversized file comes back
    // as a failure rather than as bytes.
    const qel::text::FileRead read = qel::text::readGuardedFile(pathOf(folder, message), StatementMessageFile);
    // A message never saved has no file yet and reads as blank, not as an error.
    if (read.missing())
        return QString();
    // `error` may be null; the failure is still signalled by the empty optional.
    if (!read) {
        if (error)
            *error = read.message;
        return std::nullopt;
    }
    // The editor gets "\n" line ends whatever line ends the file holds.
    return qel::text::plainTextLines(qel::text::decodePlainText(read.bytes)).join(QLatin1Char('\n'));
}

std::optional<QString> StatementMessageRefusal(const qel::db::Connection& connection)
{
    if (qel::db::MayPost(connection, QStringLiteral("ContribRecords"), {}))
        return std::nullopt;
    return QStringLiteral("Your user group may not change the statement messages.\rThe message was not saved and "
                          "keeps its old text.");
}

std::optional<QString> WriteStatementMessage(const qel::db::Connection& connection, const QString& folder,
                                             StatementMessage message, const QString& text,
                                             const std::optional<QString>& shown, std::optional<QString>* stored)
{
    // The refusal comes before any read or write, so a group that may not post leaves the file
    // untouched.
    if (std::optional<QString> refusal = StatementMessageRefusal(connection))
        return refusal;
    // A file that cannot be read now holds nothing to keep: the text is written as typed.
    if (const std::optional<QString> now = shown ? ReadStatementMessage(folder, message, nullptr) : std::nullopt;
        now && *now != *shown) {
        // Changed elsewhere: kept when this editor left it as shown, or made the same here.
        if (text == *shown || text == *now)
            return std::nullopt;
        // The caller can then show the text that is stored now in place of what it showed.
        if (stored)
            *stored = *now;
        // An empty text is named by qel::db::emptyWords() in the message rather than left blank.
        const auto words = [](const QString& value) { return value.isEmpty() ? qel::db::emptyWords() : value; };
        // The caption without "Edit " names the message: "Edit Contributions Pledge Message"
        // becomes "Contributions Pledge Message".
        return qel::db::changedElsewhereMessage(MessageEditorCaption(message).remove(QStringLiteral("Edit ")),
                                                QStringLiteral("window"), words(*now), words(*shown));
    }
    // The text is split into lines again and written as ANSI lines, the format the header gives
    // for these files.
    const QByteArray bytes = qel::text::ansiLines(qel::text::plainTextLines(text));
    // On failure replaceGuardedFile gives its reason, and the old file stays as it was.
    if (const std::optional<QString> error =
            qel::text::replaceGuardedFile(pathOf(folder, message), bytes, StatementMessageFile))
        return *error + QStringLiteral("\rIt keeps its old text.");
    return std::nullopt;
}

} // namespace qel::contributions
