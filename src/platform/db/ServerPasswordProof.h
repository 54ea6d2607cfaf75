#pragma once

// A password the program hands to the client library goes only to a server that proves it knows
// the password itself (SCRAM), where the client library can require that: from version 16 it
// refuses any other way of asking for it (a server asking for the password in the clear or as
// MD5 gets nothing); over a secure connection (sslmode require, verify-ca or verify-full) every
// version from 13 also binds the proof to that connection, so no server in between can relay it.
// Older client libraries without a secure connection send the password as any server asks.

#include <QString>

namespace qel::db {

// The client library's connection options that require the proof, each after a ";", for the
// library of `clientVersion` (PQlibVersion(): 150018 is 15.18) and the connection's `sslMode`;
// empty when the library can require nothing.
QString passwordProofOptions(int clientVersion, const QString& sslMode);

} // namespace qel::db
