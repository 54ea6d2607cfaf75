#pragma once

class QLineEdit;

namespace qel::core {

// Gives an edit the rules of the program's password boxes: lower case as typed, at most 20
// characters, "*" shown for every character.
void MakePasswordEdit(QLineEdit* edit);

} // namespace qel::core
