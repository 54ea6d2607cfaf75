#pragma once

// Connects input widgets to fields of a dataset, both ways. When the cursor moves, an edit is
// cancelled or posted, or a handler changes a buffer value, the widgets show the current row.
// When the user changes a widget, a Table is put into edit mode and the field is set; posting
// stays the window's decision (or happens when the cursor moves on).
//
// Widgets and their values: QLineEdit text (limited to the field's width), QCheckBox checked,
// DateEdit date (an empty box is an empty date), QComboBox current index or current text (typed
// text limited to the width), QPlainTextEdit memo text. Fields the access policy hides leave their
// widget empty and disabled. A text longer than its box is shown from its start. Whatever changes
// the row under the binder (a move, a refresh that reads what another window saved) shows.

#include "platform/db/Dataset.h"

#include <QObject>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace qel::ui {

class DateEdit;

enum class ComboValue {
    Index, // the field holds the item number (fixed pick lists)
    Text,  // the field holds the item text (editable lists)
};

class FieldBinder : public QObject {
    Q_OBJECT

public:
    explicit FieldBinder(db::Dataset& dataset, QObject* parent = nullptr);

    void bind(QLineEdit* edit, const QString& fieldName);
    void bind(QCheckBox* box, const QString& fieldName);
    void bind(DateEdit* edit, const QString& fieldName);
    void bind(QComboBox* combo, const QString& fieldName, ComboValue value);
    void bind(QPlainTextEdit* edit, const QString& fieldName);
    void unbind(QWidget* widget);

    // Shows the current row in every bound widget.
    void refresh();

signals:
    // A widget's value could not be written (wrong value, read-only dataset, rights).
    // The message is the text of the error box (see errorText); nothing is sent for a refusal
    // the user declined.
    void writeFailed(const QString& message);

private:
    enum class Kind { Line, Check, Date, Combo, Memo };
    struct Binding {
        QPointer<QWidget> widget;
        Kind kind;
        int field;
        ComboValue combo = ComboValue::Text;
    };

    int add(QWidget* widget, Kind kind, const QString& fieldName, ComboValue combo = ComboValue::Text);
    void show(const Binding& binding);
    void write(int field, const QVariant& value);
    void fieldChanged(int field);

    QPointer<db::Dataset> dataset_;
    QList<Binding> bindings_;
    bool updating_ = false; // widgets being filled from the row: not the user's edits
    int writing_ = -1;      // the field a widget is writing: its widget is not refilled meanwhile
};

} // namespace qel::ui
