// Key lists keep some key types as plain numbers: every key must read back exactly as it came in,
// in every type the catalogue has, and the order must stay the engine's.
#include "platform/db/KeyList.h"

#include <gtest/gtest.h>

using namespace qel::db;

namespace {

struct KeyCase {
    FieldType type;
    QVariantList keys; // in index order, null first
};

TEST(KeyList, EveryKeyTypeReadsBackAsItCameIn)
{
    const QVariant null;
    const KeyCase cases[] = {
        {FieldType::AutoInc, {null, qlonglong(1), qlonglong(70000)}},
        {FieldType::Int16, {null, qlonglong(-5), qlonglong(7)}},
        {FieldType::Int32, {null, qlonglong(-2147483647), qlonglong(2147483647)}},
        {FieldType::Double, {null, -1.5, 2.25}},
        {FieldType::Money, {null, qlonglong(-10000), qlonglong(250000000000)}},
        {FieldType::Logical, {null, false, true}},
        // A date not in the exact stored form (another program wrote it) is kept as it is.
        {FieldType::Date, {null, QStringLiteral("1899-12-31"), QStringLiteral("2001-2-3"), QStringLiteral("2026-12-12")}},
        {FieldType::Time, {null, QStringLiteral("00:00:00"), QStringLiteral("23:59:59"), QStringLiteral("9:30")}}, // as text sorts
        {FieldType::Text, {null, QStringLiteral("adams"), QStringLiteral("Baker")}},
        {FieldType::Memo, {null, QStringLiteral("a"), QStringLiteral("B")}},
        {FieldType::Binary, {null, QByteArray("\x01", 1), QByteArray("\x02", 1)}},
    };
    int covered = 0;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(int(c.type));
        ++covered;
        KeyList list;
        list.configure({FieldDef{QStringLiteral("Key"), c.type, 20}}, false, Dialect::sqlite());
        // Appended in order, then inserted in reverse where they belong.
        for (int i = 0; i < c.keys.size(); ++i)
            list.append(i, {c.keys[i]});
        for (int i = int(c.keys.size()) - 1; i >= 0; --i)
            EXPECT_EQ(list.insert(100 + i, {c.keys[i]}), i + 1);
        ASSERT_EQ(list.size(), 2 * c.keys.size());
        for (int i = 0; i < c.keys.size(); ++i) {
            EXPECT_EQ(list.key(2 * i, 0), c.keys[i]);
            EXPECT_EQ(list.key(2 * i + 1, 0), c.keys[i]);
            EXPECT_EQ(list.lowerBound({c.keys[i]}), 2 * i);
        }
        list.remove(0);
        EXPECT_EQ(list.key(0, 0), c.keys[0]);
        EXPECT_EQ(list.id(0), 100);
    }
    EXPECT_EQ(covered, int(FieldType::Binary) + 1); // a new type needs its case here
}

} // namespace
