/*
 * Keeps a window's boxes in step with the current row of a dataset and writes what the user types
 * back into it. Each bind call records a Binding (widget, kind, field index, combo mode, value
 * last shown) and connects the widget's change signal to write, while dataset signals drive
 * refresh or fieldChanged, which call show. The updating_ flag stops show's own setText and
 * setChecked calls from writing back, and writing_ marks the field being typed so its box is not
 * redrawn under the cursor. The first change on a browsed row goes through startEdit, which
 * refuses it when the stored value is no longer what the box showed.
 */
#include "platform/ui/FieldBinder.h"

#include "platform/db/Currency.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Table.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/BoxCaption.h"
#include "platform/db/ChangedElsewhere.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/StoredForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <utility>

namespace qel::ui {

FieldBinder::FieldBinder(db::Dataset& dataset, QObject* parent) : QObject(parent), dataset_(&dataset)
{
    // Every signal that can replace the row or its values redraws all boxes; rowChanged redraws
    // only when it concerns the current row.
    for (auto signal : {&db::Dataset::afterScroll, &db::Dataset::afterOpen, &db::Dataset::afterClose,
                        &db::Dataset::afterCancel, &db::Dataset::afterPost, &db::Dataset::afterEdit,
                        &db::Dataset::rowsReset})
        connect(&dataset, signal, this, &FieldBinder::refresh);
    connect(&dataset, &db::Dataset::rowChanged, this, [this](int row) {
        if (dataset_ && dataset_->position() == row)
            refresh();
    });
    connect(&dataset, &db::Dataset::fieldChanged, this, &FieldBinder::fieldChanged);
    // A refused save names the fields and their values as this window's boxes show them.
    if (auto* table = qobject_cast<db::Table*>(&dataset))
        table->addFieldShowing(*this, {QStringLiteral("box"),
                                       [this](int field) -> std::optional<QString> {
                                           // Fields that no live binding shows get no caption or
                                           // text from this window.
                                           if (const Binding* binding = bindingOfField(field))
                                               return captionOf(*binding);
                                           return std::nullopt;
                                       },
                                       [this](int field, const QVariant& value) -> std::optional<QString> {
                                           if (const Binding* binding = bindingOfField(field))
                                               return shownText(*binding, value);
                                           return std::nullopt;
                                       }});
}

// The first binding of the field whose widget still lives; of two boxes on one field, the earlier
// one answers.
const FieldBinder::Binding* FieldBinder::bindingOfField(int field) const
{
    for (const Binding& binding : bindings_)
        if (binding.field == field && binding.widget)
            return &binding;
    return nullptr;
}

// Looks up the field before anything changes, drops any earlier binding of the widget so that
// rebinding replaces it, and shows the current value at once. The destroyed connection removes the
// binding when the widget goes away.
int FieldBinder::add(QWidget* widget, Kind kind, const QString& fieldName, ComboValue combo)
{
    const int field = dataset_->requireField(fieldName);
    unbind(widget);
    bindings_.append({widget, kind, field, combo, {}});
    connect(widget, &QObject::destroyed, this, [this, widget] { unbind(widget); });
    show(bindings_.last());
    return field;
}

void FieldBinder::bind(QLineEdit* edit, const QString& fieldName)
{
    // No updating_ check is needed here, unlike the other kinds: textEdited fires only on user
    // typing, never for the setText calls made by show.
    const int field = add(edit, Kind::Line, fieldName);
    // Only text fields with a declared width limit the box, and that width counts the stored form.
    const db::FieldDef& def = dataset_->fields().at(field);
    if (def.type == db::FieldType::Text && def.width > 0)
        setStoredWidth(*edit, def.width);
    // A box typed in one form and stored in another writes the stored one, which the width is for.
    connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) { write(edit, storedForm(*edit, text)); });
}

