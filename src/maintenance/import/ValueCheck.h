#pragma once

// Every old value is put into the form of its current field before the user is asked anything.
// What cannot go in (a date that does not exist, a number in a date field, a value of many
// megabytes) is named by table, row key and field; a text longer than its field is cut to the
// field's width, and those cuts are counted per field to be told after the run. The values are
// checked in the order the source keeps its rows; the refusals are named in the order of the tables
// and, within a table, of its keys, as the import writes them.

#include "platform/db/Currency.h"
#include "platform/db/Schema.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace qel::maintenance {

class OldRows;

// The money values of one field, as they would be written: how many, their sum, and how many are
// whole amounts (no cents).
struct MoneyFigures {
    qint64 values = 0;
    qel::db::Currency sum;
    qint64 wholeValues = 0;

    void add(const qel::db::Currency& amount);
};

// The row of a walk a value comes from, as a refusal names it: by a key field ("\"Indiv ID Num\"
// 42"), or by its number in the walk ("row 7") when `keyAt` is -1.
struct OldRowName {
    const OldRows& rows;
    QString keyField;
    int keyAt = -1;

    QString text() const;
};

// The largest value an old field may hand over: far above any note or picture of a household.
inline constexpr qint64 LargestOldValue = 16 * 1024 * 1024;

class ValueCheck {
public:
    // How many refusals are named one by one; the rest are counted.
    static constexpr int NamedRefusals = 20;

    // `old` (as read from the old table) in the form `field` of `table` takes. Without a check,
    // a value the field cannot take throws ValidationError; with one, it is noted and gives null.
    // `row` is named only when a value is refused.
    static QVariant take(ValueCheck* check, const QString& table, const qel::db::FieldDef& field, const QVariant& old,
                         const OldRowName& row);

    qint64 refused() const { return refused_; }
    // The refusals as the message before the question lists them: the first ones, then a count.
    QString refusalText() const;
    // The values cut to their field's width, counted per field; nothing when none was.
    QString cutText() const;
    // The money values checked of `field` in the old table `table`.
    MoneyFigures money(const QString& table, const QString& field) const;

private:
    void refuse(const QString& table, const OldRowName& row, const QString& why);

    // A refusal named in the message: `table` counts the tables refused in, in the order checked.
    struct Named {
        qint64 table;
        qint64 order;
        QString text;
    };

    qint64 refused_ = 0;
    QString lastTable_; // the table of the last refusal
    qint64 tables_ = 0;
    QList<Named> named_; // the first refusals, in order
    QMap<QString, qint64> cut_; // "Individuals \"Last Name\"" -> values cut
    QMap<std::pair<QString, QString>, MoneyFigures> money_; // by table and field
};

} // namespace qel::maintenance
