#include "widgets/SearchingList.h"

#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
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
    watchPicks();
}

void SearchingList::setQuery(qel::db::Query& query, const QStringList& columns)
{
    dataset_ = &query;
    nearest_ = [&query](const QString& text) { query.findNearest({text}); };
    namesList_->setDataset(query, columns);
    watchPicks();
}

void SearchingList::watchPicks()
{
    // A row picked in the grid is offered again, whatever the search text.
    connect(namesList_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (namesList_->selectionModel()->hasSelection())
            matchesNobody_ = false;
    });
}

void SearchingList::SetPersonSearch(const QString& lastName, const QStringList& firstNames)
{
    lastName_ = lastName;
    firstNames_ = firstNames;
}

void SearchingList::Search(const QString& text)
{
    if (!dataset_ || !dataset_->isOpen())
        return;
    if (digitsAreIds_ && !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return;
    try {
        if (lastName_.isEmpty())
            nearest_(text);
        else
            showMatch(searchPerson(text));
    } catch (const qel::db::Error&) {
        // A set without an order cannot be searched: the cursor stays.
    }
}

bool SearchingList::searchPerson(const QString& text)
{
    using qel::db::Filter;
    using qel::db::Op;
    using qel::db::TextCase;
    const QString typed = text.trimmed();
    nearest_(typed);
    if (typed.isEmpty()
        || (dataset_->hasRecord() && dataset_->value(lastName_).toString().startsWith(typed, Qt::CaseInsensitive)))
        return true;
    // A last name and a first name: split at the comma, else at each blank in turn, since a last
    // name may hold a blank itself ("Van Dyke Anna").
    QList<std::pair<QString, QString>> names;
    if (const qsizetype comma = typed.indexOf(QLatin1Char(',')); comma >= 0)
        names.append({typed.left(comma).trimmed(), typed.mid(comma + 1).trimmed()});
    else
        for (qsizetype blank = typed.indexOf(QLatin1Char(' ')); blank >= 0; blank = typed.indexOf(QLatin1Char(' '), blank + 1))
            names.append({typed.left(blank).trimmed(), typed.mid(blank + 1).trimmed()});
    qel::db::Table* people = table();
    if (!people || names.isEmpty())
        return false;
    for (const auto& [last, first] : names) {
        Filter wanted = Filter::where(lastName_, Op::StartsWith, last, TextCase::Insensitive);
        Filter firstName;
        for (const QString& field : firstNames_) {
            const Filter begins = Filter::where(field, Op::StartsWith, first, TextCase::Insensitive);
            firstName = firstName.isEmpty() ? begins : firstName || begins;
        }
        if (people->locate(first.isEmpty() ? wanted : wanted && firstName))
            return true;
    }
    // Nobody: the list stands where the last name would.
    nearest_(names.front().first);
    return false;
}

void SearchingList::showMatch(bool matched)
{
    if (matched)
        namesList_->showCursorRow();
    else
        namesList_->clearSelection();
    matchesNobody_ = !matched;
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
    if (matchesNobody_)
        namesList_->showCursorRow(); // a row moved to is offered, even where the move stopped at an end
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
