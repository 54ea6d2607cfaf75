#pragma once

// Names and addresses typed in capitals rewritten as capitalised words, and e-mail addresses in
// small letters. Only the letters A to Z change; only a blank starts a word; a word that already
// mixes capitals and small letters is left as it was typed.

#include <QString>
#include <QStringList>

namespace qel::maintenance {

class BulkChange;

// "MARY ANN SMITH" -> "Mary Ann Smith", "o'brien" -> "O'brien", "SMITH-JONES" -> "Smith-jones",
// "O'Brien" and "McAllister" unchanged.
QString ConvertCase(const QString& text);
// The letters A to Z in small letters, nothing else changed.
QString LowerEmail(const QString& text);

// What the case window changes: fields of households and people, capitalised or lowered.
struct CaseChoice {
    bool familyName = false;
    bool addresses = false;
    bool personNames = false;
    bool email = false;
    bool quickComments = false;
    bool occupation = false;

    QStringList householdFields() const;
    QStringList personFields() const;
};

// Which steps AddCaseChange added: the household step comes first.
struct CaseSteps {
    bool households = false;
    bool people = false;
};
// Adds the household step when a household field is chosen, then the person step when a person
// field is.
CaseSteps AddCaseChange(BulkChange& change, const CaseChoice& choice);

} // namespace qel::maintenance