void FieldBinder::bind(QCheckBox* box, const QString& fieldName)
{
    add(box, Kind::Check, fieldName);
    // toggled also fires for the setChecked calls made by show, hence the updating_ check.
    connect(box, &QCheckBox::toggled, this, [this, box](bool checked) {
        if (!updating_)
            write(box, checked);
    });
}

void FieldBinder::bind(DateEdit* edit, const QString& fieldName)
{
    add(edit, Kind::Date, fieldName);
    connect(edit, &DateEdit::dateEdited, this, [this, edit](QDate date) {
        // An emptied or invalid date is written as a null value.
        if (!updating_)
            write(edit, date.isValid() ? QVariant(date) : QVariant());
    });
}

void FieldBinder::bind(QComboBox* combo, const QString& fieldName, ComboValue value)
{
    const int field = add(combo, Kind::Combo, fieldName, value);
    const db::FieldDef& def = dataset_->fields().at(field);
    // Typing stops at the field's width, as in a line edit, so the box never shows more than is saved.
    if (QLineEdit* edit = combo->lineEdit(); edit && value == ComboValue::Text && def.type == db::FieldType::Text
                                             && def.width > 0 && edit->maxLength() > def.width)
        edit->setMaxLength(def.width);
    // Index mode stores the item's position, with -1 (nothing picked) as null; text mode stores
    // the shown text, including what is typed in an editable box.
    if (value == ComboValue::Index) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo](int index) {
            if (!updating_)
                write(combo, index < 0 ? QVariant() : QVariant(index));
        });
    } else {
        connect(combo, &QComboBox::currentTextChanged, this, [this, combo](const QString& text) {
            if (!updating_)
                write(combo, text);
        });
    }
}

void FieldBinder::bind(QPlainTextEdit* edit, const QString& fieldName)
{
    add(edit, Kind::Memo, fieldName);
    // textChanged also fires for the setPlainText calls made by show, hence the updating_ check.
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] {
        if (!updating_)
            write(edit, edit->toPlainText());
    });
}

// Walks backwards so that removeAt leaves the indices still to visit valid. It also sweeps out
// bindings whose widget is already gone, and disconnects only live widgets, which cuts all of
// their connections to this binder, destroyed included.
void FieldBinder::unbind(QWidget* widget)
{
    for (int i = int(bindings_.size()) - 1; i >= 0; --i)
        if (bindings_[i].widget == widget || !bindings_[i].widget) {
            if (bindings_[i].widget)
                disconnect(bindings_[i].widget, nullptr, this, nullptr);
            bindings_.removeAt(i);
        }
}

FieldBinder::Binding* FieldBinder::bindingOf(const QWidget* widget)
{
    for (Binding& binding : bindings_)
        if (binding.widget == widget)
            return &binding;
    return nullptr;
}

// Skips the field being written, so that a signal raised by setValue does not reset the box being
// typed in (its text, caret and selection).
void FieldBinder::refresh()
{
    for (Binding& binding : bindings_)
        if (binding.field != writing_)
            show(binding);
}

// The redraw reapplies the enabled state of every box.
void FieldBinder::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    refresh();
}

void FieldBinder::fieldChanged(int field)
{
    if (field == writing_)
        return; // the widget being typed in already shows it
    // Every box bound to the field is redrawn, not just the first.
    for (Binding& binding : bindings_)
        if (binding.field == field)
            show(binding);
}

