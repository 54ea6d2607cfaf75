#include "core/rules/StoreRules.h"

#include "core/ModuleCode.h"
#include "core/rules/RowRepeats.h"
#include "core/rules/RuleSupport.h"
#include "core/rules/RuleMessages.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/RowHolds.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"
#include "platform/db/WriteRules.h"

namespace qel::core {

using qel::db::Connection;
using qel::db::Dataset;
using qel::db::Filter;
using qel::db::Op;
using qel::db::WrittenRow;
using schema::FamilyIdField;
using schema::IndivIdField;

namespace {

// Whose a row is: a person, or (a row that names no person) a household.
struct Owner {
    bool person = true;
    qint32 id = 0;
    QString keyField() const { return person ? IndivIdField : FamilyIdField; }
    QString table() const { return person ? schema::PersonTable : schema::FamilyTable; }
};

bool holdsKey(const qel::db::TableDef& table, const QString& field)
{
    const qel::db::FieldDef* found = table.field(field);
    return found && found->type != qel::db::FieldType::AutoInc;
}

// The tables whose rows belong to a person or a household. The archive keeps what is left of
// deleted people, and the electronic-directory tables are the export's own copies.
bool belongsToOwner(const qel::db::TableDef& table)
{
    if (table.name == QLatin1String("Archive") || schema::isEDirTable(table.name))
        return false;
    return holdsKey(table, IndivIdField) || holdsKey(table, FamilyIdField);
}

std::optional<Owner> ownerOf(const WrittenRow& row)
{
    for (const bool person : {true, false}) {
        const Owner owner{person, 0};
        if (!holdsKey(row.table, owner.keyField()))
            continue;
        const qint32 id = row.value(owner.keyField()).toInt();
        if (id != 0)
            return Owner{person, id};
    }
    return std::nullopt;
}

// A person ("Goes By", else "First Name", then "Last Name") or a household ("Family Name") by the
// texts `text` gives for the fields; nothing when they are empty.
std::optional<QString> ownerName(bool person, const std::function<QString(const QString& field)>& text)
{
    const QString name = person ? (text(schema::GoesByField).isEmpty() ? text(schema::FirstNameField) : text(schema::GoesByField))
                                      + QLatin1Char(' ') + text(schema::LastNameField)
                                : text(schema::FamilyNameField);
    return name.trimmed().isEmpty() ? std::nullopt : std::optional(name.trimmed());
}

// The owner as `shown` shows it on its current row (or edit buffer), when it does.
std::optional<QString> nameIn(const Dataset& shown, const Owner& owner)
{
    const auto key = shown.fieldIndex(owner.keyField());
    if (!shown.hasRecord() || !key || shown.value(*key).toInt() != owner.id)
        return std::nullopt;
    return ownerName(owner.person, [&](const QString& field) {
        const auto at = shown.fieldIndex(field);
        return at ? shown.value(*at).toString().trimmed() : QString();
    });
}

// A person's or a household's row that another workstation deleted, as the window showed it.
std::optional<QString> goneRowWords(const qel::db::TableDef& table, const QVector<QVariant>& shown)
{
    const bool person = table.name.compare(schema::PersonTable, Qt::CaseInsensitive) == 0;
    if (!person && table.name.compare(schema::FamilyTable, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const auto name = ownerName(person, [&](const QString& field) {
        for (int i = 0; i < table.fields.size() && i < shown.size(); ++i)
            if (table.fields[i].name.compare(field, Qt::CaseInsensitive) == 0)
                return shown[i].toString().trimmed();
        return QString();
    });
    return name ? std::optional(NoLongerOnFileMessage(*name)) : std::nullopt;
}

// The owner's name as this program last showed it: on the cursor that wrote the row or one of its
// masters (the window's names list), else as the archive keeps a deleted person.
QString goneOwnerName(Connection& connection, const Dataset* writer, const Owner& owner)
{
    for (int depth = 0; writer && depth < 4; ++depth) {
        if (const auto name = nameIn(*writer, owner))
            return *name;
        const auto* table = dynamic_cast<const qel::db::Table*>(writer);
        const auto link = table ? table->masterLink() : std::nullopt;
        writer = link ? link->master : nullptr;
    }
    if (owner.person) {
        qel::db::Select archived(connection, QStringLiteral("Archive"));
        archived.column(schema::GoesByField)
            .column(schema::FirstNameField)
            .column(schema::LastNameField)
            .where(Filter::where(IndivIdField, Op::Equal, owner.id))
            .orderBy(QStringLiteral("Arc ID Num"), true);
        QSqlQuery row = archived.exec();
        if (row.next())
            return ownerName(true, [&](const QString& field) { return row.value(field).toString().trimmed(); })
                .value_or(QString());
        return QStringLiteral("Person %1").arg(owner.id);
    }
    return QStringLiteral("Household %1").arg(owner.id);
}

// Holds the owner's row until the write's transaction ends; whether it is still there.
bool ownerOnFile(Connection& connection, const Owner& owner)
{
    return qel::db::holdRowsByKey(connection, *schema::findTable(owner.table()), owner.keyField(), owner.id);
}

// Old data comes in as it was kept: an import passes the store's rules.
bool importing()
{
    return rules::activeModuleIs({amImport});
}

void refuseGoneOwner(Connection& connection, const WrittenRow& row)
{
    if (importing())
        return;
    // Any change counts: an edit of a row kept after its person was deleted (a gift, a mark)
    // would store it for no one on file. A row given to someone on file passes, for the owner is
    // the one the row names now.
    const auto owner = ownerOf(row);
    if (!owner || (!row.inserted && row.changed.isEmpty()))
        return;
    if (!ownerOnFile(connection, *owner))
        throw OwnerGoneError(NoLongerOnFileMessage(goneOwnerName(connection, row.writer, *owner)));
}

// A repeat check that runs when a row is added or one of `keyFields` changes.
void addRepeatRule(qel::db::WriteRules& rules, const QString& table, const QStringList& keyFields,
                   std::function<std::optional<QString>(Connection&, const WrittenRow&)> refusal)
{
    rules.add(table, [keyFields, refusal = std::move(refusal)](Connection& connection, const WrittenRow& row) {
        if (importing())
            return;
        bool keyWritten = row.inserted;
        for (const QString& field : keyFields)
            keyWritten = keyWritten || row.writes(field);
        if (!keyWritten || row.value(IndivIdField).toInt() == 0)
            return;
        if (const auto refused = refusal(connection, row))
            throw qel::db::ValidationError(*refused);
    });
}

} // namespace

std::shared_ptr<const qel::db::WriteRules> StoreRules()
{
    auto rules = std::make_shared<qel::db::WriteRules>();
    for (const qel::db::TableDef& table : schema::dataSetTables())
        if (belongsToOwner(table))
            rules->add(table.name, refuseGoneOwner);
    addRepeatRule(*rules, QStringLiteral("Attendance"), {IndivIdField, schema::EventDateField, QStringLiteral("Event")},
                  [](Connection& connection, const WrittenRow& row) {
                      return RepeatedAttendanceRefusal(connection, row.value(IndivIdField).toInt(),
                                                       row.value(schema::EventDateField).toDate(),
                                                       row.value(QStringLiteral("Event")).toString());
                  });
    addRepeatRule(*rules, QStringLiteral("QuickList"), {IndivIdField, QStringLiteral("QLCat")},
                  [](Connection& connection, const WrittenRow& row) {
                      return RepeatedQuickListRefusal(connection, row.value(IndivIdField).toInt(),
                                                      row.value(QStringLiteral("QLCat")).toString());
                  });
    addRepeatRule(*rules, QStringLiteral("Learning"), {IndivIdField, QStringLiteral("Experience"), QStringLiteral("Topic")},
                  [](Connection& connection, const WrittenRow& row) {
                      return RepeatedLearningRefusal(connection, row.value(IndivIdField).toInt(),
                                                     row.value(QStringLiteral("Experience")).toString(),
                                                     row.value(QStringLiteral("Topic")).toString());
                  });
    rules->setGoneWords(goneRowWords);
    return rules;
}

void InstallStoreRules(Connection& connection)
{
    static const std::shared_ptr<const qel::db::WriteRules> rules = StoreRules();
    connection.setWriteRules(rules);
}

QString ShownPersonName(const Dataset& shown)
{
    return ownerName(true, [&](const QString& field) {
               const auto at = shown.fieldIndex(field);
               return at && shown.hasRecord() ? shown.value(*at).toString().trimmed() : QString();
           }).value_or(QString());
}

std::optional<QString> PersonGoneRefusal(Connection& connection, qint32 indivId, const QString& shownName)
{
    const Owner owner{true, indivId};
    if (indivId == 0 || ownerOnFile(connection, owner))
        return std::nullopt;
    return NoLongerOnFileMessage(shownName.isEmpty() ? goneOwnerName(connection, nullptr, owner) : shownName);
}

std::optional<QString> ShownOwnerGoneRefusal(Connection& connection, const Dataset& shown)
{
    if (!shown.hasRecord())
        return std::nullopt;
    for (const bool person : {true, false}) {
        Owner owner{person, 0};
        const auto key = shown.fieldIndex(owner.keyField());
        if (!key)
            continue;
        owner.id = shown.value(*key).toInt();
        if (owner.id == 0)
            continue;
        // Read, not held: nothing is written yet, and a reading login or program may ask too.
        qel::db::Select row(connection, owner.table());
        row.column(owner.keyField()).where(Filter::where(owner.keyField(), Op::Equal, owner.id));
        if (row.exec().next())
            return std::nullopt;
        return NoLongerOnFileMessage(goneOwnerName(connection, &shown, owner));
    }
    return std::nullopt;
}

std::optional<QString> RefusalOfWrite(const std::function<void()>& write, std::exception_ptr* failure)
{
    try {
        write();
    } catch (const OwnerGoneError&) {
        throw;
    } catch (const qel::db::ValidationError& refused) {
        return refused.userMessage();
    } catch (...) {
        if (!failure)
            throw;
        *failure = std::current_exception();
    }
    return std::nullopt;
}

} // namespace qel::core
