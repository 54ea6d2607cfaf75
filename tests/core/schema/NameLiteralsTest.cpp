// Field, index and table names written as text in the sources are checked against the catalogue,
// so that a misspelt name fails here and not in a secretary's hands. The scan reads the calls of
// the dataset layer and its bindings that take names (fieldByName, value, setIndexName,
// Filter::where, Select's "alias.Field" columns, binders, grids, ...), follows a name constant to
// its text, checks constants named "...Field", "...Index" or "...Order", lists named "...Fields"
// or "...Tables" and the quoted names of statements written as SQL text, and reports every name
// the catalogue does not know with its file and line.

#include "core/config/TConfigurationTable.h"
#include "core/schema/SchemaCatalogue.h"

#include "support/TestData.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace qel::core;

namespace {

enum class LiteralKind { Field, Index, Table, FieldOrTable, Assignments, DefinesField };

QString kindName(LiteralKind kind)
{
    switch (kind) {
    case LiteralKind::Field:
    case LiteralKind::Assignments:
    case LiteralKind::DefinesField:
        return QStringLiteral("field");
    case LiteralKind::Index:
        return QStringLiteral("index");
    case LiteralKind::Table:
        return QStringLiteral("table");
    case LiteralKind::FieldOrTable:
        return QStringLiteral("field or table");
    }
    return {};
}

// A call that takes a name at argument `arg`. Calls whose names other classes share (a hash's
// value(), a list's join()) are told apart by their argument count.
struct NameCall {
    const char* call;
    int arg;
    LiteralKind kind;
    int minArgs = 1;
    int maxArgs = 99;
    const char* qualifier = nullptr; // written as qualifier::call (a name many helpers share)
    bool member = false;             // only as object.call or object->call (not a local helper)
};

const NameCall NameCalls[] = {
    // Dataset, Table, CalcRow, Query
    {"fieldByName", 0, LiteralKind::Field},
    {"requireField", 0, LiteralKind::Field},
    {"fieldIndex", 0, LiteralKind::Field},
    {"value", 0, LiteralKind::Field, 1, 1, nullptr, true},
    {"setValue", 0, LiteralKind::Field, 2, 2, nullptr, true},
    {"text", 0, LiteralKind::Field, 1, 1}, // also the windows' own `text("Field")` readers
    {"locate", 0, LiteralKind::Field, 2},
    {"setIndexName", 0, LiteralKind::Index},
    {"setMasterLink", 1, LiteralKind::Field, 2},
    {"setMasterLink", 2, LiteralKind::Field, 3},
    {"setSortOrder", 0, LiteralKind::Field},
    {"addCalculatedField", 0, LiteralKind::DefinesField},
    // Filter, RowSet, BulkAppend
    {"where", 0, LiteralKind::Field, 2},
    {"orderedBy", 0, LiteralKind::Field},
    {"exists", 1, LiteralKind::Field, 2, 5, "Filter"},
    {"exists", 2, LiteralKind::Field, 3, 5, "Filter"},
    {"distinct", 0, LiteralKind::Field, 1, 1, nullptr, true},
    {"checkUpdate", 0, LiteralKind::Field, 1, 1, nullptr, true},
    {"sum", 0, LiteralKind::Field, 1, 1, nullptr, true},
    {"sumAmount", 0, LiteralKind::Field},
    {"update", 0, LiteralKind::Assignments, 1, 1},
    {"copyTo", 1, LiteralKind::Field, 2},
    {"copyTo", 2, LiteralKind::Assignments, 3},
    {"copyTo", 3, LiteralKind::Field, 4},
    {"BulkAppend", 1, LiteralKind::Table, 3},
    {"BulkAppend", 2, LiteralKind::Field, 3},
    // Select: "Field", "alias.Field" or "Table.Field"
    {"Select", 1, LiteralKind::Table, 2},
    {"join", 0, LiteralKind::Table, 4},
    {"join", 2, LiteralKind::Field, 4},
    {"join", 3, LiteralKind::Field, 4},
    {"column", 0, LiteralKind::Field},
    {"column", 1, LiteralKind::DefinesField, 2},
    {"expression", 1, LiteralKind::DefinesField, 3},
    {"groupBy", 0, LiteralKind::Field},
    {"orderBy", 0, LiteralKind::Field},
    {"sql", 0, LiteralKind::Field, 1, 1, nullptr, true},
    {"source", 0, LiteralKind::Field, 1, 1, nullptr, true},
    {"catalogueTable", 0, LiteralKind::Table},
    // Dialect::quote of the few statements written out in full
    {"quote", 0, LiteralKind::FieldOrTable, 1, 1, "Dialect"},
    // and the columns read from their results
    {"resultColumn", 1, LiteralKind::Field, 2, 2},
    // FieldBinder, DataTableModel, EditableGrid
    {"bind", 1, LiteralKind::Field, 2},
    {"DataTableModel", 1, LiteralKind::Field, 2},
    {"setColumns", 0, LiteralKind::Field},
    {"setCaption", 0, LiteralKind::Field, 2},
    {"columnOf", 0, LiteralKind::Field},
    {"setTable", 1, LiteralKind::Field, 2},
    {"setDateColumn", 0, LiteralKind::Field},
    {"setPickColumn", 0, LiteralKind::Field},
    {"setColumnWidthChars", 0, LiteralKind::Field},
    // Windows' own binding helpers
    {"shownField", 1, LiteralKind::Field, 3, 3},
    {"shownCheck", 1, LiteralKind::Field, 3},
    {"boundEdit", 3, LiteralKind::Field, 4, 4},
    // The catalogue, the data module and the lookups by name
    {"findTable", 0, LiteralKind::Table, 1, 1},
    {"TableByName", 0, LiteralKind::Table, 1, 1},
    {"clearGuarded", 1, LiteralKind::Index},
    {"NameLookupForm", 1, LiteralKind::Table, 3},
    {"NameLookupForm", 2, LiteralKind::Index, 3},
    // Helpers that read a field of a row: text(table, "Field"), textOf, dateOf, flagOf
    {"text", 1, LiteralKind::Field, 2, 2},
    {"textOf", 1, LiteralKind::Field, 2, 3},
    {"dateOf", 1, LiteralKind::Field, 2, 2},
    {"flagOf", 1, LiteralKind::Field, 2, 2},
};

struct Source {
    QString path; // as reported: relative to src/
    QString text;
};

struct Finding {
    QString path;
    int line = 0;
    int offset = 0;
    QString call;
    LiteralKind kind = LiteralKind::Field;
    QString name;
    QString through; // the constant that holds the name, if any
    bool inConstant = false; // `call` names the constant that holds the name
    bool inSql = false;      // the name is quoted in a statement's text

