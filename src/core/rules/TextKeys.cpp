#include "core/rules/TextKeys.h"

namespace qel::core {

QString TextKey(const QString& text)
{
    return text.trimmed().toCaseFolded();
}

std::optional<QString> ListedText(const QString& typed, const QStringList& list)
{
    const QString key = TextKey(typed);
    for (const QString& entry : list)
        if (TextKey(entry) == key)
            return entry;
    return std::nullopt;
}

qel::db::Filter TextKeyIs(const QString& field, const QString& text)
{
    return qel::db::Filter::where(field, qel::db::Op::Equal, text.trimmed(), qel::db::TextCase::Trimmed);
}

} // namespace qel::core
