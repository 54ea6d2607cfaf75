#pragma once

// How a phone number is told apart as a number of the church's own country: ten digits (or eleven
// with a leading 1) written with nothing but blanks and the usual punctuation between them
// ("2175551234", "(217) 555-1234", "217.555.1234", "1-217-555-1234"), whose area code and exchange
// begin with 2 to 9 and which is split into groups only where those forms split it. A number
// written with a "+" is in the international form and never is one ("+1 416 555 0199",
// "+44 20 7946 0958"), nor is one with anything else in it ("217-555-1234 x12"), nor one abroad
// that happens to have ten digits ("020 7946 095", "(11) 2345-6789", "0412 345 678").

#include <QString>

#include <optional>

namespace qel::core {

// The ten digits of such a number; nothing for any other text.
std::optional<QString> DomesticPhoneDigits(const QString& text);

// True while `text` may still be such a number being typed: digits (no more than such a number
// has, beginning and grouped as it may) and the usual punctuation only.
bool MayBecomeDomesticPhone(const QString& text);

// A phone as it is stored: a domestic number in the program's form "217-555-1234", also when an
// extension or a note follows it ("217-555-1234 ext. 12" for "(217) 555-1234 ext. 12"); any other
// text (a local number, a number abroad) as it was typed; without blanks around it.
QString StoredPhoneForm(const QString& text);
// The same for a field of `width` characters: a form longer than that has its extension written
// short, every digit kept ("217-555-1234 x123" for "(217) 555-1234 ext. 123"); it may still be too
// long, and is then refused rather than cut.
QString StoredPhoneForm(const QString& text, int width);

// `text` in at most `width` characters with every digit kept, for a column of a file: as it is,
// else with its extension written short ("(217) 555-1234 x12"), else in the stored form with it
// ("217-555-1234 x12"); nothing when even that is too long.
std::optional<QString> PhoneWithinWidth(const QString& text, int width);

} // namespace qel::core
