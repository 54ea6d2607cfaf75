/*
 * Edits a DateCriterion: which date field, which range kind from RangeKinds, and the bounds for
 * that kind. showInputs shows only the month combos, date boxes or number fields that belong to
 * the chosen kind and sets their labels. FormActivate loads values_ into the controls and relabels
 * the user date entries from the preferences. OKButtonClick builds a copy, checks the bounds of
 * the chosen kind, and assigns the copy back only on success; "Blank Dates" stores just the field
 * and kind.
 */
#include "printing/dialogs/TSelectDatesForm.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "platform/ui/ButtonRow.h"
#include "printing/dialogs/PastDateRange.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <tuple>

using namespace qel::core;

namespace qel::printing {

namespace {

QStringList monthNames()
{
    QStringList months;
    // The C locale gives the same month names whatever the system locale is.
    const QLocale c = QLocale::c();
    for (int m = 1; m <= 12; ++m)
        months << c.monthName(m);
    return months;
}

// The whole number of a field, when it lies from `low` to `high`.
std::optional<int> numberIn(const QLineEdit* field, int low, int high)
{
    bool ok = false;
    // Example: " 45 " with 0 to 110 gives 45; "111", or empty text that toInt cannot read, gives
    // no value.
    const int value = field->text().trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

TSelectDatesForm::TSelectDatesForm(DateCriterion& values, QWidget* parent)
    : QDialog(parent)
    , values_(values)
{
    setObjectName(QStringLiteral("SelectDatesForm"));
    setWindowTitle(Caption);

    dateCombo_ = qel::ui::named(new QComboBox(this), "DateCombo");
    // Entries follow DateCriterionFields, so an entry index becomes a DateField by a plain cast in
    // OKButtonClick.
    for (const char* field : DateCriterionFields)
        dateCombo_->addItem(QString::fromLatin1(field));
    rangeCombo_ = qel::ui::named(new QComboBox(this), "RangeSpecifierCombo");
    rangeCombo_->addItems({QStringLiteral("Months Range"), QStringLiteral("Specific Date to Date"),
                           QStringLiteral("Number of Years"), QStringLiteral("Calendar Year Range"),
                           QStringLiteral("Blank Dates")});
    // activated fires only on a user choice, so setCurrentIndex in FormActivate does not clear the
    // loaded bounds through RangeSpecifierComboChange.
    connect(dateCombo_, &QComboBox::activated, this, &TSelectDatesForm::DateComboChange);
    connect(rangeCombo_, &QComboBox::activated, this, &TSelectDatesForm::RangeSpecifierComboChange);

    fromLabel_ = qel::ui::named(new QLabel(this), "FromLabel");
    toLabel_ = qel::ui::named(new QLabel(this), "ToLabel");
    fromMonth_ = qel::ui::named(new QComboBox(this), "FromMonthCombo");
    toMonth_ = qel::ui::named(new QComboBox(this), "ToMonthCombo");
    fromMonth_->addItems(monthNames());
    toMonth_->addItems(monthNames());
    // Births, weddings, baptisms, joinings, visits and updates lie behind.
    std::tie(fromDate_, toDate_) =
        PastDateRange(this, QStringLiteral("FromDatePicker"), QStringLiteral("ToDatePicker"));
    fromNumber_ = qel::ui::named(new QLineEdit(this), "FromNumberEdit");
    toNumber_ = qel::ui::named(new QLineEdit(this), "ToNumberEdit");
    for (QLineEdit* number : {fromNumber_, toNumber_}) {
        number->setMaximumWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
        // Only digits, or nothing, can be typed; the range is checked on OK.
        number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), number));
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Select date for processing"), this), 0, 0);
    grid->addWidget(dateCombo_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Select Range Specifier"), this), 1, 0);
    grid->addWidget(rangeCombo_, 1, 1);
    auto* from = new QHBoxLayout;
    from->addWidget(fromMonth_);
    from->addWidget(fromDate_);
    from->addWidget(fromNumber_);
    from->addStretch();
    auto* to = new QHBoxLayout;
    to->addWidget(toMonth_);
    to->addWidget(toDate_);
    to->addWidget(toNumber_);
    to->addStretch();
    grid->addWidget(fromLabel_, 2, 0);
    grid->addLayout(from, 2, 1);
    grid->addWidget(toLabel_, 3, 0);
    grid->addLayout(to, 3, 1);
    auto* buttons = new QHBoxLayout;
    qel::ui::addOkCancel(*this, *buttons, [this] { return OKButtonClick(); });
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    FormActivate();
}

void TSelectDatesForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    dateCombo_->setFocus(Qt::OtherFocusReason);
}

void TSelectDatesForm::FormActivate()
{
    for (int i = 0; i < 4; ++i)
        dateCombo_->setItemText(5 + i, Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUserDate1 + i));
    // The stored field is clamped to the entries 0 to 9.
    dateCombo_->setCurrentIndex(qBound(0, int(values_.field), 9));
    int item = 0;
    // Picks the index of the stored kind in RangeKinds; a kind not found leaves index 0, "Months
    // Range".
    for (int i = 0; i < 5; ++i)
        if (RangeKinds[i] == values_.kind)
            item = i;
    rangeCombo_->setCurrentIndex(item);
    // The inputs of the loaded kind are made visible before their values are set.
    showInputs(chosenKind());
    // Months are stored 1 to 12 and listed from index 0: a stored 3 selects index 2, and a stored
    // 0 selects January.
    fromMonth_->setCurrentIndex(qBound(1, values_.monthFrom, 12) - 1);
    toMonth_->setCurrentIndex(qBound(1, values_.monthTo, 12) - 1);
    fromDate_->setDate(values_.from);
    toDate_->setDate(values_.to);
    // Number fields show stored numbers only for age and year ranges, so other kinds leave them
    // blank.
    const bool numbers = values_.kind == DateCriterion::Kind::AgeRange || values_.kind == DateCriterion::Kind::YearRange;
    fromNumber_->setText(numbers ? QString::number(values_.numberFrom) : QString());
    toNumber_->setText(numbers ? QString::number(values_.numberTo) : QString());
}

