// The worship planner's elements page: the event chosen, its elements added, dropped when blank, and
// filled with their participant and element.

#include "modules/worship/TWorshipEventsForm.h"

#include "core/schema/CommonNames.h"
#include "modules/worship/ElementLists.h"
#include "modules/worship/WorshipTemplates.h"
#include "platform/db/CurrentRowText.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace qel::modules {

using qel::core::schema::EventDateField;
using qel::core::schema::HomePhoneField;
using qel::core::schema::WorkPhoneField;

namespace {

const QString EventNameField = QStringLiteral("Event Name");
const QString EventLocationField = QStringLiteral("Event Location");
const QString EventThemeField = QStringLiteral("Event Theme");

} // namespace

// Rebuilds the event list from every event, newest date first, with ties broken by name and then
// ID. Each item carries its event ID as item data. The event that was current before the rebuild
// is selected again as its item is added. If no item matches that event, the combo keeps whatever
// selection it fell to.
void TWorshipEventsForm::fillEventChoice()
{
    EventChoiceCombo->clear();
    QSqlQuery rows = connection_.exec(QStringLiteral("SELECT \"Event ID Num\", \"Event Date\", \"Event Name\", "
                                                     "\"Event Location\", \"Event Theme\" FROM \"WorshipEvents\" "
                                                     "ORDER BY \"Event Date\" DESC, \"Event Name\", \"Event ID Num\""));
    // The current event is read once, before the loop, so every row is compared with the same ID.
    const std::optional<qint32> current = currentEvent();
    while (rows.next()) {
        // Event Date is stored as ISO text and is parsed before it is shortened for display.
        const QDate date = QDate::fromString(rows.value(EventDateField).toString(), Qt::ISODate);
        QStringList parts{qel::text::shortDateText(date), rows.value(EventNameField).toString().trimmed(),
                          rows.value(EventLocationField).toString().trimmed(),
                          rows.value(EventThemeField).toString().trimmed()};
        // Empty parts are removed so that no empty gap appears between separators. For example,
        // name "Easter", an empty location and theme "Joy" give "<date>  -  Easter  -  Joy".
        parts.removeAll(QString());
        const int eventId = rows.value(EventId).toInt();
        EventChoiceCombo->addItem(parts.join(QStringLiteral("  -  ")), eventId);
        if (current && eventId == *current)
            EventChoiceCombo->setCurrentIndex(EventChoiceCombo->count() - 1);
    }
}

// A blank element of the old event is removed before the events table moves. An index with no item
// data, such as -1, leaves the events table where it is.
void TWorshipEventsForm::EventChoiceChange(int index)
{
    dropBlankElement();
    const QVariant id = EventChoiceCombo->itemData(index);
    if (id.isValid())
        events().locate({EventId}, {id});
}

// A row counts as blank only when one exists and both its participant type and its element are
// empty. Title, minutes and the other boxes are not checked.
bool TWorshipEventsForm::elementIsBlank() const
{
    return elements().hasRecord() && qel::db::currentRowText(elements(), ParticipantTypeField).isEmpty()
           && qel::db::currentRowText(elements(), ElementField).isEmpty();
}

// Brings the elements table out of editing: a blank row is dropped, and any other pending edit is
// posted. The insert and template handlers call this before they work on the table.
void TWorshipEventsForm::settleElement()
{
    dropBlankElement();
    if (elements().isEditing())
        elements().post();
}

void TWorshipEventsForm::dropBlankElement()
{
    if (!elements().isOpen() || !elementIsBlank())
        return;
    // A row that was never posted is cancelled. A stored blank row is deleted unless it is being
    // edited with changes, and in that case it is left alone.
    if (elements().state() == qel::db::DatasetState::Insert)
        elements().cancel();
    else if (!elements().isEditing() || !elements().isModified())
        elements().deleteRecord();
}

// Adds an element to the current event and prompts for its participant type. With no event chosen,
// it only shows a message.
void TWorshipEventsForm::ElementsNavInsert()
{
    const auto eventId = currentEvent();
    if (!eventId) {
        qel::ui::prompts().information(TWorshipEventsForm::Caption, QStringLiteral("Choose a worship event first."));
        return;
    }
    // The previous row is posted or dropped first, so that append starts from a settled table.
    settleElement();
    // The next place in the order of service; the user may type another.
    const int order = connection_
                          .scalar(QStringLiteral("SELECT MAX(\"Element Order\") FROM \"WorshipEventElements\" "
                                                 "WHERE \"Event ID Num\" = ?"),
                                  {*eventId})
                          .toInt()
                      + 1;
    elements().append();
    elements().setValue(EventId, *eventId);
    elements().setValue(QStringLiteral("Element Order"), order);
    // The element suggestions are emptied until a participant type is chosen. The name and phone
    // buttons likewise stay off until ParticipantTypeComboChange enables them.
    setElementItems({});
    GetNameButton->setEnabled(false);
    PhoneButton->setEnabled(false);
    ParticipantTypeCombo->setFocus();
    // The type list opens at once so the new element can be typed entirely from the keyboard.
    ParticipantTypeCombo->showPopup();
}

