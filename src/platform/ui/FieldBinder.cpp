#include "platform/ui/FieldBinder.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace qel::ui {

FieldBinder::FieldBinder(db::Dataset& dataset, QObject* parent) : QObject(parent), dataset_(&dataset)
{
    for (auto signal : {&db::Dataset::afterScroll, &db::Dataset::afterOpen, &db::Dataset::afterClose,
                        &db::Dataset::afterCancel, &db::Dataset::afterPost, &db::Dataset::afterEdit,
                        &db::Dataset::rowsReset})
        connect(&dataset, signal, this, &FieldBinder::refresh);
    connect(&dataset, &db::Dataset::rowChanged, this, [this](int row) {
        if (dataset_ && dataset_->position() == row)
            refresh();
    });
    connect(&dataset, &db::Dataset::fieldChanged, this, &FieldBinder::fieldChanged);
}

int FieldBinder::add(QWidget* widget, Kind kind, const QString& fieldName, ComboValue combo)
{
    const int field = dataset_->requireField(fieldName);
    unbind(widget);
    bindings_.append({widget, kind, field, combo});
    connect(widget, &QObject::destroyed, this, [this, widget] { unbind(widget); });
    show(bindings_.last());
    return field;
}

void FieldBinder::bind(QLineEdit* edit, const QString& fieldName)
{
    const int field = add(edit, Kind::Line, fieldName);
    const db::FieldDef& def = dataset_->fields().at(field);
    if (def.type == db::FieldType::Text && def.width > 0)
        edit->setMaxLength(def.width);
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) { write(field, text); });
}

void FieldBinder::bind(QCheckBox* box, const QString& fieldName)
{
    const int field = add(box, Kind::Check, fieldName);
    connect(box, &QCheckBox::toggled, this, [this, field](bool checked) {
        if (!updating_)
            write(field, checked);
    });
}

void FieldBinder::bind(DateEdit* edit, const QString& fieldName)
{
    const int field = add(edit, Kind::Date, fieldName);
    connect(edit, &DateEdit::dateEdited, this, [this, field](QDate date) {
        if (!updating_)
            write(field, date.isValid() ? QVariant(date) : QVariant());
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
    if (value == ComboValue::Index) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, field](int index) {
            if (!updating_)
                write(field, index < 0 ? QVariant() : QVariant(index));
        });
    } else {
        connect(combo, &QComboBox::currentTextChanged, this, [this, field](const QString& text) {
            if (!updating_)
                write(field, text);
        });
    }
}

void FieldBinder::bind(QPlainTextEdit* edit, const QString& fieldName)
{
    const int field = add(edit, Kind::Memo, fieldName);
    connect(edit, &QPlainTextEdit::textChanged, this, [this, field, edit] {
        if (!updating_)
            write(field, edit->toPlainText());
    });
}

void FieldBinder::unbind(QWidget* widget)
{
    for (int i = int(bindings_.size()) - 1; i >= 0; --i)
        if (bindings_[i].widget == widget || !bindings_[i].widget) {
            if (bindings_[i].widget)
                disconnect(bindings_[i].widget, nullptr, this, nullptr);
            bindings_.removeAt(i);
        }
}

void FieldBinder::refresh()
{
    for (const Binding& binding : std::as_const(bindings_))
        if (binding.field != writing_)
            show(binding);
}

void FieldBinder::fieldChanged(int field)
{
    if (field == writing_)
        return; // the widget being typed in already shows it
    for (const Binding& binding : std::as_const(bindings_))
        if (binding.field == field)
            show(binding);
}

void FieldBinder::show(const Binding& binding)
{
    QWidget* widget = binding.widget;
    if (!widget || !dataset_)
        return;
    const bool readable = dataset_->canRead(binding.field);
    const bool hasRow = dataset_->hasRecord();
    widget->setEnabled(readable && dataset_->isOpen());
    const QVariant value = readable && hasRow ? dataset_->value(binding.field) : QVariant();

    const bool wasUpdating = updating_;
    updating_ = true;
    switch (binding.kind) {
    case Kind::Line: {
        auto* edit = static_cast<QLineEdit*>(widget);
        const QString text = value.isNull() ? QString() : db::Field(*dataset_, binding.field).asString();
        if (edit->text() != text)
            edit->setText(text);
        if (!edit->hasFocus())
            edit->home(false);
        break;
    }
    case Kind::Check:
        static_cast<QCheckBox*>(widget)->setChecked(value.toBool());
        break;
    case Kind::Date: {
        static_cast<DateEdit*>(widget)->setDate(QDate::fromString(value.toString(), Qt::ISODate));
        break;
    }
    case Kind::Combo: {
        auto* combo = static_cast<QComboBox*>(widget);
        if (binding.combo == ComboValue::Index) {
            combo->setCurrentIndex(value.isNull() ? -1 : int(value.toLongLong()));
        } else if (combo->isEditable()) {
            combo->setEditText(value.toString());
            if (!combo->hasFocus())
                combo->lineEdit()->home(false);
        } else {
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

void FieldBinder::write(int field, const QVariant& value)
{
    auto* table = qobject_cast<db::Table*>(dataset_.data());
    try {
        if (!table)
            throw db::UsageError(QStringLiteral("%1 cannot be changed.").arg(dataset_ ? dataset_->name() : QString()));
        writing_ = field;
        if (!table->isEditing())
            table->edit();
        table->setValue(field, value);
        writing_ = -1;
    } catch (const db::Error& e) {
        writing_ = -1;
        if (const auto text = errorText(e))
            emit writeFailed(*text);
    }
}

} // namespace qel::ui
