#include "core/rules/RecordRules.h"

#include "core/data/TDM.h"
#include "core/rules/CalculatedFields.h"
#include "core/rules/RuleMessages.h"
#include "core/rules/RuleSupport.h"
#include "platform/db/Transaction.h"

using qel::db::Dialect;
using qel::db::Refusal;
using qel::db::Table;

RecordRulesNotifier& RuleRequests()
{
    static RecordRulesNotifier notifier;
    return notifier;
}

RecordRules& InstallRecordRules(TDM& dm)
{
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
        if (changes.property(TableTagProperty).toInt() != 0)
            return;
        const bool yes = qel::ui::prompts().askYesNo(
            QStringLiteral("Warning"), AddressChangeDeleteQuestion(rules::text(changes, "Family Name")),
            qel::ui::MessageKind::Warning);
        if (!yes)
            refusal.refuse();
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
    if (!link || link->master != dm_.tbFamilyInfo)
        return people.recordCount();
    // Counted in the database: the individuals table may not have followed the family yet when
    // this runs inside the family's own scroll event.
    qel::db::Connection& db = people.connection();
    QVariantList values{dm_.tbFamilyInfo->value(link->masterField)};
    if (values.first().isNull())
        return 0;
    QString condition = Dialect::quote(link->detailField) + QStringLiteral(" = ?");
    if (people.isFiltered() && !people.filter().isEmpty())
        condition += QStringLiteral(" AND (") + people.filter().toSql(people.definition(), db.dialect(), values)
            + QStringLiteral(")");
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(Dialect::quote(people.name()), condition),
                     values)
        .toInt();
}

void RecordRules::deleteWithDetails(Table& master, Table& detail, Refusal& refusal)
{
    const auto& link = detail.definition().master;
    const QString masterField = link->masterField.isEmpty() ? link->field : link->masterField;
    QString keyField;
    for (const auto& field : master.definition().fields)
        if (field.type == qel::db::FieldType::AutoInc)
            keyField = field.name;

    qel::db::Connection& db = master.connection();
    if (const auto* policy = db.accessPolicy()) {
        for (const Table* table : {&detail, &master}) {
            if (const auto refused = policy->refuseDelete(table->name())) {
                refusal.refuse(*refused);
                return;
            }
        }
    }
    try {
        qel::db::Transaction work(db);
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Dialect::quote(detail.name()), Dialect::quote(link->field)),
                {master.value(masterField)});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Dialect::quote(master.name()), Dialect::quote(keyField)),
                {master.value(keyField)});
        work.commit();
    } catch (const qel::db::Error& error) {
        refusal.refuse(error.userMessage());
    }
    if (detail.isOpen())
        detail.refresh();
}
