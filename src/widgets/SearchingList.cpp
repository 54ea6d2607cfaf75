#include "widgets/SearchingList.h"

#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace qel::widgets {

SearchingList::SearchingList(const QString& caption, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SearchingList"));
    caption_ = new QLabel(caption, this);
    searchEdit_ = new QLineEdit(this);
    searchEdit_->setObjectName(QStringLiteral("SearchEdit"));
    searchEdit_->setMaxLength(MaxSearchLength);
    caption_->setBuddy(searchEdit_);
    namesList_ = new DatasetGrid(this);
    namesList_->setObjectName(QStringLiteral("NamesList"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption_);
    layout->addWidget(searchEdit_);
    layout->addWidget(namesList_, 1);

    searchEdit_->installEventFilter(this);
    connect(searchEdit_, &QLineEdit::textChanged, this, &SearchingList::Search);
    connect(searchEdit_, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        if (now != searchEdit_->text().size())
            searchEdit_->end(false);
    });
}

SearchingList::~SearchingList() = default;

void SearchingList::setTable(qel::db::Table& table, const QStringList& columns)
{
    dataset_ = &table;
    nearest_ = [&table](const QString& text) { table.findNearest({text}); };
    namesList_->setDataset(table, columns);
}

void SearchingList::setQuery(qel::db::Query& query, const QStringList& columns)
{
    dataset_ = &query;
    nearest_ = [&query](const QString& text) { query.findNearest({text}); };
    namesList_->setDataset(query, columns);
}

void SearchingList::Search(const QString& text)
{
    if (!dataset_ || !dataset_->isOpen())
        return;
    if (digitsAreIds_ && !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return;
    try {
        nearest_(text);
    } catch (const qel::db::Error&) {
        // A set without an order cannot be searched: the cursor stays.
    }
}

void SearchingList::ClearSearch()
{
    if (searchEdit_->text().isEmpty())
        Search(QString());
    else
        searchEdit_->clear();
}

void SearchingList::ClearSearchKeepRow()
{
    const QSignalBlocker quiet(searchEdit_);
    searchEdit_->clear();
}

void SearchingList::FocusSearch()
{
    searchEdit_->setFocus();
    searchEdit_->end(false);
}

bool SearchingList::SearchEditKeyDown(int key)
{
    qel::db::Dataset* const rows = dataset_;
    const bool open = rows && rows->isOpen();
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(namesList_, &press);
        break;
    }
    case Qt::Key_End:
        if (open)
            rows->last();
        break;
    case Qt::Key_Home:
        if (open)
            rows->first();
        break;
    case Qt::Key_Up:
        if (open)
            rows->prior();
        break;
    case Qt::Key_Down:
        if (open)
            rows->next();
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

} // namespace qel::widgets