DateCriterion::Kind TSelectDatesForm::chosenKind() const
{
    // The clamp also turns -1, the index of a combo with nothing chosen, into 0.
    return RangeKinds[qBound(0, rangeCombo_->currentIndex(), 4)];
}

void TSelectDatesForm::showInputs(DateCriterion::Kind kind)
{
    struct Shown {
        const char* from;
        const char* to;
    };
    // "Blank Dates" gets empty labels and, below, has every input hidden.
    const Shown labels = kind == DateCriterion::Kind::Months      ? Shown{"Range from", "To"}
                         : kind == DateCriterion::Kind::DateRange ? Shown{"From Date", "To Date"}
                         : kind == DateCriterion::Kind::AgeRange  ? Shown{"From 0-110", "To 0-110"}
                         : kind == DateCriterion::Kind::YearRange ? Shown{"From 1900-2099", "To 1900-2099"}
                                                            : Shown{"", ""};
    fromLabel_->setText(QString::fromLatin1(labels.from));
    toLabel_->setText(QString::fromLatin1(labels.to));
    const bool numbers = kind == DateCriterion::Kind::AgeRange || kind == DateCriterion::Kind::YearRange;
    for (QWidget* w : {static_cast<QWidget*>(fromMonth_), static_cast<QWidget*>(toMonth_)})
        w->setVisible(kind == DateCriterion::Kind::Months);
    fromDate_->setVisible(kind == DateCriterion::Kind::DateRange);
    toDate_->setVisible(kind == DateCriterion::Kind::DateRange);
    fromNumber_->setVisible(numbers);
    toNumber_->setVisible(numbers);
    // Three digits for an age, four for a year.
    const int digits = kind == DateCriterion::Kind::AgeRange ? 3 : 4;
    fromNumber_->setMaxLength(digits);
    toNumber_->setMaxLength(digits);
}