// A box is enabled only when its field is readable, the dataset is open and the binder is not
// read-only; an unreadable field or a missing row shows as null. binding.shown keeps that value
// for startEdit's comparison. updating_ is saved and restored rather than cleared, so a show
// nested in another keeps the flag set.
void FieldBinder::show(Binding& binding)
{
    QWidget* widget = binding.widget;
    if (!widget || !dataset_)
        return;
    const bool readable = dataset_->canRead(binding.field);
    const bool hasRow = dataset_->hasRecord();
    widget->setEnabled(readable && dataset_->isOpen() && !readOnly_);
    const QVariant value = readable && hasRow ? dataset_->value(binding.field) : QVariant();
    binding.shown = value;

    const bool wasUpdating = updating_;
    updating_ = true;
    switch (binding.kind) {
    case Kind::Line: {
        auto* edit = static_cast<QLineEdit*>(widget);
        // A non-null value takes the field's own string form, not the variant's raw text.
        const QString text = value.isNull() ? QString() : db::Field(*dataset_, binding.field).asString();
        // Setting an unchanged text would move the caret and clear undo for nothing.
        if (edit->text() != text)
            edit->setText(text);
        // A box without focus shows the start of a long text.
        if (!edit->hasFocus())
            edit->home(false);
        break;
    }
    case Kind::Check:
        static_cast<QCheckBox*>(widget)->setChecked(value.toBool());
        break;
    case Kind::Date: {
        // The date is read as ISO text; a null or unparseable value gives an invalid date.
        static_cast<DateEdit*>(widget)->setDate(QDate::fromString(value.toString(), Qt::ISODate));
        break;
    }
    case Kind::Combo: {
        auto* combo = static_cast<QComboBox*>(widget);
        if (binding.combo == ComboValue::Index) {
            // A null value clears the pick (-1).
            combo->setCurrentIndex(value.isNull() ? -1 : int(value.toLongLong()));
        } else if (combo->isEditable()) {
            combo->setEditText(value.toString());
            if (!combo->hasFocus())
                combo->lineEdit()->home(false);
        } else {
            // findText gives -1 for a text that is not among the items, leaving nothing picked.
            combo->setCurrentIndex(combo->findText(value.toString()));
        }
        break;
    }
    case Kind::Memo: {
        auto* edit = static_cast<QPlainTextEdit*>(widget);
        if (edit->toPlainText() != value.toString())
            edit->setPlainText(value.toString());
        break;
    }
    }
    updating_ = wasUpdating;
}

// Only a Table can be written; any other dataset gets a UsageError, shown as a refusal. The first
// change on a browsed row starts the edit through startEdit, which may refuse it and return.
// writing_ covers setValue so that the redraws it causes leave this box alone, and it is reset on
// both paths.
void FieldBinder::write(QWidget* widget, const QVariant& value)
{
    Binding* binding = bindingOf(widget);
    if (!binding)
        return;
    const int field = binding->field;
    auto* table = qobject_cast<db::Table*>(dataset_.data());
    const bool starting = table && !table->isEditing();
    try {
        if (!table)
            throw db::UsageError(QStringLiteral("%1 cannot be changed.").arg(dataset_ ? dataset_->name() : QString()));
        if (starting && !startEdit(*table, *binding, value))
            return;
        writing_ = field;
        table->setValue(field, value);
        writing_ = -1;
    } catch (const db::Error& e) {
        writing_ = -1;
        const bool unreachable = dynamic_cast<const db::UnreachableError*>(&e) != nullptr;
        // The first key refused (a change the group may not make): the edit it began holds nothing.
        if (starting && table && table->isEditing() && !table->isModified())
            table->cancel();
        // When no edit is left (it never started, or it was cancelled just above), the box goes
        // back to the stored value. Only the first unreachable error since the last started edit
        // is shown; later ones only reach the log.
        if (starting && !table->isEditing()) {
            // Refused before anything was taken: the box must not hold what a later edit would save.
            if (Binding* refused = bindingOf(widget))
                showStored(*refused);
            if (unreachable && std::exchange(outageTold_, true)) {
                db::logError(e);
                return;
            }
        }
        // errorText also logs the error; a declined question gives no text, and so no box.
        if (const auto text = errorText(e))
            tell(widget, *text);
    }
}

