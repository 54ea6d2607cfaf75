/*
 * Checks MergeRecordChanges, a three-way merge of the stored record, the record a window showed,
 * and the window's edit. For each listed field, the edit is taken where only the window changed
 * it, and the stored value is kept where only the store did. Where both sides changed a field to
 * different values, the stored value wins and a refusal message naming the caption is returned.
 * Text fields compare by their characters, and bytes outside the field list are merged one by one.
 */
#include "core/settings/SharedRecordMerge.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qel::core;
using qel::text::FixedRecord;
using qel::text::RecordField;

namespace {

// A small record of one field of each kind and a reserved byte (12) between them.
constexpr int Size = 24;
// Flag at 0, int16 at 1, text at 3 spanning 8, and a real at 13; byte 12 and the bytes after the
// real belong to no field.
const QList<RecordField> Fields{RecordField::flag(0, QStringLiteral("Regular attender")),
                                RecordField::int16(1, QStringLiteral("Birth days")),
                                RecordField::text(3, 8, QStringLiteral("User 1")),
                                RecordField::real(13, QStringLiteral("Offset from Top"))};

FixedRecord recordOf(bool flag, qint16 days, const QString& caption, double offset)
{
    FixedRecord record(Size);
    record.setFlag(0, flag);
    record.setInt16(1, days);
    record.setText(3, 8, caption);
    record.setReal(13, offset);
    return record;
}

TEST(SharedRecordMergeTest, OnlyWhatTheWindowChangedIsTakenAndAFieldChangedElsewhereIsRefused)
{
    const FixedRecord shown = recordOf(false, 0, QStringLiteral("Ushers"), 0.5);
    using Change = std::function<void(FixedRecord&)>;
    const struct {
        const char* what;
        Change elsewhere; // what another workstation stored since the window showed the record
        Change here;      // what the user changed in the window
        FixedRecord merged;
        // Refusal messages in field order; each shows the stored and shown values, reals with two
        // decimals and an empty text as (empty).
        QStringList refused;
    } cases[] = {
        {"nothing changed here: the stored record stays", [](FixedRecord& r) { r.setInt16(1, 10); }, [](FixedRecord&) {},
         recordOf(false, 10, QStringLiteral("Ushers"), 0.5), {}},
        {"different fields", [](FixedRecord& r) { r.setInt16(1, 10); }, [](FixedRecord& r) { r.setFlag(0, true); },
         recordOf(true, 10, QStringLiteral("Ushers"), 0.5), {}},
        {"the same field to the same value", [](FixedRecord& r) { r.setText(3, 8, QStringLiteral("Greeters")); },
         [](FixedRecord& r) { r.setText(3, 8, QStringLiteral("Greeters")); }, recordOf(false, 0, QStringLiteral("Greeters"), 0.5),
         {}},
        {"the same field to other values",
         [](FixedRecord& r) {
             r.setInt16(1, 21);
             r.setReal(13, 0.25);
         },
         [](FixedRecord& r) {
             // Both sides change the days and the offset, so both are refused and the stored 21
             // and 0.25 stay, while the text emptied only here is taken.
             r.setInt16(1, 14);
             r.setReal(13, 0.75);
             r.setText(3, 8, QString());
         },
         recordOf(false, 21, QString(), 0.25),
         {QStringLiteral("\"Birth days\" was changed and saved elsewhere (another workstation or window) since this window "
                         "showed it, so your change was not taken. The window now shows what is stored; make your change "
                         "again on it if it is still needed.\r\rStored now: 21\rShown here before: 0"),
          QStringLiteral("\"Offset from Top\" was changed and saved elsewhere (another workstation or window) since this "
                         "window showed it, so your change was not taken. The window now shows what is stored; make your "
                         "change again on it if it is still needed.\r\rStored now: 0.25\rShown here before: 0.50")}},
        {"a tick box and an emptied text in words",
         [](FixedRecord& r) {
             r.setFlag(0, true);
             r.setText(3, 8, QString());
         },
         [](FixedRecord& r) {
             // Setting the flag to false is no change, since the window showed false; only the
             // text conflicts.
             r.setFlag(0, false);
             r.setText(3, 8, QStringLiteral("Choir"));
         },
         recordOf(true, 0, QString(), 0.5),
         {QStringLiteral("\"User 1\" was changed and saved elsewhere (another workstation or window) since this window "
                         "showed it, so your change was not taken. The window now shows what is stored; make your change "
                         "again on it if it is still needed.\r\rStored now: (empty)\rShown here before: Ushers")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // stored and edited both start from shown, then diverge by the case's two changes.
        FixedRecord stored = shown;
        c.elsewhere(stored);
        FixedRecord edited = shown;
        c.here(edited);
        const RecordMerge merge = MergeRecordChanges(stored, shown, edited, Fields);
        EXPECT_EQ(merge.record.bytes(), c.merged.bytes());
        EXPECT_EQ(merge.refusals, c.refused);
    }
}

TEST(SharedRecordMergeTest, ATextIsItsCharactersAndAReservedByteIsTakenAlone)
{
    // An earlier version left bytes after the text: the same characters are no change.
    FixedRecord shown = recordOf(false, 0, QStringLiteral("Ushers"), 0.5);
    QByteArray leftOver = shown.bytes();
    // Byte 10 now differs from shown, yet the caption still reads Ushers, so the text field counts
    // as unchanged and the stored byte 10 is kept.
    leftOver[10] = 'x';
    FixedRecord stored(Size);
    stored.setBytes(leftOver);
    stored.setByte(12, 7);
    FixedRecord edited = shown;
    edited.setText(3, 8, QStringLiteral("Ushers"));
    // Byte 12 changed only in the store and byte 23 only in the edit, and each is kept from the
    // side that changed it.
    edited.setByte(23, 1);
    const RecordMerge merge = MergeRecordChanges(stored, shown, edited, Fields);
    EXPECT_TRUE(merge.refusals.isEmpty());
    EXPECT_EQ(merge.record.byte(10), quint8('x'));
    EXPECT_EQ(merge.record.byte(12), 7);
    EXPECT_EQ(merge.record.byte(23), 1);
}

} // namespace
