#include "printing/outputs/EDirectoryExport.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "core/ProgramState.h"
#include "core/schema/SchemaAreas.h"
#include "platform/db/Dialect.h"
#include "platform/zip/ZipArchive.h"

#include "../PrintRunTest.h"
#include "EDirArchiveDatabase.h"
#include "platform/db/Error.h"
#include "support/CraftedFiles.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace qel::core;
using namespace qel::printing;
using namespace qel::widgets;

namespace {

using Kind = qel::test::ScriptedPrompts::Kind;

// The print-names congregation: Tommy Smith left out of the directory, John's cell number and
// the Browns' home phone confidential, a talent of Karen's, the Smiths' picture as a file and the
// Browns' in the older picture field.
class EDirectoryExportTest : public PrintRunTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(PrintRunTest);
        data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Include in Directory\" = 1"));
        data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Include in Directory\" = 0 WHERE \"Indiv ID Num\" = ?"),
                     {data.tommy});
        data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Cell Confidential\" = 1 WHERE \"Indiv ID Num\" = ?"),
                     {data.john});
        data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Home Phone Confidential\" = 1 WHERE \"Family ID Num\" = ?"),
                     {data.browns});
        data.db.exec(QStringLiteral("INSERT INTO \"Talents\" (\"Indiv ID Num\", \"Talent\") VALUES (?, ?)"),
                     {data.karen, QStringLiteral("Piano")});
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(pictures.file(QStringLiteral("smith.jpg")), "JPG"));
        data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Pic File\" = ? WHERE \"Family ID Num\" = ?"),
                     {QStringLiteral("smith.jpg"), data.smiths});
        // The older field held what the picture was (a bitmap); a file may be a PNG.
        QBuffer bitmap(&olderPicture);
        bitmap.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&bitmap, "BMP"));
        data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Family Picture\" = ? WHERE \"Family ID Num\" = ?"),
                     {olderPicture, data.browns});
        ASSERT_TRUE(picture.save(pictures.file(QStringLiteral("lee.png")), "PNG"));
        data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Pic File\" = ? WHERE \"Family ID Num\" = ?"),
                     {QStringLiteral("lee.png"), data.lees});
        savedFolder = Program().PicturesFolder;
        Program().PicturesFolder = pictures.path() + QLatin1Char('/');
        savedMembers = Program().MembersPickList;
        Program().MembersPickList = {QStringLiteral("Member")};
        SetUserFieldCaptions();
        parms.setOutputForm(23);
    }
    void TearDown() override
    {
        Program().PicturesFolder = savedFolder;
        Program().MembersPickList = savedMembers;
    }

    PrintRequest request(bool markNonMembers = false) const
    {
        PrintRequest r = ListRequest(OutputForm::EDirectoryExport, parms, QString());
        r.choices.eDir.markNonMembers = markNonMembers;
        return r;
    }
    QString archive() const { return QDir(QString(Program().DataPath)).filePath(EDirArchiveName); }

    // JPEG bytes of the picture's size.
    static bool isJpegOf40By30(const QByteArray& bytes)
    {
        return bytes.startsWith("\xff\xd8\xff") && QImage::fromData(bytes, "JPG").size() == QSize(40, 30);
    }

    qel::test::TempFolder pictures;
    QByteArray olderPicture;
    QString savedFolder;
    QStringList savedMembers;
};

} // namespace

