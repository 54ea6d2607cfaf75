#pragma once

// The one way to open a data-file set's database. A "Local" set keeps its tables in the SQLite file
// "QEL2009.ADD" of its data folder; a "Network" set keeps them on a database server named by the
// text file "QEL Server.txt" in its data folder (host, port, database, user and optionally sslmode
// and sslrootcert, one "key=value" a line; never a password: the client library's password file
// supplies it, or the user is asked and the answer is kept only for the session). Nothing else of
// the program names an engine.

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qel::text {
class FileReplacement;
}

namespace qel::core::SetDatabase {

inline const QString Network = QStringLiteral("Network");
inline const QString ServerFileName = QStringLiteral("QEL Server.txt");

// Whether a ServerConnection value names a server set (anything else is a local one).
bool IsNetwork(const QString& serverConnection);

// The server file of the set whose dictionary file is `dictionaryPath` (DataPath + "QEL2009.ADD").
QString ServerFilePath(const QString& dictionaryPath);
// Reads a server file; throws qel::db::ValidationError with a message naming the fault.
qel::db::ServerAddress ReadServerFile(const QString& path);
// Writes a server file (no password, whatever `address` carries).
void WriteServerFile(const QString& path, const qel::db::ServerAddress& address);
// The same in two steps: the file is written beside its name now, and put in its place by the
// replacement's commit() (a step that needs no room on the disk); dropped uncommitted, nothing
// changes. Throws qel::db::ValidationError when it cannot be written.
std::unique_ptr<qel::text::FileReplacement> PrepareServerFile(const QString& path, const qel::db::ServerAddress& address);

// The database server a workstation joined a set on, as its own configuration keeps it, with the
// channel it joined over: a typed password goes to no other server, nor over a channel that proves
// less of it, whatever the set's server file (which every workstation may write) says later.
struct KnownServer {
    QString host;
    int port = 0;
    QString sslMode;     // as the client library takes it ("prefer" where the file named none)
    QString sslRootCert; // empty: none named
};
// `named` (a set's server file) as it goes to the server this workstation keeps, over its channel.
qel::db::ServerAddress KnownServerAddress(const qel::db::ServerAddress& named, const KnownServer& known);
// The server this workstation keeps for the set in `dataFolder`; nothing when it keeps none.
using KnownServerLookup = std::function<std::optional<KnownServer>(const QString& dataFolder)>;
// Keeps `server` for the set in `dataFolder`: its file names a stronger channel than the one kept,
// over which the set was just opened.
using KnownServerKeeper = std::function<void(const QString& dataFolder, const KnownServer& server)>;
// Installed by the programs (`keep` by those that may write their configuration); unset (the
// tools, which never ask for a password), a server file is taken as it stands.
void SetKnownServers(KnownServerLookup lookup, KnownServerKeeper keep = {});

// A set's server file names another server than the one this workstation keeps for the set, or
// a weaker channel to it (or the workstation keeps none): refused before anything is sent to it.
class ServerChangedError : public qel::db::ValidationError {
public:
    ServerChangedError(const QString& serverFile, const qel::db::ServerAddress& named,
                       const std::optional<KnownServer>& known);
    const QString& serverFile() const { return serverFile_; }
    // What the server file names (never with a password).
    const qel::db::ServerAddress& named() const { return named_; }
    const std::optional<KnownServer>& known() const { return known_; }
    // The file names another host or port than the one kept (else only a weaker channel).
    bool moved() const;

private:
    QString serverFile_;
    qel::db::ServerAddress named_;
    std::optional<KnownServer> known_;
};

// The server file of the set whose dictionary file is `dictionaryPath`, read and held against the
// server this workstation keeps for the set; throws ServerChangedError when they differ or the
// file's channel is weaker.
qel::db::ServerAddress ServerOfSet(const QString& dictionaryPath);

// Whether the set's database is there to open: the dictionary file, or the server file.
bool Exists(const QString& dictionaryPath, const QString& serverConnection);
// Why it is not: the file is missing, or its data folder cannot be read and why (a user kept out
// of the folder is not told that the file is missing). Nothing when it is there. The message ends
// where a caller adds what follows ("The QEL program will be ended.").
std::optional<QString> MissingReason(const QString& dictionaryPath, const QString& serverConnection);

// The set a data folder holds by its files. Both files make no one set: which of the two the
// workstations use cannot be told, so none is opened.
enum class FolderHolds { Nothing, LocalSet, ServerSet, BothFiles };
FolderHolds SetInFolder(const QString& dataFolder);
// Why a folder that holds both files is not opened.
QString BothFilesMessage(const QString& dataFolder);

// Opens the set's database on `connection`, a server set only on the server this workstation
// keeps for it (see ServerOfSet). A server that asks for a password the password file
// does not give, or refuses the one it gives, is answered through PasswordPrompt when one is
// installed; a refused answer is asked again up to MaxPasswordAttempts times. A folder that holds
// both files is refused (ValidationError).
void Open(qel::db::Connection& connection, const QString& dictionaryPath, const QString& serverConnection,
          qel::db::OpenMode mode = qel::db::OpenMode::ReadWrite);
// Opens a server, asking for its password as Open does.
void OpenServer(qel::db::Connection& connection, const qel::db::ServerAddress& address,
                qel::db::OpenMode mode = qel::db::OpenMode::ReadWrite);
// The server file of the set whose dictionary file is `dictionaryPath`, when it is a set on a
// server whose users log in with logins of their own; nothing for any other set.
std::optional<qel::db::ServerAddress> UserLoginServer(const QString& dictionaryPath, const QString& serverConnection);
// The login every later opening of a set with user logins goes in with (the address of a user's
// own login, with its password) until it is set again; nothing: the set's owner login, as its
// server file names it (before a login, and for an administrator). Kept only while the program
// runs.
void SetUserLogin(std::optional<qel::db::ServerAddress> login);
// The set in use: DictionaryPath by CurrentServerConnection.
void OpenCurrent(qel::db::Connection& connection, qel::db::OpenMode mode = qel::db::OpenMode::ReadWrite);
// The set whose dictionary file is `dictionaryPath`, by CurrentServerConnection (the windows that
// work on the set in use are handed its dictionary path).
void Open(qel::db::Connection& connection, const QString& dictionaryPath,
          qel::db::OpenMode mode = qel::db::OpenMode::ReadWrite);

// A server's password question: which server, port, database and login it is for, and what
// became of the password tried before it.
struct PasswordRequest {
    enum class Refused {
        Nothing, // the server asked and no password was at hand
        Stored,  // the password of the user's password file (or PGPASSWORD) was refused
        Typed,   // the password typed was refused
    };
    qel::db::ServerAddress server; // never with a password
    Refused refused = Refused::Nothing;
};
// What the question says.
QString PasswordQuestion(const PasswordRequest& request);
// A refused password is asked for again, at most this many times, as a user's login is.
inline constexpr int MaxPasswordAttempts = 3;

// Asks for the password `request` describes; nothing when the user cancels. Unset: no asking.
using PasswordAsker = std::function<std::optional<QString>(const PasswordRequest& request)>;
void SetPasswordPrompt(PasswordAsker asker);

} // namespace qel::core::SetDatabase
