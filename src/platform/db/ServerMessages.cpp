/*
 * Recognises database driver error texts by case-insensitive substrings and turns them into
 * messages for users. The is… predicates classify a driver text, and the message builders name the
 * server, user or waiting work. serverFailureMessage tries its causes in a fixed order, and the
 * first text that matches decides the message, so the order matters when a driver text contains
 * more than one pattern.
 */
#include "platform/db/ServerMessages.h"

#include "platform/db/ServerAddress.h"

#include <QRegularExpression>
#include <QStringList>

#include <initializer_list>

namespace qel::db {

namespace {

bool mentions(const QString& text, std::initializer_list<const char*> parts)
{
    // Matches any one of the parts anywhere in the text, ignoring case; an empty list never
    // matches.
    for (const char* part : parts)
        if (text.contains(QLatin1String(part), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

const QString TimeLimitMessage =
    QStringLiteral("The database server ended this work: it ran longer than your user group may keep the server "
                   "busy. Nothing of it was saved.");

bool isPastTimeLimit(const QString& driverText)
{
    return mentions(driverText, {"canceling statement due to statement timeout"});
}

QString lockWaitMessage(int waitedMs, const QStringList& holders)
{
    const QString waited = QStringLiteral("This was not done: a table or row it needs was still in use after a wait of %1 seconds")
                               .arg(waitedMs / 1000);
    if (holders.isEmpty())
        return waited + QStringLiteral(". Nothing was changed; please try again in a moment.");
    // The holders' names go one per line, with lines separated by '\r'.
    return waited + QStringLiteral(", by work not yet finished of:\r") + holders.join(QLatin1Char('\r'))
         + QStringLiteral("\rNothing was changed. Ask them to finish or close what they are doing, then try again.");
}

QString missingRightMessage(const QString& driverText)
{
    // Captures the kind and name of the object: "permission denied for table Individuals" gives
    // "the table Individuals". Without that form, the message names no object.
    static const QRegularExpression named(QStringLiteral("permission denied for (\\w+) ([^\\s]+)"));
    const QRegularExpressionMatch match = named.match(driverText);
    if (!match.hasMatch())
        return QStringLiteral("The database server refused this: your user group has no right to it.");
    return QStringLiteral("The database server refused this: your user group has no right to the %1 %2.")
        .arg(match.captured(1), match.captured(2));
}

const QString BusyMessage =
    QStringLiteral("Another workstation held the data too long, so this was not done and nothing was saved. "
                   "Please try again in a moment.");

QString serverFailureMessage(const QString& host, const QString& user, const QString& database, const QString& driverText)
{
    // Name resolution comes first, so a host that cannot be found is reported as such and not as
    // an unreachable server.
    if (mentions(driverText, {"could not translate host name", "Name or service not known",
                              "nodename nor servname", "Temporary failure in name resolution"}))
        return QStringLiteral("The database server \"%1\" was not found: no computer of that name is known on the "
                              "network. Check the server named in \"QEL Server.txt\".")
            .arg(host);
    // This is checked before the general encryption patterns, so a refusal over channel binding
    // gets its own message.
    if (mentions(driverText, {"channel binding", "authentication method requirement"}))
        return QStringLiteral("The database server \"%1\" asked for the password without proving that it knows it, "
                              "so no password was sent. Another computer may have taken the server's place on the "
                              "network: tell the server's administrator.")
            .arg(host);
    if (mentions(driverText, {"SSL", "TLS", "certificate", "GSSAPI encryption"}))
        return QStringLiteral("A secure (TLS) connection to the database server \"%1\" could not be made: the server "
                              "and this workstation do not agree on encryption or the server's certificate.")
            .arg(host);
    // This test is case-sensitive, unlike mentions(), and needs both parts; it comes before the
    // login checks.
    if (driverText.contains(QLatin1String("database \"")) && driverText.contains(QLatin1String("does not exist")))
        return QStringLiteral("The database server \"%1\" has no database \"%2\".").arg(host, database);
    if (isLoginRefused(driverText))
        return QStringLiteral("The database server \"%1\" refused the login of \"%2\" to the database \"%3\": the "
                              "user name or the password is wrong, or the server does not let this workstation into "
                              "that database.")
            .arg(host, user, database);
    // A timeout is only named once the login patterns have not matched.
    if (mentions(driverText, {"timeout expired", "timed out"}))
        return QStringLiteral("The database server \"%1\" did not answer in time: it may be overloaded, or the "
                              "network to it is down.")
            .arg(host);
    // A text that matches no pattern ends here.
    return QStringLiteral("The database server \"%1\" could not be reached: it is not running, or the network or a "
                          "firewall stops the connection.")
        .arg(host);
}

QString serverName(const ServerAddress& server)
{
    // Example: host db1, port 5432, database Parish gives "db1" (port 5432, database "Parish"),
    // with the quotes.
    return QStringLiteral("\"%1\" (port %2, database \"%3\")").arg(server.host).arg(server.port).arg(server.database);
}

QString connectionLostWhilePrintingMessage(const QString& server)
{
    return QStringLiteral("The connection to the database server %1 was lost while the printout was reading its "
                          "data: the server stopped or the network to it went down. Nothing was printed and nothing "
                          "was changed. The program connects again as soon as the server answers; then print again.")
        .arg(server);
}

QString connectionLostMessage(const ServerAddress& server)
{
    return QStringLiteral("The connection to the database server %1 was lost: the server stopped or the network "
                          "to it went down. What was being saved was not saved. The program connects again as soon "
                          "as the server answers.")
        .arg(serverName(server));
}

QString stillUnreachableMessage(const ServerAddress& server)
{
    return QStringLiteral("The database server %1 could not be reached, so this was not done. The program "
                          "connects again as soon as the server answers.")
        .arg(serverName(server));
}

QString loginRefusedAgainMessage(const ServerAddress& server)
{
    return QStringLiteral("The database server %1 no longer lets this login in: an administrator may have removed "
                          "this user or changed their password. This was not done; close the program and log in "
                          "again.")
        .arg(serverName(server));
}

bool isLoginRefused(const QString& driverText)
{
    // "role \"" matches any driver text that names a role in quotes, so it is counted as a refused
    // login.
    return mentions(driverText, {"password authentication failed", "no password supplied", "authentication failed",
                                 "pg_hba.conf", "role \"", "permission denied"});
}

bool isConnectionLost(const QString& driverText)
{
    return mentions(driverText, {"server closed the connection", "no connection to the server",
                                 "terminating connection", "could not send data", "could not receive data",
                                 "connection to server was lost", "Connection reset", "Broken pipe"});
}

bool isSessionEndedBeforeStatement(const QString& driverText)
{
    // Every pattern here is also in isConnectionLost, so a text it accepts is also a lost
    // connection.
    return mentions(driverText, {"terminating connection", "no connection to the server", "could not send data",
                                 "Broken pipe"});
}

bool isBusy(const QString& driverText)
{
    // These texts come from an SQLite store, not from the server: a lock held by another writer.
    return mentions(driverText, {"database is locked", "database table is locked", "SQLITE_BUSY"});
}

} // namespace qel::db
