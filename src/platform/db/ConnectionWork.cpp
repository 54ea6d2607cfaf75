// Connection: who may begin work that writes on a local set, and what follows the end of work.

#include "platform/db/Connection.h"

#include "platform/db/Error.h"

#include <QtDebug>

#include <utility>

namespace qel::db {

void Connection::afterWork(std::function<void(bool committed)> ended) const
{
    if (transactionDepth_ == 0)
        ended(true);
    else
        workEnded_.append(std::move(ended));
}

void Connection::tellWorkEnded(bool committed) const
{
    const QList<std::function<void(bool)>> waiting = std::exchange(workEnded_, {});
    for (const auto& ended : waiting)
        ended(committed);
}

void Connection::workGone() const
{
    transactionDepth_ = 0;
    tellWorkEnded(false);
}

void Connection::askWriterCheck() const
{
    if (!writerCheck_ || openedOn_.server)
        return;
    std::optional<QString> refusal;
    try {
        // Prepared each time: kept, it would serve a caller's statement of the same text past the rights hook.
        QSqlQuery query(database());
        query.setForwardOnly(true);
        authorizer_.setOwnRead(true);
        const bool prepared = query.prepare(writerCheck_->sql);
        authorizer_.setOwnRead(false);
        if (!prepared)
            throwFailure(query, writerCheck_->sql, QStringLiteral("A database statement could not be prepared."));
        for (int i = 0; i < writerCheck_->values.size(); ++i)
            query.bindValue(i, writerCheck_->values.at(i));
        if (!query.exec())
            throwFailure(query, writerCheck_->sql, QStringLiteral("A database statement failed."));
        refusal = writerCheck_->refusal(query.next() ? query.value(0) : QVariant());
    } catch (const Error&) {
        endWork();
        throw;
    }
    if (refusal) {
        endWork();
        throw RightsError(*refusal);
    }
}

void Connection::endWork() const
{
    try {
        execOwn(QStringLiteral("ROLLBACK"));
    } catch (const Error& e) {
        qWarning() << "rolling back work that wrote nothing failed:" << e.what();
    }
    workGone();
}

} // namespace qel::db
