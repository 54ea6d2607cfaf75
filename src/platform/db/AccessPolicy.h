#pragma once

// The rights hook of a connection. The dataset layer asks the installed policy before it opens a
// table, posts a row (naming the changed fields), deletes a row and hands out a field's value; a
// refusal carries the message the user sees and surfaces as a RightsError. Which group may do what
// is data of the schema, not of this layer.

#include <QString>
#include <QStringList>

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
};

} // namespace qel::db
