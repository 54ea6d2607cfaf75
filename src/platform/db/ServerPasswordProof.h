#pragma once

// A password goes only to a server that proves it knows the password itself (SCRAM), where the
// client library can require that: from version 16 it refuses a server that asks for a typed
// password any other way (in the clear or as MD5), and a password of the user's password file goes
// to no server that asks for it in the clear or as MD5; over a secure connection that does not
// check the server's name by its certificate (sslmode require or verify-ca) every version from 13
// also binds the proof to that connection, so no stand-in in between gets or relays it (a typed
// password is bound so under verify-full too). Older client libraries without a secure connection
// send the password as any server asks.

#include <QString>

namespace qel::db {

// Where the password of a connection comes from: typed for the session, or the client library's
// own look in the user's password file (which may give none, where the server asks for none).
enum class PasswordSource { Typed, PasswordFile };

// The client library's connection options that require the proof, each after a ";", for the
// library of `clientVersion` (PQlibVersion(): 150018 is 15.18) and the connection's `sslMode`;
// empty when the library can require nothing.
QString passwordProofOptions(int clientVersion, const QString& sslMode, PasswordSource source);

} // namespace qel::db