// editStored starts the edit, and writing_ keeps the typed box out of the redraw it causes. If the
// stored value differs from what the box showed before the key, the edit is cancelled, the box
// reset and a message built from the stored, shown and typed values. For example, a box showed
// "Smith", the row now holds "Smyth" and "Smithe" was typed: all three are named. True means the
// write goes on.
bool FieldBinder::startEdit(db::Table& table, Binding& binding, const QVariant& typed)
{
    const QPointer<QWidget> widget = binding.widget;
    const QVariant shown = binding.shown;
    writing_ = binding.field;
    table.editStored(); // shows what is stored in the other widgets
    writing_ = -1;
    outageTold_ = false;
    // The binding is looked up again because the redraw may have changed bindings_ or destroyed
    // the widget. When the table is not in Edit state, the write goes on and setValue decides.
    Binding* edited = bindingOf(widget);
    if (!edited || table.state() != db::DatasetState::Edit)
        return true;
    const QVariant stored = table.value(edited->field);
    if (stored == shown)
        return true;
    // What was typed, in the box's words where it is a value of the field; else as typed.
    QString typedWords = typed.toString();
    // fromInput may throw for text that is not a value of the field; the raw typed text then
    // stays.
    try {
        typedWords = shownText(*edited, db::FieldValue::fromInput(dataset_->fields().at(edited->field), typed));
    } catch (const db::Error&) {
    }
    const QString message = db::changedElsewhereMessage(captionOf(*edited), QStringLiteral("box"),
                                                        shownText(*edited, stored), shownText(*edited, shown), typedWords);
    // Nothing was taken: the row is browsed again (every box shows it as stored), and what follows
    // the edit state, a navigator's save and cancel, says so.
    table.cancel();
    if (Binding* refused = bindingOf(widget))
        showStored(*refused);
    tell(widget, message);
    return false;
}

// Redraws the stored value and puts the caret at its end, so that typing after a refusal goes on
// from there.
void FieldBinder::showStored(Binding& binding)
{
    show(binding);
    if (!binding.widget)
        return;
    switch (binding.kind) {
    case Kind::Line: static_cast<QLineEdit*>(binding.widget.data())->end(false); break;
    case Kind::Memo: static_cast<QPlainTextEdit*>(binding.widget.data())->moveCursor(QTextCursor::End); break;
    case Kind::Combo:
        if (QLineEdit* typed = static_cast<QComboBox*>(binding.widget.data())->lineEdit())
            typed->end(false);
        break;
    case Kind::Check:
    case Kind::Date: break;
    }
}

// The refusal box takes the title of the widget's window, or an empty title when there is no
// widget.
void FieldBinder::tell(const QWidget* widget, const QString& message)
{
    const QWidget* window = widget ? widget->window() : nullptr;
    prompts().refusal(window ? window->windowTitle() : QString(), message);
}

QString FieldBinder::captionOf(const Binding& binding) const
{
    // The box's own caption, or else the field's name.
    const QString caption = boxCaption(binding.widget);
    return caption.isEmpty() ? dataset_->fields().at(binding.field).name : caption;
}

QString FieldBinder::shownText(const Binding& binding, const QVariant& value) const
{
    // A check box always gives tick words, even for null; any other null gives the empty words.
    if (binding.kind == Kind::Check)
        return db::tickWords(value.toBool());
    if (value.isNull())
        return db::emptyWords();
    switch (binding.kind) {
    case Kind::Date: return text::shortDateText(QDate::fromString(value.toString(), Qt::ISODate));
    case Kind::Combo:
        // An index drop-down names the item at the stored position.
        if (binding.combo == ComboValue::Index)
            return static_cast<const QComboBox*>(binding.widget.data())->itemText(int(value.toLongLong()));
        return value.toString();
    default:
        // Money is stored as a raw integer amount and shown as currency text.
        if (dataset_->fields().at(binding.field).type == db::FieldType::Money)
            return db::Currency::fromRaw(value.toLongLong()).toString();
        return value.toString();
    }
}

} // namespace qel::ui
