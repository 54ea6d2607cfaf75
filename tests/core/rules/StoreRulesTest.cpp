#include "core/rules/StoreRules.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/rules/RecordRules.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"

#include "support/DataSetFixture.h"

#include <QDate>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace qel::core;
using qel::db::Table;
using schema::FamilyIdField;
using schema::IndivIdField;

namespace {

// Mary Anderson of the small congregation.
constexpr qint32 Mary = 2;

class StoreRulesTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(set.isValid()) << qPrintable(set.error());
        ASSERT_TRUE(set.seedSmallCongregation()) << qPrintable(set.error());
        set.open(db);
        dm = std::make_unique<TDM>(db);
        InstallRecordRules(*dm);
        Program().ActiveModule = amMainWindow;
    }

    void TearDown() override
    {
        dm.reset();
        db.close();
    }

    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& values = {})
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2").arg(table, where), values).toInt();
    }

    // The message of a refused post; the row stays in edit and is given up.
    static QString refusalOf(Table& table)
    {
        try {
            table.post();
        } catch (const qel::db::ValidationError& refused) {
            table.cancel();
            return refused.userMessage();
        }
        ADD_FAILURE() << "the row of " << qPrintable(table.name()) << " was stored";
        return {};
    }

    static std::unique_ptr<Table> openTable(qel::db::Connection& connection, const QString& name)
    {
        auto table = std::make_unique<Table>(connection, *schema::findTable(name));
        table->open();
        return table;
    }

    qel::test::DataSetFixture set{GetParam()};
    qel::db::Connection db;
    std::unique_ptr<TDM> dm;
};

bool holdsOwnerKey(const qel::db::TableDef& table, const QString& field)
{
    const auto* found = table.field(field);
    return found && found->type != qel::db::FieldType::AutoInc;
}

// A change of a row of `table`: a field that is no key of whose the row is or what it hangs on,
// nor a name the refusal reads, its value as stored and as changed.
struct Change {
    QString field;
    QVariant stored, changed;
};
std::optional<Change> changeOf(const qel::db::TableDef& table)
{
    const QStringList kept{IndivIdField, FamilyIdField, QStringLiteral("Con ID Num"), schema::FamilyNameField,
                           schema::LastNameField, schema::FirstNameField, schema::GoesByField};
    for (const qel::db::FieldDef& field : table.fields) {
        if (kept.contains(field.name))
            continue;
        switch (field.type) {
        case qel::db::FieldType::Text:
        case qel::db::FieldType::Memo: return Change{field.name, QStringLiteral("Kept"), QStringLiteral("Changed")};
        case qel::db::FieldType::Int16:
        case qel::db::FieldType::Int32: return Change{field.name, 3, 7};
        default: break;
        }
    }
    return std::nullopt;
}