TEST_P(EDirectoryExportTest, TheArchiveHoldsOneDatabaseOfTheDeclaredTables)
{
    for (int list = 0; list < tPrintParms::EDirListCount; ++list)
        parms.setEDirList(list, true);
    // Something else of that name in the data folder stays out of the archive.
    ASSERT_TRUE(QFile(QDir(QString(Program().DataPath)).filePath(QStringLiteral("eDirNotes.txt"))).open(QIODevice::WriteOnly));
    ASSERT_EQ(driver.BeginPrinting(request()).kind, PrintOutcome::Kind::Exported);
    const QList<qel::zip::ZipEntry> entries = qel::zip::ZipArchive::list(archive());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().name, EDirDatabaseName);

    const ArchiveDatabase db(archive());
    EXPECT_EQ(db.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(db.value(QStringLiteral("PRAGMA encoding")).toString(), QStringLiteral("UTF-8"));
    for (const qel::db::TableDef& table : schema::eDirTables()) {
        SCOPED_TRACE(table.name.toStdString());
        QStringList names, types, declaredNames, declaredTypes;
        for (const QVariantList& column : db.rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table.name))) {
            names << column.at(1).toString();
            types << column.at(2).toString();
        }
        for (const qel::db::FieldDef& field : table.fields) {
            declaredNames << field.name;
            declaredTypes << qel::db::Dialect::sqlite().columnType(field).section(QLatin1Char(' '), 0, 0);
        }
        EXPECT_EQ(names, declaredNames);
        EXPECT_EQ(types, declaredTypes);
        QStringList indexes, declaredIndexes;
        for (const QVariantList& index : db.rows(
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = '%1' "
                                "AND name NOT LIKE 'sqlite_%' ORDER BY name").arg(table.name)))
            indexes << index.first().toString();
        for (const qel::db::IndexDef& index : table.indexes)
            declaredIndexes << table.name + QLatin1Char('.') + index.name;
        declaredIndexes.sort();
        EXPECT_EQ(indexes, declaredIndexes);
    }
    // The name orders need nothing but SQLite itself.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT \"Last Name\" FROM \"eDirIndividuals\" "
                                     "ORDER BY upper(\"Last Name\"), upper(\"Goes By\")")).size(), 13);
    EXPECT_EQ(db.rows(QStringLiteral("SELECT \"Indiv ID Num\", \"Talent\" FROM \"eDirTalents\"")),
              (QList<QVariantList>{{data.karen, QStringLiteral("Piano")}}));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT \"Use Offices\", \"Use Talents\", \"Use Activities\", \"Use User 1\", "
                                     "\"Use User 2\", \"User 1 Name\", \"User 2 Name\", \"Mark Non-Members\" "
                                     "FROM \"eDirSetup\"")),
              (QList<QVariantList>{{1, 1, 1, 1, 1, QStringLiteral("Ministry"), QStringLiteral("Skills"), 0}}));
}

// The archive goes to the data folder: the status panel says where, not only that it finished.
TEST_P(EDirectoryExportTest, AFinishedExportSaysWhereTheArchiveWent)
{
    struct LastStatus : PrintStatusDisplay {
        void setStatusText(const QString& text) override { shown = text; }
        QString shown;
    } status;
    PrintRunDriver told{data.db, status};
    told.hooks = driver.hooks;
    ASSERT_EQ(told.BeginPrinting(request()).kind, PrintOutcome::Kind::Exported);
    EXPECT_EQ(status.shown, QStringLiteral("  Saved to ") + QDir::toNativeSeparators(archive()));
}

