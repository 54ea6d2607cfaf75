#pragma once

// What the free-text find tests in one row of households joined with their people: fifteen groups
// of fields, each behind one check box, tested in this order. A field matches when it holds the
// search text anywhere, compared without regard to case (the search text is typed in capitals,
// the fields are stored as typed).

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qel::members {

// A field value of the current row by field name.
using FindRow = std::function<QString(const QString& field)>;

struct FindField {
    QString field;
    QString label;                          // the result label
    std::function<QString(const FindRow&)> shown; // the value shown; empty: the field itself
};

struct FindGroup {
    QString checkBox; // object name of its check box
    QString caption;  // the check box's text
    QList<FindField> fields;
};

struct FindMatch {
    QString label;
    QString value;
};

// The fifteen groups in order. The label of "User 3" is the user caption of that field.
QList<FindGroup> FindGroups(const QString& user3Caption);

// The fields of the row that hold `searchText`, over the groups whose check box is ticked, in
// order. An empty field never matches.
QList<FindMatch> CheckRow(const QList<FindGroup>& groups, const QList<bool>& ticked, const FindRow& row,
                          const QString& searchText);

// The columns the find's query reads from the household and from the person.
QStringList FindFamilyColumns();
QStringList FindPersonColumns();

} // namespace qel::members
