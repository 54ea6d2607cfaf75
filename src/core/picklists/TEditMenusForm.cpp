/*
 * A dialog that edits one pick list at a time in a fixed grid of rows and writes it back through a
 * PickListStore. FillEditor copies PickListItems into the rows. ListFromEditor reads the rows
 * back, trimmed and cut to ItemWidth. markSaved records the last saved state both as rows and as
 * items. Every change first asks mayChange, which may refuse and reload the stored list. Switching
 * lists and closing both go through settleUnsavedRows, which offers to save.
 */
#include "core/picklists/TEditMenusForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickListCaptions.h"
#include "core/picklists/PickListDefaults.h"
#include "core/picklists/PickListStore.h"
#include "core/picklists/PickListsTableStore.h"
#include "core/picklists/ShownPickList.h"
#include "core/data/TDM.h"
#include "platform/db/Error.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace qel::core {

namespace {

// Row editors take at most `width` characters (the form's, which may change after creation); a
// changed row is taken only when `mayChange` allows it.
class ItemDelegate final : public QStyledItemDelegate {
public:
    // width_ is a reference to the form's typedWidth_, so a width set later by SetCompanionLists
    // reaches editors opened afterwards. The delegate belongs to the table, itself a child of the
    // form.
    ItemDelegate(const int& width, std::function<bool()> mayChange, QObject* parent)
        : QStyledItemDelegate(parent), width_(width), mayChange_(std::move(mayChange))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(width_);
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* line = qobject_cast<QLineEdit*>(editor);
        // Only an edit that really changes the text asks mayChange. When it refuses, nothing is
        // written and mayChange has already refilled the rows.
        if (line && line->text() != index.data(Qt::EditRole).toString() && !mayChange_())
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    const int& width_;
    std::function<bool()> mayChange_;
};

QPushButton* addButton(QWidget* parent, QVBoxLayout* column, const QString& name, const QString& text)
{
    QPushButton* button = qel::ui::namedButton(parent, name, text);
    column->addWidget(button);
    return button;
}

bool isWithin(const QWidget* widget, const QWidget* container)
{
    // A null widget is never within; the container counts as within itself.
    return widget && (widget == container || container->isAncestorOf(widget));
}

} // namespace

TEditMenusForm::TEditMenusForm(QWidget* parent)
    : TEditMenusForm(std::make_unique<PickListsTableStore>(*Program().DM->tbPickLists), nullptr, parent)
{
}

TEditMenusForm::TEditMenusForm(PickListStore& store, QWidget* parent)
    : TEditMenusForm(nullptr, &store, parent)
{
}

