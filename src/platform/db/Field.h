#pragma once

// A typed handle on one field of a dataset's current row: dataset.fieldByName("Last Name").asString().
// It holds no value itself; every call reads or writes the dataset (the edit buffer while editing).
// Reads throw RightsError where the access policy hides the field; writes need Edit or Insert state.

#include "platform/db/Currency.h"
#include "platform/db/Schema.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

namespace qel::db {

class Dataset;

class Field {
public:
    Field(Dataset& dataset, int index) : dataset_(&dataset), index_(index) {}

    int index() const { return index_; }
    const FieldDef& def() const;
    const QString& name() const { return def().name; }
    FieldType type() const { return def().type; }

    bool isNull() const;
    QVariant value() const;
    // Text as stored; numbers in plain digits; amounts with two decimals; dates "YYYY-MM-DD";
    // logicals "True"/"False"; empty for null.
    QString asString() const;
    qint64 asInteger() const; // 0 for null
    double asDouble() const;
    bool asBoolean() const;   // false for null
    std::optional<QDate> asDate() const;
    std::optional<QTime> asTime() const;
    QByteArray asBytes() const;
    Currency asCurrency() const;

    void setValue(const QVariant& value);
    void setString(const QString& text); // cut to the field's width
    void setInteger(qint64 number);
    void setDouble(double number);
    void setBoolean(bool flag);
    void setDate(std::optional<QDate> date); // nothing or an invalid date empties the field
    void setTime(std::optional<QTime> time);
    void setBytes(const QByteArray& bytes);
    void setCurrency(Currency amount);
    void clear();

private:
    Dataset* dataset_;
    int index_;
};

} // namespace qel::db