TEST_P(StoreRulesTest, ARowOfAPersonOrHouseholdDeletedSinceTheWindowShowedItIsRefusedAndTheListDropsThem)
{
    enum class Road { Added, Changed };
    QStringList covered;
    qint32 next = 100;
    for (const qel::db::TableDef& def : schema::dataSetTables()) {
        const bool ofPerson = holdsOwnerKey(def, IndivIdField);
        if (def.name == QLatin1String("Archive") || schema::isEDirTable(def.name)
            || (!ofPerson && !holdsOwnerKey(def, FamilyIdField)))
            continue;
        covered << def.name;
        const auto change = changeOf(def);
        ASSERT_TRUE(change) << qPrintable(def.name);
        const auto& [changedField, storedValue, changedValue] = *change;
        for (const Road road : {Road::Added, Road::Changed}) {
            SCOPED_TRACE(def.name.toStdString() + (road == Road::Added ? " added" : " changed"));
            // Another desk adds Linda Anderson (or the Foster household); the window shows her and
            // begins a row of hers, or changes one stored while she was on file.
            const qint32 owner = ++next;
            if (ofPerson)
                set.execAtOtherDesk(QStringLiteral("INSERT INTO \"Individuals\" (\"Indiv ID Num\", \"Family ID Num\", \"First Name\", "
                                    "\"Goes By\", \"Last Name\") VALUES (?, 1, ?, ?, ?)"),
                                    {owner, QStringLiteral("Linda"), QStringLiteral("Linda"), QStringLiteral("Anderson")});
            else
                set.execAtOtherDesk(QStringLiteral("INSERT INTO \"FamilyRecords\" (\"Family ID Num\", \"Family Name\") VALUES (?, ?)"),
                                    {owner, QStringLiteral("Foster")});
            const QString ownerTable = ofPerson ? schema::PersonTable : schema::FamilyTable;
            const QString key = ofPerson ? IndivIdField : FamilyIdField;
            auto shown = openTable(db, ownerTable);
            ASSERT_TRUE(shown->locate({key}, {owner}));
            auto rows = openTable(db, def.name);
            rows->setMasterLink(*shown, key);
            rows->append();
            if (def.field(QStringLiteral("Con ID Num")) && def.name != schema::GiftsTable)
                rows->setValue(QStringLiteral("Con ID Num"), 1);
            if (road == Road::Changed) {
                rows->setValue(changedField, storedValue);
                rows->post();
            }
            const int before = count(def.name);
            // Meanwhile the other desk deletes her; the rows kept with her stay.
            set.execAtOtherDesk(QStringLiteral("DELETE FROM \"%1\" WHERE \"%2\" = ?").arg(ownerTable, key), {owner});
            if (road == Road::Changed) {
                rows->edit();
                rows->setValue(changedField, changedValue);
            }

            EXPECT_EQ(refusalOf(*rows), (ofPerson ? QStringLiteral("Linda Anderson") : QStringLiteral("Foster"))
                                            + QStringLiteral(" is no longer on file: deleted at another workstation"));
            EXPECT_EQ(count(def.name), before);
            EXPECT_EQ(count(def.name, QStringLiteral("\"%1\" = ?").arg(changedField), {changedValue}), 0);
            // The names list was read again without her.
            EXPECT_FALSE(shown->locate({key}, {owner}));
        }
    }
    for (const char* table : {"ContribRecords", "ContribSplits", "ContribPledges", "Attendance", "Learning", "QuickList",
                              "Offices", "NomComMembers", "Individuals", "PictorialDirectoryInfo"})
        EXPECT_TRUE(covered.contains(QString::fromLatin1(table))) << table;
}

TEST_P(StoreRulesTest, RowsKeptAfterTheirPersonWasDeletedMayGoToSomeoneOnFileOrBeDeletedButNotChange)
{
    // Gift 1 was kept when its giver was deleted; the archive keeps what is left of people.
    const qint32 giver = db.scalar(QStringLiteral("SELECT \"Indiv ID Num\" FROM \"ContribRecords\" WHERE \"Con ID Num\" = 1")).toInt();
    set.execAtOtherDesk(QStringLiteral("INSERT INTO \"Archive\" (\"Indiv ID Num\", \"First Name\", \"Goes By\", \"Last Name\") "
                        "VALUES (?, ?, ?, ?)"),
                        {giver, QStringLiteral("Robert"), QStringLiteral("Bob"), QStringLiteral("Anderson")});
    set.execAtOtherDesk(QStringLiteral("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?"), {giver});
    const auto stored = [&](const QString& field, qint32 gift) {
        return db.scalar(QStringLiteral("SELECT \"%1\" FROM \"ContribRecords\" WHERE \"Con ID Num\" = ?").arg(field), {gift});
    };
    auto gifts = openTable(db, schema::GiftsTable);
    ASSERT_TRUE(gifts->locate({QStringLiteral("Con ID Num")}, {1}));

    // Changed: refused, named by the archive when nothing shows the giver.
    gifts->edit();
    gifts->setValue(QStringLiteral("Check Number"), QStringLiteral("1042"));
    EXPECT_EQ(refusalOf(*gifts), QStringLiteral("Bob Anderson is no longer on file: deleted at another workstation"));
    EXPECT_EQ(stored(QStringLiteral("Check Number"), 1).toString(), QStringLiteral("1001"));

    // Moved to a person another desk deleted: refused.
    set.execAtOtherDesk(QStringLiteral("INSERT INTO \"Archive\" (\"Indiv ID Num\", \"First Name\", \"Goes By\", \"Last Name\") "
                        "VALUES (?, ?, ?, ?)"),
                        {5, QStringLiteral("James"), QStringLiteral("Jim"), QStringLiteral("Baker")});
    set.execAtOtherDesk(QStringLiteral("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?"), {5});
    gifts->edit();
    gifts->setValue(IndivIdField, 5);
    EXPECT_EQ(refusalOf(*gifts), QStringLiteral("Jim Baker is no longer on file: deleted at another workstation"));
    EXPECT_EQ(stored(IndivIdField, 1).toInt(), giver);

    // Moved to someone on file, with a change beside it: stored, and theirs to change from then on.
    gifts->edit();
    gifts->setValue(IndivIdField, Mary);
    gifts->setValue(QStringLiteral("Check Number"), QStringLiteral("1042"));
    gifts->post();
    EXPECT_EQ(stored(IndivIdField, 1).toInt(), Mary);
    EXPECT_EQ(stored(QStringLiteral("Check Number"), 1).toString(), QStringLiteral("1042"));

    // A kept row of someone gone (the gift's splits still name its old giver) may be deleted.
    auto splits = openTable(db, schema::SplitsTable);
    ASSERT_TRUE(splits->locate({QStringLiteral("Con ID Num")}, {1}));
    ASSERT_EQ(splits->value(IndivIdField).toInt(), giver);
    splits->deleteRecord();
    EXPECT_EQ(count(schema::SplitsTable, QStringLiteral("\"Con ID Num\" = 1")), 1);

    // Rows that name no one (a hot-list entry of an outsider) are not asked about.
    auto hotList = openTable(db, QStringLiteral("HotList"));
    hotList->append();
    hotList->setValue(QStringLiteral("Name"), QStringLiteral("Plumber"));
    hotList->post();
    EXPECT_EQ(count(QStringLiteral("HotList"), QStringLiteral("\"Name\" = ?"), {QStringLiteral("Plumber")}), 1);
}

