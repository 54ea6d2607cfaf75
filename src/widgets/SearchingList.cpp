/*
 * Keeps a search box and a dataset grid in step. Each change of the box's text runs Search, which
 * moves the dataset's cursor with a NameRule or a nearest-key find, and showMatch turns the result
 * into a chosen bookmark or into the matches-nobody state. The choice is held in chosen_ as a
 * bookmark, and backToChosen restores it when the rows reset or when ChooseRow passes one in. The
 * searching_ flag is set for the span of each search or restore, so the cursor moves and grid
 * selections made meanwhile do not re-enter the choice logic. Entering the nobody state disables
 * and blanks the followers, and leaving it gives back only what was changed.
 */
#include "widgets/SearchingList.h"

#include "core/rules/StoreRules.h"
#include "widgets/NameRule.h"
#include "widgets/NamesakeNotes.h"
#include "platform/db/Error.h"
#include "platform/ui/DataTableModel.h"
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
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QScrollArea>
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
    // nameChoice also cuts names to this length, so a name the list writes always fits the box.
    searchEdit_->setMaxLength(MaxSearchLength);
    caption_->setBuddy(searchEdit_);
    namesList_ = new DatasetGrid(this);
    namesList_->setObjectName(QStringLiteral("NamesList"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption_);
    layout->addWidget(searchEdit_);
    layout->addWidget(namesList_, 1);

    // Both filters lead to eventFilter: letters typed in the grid move to the box, and navigation
    // keys in the box move the rows.
    searchEdit_->installEventFilter(this);
    namesList_->installEventFilter(this);
    connect(searchEdit_, &QLineEdit::textChanged, this, &SearchingList::Search);
    // textEdited is not emitted for setText, so only the user's own typing ends the
    // select-whole-on-click behaviour that a name written by the list turns on.
    connect(searchEdit_, &QLineEdit::textEdited, this, [this] { listNamed_ = false; });
    // setMatchesNobody emits only on a change, so followers are disabled on true and restored on
    // false; showMatch, refuse and backToChosen also call keepFollowersOff directly, which
    // disables again any follower the window turned back on.
    connect(this, &SearchingList::matchesNobodyChanged, this, &SearchingList::keepFollowersOff);
    // A row the user picked that the data layer refused (said by the grid) is no choice.
    connect(namesList_, &DatasetGrid::pickRefused, this, [this] { showMatch(false); });
    // The caret is held at the end: moving it anywhere else sends it back and drops any selection,
    // so a typed character always extends the text.
    connect(searchEdit_, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        if (now != searchEdit_->text().size())
            searchEdit_->end(false);
    });
}

SearchingList::~SearchingList() = default;

void SearchingList::setDataset(qel::db::Dataset& rows, const QStringList& columns)
{
    // The old dataset's resets and scrolls must stop steering this widget before the new one is
    // taken.
    if (dataset_)
        disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = &rows;
    // The key is known before any search, so nameChoice can compare against it; a set in no order
    // gives an empty key.
    searchedKey_ = rows.orderFields().value(0);
    namesList_->setDataset(rows, columns);
    new NamesakeNotes(*namesList_->dataModel());
    // Runs after the grid has the rows, because it connects to the grid's selection model and
    // reads dataset_'s current bookmark.
    watchPicks();
}

void SearchingList::watchPicks()
{
    // A row picked in the grid is offered again, whatever the search text; the grid following the
    // cursor picks nothing.
    connect(namesList_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // A cleared selection is no pick, a row the grid selects only to show the cursor is no
        // pick, and nothing is picked while a search or restore is moving the cursor.
        if (namesList_->selectionModel()->hasSelection() && !namesList_->showingCursor() && !searching_) {
            choose();
            nameChoice();
        }
    });
    connect(dataset_, &qel::db::Dataset::rowsReset, this, &SearchingList::rowsReset);
    connect(dataset_, &qel::db::Dataset::afterScroll, this, &SearchingList::cursorMoved);
    // Open rows start with their current row chosen; closed rows start with no choice.
    chosen_ = dataset_->isOpen() ? dataset_->bookmark() : std::nullopt;
}

