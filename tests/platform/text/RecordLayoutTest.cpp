/*
 * Tests RecordLayout tables of fixed-offset fields over a byte record. DeskLayout describes a
 * 40-byte record whose rows expand into one captioned field per element. LayoutProblems names what
 * is wrong with a table, and RangesOf lists the bounds of each element. FixedRecord reads and
 * writes fields by element index. Runs kept in separate rows can be walked as one list with
 * ElementCount and ElementOf.
 */
#include "platform/text/FixedRecord.h"
#include "platform/text/RecordLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>

using qel::text::FieldRow;
using qel::text::FieldType;
using qel::text::LayoutView;

namespace {

// A small record in the manner of the print choices: a run that a later version continued
// elsewhere in the record, a numbered run of texts, ranged and unranged numbers.
enum class Desk { Form, Boxes, LaterBox, Markers, Shade, Margin, Count };
constexpr const char* BoxNames[] = {"Title", "First Name", "Zip"};
constexpr const char* LaterBoxNames[] = {"Country"};
// The widths follow from the types as the tests expect them: int16 is 2 bytes, flag and byte are
// 1, and real is 8. A text of 3 characters takes 4 bytes, a length byte plus the characters. So
// Margin at 31 ends at 39, inside the 40-byte record.
constexpr qel::text::RecordLayout<Desk> DeskLayout{
    40,
    {{
        FieldRow::int16(Desk::Form, 0, "Output form", 0, 5),
        FieldRow::flag(Desk::Boxes, 2, "Merge %1").named(BoxNames),
        FieldRow::flag(Desk::LaterBox, 30, "Merge %1").named(LaterBoxNames),
        FieldRow::text(Desk::Markers, 5, 3, "Marker %1").times(5),
        FieldRow::byte(Desk::Shade, 25, "Shade"),
        FieldRow::real(Desk::Margin, 31, "Top margin", 0, 11),
    }}};
// Boxes and LaterBox are gathered here so that their 3 + 1 flags read as elements 0 to 3 of one
// list.
constexpr qel::text::FieldOf<FieldType::Flag> DeskBoxRuns[] = {DeskLayout[Desk::Boxes], DeskLayout[Desk::LaterBox]};

} // namespace

TEST(RecordLayout, RunsExpandToOneCaptionedFieldPerElement)
{
    // A non-empty list is printed in the failure message, so the broken row can be seen.
    const QStringList problems = qel::text::LayoutProblems(DeskLayout.view());
    ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    QStringList placed;
    for (const qel::text::RecordField& field : qel::text::CaptionedFields(DeskLayout.view()))
        placed << QStringLiteral("%1@%2/%3").arg(field.caption).arg(field.offset).arg(field.width());
    // The order follows the rows, not the offsets: Country at 30 comes before the markers at 5.
    // Marker n sits at 5 + 4(n-1), so Marker 5 is at 21.
    EXPECT_EQ(placed, QStringList({"Output form@0/2", "Merge Title@2/1", "Merge First Name@3/1", "Merge Zip@4/1",
                                   "Merge Country@30/1", "Marker 1@5/4", "Marker 2@9/4", "Marker 3@13/4",
                                   "Marker 4@17/4", "Marker 5@21/4", "Shade@25/1", "Top margin@31/8"}));
}

TEST(RecordLayout, RangesCoverEveryElementOfRangedNumbersOnly)
{
    QStringList ranges;
    for (const qel::text::FieldRange& range : qel::text::RangesOf(DeskLayout.view()))
        ranges << QStringLiteral("%1:%2-%3").arg(range.offset).arg(range.min).arg(range.max);
    // Flags hold 0 or 1; the shade and the texts state no range.
    EXPECT_EQ(ranges, QStringList({"0:0-5", "2:0-1", "3:0-1", "4:0-1", "30:0-1", "31:0-11"}));
}

TEST(RecordLayout, FieldsReachTheirBytesElementByElement)
{
    qel::text::FixedRecord record(DeskLayout.size);
    // Element index 2 is the third marker, at 5 + 2·4 = 13. The four-character text is cut to
    // three characters, and the length byte holds 3.
    record.setText(DeskLayout[Desk::Markers], QStringLiteral("abcd"), 2);
    record.setInt16(DeskLayout[Desk::Form], 4);
    record.setReal(DeskLayout[Desk::Margin], 0.5);
    EXPECT_EQ(record.bytes().mid(13, 4), QByteArray("\x03" "abc", 4));
    EXPECT_EQ(record.text(DeskLayout[Desk::Markers], 2), QStringLiteral("abc"));
    EXPECT_EQ(record.int16(0), 4);
    EXPECT_EQ(record.real(31), 0.5);
    // Markers has elements 0 to 4 and LaterBox only element 0, so index 5 and index 1 are both out
    // of range.
    EXPECT_THROW(record.text(DeskLayout[Desk::Markers], 5), std::out_of_range);
    EXPECT_THROW(record.flag(DeskLayout[Desk::LaterBox], 1), std::out_of_range);
}