// Replaces the element suggestions but puts back the text being typed, which clear() would erase.
// Signals are blocked so that clearing and refilling do not fire the combo's change handlers.
void TWorshipEventsForm::setElementItems(const QStringList& items)
{
    const QString typed = ElementEdit->currentText();
    const QSignalBlocker quiet(ElementEdit);
    ElementEdit->clear();
    ElementEdit->addItems(items);
    ElementEdit->setEditText(typed);
}

QStringList TWorshipEventsForm::ElementItems() const
{
    QStringList items;
    for (int i = 0; i < ElementEdit->count(); ++i)
        items << ElementEdit->itemText(i);
    return items;
}

// Key filter for the element popup. It returns true when it handled the key. Tab closes the popup
// and moves focus forward, while Backtab or Shift+Tab moves it back. A printable key without Ctrl
// or Alt closes the popup and is re-sent to the combo, so the character lands in its edit text.
bool TWorshipEventsForm::elementListKey(QKeyEvent* key)
{
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint()
                       && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!tab && !typed)
        return false; // the list's own keys: arrows, Enter, Escape
    ElementEdit->hidePopup();
    if (tab)
        focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
    else
        QApplication::sendEvent(ElementEdit, key);
    return true;
}

// Focus always moves to the element box. The list opens only when the box is shown and has items.
void TWorshipEventsForm::openElementList()
{
    ElementEdit->setFocus();
    if (ElementEdit->isVisible() && ElementEdit->count() > 0)
        ElementEdit->showPopup();
}

// Fills the element from the current group row: the type becomes group, the name becomes the
// group's name, and that group's responsibilities become the element choices.
void TWorshipEventsForm::takeGroup()
{
    ensureEditing(elements());
    elements().setValue(ParticipantTypeField, GroupType);
    elements().setValue(ParticipantNameField, qel::db::currentRowText(groups(), QStringLiteral("Group Name")));
    setElementItems(
        ParticipantTypeElements(GroupType, qel::db::currentRowText(groups(), QStringLiteral("Responsibilities"))));
    openElementList();
}

// Stores the chosen type and sets which buttons apply: lookup for individual or group, and phones
// for individual only. The empty first item just stores an empty type and disables both buttons.
// Congregation sets the name to the type text and clears both phone fields.
void TWorshipEventsForm::ParticipantTypeComboChange()
{
    if (!elements().hasRecord())
        return;
    const QString type = ParticipantTypeCombo->currentText();
    ensureEditing(elements());
    elements().setValue(ParticipantTypeField, type);
    GetNameButton->setEnabled(type == IndividualType || type == GroupType);
    PhoneButton->setEnabled(type == IndividualType);
    if (type == IndividualType) {
        setElementItems(IndividualElements());
        ParticipantNameEdit->setFocus();
    } else if (type == GroupType) {
        // If no group is chosen, focus goes to the name box so a name can be typed.
        if (ChooseGroup())
            takeGroup();
        else
            ParticipantNameEdit->setFocus();
    } else if (type == CongregationType) {
        elements().setValue(ParticipantNameField, CongregationType);
        elements().setValue(HomePhoneField, QString());
        elements().setValue(WorkPhoneField, QString());
        setElementItems(CongregationElements());
        openElementList();
    }
}

// Acts on the type stored in the row, not on the combo text. For an individual, the looked-up
// person is written and posted at once.
void TWorshipEventsForm::GetNameButtonClick()
{
    if (!elements().hasRecord())
        return;
    const QString type = qel::db::currentRowText(elements(), ParticipantTypeField);
    if (type == GroupType) {
        if (ChooseGroup())
            takeGroup();
        return;
    }
    if (type != IndividualType)
        return;
    const auto person = LookupPerson();
    if (!person) {
        ParticipantNameEdit->setFocus();
        return;
    }
    takePerson(elements(), ParticipantNameField, *person);
    elements().post();
    setElementItems(IndividualElements());
    openElementList();
}

void TWorshipEventsForm::PhoneButtonClick()
{
    if (elements().hasRecord())
        EditParticipantPhones();
}

// Offers the element choices for the row's type. The responsibilities always come from the current
// group row, whatever the type.
void TWorshipEventsForm::ParticipantNameEnter()
{
    if (elements().hasRecord())
        setElementItems(ParticipantTypeElements(qel::db::currentRowText(elements(), ParticipantTypeField),
                                                qel::db::currentRowText(groups(), QStringLiteral("Responsibilities"))));
}

// A name that GroupNameElements finds no list for empties the suggestions.
void TWorshipEventsForm::ParticipantNameExit()
{
    setElementItems(GroupNameElements(ParticipantNameEdit->text().trimmed()).value_or(QStringList()));
}

void TWorshipEventsForm::ElementEditEnter()
{
    // Only individuals get their list refreshed when the element box gains focus.
    if (qel::db::currentRowText(elements(), ParticipantTypeField) == IndividualType)
        setElementItems(IndividualElements());
}

// Clears every element of the current event after a confirmation. A pending edit is cancelled
// first, so it is not posted after its rows are cleared.
void TWorshipEventsForm::Button1Click()
{
    const auto eventId = currentEvent();
    if (!eventId || !qel::ui::prompts().askIrreversible(TWorshipEventsForm::Caption, QStringLiteral("Are you sure?")))
        return;
    if (elements().isEditing())
        elements().cancel();
    ClearAllElements(connection_, *eventId);
}

} // namespace qel::modules
