#include "widgets/SearchingList.h"

#include "core/rules/StoreRules.h"
#include "platform/db/Error.h"
#include "platform/db/UnicodeFold.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace qel::widgets {

namespace {

using qel::db::Filter;
using qel::db::Op;
using qel::db::TextCase;

// The lists a name is typed into, by the first key field of their order: people, whose first name
// may follow the last, and households.
const struct {
    const char* keyField;
    QList<const char*> firstNames;
} NameLists[] = {
    {"Last Name", {"Goes By", "First Name"}},
    {"Family Name", {}},
};

} // namespace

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
    connect(this, &SearchingList::matchesNobodyChanged, this, &SearchingList::keepFollowersOff);
    // A row the user picked that the data layer refused (said by the grid) is no choice.
    connect(namesList_, &DatasetGrid::pickRefused, this, [this] { showMatch(false); });
    connect(searchEdit_, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        if (now != searchEdit_->text().size())
            searchEdit_->end(false);
    });
}

SearchingList::~SearchingList() = default;

void SearchingList::setTable(qel::db::Table& table, const QStringList& columns)
{
    if (dataset_)
        disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = &table;
    nearest_ = [&table](const QString& text) { table.findNearest({text}); };
    reread_ = [&table] { table.refresh(); };
    keyField_ = [&table] { return table.indexFields().value(0); };
    // The engine reads the names loosely: the table need not come to memory.
    locateName_ = [&table](const NameRule& rule, const TypedName& name) {
        Filter wanted = Filter::where(rule.keyField, Op::StartsWith, name.key, TextCase::Loose);
        if (!name.first.isEmpty()) {
            Filter first;
            for (const QString& field : rule.firstNames) {
                const Filter begins = Filter::where(field, Op::StartsWith, name.first, TextCase::Loose);
                first = first.isEmpty() ? begins : first || begins;
            }
            wanted = wanted && first;
        }
        return table.locate(wanted);
    };
    namesList_->setDataset(table, columns);
    watchPicks();
}

void SearchingList::setQuery(qel::db::Query& query, const QStringList& columns)
{
    if (dataset_)
        disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = &query;
    nearest_ = [&query](const QString& text) { query.findNearest({text}); };
    reread_ = [&query] { query.refresh(); };
    keyField_ = [&query] { return query.sortFields().value(0); };
    // A query holds its rows: they are read where they stand.
    locateName_ = [&query](const NameRule& rule, const TypedName& name) {
        const int key = *query.fieldIndex(rule.keyField);
        QList<int> firstNames;
        for (const QString& field : rule.firstNames)
            firstNames << *query.fieldIndex(field);
        const QString keyStart = qel::db::looseText(name.key);
        const QString firstStart = qel::db::looseText(name.first);
        const auto begins = [&query](int row, int field, const QString& start) {
            return qel::db::looseText(query.valueAt(row, field).toString()).startsWith(start);
        };
        for (int row = 0; row < query.recordCount(); ++row) {
            if (begins(row, key, keyStart)
                && (firstStart.isEmpty()
                    || std::any_of(firstNames.begin(), firstNames.end(),
                                   [&](int field) { return begins(row, field, firstStart); })))
                return query.moveTo(row);
        }
        return false;
    };
    namesList_->setDataset(query, columns);
    watchPicks();
}

void SearchingList::watchPicks()
{
    // A row picked in the grid is offered again, whatever the search text; the grid following the
    // cursor picks nothing.
    connect(namesList_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (namesList_->selectionModel()->hasSelection() && !namesList_->showingCursor() && !searching_)
            choose();
    });
    connect(dataset_, &qel::db::Dataset::rowsReset, this, &SearchingList::rowsReset);
    connect(dataset_, &qel::db::Dataset::afterScroll, this, &SearchingList::cursorMoved);
    chosen_ = dataset_->isOpen() ? dataset_->bookmark() : std::nullopt;
}

void SearchingList::choose()
{
    chosen_ = dataset_ && dataset_->isOpen() ? dataset_->bookmark() : std::nullopt;
    setMatchesNobody(false);
}

void SearchingList::rowsReset()
{
    if (searching_ || !dataset_ || dataset_->state() != qel::db::DatasetState::Browse)
        return;
    if (searchEdit_->text().trimmed().isEmpty() || (!matchesNobody_ && dataset_->bookmark() == chosen_))
        return;
    // In another order than the one the text was typed for, the text names nothing there.
    if (keyField_().compare(searchedKey_, Qt::CaseInsensitive) != 0)
        return;
    Search(searchEdit_->text());
}

