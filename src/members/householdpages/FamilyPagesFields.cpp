// The rules of the boxes both household pages have: the phone prefix, the title, the first name,
// Goes By and the family name, the pick-list boxes and the history boxes, and the double click on
// the family's comments.

#include "members/householdpages/FamilyPages.h"

#include "core/PhoneNumbers.h"
#include "core/data/TDM.h"
#include "core/picklists/PickLists.h"
#include "core/schema/CommonNames.h"
#include "core/settings/TPreferences.h"
#include "members/householdpages/HouseholdEntryRules.h"
#include "platform/db/Table.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/HistoryComboBox.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/StoredForm.h"
#include "widgets/PhoneBox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace qel::members {

using namespace qel::core;
using qel::db::Table;
using qel::ui::prompts;
using schema::IndivIdField;

void FamilyPages::watchBoxes()
{
    QList<QObject*> watched;
    // A phone box takes a number written any usual way; its stored form is what must fit.
    for (const FamilyPhoneBox& phone : std::as_const(parts_.phones)) {
        qel::widgets::TakeStoredPhoneForm(phone.edit);
        watched << phone.edit;
    }
    watched << boxes_.TitleEdit << boxes_.TitleEdit->lineEdit() << boxes_.FirstNameEdit << boxes_.GoesByEdit << boxes_.FamilyNameEdit;
    for (QObject* box : parts_.pickBoxes.keys())
        watched << box;
    for (QObject* box : parts_.historyBoxes.keys())
        watched << box;
    watched << boxes_.FamilyCommentsMemo->viewport() << boxes_.NamePages;
    for (QObject* object : std::as_const(watched))
        object->installEventFilter(this);
    followMemberTabs();
    // The family name counts as the user's only as a key or a paste left it in the box: what a
    // refresh or a refused key shows of another desk's name is not this user's typing.
    connect(boxes_.FamilyNameEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { familyNameTyped_ = text; });
    for (auto signal : {&Table::afterScroll, &Table::afterCancel})
        connect(Program().DM->tbFamilyInfo, signal, this, &FamilyPages::familyNameShown);
    // The person navigator's Cancel also gives up a member added here that has no name yet.
    boxes_.DBNavigator1->setCancelAction([this] { cancelPerson(); });
    boxes_.DBNavigator1->setCancelable(
        [pages = QPointer<FamilyPages>(this)] { return pages && pages->namelessAddedMember(); });
}

