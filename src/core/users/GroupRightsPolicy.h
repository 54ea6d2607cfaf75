#pragma once

// The group rights of the logged-in user, installed into the connection's rights hook so that the
// dataset layer refuses what the group may not do.

#include "GroupRights.h"

#include "platform/db/AccessPolicy.h"

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::core {

class GroupRightsPolicy : public qel::db::AccessPolicy {
public:
    explicit GroupRightsPolicy(const QString& group);

    std::optional<QString> refuseOpen(const QString& table) const override;
    std::optional<QString> refusePost(const QString& table, const QStringList& changedFields) const override;
    std::optional<QString> refuseDelete(const QString& table) const override;
    std::optional<QString> refuseRead(const QString& table, const QString& field) const override;
    bool withholdsField(const QString& table, const QString& field) const override;
    std::optional<QString> refuseUnreadStatement() const override;
    std::optional<std::chrono::milliseconds> statementTimeLimit() const override;

private:
    QString group_;
    GroupRights rights_;
};

// Installs the rights of `group` on the connection, or removes every restriction when the set
// needs no login (no group) or does not verify access rights.
void InstallGroupRights(qel::db::Connection& connection, const std::optional<QString>& group,
                        bool verifyAccessRights = true);

} // namespace qel::core
