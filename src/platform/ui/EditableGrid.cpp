#include "platform/ui/EditableGrid.h"

#include "platform/db/Error.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/StoredForm.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

#include <algorithm>

namespace qel::ui {

namespace {

// A typed cell whose drop-down button runs the column's lookup instead of opening a list.
// The lookup's window takes the focus, which closes the editor, and the lookup may save the row,
// which closes it too: an editor the grid is done with while its lookup runs is deleted only once
// the lookup has returned, as the combo box goes on with itself after showPopup.
class LookupCombo : public QComboBox {
public:
    LookupCombo(QWidget* parent, std::function<void()> dropDown, std::function<QString()> shown)
        : QComboBox(parent), dropDown_(std::move(dropDown)), shown_(std::move(shown))
    {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
    }
    void showPopup() override
    {
        const QPointer<LookupCombo> self(this);
        looking_ = true;
        // The editor still goes at once when its grid does: the lookup runs from a copy, and a
        // gone editor is left alone.
        if (const std::function<void()> dropDown = dropDown_)
            dropDown();
        if (!self)
            return;
        looking_ = false;
        if (released_)
            deleteLater();
        else
            setEditText(shown_());
    }
    // The grid is done with this editor.
    void release()
    {
        if (looking_)
            released_ = true;
        else
            deleteLater();
    }

private:
    std::function<void()> dropDown_;
    std::function<QString()> shown_;
    bool looking_ = false;
    bool released_ = false;
};

// A drop-down cell whose list, while down, takes Tab and Shift+Tab as it takes Enter: the item
// reached by typing becomes the cell's, and the grid goes on to the next (previous) cell.
class PickCombo : public QComboBox {
public:
    explicit PickCombo(QWidget* parent) : QComboBox(parent)
    {
        // After the list's own filter (made with the view), so that this one sees the keys first.
        view()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == view() && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                const QModelIndex reached = view()->currentIndex();
                hidePopup();
                if (reached.isValid())
                    setCurrentIndex(reached.row());
                // The cell's editor takes the key as the grid's Tab: the item is kept, the next cell opens.
                QKeyEvent tab(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
                QCoreApplication::sendEvent(this, &tab);
                return true;
            }
        }
        return QComboBox::eventFilter(watched, event);
    }
};

// The line of a column with a rule of its own.
class RuledLine : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
};

} // namespace

