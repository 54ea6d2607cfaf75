#include "platform/db/StatementReading.h"

#include <QList>

#include <algorithm>

namespace qel::db {

namespace {

struct Token {
    enum class Kind { Word, Name, Text, Mark } kind;
    QString text; // the word, the name without its quotes, the mark; empty for a text
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The tokens of `sql`; nothing where it holds what this reader does not follow the server through.
std::optional<QList<Token>> tokensOf(const QString& sql)
{
    QList<Token> tokens;
    const qsizetype n = sql.size();
    qsizetype at = 0;
    while (at < n) {
        const QChar c = sql[at];
        const QChar next = at + 1 < n ? sql[at + 1] : QChar();
        if (c.isSpace()) {
            ++at;
        } else if ((c == QLatin1Char('-') && next == QLatin1Char('-')) || (c == QLatin1Char('/') && next == QLatin1Char('*'))
                   || c == QLatin1Char('$')) {
            return std::nullopt; // a comment or a dollar-quoted text: where it ends is the server's reading
        } else if (c == QLatin1Char(';')) {
            for (++at; at < n; ++at)
                if (!sql[at].isSpace())
                    return std::nullopt; // a second statement
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A prefixed text (E'...' takes backslash escapes) ends where this reader would not end it.
            if (c == QLatin1Char('\'') && at > 0 && isWordChar(sql[at - 1]))
                return std::nullopt;
            QString inside;
            for (++at;; ++at) {
                if (at >= n)
                    return std::nullopt;
                if (sql[at] == c) {
                    if (at + 1 < n && sql[at + 1] == c) {
                        inside += c;
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                inside += sql[at];
            }
            if (c == QLatin1Char('"'))
                tokens.append({Token::Kind::Name, inside});
            else
                tokens.append({Token::Kind::Text, {}});
        } else if (isWordChar(c)) {
            const qsizetype start = at;
            while (at < n && isWordChar(sql[at]))
                ++at;
            tokens.append({Token::Kind::Word, sql.mid(start, at - start)});
        } else {
            tokens.append({Token::Kind::Mark, QString(c)});
            ++at;
        }
    }
    return tokens;
}

bool isWord(const Token& token, const char* keyword)
{
    return token.kind == Token::Kind::Word && token.text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

bool isMark(const Token& token, char mark)
{
    return token.kind == Token::Kind::Mark && token.text == QLatin1Char(mark);
}

// A function that changes the session (its read-only mode), a key counter, large objects, another
// database or another session.
bool changesState(const Token& token)
{
    if (token.kind != Token::Kind::Word && token.kind != Token::Kind::Name)
        return false;
    const QString name = token.text.toLower();
    for (const char* function : {"set_config", "setval", "nextval", "pg_terminate_backend", "pg_cancel_backend"})
        if (name == QLatin1String(function))
            return true;
    return name.startsWith(QLatin1String("lo_")) || name.startsWith(QLatin1String("dblink"));
}

class Reader {
public:
    explicit Reader(const QList<Token>& tokens) : tokens_(tokens) {}

    bool atEnd() const { return at_ >= tokens_.size(); }
    const Token& peek() const
    {
        static const Token end{Token::Kind::Mark, {}};
        return atEnd() ? end : tokens_[at_];
    }
    bool take(const char* keyword)
    {
        if (!isWord(peek(), keyword))
            return false;
        ++at_;
        return true;
    }
    bool takeMark(char mark)
    {
        if (!isMark(peek(), mark))
            return false;
        ++at_;
        return true;
    }
    // A table or column by its own name: no schema before it, no field after it.
    std::optional<QString> name()
    {
        const Token& token = peek();
        if (token.kind != Token::Kind::Word && token.kind != Token::Kind::Name)
            return std::nullopt;
        if (token.kind == Token::Kind::Word && isWord(token, "ONLY"))
            return std::nullopt;
        ++at_;
        if (isMark(peek(), '.'))
            return std::nullopt;
        return token.text;
    }
    // Past one value of a SET list: up to a comma, WHERE, FROM or RETURNING outside parentheses.
    void skipValue()
    {
        int depth = 0;
        for (; !atEnd(); ++at_) {
            const Token& token = tokens_[at_];
            if (isMark(token, '('))
                ++depth;
            else if (isMark(token, ')'))
                --depth;
            else if (depth == 0
                     && (isMark(token, ',') || isWord(token, "WHERE") || isWord(token, "FROM") || isWord(token, "RETURNING")))
                return;
        }
    }
    bool anyWord(const char* keyword) const
    {
        return std::any_of(tokens_.begin() + at_, tokens_.end(), [&](const Token& t) { return isWord(t, keyword); });
    }
    bool followedBy(const char* first, const char* second) const
    {
        for (qsizetype i = at_; i + 1 < tokens_.size(); ++i)
            if (isWord(tokens_[i], first) && isWord(tokens_[i + 1], second))
                return true;
        return false;
    }

private:
    const QList<Token>& tokens_;
    qsizetype at_ = 0;
};

std::optional<ChangeStatement> insertOf(Reader& r)
{
    if (!r.take("INTO"))
        return std::nullopt; // INSERT OR REPLACE and the like
    ChangeStatement change{ChangeStatement::Kind::Insert, {}, std::nullopt};
    const auto table = r.name();
    if (!table)
        return std::nullopt;
    change.table = *table;
    if (r.takeMark('(')) {
        QStringList fields;
        do {
            const auto field = r.name();
            if (!field)
                return std::nullopt;
            fields << *field;
        } while (r.takeMark(','));
        if (!r.takeMark(')'))
            return std::nullopt;
        change.fields = fields;
    } else if (r.take("DEFAULT")) {
        change.fields = QStringList();
    }
    // An upsert's own SET list is not read.
    if (r.followedBy("ON", "CONFLICT"))
        return std::nullopt;
    return change;
}

std::optional<ChangeStatement> updateOf(Reader& r)
{
    ChangeStatement change{ChangeStatement::Kind::Update, {}, QStringList()};
    const auto table = r.name();
    if (!table || !r.take("SET"))
        return std::nullopt; // UPDATE OR ..., an alias, a qualified table
    change.table = *table;
    do {
        const auto field = r.name();
        if (!field || !r.takeMark('='))
            return std::nullopt; // a row of columns, a field of a column
        change.fields->append(*field);
        r.skipValue();
    } while (r.takeMark(','));
    return change;
}

std::optional<ChangeStatement> deleteOf(Reader& r, bool truncate)
{
    if (truncate)
        r.take("TABLE");
    else if (!r.take("FROM"))
        return std::nullopt;
    const auto table = r.name();
    // TRUNCATE takes a list of tables and can reach further ones (CASCADE): only one table, alone.
    if (!table || (truncate && !r.atEnd()))
        return std::nullopt;
    return ChangeStatement{ChangeStatement::Kind::Delete, *table, QStringList()};
}

} // namespace

StatementReading readStatement(const QString& sql)
{
    const std::optional<QList<Token>> tokens = tokensOf(sql);
    if (!tokens || tokens->isEmpty() || std::any_of(tokens->begin(), tokens->end(), changesState))
        return {};
    Reader r(*tokens);
    if (r.take("SELECT"))
        return r.anyWord("INTO") ? StatementReading{} : StatementReading{StatementReading::Kind::Read, {}};
    for (const char* step : {"BEGIN", "START", "COMMIT", "END", "ROLLBACK", "ABORT", "SAVEPOINT", "RELEASE"})
        if (r.take(step))
            return r.anyWord("WRITE") ? StatementReading{} : StatementReading{StatementReading::Kind::Transaction, {}};
    std::optional<ChangeStatement> change;
    if (r.take("INSERT"))
        change = insertOf(r);
    else if (r.take("UPDATE"))
        change = updateOf(r);
    else if (r.take("DELETE"))
        change = deleteOf(r, false);
    else if (r.take("TRUNCATE"))
        change = deleteOf(r, true);
    if (!change)
        return {};
    return {StatementReading::Kind::Change, *change};
}

} // namespace qel::db
