/*
 * Builds the record rules of the data module. InstallRecordRules first puts the store rules on the
 * connection, then creates a RecordRules owned by the module, and its constructor attaches each
 * group of rules to the tables' events in a fixed order. All rules and windows share one notifier,
 * RuleRequests. When the process state is reset, the notifier's cast-event supplier is cleared and
 * every connection to its signals is dropped. The shared rules cover the address-change log, new
 * organizations and the hot list's calculated fields, and deleteWithDetails removes a master row
 * together with its details.
 */
#include "core/rules/RecordRules.h"

#include "core/data/TDM.h"
#include "core/rules/CalculatedFields.h"
#include "core/rules/RuleMessages.h"
#include "core/rules/RuleSupport.h"
#include "core/rules/StoreRules.h"
#include "platform/db/Transaction.h"
#include "platform/text/ProcessState.h"

namespace qel::core {

using qel::db::Filter;
using qel::db::Op;
using qel::db::Refusal;
using qel::db::RowSet;
using qel::db::Table;

RecordRulesNotifier& RuleRequests()
{
    // A function-local static is created on the first call, and every later call returns that same
    // notifier.
    static RecordRulesNotifier notifier;
    return notifier;
}

namespace {
const qel::text::ProcessState ruleRequestsState("RuleRequests()", [] {
    RuleRequests().CurrentCastEvent = nullptr;
    // Disconnecting with every other argument null drops all receivers of all the notifier's
    // signals, so no window stays connected across the reset.
    QObject::disconnect(&RuleRequests(), nullptr, nullptr, nullptr);
});
} // namespace

RecordRules& InstallRecordRules(TDM& dm)
{
    InstallStoreRules(dm.QELDatabase());
    auto* rules = new RecordRules(dm);
    rules->setParent(&dm);
    return *rules;
}

RecordRules::RecordRules(TDM& dm)
    : dm_(dm)
{
    setObjectName(QStringLiteral("RecordRules"));
    installFamilyRules();
    installPersonRules();
    installSharedRules();
    installContributionRules();
    installProgramRules();
}

void RecordRules::installSharedRules()
{
    dm_.tbAddChanges->events().beforeDelete = [](Table& changes, Refusal& refusal) {
        // While a window has set a non-zero tag on the table, the delete goes ahead without the
        // question.
        if (changes.property(TableTagProperty).toInt() != 0)
            return;
        const bool yes = qel::ui::prompts().askIrreversible(
            QStringLiteral("Warning"), AddressChangeDeleteQuestion(rules::text(changes, "Family Name")),
            qel::ui::MessageKind::Warning);
        // Only a "no" declines; a "yes" leaves the refusal untouched, so the delete proceeds.
        if (!yes)
            refusal.decline();
    };

    dm_.tbOrg->events().onNewRecord = [](Table& org) {
        org.setValue("OrgEMailOK", true);
        org.setValue("OrgGetsNewsletter", true);
        org.setValue("OrgIncludeInDir", true);
        org.setValue("OrgEntryDate", rules::today());
        emit RuleRequests().OrganizationInserted();
    };

    dm_.tbHotList->events().onCalcFields = [](qel::db::CalcRow& row) {
        row.setValue("Cats", HotListCats(row.text("Category"), row.text("Subcategory")));
        row.setValue("AllPhones",
                     HotListAllPhones({row.text("Phone1"), row.text("Phone2"), row.text("Phone3"), row.text("Phone4")},
                                      {row.text("Phone1Type"), row.text("Phone2Type"), row.text("Phone3Type"),
                                       row.text("Phone4Type")}));
    };
}

int RecordRules::familyMemberCount() const
{
    Table& people = *dm_.tbIndivInfo;
    const auto link = people.masterLink();
    // Without a master link to the family table, the count is the table's own record count.
    if (!link || link->master != dm_.tbFamilyInfo)
        return people.recordCount();
    // Counted in the database: the individuals table may not have followed the family yet when
    // this runs inside the family's own scroll event.
    const QVariant family = dm_.tbFamilyInfo->value(link->masterField);
    // A family whose link value is empty has no members, and no query is run.
    if (family.isNull())
        return 0;
    RowSet members(people.connection(), people.definition(), Filter::where(link->detailField, Op::Equal, family));
    // The table's own active filter narrows the count, so it matches what the window shows; an
    // active but empty filter adds nothing.
    if (people.isFiltered() && !people.filter().isEmpty())
        members = members.where(people.filter());
    return int(members.count());
}

void RecordRules::deleteWithDetails(Table& master, Table& detail, Refusal& refusal)
{
    const auto& link = detail.definition().master;
    // The link's own field serves as the master field when the link names none.
    const QString masterField = link->masterField.isEmpty() ? link->field : link->masterField;
    QString keyField;
    // The key becomes the master's AutoInc field; with several, the last one wins.
    for (const auto& field : master.definition().fields)
        if (field.type == qel::db::FieldType::AutoInc)
            keyField = field.name;

    qel::db::Connection& db = master.connection();
    try {
        // The details and the row itself, or nothing; open cursors follow.
        // The row first: on a server its lock makes a detail posted meanwhile elsewhere either
        // wait and find it gone, or be committed in time for the second statement to take it.
        qel::db::Transaction work(db);
        const QVariant masterValue = master.value(masterField);
        RowSet(db, master.definition(), Filter::where(keyField, Op::Equal, master.value(keyField))).remove();
        RowSet(db, detail.definition(), Filter::where(link->field, Op::Equal, masterValue)).remove();
        work.commit();
    } catch (const qel::db::Error& error) {
        // Any database error during the two removals refuses the master's delete with the error's
        // message.
        refusal.refuse(error.userMessage());
    }
}

} // namespace qel::core
