#pragma once

// A login's password reaches the server only as the server's own verifier, made on the client, and
// never in the text of a statement that the server may write to its log: a server that logs its
// DDL or its changes (log_statement 'ddl' or 'mod') keeps none of it. Where the login may turn the
// statement log off (a superuser, or from version 15 a login granted SET on the settings), nothing
// of the step is logged at all, not even by a server that logs every statement or slow ones.

#include <QString>

namespace qel::db {

class Connection;

// Gives the login `role` the password whose verifier is `verifier`, on `owner` (the set's owner
// login). Throws DatabaseError when the server refuses it.
void setLoginVerifier(Connection& owner, const QString& role, const QString& verifier);

} // namespace qel::db
