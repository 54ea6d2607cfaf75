#pragma once

#include <QString>

class QLineEdit;

namespace qel::core {

// Gives an edit the rules of the program's password boxes: lower case as typed, at most 20
// characters, "*" shown for every character.
void MakePasswordEdit(QLineEdit* edit);

// What is said once a password is saved: whose ("New password saved for clerk.").
QString PasswordSavedMessage(const QString& user);

} // namespace qel::core
