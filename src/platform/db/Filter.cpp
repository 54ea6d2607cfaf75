/*
 * Turns an immutable tree of shared nodes, built by where(), exists() and the &&, || and !
 * operators, into a SQL condition. toSql walks the tree depth first and appends each bound value
 * to `values` as it writes that value's ? mark, so the marks and values stay in the same order.
 * Field names are resolved through a ColumnResolver: either the table's own qualified columns,
 * passed through the access policy, or the columns of a query. An unknown field throws UsageError.
 * Text comparisons are wrapped as the node's TextCase says, using the Dialect. Exists nodes become
 * correlated subqueries or IN sets.
 */
#include "platform/db/Filter.h"

#include "platform/db/Error.h"
#include "platform/db/WithheldFields.h"
#include "platform/db/FieldValue.h"

#include <vector>

namespace qel::db {

// One node of the tree. A Condition uses field, op, value and textCase. An Exists node uses other,
// fields, field (the lower field), textCase and otherWhere. Not holds one child, and And and Or
// hold the two children the operators give them.
struct Filter::Node {
    enum class Kind { Condition, And, Or, Not, Exists } kind = Kind::Condition;
    QString field;
    std::optional<TableDef> other; // Exists: the table searched, `fields` equal and `field` lower
    QStringList fields;
    // The filter on the searched table's own fields; null when exists() was given an empty filter.
    std::shared_ptr<const Node> otherWhere;
    Op op = Op::Equal;
    QVariant value;
    TextCase textCase = TextCase::Sensitive;
    std::vector<std::shared_ptr<const Node>> children;
};

namespace {

using Node = Filter::Node;

// The backslash is escaped first, so the backslashes added before % and _ are not doubled again:
// "5%_a\b" becomes "5\%\_a\\b", which is matched with ESCAPE '\'.
QString escapeLike(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return text;
}

// Makes each glob wildcard literal by wrapping it in a one-character class: "a*b?" becomes
// "a[*]b[?]".
QString escapeGlob(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

// Every character QString::trimmed() takes off, so that the engine's TRIM and the program's
// trimmed() agree.
const QString& edgeWhiteSpace()
{
    // Built once, on first use, by testing every UTF-16 code unit from 1 up to 0xFFFE.
    static const QString characters = [] {
        QString all;
        for (char16_t c = 1; c < 0xFFFF; ++c)
            if (QChar(c).isSpace())
                all += QChar(c);
        return all;
    }();
    return characters;
}

// `expression` as a comparison of `textCase` compares it.
QString compared(const Dialect& dialect, TextCase textCase, const QString& expression)
{
    switch (textCase) {
    case TextCase::Sensitive: return expression;
    case TextCase::Insensitive: return dialect.fold(expression);
    case TextCase::Loose: return dialect.loose(expression);
    // COALESCE turns a null into '' before trimming, so a missing text compares equal to an empty
    // one. Quotes in the character set are doubled because the set is written into the SQL as a
    // literal.
    case TextCase::Trimmed: {
        QString edges = edgeWhiteSpace();
        edges.replace(QLatin1Char('\''), QLatin1String("''"));
        return dialect.fold(QStringLiteral("TRIM(COALESCE(%1, ''), '%2')").arg(expression, edges));
    }
    }
    // Reached only for a TextCase value outside the enumerators.
    return expression;
}

// Only text fields honour the node's textCase; other fields compare as stored. lhs and param wrap
// the column and the ? mark in the same transform, so both sides fold alike.
QString conditionSql(const Node& node, const ColumnResolver& columns, const QString& what, const Dialect& dialect,
                     QVariantList& values)
{
    const auto ref = columns(node.field);
    if (!ref)
        throw UsageError(QStringLiteral("%1 has no field \"%2\" to filter on.").arg(what, node.field));
    const FieldDef* field = &ref->field;
    const bool text = isTextType(field->type);
    const TextCase textCase = text ? node.textCase : TextCase::Sensitive;
    const QString column = ref->sql;
    const QString lhs = compared(dialect, textCase, column);
    const QString param = compared(dialect, textCase, QStringLiteral("?"));
    // A text column counts both null and '' as empty; any other column counts only null.
    const QString emptyTest = text ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(column)
                                   : QStringLiteral("%1 IS NULL").arg(column);

    switch (node.op) {
    case Op::IsEmpty:
        return emptyTest;
    case Op::IsNotEmpty:
        return QStringLiteral("NOT ") + emptyTest;
    case Op::InList: {
        // One bound text, however long the list: no limit on the number of bound values applies.
        QStringList numbers;
        // Each item goes through toLongLong, so a non-numeric item becomes 0. For example, the
        // list {3, 7} binds the text "[3,7]".
        for (const QVariant& id : node.value.toList())
            numbers << QString::number(id.toLongLong());
        values << QLatin1Char('[') + numbers.join(QLatin1Char(',')) + QLatin1Char(']');
        return dialect.idListCondition.arg(column);
    }
    case Op::StartsWith:
    case Op::Contains: {
        const QString needle = node.value.toString();
        // A glob pattern is used only for a case-sensitive match on a dialect that asks for one;
        // every other case uses a LIKE pattern with % as the wildcard.
        const bool glob = textCase == TextCase::Sensitive && dialect.sensitiveMatchIsGlob;
        const QString any = glob ? QStringLiteral("*") : QStringLiteral("%");
        const QString pattern = glob ? escapeGlob(needle) : escapeLike(needle);
        // With LIKE, Contains "a_b" binds "%a\_b%", and StartsWith "a_b" binds "a\_b%".
        values << (node.op == Op::StartsWith ? QString() : any) + pattern + any;
        // Loose compares the transformed column and parameter with LIKE. The other cases use the
        // dialect's match templates, which take the raw column and a ? mark.
        if (textCase == TextCase::Loose)
            return QStringLiteral("%1 LIKE %2 ESCAPE '\\'").arg(lhs, param);
        return (textCase == TextCase::Sensitive ? dialect.sensitiveMatch : dialect.insensitiveMatch)
            .arg(column, QStringLiteral("?"));
    }
    default:
        break;
    }

    // The input is converted to the field's form first. A null result turns Equal and NotEqual
    // into the empty test, because "= NULL" in SQL is never true.
    const QVariant value = FieldValue::fromInput(*field, node.value);
    if (value.isNull()) {
        if (node.op == Op::Equal)
            return emptyTest;
        if (node.op == Op::NotEqual)
            return QStringLiteral("NOT ") + emptyTest;
    }
    values << FieldValue::toDatabase(*field, value);
    QString op;
    switch (node.op) {
    case Op::Equal: op = QStringLiteral("="); break;
    case Op::NotEqual: op = QStringLiteral("<>"); break;
    case Op::Less: op = QStringLiteral("<"); break;
    case Op::LessOrEqual: op = QStringLiteral("<="); break;
    case Op::Greater: op = QStringLiteral(">"); break;
    case Op::GreaterOrEqual: op = QStringLiteral(">="); break;
    default: break;
    }
    if (node.op == Op::NotEqual) // a null field differs from any value
        return QStringLiteral("(%1 IS NULL OR %2 <> %3)").arg(column, lhs, param);
    return QStringLiteral("%1 %2 %3").arg(lhs, op, param);
}

// Correlated through the outer row's qualified columns; the searched table gets an alias of its
// own, so that a table searching itself still tells its two rows apart.
QString nodeSql(const Node& node, const ColumnResolver& columns, const QString& what, const Dialect& dialect,
                QVariantList& values);

// Each name is resolved on both the outer table and the searched table, and a name missing from
// either throws. Key-like pairs compare with a plain =. Other pairs use dialect.sameValue, under
// which empty values match each other.
QString existsSql(const Node& node, const ColumnResolver& columns, const QString& what, const Dialect& dialect,
                  QVariantList& values)
{
    const TableDef& other = *node.other;
    const QString alias = QStringLiteral("\"qel_other\"");
    const auto pair = [&](const QString& name) {
        const auto outer = columns(name);
        const FieldDef* inner = other.field(name);
        if (!outer || !inner)
            throw UsageError(QStringLiteral("%1 and %2 do not both have the field \"%3\".").arg(what, other.name, name));
        return std::make_pair(*outer, ColumnRef{alias + QLatin1Char('.') + Dialect::quote(inner->name), *inner});
    };
    QStringList terms;
    // One key compared with another table's column is asked as a set membership: the engine then
    // reads that column once rather than once a row. Empty values match nothing either way.
    std::optional<std::pair<QString, QString>> member;
    bool memberNeverEmpty = false;
    for (const QString& name : node.fields) {
        auto [outer, inner] = pair(name);
        QString a = inner.sql;
        QString b = outer.sql;
        if (isTextType(inner.field.type)) {
            a = compared(dialect, node.textCase, a);
            b = compared(dialect, node.textCase, b);
        }
        // A key on either side is never empty: the plain comparison keeps the engine on its index.
        const bool keyed = inner.field.type == FieldType::AutoInc || outer.field.type == FieldType::AutoInc
                        || inner.field.required || outer.field.required;
        // The IN form is chosen only when there is exactly one same field and no lower field.
        if (keyed && node.fields.size() == 1 && node.field.isEmpty()) {
            member = std::make_pair(a, b);
            memberNeverEmpty = inner.field.type == FieldType::AutoInc || inner.field.required;
        }
        terms << (keyed ? a + QStringLiteral(" = ") + b : dialect.sameValue(inner.field, a, b));
    }
    if (!node.field.isEmpty()) {
        auto [outer, inner] = pair(node.field);
        // A strict comparison: a row of the searched table is counted only when its value is below
        // the outer row's.
        terms << inner.sql + QStringLiteral(" < ") + outer.sql;
    }
    if (member) {
        terms.clear();
        if (!memberNeverEmpty) // an empty value in the set would make "not in it" unknown
            terms << member->first + QStringLiteral(" IS NOT NULL");
    }
    // The inner filter is resolved against the aliased columns of the searched table. Its ? marks
    // come last in the subquery, and its values are appended here, after any the outer filter has
    // already added.
    if (node.otherWhere) {
        const ColumnResolver otherColumns = [&](const QString& name) -> std::optional<ColumnRef> {
            if (const FieldDef* field = other.field(name))
                return ColumnRef{alias + QLatin1Char('.') + Dialect::quote(field->name), *field};
            return std::nullopt;
        };
        terms << QLatin1Char('(') + nodeSql(*node.otherWhere, otherColumns, QStringLiteral("The table ") + other.name,
                                            dialect, values)
                     + QLatin1Char(')');
    }
    const QString from = Dialect::quote(other.name) + QLatin1Char(' ') + alias
                       + (terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND ")));
    // The outer IS NOT NULL makes an empty outer value give false rather than unknown, so negating
    // the result still yields true for that row.
    if (member)
        return QStringLiteral("(%1 IS NOT NULL AND %1 IN (SELECT %2 FROM %3))").arg(member->second, member->first, from);
    return QStringLiteral("EXISTS (SELECT 1 FROM %1)").arg(from);
}

QString nodeSql(const Node& node, const ColumnResolver& columns, const QString& what, const Dialect& dialect,
                QVariantList& values)
{
    switch (node.kind) {
    case Node::Kind::Condition:
        return conditionSql(node, columns, what, dialect, values);
    case Node::Kind::Exists:
        return existsSql(node, columns, what, dialect, values);
    case Node::Kind::Not:
        // A Not node holds exactly one child.
        return QStringLiteral("NOT (") + nodeSql(*node.children.front(), columns, what, dialect, values) + QLatin1Char(')');
    case Node::Kind::And:
    case Node::Kind::Or: {
        QStringList parts;
        for (const auto& child : node.children)
            parts << QLatin1Char('(') + nodeSql(*child, columns, what, dialect, values) + QLatin1Char(')');
        // Each child is parenthesised, so nested And and Or nodes keep their grouping.
        return parts.join(node.kind == Node::Kind::And ? QLatin1String(" AND ") : QLatin1String(" OR "));
    }
    }
    return {};
}

// Names are kept once each, compared without regard to case, with the first spelling kept. The
// fields of an exists node's otherWhere are not collected.
void collectFields(const Node& node, QStringList& names)
{
    const auto add = [&names](const QString& name) {
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    };
    if (node.kind == Node::Kind::Condition) {
        add(node.field);
        return;
    }
    if (node.kind == Node::Kind::Exists) {
        for (const QString& name : node.fields)
            add(name);
        add(node.field);
        return;
    }
    for (const auto& child : node.children)
        collectFields(*child, names);
}

} // namespace

// The field is not checked here; toSql throws if the field is unknown.
Filter Filter::where(const QString& field, Op op, const QVariant& value, TextCase textCase)
{
    auto node = std::make_shared<Node>();
    node->field = field;
    node->op = op;
    node->value = value;
    node->textCase = textCase;
    return Filter(std::move(node));
}

// The TableDef is copied into the node. An empty otherWhere leaves otherWhere null.
Filter Filter::exists(const TableDef& table, const QStringList& sameFields, const QString& lowerField, TextCase textCase,
                      const Filter& otherWhere)
{
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Exists;
    node->other = table;
    node->fields = sameFields;
    node->field = lowerField;
    node->textCase = textCase;
    node->otherWhere = otherWhere.node_;
    return Filter(std::move(node));
}

// An empty side lets every row pass, so AND with it is just the other side.
Filter Filter::operator&&(const Filter& other) const
{
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::And;
    node->children = {node_, other.node_};
    return Filter(std::move(node));
}

Filter Filter::operator||(const Filter& other) const
{
    if (isEmpty() || other.isEmpty())
        return Filter(); // one side lets every row pass
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Or;
    node->children = {node_, other.node_};
    return Filter(std::move(node));
}

// An empty filter has no node to put under Not, so this throws instead.
Filter Filter::operator!() const
{
    if (isEmpty())
        throw UsageError(QStringLiteral("An empty filter cannot be negated."));
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Not;
    node->children = {node_};
    return Filter(std::move(node));
}

QStringList Filter::fieldNames() const
{
    QStringList names;
    if (node_)
        collectFields(*node_, names);
    return names;
}

// Each column is qualified with the table's name and given to readableColumn together with the
// policy.
QString Filter::toSql(const TableDef& table, const Dialect& dialect, QVariantList& values,
                      const AccessPolicy* policy) const
{
    const ColumnResolver columns = [&](const QString& name) -> std::optional<ColumnRef> {
        if (const FieldDef* field = table.field(name))
            // Qualified, so that a condition searching another row of the table still names this one.
            return ColumnRef{readableColumn(policy, dialect, table.name, *field,
                                            Dialect::quote(table.name) + QLatin1Char('.') + Dialect::quote(field->name)),
                             *field};
        return std::nullopt;
    };
    return toSql(columns, QStringLiteral("The table ") + table.name, dialect, values);
}

QString Filter::toSql(const ColumnResolver& columns, const QString& what, const Dialect& dialect, QVariantList& values) const
{
    // An empty filter yields a condition that is always true, so callers can join it with AND like
    // any other.
    if (!node_)
        return QStringLiteral("1 = 1");
    return nodeSql(*node_, columns, what, dialect, values);
}

} // namespace qel::db
