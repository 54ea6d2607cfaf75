#pragma once

// The rights hook of a connection. The dataset layer asks the installed policy before it opens a
// table, posts a row (naming the changed fields), deletes a row and hands out a field's value; a
// refusal carries the message the user sees and surfaces as a RightsError. Which group may do what
// is data of the schema, not of this layer.
//
// The engine has the last word on what a statement reads and writes (see Connection.h): a local set
// names every table and column a statement reads or writes as it prepares it, and a server keeps the
// rights of the login the session went in with.

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace qel::db {

class AccessPolicy {
public:
    virtual ~AccessPolicy() = default;

    // Each returns the refusal message, or nothing when the operation is allowed.
    virtual std::optional<QString> refuseOpen(const QString& table) const { return std::nullopt; }
    virtual std::optional<QString> refusePost(const QString& table, const QStringList& changedFields) const
    {
        return std::nullopt;
    }
    virtual std::optional<QString> refuseDelete(const QString& table) const { return std::nullopt; }
    virtual std::optional<QString> refuseRead(const QString& table, const QString& field) const
    {
        return std::nullopt;
    }
    // A field whose stored value the engine hands to no statement of the group: it reads as empty,
    // and refuseRead() says why where the layer is asked for it.
    virtual bool withholdsField(const QString& table, const QString& field) const { return false; }
    // A statement that reaches beyond the tables and fields of the rights: one that changes the
    // layout of the tables (CREATE, ALTER, DROP), sets the engine's behaviour, calls a function the
    // program's own statements do not call or reaches another database. Nothing when the policy
    // restricts nothing at all.
    virtual std::optional<QString> refuseUnreadStatement() const { return std::nullopt; }
    // How long one statement of the group may run on a server before the server ends it; nothing
    // for no limit.
    virtual std::optional<std::chrono::milliseconds> statementTimeLimit() const { return std::nullopt; }
};

} // namespace qel::db