void SearchingList::choose()
{
    // The nobody state is cleared even when there are no open rows to take a bookmark from.
    chosen_ = dataset_ && dataset_->isOpen() ? dataset_->bookmark() : std::nullopt;
    setMatchesNobody(false);
}

void SearchingList::rowsReset()
{
    // An empty box names no one: the list follows the cursor.
    if (searching_ || !dataset_ || dataset_->state() != qel::db::DatasetState::Browse || !chosen_
        || searchEdit_->text().trimmed().isEmpty())
        return;
    // Only a reset seen while browsing with a row chosen and a non-empty box gets here; searching_
    // stays true until return, so the cursor moves of the restore reach neither cursorMoved nor
    // the selection watcher and cannot overwrite chosen_.
    const QScopedValueRollback<bool> busy(searching_, true);
    try {
        movingOn([this] { backToChosen(); });
    } catch (const qel::db::Error& error) {
        refuse(searchEdit_->text(), error);
    }
}

bool SearchingList::backToChosen()
{
    // Expects chosen_ to hold a value, which every caller checks or sets first; when the cursor
    // already stands on it, no jump is made.
    if (dataset_->bookmark() == chosen_ || dataset_->gotoBookmark(*chosen_)) {
        namesList_->showCursorRow();
        setMatchesNobody(false);
        return true;
    }
    // Left out (filtered, or gone): no one is chosen until the rows hold them again.
    namesList_->clearSelection();
    // chosen_ is kept here, unlike in showMatch, so a later reset that brings the row back chooses
    // it again.
    setMatchesNobody(true);
    keepFollowersOff(true);
    return false;
}

void SearchingList::cursorMoved()
{
    if (searching_ || !dataset_ || !dataset_->isOpen())
        return;
    // With no one chosen, a move made by the window must not offer a row, so the selection the
    // move left is cleared again.
    if (matchesNobody_) {
        namesList_->clearSelection();
        return;
    }
    // Otherwise the choice follows the cursor, and its name goes into the box.
    chosen_ = dataset_->bookmark();
    nameChoice();
}

void SearchingList::nameChoice()
{
    if (matchesNobody_ || !dataset_ || !dataset_->isOpen() || !dataset_->hasRecord())
        return;
    // Without a NameRule for this order the name is empty here, and the branch below decides it.
    QString name = ChosenName();
    if (!NameRule::OfOrder(*dataset_)) {
        // A list of other things is named by its first key, in the order the box searches; in
        // another (gifts found by envelope number) the box names nothing there.
        const QString key = dataset_->orderFields().value(0);
        // The match ignores case, so an order on "name" still names rows for a box that searched
        // "Name"; on a different or empty key the box is left untouched.
        if (key.isEmpty() || key.compare(searchedKey_, Qt::CaseInsensitive) != 0)
            return;
        name = dataset_->value(key).toString().trimmed();
    }
    // The blocker keeps the written name from firing textChanged and being searched again.
    const QSignalBlocker quiet(searchEdit_);
    searchEdit_->setText(name.left(MaxSearchLength));
    selectForReplacing();
}

void SearchingList::selectForReplacing()
{
    searchEdit_->selectAll();
    listNamed_ = true;
}

