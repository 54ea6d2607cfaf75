/*
 * Carries out the interest-file dialog's transfer and deletion on stored rows. The transfer works
 * inside one transaction that is committed only as its last step: each household member's person
 * row is updated from its prospect row and the options, then the household row leaves the interest
 * file with the flags the options ask. Deletion is handed to DeleteAndArchive with no line
 * archived.
 */
#include "prospects/transfer/ProspectTransfer.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Transaction.h"

#include <QDate>

using namespace qel::core;
using namespace qel::members;

namespace qel::prospects {

namespace {

// The prospect fields a transfer copies into the person row.
const QStringList PersonalFields = {"Family Status", "Marital Status", "Gender", "Occupation", "Retired"};

// True for any non-null value except a string that is empty once trimmed: "  " does not count,
// while a 0 or false of another type does.
bool holdsValue(const QVariant& value)
{
    return !value.isNull() && !(value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

} // namespace

void TransferProspectFamily(qel::db::Connection& connection, qint32 familyId, const TransferOptions& options)
{
    qel::db::Transaction work(connection);
    // The person rows are visited only when some option writes to them.
    if (options.transferPersonalInfo || options.includeFamilyInDirectory) {
        auto people = OpenOwnTable(connection, QStringLiteral("Individuals"), QStringLiteral("INDIV ID NUM ORDER"));
        auto prospects = OpenOwnTable(connection, QStringLiteral("InterestFile"), QStringLiteral("INDIV ID NUM ORDER"));
        for (const DeleteLine& member : HouseholdMembersToList(connection, familyId)) {
            // A member with no person row is skipped; one with no prospect row still gets the
            // directory flag and Last Update.
            if (!people->findKey({member.indivId}))
                continue;
            people->edit();
            if (options.transferPersonalInfo && prospects->findKey({member.indivId}))
                for (const QString& field : PersonalFields)
                    if (const QVariant value = prospects->value(field); holdsValue(value))
                        people->setValue(field, value);
            if (options.includeFamilyInDirectory)
                people->setValue(QStringLiteral("Include in Directory"), true);
            // Set on every person row edited here, even when every copied prospect field was blank
            // and nothing else changed.
            people->setValue(QStringLiteral("Last Update"), QDate::currentDate());
            people->post();
        }
    }
    auto families = OpenOwnTable(connection, QStringLiteral("FamilyRecords"), QStringLiteral("FAMILY ID NUM ORDER"));
    // Throwing here leaves the person rows edited above inside a transaction that is never
    // committed.
    if (!families->findKey({familyId}))
        throw qel::db::ValidationError(
            QStringLiteral("This family is no longer in the file (another workstation removed it)."));
    families->edit();
    if (options.markAsMemberHousehold)
        families->setValue(QStringLiteral("Member Household"), true);
    if (options.includeFamilyInDirectory)
        families->setValue(QStringLiteral("Include Family in Directory"), true);
    if (options.frontDesk)
        families->setValue(QStringLiteral("Front Desk OK"), true);
    families->setValue(QStringLiteral("Interest File Family"), false);
    families->post();
    // Reached only when no step above threw.
    work.commit();
}

DeleteOutcome DeleteProspects(qel::db::Connection& connection, qint32 familyId, const QList<DeleteLine>& lines,
                              const QList<bool>& ticked)
{
    DeleteRequest request;
    request.familyId = familyId;
    request.lines = lines;
    request.remove = ticked;
    // One false per line of lines, so no ticked member is archived.
    request.archive = QList<bool>(lines.size(), false);
    return DeleteAndArchive(connection, request);
}

} // namespace qel::prospects
