#pragma once

// Names and addresses typed in capitals rewritten as capitalised words, and e-mail addresses in
// small letters, by the full case mapping of every alphabet. Only a blank starts a word; a word that
// already mixes capitals and small letters, or that holds a letter with no small (or capital) form
// of its own length, is left as it was typed.

#include <QString>
#include <QStringList>

namespace qel::maintenance {

class BulkChange;

// "MARY ANN SMITH" -> "Mary Ann Smith", "MÜLLER" -> "Müller", "o'brien" -> "O'brien",
// "SMITH-JONES" -> "Smith-jones"; "O'Brien", "McAllister" and "İZMİR" unchanged.
QString ConvertCase(const QString& text);
// The letters in small letters, word by word by the same rule, nothing else changed.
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
