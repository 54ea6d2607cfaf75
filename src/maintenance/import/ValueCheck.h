#pragma once

// Every old value is put into the form of its current field before the user is asked anything.
// What cannot go in (a date that does not exist, a number in a date field, a value of many
// megabytes) is named by table, row key and field; a text longer than its field is cut to the
// field's width, and those cuts are counted per field to be told after the run.

#include "platform/db/Schema.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace qel::maintenance {

// The largest value an old field may hand over: far above any note or picture of a household.
inline constexpr qint64 LargestOldValue = 16 * 1024 * 1024;

class ValueCheck {
public:
    // How many refusals are named one by one; the rest are counted.
    static constexpr int NamedRefusals = 20;

    // `old` (as read from the old table) in the form `field` of `table` takes. Without a check,
    // a value the field cannot take throws ValidationError; with one, it is noted and gives null.
    // `row` names the row ("\"Indiv ID Num\" 42") and is asked only when needed.
    static QVariant take(ValueCheck* check, const QString& table, const qel::db::FieldDef& field, const QVariant& old,
                         const std::function<QString()>& row);

    qint64 refused() const { return refused_; }
    // The refusals as the message before the question lists them: the first ones, then a count.
    QString refusalText() const;
    // The values cut to their field's width, counted per field; nothing when none was.
    QString cutText() const;

private:
    void refuse(const QString& table, const QString& row, const QString& why);

    qint64 refused_ = 0;
    QStringList named_;
    QMap<QString, qint64> cut_; // "Individuals \"Last Name\"" -> values cut
};

} // namespace qel::maintenance