TEST_P(EDirectoryExportTest, RowsKeepEachPersonsConfidentialityAndTheMembersList)
{
    parms.setOverridePhoneConfidentiality(true);
    parms.setEDirList(0, true);  // offices
    ASSERT_EQ(driver.BeginPrinting(request(true)).kind, PrintOutcome::Kind::Exported);
    {
        const ArchiveDatabase db(archive());
        // Every household its row, the two Youngs as well; Pat Young has no name line.
        EXPECT_EQ(db.rows(QStringLiteral("SELECT \"Family ID Num\", \"Family Name\", \"ChDir Name\", \"Address1\", "
                                         "\"City\", \"IntlAddress\", \"Home Phone\" FROM \"eDirFamilies\" "
                                         "ORDER BY \"Family ID Num\"")),
                  (QList<QVariantList>{
                      {data.smiths, "Smith", "John & Mary Smith", "14 Maple Ave", "Fairview", "", "(555) 123-4567"},
                      {data.browns, "Brown", "Robert Brown/Susan Jones", "2 Oak St", "Fairview", "", "(555) 444-5555"},
                      {data.lees, "Lee", "Alex & Samuel Lee", "9 Elm Ct", "Lakeside", "", "(444) 555-6666"},
                      {data.garcias, "Garcia", "Ana Garcia", "Calle Mayor 3", "", "", ""},
                      {data.whites, "White", "Bill & Karen White", "5 Birch Rd", "Fairview", "", "(555) 777-8888"},
                      {data.youngs, "Young", "", "1 Pine Way", "Fairview", "", ""},
                      {data.youngs2, "Young", "Chris Young", "7 Pine Way", "Fairview", "", ""}}));
        // A confidential number stays out even with the override; people left out of the
        // directory are not in it; "Member" by the members list.
        EXPECT_EQ(db.rows(QStringLiteral("SELECT \"Indiv ID Num\", \"Family Rank Order\", \"Work Phone\", \"Cell\", "
                                         "\"Member\" FROM \"eDirIndividuals\" WHERE \"Family ID Num\" IN (%1, %2) "
                                         "ORDER BY \"Indiv ID Num\"").arg(data.smiths).arg(data.browns)),
                  (QList<QVariantList>{{data.john, 1, "555-222-1000", "", 1},
                                       {data.mary, 2, "555-222-2000", "555-333-2000", 1},
                                       {data.robert, 1, "", "", 1},
                                       {data.susan, 2, "", "", 0}}));
        EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM \"eDirIndividuals\" WHERE \"Indiv ID Num\" = %1")
                               .arg(data.tommy)).toInt(), 0);
        EXPECT_EQ(db.rows(QStringLiteral("SELECT \"Indiv ID Num\", \"Office\" FROM \"eDirOffices\" ORDER BY 1")),
                  (QList<QVariantList>{{data.john, "Youth Choir"}, {data.mary, "Choir"}, {data.karen, "Choir"}}));
        EXPECT_FALSE(db.hasTable(QStringLiteral("eDirTalents")));
        EXPECT_EQ(db.value(QStringLiteral("SELECT \"Mark Non-Members\" FROM \"eDirSetup\"")).toInt(), 1);
        // The picture file's bytes, else the older picture field's; JPEG as they are, the others
        // made JPEG.
        const auto picture = [&db](qint32 family) {
            return db.value(QStringLiteral("SELECT \"Family Picture\" FROM \"eDirFamilies\" WHERE \"Family ID Num\" = %1")
                                .arg(family)).toByteArray();
        };
        EXPECT_EQ(picture(data.smiths), qel::test::readFile(pictures.file(QStringLiteral("smith.jpg"))));
        EXPECT_TRUE(isJpegOf40By30(picture(data.browns)));
        EXPECT_TRUE(isJpegOf40By30(picture(data.lees)));
    }

    // Again without the override and without lists: the Browns' home phone and the offices go.
    parms.setOverridePhoneConfidentiality(false);
    parms.setEDirList(0, false);
    Program().MembersPickList = {QStringLiteral("Visitor")};
    ASSERT_EQ(driver.BeginPrinting(request()).kind, PrintOutcome::Kind::Exported);
    const ArchiveDatabase db(archive());
    EXPECT_EQ(db.value(QStringLiteral("SELECT \"Home Phone\" FROM \"eDirFamilies\" WHERE \"Family ID Num\" = %1")
                           .arg(data.browns)).toString(), QString());
    EXPECT_EQ(db.value(QStringLiteral("SELECT \"Member\" FROM \"eDirIndividuals\" WHERE \"Indiv ID Num\" = %1")
                           .arg(data.susan)).toInt(), 1);
    for (const char* list : {"eDirOffices", "eDirTalents", "eDirActivities", "eDirUser1", "eDirUser2"})
        EXPECT_FALSE(db.hasTable(QLatin1String(list))) << list;
    EXPECT_EQ(db.rows(QStringLiteral("SELECT \"Use Offices\", \"Mark Non-Members\" FROM \"eDirSetup\"")),
              (QList<QVariantList>{{0, 0}}));
}