    std::string describe() const
    {
        const QString where = inSql ? QStringLiteral("SQL text")
            : inConstant            ? QStringLiteral("constant %1").arg(call)
                                    : QStringLiteral("%1()").arg(call);
        QString text = QStringLiteral("%1:%2: unknown %3 name \"%4\" in %5")
                           .arg(path)
                           .arg(line)
                           .arg(kindName(kind), name, where);
        if (!through.isEmpty())
            text += QStringLiteral(" (through %1)").arg(through);
        return text.toStdString();
    }
};

// The text with comments blanked (line breaks kept), string literals left as they are.
QString withoutComments(const QString& text)
{
    QString out = text;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('/')) {
            while (i < n && text[i] != QLatin1Char('\n'))
                out[i++] = QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            while (i < n && !(text[i] == QLatin1Char('*') && i + 1 < n && text[i + 1] == QLatin1Char('/'))) {
                if (text[i] != QLatin1Char('\n'))
                    out[i] = QLatin1Char(' ');
                ++i;
            }
            for (int k = 0; k < 2 && i < n; ++k)
                out[i++] = QLatin1Char(' ');
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            ++i;
            while (i < n && text[i] != c && text[i] != QLatin1Char('\n'))
                i += text[i] == QLatin1Char('\\') ? 2 : 1;
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

// Where the bracket opened at `open` closes (string literals skipped); -1 when it does not.
int closingOf(const QString& text, int open)
{
    int depth = 0;
    for (int i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            ++i;
            while (i < text.size() && text[i] != c)
                i += text[i] == QLatin1Char('\\') ? 2 : 1;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            if (--depth == 0)
                return i;
        }
    }
    return -1;
}

// A piece of source text and where it starts in its file.
struct Span {
    int start = 0;
    int end = 0; // one past the last character
};

// The top-level pieces of [start, end) split at `separator` (brackets and literals respected).
QList<Span> splitTopLevel(const QString& text, Span span, QChar separator)
{
    QList<Span> parts;
    int depth = 0;
    int from = span.start;
    for (int i = span.start; i < span.end; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            ++i;
            while (i < span.end && text[i] != c)
                i += text[i] == QLatin1Char('\\') ? 2 : 1;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            --depth;
        } else if (depth == 0 && c == separator) {
            parts.append({from, i});
            from = i + 1;
        }
    }
    parts.append({from, span.end});
    return parts;
}

