/*
 * Scanning first asks CountEmptySplits how many splits have neither an account nor an amount,
 * offers to delete them through RemoveEmptySplits, and then fills the list with the lines
 * BlankAccountLines returns. The list is cleared before either query, so a failed query leaves it
 * empty rather than showing an older scan. Print list sends the list's rows, top to bottom, to
 * PrintPlainList with ListOutput, which the constructor points at the printer.
 */
#include "contributions/utilities/TFindBlankContribsForm.h"

#include "contributions/utilities/ContribRepairs.h"
#include "contributions/utilities/PlainListPrintout.h"
#include "contributions/utilities/UtilityButtonRow.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/db/Permissions.h"
#include "platform/ui/CountedChange.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::contributions {

using qel::ui::countOf;
using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::prompts;

namespace {

// Collects the rows' text in display order; an empty list gives an empty QStringList.
QStringList listed(const QListWidget& list)
{
    QStringList lines;
    for (int row = 0; row < list.count(); ++row)
        lines << list.item(row)->text();
    return lines;
}

} // namespace

TFindBlankContribsForm::TFindBlankContribsForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("FindBlankContribsForm"));
    setWindowTitle(Caption);
    ListOutput.destination = qel::report::Destination::Printer;

    btnScan = namedButton(this, QStringLiteral("btnScan"), QStringLiteral("Scan contributions"));
    // The scan deletes the empty splits it finds: off for a group that may not.
    btnScan->setEnabled(qel::db::MayDelete(connection_, QStringLiteral("ContribSplits")));
    lbNames = named(new QListWidget(this), "lbNames");
    btnPrint = namedButton(this, QStringLiteral("btnPrint"), QStringLiteral("Print list"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(btnScan);
    layout->addWidget(lbNames, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPrint);
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { qel::core::ShowHelpContext(0); },
        UtilityHelpAndCloseRow(qel::ui::HelpCloseOrder::CloseFirst));
    btnHelp = closing.help;
    btnClose = closing.close;
    layout->addLayout(buttons);
    resize(460, 420);

    connect(btnScan, &QPushButton::clicked, this, &TFindBlankContribsForm::ScanClick);
    connect(btnPrint, &QPushButton::clicked, this, &TFindBlankContribsForm::PrintListClick);
}

void TFindBlankContribsForm::ScanClick()
{
    lbNames->clear();
    qint64 empty = 0;
    // A false result from guarded ends the scan before anything is deleted or listed.
    if (!guarded([&] { empty = contribrepairs::CountEmptySplits(connection_); }))
        return;
    if (empty > 0) {
        int removed = 0;
        // The verb follows the count: 1 gives "has", 2 or more give "have".
        const QString question = QStringLiteral("Delete %1 that %2 neither an account nor an amount?")
                                     .arg(countOf(empty, QStringLiteral("split"), QStringLiteral("splits")),
                                          empty == 1 ? QStringLiteral("has") : QStringLiteral("have"));
        // The closing message appears only when confirmAndRun returns true, and it reports
        // removed, the number RemoveEmptySplits returned, not the count used in the question.
        if (qel::ui::confirmAndRun(Caption, question, [&] { removed = contribrepairs::RemoveEmptySplits(connection_); }))
            prompts().information(Caption, QStringLiteral("Finished.\r\r%1 deleted.")
                                               .arg(countOf(removed, QStringLiteral("split"), QStringLiteral("splits"))));
    }
    QStringList lines;
    // The listing runs whether the deletion was declined or done, so the names with an amount but
    // no account appear either way.
    if (!guarded([&] { lines = contribrepairs::BlankAccountLines(connection_); }))
        return;
    lbNames->addItems(lines);
    if (lines.isEmpty())
        prompts().information(Caption, QStringLiteral("No contribution has an amount without an account."));
}

void TFindBlankContribsForm::PrintListClick()
{
    PrintPlainList(Caption, QStringLiteral("Names with Blank Accounts"), listed(*lbNames), ListOutput);
}

} // namespace qel::contributions