// The cell editors: a line for dates, times and texts (cut to the field's width) and for columns
// with a rule of their own, a drop-down for pick and mapped columns. Time and mapped cells are
// painted as the user reads them.
class EditableGridDelegate : public QStyledItemDelegate {
public:
    explicit EditableGridDelegate(EditableGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        using Kind = EditableGrid::ColumnEditor::Kind;
        if (grid_.beforeEdit_)
            grid_.beforeEdit_(grid_.fieldOfColumn(index.column()));
        const auto* editor = editorOf(index);
        if (editor && editor->kind == Kind::Lookup) {
            const QPersistentModelIndex cell(index);
            auto* combo = new LookupCombo(parent, editor->dropDown,
                                          [cell] { return cell.data(Qt::EditRole).toString(); });
            if (width(index) > 0)
                combo->lineEdit()->setMaxLength(width(index));
            return combo;
        }
        if (editor && editor->kind == Kind::Pick) {
            auto* combo = new PickCombo(parent);
            combo->setEditable(editor->freeText);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->addItems(editor->items);
            combo->setMaxVisibleItems(editor->visibleRows);
            if (combo->lineEdit() && width(index) > 0)
                combo->lineEdit()->setMaxLength(width(index));
            return combo;
        }
        if (editor && editor->kind == Kind::Mapped) {
            auto* combo = new QComboBox(parent);
            for (const auto& choice : editor->choices)
                combo->addItem(choice.name, choice.code);
            combo->setMaxVisibleItems(editor->visibleRows);
            return combo;
        }
        if (editor && editor->kind == Kind::Ruled) {
            auto* line = new RuledLine(parent);
            if (width(index) > 0)
                line->setMaxLength(width(index));
            if (editor->keep)
                editor->keep(line);
            return line;
        }
        if (editor || width(index) > 0) {
            auto* line = new QLineEdit(parent);
            if (editor && editor->kind == Kind::Date)
                line->setPlaceholderText(text::shortDateFormat());
            else if (editor && editor->kind == Kind::Time)
                line->setPlaceholderText(QStringLiteral("h:mm AM/PM"));
            else
                line->setMaxLength(width(index));
            return line;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void destroyEditor(QWidget* widget, const QModelIndex& index) const override
    {
        if (auto* lookup = dynamic_cast<LookupCombo*>(widget))
            lookup->release();
        else
            QStyledItemDelegate::destroyEditor(widget, index);
    }

    void setEditorData(QWidget* widget, const QModelIndex& index) const override
    {
        using Kind = EditableGrid::ColumnEditor::Kind;
        const QVariant value = index.data(Qt::EditRole);
        const auto* editor = editorOf(index);
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            if (editor && editor->kind == Kind::Mapped) {
                combo->setCurrentIndex(editor->choiceOf(value));
            } else if (combo->isEditable()) {
                combo->setEditText(value.toString());
                combo->lineEdit()->selectAll(); // typing replaces the cell, as in a text cell
            } else {
                combo->setCurrentIndex(combo->findText(value.toString()));
            }
        } else if (auto* line = qobject_cast<QLineEdit*>(widget); line && editor) {
            line->setText(editor->shown(value));
        } else if (line) {
            line->setText(value.toString());
        } else {
            QStyledItemDelegate::setEditorData(widget, index);
        }
    }

    void setModelData(QWidget* widget, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        using Kind = EditableGrid::ColumnEditor::Kind;
        grid_.commitRefused_ = false; // a refusal of this commit is told by the model
        const auto* editor = editorOf(index);
        const QVariant before = index.data(Qt::EditRole);
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && editor && editor->kind == Kind::Mapped) {
            if (combo->currentIndex() >= 0 && combo->currentIndex() != editor->choiceOf(before))
                model->setData(index, combo->currentData());
        } else if (combo) {
            if (combo->currentText() != before.toString())
                model->setData(index, combo->currentText());
        } else if (auto* line = qobject_cast<QLineEdit*>(widget); line && editor && editor->kind == Kind::Ruled) {
            // Only a value changed in the cell takes the rule's form: one merely passed through stays as stored.
            const QString typed = line->isModified() ? storedForm(*line, line->text()) : line->text();
            if (typed != before.toString())
                model->setData(index, typed);
        } else if (line && editor) {
            const QString typed = line->text().trimmed();
            if (typed.isEmpty()) {
                if (!before.isNull())
                    model->setData(index, QVariant());
                return;
            }
            const bool isTime = editor->kind == Kind::Time;
            const QVariant value = isTime ? optionalValue(text::timeFromText(typed))
                                          : optionalValue(text::shortDateFromText(typed, editor->centuryStart));
            if (!value.isValid())
                prompts().refusal(grid_.caption_, QStringLiteral("'%1' is not a valid %2.")
                                                    .arg(typed, isTime ? QStringLiteral("time") : QStringLiteral("date")));
            else if (value != before)
                model->setData(index, value);
        } else if (line) {
            if (line->text() != before.toString())
                model->setData(index, line->text());
        } else {
            QStyledItemDelegate::setModelData(widget, model, index);
        }
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // A box the rule raised while its line was typed into (a key refused aloud) takes the
        // focus from the window: the cell is not left, its line stays open with what was typed.
        if (event->type() == QEvent::FocusOut && dynamic_cast<RuledLine*>(object)
            && static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
            return false;
        return QStyledItemDelegate::eventFilter(object, event);
    }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (const auto text = grid_.editorText(grid_.fieldOfColumn(index.column()), index.data(Qt::EditRole)))
            option->text = *text;
    }

private:
    template <typename T>
    static QVariant optionalValue(const std::optional<T>& value)
    {
        return value ? QVariant::fromValue(*value) : QVariant();
    }
    // The column's special editor, or nullptr for a plain column.
    const EditableGrid::ColumnEditor* editorOf(const QModelIndex& index) const
    {
        const auto it = grid_.editors_.constFind(grid_.fieldOfColumn(index.column()).toLower());
        return it == grid_.editors_.constEnd() ? nullptr : &*it;
    }
    int width(const QModelIndex& index) const
    {
        const db::Dataset* data = grid_.table();
        const auto field = data ? data->fieldIndex(grid_.fieldOfColumn(index.column())) : std::nullopt;
        return field ? data->fields().at(*field).width : 0;
    }

    EditableGrid& grid_;
};

int EditableGrid::ColumnEditor::choiceOf(const QVariant& code) const
{
    if (code.isNull())
        return -1;
    const QString text = code.toString();
    for (int i = 0; i < choices.size(); ++i)
        if (choices[i].code.toString() == text)
            return i;
    return -1;
}

QString EditableGrid::ColumnEditor::shown(const QVariant& value) const
{
    switch (kind) {
    case Date: return text::shortDateText(value.toDate());
    case Time: return text::shortTimeText(value.toTime(), timeFormat);
    case Mapped: {
        const int choice = choiceOf(value);
        return choice >= 0 ? choices[choice].name : value.toString();
    }
    default: return value.toString();
    }
}

