/*
 * Offers two deletions of loose contribution data. Both buttons are enabled only when the
 * connection may delete from ContribRecords and ContribSplits. ClearNoSplitsClick lists every gift
 * that has no split, with its stored total, and deletes exactly those gift numbers.
 * ClearBlankSplitsClick counts splits that have no gift or no amount and deletes them. Each click
 * confirms with counts, reports the number removed and closes the dialog through accept.
 */
#include "contributions/utilities/TClearConsWithNoSplitsForm.h"

#include "contributions/giving/GiftLines.h"
#include "contributions/utilities/ContribRepairs.h"
#include "contributions/utilities/UtilityButtonRow.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/db/Permissions.h"
#include "platform/ui/CountedChange.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::contributions {

using qel::db::Currency;
using qel::ui::countOf;
using qel::ui::namedButton;
using qel::ui::prompts;

TClearConsWithNoSplitsForm::TClearConsWithNoSplitsForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("ClearConsWithNoSplitsForm"));
    setWindowTitle(Caption);

    auto* warning = new QLabel(QStringLiteral("Do NOT use these utilities unless directed to do so \n"
                                              "by Velmora. Please backup data first!"),
                               this);
    warning->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    btnClearNoSplits = namedButton(this, QStringLiteral("btnClearNoSplits"), QStringLiteral("&Clear contribs with no splits"));
    btnClearBlankSplits = namedButton(this, QStringLiteral("btnClearBlankSplits"),
                                      QStringLiteral("Clear splits that are blank or without reference"));
    // Off for a group that may not delete gifts and splits.
    const bool mayDelete = qel::db::MayDelete(connection_, QStringLiteral("ContribRecords"))
                        && qel::db::MayDelete(connection_, QStringLiteral("ContribSplits"));
    // Both buttons share one permission result, so they are always enabled or disabled together.
    for (QPushButton* clearing : {btnClearNoSplits, btnClearBlankSplits})
        clearing->setEnabled(mayDelete);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(warning);
    layout->addWidget(btnClearNoSplits);
    layout->addWidget(btnClearBlankSplits);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // This copies the shared row settings but keeps only Help, so the dialog has no Close button
    // of its own.
    qel::ui::HelpAndCloseRow helpAlone = UtilityHelpAndCloseRow();
    helpAlone.buttons = qel::ui::RowButtons::HelpOnly;
    btnHelp = qel::ui::addHelpAndClose(*this, *buttons, [] { qel::core::ShowHelpContext(0); }, helpAlone).help;
    layout->addLayout(buttons);

    connect(btnClearNoSplits, &QPushButton::clicked, this, &TClearConsWithNoSplitsForm::ClearNoSplitsClick);
    connect(btnClearBlankSplits, &QPushButton::clicked, this, &TClearConsWithNoSplitsForm::ClearBlankSplitsClick);
}

void TClearConsWithNoSplitsForm::ClearNoSplitsClick()
{
    QList<GiftWithoutSplits> gifts;
    // The count is read first, and the full list is read only when at least one gift has no
    // splits.
    if (!guarded([&] {
            if (contribrepairs::CountLoose(connection_).giftsWithoutSplits > 0)
                gifts = AllGiftsWithoutSplits(connection_);
        }))
        return;
    if (gifts.isEmpty()) {
        prompts().information(Caption, QStringLiteral("Every contribution has splits: nothing was deleted."));
        return;
    }
    // The statements count these gifts: the question names each, as the statement run does.
    Currency sum;
    QList<qint64> ids;
    // The sum adds each stored total; for example, 25.00 and 10.00 give 35.00 in the question. The
    // ids list passes exactly the listed gifts to the deletion.
    for (const GiftWithoutSplits& gift : gifts) {
        sum += gift.storedTotal;
        ids << gift.giftID;
    }
    // The question names the total and the no-account label the statements use, followed by one
    // line per gift from GiftsWithoutSplitsLines.
    const QString question =
        QStringLiteral("Delete %1 without splits, %2 in all? The statements count each under \"%3\":")
            .arg(countOf(int(gifts.size()), QStringLiteral("contribution"), QStringLiteral("contributions")),
                 sum.toCurrencyText(), NoAccountText)
        + GiftsWithoutSplitsLines(gifts);
    int removed = 0;
    if (!qel::ui::confirmAndRun(Caption, question,
                                [&] { removed = contribrepairs::RemoveGiftsWithoutSplits(connection_, ids); }))
        return;
    prompts().information(Caption, QStringLiteral("Finished.\r\r%1 deleted.")
                                       .arg(countOf(removed, QStringLiteral("contribution"), QStringLiteral("contributions"))));
    // After a successful deletion the dialog closes, so each opening runs at most one clearing.
    accept();
}

void TClearConsWithNoSplitsForm::ClearBlankSplitsClick()
{
    contribrepairs::LooseCounts counts;
    if (!guarded([&] { counts = contribrepairs::CountLoose(connection_); }))
        return;
    // When both split counts are zero, the method stops before asking.
    if (counts.splitsWithoutGift + counts.splitsWithoutAmount == 0) {
        prompts().information(Caption, QStringLiteral("Every split belongs to a contribution and has an amount: "
                                                      "nothing was deleted."));
        return;
    }
    QStringList parts;
    // Each kind is named only when present. For example, 3 splits without a contribution and none
    // without an amount give a question that names only the first kind.
    if (counts.splitsWithoutGift)
        parts << countOf(counts.splitsWithoutGift, QStringLiteral("split"), QStringLiteral("splits"))
                     + QStringLiteral(" without a contribution");
    if (counts.splitsWithoutAmount)
        parts << countOf(counts.splitsWithoutAmount, QStringLiteral("split"), QStringLiteral("splits"))
                     + QStringLiteral(" without an amount");
    int removed = 0;
    if (!qel::ui::confirmAndRun(Caption, QStringLiteral("Delete ") + qel::ui::listing(parts) + QLatin1Char('?'),
                                [&] { removed = contribrepairs::RemoveLooseSplits(connection_); }))
        return;
    prompts().information(Caption, QStringLiteral("Finished.\r\r%1 deleted.")
                                       .arg(countOf(removed, QStringLiteral("split"), QStringLiteral("splits"))));
    accept();
}

} // namespace qel::contributions
