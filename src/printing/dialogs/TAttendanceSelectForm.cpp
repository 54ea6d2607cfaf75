/*
 * Edits the caller's AttendanceCriterion in place, since each control's change signal writes
 * straight into `values_`. The "List names by..." combo sets the kind, and showControls shows the
 * to-date, event, count and date-list controls that the kind uses. For the absence count, a side
 * panel builds a list of short-date texts by daily or weekly fill between the two dates, by single
 * additions and by removals. OK checks the dates first and only then copies that list into
 * `gridDates_`. Both referenced objects must outlive the dialog.
 */
#include "printing/dialogs/TAttendanceSelectForm.h"

#include "core/ProgramState.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/ButtonRow.h"
#include "printing/dialogs/PastDateRange.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <tuple>

using namespace qel::core;

namespace qel::printing {

namespace {

// Event names are cut to this length both when listed and when stored, so a stored event still
// matches its combo text.
constexpr int EventLength = 20;

} // namespace

TAttendanceSelectForm::TAttendanceSelectForm(AttendanceCriterion& values, QStringList& gridDates, QWidget* parent)
    : QDialog(parent)
    , values_(values)
    , gridDates_(gridDates)
{
    setObjectName(QStringLiteral("AttendanceSelectForm"));
    setWindowTitle(QStringLiteral("Attendance Select"));

    listBy_ = qel::ui::named(new QComboBox(this), "ListByCombo");
    listBy_->addItems({QStringLiteral("Date"), QStringLiteral("Attendance event"), QStringLiteral("Number of presents"),
                       QStringLiteral("Number of absences")});
    // A stored kind outside 0..3 is clamped: 7 opens on the fourth entry, "Number of absences".
    // The next line writes the clamped kind back, so `values_` never keeps the out-of-range one.
    listBy_->setCurrentIndex(qBound(0, int(values.kind), 3));
    values_.kind = AttendanceCriterion::Kind(listBy_->currentIndex());
    // activated fires only on a user choice, so the setCurrentIndex above does not call the slot.
    connect(listBy_, &QComboBox::activated, this, &TAttendanceSelectForm::ListByComboChange);

    std::tie(from_, to_) = PastDateRange(this, QStringLiteral("FromDatePicker"), QStringLiteral("ToDatePicker"));
    from_->setDate(values.from);
    to_->setDate(values.to);
    connect(from_, &qel::ui::DateEdit::dateChanged, this, [this](const QDate& date) { values_.from = date; });
    connect(to_, &qel::ui::DateEdit::dateChanged, this, [this](const QDate& date) { values_.to = date; });
    toLabel_ = new QLabel(QStringLiteral("to"), this);

    eventLabel_ = new QLabel(QStringLiteral("Event"), this);
    event_ = qel::ui::named(new QComboBox(this), "EventCombo");
    for (const QString& item : Program().AttendanceEventsPickList)
        event_->addItem(item.left(EventLength));
    const int chosen = event_->findText(values.event, Qt::MatchFixedString);
    // An event that is not found falls back to the first entry. With no events at all the combo
    // stays empty, and the stored event becomes an empty text.
    event_->setCurrentIndex(chosen >= 0 ? chosen : 0);
    // Written back so the stored event takes the combo's spelling. The match is case-insensitive,
    // so "choir" stored against a listed "Choir" becomes "Choir".
    values_.event = event_->currentText();
    connect(event_, &QComboBox::currentTextChanged, this, [this](const QString& text) { values_.event = text.left(EventLength); });

    countLabel_ = new QLabel(this);
    count_ = qel::ui::named(new QSpinBox(this), "CountEdit");
    count_->setRange(0, 9999);
    count_->setValue(values.count);
    connect(count_, &QSpinBox::valueChanged, this, [this](int value) { values_.count = value; });
    countMode_ = qel::ui::named(new QComboBox(this), "CountModeCombo");
    countMode_->addItems({QStringLiteral("Exactly"), QStringLiteral("or more"), QStringLiteral("or fewer")});
    countMode_->setCurrentIndex(qBound(0, int(values.countMode), 2));
    connect(countMode_, &QComboBox::currentIndexChanged, this, [this](int index) { values_.countMode = AttendanceCriterion::CountMode(index); });

    datesPanel_ = qel::ui::named(new QWidget(this), "DatesPanel");
    dateList_ = qel::ui::named(new QListWidget(datesPanel_), "DateList");
    // Reopened on an absence count, the list shows the dates that count chose.
    if (values.kind == AttendanceCriterion::Kind::AbsenceCount)
        dateList_->addItems(gridDates);
    auto* datesLayout = new QGridLayout(datesPanel_);
    datesLayout->setContentsMargins(0, 0, 0, 0);
    // The list spans the five rows that the five buttons beside it occupy.
    datesLayout->addWidget(dateList_, 0, 0, 5, 1);
    const auto add = [&](const char* name, const char* caption, void (TAttendanceSelectForm::*slot)(), int row) {
        QPushButton* b = qel::ui::namedButton(datesPanel_, QString::fromLatin1(name), QString::fromLatin1(caption));
        connect(b, &QPushButton::clicked, this, slot);
        datesLayout->addWidget(b, row, 1);
    };
    add("DailyFillButton", "Daily fill", &TAttendanceSelectForm::DailyFill, 0);
    add("WeeklyFillButton", "Weekly fill", &TAttendanceSelectForm::WeeklyFill, 1);
    add("SingleDateButton", "Single date", &TAttendanceSelectForm::SingleDate, 2);
    add("RemoveDateButton", "Remove date", &TAttendanceSelectForm::RemoveDate, 3);
    add("ClearAllButton", "Clear all", &TAttendanceSelectForm::ClearAll, 4);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("List names by..."), this), 0, 0);
    grid->addWidget(listBy_, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Date"), this), 1, 0);
    grid->addWidget(from_, 1, 1);
    grid->addWidget(toLabel_, 1, 2);
    grid->addWidget(to_, 1, 3);
    grid->addWidget(eventLabel_, 2, 0);
    grid->addWidget(event_, 2, 1, 1, 3);
    grid->addWidget(countLabel_, 3, 0);
    grid->addWidget(count_, 3, 1);
    grid->addWidget(countMode_, 3, 2, 1, 2);
    grid->addWidget(datesPanel_, 4, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    ok_ = qel::ui::addOkCancel(*this, *buttons, [this] { return OKButtonClick(); }).ok;
    grid->addLayout(buttons, 5, 0, 1, 4);
    // Only the row holding the dates panel grows when the dialog is resized.
    grid->setRowStretch(4, 1);
    // Run once here so the controls match the kind the dialog opens on.
    showControls();
}

void TAttendanceSelectForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done after the dialog is shown, so OK rather than the first combo starts with the focus.
    ok_->setFocus(Qt::OtherFocusReason);
}