void SearchingList::cursorMoved()
{
    if (searching_ || !dataset_ || !dataset_->isOpen())
        return;
    if (!matchesNobody_)
        chosen_ = dataset_->bookmark();
    else
        namesList_->clearSelection();
}

std::optional<SearchingList::NameRule> SearchingList::nameRule() const
{
    const QString key = keyField_();
    for (const auto& list : NameLists) {
        if (key.compare(QLatin1String(list.keyField), Qt::CaseInsensitive) != 0)
            continue;
        NameRule rule{key, {}};
        for (const char* field : list.firstNames)
            if (dataset_->fieldIndex(QLatin1String(field)))
                rule.firstNames << QLatin1String(field);
        return rule;
    }
    return std::nullopt;
}

void SearchingList::Search(const QString& text)
{
    if (!dataset_ || !dataset_->isOpen() || searching_)
        return;
    if (digitsAreIds_ && !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) {
        choose(); // an ID names someone of its own
        return;
    }
    // A set in no order has no key to search: the cursor stays where it is.
    if (keyField_().isEmpty())
        return;
    const QScopedValueRollback<bool> busy(searching_, true);
    searchedKey_ = keyField_();
    try {
        movingOn([&] {
            if (const auto rule = nameRule()) {
                showMatch(searchName(*rule, text));
            } else {
                nearest_(text);
                showMatch(true);
            }
        });
    } catch (const qel::db::Error& error) {
        refuse(text, error);
    }
}

void SearchingList::movingOn(const std::function<void()>& move)
{
    try {
        move();
    } catch (const qel::core::OwnerGoneError& gone) {
        qel::db::Table* rows = rowsOfChosen_ ? rowsOfChosen_() : nullptr;
        if (!rows || !rows->isEditing())
            throw;
        rows->cancel();
        move();
        qel::ui::showRefusal(window()->windowTitle(), gone);
    }
}

void SearchingList::SearchAgain()
{
    Search(searchEdit_->text());
}

void SearchingList::refuse(const QString& typed, const qel::db::Error& error)
{
    namesList_->clearSelection();
    chosen_.reset();
    setMatchesNobody(true);
    keepFollowersOff(true);
    const std::optional<QString> reason = qel::ui::errorText(error);
    if (!reason)
        return;
    const QString what = typed.trimmed().isEmpty() ? QStringLiteral("The list could not be searched")
                                                   : QStringLiteral("\"%1\" could not be looked up").arg(typed.trimmed());
    // Typed at speed, the next keys neither answer the box nor land beside it.
    qel::ui::prompts().refusal(window()->windowTitle(), QStringLiteral("%1, so no one is chosen:\r%2").arg(what, *reason));
}

bool SearchingList::searchName(const NameRule& rule, const QString& text)
{
    const QString typed = text.trimmed();
    nearest_(typed);
    if (typed.isEmpty()
        || (dataset_->hasRecord() && dataset_->value(rule.keyField).toString().startsWith(typed, Qt::CaseInsensitive)))
        return true;
    // The whole text as the beginning of the name; a person's also as a last name and a first
    // name: split at the comma, else at each blank in turn, since a last name may hold a blank
    // itself ("Van Dyke Anna").
    QList<TypedName> readings;
    const qsizetype comma = typed.indexOf(QLatin1Char(','));
    if (rule.firstNames.isEmpty() || comma < 0)
        readings.append({typed, {}});
    if (!rule.firstNames.isEmpty() && comma >= 0)
        readings.append({typed.left(comma).trimmed(), typed.mid(comma + 1).trimmed()});
    else if (!rule.firstNames.isEmpty())
        for (qsizetype blank = typed.indexOf(QLatin1Char(' ')); blank >= 0; blank = typed.indexOf(QLatin1Char(' '), blank + 1))
            readings.append({typed.left(blank).trimmed(), typed.mid(blank + 1).trimmed()});
    for (const TypedName& name : readings)
        if (!name.key.isEmpty() && locateName_(rule, name))
            return true;
    // Nobody: the list stands where the last name would.
    if (readings.front().key != typed)
        nearest_(readings.front().key);
    return false;
}

void SearchingList::showMatch(bool matched)
{
    if (matched) {
        namesList_->showCursorRow();
        choose();
        return;
    }
    namesList_->clearSelection();
    chosen_.reset();
    setMatchesNobody(true);
    keepFollowersOff(true);
}

void SearchingList::setMatchesNobody(bool nobody)
{
    if (nobody == matchesNobody_)
        return;
    matchesNobody_ = nobody;
    emit matchesNobodyChanged(nobody);
}