TEST_P(StoreRulesTest, OldDataComesInAsItWasKept)
{
    set.execAtOtherDesk(QStringLiteral("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?"), {Mary});
    Program().ActiveModule = amImport;
    const int before = count(QStringLiteral("Attendance"), QStringLiteral("\"Indiv ID Num\" = ?"), {Mary});
    auto attendance = openTable(db, QStringLiteral("Attendance"));
    attendance->append();
    attendance->setValue(IndivIdField, Mary);
    attendance->setValue(schema::EventDateField, QDate(2009, 3, 15));
    attendance->setValue(QStringLiteral("Event"), QStringLiteral("Church"));
    attendance->post();
    EXPECT_EQ(count(QStringLiteral("Attendance"), QStringLiteral("\"Indiv ID Num\" = ?"), {Mary}), before + 1);
}

// One row where the data holds one: a key, and a row of it written through a cursor.
struct RepeatCase {
    const char* table;
    const char* component; // the data module's cursor on it
    QList<std::pair<QString, QVariant>> key; // the texts take the spellings below
    QString textField;
    QString refusalStart;
};

TEST_P(StoreRulesTest, ARepeatOfAKeyIsRefusedWhicheverSpellingOrCursorWritesIt)
{
    const RepeatCase cases[] = {
        {"Attendance", "tbAttendance", {{schema::EventDateField, QDate(2009, 3, 15)}}, QStringLiteral("Event"),
         QStringLiteral("Mary Anderson is already marked present for ")},
        {"QuickList", "tbQL", {}, QStringLiteral("QLCat"), QStringLiteral("Mary Anderson is already in the quick-list category ")},
        {"Learning", "tbLearning", {{QStringLiteral("Experience"), QStringLiteral("Membership Class")}}, QStringLiteral("Topic"),
         QStringLiteral("Mary Anderson is already marked for Membership Class: ")},
    };
    const QString spellings[] = {QStringLiteral("Church"), QStringLiteral("CHURCH"), QStringLiteral("church "),
                                 QStringLiteral("Church\t")};
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        auto own = openTable(db, table);
        Table& module = *dm->findChild<Table*>(QString::fromLatin1(c.component));
        module.open();
        const int before = count(table, QStringLiteral("\"Indiv ID Num\" = ?"), {Mary});
        const auto write = [&](Table& cursor, const QString& text) {
            cursor.append();
            cursor.setValue(IndivIdField, Mary);
            for (const auto& [field, value] : c.key)
                cursor.setValue(field, value);
            cursor.setValue(c.textField, text);
        };
        write(*own, spellings[0]);
        own->post();
        for (const QString& spelling : spellings)
            for (Table* cursor : {&module, own.get()}) {
                SCOPED_TRACE(spelling.toStdString() + " " + cursor->objectName().toStdString());
                write(*cursor, spelling);
                EXPECT_TRUE(refusalOf(*cursor).startsWith(c.refusalStart));
            }
        EXPECT_EQ(count(table, QStringLiteral("\"Indiv ID Num\" = ?"), {Mary}), before + 1);

        // Another text is another row; a row moved onto the key is refused as well.
        write(module, QStringLiteral("Men's Breakfast"));
        module.post();
        own->refresh();
        ASSERT_TRUE(own->locate({IndivIdField, c.textField}, {Mary, QStringLiteral("Men's Breakfast")}));
        own->edit();
        own->setValue(c.textField, QStringLiteral(" church"));
        EXPECT_TRUE(refusalOf(*own).startsWith(c.refusalStart));
        EXPECT_EQ(count(table, QStringLiteral("\"Indiv ID Num\" = ?"), {Mary}), before + 2);
    }
}

