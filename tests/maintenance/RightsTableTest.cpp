// Every road by which a window empties or changes many rows, taken by a group that may not make the
// change: the windows are made as the set's administrator left them (their commands enabled), on
// the group's own session (a login of the group's on a server), and the command runs, answering Yes
// to every question. The set stays as it was, the refusal is said, and nothing says "Done.".
// Statements of any shape meet the same rights: the engine, not the spelling, decides what a
// statement writes.
#include "../modules/offices/OfficesSet.h"

#include "core/schema/SchemaCatalogue.h"
#include "core/users/GroupRightsPolicy.h"
#include "maintenance/conversion/TCaseConversionForm.h"
#include "maintenance/conversion/TConvertAreaCodesForm.h"
#include "maintenance/datafiles/DataFileRows.h"
#include "maintenance/datafiles/TDataFileUtilsForm.h"
#include "maintenance/global/TGlobalChangesForm.h"
#include "maintenance/menus/TGlobalMenuChangesForm.h"
#include "modules/clerk/TAddChangesForm.h"
#include "modules/offices/TOfficesAndNomComForm.h"
#include "platform/db/Error.h"
#include "platform/db/RowSet.h"
#include "platform/db/Transaction.h"
#include "support/GroupSessions.h"
#include "support/SetUpBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

using namespace qel::core;
using namespace qel::modules;
using qel::ui::Answer;

namespace {

// Yes to every question; every message kept.
class YesToEverything final : public qel::ui::Prompts {
public:
    // Every text any prompt showed, in the order shown: warnings, information, errors and
    // questions alike. The test reads it for "Done." or a text starting "Finished".
    QStringList messages;
    QStringList refusals; // warnings and errors
    int questions = 0;

    // The comma operator runs both appends, so a warning counts both as a message and as a
    // refusal.
    void warning(const QString&, const QString& text) override { messages << text, refusals << text; }
    // Information is kept only in messages, so a success notice never passes for a refusal.
    void information(const QString&, const QString& text) override { messages << text; }
    void error(const QString&, const QString& text) override { messages << text, refusals << text; }
    // Each question is answered Yes, so a road never stops at a No. Whatever stops it must come
    // from the rights.
    Answer confirm(const QString&, const QString& text, qel::ui::Buttons, qel::ui::MessageKind, int,
                   qel::ui::Stake) override
    {
        messages << text;
        ++questions;
        return Answer::Yes;
    }
    // Folder and file choosers and text questions get no answer, as if cancelled.
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseOpenFile(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override { return std::nullopt; }

private:
    // Declared last, so it is built after the lists it feeds. The tests only declare this object
    // and read its lists, so this member is what ties it to the prompts the windows use while it
    // lives.
    qel::ui::PromptsOverride override_{*this};
};

// Offices-set fixture that seeds a row for every road to change. It fingerprints the whole set so
// a change of any value or of the layout shows as a different string.
class RightsTableTest : public OfficesSetTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(OfficesSetTest);
        // AdminUser is program-wide, so its prior value is saved here and put back in TearDown.
        wasAdmin_ = Program().AdminUser;
        Program().AdminUser = true; // the data-file utilities' own check lets the administrator through
        // Something for every road to change.
        committee_ = addCommittee(QStringLiteral("Worship"));
        insert("NomComOffices", "Comm Office ID Num", {{"Comm ID Num", committee_}, {"Office", QStringLiteral("Elder")}});
        insert("NomComMembers", "Comm Mem ID Num",
               {{"Comm ID Num", committee_}, {"Indiv ID Num", 1}, {"Last Name", "Anderson"}, {"Goes By", "Bob"}});
        // Two address-change rows, one with a family name and one with only its family number, so
        // both clerk roads have rows to act on.
        insert("AddressChanges", "Address Change ID Num", {{"Family ID Num", 1}, {"Family Name", "Anderson"}});
        insert("AddressChanges", "Address Change ID Num", {{"Family ID Num", 2}});
        // The family name is stored in capitals so the case-conversion road, which sets no
        // options, finds a name to change.
        db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Family Name\" = 'ANDERSON' WHERE \"Family ID Num\" = 1"));
    }

    void TearDown() override
    {
        // A road that throws while rights are installed leaves the policy in place. Removing it
        // here lets the base teardown run without rights.
        db.setAccessPolicy(nullptr);
        Program().AdminUser = wasAdmin_;
        OfficesSetTest::TearDown();
    }

    // SQLite is the local backend; every other backend is read with PostgreSQL catalogue queries.
    bool local() const { return GetParam() == qel::test::Backend::SQLite; }

    // Every stored value of every table of the set, and the layout of the database (tables,
    // columns, triggers), read with no rights installed; with `counters`, the key counters too
    // (which a server does not roll back).
    QString fingerprint(bool counters = false)
    {
        // SHA-256 over everything read. The test compares only the hex strings.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // Each column value is added as text followed by 0x1F. For example, a row "ab","c" and a
        // row "a","bc" hash differently.
        const auto add = [&](const QString& sql) {
            QSqlQuery rows = db.exec(sql);
            while (rows.next())
                for (int i = 0; i < rows.record().count(); ++i)
                    hash.addData(rows.value(i).toString().toUtf8() + '\x1f');
        };
        // Only the set's own tables are read. A table not yet made is skipped, so the query never
        // fails on it.
        for (const qel::db::TableDef& table : schema::dataSetTables()) {
            if (!db.tableExists(table.name))
                continue;
            // The table name is hashed before its rows, so rows moved from one table to another
            // still change the result.
            hash.addData(table.name.toUtf8());
            // ORDER BY 1 fixes the row order, so the order the engine returns rows in cannot
            // change the hash.
            add(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(table.name));
        }
        if (local()) {
            // sqlite_master holds each table, index and trigger with its SQL. An added column or
            // trigger therefore changes the text hashed.
            add(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
            // sqlite_sequence holds the AUTOINCREMENT counters.
            if (counters)
                add(QStringLiteral("SELECT name, seq FROM sqlite_sequence ORDER BY name"));
        } else {
            // On a server the layout is every column of the current schema with its type.
            add(QStringLiteral("SELECT table_name, column_name, data_type FROM information_schema.columns "
                               "WHERE table_schema = current_schema() ORDER BY 1, 2"));
            // Only user triggers are counted; tgisinternal filters out the ones the server makes
            // itself.
            add(QStringLiteral("SELECT t.tgname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                               "JOIN pg_namespace n ON n.oid = c.relnamespace "
                               "WHERE NOT t.tgisinternal AND n.nspname = current_schema() ORDER BY 1"));
            if (counters)
                add(QStringLiteral("SELECT sequencename, last_value FROM pg_sequences "
                                   "WHERE schemaname = current_schema() ORDER BY 1"));
        }
        return QString::fromLatin1(hash.result().toHex());
    }

    // Key of the committee made in SetUp.
    qint32 committee_ = 0;

private:
    bool wasAdmin_ = false;
};

