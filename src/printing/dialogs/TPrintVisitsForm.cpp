/*
 * Edits a VisitsCriterion held by reference. The constructor fills the visitor and both dates from
 * it; OKButtonClick commits any typed dates, checks the range and writes all three values back
 * only when the checks pass, so Cancel or a refusal leaves the criterion as it was.
 */
#include "printing/dialogs/TPrintVisitsForm.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/ButtonRow.h"
#include "printing/dialogs/PastDateRange.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

namespace qel::printing {

TPrintVisitsForm::TPrintVisitsForm(VisitsCriterion& values, QWidget* parent)
    : QDialog(parent)
    , values_(values)
{
    setObjectName(QStringLiteral("PrintVisitsForm"));
    setWindowTitle(QStringLiteral("Select Visits for Printing"));
    visitor_ = qel::ui::named(new QLineEdit(values.visitor, this), "VisitorEdit");
    visitor_->setMaxLength(30);
    // PastDateRange returns the two date boxes as a pair, unpacked here into the members.
    std::tie(from_, to_) = PastDateRange(this, QStringLiteral("FromDatePicker"), QStringLiteral("ToDatePicker"));
    from_->setDate(values.from);
    to_->setDate(values.to);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Visitor"), visitor_);
    auto* dates = new QHBoxLayout;
    dates->addWidget(from_);
    dates->addWidget(new QLabel(QStringLiteral("To"), this));
    dates->addWidget(to_);
    form->addRow(QStringLiteral("Date Range From"), dates);
    auto* buttons = new QHBoxLayout;
    qel::ui::addOkCancel(*this, *buttons, [this] { return OKButtonClick(); });
    form->addRow(buttons);
}

void TPrintVisitsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus is set after the base handler so the visitor field has it each time the dialog
    // appears.
    visitor_->setFocus(Qt::OtherFocusReason);
}

bool TPrintVisitsForm::OKButtonClick()
{
    // When either box refuses its text, OK fails here without a message of its own.
    if (!from_->commit() || !to_->commit())
        return false;
    // The filter takes a range with both ends or any date: one end alone would match nobody.
    const bool from = from_->date().isValid(), to = to_->date().isValid();
    const auto refuse = [this](qel::ui::DateEdit* box, const QString& text) {
        qel::ui::prompts().warning(windowTitle(), text);
        box->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // Example: From filled and To blank puts focus on To; both blank passes as "any date".
    if (from != to)
        return refuse(from ? to_ : from_, QStringLiteral("You must enter both dates of the range, or neither."));
    // Equal dates pass, giving a one-day range.
    if (from && to_->date() < from_->date())
        return refuse(to_, QStringLiteral("The \"To\" date must not be before the first date."));
    values_.visitor = visitor_->text();
    values_.from = from_->date();
    values_.to = to_->date();
    return true;
}

} // namespace qel::printing
