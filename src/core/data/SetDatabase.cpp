/*
 * Opens a data-file set. A local set opens its SQLite dictionary. A network set is read from the
 * server file beside the dictionary and checked against the server this workstation keeps for that
 * folder, using the lookup given to SetKnownServers. It is then opened on the database server with
 * a password from the session cache or from the prompt. The prompt, the session passwords, the
 * lookup and keeper, and the user login are function-local statics, and each is paired with a
 * ProcessState whose callback resets it. When a set opens over a stronger channel than the kept
 * one, the keeper records that channel.
 */
#include "SetDatabase.h"

#include "core/ProgramState.h"
#include "core/schema/NewDataSet.h"
#include "platform/db/Error.h"
#include "platform/db/ServerChannel.h"
#include "platform/db/ServerMessages.h"
#include "platform/text/GuardedFile.h"
#include "platform/text/ProcessState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtDebug>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace qel::core {

using qel::db::ServerAddress;
using qel::db::ValidationError;

namespace SetDatabase {

namespace {

// A handful of "name=value" lines.
constexpr qel::text::FileKind ServerFileKind{"server file", 64 * 1024};

// A function-local static is built on first use, so it does not depend on the order in which other
// files' statics are set up.
PasswordAsker& passwordPrompt()
{
    static PasswordAsker asker;
    return asker;
}

// Passwords given this session, by server and user: asked once, never written anywhere.
QHash<QString, QString>& sessionPasswords()
{
    static QHash<QString, QString> passwords;
    return passwords;
}

KnownServerLookup& knownServers()
{
    static KnownServerLookup lookup;
    return lookup;
}

KnownServerKeeper& serverKeeper()
{
    static KnownServerKeeper keep;
    return keep;
}

// When set, Open uses this address in place of the set's own for a set with userLogins on the same
// host, port and database.
std::optional<ServerAddress>& userLogin()
{
    static std::optional<ServerAddress> login;
    return login;
}

// Each callback puts its state back to empty: no prompt, no cached passwords, no lookup or keeper,
// no user login.
const qel::text::ProcessState passwordPromptState("SetDatabase::SetPasswordPrompt", [] { passwordPrompt() = {}; });
const qel::text::ProcessState sessionPasswordsState("SetDatabase (passwords given this session)",
                                                    [] { sessionPasswords().clear(); });
const qel::text::ProcessState knownServersState("SetDatabase::SetKnownServers", [] {
    knownServers() = {};
    serverKeeper() = {};
});
const qel::text::ProcessState userLoginState("SetDatabase::SetUserLogin", [] { userLogin().reset(); });

// The cache key covers host, port, database and user. For example, host h, port 5432, database d
// and user u give "h:5432/d/u", so another user on the same server is asked separately.
QString serverKey(const ServerAddress& address)
{
    return QStringLiteral("%1:%2/%3/%4").arg(address.host).arg(address.port).arg(address.database, address.user);
}

// The server refused the password given (by the password file or typed).
bool refusedPassword(const qel::db::Error& e)
{
    // Decided by the driver's message text, not by an error code.
    return e.driverMessage().contains(QStringLiteral("password authentication failed"));
}

bool asksForPassword(const qel::db::Error& e)
{
    // Both a missing password and a refused one lead to the prompt in OpenServer.
    return e.driverMessage().contains(QStringLiteral("no password supplied")) || refusedPassword(e);
}

// Where the client library took the password it gave without asking.
QString storedPasswordPlace()
{
    // Checked in this order: the PGPASSWORD environment variable first, then the file PGPASSFILE
    // names, and otherwise the default file.
    if (!qEnvironmentVariableIsEmpty("PGPASSWORD"))
        return QStringLiteral("the PGPASSWORD setting");
    if (!qEnvironmentVariableIsEmpty("PGPASSFILE"))
        return qEnvironmentVariable("PGPASSFILE");
    return QStringLiteral("~/.pgpass");
}

bool sameServer(const ServerAddress& named, const KnownServer& known)
{
    // Only host (ignoring case) and port are compared; database, user and the TLS settings are
    // not.
    return known.host.compare(named.host, Qt::CaseInsensitive) == 0 && known.port == named.port;
}

QString serverChangeMessage(const QString& serverFile, const ServerAddress& named, const std::optional<KnownServer>& known)
{
    const QString file = QDir::toNativeSeparators(serverFile);
    const QString port = QString::number(named.port);
    // With no kept server the message says so and asks for one run of the main program to keep it.
    if (!known)
        return QStringLiteral("This workstation's configuration keeps no database server for the data-file set whose "
                              "server file is \"%1\" (it was made by an older QEL). No password is sent to the database "
                              "server \"%2\" (port %3) that the file names.\r\rStart QEL2009 at this workstation once: it "
                              "keeps the server the file names now. Then start this program again.")
            .arg(file, named.host, port);
    // Database and user come from the file and host, port and TLS from the kept entry, so
    // weakerChannel compares only the channel.
    const ServerAddress kept = KnownServerAddress(named, *known);
    const QString weaker = qel::db::weakerChannel(named, kept)
        ? QStringLiteral(" with %1, a weaker check of the server than this workstation was set up with (%2)")
              .arg(qel::db::channelText(named), qel::db::channelText(kept))
        : QString();
    const QString refusal = QStringLiteral("\r\rNo password is sent to \"%1\" (port %2) until an administrator of the "
                                           "set accepts the change at this workstation.")
                                .arg(named.host, port);
    // Same host and port: the message speaks only of the channel the file names.
    if (sameServer(named, *known))
        return QStringLiteral("The server file \"%1\" of this data-file set names the database server \"%2\" (port %3)%4."
                              "\r\rNothing is sent with %5 until an administrator of the set accepts the change at "
                              "this workstation.")
            .arg(file, named.host, port, weaker, qel::db::channelText(named));
    // A different server: both servers are named, and the refusal sentence is added.
    return QStringLiteral("The server file \"%1\" of this data-file set names the database server \"%2\" (port %3)%4, "
                          "but this workstation was set up with the database server \"%5\" (port %6).")
               .arg(file, named.host, port, weaker, known->host, QString::number(known->port))
        + refusal;
}

// `connection` was just opened on the set in `dictionaryPath`: where its channel proves more of the
// server than the one this workstation keeps (the set's file names a stronger one), the
// workstation keeps that one from now on.
void keepStrongerChannel(const QString& dictionaryPath, const qel::db::Connection& connection)
{
    // Without both a lookup and a keeper, nothing is checked or kept.
    if (!knownServers() || !serverKeeper())
        return;
    // Expects a connection opened on a server, as Open does before calling this.
    const ServerAddress& used = *connection.openedOn().server;
    const QString folder = QFileInfo(dictionaryPath).absolutePath();
    const std::optional<KnownServer> known = knownServers()(folder);
    // Nothing changes unless the kept channel is weaker than the one just used.
    if (!known || !qel::db::weakerChannel(KnownServerAddress(used, *known), used))
        return;
    try {
        // Host and port stay as kept; the effective sslMode and the root certificate of the used
        // address are recorded. A failure only warns, because the connection is already open.
        serverKeeper()(folder, KnownServer{known->host, known->port, qel::db::effectiveSslMode(used.sslMode), used.sslRootCert});
    } catch (const qel::db::Error& e) {
        qWarning().noquote() << "the stronger channel to the set's server could not be kept:" << e.userMessage();
    }
}

} // namespace

// Takes database, user, password and userLogins from `named`, and host, port, sslMode and
// sslRootCert from `known`.
ServerAddress KnownServerAddress(const ServerAddress& named, const KnownServer& known)
{
    ServerAddress address = named;
    address.host = known.host;
    address.port = known.port;
    address.sslMode = known.sslMode;
    address.sslRootCert = known.sslRootCert;
    return address;
}

ServerChangedError::ServerChangedError(const QString& serverFile, const ServerAddress& named,
                                       const std::optional<KnownServer>& known)
    : ValidationError(serverChangeMessage(serverFile, named, known)), serverFile_(serverFile), named_(named), known_(known)
{
    // The error keeps the address without its password.
    named_.password.clear();
}

bool ServerChangedError::moved() const
{
    // False when the host and port match, so the difference lies only in the channel.
    return !known_ || !sameServer(named_, *known_);
}

void SetKnownServers(KnownServerLookup lookup, KnownServerKeeper keep)
{
    knownServers() = std::move(lookup);
    serverKeeper() = std::move(keep);
}

// Without a lookup the file's address is used as it stands.
ServerAddress ServerOfSet(const QString& dictionaryPath)
{
    const QString path = ServerFilePath(dictionaryPath);
    ServerAddress set = ReadServerFile(path);
    if (!knownServers())
        return set;
    const std::optional<KnownServer> known = knownServers()(QFileInfo(dictionaryPath).absolutePath());
    // Refused when no server is kept, the host or port differ, or the file's channel is weaker
    // than the kept one.
    if (!known || !sameServer(set, *known) || qel::db::weakerChannel(set, KnownServerAddress(set, *known)))
        throw ServerChangedError(path, set, known);
    return set;
}

QString PasswordQuestion(const PasswordRequest& request)
{
    QString refusal;
    switch (request.refused) {
    case PasswordRequest::Refused::Nothing: break;
    case PasswordRequest::Refused::Stored:
        refusal = QStringLiteral("The password stored in %1 was refused.\n").arg(storedPasswordPlace());
        break;
    case PasswordRequest::Refused::Typed: refusal = QStringLiteral("The password typed was refused.\n"); break;
    }
    return refusal
        + QStringLiteral("Password of \"%1\" on the database server %2:")
              .arg(request.server.user, qel::db::serverName(request.server));
}

void OpenServer(qel::db::Connection& connection, const ServerAddress& server, qel::db::OpenMode mode)
{
    // The first try uses the given password, else one cached this session; an empty one leaves the
    // client library to find a stored one.
    ServerAddress address = server;
    const QString key = serverKey(address);
    if (address.password.isEmpty())
        address.password = sessionPasswords().value(key);
    PasswordRequest request;
    request.server = server;
    request.server.password.clear();
    try {
        connection.openServer(address, mode);
        return;
    } catch (const qel::db::Error& e) {
        // Other errors, or no prompt set, go straight back to the caller.
        if (!asksForPassword(e) || !passwordPrompt())
            throw;
        if (refusedPassword(e)) {
            // An empty password at the first try means the refused one was stored outside the
            // program; otherwise it was typed, now or earlier this session. The cached copy is
            // dropped so it is not offered again.
            request.refused = address.password.isEmpty() ? PasswordRequest::Refused::Stored : PasswordRequest::Refused::Typed;
            sessionPasswords().remove(key);
        }
    }
    for (int attempt = 1;; ++attempt) {
        const std::optional<QString> password = passwordPrompt()(request);
        // The prompt gives nothing when the user declines.
        if (!password)
            throw qel::db::DatabaseError(
                QStringLiteral("The database server \"%1\" was not connected: no password was given.").arg(address.host),
                {});
        address.password = *password;
        try {
            connection.openServer(address, mode);
            // A password is cached only once the server accepts it.
            sessionPasswords().insert(key, *password);
            return;
        } catch (const qel::db::Error& e) {
            // Any error other than a refused password is rethrown at once, and the refusal on the
            // attempt numbered MaxPasswordAttempts ends the loop.
            if (!refusedPassword(e) || attempt == MaxPasswordAttempts)
                throw;
            request.refused = PasswordRequest::Refused::Typed;
        }
    }
}

bool IsNetwork(const QString& serverConnection)
{
    // Leading and trailing spaces and letter case are ignored.
    return serverConnection.trimmed().compare(Network, Qt::CaseInsensitive) == 0;
}

QString ServerFilePath(const QString& dictionaryPath)
{
    // The server file sits in the same folder as the dictionary.
    return QFileInfo(dictionaryPath).absoluteDir().filePath(ServerFileName);
}

ServerAddress ReadServerFile(const QString& path)
{
    // The read is capped at the 64 KiB limit of ServerFileKind; a failed read throws its message.
    const qel::text::FileRead file = qel::text::readGuardedFile(path, ServerFileKind);
    if (!file)
        throw ValidationError(file.message);
    ServerAddress address;
    // Host starts empty, whatever ServerAddress defaults to, so a file without host= fails the
    // check below.
    address.host.clear();
    for (const QString& raw : QString::fromUtf8(file.bytes).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // A line without "=" gives the whole line as key and an empty value: "host" alone sets an
        // empty host.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Keys ignore case; values are kept as written, trimmed.
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = equals < 0 ? QString() : line.mid(equals + 1).trimmed();
        if (key == QLatin1String("host"))
            address.host = value;
        else if (key == QLatin1String("port")) {
            bool ok = false;
            // Ports outside 1 to 65535, or not a number, are refused.
            address.port = value.toInt(&ok);
            if (!ok || address.port <= 0 || address.port > 65535)
                throw ValidationError(QStringLiteral("The server file \"%1\" names no valid port.").arg(path));
        } else if (key == QLatin1String("database"))
            address.database = value;
        else if (key == QLatin1String("user"))
            address.user = value;
        else if (key == QLatin1String("logins")) {
            // "users" is the only value accepted.
            if (value != QLatin1String("users"))
                throw ValidationError(QStringLiteral("The server file \"%1\" names unknown logins.").arg(path));
            address.userLogins = true;
        } else if (key == QLatin1String("sslmode")) {
            if (!qel::db::isSslMode(value))
                throw ValidationError(QStringLiteral("The server file \"%1\" names an unknown sslmode.").arg(path));
            address.sslMode = value;
        } else if (key == QLatin1String("sslrootcert"))
            address.sslRootCert = value;
        // Anything else (a password above all) is not read.
    }
    // Port is not required; without a port= line it keeps ServerAddress's own value.
    if (address.host.isEmpty() || address.database.isEmpty() || address.user.isEmpty())
        throw ValidationError(
            QStringLiteral("The server file \"%1\" must name the host, the database and the user.").arg(path));
    return address;
}

std::unique_ptr<qel::text::FileReplacement> PrepareServerFile(const QString& path, const ServerAddress& address)
{
    // The file holds the header, then host, port, database and user. Lines for sslmode,
    // sslrootcert and logins follow only when they are set.
    QString text = QStringLiteral("# The database server of this data-file set. Passwords belong in the user's\n"
                                  "# password file (~/.pgpass), never here.\n");
    text += QStringLiteral("host=%1\nport=%2\ndatabase=%3\nuser=%4\n")
                .arg(address.host)
                .arg(address.port)
                .arg(address.database, address.user);
    if (!address.sslMode.isEmpty())
        text += QStringLiteral("sslmode=%1\n").arg(address.sslMode);
    if (!address.sslRootCert.isEmpty())
        text += QStringLiteral("sslrootcert=%1\n").arg(address.sslRootCert);
    if (address.userLogins)
        text += QStringLiteral("# Each user logs in with a login of their own; the user above owns the tables.\n"
                               "logins=users\n");
    // The text is written but not committed; WriteServerFile commits at once, and another caller
    // holding the object decides when.
    auto file = std::make_unique<qel::text::FileReplacement>(path, ServerFileKind);
    const QByteArray bytes = text.toUtf8();
    if (!file->write(bytes.constData(), bytes.size()))
        throw ValidationError(file->error());
    return file;
}

void WriteServerFile(const QString& path, const ServerAddress& address)
{
    const std::unique_ptr<qel::text::FileReplacement> file = PrepareServerFile(path, address);
    if (!file->commit())
        throw ValidationError(file->error());
}

bool Exists(const QString& dictionaryPath, const QString& serverConnection)
{
    return !MissingReason(dictionaryPath, serverConnection);
}

std::optional<QString> MissingReason(const QString& dictionaryPath, const QString& serverConnection)
{
    // A network set needs its server file; a local set needs the dictionary itself.
    const QString path = IsNetwork(serverConnection) ? ServerFilePath(dictionaryPath) : dictionaryPath;
    struct stat st {};
    // Only a regular file counts: a folder at that path is reported as missing.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode))
        return std::nullopt;
    // The folder holding it, searched for it: a folder the user may not search hides the file.
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray nativeFolder = QFile::encodeName(folder);
    // When stat of the folder fails, only EACCES counts as unreadable (a missing folder falls
    // through to "no file"). When it succeeds, a folder the user may not search (no X_OK) counts
    // as unreadable.
    if (::stat(nativeFolder.constData(), &st) != 0 ? errno == EACCES : ::access(nativeFolder.constData(), X_OK) != 0) {
        // errno is taken at once, before building strings can change it.
        const int why = errno;
        return QStringLiteral("The QEL data folder\r\r%1\r\rcannot be read: %2.")
            .arg(QDir::toNativeSeparators(folder), qel::text::errnoText(why));
    }
    return QStringLiteral("There is no QEL data file at\r\r%1").arg(QDir::toNativeSeparators(path));
}

FolderHolds SetInFolder(const QString& dataFolder)
{
    const QDir folder(dataFolder);
    // Both names are checked, so a folder holding both can be told apart from one holding either.
    const bool local = QFileInfo(folder.filePath(QString::fromLatin1(DataDictionaryFileName))).isFile();
    const bool server = QFileInfo(folder.filePath(ServerFileName)).isFile();
    if (local && server)
        return FolderHolds::BothFiles;
    return local ? FolderHolds::LocalSet : server ? FolderHolds::ServerSet : FolderHolds::Nothing;
}

QString BothFilesMessage(const QString& dataFolder)
{
    return QStringLiteral("The data folder\r%1\rholds both \"%2\" (the tables of a set kept in that folder) and \"%3\" "
                          "(naming a set on a database server), so it is not clear which set the workstations "
                          "use. Neither is opened. Move the file that does not belong to the office's set out of "
                          "the folder, then start again.")
        .arg(QDir::toNativeSeparators(dataFolder), QString::fromLatin1(DataDictionaryFileName), ServerFileName);
}

void Open(qel::db::Connection& connection, const QString& dictionaryPath, const QString& serverConnection,
          qel::db::OpenMode mode)
{
    const QString folder = QFileInfo(dictionaryPath).absolutePath();
    // A folder holding both files is refused before any connection is tried.
    if (SetInFolder(folder) == FolderHolds::BothFiles)
        throw ValidationError(BothFilesMessage(folder));
    if (IsNetwork(serverConnection)) {
        const ServerAddress set = ServerOfSet(dictionaryPath);
        const std::optional<ServerAddress>& user = userLogin();
        // The user's own login is used only when the set declares userLogins and host, port and
        // database match exactly. Otherwise the set's own user connects, with the password steps
        // of OpenServer.
        if (set.userLogins && user && user->host == set.host && user->port == set.port && user->database == set.database)
            connection.openServer(*user, mode);
        else
            OpenServer(connection, set, mode);
        // Only after a network open, since it reads the server the connection used.
        keepStrongerChannel(dictionaryPath, connection);
    } else
        connection.openSqlite(dictionaryPath, mode);
}

void OpenCurrent(qel::db::Connection& connection, qel::db::OpenMode mode)
{
    // Opens the set in use, as named by the program state.
    Open(connection, Program().DictionaryPath, Program().CurrentServerConnection, mode);
}

void Open(qel::db::Connection& connection, const QString& dictionaryPath, qel::db::OpenMode mode)
{
    // The dictionary is given, but the server connection is the program's current one.
    Open(connection, dictionaryPath, Program().CurrentServerConnection, mode);
}

std::optional<ServerAddress> UserLoginServer(const QString& dictionaryPath, const QString& serverConnection)
{
    if (!IsNetwork(serverConnection))
        return std::nullopt;
    // May throw ServerChangedError, as Open would for the same set.
    ServerAddress set = ServerOfSet(dictionaryPath);
    if (!set.userLogins)
        return std::nullopt;
    return set;
}

void SetUserLogin(std::optional<ServerAddress> login)
{
    // Storing nothing makes Open connect with the set's own user again.
    userLogin() = std::move(login);
}

const std::optional<ServerAddress>& UserLogin()
{
    return userLogin();
}

void SetPasswordPrompt(PasswordAsker asker)
{
    passwordPrompt() = std::move(asker);
}

} // namespace SetDatabase

} // namespace qel::core
