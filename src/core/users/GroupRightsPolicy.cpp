#include "GroupRightsPolicy.h"

#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"


namespace qel::core {

namespace {
const QString CommentsRefused = QStringLiteral("You do not have rights to access comments.");
const QString PhonesRefused = QStringLiteral("You do not have rights to change phone numbers.");
}

GroupRightsPolicy::GroupRightsPolicy(const QString& group) : group_(group), rights_(RightsOfGroup(group)) {}

std::optional<QString> GroupRightsPolicy::refuseOpen(const QString& table) const
{
    // The engine's own catalogue is no table of the set: what of it a group reaches is the engine's to say.
    if (!schema::findTable(table))
        return std::nullopt;
    if (TableAccessOf(rights_, table) == TableAccess::None)
        return QStringLiteral("The user group \"%1\" has no rights to use %2.").arg(group_, table);
    return std::nullopt;
}

std::optional<QString> GroupRightsPolicy::refusePost(const QString& table, const QStringList& changedFields) const
{
    const TableAccess access = TableAccessOf(rights_, table);
    if (access != TableAccess::ReadWrite && !(access == TableAccess::Read && IsBookkeepingWrite(table, changedFields)))
        return QStringLiteral("The user group \"%1\" has no rights to change %2.").arg(group_, table);
    if (!rights_.comments)
        for (const auto& f : changedFields)
            if (IsCommentField(table, f))
                return CommentsRefused;
    if (!rights_.phones)
        for (const auto& f : changedFields)
            if (IsPhoneNumberField(table, f) || IsPhoneConfidentialField(table, f))
                return PhonesRefused;
    return std::nullopt;
}

std::optional<QString> GroupRightsPolicy::refuseDelete(const QString& table) const
{
    if (TableAccessOf(rights_, table) != TableAccess::ReadWrite)
        return QStringLiteral("The user group \"%1\" has no rights to delete from %2.").arg(group_, table);
    return std::nullopt;
}

std::optional<QString> GroupRightsPolicy::refuseRead(const QString& table, const QString& field) const
{
    if (!rights_.comments && IsCommentField(table, field))
        return CommentsRefused;
    // Raw numbers stay in the dataset layer; a window shows what the masking rule lets through.
    if (!rights_.phones && IsPhoneNumberField(table, field))
        return QStringLiteral("You do not have rights to read phone numbers.");
    return std::nullopt;
}

bool GroupRightsPolicy::withholdsField(const QString& table, const QString& field) const
{
    // Phone numbers are read, for the masking rule to show what it lets through.
    return !rights_.comments && IsCommentField(table, field);
}

std::optional<QString> GroupRightsPolicy::refuseUnreadStatement() const
{
    if (MayChangeEverything(rights_))
        return std::nullopt;
    return QStringLiteral("The user group \"%1\" may not run this statement: it reaches beyond the tables and "
                          "fields of the group's rights.")
        .arg(group_);
}

std::optional<std::chrono::milliseconds> GroupRightsPolicy::statementTimeLimit() const
{
    // Far beyond any statement of the program on a set of an office's size.
    if (MayChangeEverything(rights_))
        return std::nullopt;
    return std::chrono::minutes(2);
}

void InstallGroupRights(qel::db::Connection& connection, const std::optional<QString>& group,
                        bool verifyAccessRights)
{
    if (!group || !verifyAccessRights)
        connection.setAccessPolicy(nullptr);
    else
        connection.setAccessPolicy(std::make_shared<GroupRightsPolicy>(*group));
}

} // namespace qel::core
