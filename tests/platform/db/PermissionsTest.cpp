// The rights above the data layer are asked through Permissions.h: each question gives the hook's
// own words for a refusal and nothing where the group may, and a connection without a hook lets
// every group do everything.
#include "platform/db/Permissions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace qel::db;

namespace {

// Refuses each question on the table "Closed" with words of its own, and reading its "Memo".
class ClosedTable final : public AccessPolicy {
public:
    // Opening and deleting ask closed() with the table name alone, so only the table "Closed" is
    // refused and any other name passes.
    std::optional<QString> refuseOpen(const QString& table) const override { return closed(table, "open"); }
    std::optional<QString> refusePost(const QString& table, const QStringList& fields) const override
    {
        // A post is refused only when the posted fields include Memo and the table is "Closed";
        // posting {Name} to "Closed" gives nothing.
        return fields.contains(QStringLiteral("Memo")) ? closed(table, "post") : std::nullopt;
    }
    std::optional<QString> refuseDelete(const QString& table) const override { return closed(table, "delete"); }
    // A read is refused only for the field Memo of "Closed"; Name on "Closed" and any field of
    // another table pass.
    std::optional<QString> refuseRead(const QString& table, const QString& field) const override
    {
        return field == QLatin1String("Memo") ? closed(table, "read") : std::nullopt;
    }

private:
    // Gives nothing for any table but "Closed", otherwise the words built from the action: for
    // "read" that is "You may not read Closed."
    static std::optional<QString> closed(const QString& table, const char* what)
    {
        if (table != QLatin1String("Closed"))
            return std::nullopt;
        return QStringLiteral("You may not %1 %2.").arg(QLatin1String(what), table);
    }
};

// One question asked two ways. refusal gives the hook's words or nothing, may gives the yes/no
// answer, so the test can check that the two agree.
struct PermissionQuestion {
    const char* name;
    std::function<std::optional<QString>(const Connection&)> refusal;
    std::function<bool(const Connection&)> may;
    const char* refusedWith; // on the table "Closed" where the hook is installed; nullptr: allowed
};

TEST(Permissions, EachQuestionGivesTheHooksWordsOrNothing)
{
    const QString closed = QStringLiteral("Closed");
    const QString open = QStringLiteral("Open");
    const QString memo = QStringLiteral("Memo");
    const QString name = QStringLiteral("Name");
    // The lambdas capture the local strings by reference; those strings outlive the loop below,
    // where the lambdas are called.
    const std::vector<PermissionQuestion> questions = {
        {"open a closed table", [&](const Connection& c) { return RefusalToOpen(c, closed); },
         [&](const Connection& c) { return MayOpen(c, closed); }, "You may not open Closed."},
        {"open another table", [&](const Connection& c) { return RefusalToOpen(c, open); },
         [&](const Connection& c) { return MayOpen(c, open); }, nullptr},
        {"read a withheld field", [&](const Connection& c) { return RefusalToRead(c, closed, memo); },
         [&](const Connection& c) { return MayRead(c, closed, memo); }, "You may not read Closed."},
        {"read another field", [&](const Connection& c) { return RefusalToRead(c, closed, name); },
         [&](const Connection& c) { return MayRead(c, closed, name); }, nullptr},
        {"post a withheld field", [&](const Connection& c) { return RefusalToPost(c, closed, {name, memo}); },
         [&](const Connection& c) { return MayPost(c, closed, {name, memo}); }, "You may not post Closed."},
        {"post other fields", [&](const Connection& c) { return RefusalToPost(c, closed, {name}); },
         [&](const Connection& c) { return MayPost(c, closed, {name}); }, nullptr},
        {"delete from a closed table", [&](const Connection& c) { return RefusalToDelete(c, closed); },
         [&](const Connection& c) { return MayDelete(c, closed); }, "You may not delete Closed."},
        {"delete from another table", [&](const Connection& c) { return RefusalToDelete(c, open); },
         [&](const Connection& c) { return MayDelete(c, open); }, nullptr},
    };
    Connection withHook;
    withHook.setAccessPolicy(std::make_shared<ClosedTable>());
    const Connection withoutHook;
    // RightsKept is expected true only on the connection given a policy.
    EXPECT_TRUE(RightsKept(withHook));
    EXPECT_FALSE(RightsKept(withoutHook));
    for (const PermissionQuestion& q : questions) {
        SCOPED_TRACE(q.name);
        const std::optional<QString> refused = q.refusal(withHook);
        // value_or(QString()) turns "no refusal" into an empty string, so a refused and an allowed
        // question are checked by the same comparison; a null refusedWith expects that empty
        // string.
        EXPECT_EQ(refused.value_or(QString()), q.refusedWith ? QString::fromLatin1(q.refusedWith) : QString());
        // A question is allowed exactly when no refusal words are expected, so may must be the
        // opposite of refusal.
        EXPECT_EQ(q.may(withHook), q.refusedWith == nullptr);
        // The connection without a hook must neither refuse nor deny any of the eight questions.
        EXPECT_EQ(q.refusal(withoutHook), std::nullopt);
        EXPECT_TRUE(q.may(withoutHook));
    }
}

} // namespace
