#pragma once

// How far a connection proves the server it reaches before anything of a login goes to it: the
// client library's "sslmode" (disable < allow < prefer < require < verify-ca < verify-full) and, where
// the server's certificate is checked, the root certificate it is checked against.

#include <QString>

namespace qel::db {

struct ServerAddress;

// The sslmodes the client library knows.
bool isSslMode(const QString& mode);

// `mode` as the client library takes it: its default ("prefer") for none.
QString effectiveSslMode(const QString& mode);

// Whether a connection to `named` proves less of the server than one to `kept` (host and port
// aside): a lower sslmode, or, where `kept` checks the server's certificate, another root
// certificate to check it against.
bool weakerChannel(const ServerAddress& named, const ServerAddress& kept);

// The channel of `server` as messages name it: "sslmode=require", "sslmode=verify-full and
// sslrootcert=/etc/qel/root.crt".
QString channelText(const ServerAddress& server);

} // namespace qel::db