void TSelectDatesForm::DateComboChange()
{
    // After a date field is chosen, focus moves on and the range list opens, but only once the
    // dialog is visible.
    rangeCombo_->setFocus(Qt::OtherFocusReason);
    if (isVisible())
        rangeCombo_->showPopup();
}

void TSelectDatesForm::RangeSpecifierComboChange()
{
    const DateCriterion::Kind kind = chosenKind();
    showInputs(kind);
    // Switching kind clears the inputs of the new kind, so bounds typed under another kind do not
    // carry over.
    switch (kind) {
    case DateCriterion::Kind::Months:
        fromMonth_->setCurrentIndex(0);
        toMonth_->setCurrentIndex(0);
        break;
    case DateCriterion::Kind::DateRange:
        fromDate_->setDate({});
        toDate_->setDate({});
        break;
    case DateCriterion::Kind::AgeRange:
    case DateCriterion::Kind::YearRange:
        fromNumber_->clear();
        toNumber_->clear();
        break;
    default:
        break;
    }
}

bool TSelectDatesForm::OKButtonClick()
{
    // Works on a copy so a refused value leaves values_ untouched.
    DateCriterion chosen = values_;
    chosen.field = DateField(dateCombo_->currentIndex());
    chosen.kind = chosenKind();
    const auto refuse = [this](QWidget* field, const QString& text) {
        qel::ui::prompts().warning(Caption, text);
        field->setFocus(Qt::OtherFocusReason);
        return false;
    };
    switch (chosen.kind) {
    case DateCriterion::Kind::Months:
        // Example: combo index 2 is stored as month 3.
        chosen.monthFrom = fromMonth_->currentIndex() + 1;
        chosen.monthTo = toMonth_->currentIndex() + 1;
        break;
    case DateCriterion::Kind::DateRange:
        // A date still being typed is taken first, as leaving its box would.
        if (!fromDate_->commit() || !toDate_->commit())
            return false;
        if (!fromDate_->date().isValid())
            return refuse(fromDate_, QStringLiteral("You must enter a date in the \"From Date\" box."));
        if (!toDate_->date().isValid())
            return refuse(toDate_, QStringLiteral("You must enter a date in the \"To Date\" box."));
        // Equal dates pass, giving a one-day range.
        if (toDate_->date() < fromDate_->date())
            return refuse(toDate_, QStringLiteral("The \"To Date\" must not be before the \"From Date\"."));
        chosen.from = fromDate_->date();
        chosen.to = toDate_->date();
        break;
    case DateCriterion::Kind::AgeRange:
    case DateCriterion::Kind::YearRange: {
        const bool age = chosen.kind == DateCriterion::Kind::AgeRange;
        // These limits match the labels that showInputs sets for each kind.
        const int low = age ? 0 : 1900, high = age ? 110 : 2099;
        const QString message = age ? QStringLiteral("You must enter a whole number between\r0 and 110 in the \"%1\" edit control.")
                                    : QStringLiteral("You must enter a year number between\r1900 and 2099 in the \"%1\" edit control.");
        // From is checked before To, so focus goes to the first field that fails.
        const std::optional<int> from = numberIn(fromNumber_, low, high);
        if (!from)
            return refuse(fromNumber_, message.arg(QStringLiteral("From")));
        const std::optional<int> to = numberIn(toNumber_, low, high);
        if (!to)
            return refuse(toNumber_, message.arg(QStringLiteral("To")));
        chosen.numberFrom = *from;
        chosen.numberTo = *to;
        break;
    }
    default:
        break;
    }
    // Reached only when the chosen kind's checks pass; other kinds' bounds keep their earlier
    // values.
    values_ = chosen;
    return true;
}

} // namespace qel::printing
