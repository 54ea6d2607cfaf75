#include "widgets/RecordNavigator.h"

#include "platform/db/Permissions.h"
#include "platform/db/Table.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QToolButton>

namespace qel::widgets {

using qel::db::DatasetState;
using qel::db::Table;

namespace {

struct ButtonLook {
    const char* name;
    const char* glyph;
};

constexpr std::array<ButtonLook, RecordNavigator::ButtonCount> Looks{{
    {"nbFirst", "|\u25C0"},
    {"nbPrior", "\u25C0"},
    {"nbNext", "\u25B6"},
    {"nbLast", "\u25B6|"},
    {"nbInsert", "+"},
    {"nbDelete", "\u2212"},
    {"nbEdit", "\u25B2"},
    {"nbPost", "\u2713"},
    {"nbCancel", "\u2717"},
    {"nbRefresh", "\u21BB"},
}};

} // namespace

RecordNavigator::RecordNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(Looks[i].name));
        b->setText(QString::fromUtf8(Looks[i].glyph));
        b->setAutoRaise(false);
        b->setMinimumWidth(26);
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
        buttons_[i] = b;
        connect(b, &QToolButton::clicked, this, [this, i] { BtnClick(static_cast<Button>(i)); });
    }
    updateButtons();
}

QString RecordNavigator::buttonName(Button which)
{
    return QString::fromLatin1(Looks[which].name);
}

void RecordNavigator::setTable(Table* table)
{
    if (table_)
        disconnect(table_, nullptr, this, nullptr);
    table_ = table;
    if (table_) {
        for (auto signal : {&Table::afterScroll, &Table::afterOpen, &Table::afterClose, &Table::rowsReset})
            connect(table_, signal, this, &RecordNavigator::updateButtons);
        connect(table_, &Table::stateChanged, this, &RecordNavigator::updateButtons);
    }
    updateButtons();
}

void RecordNavigator::setVisibleButtons(std::initializer_list<Button> visible)
{
    for (QToolButton* b : buttons_)
        b->setVisible(false);
    for (Button which : visible)
        buttons_[which]->setVisible(true);
}

void RecordNavigator::setHint(Button button, const QString& hint)
{
    hints_[button] = hint;
    showHint(button);
}

void RecordNavigator::setShortcut(Button button, const QKeySequence& keys)
{
    delete shortcuts_[button];
    shortcuts_[button] = nullptr;
    keys_[button] = keys;
    if (keys == QKeySequence(Qt::Key_Escape)) {
        // Escape is also the key that closes a drop-down list, and a list closes itself before any
        // shortcut is looked at: so the key acts here only when it reaches the window unclaimed.
        window()->installEventFilter(this);
    } else {
        shortcuts_[button] = new QShortcut(keys, this);
        connect(shortcuts_[button], &QShortcut::activated, this, [this, button] {
            if (buttons_[button]->isEnabled())
                BtnClick(button);
        });
    }
    showHint(button);
    updateButtons();
}

bool RecordNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window() || event->type() != QEvent::KeyPress
        || static_cast<QKeyEvent*>(event)->keyCombination() != QKeyCombination(Qt::Key_Escape))
        return QWidget::eventFilter(watched, event);
    for (int i = 0; i < ButtonCount; ++i) {
        if (keys_[i] != QKeySequence(Qt::Key_Escape))
            continue;
        // A key whose button is off is left to the window (Escape closes it).
        if (!buttons_[i]->isEnabled() || buttons_[i]->isHidden())
            return false;
        BtnClick(Button(i));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RecordNavigator::showHint(Button button)
{
    buttons_[button]->setToolTip(keys_[button].isEmpty()
                                     ? hints_[button]
                                     : QStringLiteral("%1 (%2)").arg(hints_[button],
                                                                     keys_[button].toString(QKeySequence::NativeText)));
}

void RecordNavigator::updateButtons()
{
    const bool open = table_ && table_->isOpen();
    const bool editing = open && table_->isEditing();
    const bool hasRows = open && !table_->isEmpty();
    const bool browsing = open && !editing;
    // Where the cursor stands decides, not bof()/eof(): those follow the moves only, so after a
    // save, a delete or a step back to the first row they still say there is more to go.
    const std::optional<int> row = hasRows ? table_->position() : std::nullopt;
    const bool onFirst = !row || *row == 0;
    const bool onLast = !row || *row >= table_->recordCount() - 1;
    buttons_[nbFirst]->setEnabled(browsing && !onFirst);
    buttons_[nbPrior]->setEnabled(browsing && !onFirst);
    buttons_[nbNext]->setEnabled(browsing && !onLast);
    buttons_[nbLast]->setEnabled(browsing && !onLast);
    // A table on a read-only connection can never change, nor one the user's group may not change:
    // its changing buttons stay off.
    const bool changeable = open && !table_->connection().isReadOnly()
                         && qel::db::MayPost(table_->connection(), table_->definition().name, {});
    const bool deletable = changeable && qel::db::MayDelete(table_->connection(), table_->definition().name);
    buttons_[nbInsert]->setEnabled(changeable);
    buttons_[nbDelete]->setEnabled(deletable && hasRows && table_->state() != DatasetState::Insert);
    buttons_[nbEdit]->setEnabled(changeable && browsing && hasRows);
    buttons_[nbPost]->setEnabled(editing);
    buttons_[nbCancel]->setEnabled(editing || (open && cancelable_ && cancelable_()));
    buttons_[nbRefresh]->setEnabled(open);
    // A key whose button is off is left to the window (Escape closes it).
    for (int i = 0; i < ButtonCount; ++i)
        if (shortcuts_[i])
            shortcuts_[i]->setEnabled(buttons_[i]->isEnabled() && !buttons_[i]->isHidden());
}

void RecordNavigator::BtnClick(Button which)
{
    if (!table_ || !table_->isOpen())
        return;
    // The box being edited is left first, so that its leaving rules (and what it has typed) come
    // before a save, a move or a cancel, as when a click on any other button takes the focus.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != buttons_[which] && focused->window() == window()) {
        const QPointer<qel::ui::DateEdit> date = qel::ui::DateEdit::of(focused);
        buttons_[which]->setFocus(Qt::MouseFocusReason);
        if (!table_ || !table_->isOpen())
            return;
        // A date box that refused its text keeps the record as it is until the date is mended
        // or emptied (Cancel gives it all up): saving now would keep the old date unseen.
        if (date && date->holdsUntakenText() && which != nbCancel)
            return;
    }
    if (beforeAction_ && !beforeAction_(which))
        return;
    if (!table_)
        return;
    const auto action = [this, which] {
        switch (which) {
        case nbFirst: table_->first(); break;
        case nbPrior: table_->prior(); break;
        case nbNext: table_->next(); break;
        case nbLast: table_->last(); break;
        case nbInsert: table_->insert(); break;
        case nbDelete: table_->deleteRecord(); break;
        case nbEdit: table_->edit(); break;
        case nbPost: table_->post(); break;
        case nbCancel:
            if (cancelAction_)
                cancelAction_();
            else
                table_->cancel();
            break;
        case nbRefresh: table_->refresh(); break;
        }
    };
    if (writeRoad_ && which != nbCancel && which != nbDelete)
        writeRoad_(action);
    else
        qel::ui::runShowingErrors(QStringLiteral("Error"), action);
    updateButtons();
}

} // namespace qel::widgets