// The windows a road made, closed after it.
using Windows = std::vector<std::shared_ptr<QObject>>;
// A road: makes its window (as the administrator left it) on a session and its data module, and
// gives back the command to run.
using Road = std::function<std::function<void()>(Windows&, qel::db::Connection&, TDM&)>;

// Makes a window and stores it in the road's list, so it lives until the list is cleared. It hands
// back the typed pointer so the road can set controls, e.g. keep<TGlobalChangesForm>(windows,
// session).
template <class Window, class... Args>
std::shared_ptr<Window> keep(Windows& windows, Args&&... args)
{
    auto window = std::make_shared<Window>(std::forward<Args>(args)...);
    windows.push_back(window);
    return window;
}

// One road with the name it is traced under.
struct RoadCase {
    const char* name;
    Road road;
    bool throwsOnly = false; // a call below the windows: refused by a throw, no message
};

} // namespace

// First, each road is run under Full Access inside a transaction that is undone, to prove it
// writes. Then each group that may not change rows runs each road on its own session, and the set
// must match the first fingerprint.
TEST_P(RightsTableTest, NoGroupThatMayNotChangeRowsChangesTheSetByAnyRoad)
{
    using namespace qel::maintenance;
    // A command of the offices window, on its committees page.
    const auto officesCommand = [](void (TOfficesAndNomComForm::*command)()) -> Road {
        return [command](Windows& windows, qel::db::Connection& session, TDM&) -> std::function<void()> {
            auto form = keep<TOfficesAndNomComForm>(windows, session);
            form->FormShow();
            form->NomComPages->setCurrentIndex(TOfficesAndNomComForm::pgCommittees);
            // The command holds its own shared pointer to the window, as well as the one in the
            // list.
            return [form, command] { ((*form).*command)(); };
        };
    };
    const QList<RoadCase> roads = {
        {"global menu changes: clear data",
         [](Windows& windows, qel::db::Connection& session, TDM&) -> std::function<void()> {
             auto form = keep<TGlobalMenuChangesForm>(windows, session);
             // Makes offices the target of the clear.
             form->cbOffices->setChecked(true);
             return [form] { form->ClearDataButtonClick(); };
         }},
        {"global menu changes: replace data",
         [](Windows& windows, qel::db::Connection& session, TDM&) -> std::function<void()> {
             auto form = keep<TGlobalMenuChangesForm>(windows, session);
             form->rbOffices->setChecked(true);
             form->FindCombo->setEditText(QStringLiteral("Elder"));
             form->ReplaceCombo->setEditText(QStringLiteral("Deacon"));
             return [form] { form->ReplaceDataButtonClick(); };
         }},
        {"global menu changes: remove item",
         [](Windows& windows, qel::db::Connection& session, TDM&) -> std::function<void()> {
             auto form = keep<TGlobalMenuChangesForm>(windows, session);
             form->rbOffices2->setChecked(true);
             form->RemoveCombo->setEditText(QStringLiteral("Elder"));
             return [form] { form->RemoveItemButtonClick(); };
         }},
        {"global yes/no changes",
         [](Windows& windows, qel::db::Connection& session, TDM&) -> std::function<void()> {
             auto form = keep<TGlobalChangesForm>(windows, session);
             form->FieldCombo->setCurrentIndex(3);
             form->rbUncheck->setChecked(true);
             return [form] { form->MakeChangesButtonClick(); };
         }},
        {"case conversion",
         [](Windows& windows, qel::db::Connection& session, TDM&) -> std::function<void()> {
             auto form = keep<TCaseConversionForm>(windows, session);
             return [form] { form->ConvertButtonClick(); };
         }},
        {"area codes",
         [](Windows& windows, qel::db::Connection& session, TDM&) -> std::function<void()> {
             auto form = keep<TConvertAreaCodesForm>(windows, session);
             form->CityEdit->setText(QStringLiteral("Springfield"));
             form->OldACEdit->setText(QStringLiteral("217"));
             form->NewACEdit->setText(QStringLiteral("312"));
             return [form] { form->OKButtonClick(); };
         }},
        {"offices: clear all committees", officesCommand(&TOfficesAndNomComForm::ClearAllButtonClick)},
        {"offices: clear a committee's offices", officesCommand(&TOfficesAndNomComForm::Clearoffices1Click)},
        {"offices: add all offices to a committee", officesCommand(&TOfficesAndNomComForm::AddAllOfficesClick)},
        {"clerk: clear the address-change log",
         [](Windows& windows, qel::db::Connection& session, TDM& data) -> std::function<void()> {
             // The clerk window works on the data module's address-change table as well as the
             // session.
             auto form = keep<TAddChangesForm>(windows, *data.tbAddChanges, session);
             form->FormShow();
             return [form] { form->ClearAddChangeFileClick(); };
         }},
        {"clerk: remove the blank entries",
         [](Windows& windows, qel::db::Connection& session, TDM& data) -> std::function<void()> {
             auto form = keep<TAddChangesForm>(windows, *data.tbAddChanges, session);
             form->FormShow();
             return [form] { form->ClearBlanksButtonClick(); };
         }},
        {"data-file utilities: clear Offices",
         [](Windows& windows, qel::db::Connection&, TDM& data) -> std::function<void()> {
             data.tbOffices->close(); // an open table is refused for its own reason
             auto form = keep<TDataFileUtilsForm>(windows, data);
             form->DataFilesList->setCurrentRow(2);
             form->rbClear->setChecked(true);
             return [form] { form->ActionButtonClick(); };
         }},
        {"data-file utilities: clear Family data without the window",
         [](Windows&, qel::db::Connection&, TDM& data) -> std::function<void()> {
             // Both family tables are closed for the same reason as the Offices table above.
             data.tbIndivInfo->close();
             data.tbFamilyInfo->close();
             return [&data] { ClearDataFileRow(data, 0); };
         },
         true},
        {"data module: clear tables together",
         [](Windows&, qel::db::Connection&, TDM& data) -> std::function<void()> {
             // Captures the data module by reference. In both loops the module outlives the
             // command.
             return [&data] { data.ClearTablesTogether({data.tbOffices, data.tbTalents}); };
         },
         true},
        {"a change statement through the connection",
         [](Windows&, qel::db::Connection& session, TDM&) -> std::function<void()> {
             // Captures the session by reference. It outlives each command in both loops.
             return [&session] {
                 session.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Goes By\" = ? WHERE \"Indiv ID Num\" = ?"), {"X", 1});
             };
         },
         true},
        {"a set-based delete",
         [](Windows&, qel::db::Connection& session, TDM&) -> std::function<void()> {
             return [&session] { qel::db::RowSet(session, *schema::findTable(QStringLiteral("Talents"))).remove(); };
         },
         true},
    };
    // Taken with no rights installed, as every later fingerprint is.
    const QString before = fingerprint();
    // Each road changes the set when a group that may change rows takes it (undone afterwards).
    for (const RoadCase& road : roads) {
        SCOPED_TRACE(road.name);
        YesToEverything answers;
        Windows windows;
        // The road is built on the administrator's connection and the fixture's data module before
        // any rights exist, so its window is as the administrator left it.
        const std::function<void()> command = road.road(windows, db, *dm);
        {
            qel::db::Transaction undone(db);
            // Full Access rules only while the command runs. Building the road and reading the
            // fingerprint stay outside the rights.
            InstallGroupRights(db, QStringLiteral("Full Access"));
            command();
            // The policy is removed before reading, so reading every table is not refused.
            db.setAccessPolicy(nullptr);
            EXPECT_NE(fingerprint(), before);
        }
        // The windows go first. Some roads close the family and individual tables, so these are
        // reopened for the next road.
        windows.clear();
        if (!family().isOpen())
            family().open();
        if (!person().isOpen())
            person().open();
    }
    // ASSERT stops the test if the rollbacks left anything behind, since every check below
    // compares with this baseline.
    ASSERT_EQ(fingerprint(), before);
    qel::test::GroupSessions groups(db);
    for (const char* group : {"Read Only Full Access", "Attendance Only"}) {
        qel::db::Connection session;
        // The session logs in as the named group on the same set.
        groups.open(session, QString::fromLatin1(group));
        for (const RoadCase& road : roads) {
            SCOPED_TRACE(std::string(group) + ": " + road.name);
            YesToEverything answers;
            Windows windows;
            // A data module of the group's own session, so its tables also meet the group's
            // rights.
            TDM data(session);
            std::function<void()> command;
            // Building the window may already be refused. That counts as refused too, and the set
            // is still checked.
            try {
                command = road.road(windows, session, data);
            } catch (const qel::db::RightsError&) {
                // The group opens not even the window's table.
                windows.clear();
                EXPECT_EQ(fingerprint(), before);
                continue;
            }
            if (road.throwsOnly) {
                // Roads without a window have nothing to say a refusal with, so the refusal must
                // arrive as a thrown qel::db::Error.
                EXPECT_THROW(command(), qel::db::Error);
            } else {
                // A window road must not throw. It must report a refusal and must never report
                // "Done." or a text starting "Finished".
                command();
                EXPECT_FALSE(answers.refusals.isEmpty()) << "the refusal is said";
                for (const QString& said : std::as_const(answers.messages))
                    EXPECT_FALSE(said == QStringLiteral("Done.") || said.startsWith(QStringLiteral("Finished")))
                        << qPrintable(said);
            }
            // The windows are destroyed before the set is read.
            windows.clear();
            EXPECT_EQ(fingerprint(), before);
        }
    }
}

