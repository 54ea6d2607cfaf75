/*
 * Wording helpers for counted bulk changes, and the step that asks first and then runs the change
 * under error reporting and a busy cursor.
 */
#include "platform/ui/CountedChange.h"

#include "platform/ui/ErrorBox.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompts.h"

#include <QLocale>

namespace qel::ui {

QString countOf(qint64 count, const QString& one, const QString& many)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::DefaultNumberOptions); // with the thousands separator
    return locale.toString(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

QString listing(const QStringList& parts)
{
    if (parts.size() < 2)
        return parts.join(QString());
    // ["a", "b", "c"] joins a and b with a comma, then appends " and c"; a list of fewer than two
    // parts is returned joined as it is.
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + parts.last();
}

bool confirmAndRun(const QString& caption, const QString& question, const std::function<void()>& change)
{
    if (!prompts().askIrreversible(caption, question))
        return false;
    return runShowingErrors(caption, [&change] {
        const HourglassCursor busy;
        change();
    });
}

} // namespace qel::ui
