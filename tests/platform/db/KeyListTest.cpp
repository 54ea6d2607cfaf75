// Key lists keep some key types as plain numbers: every key must read back exactly as it came in,
// in every type the catalogue has, and the order must stay the engine's.
#include "platform/db/KeyList.h"

#include "platform/db/FieldValue.h"

#include <gtest/gtest.h>

#include <vector>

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

// A row as the engine stored it: text as UTF-8 bytes, anything else as the driver gives it.
struct Stored : StoredKeyRow {
    QVariant value;
    std::optional<QByteArrayView> storedText(int) const override
    {
        if (value.typeId() != QMetaType::QString)
            return std::nullopt;
        utf8 = value.toString().toUtf8();
        return QByteArrayView(utf8);
    }
    QVariant storedValue(int) const override { return value; }
    mutable QByteArray utf8;
};

TEST(KeyList, TextReadStraightFromTheEngineIsTheTextTheDriverGives)
{
    const FieldDef field{QStringLiteral("Last Name"), FieldType::Text, 25};
    const QVariant cases[] = {
        QStringLiteral("Adams"), QStringLiteral("Baker   "), QString(), QStringLiteral("   "), QVariant(),
        QStringLiteral("Ärger "), QStringLiteral("Ørsted"), QVariant(qlonglong(123)), QStringLiteral("  Lead"),
    };
    KeyList read, expected;
    read.configure({field}, false, Dialect::sqlite());
    expected.configure({field}, false, Dialect::sqlite());
    Stored stored;
    for (const QVariant& value : cases) {
        stored.value = value;
        read.appendStored(read.size(), stored);
        expected.append(expected.size(), {FieldValue::fromDatabase(field, value)});
    }
    for (int row = 0; row < expected.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(read.key(row, 0), expected.key(row, 0));
        EXPECT_EQ(read.key(row, 0).isNull(), expected.key(row, 0).isNull());
    }
}

// Text keys share one buffer: rows dropped from the front as a window scrolls, and rows put in
// between, must leave every key and every search as a plain list of texts gives them.
TEST(KeyList, TextKeysStayRightThroughScrollingAndInserts)
{
    const FieldDef field{QStringLiteral("Last Name"), FieldType::Text, 25};
    KeyList list;
    list.configure({field}, false, Dialect::sqlite());
    std::vector<QString> model;
    auto name = [](int i) { return QStringLiteral("Name%1").arg(i, 6, 10, QLatin1Char('0')); };
    int next = 0;
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 256; ++i, ++next) {
            list.append(next, {name(next)});
            model.push_back(name(next));
        }
        const int drop = std::min<int>(200, int(model.size()));
        list.erase(0, drop);
        model.erase(model.begin(), model.begin() + drop);
        // A row posted into the middle of the window, and a blank one at its start.
        const QString between = name(next - 100) + QStringLiteral("b");
        list.insert(1000000 + round, {between});
        model.insert(std::lower_bound(model.begin(), model.end(), between), between);
    }
    list.insert(-1, {QVariant()});
    ASSERT_EQ(list.size(), int(model.size()) + 1);
    EXPECT_TRUE(list.key(0, 0).isNull());
    for (int row = 0; row < int(model.size()); ++row)
        ASSERT_EQ(list.key(row + 1, 0).toString(), model[size_t(row)]) << row;
    for (int probe = 0; probe < int(model.size()); probe += 97)
        EXPECT_EQ(list.lowerBound({model[size_t(probe)].toLower()}), probe + 1);
}

} // namespace