// A number longer than its column as the directory writes it keeps every digit, its extension
// written short, or in the stored form; a value that cannot be shortened so (a couple's long
// name line) is cut and named in the closing message.
TEST_P(EDirectoryExportTest, ANumberLongerThanItsColumnKeepsEveryDigitAndACutIsNamed)
{
    const struct {
        const char* table;
        const char* field;
        const char* key;
        qint32 id;
        const char* stored;
        const char* exported;
    } cases[] = {
        {"FamilyRecords", "Home Phone", "Family ID Num", data.smiths, "217-555-1234 ext. 12", "(217) 555-1234 x12"},
        {"FamilyRecords", "Home Phone", "Family ID Num", data.lees, "217-555-1234 ext 123", "(217) 555-1234 x123"},
        {"FamilyRecords", "Home Phone", "Family ID Num", data.whites, "217-555-1234 - Bill", "217-555-1234 - Bill"},
        {"Individuals", "Work Phone", "Indiv ID Num", data.mary, "217-555-1234 ext. 12", "217-555-1234 ext. 12"},
    };
    const auto set = [this](const char* table, const char* field, const char* key, qint32 id, const QString& value) {
        data.db.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE \"%3\" = ?")
                         .arg(QLatin1String(table), QLatin1String(field), QLatin1String(key)),
                     {value, id});
    };
    for (const auto& c : cases)
        set(c.table, c.field, c.key, c.id, QString::fromLatin1(c.stored));
    for (const char* field : {"First Name", "Goes By"}) {
        set("Individuals", field, "Indiv ID Num", data.john, QStringLiteral("Maximilian Augustus"));
        set("Individuals", field, "Indiv ID Num", data.mary, QStringLiteral("Anastasia Josephine"));
    }
    ASSERT_EQ(driver.BeginPrinting(request()).kind, PrintOutcome::Kind::Exported);
    const ArchiveDatabase db(archive());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const bool person = QLatin1String(c.table) == QLatin1String("Individuals");
        EXPECT_EQ(db.value(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = %4")
                               .arg(QLatin1String(c.field), person ? QStringLiteral("eDirIndividuals") : QStringLiteral("eDirFamilies"),
                                    QLatin1String(c.key))
                               .arg(c.id)).toString(),
                  QLatin1String(c.exported));
    }
    const QString nameLine = db.value(QStringLiteral("SELECT \"ChDir Name\" FROM \"eDirFamilies\" WHERE \"Family ID Num\" = %1")
                                          .arg(data.smiths)).toString();
    EXPECT_EQ(nameLine.size(), 40);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("Smith: \"ChDir Name\" cut to 40 characters from \"%1").arg(nameLine)))
        << prompts.lastText().toStdString();
    EXPECT_FALSE(prompts.lastText().contains(QStringLiteral("Home Phone"))) << prompts.lastText().toStdString();
}

// Whoever unticked "Include in Directory" reaches no table of the exported database: no row of a
// person, of any list, or of a household carries that person's number or name, whatever lists go
// along.
TEST_P(EDirectoryExportTest, APersonLeftOutOfTheDirectoryReachesNoTableOfTheExport)
{
    for (int list = 0; list < tPrintParms::EDirListCount; ++list)
        parms.setEDirList(list, true);
    const struct {
        const char* table;
        const char* field;
    } lists[] = {{"Offices", "Office"}, {"Talents", "Talent"}, {"Activities", "Activity"},
                 {"User1", "User 1 Item"}, {"User2", "User 2 Item"}};
    for (const auto& list : lists)
        data.db.exec(QStringLiteral("INSERT INTO \"%1\" (\"Indiv ID Num\", \"%2\") VALUES (?, ?)")
                         .arg(QLatin1String(list.table), QLatin1String(list.field)),
                     {data.tommy, QStringLiteral("Tommy's %1").arg(QLatin1String(list.table))});
    // The head of the household too: the household's name line goes on without him.
    data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Include in Directory\" = 0 WHERE \"Indiv ID Num\" = ?"),
                 {data.john});
    ASSERT_EQ(driver.BeginPrinting(request()).kind, PrintOutcome::Kind::Exported);

    const ArchiveDatabase db(archive());
    QStringList tables;
    for (const QVariantList& table : db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                                  "AND name NOT LIKE 'sqlite%'"))) {
        const QString name = table.first().toString();
        SCOPED_TRACE(name.toStdString());
        tables << name;
        QSqlQuery rows(QSqlDatabase::database(db.name));
        ASSERT_TRUE(rows.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(name)));
        while (rows.next())
            for (int i = 0; i < rows.record().count(); ++i) {
                const QString field = rows.record().fieldName(i);
                const QVariant value = rows.value(i);
                if (field == QLatin1String("Indiv ID Num")) {
                    EXPECT_TRUE(value.toInt() != data.tommy && value.toInt() != data.john);
                }
                if (value.typeId() == QMetaType::QString) {
                    for (const char* name : {"Tommy", "Thomas", "John", "john"})
                        EXPECT_FALSE(value.toString().contains(QLatin1String(name)))
                            << field.toStdString() << ": " << value.toString().toStdString();
                }
            }
    }
    EXPECT_EQ(tables.size(), 8) << tables.join(QLatin1Char(' ')).toStdString(); // the families, the people, the setup and the five lists
    // Their household is there, with Mary alone.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT \"Indiv ID Num\" FROM \"eDirIndividuals\" WHERE \"Family ID Num\" = %1")
                          .arg(data.smiths)),
              (QList<QVariantList>{{data.mary}}));
}