void SearchingList::SetFollowers(const QList<QWidget*>& followers)
{
    followers_.clear();
    for (QWidget* follower : followers)
        followers_ << follower;
}

void SearchingList::keepFollowersOff(bool nobody)
{
    if (nobody) {
        for (const QPointer<QWidget>& follower : std::as_const(followers_)) {
            if (!follower)
                continue;
            if (!disabled_.contains(follower)) {
                if (follower->testAttribute(Qt::WA_ForceDisabled))
                    continue;
                disabled_ << follower;
                drawEmpty(follower);
            }
            // Again where the window turned one on meanwhile.
            follower->setEnabled(false);
            if (auto* grid = qobject_cast<QAbstractScrollArea*>(follower.data()))
                grid->viewport()->hide();
            for (auto* grid : follower->findChildren<QAbstractScrollArea*>())
                grid->viewport()->hide();
        }
        return;
    }
    for (const Blanked& blanked : std::as_const(emptied_)) {
        if (blanked.widget)
            blanked.widget->setPalette(blanked.palette.value_or(QPalette()));
    }
    emptied_.clear();
    for (const QPointer<QWidget>& follower : std::as_const(disabled_)) {
        if (!follower)
            continue;
        follower->setEnabled(true);
        if (auto* grid = qobject_cast<QAbstractScrollArea*>(follower.data()))
            grid->viewport()->show();
        for (auto* grid : follower->findChildren<QAbstractScrollArea*>())
            grid->viewport()->show();
    }
    disabled_.clear();
}

void SearchingList::drawEmpty(QWidget* widget)
{
    // The neighbour's values are not drawn (nothing is written into the boxes). A pane draws
    // none of its own: the boxes it holds are emptied one by one, so that its title and the
    // captions of its buttons name no one and stay, greyed. A check box keeps its caption and
    // loses its tick.
    const bool choice = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
    const bool showsValue = choice || qobject_cast<QLabel*>(widget) || qobject_cast<QLineEdit*>(widget)
                         || qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QComboBox*>(widget)
                         || (qobject_cast<QAbstractScrollArea*>(widget) && !qobject_cast<QScrollArea*>(widget));
    if (!showsValue) {
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            drawEmpty(child);
        return;
    }
    Blanked blanked{widget, std::nullopt};
    if (widget->testAttribute(Qt::WA_SetPalette))
        blanked.palette = widget->palette();
    QPalette empty = widget->palette();
    const QList<QPalette::ColorRole> values =
        choice ? QList<QPalette::ColorRole>{QPalette::Text}
               : QList<QPalette::ColorRole>{QPalette::Text, QPalette::WindowText, QPalette::ButtonText,
                                            QPalette::HighlightedText, QPalette::PlaceholderText};
    for (const QPalette::ColorRole role : values)
        empty.setColor(QPalette::Disabled, role, Qt::transparent);
    widget->setPalette(empty);
    emptied_ << blanked;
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
    // Without a text the row the cursor stands on is offered.
    if (matchesNobody_)
        namesList_->showCursorRow();
    choose();
}

void SearchingList::ChooseNobody()
{
    showMatch(false);
}

QString SearchingList::ChosenName() const
{
    const auto rule = dataset_ && dataset_->isOpen() && dataset_->hasRecord() && !matchesNobody_ ? nameRule() : std::nullopt;
    if (!rule)
        return {};
    const auto text = [this](const QString& field) { return dataset_->value(field).toString().trimmed(); };
    QString name = text(rule->keyField);
    for (const QString& field : rule->firstNames) {
        if (!text(field).isEmpty()) {
            name += QStringLiteral(", ") + text(field);
            break;
        }
    }
    return name;
}

void SearchingList::ChosenGone(const QString& name)
{
    const auto chooseNobody = [this, &name] {
        if (!name.isEmpty()) {
            const QSignalBlocker quiet(searchEdit_);
            searchEdit_->setText(name);
        }
        searchEdit_->selectAll();
        showMatch(false);
    };
    try {
        if (dataset_ && dataset_->isOpen())
            reread_();
    } catch (...) {
        chooseNobody();
        throw;
    }
    chooseNobody();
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
    // A row moved to is offered, even where the move stopped at an end.
    namesList_->showCursorRow();
    choose();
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
            bool taken = false;
            movingOn([&] { taken = SearchEditKeyDown(key->key()); });
            return taken;
        } catch (const qel::db::Error& error) {
            refuse(searchEdit_->text(), error);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qel::widgets
