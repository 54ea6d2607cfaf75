#pragma once

// A line edit whose text is stored in another form than the one it is typed in (a phone number
// typed "(217) 555-1234" and stored "217-555-1234"): the box takes what is typed, however long,
// for only the stored form has to fit its field; a FieldBinder writes that form to the field and
// keeps the field's width here.

#include <QString>

#include <functional>

class QLineEdit;

namespace qel::ui {

// From now on `edit` takes text of any length; what it is stored as is `form` of it, of at most
// the characters the box held so far (its maximum length) until a binder gives its field's.
void setStoredForm(QLineEdit* edit, std::function<QString(const QString&)> form);
bool hasStoredForm(const QLineEdit& edit);
// `text` in the stored form of `edit`; `text` itself for a box without one.
QString storedForm(const QLineEdit& edit, const QString& text);
// The characters the stored form may have; the box's maximum length for a box without one.
int storedWidth(const QLineEdit& edit);
void setStoredWidth(QLineEdit& edit, int width);

} // namespace qel::ui
