/*
 * Converts between a memo's text and its list of items in both directions.
 */
#include "core/picklists/PickListText.h"

namespace qel::core {

QStringList MemoToLines(const QString& memo)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < memo.size(); ++i) {
        const QChar c = memo.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(line);
            line.clear();
            // CR LF counts as a single break, so "a\r\nb" gives two items, while "a\r\rb" gives
            // "a", "" and "b".
            if (c == u'\r' && i + 1 < memo.size() && memo.at(i + 1) == u'\n')
                ++i;
        } else {
            line.append(c);
        }
    }
    // After a trailing break the line is empty and adds nothing; an empty memo yields no items at
    // all.
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

QString LinesToMemo(const QStringList& lines, const QString& lineBreak)
{
    return lines.join(lineBreak);
}

} // namespace qel::core