void SearchingList::Search(const QString& text)
{
    // A search started while another search or restore is moving the cursor is dropped.
    if (!dataset_ || !dataset_->isOpen() || searching_)
        return;
    // Example: with digitsAreIds_ on, "22" chooses the current row without moving, while "22a" or
    // an empty text still searches.
    if (digitsAreIds_ && !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) {
        choose(); // an ID names someone of its own
        return;
    }
    // A set in no order has no key to search: the cursor stays where it is.
    const QString key = dataset_->orderFields().value(0);
    // The key is read from the order on every search, so a list put in a new order searches its
    // new first field.
    if (key.isEmpty())
        return;
    const QScopedValueRollback<bool> busy(searching_, true);
    // Recorded for nameChoice, which names rows only while the order's first key is this one.
    searchedKey_ = key;
    try {
        movingOn([&] {
            if (const auto rule = NameRule::OfOrder(*dataset_)) {
                showMatch(rule->Find(*dataset_, text));
            } else {
                // With no rule, whatever row the nearest find lands on is taken as the match, so
                // such a list never comes to match nobody.
                dataset_->findNearest({text});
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
        // Any other owner-gone case goes on up; with a table in edit the edit is cancelled and
        // move runs once more outside the try, so a second failure goes on up as well.
        if (!rows || !rows->isEditing())
            throw;
        rows->cancel();
        move();
        // The refusal is shown only after the retried move has succeeded.
        qel::ui::showRefusal(window()->windowTitle(), gone);
    }
}

void SearchingList::refuse(const QString& typed, const qel::db::Error& error)
{
    namesList_->clearSelection();
    chosen_.reset();
    setMatchesNobody(true);
    keepFollowersOff(true);
    selectForReplacing();
    // With no reason text the choice is still cleared, but no prompt is shown.
    const std::optional<QString> reason = qel::ui::errorText(error);
    if (!reason)
        return;
    // Example: typed " Smi " gives "Smi" could not be looked up; a blank text gives the general
    // message.
    const QString what = typed.trimmed().isEmpty() ? QStringLiteral("The list could not be searched")
                                                   : QStringLiteral("\"%1\" could not be looked up").arg(typed.trimmed());
    // Typed at speed, the next keys neither answer the box nor land beside it.
    qel::ui::prompts().refusal(window()->windowTitle(), QStringLiteral("%1, so no one is chosen:\r%2").arg(what, *reason));
}

void SearchingList::showMatch(bool matched)
{
    if (matched) {
        namesList_->showCursorRow();
        choose();
        return;
    }
    // Unlike backToChosen, this also drops chosen_, so a later reset does not bring any row back.
    namesList_->clearSelection();
    chosen_.reset();
    setMatchesNobody(true);
    keepFollowersOff(true);
}

void SearchingList::setMatchesNobody(bool nobody)
{
    // The signal fires only on a real change, so listeners see each change of state once.
    if (nobody == matchesNobody_)
        return;
    matchesNobody_ = nobody;
    emit matchesNobodyChanged(nobody);
}

void SearchingList::SetFollowers(const QList<QWidget*>& followers)
{
    // Only the list of followers is replaced; widgets already disabled by this list stay recorded
    // and are still restored when the nobody state ends.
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
            // A follower is recorded and blanked only once; one that the window had disabled
            // itself (WA_ForceDisabled) is never recorded, so it is never turned back on.
            if (!disabled_.contains(follower)) {
                if (follower->testAttribute(Qt::WA_ForceDisabled))
                    continue;
                disabled_ << follower;
                drawEmpty(follower);
            }
            // Again where the window turned one on meanwhile.
            follower->setEnabled(false);
            // The viewports of scroll areas, the follower itself or any inside it, are hidden so
            // that no grid rows are drawn.
            if (auto* grid = qobject_cast<QAbstractScrollArea*>(follower.data()))
                grid->viewport()->hide();
            for (auto* grid : follower->findChildren<QAbstractScrollArea*>())
                grid->viewport()->hide();
        }
        return;
    }
    // Each blanked widget gets back the palette it had set, or QPalette() where it had none of its
    // own.
    for (const Blanked& blanked : std::as_const(emptied_)) {
        if (blanked.widget)
            blanked.widget->setPalette(blanked.palette.value_or(QPalette()));
    }
    emptied_.clear();
    for (const QPointer<QWidget>& follower : std::as_const(disabled_)) {
        if (!follower)
            continue;
        // Only the widgets this list disabled are turned back on, whatever the current list of
        // followers holds.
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
    // A QScrollArea is a pane and is walked into; any other scroll area, such as a grid, shows a
    // value itself.
    const bool showsValue = choice || qobject_cast<QLabel*>(widget) || qobject_cast<QLineEdit*>(widget)
                         || qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QComboBox*>(widget)
                         || (qobject_cast<QAbstractScrollArea*>(widget) && !qobject_cast<QScrollArea*>(widget));
    if (!showsValue) {
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            drawEmpty(child);
        return;
    }
    Blanked blanked{widget, std::nullopt};
    // A palette is saved only when one was set explicitly; otherwise nullopt records that the
    // widget had none.
    if (widget->testAttribute(Qt::WA_SetPalette))
        blanked.palette = widget->palette();
    QPalette empty = widget->palette();
    const QList<QPalette::ColorRole> values =
        choice ? QList<QPalette::ColorRole>{QPalette::Text}
               : QList<QPalette::ColorRole>{QPalette::Text, QPalette::WindowText, QPalette::ButtonText,
                                            QPalette::HighlightedText, QPalette::PlaceholderText};
    // Only the Disabled group turns transparent, which matches the disabled follower, and the
    // enabled look is left as it was.
    for (const QPalette::ColorRole role : values)
        empty.setColor(QPalette::Disabled, role, Qt::transparent);
    widget->setPalette(empty);
    emptied_ << blanked;
}

void SearchingList::ClearSearch()
{
    // Clearing an empty box changes no text and so fires no textChanged; Search is called directly
    // so the empty text is still searched.
    if (searchEdit_->text().isEmpty())
        Search(QString());
    else
        searchEdit_->clear();
}

void SearchingList::ChooseCursorRow()
{
    // Leaving the nobody state, the cursor row is shown again, because its selection was cleared.
    if (matchesNobody_)
        namesList_->showCursorRow();
    choose();
    // Clearing under the blocker runs no search; nameChoice then writes the row's name where
    // naming applies, selected.
    const QSignalBlocker quiet(searchEdit_);
    searchEdit_->clear();
    nameChoice();
}

void SearchingList::ChooseNobody()
{
    showMatch(false);
}

void SearchingList::ActedOnNoOne(const QString& typed)
{
    // No one is chosen first, and the typed text is put back afterwards under a blocker so that it
    // is not searched again.
    showMatch(false);
    {
        const QSignalBlocker quiet(searchEdit_);
        searchEdit_->setText(typed);
    }
    selectForReplacing();
}

void SearchingList::ChooseRow(std::optional<qel::db::Bookmark> row)
{
    if (!row || !dataset_ || !dataset_->isOpen()) {
        ChooseNobody();
        return;
    }
    // chosen_ is set before the restore so that backToChosen has a target; where the rows leave it
    // out, it stays set for a later reset.
    chosen_ = row;
    bool back = false;
    {
        const QScopedValueRollback<bool> busy(searching_, true);
        try {
            movingOn([this, &back] { back = backToChosen(); });
        } catch (const qel::db::Error& error) {
            refuse(searchEdit_->text(), error);
            return;
        }
    }
    // The name is written only when the row was reached, after searching_ has been reset.
    if (back)
        nameChoice();
}

QString SearchingList::ChosenName() const
{
    if (!dataset_ || !dataset_->isOpen() || !dataset_->hasRecord() || matchesNobody_)
        return {};
    const auto rule = NameRule::OfOrder(*dataset_);
    // Only an order with a NameRule has names; any other order gives an empty text.
    return rule ? rule->NameOf(*dataset_) : QString();
}

void SearchingList::ChosenGone(const QString& name)
{
    const auto chooseNobody = [this, &name] {
        if (!name.isEmpty()) {
            const QSignalBlocker quiet(searchEdit_);
            searchEdit_->setText(name);
        }
        selectForReplacing();
        showMatch(false);
    };
    // chooseNobody runs whether refresh succeeds or throws; an exception then goes on up to the
    // caller.
    try {
        if (dataset_ && dataset_->isOpen())
            dataset_->refresh();
    } catch (...) {
        chooseNobody();
        throw;
    }
    chooseNobody();
}

void SearchingList::FocusSearch()
{
    searchEdit_->setFocus();
    // A name the list wrote stays selected, so that the next name typed or scanned replaces it.
    if (searchEdit_->text().isEmpty() || searchEdit_->selectedText() != searchEdit_->text())
        searchEdit_->end(false);
}

bool SearchingList::SearchEditKeyDown(int key)
{
    qel::db::Dataset* const rows = dataset_;
    const bool open = rows && rows->isOpen();
    // Only the six navigation keys are taken here; any other key goes on to the line edit.
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
        break;
    default:
        return false;
    }
    // The grid scrolls without moving the cursor, and the caret goes back to the end, which drops
    // any selection.
    if (matchesNobody_) {
        scrollOnly(key);
        searchEdit_->end(false);
        return true;
    }
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A copy of the page key is sent to the grid, so the grid moves the cursor by its own page
        // height.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(namesList_, &press);
        break;
    }
    case Qt::Key_End:
        // Without open rows the move is skipped, but the row is still offered below.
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
    default:
        if (open)
            rows->next();
        break;
    }
    // A row moved to is offered, even where the move stopped at an end, and named in the box.
    namesList_->showCursorRow();
    choose();
    nameChoice();
    return true;
}