// A person whose household record is missing has no household to stand under: the export names
// them at its end, unless they asked to be left out of the directory anyway.
TEST_P(EDirectoryExportTest, APersonWhoseHouseholdIsMissingIsNamedAsLeftOut)
{
    const auto person = [&](int id, const char* first, const char* last, int inDirectory) {
        data.db.exec(QStringLiteral("INSERT INTO \"Individuals\" (\"Indiv ID Num\", \"Family ID Num\", \"First Name\", "
                                    "\"Goes By\", \"Last Name\", \"Include in Directory\") VALUES (?, 999, ?, ?, ?, ?)"),
                     {id, QLatin1String(first), QLatin1String(first), QLatin1String(last), inDirectory});
    };
    person(900, "David", "Mitchell", 1);
    person(901, "Zed", "Quinn", 0);
    ASSERT_EQ(driver.BeginPrinting(request()).kind, PrintOutcome::Kind::Exported);
    ASSERT_EQ(prompts.count(Kind::Warning), 1);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Left out (the household record is missing): David Mitchell"));
    const ArchiveDatabase db(archive());
    EXPECT_TRUE(db.rows(QStringLiteral("SELECT * FROM \"eDirIndividuals\" WHERE \"Indiv ID Num\" = 900")).isEmpty());

    // A selection of other people names no one.
    prompts.clear();
    ASSERT_EQ(driver.BeginPrinting(chosenRequest(OutputForm::EDirectoryExport, QString(), {data.mary})).kind,
              PrintOutcome::Kind::Exported);
    EXPECT_EQ(prompts.count(Kind::Warning), 0) << prompts.lastText().toStdString();
}

TEST_P(EDirectoryExportTest, AnAbortedOrFailedExportKeepsThePreviousArchive)
{
    ASSERT_EQ(driver.BeginPrinting(request()).kind, PrintOutcome::Kind::Exported);
    const QByteArray before = qel::test::readFile(archive());
    ASSERT_FALSE(before.isEmpty());
    AbortingRun aborting(data.db, 2);
    EXPECT_TRUE(aborting.driver.BeginPrinting(request()).aborted);
    EXPECT_EQ(qel::test::readFile(archive()), before);
    EXPECT_EQ(prompts.count(Kind::Error), 0);
    // The database cannot be written (a folder stands at its name): told, and nothing packed.
    const QDir folder{QString(Program().DataPath)};
    ASSERT_TRUE(QFile::remove(folder.filePath(EDirDatabaseName)));
    ASSERT_TRUE(folder.mkdir(EDirDatabaseName));
    EXPECT_EQ(driver.BeginPrinting(request()).kind, PrintOutcome::Kind::Failed);
    EXPECT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_EQ(qel::test::readFile(archive()), before);
}

namespace {

// A status display whose count panel finds the server gone when it shows `atCount`: the data
// layer's error in the middle of the run. (A plain dataset error: an outage's own box is told
// once for a while, and the engines' runs follow each other closely.)
struct ServerLostDisplay : PrintStatusDisplay {
    explicit ServerLostDisplay(int atCount) : atCount(atCount) {}
    void setCountText(const QString& text) override
    {
        if (text.trimmed() == QString::number(atCount))
            throw qel::db::DatabaseError(QStringLiteral("The connection to the database server was lost."),
                                            QStringLiteral("server closed the connection unexpectedly"));
    }
    int atCount;
};

} // namespace

TEST_P(EDirectoryExportTest, AnExportThatLostTheServerSaysSoAndKeepsThePreviousFiles)
{
    ASSERT_EQ(driver.BeginPrinting(request()).kind, PrintOutcome::Kind::Exported);
    const QDir folder{QString(Program().DataPath)};
    const QByteArray database = qel::test::readFile(folder.filePath(EDirDatabaseName));
    const QByteArray packed = qel::test::readFile(archive());
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden);

    ServerLostDisplay lost(3);
    PrintRunDriver losing(data.db, lost);
    const PrintOutcome outcome = losing.BeginPrinting(request());
    EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Failed);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("lost"))) << outcome.message.toStdString();
    EXPECT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_EQ(qel::test::readFile(folder.filePath(EDirDatabaseName)), database);
    EXPECT_EQ(qel::test::readFile(archive()), packed);
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), files) << "nothing half-built is left";
}

