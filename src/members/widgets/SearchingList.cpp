/*
 * Shows a caption, a search edit and a DatasetGrid stacked top to bottom. Typing in the edit moves
 * the cursor of the attached table to the nearest key through findNearest. Navigation keys pressed
 * in the edit move that same cursor, so the focus can stay in the edit while browsing. Until
 * setTable is called, both searching and moving do nothing. The edit's caret is kept at the end of
 * its text.
 */
#include "members/widgets/SearchingList.h"

#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

SearchingList::SearchingList(const QString& caption, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SearchingList"));
    caption_ = new QLabel(caption, this);
    searchEdit_ = new QLineEdit(this);
    searchEdit_->setObjectName(QStringLiteral("SearchEdit"));
    searchEdit_->setMaxLength(MaxSearchLength);
    // The caption's mnemonic, if it has one, puts the focus in the search edit.
    caption_->setBuddy(searchEdit_);
    namesList_ = new DatasetGrid(this);
    namesList_->setObjectName(QStringLiteral("NamesList"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption_);
    layout->addWidget(searchEdit_);
    // A stretch of 1 gives the grid all the leftover height.
    layout->addWidget(namesList_, 1);

    // The filter lets eventFilter see the edit's key presses before the edit handles them.
    searchEdit_->installEventFilter(this);
    connect(searchEdit_, &QLineEdit::textChanged, this, &SearchingList::Search);
    // Any caret move other than to the end is undone, so typing always appends. For example, a
    // click at position 1 of "Smi" is sent back to 3.
    connect(searchEdit_, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        if (now != searchEdit_->text().size())
            searchEdit_->end(false);
    });
}

SearchingList::~SearchingList() = default;

void SearchingList::setTable(qel::db::Table& table, const QStringList& columns)
{
    table_ = &table;
    namesList_->setDataset(table, columns);
}

void SearchingList::Search(const QString& text)
{
    if (!table_ || !table_->isOpen())
        return;
    try {
        // The text is the only value of the search key.
        table_->findNearest({text});
    } catch (const qel::db::Error&) {
        // A table without an index cannot be searched: the cursor stays.
    }
}

void SearchingList::ClearSearch()
{
    // Clearing an already empty edit emits no textChanged, so Search is called directly. Otherwise
    // clear() reaches Search through the signal.
    if (searchEdit_->text().isEmpty())
        Search(QString());
    else
        searchEdit_->clear();
}

void SearchingList::FocusSearch()
{
    searchEdit_->setFocus();
    searchEdit_->end(false);
}

// Returns true when the key is consumed, and consumed keys never reach the edit. Page keys are
// resent to the grid as fresh presses so the grid does the paging. End, Home, Up and Down move the
// table cursor, and they are consumed even when the table is closed. Every other key returns false
// and is typed into the edit.
bool SearchingList::SearchEditKeyDown(int key)
{
    const bool open = table_ && table_->isOpen();
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(namesList_, &press);
        break;
    }
    case Qt::Key_End:
        if (open)
            table_->last();
        break;
    case Qt::Key_Home:
        if (open)
            table_->first();
        break;
    case Qt::Key_Up:
        if (open)
            table_->prior();
        break;
    case Qt::Key_Down:
        if (open)
            table_->next();
        break;
    default:
        return false;
    }
    searchEdit_->end(false);
    return true;
}

bool SearchingList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == searchEdit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl and Alt combinations go to the edit untouched.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        try {
            return SearchEditKeyDown(key->key());
        } catch (const qel::db::Error&) {
            return true; // a refused move leaves the cursor where it was
        }
    }
    return QWidget::eventFilter(watched, event);
}