EditableGrid::EditableGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click only picks the row; typing, F2 or a double-click edit the cell.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setItemDelegate(new EditableGridDelegate(*this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const QString field = fieldOfColumn(column);
        if (!field.isEmpty())
            emit titleClicked(field);
    });
}

EditableGrid::~EditableGrid() = default;

void EditableGrid::setTable(db::Table& table, const QStringList& columns, const QStringList& titles)
{
    table_ = &table;
    auto* old = model_;
    model_ = new DataTableModel(table, columns, this);
    model_->setEditable(true);
    model_->setShowsNewRow(true);
    for (int i = 0; i < titles.size() && i < columns.size(); ++i)
        model_->setCaption(columns[i], titles[i]);
    setModel(model_);
    delete old;
    connect(model_, &DataTableModel::currentRowChanged, this, &EditableGrid::showCursorRow);
    connect(model_, &QAbstractItemModel::modelReset, this, &EditableGrid::showCursorRow);
    connect(model_, &DataTableModel::editFailed, this, [this](const QString& message) {
        commitRefused_ = true;
        prompts().refusal(caption_, message);
    });
    model_->setValueWords([this](const QString& field, const QVariant& value) { return editorText(field, value); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!syncing_ && current.isValid())
            rowPicked(current.row());
    });
    showCursorRow();
}

void EditableGrid::setDateColumn(const QString& field, int centuryStart)
{
    ColumnEditor editor;
    editor.kind = ColumnEditor::Date;
    editor.centuryStart = centuryStart;
    editors_.insert(field.toLower(), editor);
}

void EditableGrid::setPickColumn(const QString& field, const QStringList& items, bool freeText, int visibleRows)
{
    ColumnEditor editor;
    editor.kind = ColumnEditor::Pick;
    editor.items = items;
    editor.freeText = freeText;
    editor.visibleRows = visibleRows;
    editors_.insert(field.toLower(), editor);
}

void EditableGrid::setTimeColumn(const QString& field, const QString& format)
{
    ColumnEditor editor;
    editor.kind = ColumnEditor::Time;
    editor.timeFormat = format;
    editors_.insert(field.toLower(), editor);
}

void EditableGrid::setMappedColumn(const QString& field, const QList<MappedChoice>& choices, int visibleRows)
{
    ColumnEditor editor;
    editor.kind = ColumnEditor::Mapped;
    editor.choices = choices;
    editor.visibleRows = visibleRows;
    editors_.insert(field.toLower(), editor);
}

void EditableGrid::setLookupColumn(const QString& field, std::function<void()> dropDown)
{
    ColumnEditor editor;
    editor.kind = ColumnEditor::Lookup;
    editor.dropDown = std::move(dropDown);
    editors_.insert(field.toLower(), editor);
}

void EditableGrid::setRuledColumn(const QString& field, std::function<void(QLineEdit*)> keep)
{
    ColumnEditor editor;
    editor.kind = ColumnEditor::Ruled;
    editor.keep = std::move(keep);
    editors_.insert(field.toLower(), editor);
}

int EditableGrid::charWidth() const
{
    return std::max(1, fontMetrics().averageCharWidth());
}

void EditableGrid::setColumnWidthChars(const QString& field, int chars)
{
    if (model_ && model_->columnOf(field) >= 0)
        setColumnWidth(model_->columnOf(field), std::max(1, chars) * charWidth());
}

QString EditableGrid::cellText(int row, int column) const
{
    if (!model_)
        return {};
    const QModelIndex cell = model_->index(row, column);
    if (const auto text = editorText(fieldOfColumn(column), cell.data(Qt::EditRole)))
        return *text;
    const QVariant shown = cell.data(Qt::DisplayRole);
    const auto* delegate = qobject_cast<const QStyledItemDelegate*>(itemDelegate());
    return delegate && shown.isValid() ? delegate->displayText(shown, locale()) : shown.toString();
}

std::optional<QString> EditableGrid::editorText(const QString& field, const QVariant& value) const
{
    const auto it = editors_.constFind(field.toLower());
    if (it != editors_.constEnd() && (it->kind == ColumnEditor::Time || it->kind == ColumnEditor::Mapped))
        return it->shown(value);
    return std::nullopt;
}

QString EditableGrid::fieldOfColumn(int column) const
{
    return model_ ? model_->columns().value(column) : QString();
}

bool EditableGrid::guarded(const std::function<void()>& action)
{
    return runShowingErrors(caption_, action);
}

bool EditableGrid::storing(const std::function<void()>& write)
{
    return writeRoad_ ? writeRoad_(write) : guarded(write);
}