bool FamilyPages::eventFilter(QObject* watched, QEvent* event)
{
    const FamilyPhoneBox* phone = phoneOf(watched);
    switch (event->type()) {
    case QEvent::EnabledChange:
        if (watched == boxes_.NamePages)
            followMemberTabs();
        break;
    case QEvent::FocusIn:
        if (!IsControlFocusChange(event))
            break;
        if (watched == boxes_.TitleEdit)
            titleEnter();
        else if (watched == boxes_.FamilyNameEdit)
            familyNameEntered(); // a new visit of the box
        else if (auto* box = qobject_cast<QComboBox*>(watched); box && parts_.pickBoxes.contains(box))
            pickBoxEnter(box);
        else if (phone) {
            // The box takes the focus first (a tab selects its text), then the prefix goes in
            // with the caret after it.
            static_cast<QObject*>(phone->edit)->event(event);
            phoneEnter(*phone);
            return true;
        }
        break;
    case QEvent::FocusOut:
        // A phone prefix left alone goes whatever takes the focus: the add-member menu opened by
        // its key posts the row before the focus comes back.
        if (phone) {
            phoneExit(*phone);
            break;
        }
        if (!IsControlFocusChange(event))
            break;
        if (watched == boxes_.TitleEdit)
            titleExit();
        else if (watched == boxes_.FirstNameEdit)
            firstNameExit();
        else if (watched == boxes_.GoesByEdit)
            setTabCaption(boxes_.GoesByEdit->text());
        else if (watched == boxes_.FamilyNameEdit)
            familyNameExit();
        else if (auto* box = qobject_cast<QComboBox*>(watched); box && parts_.pickBoxes.contains(box)
                 && !PickListOfBox(parts_.pickBoxes.value(box)))
            fixedListExit(box); // Family Status or Gender
        break;
    case QEvent::KeyPress:
        if (phone && phoneKey(*phone, *static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        // The X11 selection pasted with the middle button.
        if (phone && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
            && QGuiApplication::clipboard()->supportsSelection()
            && phoneInsert(*phone, QGuiApplication::clipboard()->text(QClipboard::Selection), true))
            return true;
        break;
    case QEvent::ContextMenu:
        if (phone) {
            phoneContextMenu(*phone, static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == boxes_.TitleEdit->lineEdit() || watched == boxes_.TitleEdit) {
            editPickList(*EditorNumberOfPickList(PickListId::Titles));
        } else if (parts_.pickBoxes.contains(watched)) {
            auto* box = qobject_cast<QComboBox*>(watched);
            pickBoxDblClick(box ? box : qobject_cast<QComboBox*>(watched->parent()));
        } else if (parts_.historyBoxes.contains(watched)) {
            const auto& [box, caption] = parts_.historyBoxes.value(watched);
            updateHistory(box, caption);
        } else if (watched == boxes_.FamilyCommentsMemo->viewport()) {
            openFamilyComments();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FamilyPages::editPickList(int listNumber)
{
    if (!parts_.links->EditPickList)
        return;
    parts_.links->EditPickList(listNumber);
    if (parts_.fillDropDowns)
        parts_.fillDropDowns();
}

void FamilyPages::updateHistory(qel::ui::HistoryComboBox* box, const QString& caption) const
{
    if (!box || !parts_.links->EditHistory)
        return;
    if (const auto edited = parts_.links->EditHistory(caption, box->historyItems()))
        box->setHistoryItems(*edited);
}

void FamilyPages::RefillDropDown(QComboBox* combo, const QStringList& items)
{
    const QSignalBlocker blocker(combo);
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

// ---- phones ------------------------------------------------------------------------------------

const FamilyPhoneBox* FamilyPages::phoneOf(const QObject* object) const
{
    const auto found = std::find_if(parts_.phones.cbegin(), parts_.phones.cend(),
                                    [object](const FamilyPhoneBox& phone) { return phone.edit == object; });
    return found == parts_.phones.cend() ? nullptr : &*found;
}

void FamilyPages::phoneEnter(const FamilyPhoneBox& phone)
{
    if (EnterPhoneField(*phone.table, phone.field, parts_.caption)) {
        phone.edit->end(false); // the caret waits after the prefix
        freshPrefix_ = phone.edit;
    }
}

void FamilyPages::phoneExit(const FamilyPhoneBox& phone)
{
    if (freshPrefix_ == phone.edit)
        freshPrefix_ = nullptr;
    LeavePhoneField(*phone.table, phone.field, parts_.caption);
    // The number as it is stored, not as it was typed.
    if (phone.table->hasRecord() && phone.edit->isModified()) {
        const QString stored = phone.table->value(phone.field).toString();
        if (phone.edit->text() != stored)
            phone.edit->setText(stored);
    }
}

bool FamilyPages::phoneKey(const FamilyPhoneBox& phone, const QKeyEvent& key)
{
    if (key.matches(QKeySequence::Paste))
        return phoneInsert(phone, QGuiApplication::clipboard()->text(), true);
    return phoneInsert(phone, key.text(), false);
}

void FamilyPages::phoneContextMenu(const FamilyPhoneBox& phone, const QPoint& globalPos)
{
    // The box's own menu, whose Paste goes through the phone rule like Ctrl+V.
    qel::widgets::ShowPhoneMenu(phone.edit, globalPos,
                                [this, phone](const QString& text) { return phoneInsert(phone, text, true); });
}

bool FamilyPages::phoneInsert(const FamilyPhoneBox& phone, const QString& text, bool pasted)
{
    QLineEdit* box = phone.edit;
    // A key or a paste that would make the number too long for the box is refused aloud: the box
    // would stop it unseen, and the number would be kept cut.
    const QString keyText = pasted ? text.section(QLatin1Char('\n'), 0, 0) : text;
    if (keyText.isEmpty() || !keyText.at(0).isPrint() || box->isReadOnly())
        return false;
    QString typed = qel::widgets::PhoneTextAfter(*box, keyText);
    // The whole number typed after the prefix: the prefix gives way to it.
    const int width = qel::ui::storedWidth(*box);
    if (const auto number = box == freshPrefix_ ? AreaCodeGivesWay(typed, Program().GlobalPreferences.DefaultAreaCode(), width)
                                                : std::nullopt) {
        // Stored in the form that fits, never cut to the field.
        if (const QString stored = qel::core::StoredPhoneForm(*number, width); stored.size() <= width) {
            freshPrefix_ = nullptr;
            if (qel::ui::runShowingErrors(parts_.caption, [&] { phone.table->setValue(phone.field, stored); }))
                box->end(false);
            return true;
        }
        typed = *number; // what does not fit is the number, without the prefix
    }
    // Too long to store even so: refused aloud, so that no digit is lost unseen; a prefix left
    // alone in the box is stored as no number.
    const bool prefixAlone = AreaCodeLeftAlone(box->text(), Program().GlobalPreferences.DefaultAreaCode());
    return qel::widgets::RefusePhoneTooLong(*box, typed, parts_.caption,
                                            prefixAlone ? std::optional(QString()) : std::nullopt);
}

// ---- title and names ---------------------------------------------------------------------------

void FamilyPages::titleEnter()
{
    if (ShownValue(*Program().DM->tbIndivInfo, QStringLiteral("Title")).toString().isEmpty())
        DropTitleListDown(boxes_.TitleEdit);
}

void FamilyPages::titleExit()
{
    // The person row's gender; a detail row's own gender box is not touched.
    LeaveTitle(*Program().DM->tbIndivInfo, boxes_.TitleEdit->currentText(), parts_.caption);
}

void FamilyPages::firstNameExit()
{
    if (LeaveFirstName(*Program().DM->tbIndivInfo, *Program().DM->tbFamilyInfo, boxes_.FirstNameEdit->text(), parts_.caption))
        setTabCaption(boxes_.GoesByEdit->text());
}

void FamilyPages::familyNameEntered()
{
    familyNameOnEntry_ = boxes_.FamilyNameEdit->text();
    familyNameTyped_.reset();
}

void FamilyPages::familyNameExit()
{
    // Only a name the user typed and left changed during this visit of the box draws the advice.
    const QString name = boxes_.FamilyNameEdit->text();
    const bool changed = std::exchange(familyNameOnEntry_, name) != name;
    if (std::exchange(familyNameTyped_, std::nullopt) == name && changed && parts_.familyNameChanged)
        parts_.familyNameChanged(name);
}

void FamilyPages::familyNameShown()
{
    familyNameOnEntry_ = ShownValue(*Program().DM->tbFamilyInfo, QStringLiteral("Family Name")).toString();
    familyNameTyped_.reset();
}

// ---- pick boxes --------------------------------------------------------------------------------

void FamilyPages::pickBoxEnter(QComboBox* box)
{
    pickBoxOnEntry_ = box->currentText();
    pickBoxPerson_ = ShownValue(*Program().DM->tbIndivInfo, IndivIdField);
    if (DropsDownOnEnter(parts_.pickBoxes.value(box), box->currentText(), Program().GlobalPreferences))
        qel::ui::DropDownOnceFocused(box);
}

void FamilyPages::fixedListExit(QComboBox* box)
{
    const QString text = box->currentText();
    const QVariant person = ShownValue(*Program().DM->tbIndivInfo, IndivIdField);
    if (text == pickBoxOnEntry_ || person != pickBoxPerson_)
        return; // what was stored stays, whatever it is
    const PickBox kind = parts_.pickBoxes.value(box);
    const QStringList items = FixedListItems(kind);
    if (const std::optional<QString> item = FixedListItem(items, text)) {
        if (*item != text)
            box->setEditText(*item);
        return;
    }
    box->setEditText(pickBoxOnEntry_);
    // Once the focus has arrived where it was going; in the refusal box, which the keys typed on
    // neither answer nor pass.
    QTimer::singleShot(0, this, [caption = parts_.caption, message = NotAFixedItemMessage(kind, text, items)] {
        prompts().refusal(caption, message);
    });
}

void FamilyPages::pickBoxDblClick(QComboBox* box)
{
    if (!box)
        return;
    const PickBox which = parts_.pickBoxes.value(box);
    const auto list = PickListOfBox(which);
    if (!list) {
        prompts().information(parts_.caption, FixedListMessage(which));
        return;
    }
    editPickList(*list);
}

} // namespace qel::members
