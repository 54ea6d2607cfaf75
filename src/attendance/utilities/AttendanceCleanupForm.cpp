/*
 * Runs one clean-up described by a Cleanup value: the subclass supplies the count and remove
 * functions and the wording, and this form only orders the calls and reports on them. Run is
 * queued when the window shows and moves lblStatus through scanning, nothing found, nothing
 * deleted or finished.
 */
#include "attendance/utilities/AttendanceCleanupForm.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/CountedChange.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using qel::ui::countOf;
using qel::ui::prompts;

namespace qel::attendance {

AttendanceCleanupForm::AttendanceCleanupForm(qel::db::Connection& connection, Cleanup cleanup, QWidget* parent)
    : ActivatedDialog(parent), connection_(connection), cleanup_(std::move(cleanup))
{
    setWindowTitle(cleanup_.caption);
    lblStatus = qel::ui::named(new QLabel(QStringLiteral("Scanning..."), this), "lblStatus");
    lblStatus->setMinimumWidth(320);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStatus);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnClose = qel::ui::addHelpAndClose(*this, *buttons, {}, qel::ui::closeAloneRow(QStringLiteral("btnClose"))).close;
    layout->addLayout(buttons);
}

void AttendanceCleanupForm::FormShow()
{
    // Once the window is up, so that the question stands in front of it.
    QTimer::singleShot(0, this, &AttendanceCleanupForm::Run);
}

void AttendanceCleanupForm::Run()
{
    // Run is public and may run again, so the label is reset before each count.
    lblStatus->setText(QStringLiteral("Scanning..."));
    qint64 count = 0;
    // When guarded returns false no count is known, so the label is emptied rather than left on
    // "Scanning...".
    if (!guarded([&] { count = cleanup_.count(connection_); })) {
        lblStatus->clear();
        return;
    }
    // No question is asked when nothing matches; the label and a message both say so.
    if (count == 0) {
        lblStatus->setText(cleanup_.nothingFound);
        prompts().information(cleanup_.caption, cleanup_.nothingFound);
        return;
    }
    int removed = 0;
    // The count decides singular or plural, with what and whatPlural from the Cleanup.
    const QString question = QStringLiteral("Delete %1?").arg(countOf(count, cleanup_.what, cleanup_.whatPlural));
    // removed is only set inside the lambda, so its value is read only after confirmAndRun returns
    // true.
    if (!qel::ui::confirmAndRun(cleanup_.caption, question, [&] { removed = cleanup_.remove(connection_); })) {
        lblStatus->setText(QStringLiteral("Nothing was deleted."));
        return;
    }
    lblStatus->setText(QStringLiteral("Finished."));
    prompts().information(cleanup_.caption, QStringLiteral("Finished.\r\r%1 deleted.")
                                                .arg(countOf(removed, cleanup_.what, cleanup_.whatPlural)));
}

} // namespace qel::attendance
