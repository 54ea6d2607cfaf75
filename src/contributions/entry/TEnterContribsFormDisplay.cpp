// What the contribution entry window shows of the giver and of the gift, and the giver's gifts
// whose stored total differs from their splits.
#include "contributions/entry/TEnterContribsForm.h"

#include "contributions/entry/GiftSplitSums.h"
#include "core/ProgramState.h"
#include "core/data/OpenTables.h"
#include "core/data/TDM.h"
#include "core/schema/CommonNames.h"
#include "widgets/DatasetGrid.h"
#include "platform/db/CurrentRowText.h"
#include "platform/db/Error.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace qel::contributions {

using namespace qel::core;
using qel::db::Currency;
using qel::db::Table;

void TEnterContribsForm::showGiver()
{
    const bool address = DisplayAddressCheck->isChecked() && families().hasRecord() && Individuals().hasRecord()
                         && families().value(schema::FamilyIdField) == Individuals().value(schema::FamilyIdField);
    const char* lines[] = {"resAddress1", "resAddress2", "resCity", "resState", "resZip"};
    for (size_t i = 0; i < AddressLabels.size(); ++i)
        AddressLabels[i]->setText(address ? qel::db::currentRowText(families(), lines[i]) : QString());
    const bool name = DisplayNameCheck->isChecked();
    const char* names[] = {"Last Name", "First Name", "Title", "Goes By", "Suffix", "Env Num"};
    for (size_t i = 0; i < EnvNameLabels.size(); ++i)
        EnvNameLabels[i]->setText(name ? qel::db::currentRowText(Individuals(), names[i]) : QString());
}

void TEnterContribsForm::showGift()
{
    const Table& gift = gifts();
    const bool shown = gift.isOpen() && gift.hasRecord();
    const QVariant id = shown ? gift.value(QStringLiteral("Con ID Num")) : QVariant();
    DonationNumLabel->setText(id.isNull() ? QString() : id.toString());
    RunningTotalEdit->setText(
        shown ? Currency::fromRaw(gift.value(QStringLiteral("Total")).toLongLong()).toCurrencyText() : QString());
}

void TEnterContribsForm::readSplitSums()
{
    splitSums_.clear();
    if (Individuals().isOpen() && Individuals().hasRecord()) {
        try {
            splitSums_ = SplitSumsOfGiver(Program().DM->QELDatabase(), Individuals().value(schema::IndivIdField).toInt());
        } catch (const qel::db::Error& e) {
            qel::db::logError(e);  // the list then shows the stored totals alone
        }
    }
    AllContribsList->viewport()->update();
}

QVariant TEnterContribsForm::giftTotalText(int row, int role) const
{
    const Table& gift = gifts();
    const auto id = gift.fieldIndex(QStringLiteral("Con ID Num"));
    const auto total = gift.fieldIndex(QStringLiteral("Total"));
    if (!id || !total)
        return {};
    // A gift without splits counts its stored total everywhere: nothing to set beside it.
    const auto sums = splitSums_.constFind(gift.valueAt(row, *id).toLongLong());
    if (sums == splitSums_.cend())
        return {};
    // The total as read with the sums: a row read before another desk saved the gift shows it too.
    if (sums->splits == sums->stored) {
        if (role == Qt::ToolTipRole || Currency::fromRaw(gift.valueAt(row, *total).toLongLong()) == sums->stored)
            return {};
        return sums->stored.toCurrencyText();
    }
    return role == Qt::ToolTipRole ? SplitSumBesideTotalHint(sums->splits, sums->stored)
                                   : SplitSumBesideTotal(sums->splits, sums->stored);
}

} // namespace qel::contributions
