// Rules of the gifts (ContribRecords), their splits over accounts (ContribSplits) and the pledges.

#include "core/data/TDM.h"
#include "core/rules/ContributionValues.h"
#include "core/rules/RecordRules.h"
#include "core/rules/RuleMessages.h"
#include "core/rules/RuleSupport.h"

namespace qel::core {

using qel::db::Currency;
using qel::db::Dialect;
using qel::db::Refusal;
using qel::db::Table;
using rules::activeModuleIs;
using rules::text;

void RecordRules::installContributionRules()
{
    Table* gifts = dm_.tbConRecs;
    Table* splits = dm_.tbConSplits;
    Table* pledges = dm_.tbConPledges;

    gifts->events().beforeDelete = [this](Table& gift, Refusal& refusal) {
        if (ActiveModule != amContributions)
            return;
        const auto date = gift.fieldByName("Con Date").asDate();
        const QString question = ContributionDeleteQuestion(text(gift, "Deposit"), date.value_or(QDate()),
                                                            gift.fieldByName("Total").asCurrency());
        if (qel::ui::prompts().confirm(QStringLiteral("Confirm"), question, qel::ui::Buttons::YesNo)
            != qel::ui::Answer::Yes) {
            refusal.decline();
            return;
        }
        deleteWithDetails(gift, *dm_.tbConSplits, refusal);
    };

    splits->events().onNewRecord = [this](Table& split) {
        split.setValue("Indiv ID Num", dm_.tbIndivInfo->value("Indiv ID Num"));
    };
    splits->events().beforePost = [](Table& split, Refusal& refusal) {
        if (ActiveModule == amScanAccounts)
            return;
        if (text(split, "Account").isEmpty() && !split.fieldByName("Amount").asCurrency().isZero())
            refusal.refuse(BlankAccountMessage);
    };
    // The total follows the splits after every post, and after a delete as well.
    for (auto signal : {&Table::afterPost, &Table::afterDelete}) {
        rules::onSignal(splits, signal, this, [this] {
            if (ActiveModule != amScanAccounts)
                RefreshTotal();
        });
    }

    pledges->events().onNewRecord = [](Table& pledge) {
        pledge.setValue("Pledge Year", CurrentYear());
        PledgePaymentPerPeriod = Currency();
    };
    pledges->events().beforePost = [this](Table& pledge, Refusal&) {
        pledge.setValue("Family ID Num", dm_.tbIndivInfo->value("Family ID Num"));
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
    if (!gift.isOpen() || gift.isEmpty())
        return;
    const QVariant conId = gift.value("Con ID Num");
    if (conId.isNull())
        return;
    const Currency total = qel::db::RowSet(gift.connection(), dm_.tbConSplits->definition(),
                                           qel::db::Filter::where("Con ID Num", qel::db::Op::Equal, conId))
                               .sumAmount("Amount");
    if (!gift.isEditing()) {
        if (gift.fieldByName("Total").asCurrency() == total)
            return;
        gift.edit();
    }
    gift.fieldByName("Total").setCurrency(total);
    gift.post();
}

} // namespace qel::core