void TAttendanceSelectForm::ListByComboChange()
{
    values_.kind = AttendanceCriterion::Kind(listBy_->currentIndex());
    showControls();
}

void TAttendanceSelectForm::showControls()
{
    const AttendanceCriterion::Kind kind = values_.kind;
    // Relies on the count kinds being ordered last: both "Number of presents" and "Number of
    // absences" use the to-date and count controls.
    const bool counts = kind >= AttendanceCriterion::Kind::PresentCount;
    toLabel_->setVisible(counts);
    to_->setVisible(counts);
    eventLabel_->setVisible(kind != AttendanceCriterion::Kind::OnDate);
    event_->setVisible(kind != AttendanceCriterion::Kind::OnDate);
    countLabel_->setVisible(counts);
    count_->setVisible(counts);
    countMode_->setVisible(counts);
    countLabel_->setText(kind == AttendanceCriterion::Kind::AbsenceCount ? QStringLiteral("Number of Absences:")
                                                                   : QStringLiteral("Number of Presents:"));
    datesPanel_->setVisible(kind == AttendanceCriterion::Kind::AbsenceCount);
}

QStringList TAttendanceSelectForm::DateListTexts() const
{
    QStringList texts;
    for (int i = 0; i < dateList_->count(); ++i)
        texts << dateList_->item(i)->text();
    return texts;
}

void TAttendanceSelectForm::fill(int step)
{
    // Dates being typed are taken first, as leaving their boxes would.
    if (!from_->commit() || !to_->commit() || !from_->date().isValid())
        return;
    // For example, 1 March to 15 March with step 7 adds 1, 8 and 15 March. An end date before the
    // start date adds nothing. Filling twice adds every date twice.
    for (QDate d = from_->date(); to_->date().isValid() && d <= to_->date(); d = d.addDays(step))
        dateList_->addItem(qel::text::shortDateText(d));
    // With no valid end date, the start date alone is added.
    if (!to_->date().isValid())
        dateList_->addItem(qel::text::shortDateText(from_->date()));
}

void TAttendanceSelectForm::DailyFill()
{
    fill(1);
}

void TAttendanceSelectForm::WeeklyFill()
{
    fill(7);
}

void TAttendanceSelectForm::SingleDate()
{
    if (from_->commit() && from_->date().isValid())
        dateList_->addItem(qel::text::shortDateText(from_->date()));
}

void TAttendanceSelectForm::RemoveDate()
{
    // A list can have a current item that is not selected, and that item is left alone.
    if (QListWidgetItem* item = dateList_->currentItem(); item && item->isSelected())
        delete item;
}

void TAttendanceSelectForm::ClearAll()
{
    dateList_->clear();
}

bool TAttendanceSelectForm::OKButtonClick()
{
    // A date whose typed text cannot be taken keeps the dialog open.
    if (!from_->commit() || !to_->commit())
        return false;
    const bool range = values_.kind >= AttendanceCriterion::Kind::PresentCount;
    // The date kind and the event kind need only a start date. The count kinds need both dates.
    if (!from_->date().isValid() || (range && !to_->date().isValid())) {
        qel::ui::prompts().warning(
            windowTitle(),
            range ? QStringLiteral("You must select BOTH a starting and ending date\rbefore you can proceed! After clicking on "
                                   "the starting\rdate, hold the Ctrl key down and then click on the\rending date.")
                  : QStringLiteral("You must select a date before you can proceed!"));
        return false;
    }
    // Only the absence count replaces `gridDates_`, and an empty list empties it. The other kinds
    // leave it unchanged.
    if (values_.kind == AttendanceCriterion::Kind::AbsenceCount)
        gridDates_ = DateListTexts();
    return true;
}

} // namespace qel::printing
