/*
 * Deletes and archives members of one household. HouseholdMembersToList builds the lines, while
 * TickedLines and DeleteArchiveQuestion support choosing and confirming. DeleteAndArchive first
 * checks rights. Then, in one transaction, it appends archive rows, deletes people still in the
 * household with their rows in the person-list tables, and deletes the household itself when every
 * line was removed and nobody remains. People who have left the household meanwhile are skipped by
 * their goes-by name, which SkippedPeopleMessage reports.
 */
#include "members/household/DeleteFamilyWork.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Dialect.h"
#include "platform/db/Select.h"
#include "platform/db/Transaction.h"

namespace qel::members {

using namespace qel::core;
using qel::db::Dialect;

// Tables with rows keyed by individual ID. Each is cleared for every person deleted, and delete
// rights are checked on each.
const QStringList PersonListTables = {"Offices", "OfficesInterest", "Talents",       "Activities",  "User1",
                                      "User2",   "QuickList",       "ChildRegistry", "InterestFile"};

const QString ArchiveDetailsMissingMessage =
    QStringLiteral("You must have BOTH an archive date and a\rreason selected in order to archive names!");

namespace {

using schema::FamilyIdField;
using schema::IndivIdField;

// The person's row, when it still belongs to the household.
std::optional<QVariantMap> memberRow(qel::db::Table& people, qint32 indivId, qint32 familyId)
{
    // No row, or a row now under another family ID, both give nullopt.
    auto row = ReadRowByKey(people, indivId);
    if (row && row->value(FamilyIdField).toLongLong() != familyId)
        return std::nullopt;
    return row;
}

void checkRights(const qel::db::Connection& connection, const DeleteRequest& request)
{
    const qel::db::AccessPolicy* policy = connection.accessPolicy();
    if (!policy)
        return;
    std::optional<QString> refusal;
    // Archive rights cover the fields ArchiveRow writes, including Confidential Comments only when
    // a comment is typed.
    if (request.archive.contains(true)) {
        QStringList fields = {IndivIdField, QStringLiteral("Last Name"), QStringLiteral("Archive Date"), QStringLiteral("Leave Reason")};
        if (!request.details.confidentialComments.isEmpty())
            fields << QStringLiteral("Confidential Comments");
        refusal = policy->refusePost(QStringLiteral("Archive"), fields);
    }
    // Delete rights are checked only when archive rights passed; the first table refused stops the
    // loop.
    if (!refusal && request.remove.contains(true))
        for (const QString& table : QStringList{"Individuals", "FamilyRecords"} + PersonListTables)
            if ((refusal = policy->refuseDelete(table)))
                break;
    // The throw comes before the transaction opens, so a refusal writes nothing.
    if (refusal)
        throw qel::db::RightsError(*refusal);
}

} // namespace

QList<DeleteLine> HouseholdMembersToList(qel::db::Connection& connection, qint32 familyId)
{
    const QString goesByField = QStringLiteral("Goes By");
    const QString statusField = QStringLiteral("Membership Status");
    const QString lastNameField = QStringLiteral("Last Name");
    qel::db::Select select(connection, QStringLiteral("Individuals"));
    // Members come in family rank order, with ties broken by individual ID.
    QSqlQuery rows = select.column(IndivIdField)
                         .column(goesByField)
                         .column(statusField)
                         .column(lastNameField)
                         .where(qel::db::Filter::where(FamilyIdField, qel::db::Op::Equal, familyId))
                         .orderBy(QStringLiteral("Family Rank Order"))
                         .orderBy(IndivIdField)
                         .exec();
    QList<DeleteLine> lines;
    while (rows.next())
        lines.append({qint32(rows.value(IndivIdField).toLongLong()), rows.value(goesByField).toString().trimmed(),
                      rows.value(statusField).toString().trimmed(), rows.value(lastNameField).toString().trimmed()});
    return lines;
}

QList<DeleteLine> TickedLines(const QList<DeleteLine>& lines, const QList<bool>& ticks)
{
    QList<DeleteLine> ticked;
    // Stops at the shorter list. For example, three lines with ticks {true, false} give only the
    // first line.
    for (qsizetype i = 0; i < lines.size() && i < ticks.size(); ++i)
        if (ticks[i])
            ticked << lines[i];
    return ticked;
}

std::optional<QString> DeleteArchiveQuestion(const QList<DeleteLine>& archived, bool remove)
{
    QStringList names;
    for (const DeleteLine& line : archived)
        names << QStringList{line.goesBy, line.lastName}.join(QLatin1Char(' ')).trimmed();
    const QString who = names.join(QStringLiteral(", "));
    // The four cases are: archive and delete; archive only; delete only; or nothing ticked, which
    // gives no question.
    if (!archived.isEmpty() && remove)
        return QStringLiteral("Are you sure you wish to archive %1\rand proceed with the deletion? There's no way to\r"
                              "undo deletions once they are done!")
            .arg(who);
    if (!archived.isEmpty())
        return QStringLiteral("Are you sure you wish to archive %1?").arg(who);
    if (remove)
        return QStringLiteral("Are you sure? There's no way to\rundo deletions once they are done!");
    return std::nullopt;
}

bool ArchiveDetailsComplete(const ArchiveDetails& details)
{
    return details.date.isValid() && !details.reason.trimmed().isEmpty();
}

FieldValues ArchiveRow(const QVariantMap& person, const QVariantMap& family, const ArchiveDetails& details)
{
    FieldValues row;
    for (const QString& field : {IndivIdField, QStringLiteral("Last Name"), QStringLiteral("Title"),
                                 QStringLiteral("First Name"), QStringLiteral("Goes By"), QStringLiteral("Middle Name"),
                                 QStringLiteral("Suffix")})
        row.append({field, person.value(field)});
    // Each archive field (left) is filled from the household field (right), for example Address1
    // from resAddress1.
    for (const auto& [archive, household] : {std::pair{"Address1", "resAddress1"}, {"Address2", "resAddress2"},
                                             {"City", "resCity"}, {"State", "resState"}, {"Zip", "resZip"},
                                             {"Home Phone", "Home Phone"}})
        row.append({archive, family.value(household)});
    row.append({"Work Phone", person.value("Work Phone")});
    row.append({"Last Mem Stat", person.value("Membership Status")});
    row.append({"Affiliation", person.value("Affiliation")});
    for (const char* date : {"Birth", "Anniversary", "Baptism"})
        row.append({date, person.value(date)});
    // Joining is stored in the archive's Join field.
    row.append({"Join", person.value("Joining")});
    for (const char* date : {"User Date 1", "User Date 2", "User Date 3", "User Date 4"})
        row.append({date, person.value(date)});
    row.append({"Archive Date", details.date});
    row.append({"Leave Reason", details.reason});
    row.append({"Clerk Comments", details.clerkComments});
    // Only a comment typed is written: groups without comment rights may still archive without one.
    if (!details.confidentialComments.isEmpty())
        row.append({"Confidential Comments", details.confidentialComments});
    return row;
}

DeleteOutcome DeleteAndArchive(qel::db::Connection& connection, const DeleteRequest& request)
{
    Q_ASSERT(request.archive.size() == request.lines.size() && request.remove.size() == request.lines.size());
    checkRights(connection, request);
    DeleteOutcome outcome;
    // Each goes-by name is recorded once, even when a person is skipped for both archiving and
    // deletion or two people share one.
    const auto skip = [&](const DeleteLine& line) {
        if (!outcome.skipped.contains(line.goesBy))
            outcome.skipped << line.goesBy;
    };

    // All writes below are committed together at the end.
    qel::db::Transaction work(connection);
    auto people = OpenOwnTable(connection, QStringLiteral("Individuals"), QStringLiteral("INDIV ID NUM ORDER"));
    if (request.archive.contains(true)) {
        auto families = OpenOwnTable(connection, QStringLiteral("FamilyRecords"), QStringLiteral("FAMILY ID NUM ORDER"));
        auto archive = OpenOwnTable(connection, QStringLiteral("Archive"), QStringLiteral("ARC ID NUM ORDER"));
        // A missing household row gives an empty map, so the address fields of the archive row
        // have no values.
        const QVariantMap family = ReadRowByKey(*families, request.familyId).value_or(QVariantMap());
        for (int i = 0; i < request.lines.size(); ++i) {
            if (!request.archive[i])
                continue;
            const auto person = memberRow(*people, request.lines[i].indivId, request.familyId);
            if (!person) {
                skip(request.lines[i]);
                continue;
            }
            AppendRow(*archive, ArchiveRow(*person, family, request.details));
            ++outcome.archived;
        }
    }

    const QString byPerson = QStringLiteral("DELETE FROM %1 WHERE %2 = ?");
    for (int i = 0; i < request.lines.size(); ++i) {
        if (!request.remove[i])
            continue;
        const qint32 id = request.lines[i].indivId;
        // The delete also matches the family ID, so a person moved to another household is not
        // deleted. No row affected means the person is skipped and their list rows are kept.
        QSqlQuery removed = connection.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?")
                                                .arg(Dialect::quote(QStringLiteral("Individuals")),
                                                     Dialect::quote(IndivIdField), Dialect::quote(FamilyIdField)),
                                            {id, request.familyId});
        if (removed.numRowsAffected() <= 0) {
            skip(request.lines[i]);
            continue;
        }
        for (const QString& table : PersonListTables)
            connection.exec(byPerson.arg(Dialect::quote(table), Dialect::quote(IndivIdField)), {id});
        ++outcome.deleted;
    }

    // The household row goes only when every line was ticked for removal and a fresh count finds
    // no one. A person added by another workstation after the list was read keeps the household.
    if (!request.remove.isEmpty() && !request.remove.contains(false)
        && HouseholdMemberCount(connection, request.familyId) == 0) {
        connection.exec(byPerson.arg(Dialect::quote(QStringLiteral("FamilyRecords")), Dialect::quote(FamilyIdField)),
                        {request.familyId});
        outcome.familyDeleted = true;
    }
    work.commit();
    return outcome;
}

QString SkippedPeopleMessage(const QStringList& skipped)
{
    // Nothing was skipped, so there is no message.
    if (skipped.isEmpty())
        return {};
    return QStringLiteral("These names are no longer in this family (another workstation removed or moved them)"
                          " and were skipped:\r")
         + skipped.join(QStringLiteral("\r"));
}

} // namespace qel::members
