// Rules of the gifts (ContribRecords), their splits over accounts (ContribSplits) and the pledges.

#include "core/DateTexts.h"
#include "core/ModuleCode.h"
#include "core/data/TDM.h"
#include "core/ProgramState.h"
#include "core/rules/GiftTotals.h"
#include "core/rules/RecordRules.h"
#include "core/rules/RuleMessages.h"
#include "core/rules/RuleSupport.h"
#include "core/rules/TextKeys.h"
#include "core/schema/CommonNames.h"

namespace qel::core {

using qel::db::Currency;
using qel::db::Dialect;
using qel::db::Refusal;
using qel::db::Table;
using rules::activeModuleIs;
using rules::text;

namespace {

// Whether `field` of the row being saved names an entry of `list`: a value left as it was passes,
// one typed in other capitals or with blanks around it becomes the list's spelling, any other is
// refused with `message`.
bool settleListed(Table& row, const char* field, const QStringList& list, QString (*message)(const QString&),
                  Refusal& refusal)
{
    const QString name = QString::fromLatin1(field);
    if (!row.isModified(name))
        return true;
    const QString typed = row.value(name).toString();
    const std::optional<QString> listed = ListedSpelling(typed, list);
    if (!listed) {
        refusal.refuse(message(typed));
        return false;
    }
    if (*listed != typed)
        row.setValue(name, *listed);
    return true;
}

} // namespace

void RecordRules::installContributionRules()
{
    Table* gifts = dm_.tbConRecs;
    Table* splits = dm_.tbConSplits;
    Table* pledges = dm_.tbConPledges;

    gifts->events().beforeDelete = [this](Table& gift, Refusal& refusal) {
        if (Program().ActiveModule != amContributions)
            return;
        // The question names the gift as stored: another desk may have changed it since it was shown.
        if (!gift.refreshRow())
            return; // deleted there already
        const auto date = gift.fieldByName("Con Date").asDate();
        const QString question = ContributionDeleteQuestion(text(gift, "Deposit"), date.value_or(QDate()),
                                                            gift.fieldByName("Total").asCurrency());
        if (!qel::ui::prompts().askIrreversible(QStringLiteral("Confirm"), question)) {
            refusal.decline();
            return;
        }
        deleteWithDetails(gift, *dm_.tbConSplits, refusal);
    };

    splits->events().onNewRecord = [this](Table& split) {
        split.setValue(schema::IndivIdField, dm_.tbIndivInfo->value(schema::IndivIdField));
    };
    splits->events().beforePost = [](Table& split, Refusal& refusal) {
        if (Program().ActiveModule == amScanAccounts)
            return;
        if (text(split, "Account").isEmpty() && !split.fieldByName("Amount").asCurrency().isZero())
            refusal.refuse(BlankAccountMessage);
    };
    // The total follows the splits in the transaction of every post and delete, and a split is
    // written only while its gift exists.
    splits->events().withWrite = [this](Table& split, const QVector<QVariant>& row) {
        if (Program().ActiveModule != amScanAccounts
            && !settleGiftTotal(dm_, row.value(split.requireField(QStringLiteral("Con ID Num")))))
            throw qel::db::ValidationError(GiftDeletedMessage);
    };

    pledges->events().onNewRecord = [](Table& pledge) {
        pledge.setValue("Pledge Year", CurrentYear());
        Program().PledgePaymentPerPeriod = Currency();
    };
    pledges->events().beforePost = [this](Table& pledge, Refusal& refusal) {
        // An account or interval typed in the pledge window must be one of its list, as the list
        // spells it: gifts count toward a pledge by its account, the payments by its interval.
        if (activeModuleIs({amPledges}) && !settleListed(pledge, "Pledge Account", Program().ContribAccountsPickList,
                                                          UnlistedPledgeAccountMessage, refusal))
            return;
        if (activeModuleIs({amPledges}) && !text(pledge, "Pledge Interval").isEmpty()
            && !settleListed(pledge, "Pledge Interval", PledgeIntervals, UnlistedPledgeIntervalMessage, refusal))
            return;
        // The household of the pledge's own giver: the row its detail link stands on (a window
        // may hold its giver apart from the people table), else the people table's.
        const auto link = pledge.masterLink();
        const qel::db::Dataset& giver = link && link->master ? *link->master : *dm_.tbIndivInfo;
        pledge.setValue("Family ID Num", giver.value("Family ID Num"));
    };
    rules::onSignal(pledges, &Table::afterScroll, this, [] {
        if (activeModuleIs({amPledges}))
            emit RuleRequests().PledgeScrolled();
    });
    rules::onSignal(pledges, &Table::afterPost, this, [] {
        if (activeModuleIs({amPledges}))
            emit RuleRequests().PledgePosted();
    });
}

void RecordRules::RefreshTotal()
{
    Table& gift = *dm_.tbConRecs;
    if (!gift.isOpen() || gift.isEmpty() || gift.state() == qel::db::DatasetState::Insert)
        return;
    if (gift.isEditing())
        gift.post();
    Table& splits = *dm_.tbConSplits;
    if (splits.isOpen())
        splits.checkBrowseMode(); // a split being typed counts
    if (!settleGiftTotal(dm_, gift.value("Con ID Num"), NoSplitsTotal::Keep))
        throw qel::db::ValidationError(GiftDeletedMessage);
    // The total sums the splits as stored now, which another desk may have changed: shown beside it.
    if (splits.isOpen())
        splits.refresh();
}

} // namespace qel::core
