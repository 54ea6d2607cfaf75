#pragma once

// How a text typed into a list of names names a row of it. A list is one of names by the first
// key field of its order:
// - a list of people (ordered by "Last Name" first) takes the beginning of a last name, or a whole
//   name, a last name and then a first name, "Foster, Sarah" or "Foster Sarah": the first of that
//   last name whose Goes By or First Name begins with the rest;
// - a list of households (ordered by "Family Name" first) takes the beginning of a household name;
// - either matches without regard to accents and apostrophes where the text as typed begins no
//   name ("Muller" finds "Müller", "Obrien" "O'Brien"; looseText in platform/db/UnicodeFold.h).
// A row's own name, as the box takes it ("Foster, Sarah", a household's name), typed again
// names that row, or the first of its namesakes.

#include <QString>
#include <QStringList>

#include <optional>

namespace qel::db {
class Dataset;
}

namespace qel::widgets {

class NameRule {
public:
    // The rule of the rows' current order; nothing for a list of other things.
    static std::optional<NameRule> OfOrder(const qel::db::Dataset& rows);

    // Moves `rows` to the row `typed` names: true. False when it names no one: the rows then stand
    // where the last name would.
    bool Find(qel::db::Dataset& rows, const QString& typed) const;
    // The name of the current row of `rows`, as the box takes it: the last name, a comma and the
    // name the person goes by (their first name when they go by none); a household's name.
    QString NameOf(const qel::db::Dataset& rows) const;

private:
    NameRule(QString keyField, QStringList firstNames) : keyField_(std::move(keyField)), firstNames_(std::move(firstNames)) {}

    QString keyField_;       // "Last Name" or "Family Name"
    QStringList firstNames_; // of a person: the fields a first name typed after the last may begin
};

} // namespace qel::widgets
