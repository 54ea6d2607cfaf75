#include "platform/db/ChangeStatement.h"

namespace qel::db {

namespace {

// Reads the words and names of a statement one at a time; names come back without their quotes.
class Tokens {
public:
    explicit Tokens(const QString& sql) : text_(sql) {}

    bool atEnd()
    {
        skipBlanks();
        return at_ >= text_.size();
    }

    // The next word or quoted name; empty at a mark (parenthesis, comma, "=") or at the end.
    QString next(bool* quoted = nullptr)
    {
        skipBlanks();
        if (quoted)
            *quoted = false;
        if (at_ >= text_.size())
            return {};
        if (text_[at_] == QLatin1Char('"')) {
            QString name;
            for (++at_; at_ < text_.size(); ++at_) {
                if (text_[at_] == QLatin1Char('"')) {
                    if (at_ + 1 < text_.size() && text_[at_ + 1] == QLatin1Char('"')) {
                        name += QLatin1Char('"');
                        ++at_;
                        continue;
                    }
                    ++at_;
                    break;
                }
                name += text_[at_];
            }
            if (quoted)
                *quoted = true;
            return name;
        }
        const qsizetype start = at_;
        while (at_ < text_.size() && (text_[at_].isLetterOrNumber() || text_[at_] == QLatin1Char('_')
                                      || text_[at_] == QLatin1Char('.')))
            ++at_;
        return text_.mid(start, at_ - start);
    }

    // The next character that is no blank, taken; a null character at the end.
    QChar mark()
    {
        skipBlanks();
        return at_ < text_.size() ? text_[at_++] : QChar();
    }

    // Past a quoted text whose opening quote was taken.
    void skipLiteral()
    {
        while (at_ < text_.size()) {
            if (text_[at_++] != QLatin1Char('\''))
                continue;
            if (at_ < text_.size() && text_[at_] == QLatin1Char('\''))
                ++at_; // a doubled quote inside the text
            else
                return;
        }
    }

    QChar peek()
    {
        skipBlanks();
        return at_ < text_.size() ? text_[at_] : QChar();
    }

private:
    void skipBlanks()
    {
        while (at_ < text_.size() && text_[at_].isSpace())
            ++at_;
    }

    const QString& text_;
    qsizetype at_ = 0;
};

bool is(const QString& word, const char* keyword)
{
    return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

// The names listed between parentheses: "(a, b, c)".
QStringList columnList(Tokens& tokens)
{
    QStringList fields;
    if (tokens.peek() != QLatin1Char('('))
        return fields;
    tokens.mark();
    while (!tokens.atEnd()) {
        if (tokens.peek() == QLatin1Char(')'))
            break;
        if (tokens.peek() == QLatin1Char(',')) {
            tokens.mark();
            continue;
        }
        const QString name = tokens.next();
        if (name.isEmpty())
            break; // not a plain list of names
        fields << name;
    }
    return fields;
}

// The names of "SET a = ..., b = ..." up to its WHERE: each name followed by "=" at the top level.
QStringList assignedColumns(Tokens& tokens)
{
    QStringList fields;
    int depth = 0;
    QString previous;
    bool previousWasName = false;
    while (!tokens.atEnd()) {
        const QChar c = tokens.peek();
        if (!(c.isLetterOrNumber() || c == QLatin1Char('"') || c == QLatin1Char('_'))) { // a mark
            tokens.mark();
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            else if (c == QLatin1Char('=') && depth == 0 && previousWasName)
                fields << previous;
            else if (c == QLatin1Char('\''))
                tokens.skipLiteral();
            previousWasName = false;
            continue;
        }
        bool quoted = false;
        const QString word = tokens.next(&quoted);
        if (word.isEmpty()) {
            tokens.mark();
            continue;
        }
        if (!quoted && depth == 0 && is(word, "WHERE"))
            break;
        previous = word;
        previousWasName = true;
    }
    return fields;
}

} // namespace

std::optional<ChangeStatement> changeOf(const QString& sql)
{
    Tokens tokens(sql);
    const QString verb = tokens.next();
    ChangeStatement change{ChangeStatement::Kind::Insert, {}, {}};
    if (is(verb, "INSERT") || is(verb, "REPLACE")) {
        QString word = tokens.next();
        if (is(verb, "INSERT") && is(word, "OR")) { // SQLite's INSERT OR REPLACE / IGNORE
            tokens.next();
            word = tokens.next();
        }
        if (!is(word, "INTO"))
            return std::nullopt;
        change.table = tokens.next();
        change.fields = columnList(tokens);
    } else if (is(verb, "UPDATE")) {
        change.kind = ChangeStatement::Kind::Update;
        change.table = tokens.next();
        if (!is(tokens.next(), "SET"))
            return std::nullopt;
        change.fields = assignedColumns(tokens);
    } else if (is(verb, "DELETE")) {
        change.kind = ChangeStatement::Kind::Delete;
        if (!is(tokens.next(), "FROM"))
            return std::nullopt;
        change.table = tokens.next();
    } else if (is(verb, "TRUNCATE")) {
        change.kind = ChangeStatement::Kind::Delete;
        QString word = tokens.next();
        change.table = is(word, "TABLE") ? tokens.next() : word;
    } else {
        return std::nullopt;
    }
    // The engine's own bookkeeping (SQLite's key counters) is no table of the set.
    if (change.table.isEmpty() || change.table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return std::nullopt;
    return change;
}

} // namespace qel::db
