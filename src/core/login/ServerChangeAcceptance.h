#pragma once

// A set's server file names another database server than the one this workstation joined the set
// on, or a weaker channel to it. Nothing is sent to that server, nor over that channel, until an
// administrator of the set accepts it at this workstation, proving to be one on the server the
// workstation knows over the channel it keeps (the password goes there only); the accepted server
// and channel are then the ones the workstation keeps.

#include "core/data/SetDatabase.h"
#include "core/login/LoginPrompt.h"

#include <QString>

#include <functional>

namespace qel::core {

// Tells what `change` is, and where this program may keep another server offers an administrator
// to accept it, logging in through `prompt`. True when the change was accepted: the set is opened
// afresh.
bool AcceptChangedServer(const SetDatabase::ServerChangedError& change, const LoginPrompt& prompt,
                         const std::function<void()>& showInvalid, const QString& caption);

} // namespace qel::core