TEST_P(EDirectoryExportTest, APictureThatIsNoPhotographOfTheFolderIsLeftOutAndTold)
{
    using qel::test::CraftedFile;
    const QString smith = QStringLiteral("smith.jpg");
    for (const CraftedFile kind : {CraftedFile::Link, CraftedFile::Fifo, CraftedFile::Folder, CraftedFile::Huge}) {
        SCOPED_TRACE(qel::test::craftedName(kind));
        prompts.clear();
        qel::test::TempFolder folder;
        Program().PicturesFolder = folder.path() + QLatin1Char('/');
        qel::test::CraftedSetup setup;
        qel::test::craft(kind, folder.path(), smith, setup, "outside picture bytes");
        const PrintOutcome outcome = driver.BeginPrinting(request());
        EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Exported);
        // One line of the run's message names the file; the rest of the directory goes out.
        ASSERT_EQ(prompts.count(Kind::Warning), 1);
        EXPECT_TRUE(prompts.lastText().contains(QDir::toNativeSeparators(setup.path))) << prompts.lastText().toStdString();
        const ArchiveDatabase db(archive());
        EXPECT_TRUE(db.value(QStringLiteral("SELECT \"Family Picture\" FROM \"eDirFamilies\" WHERE \"Family ID Num\" = %1")
                                 .arg(data.smiths)).isNull());
        EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM \"eDirFamilies\"")).toInt(), 7);
        EXPECT_TRUE(isJpegOf40By30(db.value(QStringLiteral("SELECT \"Family Picture\" FROM \"eDirFamilies\" "
                                                           "WHERE \"Family ID Num\" = %1")
                                                .arg(data.browns)).toByteArray()));
    }
}

// Bytes that are no picture at all are no JPEG either: left out, and the run says whose they were.
TEST_P(EDirectoryExportTest, AStoredPictureThatCannotBeReadIsLeftOutAndTold)
{
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Family Picture\" = ? WHERE \"Family ID Num\" = ?"),
                 {QByteArray("no picture at all"), data.browns});
    EXPECT_EQ(driver.BeginPrinting(request()).kind, PrintOutcome::Kind::Exported);
    ASSERT_EQ(prompts.count(Kind::Warning), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("The picture of \"Brown\" is no picture that can be read.")))
        << prompts.lastText().toStdString();
    const ArchiveDatabase db(archive());
    EXPECT_TRUE(db.value(QStringLiteral("SELECT \"Family Picture\" FROM \"eDirFamilies\" WHERE \"Family ID Num\" = %1")
                             .arg(data.browns)).isNull());
}

namespace {

// A status display that, when the count panel shows `atCount`, notes what the data folder then
// holds: what an export cut short at that moment (the program killed, the power gone) leaves.
struct FolderWatchingDisplay : PrintStatusDisplay {
    FolderWatchingDisplay(const QString& folder, int atCount) : folder(folder), atCount(atCount) {}
    void setCountText(const QString& text) override
    {
        if (text.trimmed() == QString::number(atCount))
            seen = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    }
    QString folder;
    int atCount;
    QStringList seen;
};

} // namespace

TEST_P(EDirectoryExportTest, AnExportCutShortLeavesNoJournalAndItsArchiveIsOpenToTheGroup)
{
    const QDir folder{QString(Program().DataPath)};
    FolderWatchingDisplay watching(folder.path(), 3);
    PrintRunDriver watched(data.db, watching);
    const mode_t mask = ::umask(022);
    const PrintOutcome outcome = watched.BeginPrinting(request());
    ::umask(mask);
    ASSERT_EQ(outcome.kind, PrintOutcome::Kind::Exported);
    ASSERT_FALSE(watching.seen.isEmpty()) << "the count was shown";
    for (const QString& name : std::as_const(watching.seen))
        EXPECT_FALSE(name.endsWith(QStringLiteral("-journal"))) << name.toStdString();
    // Made new, both files are the group's to replace, like the set's other files.
    for (const QString& name : {EDirDatabaseName, EDirArchiveName}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(folder.filePath(name)).constData(), &st), 0) << name.toStdString();
        EXPECT_EQ(st.st_mode & 0060, 0060u) << name.toStdString();
    }
}

QEL_ON_EVERY_BACKEND(EDirectoryExportTest);
