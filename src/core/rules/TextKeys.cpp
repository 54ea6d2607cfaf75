#include "core/rules/TextKeys.h"

namespace qel::core {

QString TextKey(const QString& text)
{
    return text.trimmed().toCaseFolded();
}

qel::db::Filter TextKeyIs(const QString& field, const QString& text)
{
    return qel::db::Filter::where(field, qel::db::Op::Equal, text.trimmed(), qel::db::TextCase::Trimmed);
}

std::optional<QString> ListedSpelling(const QString& typed, const QStringList& list)
{
    const QString key = TextKey(typed);
    for (const QString& listed : list)
        if (TextKey(listed) == key)
            return listed;
    return std::nullopt;
}

} // namespace qel::core
