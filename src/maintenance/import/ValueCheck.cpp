/*
 * Converts each old value into the form of its current field through take. When a ValueCheck is
 * given, take records problems instead of throwing: refusals, texts cut per field, and money
 * figures per table and field. A value whose size is above LargestOldValue is refused before any
 * conversion, including an OversizedOldValue that stands for a value left in the source. refuse
 * keeps only the NamedRefusals smallest refusals by table index and row order and counts all of
 * them. refusalText and cutText turn these records into message text, with '\r' between lines.
 */
#include "maintenance/import/ValueCheck.h"

#include "maintenance/import/OldDataSource.h"

#include "platform/db/Error.h"
#include "platform/db/FieldValue.h"
#include "platform/text/Blanks.h"
#include "platform/text/GuardedFile.h"
#include "platform/ui/CountedChange.h"

#include <algorithm>
#include <tuple>

namespace qel::maintenance {

using qel::db::FieldDef;
using qel::db::FieldType;
using qel::db::FieldValue;

namespace {

// The size of a text or of bytes; a number or a date is never large.
qint64 sizeOf(const QVariant& value)
{
    // A string's size is counted in UTF-16 code units; a byte array's in bytes.
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString().size();
    case QMetaType::QByteArray: return value.toByteArray().size();
    default:
        // An OversizedOldValue carries the length measured in the source; any other type counts as
        // 0, so it is never refused for size.
        return value.metaType() == QMetaType::fromType<OversizedOldValue>() ? value.value<OversizedOldValue>().length : 0;
    }
}

// The text of `value` is longer than the field, blanks at its end aside.
bool isCut(const FieldDef& field, const QVariant& value)
{
    // Only text fields with a positive width can cut; a null value never counts.
    if (field.type != FieldType::Text || field.width <= 0 || value.isNull())
        return false;
    const QString text = value.toString();
    // Blanks at the end do not count: with width 10, "abcdefghij  " (12 long, 10 without the
    // blanks) is not counted as cut.
    return text.size() > field.width && qel::text::withoutTrailingBlanks(text).size() > field.width;
}

} // namespace

void MoneyFigures::add(const qel::db::Currency& amount)
{
    ++values;
    sum += amount;
    // The raw amount is held in units of 1/Scale, so a raw value divisible by Scale has no
    // fraction.
    if (amount.raw() % qel::db::Currency::Scale == 0)
        ++wholeValues;
}

MoneyFigures ValueCheck::money(const QString& table, const QString& field) const
{
    // A table and field never checked give a MoneyFigures of zeros.
    return money_.value({table, field});
}

QString OldRowName::text() const
{
    // Without a key, the row is named by the walk's order().
    if (keyAt < 0)
        return QStringLiteral("row %1").arg(rows.order());
    return QStringLiteral("\"%1\" %2").arg(keyField, rows.at(keyAt).toString());
}

QVariant ValueCheck::take(ValueCheck* check, const QString& table, const FieldDef& field, const QVariant& old,
                          const OldRowName& row)
{
    // The size test comes before oldValueFor and fromInput, so an oversized value is never
    // converted.
    if (old.isValid() && !old.isNull() && sizeOf(old) > LargestOldValue) {
        const QString why = QStringLiteral("the value of \"%1\" is larger than any field takes (%2).")
                                .arg(field.name, qel::text::sizeText(LargestOldValue));
        if (!check)
            throw qel::db::ValidationError(why);
        check->refuse(table, row, why);
        return {};
    }
    const QVariant value = oldValueFor(field, old);
    try {
        QVariant converted = FieldValue::fromInput(field, value);
        // A required AutoInc field may stay null here; any other required field that comes out
        // null is refused.
        if (field.required && field.type != FieldType::AutoInc && converted.isNull())
            throw qel::db::ValidationError(QStringLiteral("The field \"%1\" must have a value.").arg(field.name));
        // The cut is counted on the value before conversion, keyed by table and quoted field name.
        if (check && isCut(field, value))
            ++check->cut_[QStringLiteral("%1 \"%2\"").arg(table, field.name)];
        // Only values that converted to non-null are summed; the converted value is the raw
        // currency amount.
        if (check && field.type == FieldType::Money && !converted.isNull())
            check->money_[{table, field.name}].add(qel::db::Currency::fromRaw(converted.toLongLong()));
        return converted;
    } catch (const qel::db::ValidationError& e) {
        // Without a check the error goes to the caller; with one it is noted and the value becomes
        // null.
        if (!check)
            throw;
        check->refuse(table, row, e.userMessage());
        return {};
    }
}

void ValueCheck::refuse(const QString& table, const OldRowName& row, const QString& why)
{
    // Every refusal is counted, whether or not it is named.
    ++refused_;
    // The tables are checked one after another: a refusal in another table than the last comes
    // after every refusal before it.
    if (table != lastTable_) {
        lastTable_ = table;
        ++tables_;
    }
    // `tables_` increments each time the refused table changes, so refusals sort first by the
    // table's place among the tables refused in, then by the row's order.
    const Named refusal{tables_, row.rows.order(), QString()};
    const auto before = [](const Named& a, const Named& b) { return std::tie(a.table, a.order) < std::tie(b.table, b.order); };
    // upper_bound places a refusal after any with the same table and order, so those keep the
    // order they arrived in.
    const auto at = std::upper_bound(named_.begin(), named_.end(), refusal, before);
    // With 20 already named and the new refusal sorting after all of them, it is only counted.
    if (at == named_.end() && named_.size() == NamedRefusals)
        return;
    named_.insert(at, {refusal.table, refusal.order, QStringLiteral("%1, %2: %3").arg(table, row.text(), why)});
    // An insertion into a full list pushes out the last, so the list holds the smallest
    // NamedRefusals refusals.
    if (named_.size() > NamedRefusals)
        named_.removeLast();
}

QString ValueCheck::refusalText() const
{
    QString text = QStringLiteral("%1 cannot go into the fields of this version:")
                       .arg(qel::ui::countOf(refused_, QStringLiteral("value"), QStringLiteral("values")));
    for (const Named& refusal : named_)
        text += QLatin1Char('\r') + refusal.text;
    // For example, 25 refused with 20 named adds "and 5 more.".
    if (refused_ > named_.size())
        text += QStringLiteral("\rand %1 more.").arg(refused_ - named_.size());
    return text;
}

QString ValueCheck::cutText() const
{
    if (cut_.isEmpty())
        return {};
    qint64 total = 0;
    QStringList fields;
    // QMap iterates its keys in sorted order, so the fields are listed alphabetically by their
    // "Table \"Field\"" text.
    for (auto it = cut_.cbegin(); it != cut_.cend(); ++it) {
        total += it.value();
        fields << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    }
    // "its" or "their" follows the total, so a single cut reads in the singular.
    return QStringLiteral("%1 cut to %2 field's width:\r%3")
        .arg(qel::ui::countOf(total, QStringLiteral("value was"), QStringLiteral("values were")),
             total == 1 ? QStringLiteral("its") : QStringLiteral("their"), fields.join(QLatin1Char('\r')));
}

} // namespace qel::maintenance
