/*
 * Checks an earlier version's data before the import touches anything. StepsOn picks the member's
 * steps that apply to the source, and TablesEmptiedBy names the current tables a run clears.
 * SourceProblem walks those steps and returns the first failure: a missing old table, a missing
 * field, or a key that is absent or repeated.
 */
#include "maintenance/import/SourceCheck.h"

#include "maintenance/import/Conversions.h"
#include "maintenance/import/OldDataSource.h"

#include "core/schema/SchemaCatalogue.h"

namespace qel::maintenance {

namespace {

// The key a copied table keeps: its auto-increment field, when the old table has it.
QString keptKey(const ImportStep& step, const OldDataSource& source)
{
    const qel::db::TableDef* table = qel::core::schema::findTable(QString::fromLatin1(step.currentTable));
    // A table unknown to the schema has no key, so its step gets no key check.
    if (!table)
        return {};
    // The first AutoInc field of the current table that the old table also has becomes the key;
    // later ones are ignored.
    for (const qel::db::FieldDef& field : table->fields)
        if (field.type == qel::db::FieldType::AutoInc && source.hasField(QString::fromLatin1(step.oldTable), field.name))
            return field.name;
    return {};
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

QList<ImportStep> StepsOn(const ImportMember& member, const OldDataSource& source)
{
    QList<ImportStep> steps;
    for (const MemberStep& step : member.steps)
        if (!step.onlyWith || source.hasTable(QString::fromLatin1(step.onlyWith)))
            steps << ImportStepNumber(step.number);
    return steps;
}

QStringList TablesEmptiedBy(const QList<ImportStep>& steps)
{
    QStringList tables;
    // This walks all import steps, not just the given ones, skipping pick lists, statement
    // addresses and step 9.
    for (const ImportStep& step : ImportSteps())
        if (step.kind != StepKind::PickLists && step.kind != StepKind::StatementAddresses && step.number != 9)
            tables << QString::fromLatin1(step.currentTable);
    // These two are emptied on every run, whatever the steps.
    tables << QStringLiteral("InterestFile") << QStringLiteral("BackupInfo");
    for (const ImportStep& step : steps)
        if (step.number == 9)
            tables << QString::fromLatin1(step.currentTable);
    return tables;
}

std::optional<QString> SourceProblem(const ImportMember& member, const OldDataSource& source)
{
    const QList<ImportStep> steps = StepsOn(member, source);
    for (const ImportStep& step : steps) {
        const QString table = QString::fromLatin1(step.oldTable);
        if (!source.hasTable(table))
            return QStringLiteral("The table %1 is missing.").arg(quoted(table));
        QStringList read;
        QString key;
        // The kind decides what is checked. Copy checks only its kept key; pick lists and
        // statement addresses check named fields with no key. Every other kind takes both fields
        // and key from its conversion.
        switch (step.kind) {
        case StepKind::Copy:
            key = keptKey(step, source);
            break;
        case StepKind::PickLists:
            read = ImportedPickLists();
            break;
        case StepKind::StatementAddresses:
            read = StatementAddressFields();
            break;
        default: {
            const Conversion conversion = ConversionOf(step, member);
            read = conversion.oldFields();
            key = conversion.key;
        }
        }
        for (const QString& field : read)
            if (!source.hasField(table, field))
                return QStringLiteral("The table %1 has no field %2.").arg(quoted(table), quoted(field));
        // Without a key there is nothing to check for repeats.
        if (key.isEmpty())
            continue;
        // An empty result is reported as a row lacking the key; any other text is the repeated
        // value.
        if (const auto repeated = source.repeatedKey(table, key)) {
            if (repeated->isEmpty())
                return QStringLiteral("The table %1 has a row without its key %2.").arg(quoted(table), quoted(key));
            return QStringLiteral("The table %1 holds the key %2 %3 more than once.").arg(quoted(table), quoted(key), *repeated);
        }
    }
    // Every step's table, fields and key passed.
    return std::nullopt;
}

} // namespace qel::maintenance