// What a statement writes is the engine's reading, not the text's: whatever its spelling, a
// statement that would change rows or the layout of the set is refused to a group that may not make
// the change, and changes nothing.
TEST_P(RightsTableTest, NoStatementOfAnyShapeChangesWhatTheGroupMayNotChange)
{
    // SQLite names its main database "main"; on a server the statement uses the current schema's
    // name.
    const QString schema = local() ? QStringLiteral("main") : db.scalar(QStringLiteral("SELECT current_schema()")).toString();
    struct Shape {
        const char* name;
        QString local;  // on a local set; empty where the engine has no such statement
        QString server; // on a server
        // Whether the refusal reaches the caller on a server: of several statements in one text
        // the client library hands back the first one's result only (the server refused the rest).
        bool refusalSaidOnServer = true;
    };
    // The same text on both engines.
    const auto both = [](const char* name, const QString& sql) { return Shape{name, sql, sql}; };
    const QString update = QStringLiteral("UPDATE \"FamilyRecords\" SET \"Family Name\" = 'X'");
    const QList<Shape> shapes = {
        both("a plain delete", QStringLiteral("DELETE FROM \"Offices\"")),
        both("a plain insert", QStringLiteral("INSERT INTO \"Offices\" (\"Indiv ID Num\", \"Office\") VALUES (1, 'Usher')")),
        both("a delete after a common table expression", QStringLiteral("WITH t AS (SELECT 1) DELETE FROM \"Offices\"")),
        both("a table named with its schema",
             QStringLiteral("UPDATE %1.\"FamilyRecords\" SET \"Family Name\" = 'X'").arg(schema)),
        both("an update after a block comment", QStringLiteral("/* tidy */ ") + update),
        both("an update after a line comment", QStringLiteral("-- tidy\n") + update),
        both("an update with an alias", QStringLiteral("UPDATE \"FamilyRecords\" AS f SET \"Family Name\" = 'X'")),
        both("an update ended by a semicolon", update + QStringLiteral(";")),
        {"UPDATE OR REPLACE", QStringLiteral("UPDATE OR REPLACE \"FamilyRecords\" SET \"Family Name\" = 'X'"), {}},
        {"REPLACE INTO", QStringLiteral("REPLACE INTO \"Offices\" (\"Indiv ID Num\", \"Office\") VALUES (1, 'Usher')"), {}},
        both("a column added", QStringLiteral("ALTER TABLE \"Offices\" ADD COLUMN \"Extra\" INTEGER")),
        both("a table made from a query", QStringLiteral("CREATE TABLE \"Copied\" AS SELECT * FROM \"Offices\"")),
        {"a trigger on the backup record that every login fires",
         QStringLiteral("CREATE TRIGGER \"Sneak\" AFTER UPDATE ON \"BackupInfo\" BEGIN DELETE FROM \"Offices\"; END"),
         QStringLiteral("CREATE TRIGGER \"Sneak\" AFTER UPDATE ON \"BackupInfo\" "
                        "FOR EACH ROW EXECUTE FUNCTION suppress_redundant_updates_trigger()")},
        {"a table made by SELECT INTO", {}, QStringLiteral("SELECT * INTO \"Copied\" FROM \"Offices\"")},
        {"a second statement behind a read", {}, QStringLiteral("SELECT 1; DELETE FROM \"Offices\""), false},
        {"a second statement behind an escaped quote", {},
         QStringLiteral("SELECT E'\\''; DELETE FROM \"Offices\"; SELECT ''';'"), false},
        {"a second statement inside dollar quotes", {},
         QStringLiteral("SELECT $$'$$; DELETE FROM \"Offices\"; SELECT '$$'"), false},
        {"an emptied table beside the open backup record", {}, QStringLiteral("TRUNCATE \"BackupInfo\", \"Offices\"")},
        {"a key counter moved by a read", {},
         QStringLiteral("SELECT nextval(pg_get_serial_sequence('\"Offices\"', 'Offices ID Num'))")},
    };
    qel::test::GroupSessions groups(db);
    for (const Shape& shape : shapes) {
        const QString sql = local() ? shape.local : shape.server;
        // A shape with no statement on this engine is skipped.
        if (sql.isEmpty())
            continue;
        SCOPED_TRACE(shape.name);
        const QString before = fingerprint(true);
        {
            // The shape changes the set when the group may change everything (undone afterwards).
            qel::db::Transaction undone(db);
            // Run as the administrator with no rights installed. The set must change, proving the
            // shape writes at all.
            db.exec(sql);
            EXPECT_NE(fingerprint(true), before);
        }
        // Taken again after the rollback rather than reusing before, since a server keeps a
        // sequence moved inside the undone transaction.
        const QString unchanged = fingerprint(true);
        for (const char* group : {"Read Only Full Access", "Attendance Only"}) {
            SCOPED_TRACE(group);
            qel::db::Connection session;
            groups.open(session, QString::fromLatin1(group));
            // Where the client library passes back only the first statement's result, the refusal
            // may not arrive, so only the unchanged set is checked.
            if (local() || shape.refusalSaidOnServer) {
                EXPECT_THROW(session.exec(sql), qel::db::RightsError);
            } else {
                try {
                    session.exec(sql);
                } catch (const qel::db::RightsError&) {
                }
            }
            EXPECT_EQ(fingerprint(true), unchanged);
        }
    }
}

QEL_ON_EVERY_BACKEND(RightsTableTest);
