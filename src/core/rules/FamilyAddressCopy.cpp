/*
 * Snapshots a family's address texts, compares two snapshots and logs one. ReadFamilyAddress fills
 * a tFamilyAddressCopy from a dataset's current row. TrackedAddressDiffers compares a snapshot
 * taken earlier with one taken now, and AppendAddressChange appends the earlier one as a new row
 * of the change log.
 */
#include "core/rules/FamilyAddressCopy.h"

#include "platform/db/Table.h"

#include <QDate>

namespace qel::core {

bool TrackedAddressDiffers(const tFamilyAddressCopy& copy, const tFamilyAddressCopy& current)
{
    return !(copy.Address1 == current.Address1 && copy.Address2 == current.Address2
             && copy.City == current.City && copy.State == current.State && copy.Zip == current.Zip
             && copy.HomePhone == current.HomePhone);
}

tFamilyAddressCopy ReadFamilyAddress(const qel::db::Dataset& family)
{
    const auto text = [&family](const char* field) { return family.value(QString::fromLatin1(field)).toString(); };
    tFamilyAddressCopy copy;
    copy.FamilyName = text("Family Name");
    copy.Address1 = text("resAddress1");
    copy.Address2 = text("resAddress2");
    copy.City = text("resCity");
    copy.State = text("resState");
    copy.Zip = text("resZip");
    copy.Country = text("resCountry");
    // The field may be absent from the dataset or unreadable for this user. In either case it is
    // not read, and HomePhone keeps its default-constructed value.
    if (const auto phone = family.fieldIndex(QStringLiteral("Home Phone")); phone && family.canRead(*phone))
        copy.HomePhone = text("Home Phone");
    return copy;
}

void AppendAddressChange(qel::db::Table& changes, qint32 familyId, const tFamilyAddressCopy& old)
{
    // Remembered so the log table is left open or closed as it was found, both after a successful
    // post and after a failure.
    const bool wasOpen = changes.isOpen();
    if (!wasOpen)
        changes.open();
    try {
        changes.append();
        changes.setValue("Family ID Num", familyId);
        changes.setValue("Family Name", old.FamilyName.str());
        changes.setValue("Date Added", QDate::currentDate());
        changes.setValue("Address1", old.Address1.str());
        changes.setValue("Address2", old.Address2.str());
        changes.setValue("City", old.City.str());
        changes.setValue("State", old.State.str());
        changes.setValue("Zip", old.Zip.str());
        changes.setValue("Country", old.Country.str());
        changes.setValue("Home Phone", old.HomePhone.str());
        changes.post();
    } catch (...) {
        // Drops the half-made appended row before closing and rethrowing, so the table is not left
        // in insert or edit state.
        if (changes.isEditing())
            changes.cancel();
        if (!wasOpen)
            changes.close();
        throw;
    }
    if (!wasOpen)
        changes.close();
}

} // namespace qel::core