TEST_P(StoreRulesTest, RepeatsAnOlderSetHoldsOpenAndTheirOtherFieldsMayChange)
{
    for (int i = 0; i < 2; ++i)
        set.execAtOtherDesk(QStringLiteral("INSERT INTO \"QuickList\" (\"Indiv ID Num\", \"Family ID Num\", \"QLCat\", \"QLName\") "
                            "VALUES (?, 1, ?, ?)"),
                            {Mary, QStringLiteral("Choir"), QStringLiteral("Anderson, Mary")});
    auto quickList = openTable(db, QStringLiteral("QuickList"));
    ASSERT_TRUE(quickList->locate({IndivIdField}, {Mary}));
    quickList->edit();
    quickList->setValue(QStringLiteral("QLName"), QStringLiteral("Anderson, Mary Ann"));
    quickList->post();
    EXPECT_EQ(count(QStringLiteral("QuickList"), QStringLiteral("\"QLName\" = ?"), {QStringLiteral("Anderson, Mary Ann")}), 1);
}

QEL_ON_EVERY_BACKEND(StoreRulesTest);

// A write for someone a list chose: the rules' refusals come back as words, a person gone and
// every other failure go on up (a failure beyond the rules kept instead, where asked).
TEST(RefusalOfWriteTest, TheRulesRefusalsComeBackAndTheRestGoesOnUp)
{
    enum class Ends { Stored, Refused, GoneOnUp, Thrown, Kept };
    struct Case {
        const char* name;
        std::function<void()> write;
        bool keepFailure;
        Ends ends;
        QString words; // the refusal returned, or the message of what was thrown or kept
    };
    const QString listed = QStringLiteral("Mary Anderson is listed already.");
    const QString gone = QStringLiteral("Mary Anderson is no longer on file: deleted at another workstation");
    const QString broke = QStringLiteral("The network connection broke.");
    const auto refuse = [&] { throw qel::db::ValidationError(listed); };
    const auto goneWrite = [&] { throw OwnerGoneError(gone); };
    const auto breakWrite = [&] { throw qel::db::DatabaseError(broke, QStringLiteral("08006")); };
    const std::vector<Case> cases = {
        {"stored", [] {}, false, Ends::Stored, {}},
        {"refused by a rule", refuse, false, Ends::Refused, listed},
        {"refused by a rule, failures kept", refuse, true, Ends::Refused, listed},
        {"person gone", goneWrite, false, Ends::GoneOnUp, gone},
        {"person gone, failures kept", goneWrite, true, Ends::GoneOnUp, gone},
        {"statement failed", breakWrite, false, Ends::Thrown, broke},
        {"statement failed, failures kept", breakWrite, true, Ends::Kept, broke},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::exception_ptr failure;
        std::optional<QString> refusal;
        QString thrown;
        bool threwGone = false;
        try {
            refusal = RefusalOfWrite(c.write, c.keepFailure ? &failure : nullptr);
        } catch (const OwnerGoneError& e) {
            threwGone = true;
            thrown = e.userMessage();
        } catch (const qel::db::Error& e) {
            thrown = e.userMessage();
        }
        EXPECT_EQ(refusal.value_or(QString()), c.ends == Ends::Refused ? c.words : QString());
        EXPECT_EQ(thrown, c.ends == Ends::Thrown || c.ends == Ends::GoneOnUp ? c.words : QString());
        EXPECT_EQ(threwGone, c.ends == Ends::GoneOnUp);
        EXPECT_EQ(bool(failure), c.ends == Ends::Kept);
        if (failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const qel::db::DatabaseError& e) {
                EXPECT_EQ(e.userMessage(), c.words);
            }
        }
    }
}

} // namespace
