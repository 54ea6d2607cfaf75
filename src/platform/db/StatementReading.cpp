#include "platform/db/StatementReading.h"

#include "platform/db/LockFunctionNames.h"
#include "platform/db/UnicodeFold.h"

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
            // A prefixed text (E'...' takes backslash escapes) ends where this reader would not end it,
            // and a name or text of escapes (U&"...") is not what it spells.
            if (c == QLatin1Char('\'') && at > 0 && isWordChar(sql[at - 1]))
                return std::nullopt;
            if (at > 0 && sql[at - 1] == QLatin1Char('&'))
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

// The functions the program's own statements call, in either engine's spelling. A statement that
// calls any other leaves no reading of what it does: on a server that may be reading the server's
// files, reloading its configuration, running a statement given as text, changing the session or
// a key counter, or reaching another database.
bool isValueFunction(const QString& name)
{
    static const QStringList functions{
        QStringLiteral("cast"),      QStringLiteral("coalesce"), QStringLiteral("count"),  QStringLiteral("length"),
        QStringLiteral("lower"),     QStringLiteral("max"),      QStringLiteral("min"),    QStringLiteral("rtrim"),
        QStringLiteral("strpos"),    QStringLiteral("substr"),   QStringLiteral("substring"), QStringLiteral("sum"),
        QStringLiteral("trim"),      QStringLiteral("instr"),    QStringLiteral("json_each"), QStringLiteral("translate"),
        QStringLiteral("jsonb_array_elements_text"), QLatin1String(UnicodeLowerFunction),
        // The table and row locks of a server set, through the set's own functions, and the look for a
        // table.
        QLatin1String(LockKeyFunction), QLatin1String(TryLockFunction), QLatin1String(UnlockFunction),
        QLatin1String(RowHoldFunction),
        QStringLiteral("current_schema"), QStringLiteral("current_database"), QStringLiteral("pg_backend_pid")};
    return functions.contains(name, Qt::CaseInsensitive);
}

// The words of SQL after which a parenthesis opens a list or a statement, never a call.
bool opensNoCall(const Token& token)
{
    if (token.kind != Token::Kind::Word)
        return false;
    for (const char* keyword : {"AND", "AS", "BETWEEN", "BY", "ELSE", "EXISTS", "FROM", "IN", "JOIN", "NOT", "ON",
                                "OR", "SELECT", "THEN", "VALUES", "WHEN", "WHERE"})
        if (isWord(token, keyword))
            return true;
    return false;
}

// The engine's own objects begin so: its functions, its catalogue, and the views of its files and
// settings.
bool isEngineName(const Token& token)
{
    return (token.kind == Token::Kind::Word || token.kind == Token::Kind::Name)
        && token.text.startsWith(QLatin1String("pg_"), Qt::CaseInsensitive);
}

// The catalogue views the program reads itself: who holds the table locks of a server set.
bool isReadEngineView(const QString& name)
{
    for (const char* view : {"pg_locks", "pg_stat_activity", "pg_database"})
        if (name.compare(QLatin1String(view), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Whether the token at `i` names a function that the parenthesis after it calls.
bool isCall(const QList<Token>& tokens, qsizetype i)
{
    const Token& token = tokens[i];
    if (i + 1 >= tokens.size() || !isMark(tokens[i + 1], '(') || opensNoCall(token)
        || (token.kind != Token::Kind::Word && token.kind != Token::Kind::Name))
        return false;
    if (i == 0)
        return true;
    const Token& before = tokens[i - 1];
    if (isWord(before, "INTO"))
        return false; // the column list of an INSERT
    // The width of a text type a value is cast to.
    return !(isWord(before, "AS") && (isWord(token, "VARCHAR") || isWord(token, "CHAR")));
}

// Whether a statement calls a function beyond the program's own or names an engine object beyond
// those it reads.
bool reachesBeyondValues(const QList<Token>& tokens)
{
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        const bool call = isCall(tokens, i);
        if (call && !isValueFunction(token.text))
            return true;
        if (!call && isEngineName(token) && !isReadEngineView(token.text))
            return true;
    }
    return false;
}

// The tables named where a statement reads or writes rows: after FROM, JOIN, INTO and UPDATE, and
// after each comma of a FROM list.
QStringList namedTables(const QList<Token>& tokens)
{
    QStringList tables;
    bool fromList = false;
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        const Token& token = tokens[i];
        const bool opensList = isWord(token, "FROM");
        const bool namesOne = opensList || isWord(token, "JOIN") || isWord(token, "INTO") || isWord(token, "UPDATE")
                           || (fromList && isMark(token, ','));
        if (opensList)
            fromList = true;
        else if (isMark(token, ')') || isMark(token, '(') || isWord(token, "WHERE") || isWord(token, "ON")
                 || isWord(token, "GROUP") || isWord(token, "ORDER") || isWord(token, "SELECT") || isWord(token, "SET"))
            fromList = false;
        if (!namesOne)
            continue;
        // A qualified name by its last part: the schema may be the set's own.
        qsizetype named = i + 1;
        while (named + 2 < tokens.size() && isMark(tokens[named + 1], '.'))
            named += 2;
        const Token& name = tokens[named];
        if (name.kind == Token::Kind::Name || name.kind == Token::Kind::Word)
            tables << name.text;
    }
    return tables;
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
    if (!tokens || tokens->isEmpty() || reachesBeyondValues(*tokens))
        return {};
    const QStringList tables = namedTables(*tokens);
    Reader r(*tokens);
    if (r.take("SELECT"))
        return r.anyWord("INTO") ? StatementReading{} : StatementReading{StatementReading::Kind::Read, {}, tables};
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
    return {StatementReading::Kind::Change, *change, tables};
}

} // namespace qel::db
