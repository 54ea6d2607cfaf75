/*
 * Builds a dialog with one box per Field, bound to the table's field, in a form above a navigator
 * over the same table and a Close button. boxes_ keeps the boxes in field order: the event filter
 * uses it to move Enter to the next box, and FirstBox uses it for the box that takes focus on
 * insert. Every closing of the dialog goes through done, which asks to settle a pending edit and
 * may keep the dialog open.
 */
#include "widgets/RecordViewForm.h"

#include "widgets/PhoneBox.h"

#include "widgets/RecordNavigator.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/ui/CaseValidator.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FocusOnInsert.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedRows.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::widgets {

RecordViewForm::RecordViewForm(qel::db::Table& table, const QString& caption, std::initializer_list<Field> fields,
                               QWidget* parent)
    : QDialog(parent), table_(table)
{
    setWindowTitle(caption);
    // The binder is a child of the dialog, so it lasts as long as the boxes it keeps in step with
    // the table.
    auto* binder = new qel::ui::FieldBinder(table, this);
    auto* form = new QFormLayout;
    for (const Field& field : fields) {
        QWidget* box = nullptr;
        QLineEdit* line = nullptr;
        // No items gives a plain line edit; otherwise a drop-down whose text is editable only with
        // freeText, and NoInsert keeps typed text out of its list.
        if (field.items.isEmpty()) {
            line = new QLineEdit(this);
            binder->bind(line, field.fieldName);
            box = line;
        } else {
            auto* combo = new QComboBox(this);
            combo->addItems(field.items);
            combo->setEditable(field.freeText);
            combo->setInsertPolicy(QComboBox::NoInsert);
            binder->bind(combo, field.fieldName, qel::ui::ComboValue::Text);
            // A drop-down that is not editable has no line edit, so upper case and phone handling
            // are skipped and the filter goes on the combo itself.
            line = combo->lineEdit();
            box = combo;
        }
        if (line && field.upperCase)
            line->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, line));
        if (line && field.phone)
            KeepPhoneWhole(line);
        box->setObjectName(QString::fromLatin1(field.objectName));
        (line ? static_cast<QWidget*>(line) : box)->installEventFilter(this);
        form->addRow(field.label, box);
        boxes_ << box;
    }

    Navigator = new RecordNavigator(this);
    Navigator->setObjectName(QStringLiteral("DBNavigator1"));
    Navigator->setTable(&table);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Only Cancel over a modified row asks; a No returns false and the navigator does nothing,
    // while every other button passes straight through.
    Navigator->setBeforeAction([this](RecordNavigator::Button button) {
        return button != RecordNavigator::nbCancel || !table_.isModified()
               || qel::ui::prompts().askIrreversible(windowTitle(), QStringLiteral("Cancel the changes to this record?"));
    });
    // Enter after typing closes nothing, and a new row is typed from its first box at once.
    close->button(QDialogButtonBox::Close)->setAutoDefault(false);
    // With no fields there is no first box, and nothing is set to take focus on insert.
    if (QWidget* first = FirstBox())
        qel::ui::focusOnInsert(table, first);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Navigator);
    layout->addWidget(close);
}

bool RecordViewForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Example with three boxes: Enter in the box at index 2 moves to (2 + 1) % 3 = 0;
            // returning true eats the key, so no default button sees it.
            for (int i = 0; i < boxes_.size(); ++i)
                if (boxes_[i] == watched || boxes_[i]->isAncestorOf(qobject_cast<QWidget*>(watched))) {
                    boxes_[(i + 1) % boxes_.size()]->setFocus(Qt::TabFocusReason);
                    return true;
                }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RecordViewForm::done(int result)
{
    // Close, Escape and accept all end here; when SettleTypedRows says no, for example because a
    // save was refused, the dialog stays open.
    if (qel::ui::SettleTypedRows(*this, {&table_}, windowTitle(), QStringLiteral("Save the changes to this record?")))
        QDialog::done(result);
}

} // namespace qel::widgets
