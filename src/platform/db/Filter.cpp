#include "platform/db/Filter.h"

#include "platform/db/Error.h"
#include "platform/db/FieldValue.h"

#include <vector>

namespace qel::db {

struct Filter::Node {
    enum class Kind { Condition, And, Or, Not } kind = Kind::Condition;
    QString field;
    Op op = Op::Equal;
    QVariant value;
    TextCase textCase = TextCase::Sensitive;
    std::vector<std::shared_ptr<const Node>> children;
};

namespace {

using Node = Filter::Node;

QString escapeLike(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return text;
}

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

QString conditionSql(const Node& node, const ColumnResolver& columns, const QString& what, const Dialect& dialect,
                     QVariantList& values)
{
    const auto ref = columns(node.field);
    if (!ref)
        throw UsageError(QStringLiteral("%1 has no field \"%2\" to filter on.").arg(what, node.field));
    const FieldDef* field = &ref->field;
    const bool text = isTextType(field->type);
    const bool folded = text && node.textCase == TextCase::Insensitive;
    const QString column = ref->sql;
    const QString lhs = folded ? dialect.fold(column) : column;
    const QString param = folded ? dialect.fold(QStringLiteral("?")) : QStringLiteral("?");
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
        for (const QVariant& id : node.value.toList())
            numbers << QString::number(id.toLongLong());
        values << QLatin1Char('[') + numbers.join(QLatin1Char(',')) + QLatin1Char(']');
        return dialect.idListCondition.arg(column);
    }
    case Op::StartsWith:
    case Op::Contains: {
        const QString needle = node.value.toString();
        const bool glob = !folded && dialect.sensitiveMatchIsGlob;
        const QString any = glob ? QStringLiteral("*") : QStringLiteral("%");
        const QString pattern = glob ? escapeGlob(needle) : escapeLike(needle);
        values << (node.op == Op::StartsWith ? QString() : any) + pattern + any;
        return (folded ? dialect.insensitiveMatch : dialect.sensitiveMatch).arg(column, QStringLiteral("?"));
    }
    default:
        break;
    }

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

QString nodeSql(const Node& node, const ColumnResolver& columns, const QString& what, const Dialect& dialect,
                QVariantList& values)
{
    switch (node.kind) {
    case Node::Kind::Condition:
        return conditionSql(node, columns, what, dialect, values);
    case Node::Kind::Not:
        return QStringLiteral("NOT (") + nodeSql(*node.children.front(), columns, what, dialect, values) + QLatin1Char(')');
    case Node::Kind::And:
    case Node::Kind::Or: {
        QStringList parts;
        for (const auto& child : node.children)
            parts << QLatin1Char('(') + nodeSql(*child, columns, what, dialect, values) + QLatin1Char(')');
        return parts.join(node.kind == Node::Kind::And ? QLatin1String(" AND ") : QLatin1String(" OR "));
    }
    }
    return {};
}

void collectFields(const Node& node, QStringList& names)
{
    if (node.kind == Node::Kind::Condition) {
        if (!names.contains(node.field, Qt::CaseInsensitive))
            names << node.field;
        return;
    }
    for (const auto& child : node.children)
        collectFields(*child, names);
}

} // namespace

Filter Filter::where(const QString& field, Op op, const QVariant& value, TextCase textCase)
{
    auto node = std::make_shared<Node>();
    node->field = field;
    node->op = op;
    node->value = value;
    node->textCase = textCase;
    return Filter(std::move(node));
}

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

QString Filter::toSql(const TableDef& table, const Dialect& dialect, QVariantList& values) const
{
    const ColumnResolver columns = [&table](const QString& name) -> std::optional<ColumnRef> {
        if (const FieldDef* field = table.field(name))
            return ColumnRef{Dialect::quote(field->name), *field};
        return std::nullopt;
    };
    return toSql(columns, QStringLiteral("The table ") + table.name, dialect, values);
}

QString Filter::toSql(const ColumnResolver& columns, const QString& what, const Dialect& dialect, QVariantList& values) const
{
    if (!node_)
        return QStringLiteral("1 = 1");
    return nodeSql(*node_, columns, what, dialect, values);
}

} // namespace qel::db
