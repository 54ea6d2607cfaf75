/*
 * Handles a set whose server file names a different server or a weaker channel than the one this
 * workstation keeps. It explains the change and, where the program may keep servers, asks whether
 * to accept it. An administrator must then log in on the kept server; only after that is the named
 * server recorded for the set's folder. The administrator's login never goes to the named address.
 * An unreachable server or any other database error ends with a message and nothing is kept.
 */
#include "core/login/ServerChangeAcceptance.h"

#include "core/ProgramState.h"
#include "core/config/KnownSetServers.h"
#include "core/login/LoginAttempts.h"
#include "core/users/DataSetUsers.h"
#include "core/users/GroupRights.h"
#include "core/users/ServerLogin.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ServerChannel.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QFileInfo>

namespace qel::core {

namespace {

// An administrator's login on `known`, the server this workstation keeps, as the set would take it.
std::optional<AcceptedLogin> administratorOn(const qel::db::ServerAddress& known, const LoginPrompt& prompt,
                                             const std::function<void()>& showInvalid, const QString& caption)
{
    std::optional<AcceptedLogin> login;
    // With user logins on the kept server, the server itself checks the name and password.
    // Otherwise the set's users' dictionary is read over a read-only connection to that server.
    if (known.userLogins) {
        login = AskForLogin([&known](const QString& name, const QString& password) {
            return CheckServerLogin(known, name, password);
        }, prompt, showInvalid, caption);
    } else {
        qel::db::Connection owner;
        // The kept address is opened, not the named one, so a typed password goes only to the
        // server this workstation already keeps.
        SetDatabase::OpenServer(owner, known, qel::db::OpenMode::ReadOnly);
        const DataSetUsers users(owner);
        login = AskForLogin([&users](const QString& name, const QString& password) { return users.verifyLogin(name, password); },
                            prompt, showInvalid, caption);
    }
    // An accepted login is not enough on its own: its group must be allowed to change everything.
    // Otherwise the attempt ends with a warning and nothing is kept.
    if (login && !MayChangeEverything(RightsOfGroup(login->group))) {
        qel::ui::prompts().warning(caption, QStringLiteral("Only an administrator of the data-file set may accept "
                                                           "another database server. Nothing was changed."));
        return std::nullopt;
    }
    return login;
}

} // namespace

bool AcceptChangedServer(const SetDatabase::ServerChangedError& change, const LoginPrompt& prompt,
                         const std::function<void()>& showInvalid, const QString& caption)
{
    const qel::db::ServerAddress& named = change.named();
    // When no known server exists, or the program may not keep servers, the change is only
    // explained. The hint about an administrator accepting it is added only when a known server
    // exists.
    if (!change.known() || !MayKeepServersOfSets()) {
        qel::ui::prompts().warning(caption, change.userMessage()
                                                + (change.known() ? QStringLiteral("\r\rAn administrator accepts the "
                                                                                   "change in QEL2009 at this workstation.")
                                                                  : QString()));
        return false;
    }
    // Every step below that sends anything uses this address, built from both the named address
    // and the known entry.
    const qel::db::ServerAddress known = SetDatabase::KnownServerAddress(named, *change.known());
    // A moved set is described by host and port. Otherwise the change is one of channel, so the
    // question names the two channels instead.
    const QString question =
        change.userMessage()
        + (change.moved()
               ? QStringLiteral("\r\rAn administrator of the set may accept \"%1\" now by logging in on \"%2\" (port "
                                "%3), the server this workstation was set up with; nothing is sent to \"%1\". Accept the "
                                "change?")
                     .arg(named.host, known.host, QString::number(known.port))
               : QStringLiteral("\r\rAn administrator of the set may accept it now by logging in over %1, as this "
                                "workstation was set up; nothing is sent with %2. Accept the change?")
                     .arg(qel::db::channelText(known), qel::db::channelText(named)));
    // Answering No leaves everything as it was.
    if (!qel::ui::prompts().askYesNo(caption, question, qel::ui::MessageKind::Warning))
        return false;
    try {
        // A cancelled, refused or non-administrator login returns false before anything is kept.
        if (!administratorOn(known, prompt, showInvalid, caption))
            return false;
        // The named host, port and channel settings are kept under the folder that holds the
        // server file.
        KeepServerOfSet(QFileInfo(change.serverFile()).absolutePath(),
                        {named.host, named.port, named.sslMode, named.sslRootCert});
    } catch (const qel::db::UnreachableError& e) {
        // If the kept server cannot be reached, no administrator can prove themselves here. The
        // message explains how to set the workstation up anew, naming the host if the set moved
        // and the channel otherwise.
        qel::ui::prompts().warning(
            caption, QStringLiteral("%1\r\rSo the change cannot be accepted at this workstation. If the set has moved to "
                                    "%2 for good, set this workstation up for it anew: close QEL, move the file "
                                    "\"QEL Configuration.ADT\" out of the folder \"%3\", start QEL2009 there "
                                    "and choose \"Create Configuration File Only\".")
                         .arg(e.userMessage(),
                              change.moved() ? QStringLiteral("\"%1\"").arg(named.host) : qel::db::channelText(named),
                              QDir::toNativeSeparators(Program().SystemDir.str())));
        return false;
    } catch (const qel::db::Error& e) {
        // Any other database error is shown as it is, and nothing is kept.
        qel::ui::showError(caption, e);
        return false;
    }
    qel::ui::prompts().information(caption, QStringLiteral("This workstation now logs in to the database server \"%1\" "
                                                           "(port %2) with %3 for this data-file set.")
                                                .arg(named.host, QString::number(named.port),
                                                     qel::db::channelText(named)));
    // True tells the caller to open the set afresh with the newly kept server.
    return true;
}

} // namespace qel::core