// store_ refers to the given store when there is one, else to the owned one, which lives as long
// as the form.
TEditMenusForm::TEditMenusForm(std::unique_ptr<PickListStore> owned, PickListStore* store, QWidget* parent)
    : QDialog(parent)
    , ownedStore_(std::move(owned))
    , store_(store ? *store : *ownedStore_)
{
    setObjectName(QStringLiteral("EditMenusForm"));
    // 0 is outside 1 to 18, so the title reads "Edit Menus" until a list is selected.
    setWindowTitle(EditMenusCaption(0));

    editor_ = new QTableWidget(RowCount, 1, this);
    editor_->setObjectName(QStringLiteral("MenuEditor"));
    editor_->horizontalHeader()->hide();
    editor_->horizontalHeader()->setStretchLastSection(true);
    editor_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A store error during the check is shown by runShowingErrors and leaves `may` false, so the
    // typed change is not taken.
    editor_->setItemDelegate(new ItemDelegate(
        typedWidth_,
        [this] {
            bool may = false;
            qel::ui::runShowingErrors(windowTitle(), [&] { may = mayChange(); });
            return may;
        },
        editor_));
    editor_->setCurrentCell(0, 0);

    auto* buttons = new QVBoxLayout;
    connect(addButton(this, buttons, QStringLiteral("SaveButton"), QStringLiteral("&Save changes")),
            &QPushButton::clicked, this, [this] { qel::ui::runShowingErrors(windowTitle(), [this] { SaveChanges(); }); });
    connect(addButton(this, buttons, QStringLiteral("InsertButton"), QStringLiteral("Insert Line")),
            &QPushButton::clicked, this, [this] { qel::ui::runShowingErrors(windowTitle(), [this] { InsertLine(); }); });
    connect(addButton(this, buttons, QStringLiteral("DeleteButton"), QStringLiteral("Delete Line")),
            &QPushButton::clicked, this, [this] { qel::ui::runShowingErrors(windowTitle(), [this] { DeleteLine(); }); });
    connect(addButton(this, buttons, QStringLiteral("SortButton"), QStringLiteral("Sort list")),
            &QPushButton::clicked, this, [this] { qel::ui::runShowingErrors(windowTitle(), [this] { SortList(); }); });
    connect(addButton(this, buttons, QStringLiteral("RestoreButton"), QStringLiteral("Restore defaults")),
            &QPushButton::clicked, this, [this] { qel::ui::runShowingErrors(windowTitle(), [this] { RestoreDefaults(); }); });

    // A group that may not write the lists changes none: their buttons are off, the lines read only.
    if (!store_.MayWrite()) {
        // Looks up by object name the five buttons just created above.
        for (const char* changing : {"SaveButton", "InsertButton", "DeleteButton", "SortButton", "RestoreButton"})
            findChild<QPushButton*>(QString::fromLatin1(changing))->setEnabled(false);
        editor_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    QPushButton* select = addButton(this, buttons, QStringLiteral("SelectMenuButton"),
                                    QStringLiteral("Select menu to edit "));
    selectMenu_ = new QMenu(select);
    selectMenu_->setObjectName(QStringLiteral("SelectMenu"));
    // Items are named SelectList1 to SelectList18, and SetCompanionLists and
    // UpdateUserMenuCaptions find them again by those names.
    for (int number = 1; number <= EditorListCount; ++number) {
        QAction* item = selectMenu_->addAction(EditMenusItemCaption(number, false));
        item->setObjectName(QStringLiteral("SelectList%1").arg(number));
        connect(item, &QAction::triggered, this, [this, number] { SelectList(number); });
    }
    select->setMenu(selectMenu_);

    buttons->addStretch();
    // Every close path ends in the overridden done, so closing also asks about unsaved rows.
    qel::ui::addHelpAndClose(*this, *buttons, [] { HTMLHelp().HtmlHelpHook(TUseHTMLHelp::HELP_KEY, QString()); },
                             {.closeRole = qel::ui::CloseRole::Accept});

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(editor_, 1);
    layout->addLayout(buttons);
    resize(420, 480);

    // The slot gets every focus change in the application; focusChanged itself keeps only moves
    // inside this window.
    connect(qApp, &QApplication::focusChanged, this, &TEditMenusForm::focusChanged);
}

TEditMenusForm::~TEditMenusForm() = default;

void TEditMenusForm::SetCompanionLists()
{
    // Hides lists 16 to 18 (cast roles, decisions and materials) from the select menu.
    for (int number = 16; number <= EditorListCount; ++number)
        if (auto* item = selectMenu_->findChild<QAction*>(QStringLiteral("SelectList%1").arg(number)))
            item->setVisible(false);
    if (auto* restore = findChild<QPushButton*>(QStringLiteral("RestoreButton")))
        restore->hide();
    setProperty(TUseHTMLHelp::HelpContextProperty, 464);
    // The delegate holds a reference to this member, so the new width applies to the next row
    // editor opened.
    typedWidth_ = CompanionTypedWidth;
}

int TEditMenusForm::Execute(int listNumber)
{
    SelectList(listNumber);
    return exec();
}

void TEditMenusForm::SelectList(int listNumber)
{
    // A cancelled prompt keeps the current list and its rows.
    if (!settleUnsavedRows())
        return;
    listNumber_ = listNumber;
    FillEditor();
    // Marking after the fill makes savedRows_ equal to the rows now shown, so a fresh list has
    // nothing unsaved.
    markSaved();
}

void TEditMenusForm::markSaved()
{
    // savedRows_ is what HasUnsavedRows compares against; savedItems_ is what a "No" answer puts
    // back.
    savedRows_ = ListFromEditor();
    if (const auto list = currentList()) {
        savedItems_ = PickListItems(*list);
        shown_.Shown(*list, savedItems_);
    }
}

bool TEditMenusForm::mayChange(const std::optional<QStringList>& typed)
{
    // The select-menu caption without its mnemonic sign, so "Ma&rital status" is named "Marital
    // status".
    QString list = EditMenusItemCaption(listNumber_, true);
    list.remove(QLatin1Char('&'));
    const std::optional<QString> refusal = shown_.ChangedElsewhere(store_, list, typed);
    if (!refusal)
        return true;
    // ChangedElsewhere already put the stored items into the program-wide list; refilling and
    // marking them saved shows them without counting as unsaved.
    FillEditor();
    markSaved();
    qel::ui::prompts().refusal(windowTitle(), *refusal);
    return false;
}

void TEditMenusForm::commitOpenRow()
{
    // Pushes an open row editor's text through the delegate, and so through mayChange, before the
    // rows are compared.
    if (QWidget* open = editor_->indexWidget(editor_->currentIndex()))
        emit editor_->itemDelegate()->commitData(open);
}

bool TEditMenusForm::HasUnsavedRows() const
{
    // With no list selected there is never anything unsaved.
    return currentList() && ListFromEditor() != savedRows_;
}

bool TEditMenusForm::settleUnsavedRows()
{
    commitOpenRow();
    if (!HasUnsavedRows())
        return true;
    switch (qel::ui::prompts().confirm(windowTitle(), QStringLiteral("Save the changes to this list?"),
                                       qel::ui::Buttons::YesNoCancel, qel::ui::MessageKind::Confirmation, 0,
                                       qel::ui::Stake::Irreversible)) {
    case qel::ui::Answer::Yes:
        // Its result decides whether the switch or the close goes on.
        return qel::ui::runShowingRefusals(windowTitle(), [this] { SaveChanges(); });
    case qel::ui::Answer::No:
        // Lines inserted or deleted but not saved leave the program-wide list too.
        PickListItems(*currentList()) = savedItems_;
        return true;
    default:
        // Cancel, or any other answer, keeps the list and the dialog as they are.
        return false;
    }
}

void TEditMenusForm::done(int result)
{
    // Overridden so that accept and reject alike settle unsaved rows first.
    if (settleUnsavedRows())
        QDialog::done(result);
}

std::optional<PickListId> TEditMenusForm::currentList() const
{
    return PickListOfEditorNumber(listNumber_);
}

void TEditMenusForm::FillEditor()
{
    editor_->clearContents();
    if (const auto list = currentList()) {
        const QStringList& items = PickListItems(*list);
        // Items past RowCount are not shown. Saves read the rows, so only the first RowCount items
        // survive a save.
        const int rows = std::min<int>(RowCount, static_cast<int>(items.size()));
        for (int row = 0; row < rows; ++row)
            editor_->setItem(row, 0, new QTableWidgetItem(items.at(row).left(ItemWidth)));
    }
    setWindowTitle(EditMenusCaption(listNumber_));
    editor_->viewport()->update();
}

QStringList TEditMenusForm::ListFromEditor() const
{
    QStringList rows;
    rows.reserve(RowCount);
    for (int row = 0; row < RowCount; ++row) {
        const QTableWidgetItem* item = editor_->item(row, 0);
        // A missing cell reads as an empty string. Trailing empty rows are dropped and blank rows
        // inside are kept, so "a", "", "b", "", "" gives {"a", "", "b"}.
        rows.append(item ? item->text().trimmed().left(ItemWidth) : QString());
    }
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

bool TEditMenusForm::rebuildFromEditor()
{
    const auto list = currentList();
    if (!list)
        return false;
    QStringList items = ListFromEditor();
    // Empty rows leave the program-wide list alone and make Insert, Delete and Sort do nothing.
    if (items.isEmpty())
        return false;
    PickListItems(*list) = std::move(items);
    return true;
}

void TEditMenusForm::SaveChanges()
{
    const auto list = currentList();
    // Passing the typed rows forces a fresh read of the store even after an earlier check passed.
    if (!list || !mayChange(ListFromEditor()))
        return;
    PickListItems(*list) = ListFromEditor();
    SavePickList(store_, *list);
    markSaved();
}

void TEditMenusForm::InsertLine()
{
    if (!mayChange() || !rebuildFromEditor())
        return;
    QStringList& items = PickListItems(*currentList());
    // currentRow is -1 when no cell is current, which is treated as row 0.
    const int row = std::max(0, editor_->currentRow());
    // A full list has no room for another row: its last item would be pushed out of the rows.
    if (items.size() >= RowCount) {
        qel::ui::prompts().information(windowTitle(), QStringLiteral("The list is full: it holds %1 items.\r"
                                                                     "Delete a line before inserting one.")
                                                          .arg(RowCount));
        editor_->setFocus();
        return;
    }
    // A row past the last item inserts nothing; with 3 items and row 5 only the cursor moves to
    // row 5.
    if (row < items.size())
        items.insert(row, QString());
    FillEditor();
    editor_->setCurrentCell(row, 0);
    editor_->setFocus();
}

void TEditMenusForm::DeleteLine()
{
    if (!mayChange() || !rebuildFromEditor())
        return;
    QStringList& items = PickListItems(*currentList());
    const int row = std::max(0, editor_->currentRow());
    // A row past the last item deletes nothing; the list is only refilled.
    if (row < items.size())
        items.removeAt(row);
    FillEditor();
    editor_->setCurrentCell(row, 0);
    editor_->setFocus();
}

void TEditMenusForm::SortList()
{
    if (!mayChange() || !rebuildFromEditor())
        return;
    QStringList& items = PickListItems(*currentList());
    // The sort is stable and case-insensitive; blank separator items compare lowest, so they move
    // to the top.
    std::stable_sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    FillEditor();
    // SaveChanges checks the store again with the sorted rows, then writes them at once.
    SaveChanges();
}

void TEditMenusForm::RestoreDefaults()
{
    const auto list = currentList();
    if (!list || !mayChange())
        return;
    // A list without a default, such as cast roles, is kept as it is and simply refilled and
    // saved.
    if (auto defaults = PickListDefault(*list)) {
        // The list the user built is lost for good: ask first, the more so when nothing replaces it.
        const QString question = defaults->isEmpty()
                                     ? QStringLiteral("This list has no default items: restoring the defaults empties it.\r"
                                                      "Do you want to empty the list?")
                                     : QStringLiteral("Replace the items of this list with the default items?\r"
                                                      "Items you added are lost.");
        if (!qel::ui::prompts().askIrreversible(windowTitle(), question, qel::ui::MessageKind::Warning))
            return;
        PickListItems(*list) = std::move(*defaults);
    }
    FillEditor();
    SaveChanges();
}

bool TEditMenusForm::EditorExit()
{
    const QTableWidgetItem* item = editor_->item(std::max(0, editor_->currentRow()), 0);
    // Only the current row's text is checked for an apostrophe.
    if (!item || !item->text().contains(u'\''))
        return true;
    qel::ui::prompts().warning(QStringLiteral("Warning"),
                               QStringLiteral("You cannot use an apostrophe in a menu choice. That\r"
                                              "character creates problems in the data file."));
    editor_->setFocus();
    return false;
}

void TEditMenusForm::focusChanged(QWidget* old, QWidget* now)
{
    // Only a move from the rows to another control of this window counts as leaving them.
    if (isWithin(old, editor_) && now && !isWithin(now, editor_) && isAncestorOf(now))
        EditorExit();
}

void TEditMenusForm::UpdateUserMenuCaptions()
{
    // The three user lists, whose captions come from the preferences.
    for (int number : {6, 7, 10}) {
        if (auto* item = selectMenu_->findChild<QAction*>(QStringLiteral("SelectList%1").arg(number)))
            item->setText(EditMenusItemCaption(number, true));
    }
}

void TEditMenusForm::showEvent(QShowEvent* event)
{
    // Runs on every show, so caption changes made in the preferences since the last show appear in
    // the menu.
    UpdateUserMenuCaptions();
    QDialog::showEvent(event);
}

} // namespace qel::core
