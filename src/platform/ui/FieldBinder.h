#pragma once

// Connects input widgets to fields of a dataset, both ways. When the cursor moves, an edit is
// cancelled or posted, or a handler changes a buffer value, the widgets show the current row.
// When the user changes a widget, a Table is put into edit mode and the field is set; posting
// stays the window's decision (or happens when the cursor moves on).
//
// Widgets and their values: QLineEdit text (limited to the field's width; a box with a stored
// form, StoredForm.h, writes that form and takes what is typed in any length), QCheckBox checked,
// DateEdit date (an empty box is an empty date), QComboBox current index or current text (typed
// text limited to the width), QPlainTextEdit memo text. Fields the access policy hides leave their
// widget empty and disabled. A text longer than its box is shown from its start. Whatever changes
// the row under the binder (a move, a refresh that reads what another window saved) shows.
//
// A value that cannot be written (wrong value, read-only dataset, rights) is told in an error box
// under the caption of the widget's window; nothing is told for a refusal the user declined.
//
// The first change of an edit reads the row again. When another user changed that widget's field
// since the widget was filled, the change is refused at once: the widget shows the stored value and
// the box names the field (by the widget's caption) with both values, so no one's text is written
// over unseen. A save the table refuses for another user's change (of a field changed later in the
// edit) names the fields by these captions and values too. A change that cannot start an edit (the server is away) is refused too and the widget shows
// the stored value again; an outage is told once for the changes it refuses, not once a key.
//
// A refusal comes while the user may still be typing, in a box that typing cannot answer (see
// RefusalBox): the keys that follow it land neither in the box's OK nor in the widget. Once it is
// answered, the refused widget shows the stored value with the caret at its end and nothing is
// being edited until the user types again.

#include "platform/db/Dataset.h"

#include <QObject>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace qel::db {
class Table;
}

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
    // For rows the user may not change (the group's rights): the widgets show the row, off, so that
    // nothing is offered that would only be refused.
    void setReadOnly(bool readOnly);

private:
    enum class Kind { Line, Check, Date, Combo, Memo };
    struct Binding {
        QPointer<QWidget> widget;
        Kind kind;
        int field;
        ComboValue combo = ComboValue::Text;
        QVariant shown; // the field's value the widget was last filled with
    };

    int add(QWidget* widget, Kind kind, const QString& fieldName, ComboValue combo = ComboValue::Text);
    Binding* bindingOf(const QWidget* widget);
    const Binding* bindingOfField(int field) const;
    void show(Binding& binding);
    void write(QWidget* widget, const QVariant& value);
    // Starts the table's edit for `binding`'s widget, which now holds `typed`; false, the table
    // browsing again and the widget showing the stored value (the user told what was typed), when
    // another user changed its field since it was shown.
    bool startEdit(db::Table& table, Binding& binding, const QVariant& typed);
    // After a refused change: the widget shows the stored value, the caret at its end, where the
    // next key (once the refusal is answered) continues it.
    void showStored(Binding& binding);
    // How messages name `binding`'s field: the caption of its widget, else the field's name.
    QString captionOf(const Binding& binding) const;
    // What `binding`'s widget shows for `value`, in words for a message.
    QString shownText(const Binding& binding, const QVariant& value) const;
    // Shows `message` under the caption of `widget`'s window, in a box typing cannot answer.
    static void tell(const QWidget* widget, const QString& message);
    void fieldChanged(int field);

    QPointer<db::Dataset> dataset_;
    QList<Binding> bindings_;
    bool updating_ = false; // widgets being filled from the row: not the user's edits
    int writing_ = -1;      // the field a widget is writing: its widget is not refilled meanwhile
    bool outageTold_ = false; // a key refused for want of the server was told; the next ones are not
    bool readOnly_ = false;
};

} // namespace qel::ui