TEST(RecordLayout, RunsApartReadAsOneList)
{
    ASSERT_EQ(qel::text::ElementCount<FieldType::Flag>(DeskBoxRuns), 4);
    qel::text::FixedRecord record(DeskLayout.size);
    for (int i = 0; i < 4; ++i) {
        // Indices 0 to 2 reach Boxes elements 0 to 2 (bytes 2 to 4), and index 3 reaches LaterBox
        // element 0 (byte 30).
        const auto box = qel::text::ElementOf<FieldType::Flag>(DeskBoxRuns, i);
        record.setFlag(box.field, true, box.element);
    }
    QByteArray expected(DeskLayout.size, '\0');
    expected[2] = expected[3] = expected[4] = expected[30] = 1;
    EXPECT_EQ(record.bytes(), expected);
    EXPECT_THROW(qel::text::ElementOf<FieldType::Flag>(DeskBoxRuns, 4), std::out_of_range);
    EXPECT_THROW(qel::text::ElementOf<FieldType::Flag>(DeskBoxRuns, -1), std::out_of_range);
}

namespace {

constexpr const char* TwoNames[] = {"Title", "First Name"};

struct BadLayout {
    const char* fault;
    int size;
    std::initializer_list<FieldRow> fields;
    const char* problem;
};

} // namespace

TEST(RecordLayout, ProblemsOfATableAreNamed)
{
    // Worked overlaps: a four-flag run at 0 fills bytes 0 to 3, so Shade at 3 hits Box 4. A real
    // at 4 ends at byte 12, past the 8-byte record. Three 4-byte markers from 0 put Marker 3 at
    // bytes 8 to 11, also past the end.
    const BadLayout cases[] = {
        {"two fields overlap", 8, {FieldRow::int16(0, 0, "Form"), FieldRow::flag(1, 1, "Bulk mail")},
         "\"Bulk mail\" overlaps \"Form\""},
        {"a run overlaps a later field", 8, {FieldRow::flag(0, 0, "Box %1").times(4), FieldRow::byte(1, 3, "Shade")},
         "\"Shade\" overlaps \"Box 4\""},
        {"a field past the end", 8, {FieldRow::real(0, 4, "Margin")}, "\"Margin\" lies past the end of the 8-byte record"},
        {"a run past the end", 8, {FieldRow::text(0, 0, 3, "Marker %1").times(3)},
         "\"Marker 3\" lies past the end of the 8-byte record"},
        {"a field out of the enum's order", 8, {FieldRow::flag(1, 0, "Bulk mail"), FieldRow::flag(0, 1, "Titles")},
         "\"Bulk mail\" stands at row 0 but is field 1 of the enum"},
        {"a field of the enum missing", 8, {FieldRow::flag(0, 0, "Bulk mail"), FieldRow{}}, "row 1 has no caption"},
        {"a caption without a field", 8, {FieldRow::flag(0, 0, "Merge %1").named(TwoNames).times(3)},
         "\"Merge %1\" names 2 of its 3 fields"},
        {"a run whose elements share a caption", 8, {FieldRow::flag(0, 0, "Merge field").times(2)},
         "\"Merge field\" captions two fields"},
        {"two fields with one caption", 8, {FieldRow::flag(0, 0, "Destination"), FieldRow::byte(1, 1, "Destination")},
         "\"Destination\" captions two fields"},
        {"a caption left to fill", 8, {FieldRow::flag(0, 0, "Merge %1")}, "\"Merge %1\" is a caption that nothing fills in"},
        {"a flag ranged beyond 0 and 1", 8, {FieldRow{0, FieldType::Flag, 0, "Bulk mail", 0, 1, {}, true, 0, 2}},
         "\"Bulk mail\" has a range of 0 to 2 that its type cannot hold"},
        {"a byte ranged beyond a byte", 8, {FieldRow::byte(0, 0, "Shade", 0, 300)},
         "\"Shade\" has a range of 0 to 300 that its type cannot hold"},
        {"a range upside down", 8, {FieldRow::int16(0, 0, "Form", 5, 1)}, "\"Form\" has a range of 5 to 1 that its type cannot hold"},
        {"a text beyond its length byte", 300, {FieldRow::text(0, 0, 256, "Path")}, "\"Path\" holds 256 characters, beyond its length byte"},
    };
    for (const BadLayout& c : cases) {
        // contains() only needs the expected message to be among those returned, so a case may
        // also raise other problems. The table is given as its byte size and a vector of rows.
        const std::vector<FieldRow> fields(c.fields);
        const QStringList problems = qel::text::LayoutProblems(LayoutView{c.size, fields});
        EXPECT_TRUE(problems.contains(QString::fromUtf8(c.problem)))
            << c.fault << ": " << problems.join(" | ").toStdString();
    }
}