Span trimmed(const QString& text, Span span)
{
    while (span.start < span.end && text[span.start].isSpace())
        ++span.start;
    while (span.end > span.start && text[span.end - 1].isSpace())
        --span.end;
    return span;
}

// A name as written, and where.
struct NameUse {
    QString name;
    int offset = 0;
    QString through;
};

class Scanner {
public:
    explicit Scanner(QList<Source> sources) : sources_(std::move(sources))
    {
        for (const auto& table : schema::dataSetTables() + schema::dictionaryTableDefs())
            addTable(table);
        addTable(TConfigurationTable::Definition()); // the workstation's own file of sets
        // The engine's own list of what a database holds, which the check of a set's file reads.
        qel::db::TableDef engineList;
        engineList.name = QStringLiteral("sqlite_master");
        engineList.fields = {{QStringLiteral("type")}, {QStringLiteral("name")}, {QStringLiteral("tbl_name")}};
        addTable(engineList);
        for (const Source& source : sources_)
            collectConstants(source);
        // Names that the sources themselves define (calculated fields, query columns) are known.
        for (const Source& source : sources_)
            eachName(source, [this](const NameCall& call, const NameUse& use) {
                if (call.kind == LiteralKind::DefinesField)
                    fields_.insert(use.name.toLower());
            });
        static const QRegularExpression columnAlias(QStringLiteral(R"(\bAS \\"([^"\\]+)\\")"));
        for (const Source& source : sources_)
            for (auto it = columnAlias.globalMatch(source.text); it.hasNext();)
                fields_.insert(it.next().captured(1).toLower());
    }

    QList<Finding> unknownNames() const
    {
        QList<Finding> findings;
        for (const Source& source : sources_)
            eachName(source, [&](const NameCall& call, const NameUse& use) {
                if (call.kind == LiteralKind::DefinesField || isKnown(call.kind, use.name))
                    return;
                const int line = int(QStringView(source.text).left(use.offset).count(QLatin1Char('\n'))) + 1;
                const LiteralKind kind = call.kind == LiteralKind::Assignments ? LiteralKind::Field : call.kind;
                findings.append({source.path, line, use.offset, QString::fromLatin1(call.call), kind, use.name, use.through});
            });
        // A constant named for what it holds: "...Field" a field, "...Index" or "...Order" an index.
        // A constant that spells its own name holds a control's component name, never a field.
        for (const Definition& d : definitions_) {
            const std::optional<LiteralKind> kind = d.identifier.endsWith(QLatin1String("Field")) ? std::optional(LiteralKind::Field)
                : d.identifier.endsWith(QLatin1String("Index")) || d.identifier.endsWith(QLatin1String("Order"))
                ? std::optional(LiteralKind::Index)
                : std::nullopt;
            if (!kind || d.text.contains(QLatin1Char('%')) || d.text == d.identifier || isKnown(*kind, d.text))
                continue;
            const QString& text = sourceText(d.path);
            const int line = int(QStringView(text).left(d.offset).count(QLatin1Char('\n'))) + 1;
            findings.append({d.path, line, d.offset, d.identifier, *kind, d.text, {}, true});
        }
        // A list named for what it holds, "...Fields" or "...fields": every text in it is a field;
        // "...Tables": every text is a table (or the field it is listed with), as the statements
        // that walk such a list name them.
        static const QRegularExpression fieldList(QStringLiteral(R"(\b(\w*(?:[Ff]ields|Tables))\b(?:\[\])?\s*(?:=\s*)?\{)"));
        static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
        for (const Source& source : sources_) {
            const QString text = withoutComments(source.text);
            for (auto it = fieldList.globalMatch(text); it.hasNext();) {
                const auto match = it.next();
                const int open = int(match.capturedEnd()) - 1;
                const int close = closingOf(text, open);
                if (close < 0)
                    continue;
                const QString list = text.mid(open, close - open);
                const LiteralKind kind =
                    match.captured(1).endsWith(QLatin1String("Tables")) ? LiteralKind::FieldOrTable : LiteralKind::Field;
                for (auto names = literal.globalMatch(list); names.hasNext();) {
                    const auto name = names.next();
                    if (name.captured(1).contains(QLatin1Char('%')) || isKnown(kind, name.captured(1)))
                        continue;
                    const int offset = open + int(name.capturedStart(0));
                    const int line = int(QStringView(text).left(offset).count(QLatin1Char('\n'))) + 1;
                    findings.append({source.path, line, offset, match.captured(1), kind, name.captured(1), {}, true});
                }
            }
        }
        for (const Source& source : sources_)
            eachSqlName(source, [&](const QString& name, int offset) {
                if (isKnown(LiteralKind::FieldOrTable, name))
                    return;
                const int line = int(QStringView(source.text).left(offset).count(QLatin1Char('\n'))) + 1;
                Finding finding{source.path, line, offset, {}, LiteralKind::FieldOrTable, name};
                finding.inSql = true;
                findings.append(finding);
            });
        std::sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
            return std::tie(a.path, a.offset) < std::tie(b.path, b.offset);
        });
        return findings;
    }

    int namesChecked() const
    {
        int count = 0;
        for (const Source& source : sources_)
            eachName(source, [&count](const NameCall&, const NameUse&) { ++count; });
        return count;
    }

private:
    void addTable(const qel::db::TableDef& table)
    {
        tables_.insert(table.name.toLower());
        for (const auto& field : table.fields)
            fields_.insert(field.name.toLower());
        for (const auto& field : schema::calculatedFields(table.name))
            fields_.insert(field.name.toLower());
        for (const auto& index : table.indexes)
            indexes_.insert(index.name.toLower());
    }

    bool isKnown(LiteralKind kind, const QString& name) const
    {
        const QString key = name.toLower();
        switch (kind) {
        case LiteralKind::Index:
            return indexes_.contains(key);
        case LiteralKind::FieldOrTable:
            return isKnown(LiteralKind::Field, name) || isKnown(LiteralKind::Table, name);
        case LiteralKind::Table: {
            const QString bare = key.endsWith(QLatin1String(".adt")) ? key.chopped(4) : key;
            return tables_.contains(bare);
        }
        case LiteralKind::Field:
        case LiteralKind::Assignments:
        case LiteralKind::DefinesField: {
            if (fields_.contains(key))
                return true;
            // "alias.Field" or "Table.Field"
            const int dot = int(key.indexOf(QLatin1Char('.')));
            return dot > 0 && fields_.contains(key.mid(dot + 1));
        }
        }
        return false;
    }

    // `const QString FamilyIdField = QStringLiteral("Family ID Num");` and its spellings: a
    // constant used in a name's place is checked through its text. A name given different
    // texts in different files is followed only within its own file.
    void collectConstants(const Source& source)
    {
        static const QRegularExpression definition(QStringLiteral(
            R"re((?:const|constexpr)[\w\s:<>*&]*?\b([A-Za-z_]\w*)(?:\[\])?\s*(?:=|\{)\s*)re"
            R"re((?:QStringLiteral\(|QLatin1String\(|QLatin1StringView\(|QString::fromLatin1\(|QString\(|u8?)?)re"
            R"re("((?:[^"\\\n]|\\.)*)"\s*\)?\s*[;}])re"));
        const QString text = withoutComments(source.text);
        for (auto it = definition.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            const QString name = match.captured(1);
            definitions_.append({source.path, int(match.capturedStart(2)) - 1, name, match.captured(2)});
            local_[source.path].insert(name, match.captured(2));
            auto& texts = global_[name];
            if (!texts.contains(match.captured(2)))
                texts.append(match.captured(2));
        }
    }

    std::optional<QString> constant(const QString& path, const QString& identifier) const
    {
        const QString name = identifier.section(QStringLiteral("::"), -1);
        const auto& own = local_.value(path);
        if (own.contains(name))
            return own.value(name);
        const QStringList texts = global_.value(name);
        if (texts.size() == 1)
            return texts.front();
        return std::nullopt;
    }

    // The names an argument spells: a literal, a name constant, a list of them, or either side of
    // a choice `c ? a : b`. Anything else (a built name, a variable) says nothing.
    void namesOf(const Source& source, const QString& text, Span span, LiteralKind kind, QList<NameUse>& out) const
    {
        span = trimmed(text, span);
        if (span.start >= span.end)
            return;
        const QString piece = text.mid(span.start, span.end - span.start);

        if (kind == LiteralKind::Assignments) {
            // {{"Field", value}, ...}: the first of each pair
            if (piece.front() != QLatin1Char('{') || closingOf(text, span.start) != span.end - 1)
                return;
            for (Span pair : splitTopLevel(text, {span.start + 1, span.end - 1}, QLatin1Char(','))) {
                pair = trimmed(text, pair);
                if (pair.start < pair.end && text[pair.start] == QLatin1Char('{')
                    && closingOf(text, pair.start) == pair.end - 1) {
                    const auto parts = splitTopLevel(text, {pair.start + 1, pair.end - 1}, QLatin1Char(','));
                    namesOf(source, text, parts.front(), LiteralKind::Field, out);
                }
            }
            return;
        }

        const auto choice = splitTopLevel(text, span, QLatin1Char('?'));
        if (choice.size() == 2) {
            // the first top-level ':' that is not part of '::'
            const Span rest = choice[1];
            for (const Span& part : splitTopLevel(text, rest, QLatin1Char(':'))) {
                if (part.end >= rest.end)
                    break;
                const bool scope = (part.end + 1 < rest.end && text[part.end + 1] == QLatin1Char(':'))
                    || (part.end > rest.start && text[part.end - 1] == QLatin1Char(':'));
                if (scope)
                    continue;
                namesOf(source, text, {rest.start, part.end}, kind, out);
                namesOf(source, text, {part.end + 1, rest.end}, kind, out);
                return;
            }
            return;
        }

        if (piece.front() == QLatin1Char('{')) {
            if (closingOf(text, span.start) != span.end - 1)
                return;
            for (const Span& item : splitTopLevel(text, {span.start + 1, span.end - 1}, QLatin1Char(',')))
                namesOf(source, text, item, kind, out);
            return;
        }

        static const QRegularExpression wrapper(QStringLiteral(
            R"(^(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromLatin1|QString::fromUtf8|QString)"
            R"(|QStringList|QList<QString>|qel::db::FieldDef|FieldDef|qel::db::Assignments|Assignments)\s*(?=[({]))"));
        if (const auto match = wrapper.match(piece); match.hasMatch()) {
            const int open = span.start + int(match.capturedLength());
            if (closingOf(text, open) != span.end - 1)
                return;
            if (text[open] == QLatin1Char('{')) {
                namesOf(source, text, {open, span.end}, kind, out);
                return;
            }
            // FieldDef{"Name", type, width}: its name only
            if (piece.startsWith(QLatin1String("FieldDef")) || piece.startsWith(QLatin1String("qel::db::FieldDef"))) {
                namesOf(source, text, splitTopLevel(text, {open + 1, span.end - 1}, QLatin1Char(',')).front(), kind, out);
                return;
            }
            namesOf(source, text, {open + 1, span.end - 1}, kind, out);
            return;
        }

        static const QRegularExpression literal(QStringLiteral(R"re(^(?:u8|u|L)?"((?:[^"\\]|\\.)*)"$)re"));
        if (const auto match = literal.match(piece); match.hasMatch()) {
            const QString name = match.captured(1);
            if (!name.contains(QLatin1Char('%'))) // a pattern filled in later
                out.append({name, span.start, {}});
            return;
        }

        static const QRegularExpression identifier(QStringLiteral(R"(^[A-Za-z_]\w*(?:::[A-Za-z_]\w*)*$)"));
        if (identifier.match(piece).hasMatch()) {
            const QString& id = piece;
            if (const auto name = constant(source.path, id); name && !name->contains(QLatin1Char('%')))
                out.append({*name, span.start, id});
        }
    }

    template<typename Visit>
    void eachName(const Source& source, Visit visit) const
    {
        // `name(` as a call, and `Type variable(` as a construction of Type.
        static const QRegularExpression callStart(QStringLiteral(R"(\b([A-Za-z_]\w*)\s*\()"));
        static const QRegularExpression construction(
            QStringLiteral(R"(\b(Select|BulkAppend|DataTableModel)\s+[A-Za-z_]\w*\s*\()"));
        static QHash<QString, QList<const NameCall*>> byName = [] {
            QHash<QString, QList<const NameCall*>> map;
            for (const NameCall& call : NameCalls)
                map[QString::fromLatin1(call.call)].append(&call);
            return map;
        }();

        const QString text = withoutComments(source.text);
        QList<QRegularExpressionMatch> starts;
        for (const auto* pattern : {&callStart, &construction})
            for (auto it = pattern->globalMatch(text); it.hasNext();)
                starts.append(it.next());
        for (const auto& match : starts) {
            const auto calls = byName.value(match.captured(1));
            if (calls.isEmpty())
                continue;
            const int open = int(match.capturedEnd()) - 1;
            const int close = closingOf(text, open);
            if (close < 0)
                continue;
            // A function's declaration or definition names its parameters, not names.
            const auto args = splitTopLevel(text, {open + 1, close}, QLatin1Char(','));
            const int argCount = trimmed(text, {open + 1, close}).start == close ? 0 : int(args.size());
            // A pointer out of a hash of windows or actions (`actions_.value("tEvents")->`) is
            // no dataset's value.
            const bool dereferenced = QStringView(text).mid(close + 1).trimmed().startsWith(QLatin1String("->"));
            const QString receiver = receiverOf(text, int(match.capturedStart(1)));
            const bool keyed = isKeyedContainer(source, receiver);
            const bool onObject = !receiver.isEmpty() || isMemberOfCall(text, int(match.capturedStart(1)));
            for (const NameCall* call : calls) {
                if (argCount < call->minArgs || argCount > call->maxArgs || call->arg >= argCount)
                    continue;
                if ((dereferenced || keyed) && call->kind == LiteralKind::Field)
                    continue;
                if (call->member && !onObject)
                    continue;
                if (call->qualifier
                    && !QStringView(text).left(match.capturedStart(1)).endsWith(QLatin1String(call->qualifier) + QLatin1String("::")))
                    continue;
                QList<NameUse> uses;
                namesOf(source, text, args[call->arg], call->kind, uses);
                for (const NameUse& use : uses)
                    visit(*call, use);
            }
        }
    }

    // The quoted names (`\"Family Name\"`) of each string literal that is a statement or a piece of
    // one: it says a clause's keyword outside its quotes, or nothing but names, commas and aliases.
    // A message that quotes a caption ("Tick \"Select grades\".") reads as words, and a name with
    // a pattern's `%` in it is filled in later.
    template<typename Visit>
    static void eachSqlName(const Source& source, Visit visit)
    {
        static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
        static const QRegularExpression quoted(QStringLiteral(R"(\\"([^"\\]+)\\")"));
        static const QRegularExpression clause(
            QStringLiteral(R"(\b(?:SELECT|FROM|WHERE|JOIN|ORDER\s+BY|GROUP\s+BY|UPDATE|INSERT\s+INTO|DELETE\s+FROM|VALUES|DISTINCT)\b)"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression keyword(QStringLiteral(
            R"(\b(?:AND|OR|IN|AS|ON|SET|IS|NOT|NULL|COUNT|SUM|MIN|MAX|CAST|COALESCE|LIKE|BETWEEN|CASE|WHEN|THEN|ELSE|END|EXISTS|LOWER|UPPER|TRIM|DESC|ASC)\b)"));
        static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
        const QString text = withoutComments(source.text);
        for (auto it = literal.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            QString outside = match.captured(1);
            outside.replace(quoted, QString());
            if (outside.size() == match.capturedLength(1))
                continue;
            if (!clause.match(outside).hasMatch() && !keyword.match(outside).hasMatch() && word.match(outside).hasMatch())
                continue;
            for (auto names = quoted.globalMatch(match.captured(1)); names.hasNext();) {
                const auto name = names.next();
                if (!name.captured(1).contains(QLatin1Char('%')))
                    visit(name.captured(1), int(match.capturedStart(1) + name.capturedStart(0)));
            }
        }
    }

    // The variable a member call is made on (`settings` of `settings.value(`); empty for a plain
    // call or a longer expression.
    static QString receiverOf(const QString& text, int callStart)
    {
        int i = callStart;
        while (i > 0 && text[i - 1].isSpace())
            --i;
        if (i >= 1 && text[i - 1] == QLatin1Char('.'))
            i -= 1;
        else if (i >= 2 && text[i - 1] == QLatin1Char('>') && text[i - 2] == QLatin1Char('-'))
            i -= 2;
        else
            return {};
        int end = i;
        while (i > 0 && (text[i - 1].isLetterOrNumber() || text[i - 1] == QLatin1Char('_')))
            --i;
        return text.mid(i, end - i);
    }

    // Whether the call at `callStart` is made on what a call returned (`table().value(`).
    static bool isMemberOfCall(const QString& text, int callStart)
    {
        const QStringView before = QStringView(text).left(callStart).trimmed();
        return before.endsWith(QLatin1String(").")) || before.endsWith(QLatin1String(")->"));
    }

    // Whether `variable` is declared, in the file or its header, as settings or a keyed container,
    // whose value("key") looks up a key and no field. A QVariantMap is a row read by field names
    // here, and is checked.
    bool isKeyedContainer(const Source& source, const QString& variable) const
    {
        if (variable.isEmpty())
            return false;
        const QRegularExpression declaration(
            QStringLiteral(R"re(\b(?:QSettings|QJsonObject|QHash\s*<[^;(){}]*>|QMap\s*<[^;(){}]*>|std::(?:unordered_)?map\s*<[^;(){}]*>)\s*[*&]?\s*)re")
            + QRegularExpression::escape(variable) + QStringLiteral(R"(\b)"));
        QString header = source.path;
        header.replace(QRegularExpression(QStringLiteral(R"(\.cpp$)")), QStringLiteral(".h"));
        return declaration.match(source.text).hasMatch()
            || (header != source.path && declaration.match(sourceText(header)).hasMatch());
    }

    const QString& sourceText(const QString& path) const
    {
        static const QString none;
        for (const Source& source : sources_)
            if (source.path == path)
                return source.text;
        return none;
    }

    struct Definition {
        QString path;
        int offset = 0;
        QString identifier;
        QString text;
    };

    QList<Source> sources_;
    QList<Definition> definitions_;
    QSet<QString> fields_;
    QSet<QString> indexes_;
    QSet<QString> tables_;
    QHash<QString, QHash<QString, QString>> local_;
    QHash<QString, QStringList> global_;
};

// Every C++ file of the program above the platform layer (the platform's own tests use made-up
// tables).
QList<Source> programSources()
{
    QList<Source> sources;
    const QDir src(qel::test::testSourceDir() + QStringLiteral("/../src"));
    QDirIterator it(src.absolutePath(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = src.relativeFilePath(path);
        if (relative.startsWith(QLatin1String("platform/")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        sources.append({relative, QString::fromUtf8(file.readAll())});
    }
    return sources;
}

std::vector<std::string> described(const QList<Finding>& findings)
{
    std::vector<std::string> lines;
    for (const Finding& f : findings)
        lines.push_back(f.describe());
    return lines;
}

} // namespace

TEST(NameLiteralsTest, EveryNameInTheSourcesIsInTheCatalogue)
{
    const QList<Source> sources = programSources();
    ASSERT_GT(sources.size(), 50) << "the sources were not found under " << qel::test::testSourceDir().toStdString();
    const Scanner scanner(sources);
    // The scan must see the names it is there to check.
    EXPECT_GT(scanner.namesChecked(), 300);
    for (const Finding& finding : scanner.unknownNames())
        ADD_FAILURE() << finding.describe();
}

// A fixture source with one misspelling per form the scan reads, and the forms it must leave
// alone.
TEST(NameLiteralsTest, MisspeltNamesAreFoundWithTheirLine)
{
    const QString fixture = QStringLiteral(R"cpp(
namespace {
const QString FamilyIdField = QStringLiteral("Family ID Numb");
const QString GoesByIndex = QStringLiteral("Last Name and Goes By Ordr");
const QStringList AddressFields = {QStringLiteral("resAddress1"), QStringLiteral("resCty")};
}
void f(Table& family, Table& people, Connection& db)
{
    family.fieldByName(QStringLiteral("Famly Name")).asString();
    people.setIndexName(QStringLiteral("Family ID Rank Ordr"));
    people.setFilter(Filter::where("Last Nam", Op::Equal, name));
    Select s(db, "ContribSplit", "s");
    s.join("ContribRecords", "r", "Con ID Num", "s.Con ID Nm").column("r.Env Numb");
    family.setValue(FamilyIdField, 7);
    people.locate({QStringLiteral("Last Name"), QStringLiteral("Frist Name")}, {a, b});
    RowSet(db, def).update({{"Mail Flagg", true}});
    people.setIndexName(UseGoesBy ? QStringLiteral("Last Name and Goes By Order") : QStringLiteral("Last Name Order X"));
    // people.fieldByName("Not Checked In A Comment");
    actions_.value(QStringLiteral("tEvents"))->setVisible(false);
    QSettings settings(path, QSettings::IniFormat);
    const QByteArray geometry = settings.value(QStringLiteral("Geometry")).toByteArray();
    const QString joined = parts.join(", ");
    csv << quote(QStringLiteral("Famly")); // a quote of its own
    label->setText(text("Famly Name")); // a reader of the window's own
    const QVariant kept = value(QStringLiteral("Window Size")); // a plain value() is no dataset's
    settings.setValue(QStringLiteral("Column%1Width").arg(i), width);
    family.fieldByName(QStringLiteral("Family Name")).asString();
    people.setIndexName(QStringLiteral("INDIV ID NUM ORDER"));
    people.setFilter(Filter::where(QStringLiteral("r.Family ID Num"), Op::Equal, id));
    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Dialect::quote("Individual"), Dialect::quote("Indiv ID Num")), {id});
    const QString rbMultiField = QStringLiteral("rbMultiField"); // a control's name, spelt as its constant
    const int envNum = resultColumn(rows, QStringLiteral("Env Numb"));
    const int lastName = qel::db::resultColumn(rows, QStringLiteral("Last Name"));
    db.exec(QStringLiteral("SELECT f.\"Famly Name\", COUNT(*) AS \"Members\" FROM \"FamilyRecord\" f "
                           "WHERE f.\"Family ID Num\" = ? ORDER BY \"Members\""), {id});
    const QString columns = QStringLiteral("\"Last Name\", \"Gos By\"");
    prompts.inform(QStringLiteral("Tick the grades to print under \"Select grades\"."));
    const QString field = QStringLiteral("i.\"%1\"").arg(name);
    s.orderBy(QStringLiteral("r.Env Numb"), true);
    const QStringList PersonTables = {QStringLiteral("Individuals"), QStringLiteral("Offics")};
}
)cpp");
    const Scanner scanner({{QStringLiteral("members/Fixture.cpp"), fixture}});
    const std::vector<std::string> expected = {
        R"(members/Fixture.cpp:3: unknown field name "Family ID Numb" in constant FamilyIdField)",
        R"(members/Fixture.cpp:4: unknown index name "Last Name and Goes By Ordr" in constant GoesByIndex)",
        R"(members/Fixture.cpp:5: unknown field name "resCty" in constant AddressFields)",
        R"(members/Fixture.cpp:9: unknown field name "Famly Name" in fieldByName())",
        R"(members/Fixture.cpp:10: unknown index name "Family ID Rank Ordr" in setIndexName())",
        R"(members/Fixture.cpp:11: unknown field name "Last Nam" in where())",
        R"(members/Fixture.cpp:12: unknown table name "ContribSplit" in Select())",
        R"(members/Fixture.cpp:13: unknown field name "s.Con ID Nm" in join())",
        R"(members/Fixture.cpp:13: unknown field name "r.Env Numb" in column())",
        R"(members/Fixture.cpp:14: unknown field name "Family ID Numb" in setValue() (through FamilyIdField))",
        R"(members/Fixture.cpp:15: unknown field name "Frist Name" in locate())",
        R"(members/Fixture.cpp:16: unknown field name "Mail Flagg" in update())",
        R"(members/Fixture.cpp:17: unknown index name "Last Name Order X" in setIndexName())",
        R"(members/Fixture.cpp:24: unknown field name "Famly Name" in text())",
        R"(members/Fixture.cpp:30: unknown field or table name "Individual" in quote())",
        R"(members/Fixture.cpp:32: unknown field name "Env Numb" in resultColumn())",
        R"(members/Fixture.cpp:34: unknown field or table name "Famly Name" in SQL text)",
        R"(members/Fixture.cpp:34: unknown field or table name "FamilyRecord" in SQL text)",
        R"(members/Fixture.cpp:36: unknown field or table name "Gos By" in SQL text)",
        R"(members/Fixture.cpp:39: unknown field name "r.Env Numb" in orderBy())",
        R"(members/Fixture.cpp:40: unknown field or table name "Offics" in constant PersonTables)",
    };
    EXPECT_EQ(described(scanner.unknownNames()), expected);
}
