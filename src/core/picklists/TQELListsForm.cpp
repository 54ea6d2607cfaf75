#include "core/picklists/TQELListsForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qel::core {

TQELListsForm::TQELListsForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("QELListsForm"));
    setWindowTitle(QStringLiteral("QEL History List Maintenance"));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List"));
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    list_->setDefaultDropAction(Qt::MoveAction);
    list_->installEventFilter(this);
    // Entries dropped elsewhere in the list mark it changed; only its own drags are accepted.
    connect(list_->model(), &QAbstractItemModel::rowsMoved, this, [this] { listChanged_ = true; });

    auto* entryLabel = new QLabel(QStringLiteral("New Entry"), this);
    newEntry_ = new QLineEdit(this);
    newEntry_->setObjectName(QStringLiteral("NewEntryEdit"));
    newEntry_->setMaxLength(EntryWidth);
    entryLabel->setBuddy(newEntry_);

    saveToList_ = qel::ui::namedButton(this, QStringLiteral("SaveToListButton"), QStringLiteral("Save to list"));
    saveToList_->setEnabled(false);
    connect(newEntry_, &QLineEdit::textChanged, this,
            [this](const QString& text) { saveToList_->setEnabled(!text.isEmpty()); });
    connect(saveToList_, &QPushButton::clicked, this, &TQELListsForm::SaveToList);

    QPushButton* clearAll = qel::ui::namedButton(this, QStringLiteral("ClearAllButton"), QStringLiteral("Clear all items"));
    connect(clearAll, &QPushButton::clicked, this, &TQELListsForm::ClearAllItems);
    QPushButton* blank = qel::ui::namedButton(this, QStringLiteral("InsertBlankButton"), QStringLiteral("Insert blank line"));
    connect(blank, &QPushButton::clicked, this, &TQELListsForm::InsertBlankLine);
    QPushButton* sort = qel::ui::namedButton(this, QStringLiteral("SortButton"), QStringLiteral("Sort items"));
    connect(sort, &QPushButton::clicked, this, &TQELListsForm::SortItems);

    auto* entryRow = new QHBoxLayout;
    entryRow->addWidget(newEntry_, 1);
    entryRow->addWidget(saveToList_);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {clearAll, blank, sort})
        buttons->addWidget(button);
    buttons->addStretch();
    qel::ui::addHelpAndClose(*this, *buttons, [] { HTMLHelp().HtmlHelpHook(TUseHTMLHelp::HELP_KEY, QString()); },
                             {.closeRole = qel::ui::CloseRole::Accept});

    auto* left = new QVBoxLayout;
    left->addWidget(list_, 1);
    left->addWidget(entryLabel);
    left->addLayout(entryRow);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(420, 360);
}

QStringList TQELListsForm::Entries() const
{
    QStringList entries;
    for (int i = 0; i < list_->count(); ++i)
        entries.append(list_->item(i)->text());
    return entries;
}

void TQELListsForm::SetEntries(const QStringList& entries)
{
    list_->clear();
    list_->addItems(entries);
}

void TQELListsForm::DeleteSelected()
{
    const int row = list_->currentRow();
    if (row < 0 || !list_->item(row)->isSelected())
        return;
    delete list_->takeItem(row);
    listChanged_ = true;
}

void TQELListsForm::SaveToList()
{
    if (newEntry_->text().isEmpty())
        return;
    list_->addItem(newEntry_->text());
    newEntry_->clear();
    newEntry_->setFocus();
    listChanged_ = true;
}

void TQELListsForm::ClearAllItems()
{
    if (!qel::ui::prompts().askIrreversible(windowTitle(), QStringLiteral("Are you sure?")))
        return;
    list_->clear();
    listChanged_ = true;
}

void TQELListsForm::InsertBlankLine()
{
    list_->addItem(QString());
}

void TQELListsForm::SortItems()
{
    QStringList entries = Entries();
    std::stable_sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    SetEntries(entries);
}

void TQELListsForm::MoveEntry(int from, int to)
{
    const int count = list_->count();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    // The model's row move is what a drop within the list performs; it marks the list changed.
    list_->model()->moveRow(QModelIndex(), from, QModelIndex(), to > from ? to + 1 : to);
}

bool TQELListsForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteSelected();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TQELListsForm::showEvent(QShowEvent* event)
{
    // Reset when the window opens, not on every activation: a confirmation box closing would
    // otherwise forget the change it confirmed.
    listChanged_ = false;
    QDialog::showEvent(event);
}

} // namespace qel::core