void EditableGrid::InsertRow()
{
    if (!table_ || !table_->isOpen())
        return;
    // Appended: the grid shows the new row after the stored ones; the row typed before is saved first.
    if (storing([this] { table_->append(); }) && model_->newRow() >= 0) {
        const QModelIndex cell = model_->index(model_->newRow(), std::max(0, currentIndex().column()));
        setCurrentIndex(cell);
        scrollTo(cell);
    }
}

bool EditableGrid::DeleteRow()
{
    if (!table_ || !table_->isOpen())
        return false;
    if (table_->state() == db::DatasetState::Insert) {
        CancelRow(); // a row not yet saved is simply given up
        return false;
    }
    if (!table_->position())
        return false;
    if (prompts().confirm(caption_, QStringLiteral("Delete record?"), Buttons::OkCancel, MessageKind::Confirmation, 0,
                          Stake::Irreversible)
        != Answer::Ok)
        return false;
    return guarded([this] {
        table_->cancel();
        table_->deleteRecord();
    });
}

void EditableGrid::CancelRow()
{
    if (table_ && table_->isEditing())
        guarded([this] { table_->cancel(); });
}

void EditableGrid::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (state() != QAbstractItemView::EditingState) {
        if (event->key() == Qt::Key_Insert && !ctrl) {
            InsertRow();
            return;
        }
        if (event->key() == Qt::Key_Delete && ctrl) {
            DeleteRow();
            return;
        }
        if (event->key() == Qt::Key_Escape && table_ && table_->isEditing()) {
            CancelRow();
            return;
        }
        if (event->key() == Qt::Key_Down && table_ && table_->isOpen() && table_->state() != db::DatasetState::Insert
            && (table_->isEmpty() || currentIndex().row() == model_->rowCount() - 1)) {
            InsertRow();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void EditableGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A cell the table refused stays current with its editor closed: the grid shows the stored
    // value there, and what is typed next does not go into the next cell. The refusal's box takes
    // the focus, which closes the editor before the key that committed it asks to go on.
    if (commitRefused_) {
        if (indexWidget(currentIndex()) == editor)
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
    const bool forward = hint == QAbstractItemDelegate::EditNextItem;
    if (!forward && hint != QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // Leaving the row saves it, and a saved row may take another place in the index order: the
    // model is reset and an index taken before the move is no longer valid. So the cell to go on
    // to is kept as a row and a column and found again after the move.
    const QModelIndex from = currentIndex();
    const QModelIndex next = moveCursor(forward ? MoveNext : MovePrevious, Qt::NoModifier);
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (!next.isValid() || !model_)
        return;
    const int column = next.column();
    // Past the end of the last row the row is saved and the cursor stays on it: a new row is
    // started by Insert or Down, never by a Tab too many.
    const QHeaderView* header = horizontalHeader();
    const bool pastTheEnd = forward
                         && (next.row() < from.row()
                             || (next.row() == from.row()
                                 && header->visualIndex(next.column()) <= header->visualIndex(from.column())));
    if (pastTheEnd) {
        if (table_ && table_->isEditing())
            storing([this] { table_->post(); });
    } else {
        setCurrentIndex(model_->index(next.row(), column));
    }
    const QModelIndex cell = model_->index(currentIndex().row(), column);
    if (!cell.isValid())
        return;
    setCurrentIndex(cell);
    if (!pastTheEnd)
        edit(cell, QAbstractItemView::AllEditTriggers, nullptr);
}

void EditableGrid::showCursorRow()
{
    if (!model_ || !table_ || !table_->isOpen() || model_->columnCount() == 0)
        return;
    const int row = model_->newRow() >= 0 ? model_->newRow() : table_->position().value_or(-1);
    if (row < 0)
        return;
    syncing_ = true;
    const QModelIndex index = model_->index(row, std::max(0, currentIndex().column()));
    setCurrentIndex(index);
    scrollTo(index);
    syncing_ = false;
}

void EditableGrid::rowPicked(int row)
{
    if (!table_ || !table_->isOpen() || row == model_->newRow()
        || (table_->position() == row && table_->state() != db::DatasetState::Insert))
        return;
    if (!storing([&] { table_->moveTo(row); }))
        showCursorRow(); // the row being edited was refused: the grid goes back to it
}

void EditableGrid::loadLayout(const QString& iniFile, const QString& section)
{
    if (model_)
        loadGridLayout(*this, *model_, iniFile, section);
}

void EditableGrid::saveLayout(const QString& iniFile, const QString& section) const
{
    if (model_)
        saveGridLayout(*this, *model_, iniFile, section);
}

} // namespace qel::ui
