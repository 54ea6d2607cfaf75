/*
 * Builds the what() text of each Error from its parts and logs those parts one by one. The
 * constructor also keeps the parts apart, so a window can show the user message alone.
 */
#include "platform/db/Error.h"

#include <QDebug>

namespace qel::db {

namespace {
// Empty parts are left out: "Save failed", "constraint failed" and "UPDATE t ..." give "Save
// failed (constraint failed) in: UPDATE t ...".
std::string describe(const QString& userMessage, const QString& driverMessage, const QString& sql)
{
    QString text = userMessage;
    if (!driverMessage.isEmpty())
        text += QLatin1String(" (") + driverMessage + QLatin1Char(')');
    if (!sql.isEmpty())
        text += QLatin1String(" in: ") + sql;
    return text.toStdString();
}
} // namespace

Error::Error(ErrorKind kind, const QString& userMessage, const QString& driverMessage, const QString& sql)
    : std::runtime_error(describe(userMessage, driverMessage, sql)),
      kind_(kind),
      userMessage_(userMessage),
      driverMessage_(driverMessage),
      sql_(sql)
{
}

void logError(const Error& error)
{
    qWarning().noquote() << "dataset error:" << error.userMessage() << "| driver:" << error.driverMessage()
                         << "| statement:" << error.sql();
}

} // namespace qel::db
