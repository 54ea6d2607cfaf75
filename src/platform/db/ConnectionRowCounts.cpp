// Connection: telling those who show a table's number of rows that it may have changed.

#include "platform/db/Connection.h"

#include <QtDebug>

#include <optional>
#include <utility>

namespace qel::db {

namespace {

struct Word {
    QString text;
    bool quoted = false;
};

// The next word of `text` from `at` on (letters, digits and underscores, or a quoted name with
// its doubled quotes), `at` moved past it and the spaces after it; an empty text when none stands
// there.
Word nextWord(QStringView text, qsizetype& at)
{
    Word word;
    if (at < text.size() && text[at] == u'"') {
        word.quoted = true;
        for (++at;; ++at) {
            if (at >= text.size())
                return {}; // a quote left open
            if (text[at] == u'"') {
                const bool doubled = at + 1 < text.size() && text[at + 1] == u'"';
                ++at;
                if (!doubled)
                    break;
            }
            word.text += text[at];
        }
    } else {
        while (at < text.size() && (text[at].isLetterOrNumber() || text[at] == u'_'))
            word.text += text[at++];
    }
    while (at < text.size() && text[at].isSpace())
        ++at;
    return word;
}

// Whether `sql` may add or remove rows (an UPDATE or a read never does), and of which table:
// an empty name where the text does not plainly name one, which counts for every table.
std::optional<QString> tableAddedToOrRemovedFrom(const QString& sql)
{
    const QStringView text = QStringView(sql).trimmed();
    qsizetype at = 0;
    const QString verb = nextWord(text, at).text.toUpper();
    if (verb != u"INSERT" && verb != u"DELETE" && verb != u"REPLACE" && verb != u"TRUNCATE")
        return std::nullopt;
    // INSERT [OR ...] INTO t, REPLACE INTO t, DELETE FROM t, TRUNCATE [TABLE] [ONLY] t
    Word word = nextWord(text, at);
    if (verb == u"INSERT" && !word.quoted && word.text.compare(u"OR", Qt::CaseInsensitive) == 0) {
        nextWord(text, at); // what to do on a conflict
        word = nextWord(text, at);
    }
    static const QStringList before = {QStringLiteral("INTO"), QStringLiteral("FROM"), QStringLiteral("TABLE"),
                                       QStringLiteral("ONLY")};
    while (!word.quoted && before.contains(word.text, Qt::CaseInsensitive))
        word = nextWord(text, at);
    // A name followed by a dot names a schema: the table is not read from the text.
    if (word.text.isEmpty() || (at < text.size() && text[at] == u'.'))
        return QString();
    return word.text;
}

} // namespace

int Connection::watchRowCount(const QString& table, std::function<void()> moved)
{
    const int id = ++nextRowCountWatch_;
    rowCountWatches_.append({id, table, std::move(moved)});
    return id;
}

void Connection::unwatchRowCount(int id)
{
    rowCountWatches_.removeIf([id](const RowCountWatch& watch) { return watch.id == id; });
}

void Connection::noteRowCountOf(const QString& sql) const
{
    if (rowCountWatches_.isEmpty())
        return;
    if (const std::optional<QString> table = tableAddedToOrRemovedFrom(sql))
        rowCountMoved(*table);
}

// An empty `table` stands for every table. The watches hear of it once no transaction is open.
void Connection::rowCountMoved(const QString& table) const
{
    if (rowCountWatches_.isEmpty())
        return;
    if (!rowCountsMoved_.contains(table, Qt::CaseInsensitive))
        rowCountsMoved_ << table;
    if (transactionDepth_ == 0)
        tellRowCountWatches();
}

void Connection::tellRowCountWatches() const
{
    if (rowCountsMoved_.isEmpty())
        return;
    const QStringList moved = std::exchange(rowCountsMoved_, {});
    // A copy: a watch may end others, or itself, while it is told.
    const QList<RowCountWatch> watches = rowCountWatches_;
    for (const RowCountWatch& watch : watches)
        if (moved.contains(QString()) || moved.contains(watch.table, Qt::CaseInsensitive)) {
            try {
                watch.moved();
            } catch (const std::exception& e) {
                // Told after the work is done, at times while a transaction unwinds: nothing escapes.
                qWarning() << "telling of rows added or removed in" << watch.table << "failed:" << e.what();
            }
        }
}

} // namespace qel::db