void SearchingList::scrollOnly(int key)
{
    // Maps each key to a slider action; the default case covers Key_Down, the only key left.
    const auto step = [key] {
        switch (key) {
        case Qt::Key_PageUp: return QAbstractSlider::SliderPageStepSub;
        case Qt::Key_PageDown: return QAbstractSlider::SliderPageStepAdd;
        case Qt::Key_Home: return QAbstractSlider::SliderToMinimum;
        case Qt::Key_End: return QAbstractSlider::SliderToMaximum;
        case Qt::Key_Up: return QAbstractSlider::SliderSingleStepSub;
        default: return QAbstractSlider::SliderSingleStepAdd;
        }
    }();
    namesList_->verticalScrollBar()->triggerAction(step);
}

bool SearchingList::typedInGrid(QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !searchEdit_->isEnabled())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shortcuts with Ctrl, Alt or Meta, blank text and non-printing characters stay with the grid;
    // Shift is allowed, so capitals pass.
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) || key->text().trimmed().isEmpty()
        || !key->text().at(0).isPrint())
        return false;
    searchEdit_->setFocus(Qt::OtherFocusReason);
    // The old text is selected first, so the letter sent next replaces it and begins a new name.
    searchEdit_->selectAll();
    QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QCoreApplication::sendEvent(searchEdit_, &typed);
    return true;
}

bool SearchingList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == namesList_ && typedInGrid(event))
        return true;
    // A click into the box while it names what the list chose selects that name whole: what is
    // typed next is a new name, never one run on from it (the caret stays at the end anyway).
    if (watched == searchEdit_ && event->type() == QEvent::MouseButtonPress && listNamed_) {
        searchEdit_->setFocus(Qt::MouseFocusReason);
        searchEdit_->selectAll();
        return true;
    }
    // Enter has acted on no one (the window takes its press) while the text names no one: what
    // is typed or scanned next is a new name.
    if (watched == searchEdit_ && event->type() == QEvent::KeyRelease && matchesNobody_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat())
            selectForReplacing();
        // The release still goes on to the window.
        return false;
    }
    if (watched == searchEdit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl and Alt combinations reach the box's own editing untouched.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        try {
            bool taken = false;
            // Navigation keys can move the cursor off a row that is being edited, so they go
            // through movingOn like a search does.
            movingOn([&] { taken = SearchEditKeyDown(key->key()); });
            return taken;
        } catch (const qel::db::Error& error) {
            refuse(searchEdit_->text(), error);
            // A refused move is taken (true) once no one is chosen and the reason is shown.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qel::widgets
