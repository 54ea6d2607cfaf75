// The worship planner's times: the event's first element's start, and each element's minutes.

#include "modules/worship/TWorshipEventsForm.h"

#include "modules/worship/WorshipTimes.h"
#include "platform/db/Table.h"
#include "platform/text/ShortTime.h"
#include "platform/ui/Prompts.h"

#include <QLineEdit>
#include <QSpinBox>

namespace qel::modules {

namespace {

const QString FirstStartField = QStringLiteral("Event First Element Start Time");

} // namespace

// Runs when the start box loses focus. An empty box clears the stored start, and text that does
// not parse is refused and replaced by the stored time. Otherwise the box ends up showing the
// stored form of what was typed.
void TWorshipEventsForm::FirstElementStartTimeExit()
{
    if (!events().hasRecord())
        return;
    const QString typed = FirstElementStartTimeEdit->text().trimmed();
    const QTime stored = StoredTime(events().value(FirstStartField));
    std::optional<QTime> time;
    if (!typed.isEmpty()) {
        time = qel::text::timeFromText(typed);
        if (!time) {
            qel::ui::prompts().refusal(TWorshipEventsForm::Caption, QStringLiteral("'%1' is not a valid time.").arg(typed));
            FirstElementStartTimeEdit->setText(WorshipTimeText(stored));
            return;
        }
    }
    // An empty box compares as a null QTime, so clearing a start that is already null writes
    // nothing, and retyping a stored 10:30 as "10:30" posts nothing either.
    if ((time ? *time : QTime()) != stored) {
        ensureEditing(events());
        events().setValue(FirstStartField, time ? QVariant(*time) : QVariant());
        events().post();
    }
    FirstElementStartTimeEdit->setText(WorshipTimeText(time.value_or(QTime())));
}

void TWorshipEventsForm::showFirstStart()
{
    if (!events().hasRecord()) {
        FirstElementStartTimeEdit->clear();
        return;
    }
    // A service's first element starts with the service unless the planner says otherwise.
    const QVariant start = events().value(QStringLiteral("Event Start Time"));
    // The first start is filled only when it is null, the event has a start, and the row is not
    // being edited, so a pending edit is never carried into this write.
    if (events().value(FirstStartField).isNull() && !start.isNull() && !events().isEditing()) {
        // Filled on what is stored: a start another desk gave it since the row was shown stays.
        events().editStored();
        // Tested again after editStored, because the stored row it edits may already have a first
        // start or may have lost its event start since the check above.
        if (events().value(FirstStartField).isNull() && !events().value(QStringLiteral("Event Start Time")).isNull())
            events().setValue(FirstStartField, events().value(QStringLiteral("Event Start Time")));
        events().checkBrowseMode();
    }
    FirstElementStartTimeEdit->setText(WorshipTimeText(StoredTime(events().value(FirstStartField))));
}

void TWorshipEventsForm::showElementTime()
{
    // The flag is up while setValue runs, so the valueChanged it causes reaches elementTimeTyped
    // and is ignored there. Showing a row therefore never puts it in edit.
    showingTime_ = true;
    // With no element row the spin box shows 0 rather than keeping the previous row's minutes.
    ElementTimeEdit->setValue(elements().hasRecord() ? elements().value(ElementTimeField).toInt() : 0);
    showingTime_ = false;
}

void TWorshipEventsForm::elementTimeTyped(int minutes)
{
    // Changes caused by showing a row are ignored, and so are changes made while there is no row
    // to hold them.
    if (showingTime_ || !elements().hasRecord())
        return;
    guarded([&] {
        ensureEditing(elements());
        elements().setValue(ElementTimeField, minutes);
    });
}

} // namespace qel::modules
