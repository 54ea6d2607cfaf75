#include "printing/outputs/EDirectoryExport.h"

#include "printing/outputs/DirectoryWalk.h"
#include "printing/outputs/PrintRunContext.h"
#include "printing/selection/SelectionStatement.h"
#include "printing/text/PrintNamesCaption.h"

#include "core/PhoneNumbers.h"
#include "core/ProgramState.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaAreas.h"
#include "core/settings/TPreferences.h"
#include "members/pictures/PictureBytes.h"
#include "members/pictures/PictureFile.h"
#include "platform/db/Connection.h"
#include "platform/db/Ddl.h"
#include "platform/db/Error.h"
#include "platform/db/Filter.h"
#include "platform/db/ResultColumn.h"
#include "platform/db/Select.h"
#include "platform/db/Transaction.h"
#include "platform/report/ReportCanvas.h"
#include "platform/text/GuardedFile.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <array>
#include <memory>

using namespace qel::core;

namespace qel::printing {

using namespace qel::widgets;
using namespace qel::members;
using qel::db::Connection;
using qel::db::TableDef;

namespace {

// The older picture of a household, stored in its row.
const QString FamilyPictureField = QStringLiteral("Family Picture");

// The lists a person may carry along, in the export's order.
struct EDirList {
    const char* table;
    PersonLookups::DetailList source;
};
constexpr std::array<EDirList, 5> Lists{{{"eDirOffices", PersonLookups::DetailList::Offices},
                                         {"eDirTalents", PersonLookups::DetailList::Talents},
                                         {"eDirActivities", PersonLookups::DetailList::Activities},
                                         {"eDirUser1", PersonLookups::DetailList::User1},
                                         {"eDirUser2", PersonLookups::DetailList::User2}}};

// The export's own database; its size is the directory's, and only its name matters here.
constexpr qel::text::FileKind EDirDatabaseFile{"electronic directory database", qint64(4) << 30};

// The file is read by a viewer that knows nothing of this program: its case-blind indexes are
// upper() expressions of SQLite itself, not the program's own collation.
const qel::db::Dialect& fileDialect()
{
    static const qel::db::Dialect dialect = [] {
        qel::db::Dialect d = qel::db::Dialect::sqlite();
        d.foldPrefix = QStringLiteral("upper(");
        d.foldSuffix = QStringLiteral(")");
        return d;
    }();
    return dialect;
}

const TableDef& tableDef(const char* name)
{
    static const QList<TableDef> tables = schema::eDirTables();
    for (const TableDef& t : tables)
        if (t.name == QLatin1String(name))
            return t;
    throw qel::db::UsageError(QStringLiteral("No table %1 is declared.").arg(QLatin1String(name)));
}

void dropTable(Connection& eDir, const QString& name)
{
    eDir.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(qel::db::Dialect::quote(name)));
}

void createTable(Connection& eDir, const char* name, bool recreate)
{
    const TableDef& def = tableDef(name);
    try {
        if (!recreate && eDir.tableExists(def.name))
            return;
        qel::db::Transaction work(eDir);
        dropTable(eDir, def.name);
        for (const QString& statement : qel::db::Ddl::create(def, fileDialect()))
            eDir.exec(statement);
        work.commit();
    } catch (const qel::db::Error&) {
        qel::ui::prompts().error(QStringLiteral("Table Creation Failure"),
                                 QStringLiteral("Table %1 Could Not Be Created").arg(def.name));
        throw;
    }
}

// The columns that hold a phone number: one longer than its column is written shorter with every
// digit kept ("(217) 555-1234 x12") before anything of it is cut.
const QStringList PhoneColumns{QStringLiteral("Home Phone"), QStringLiteral("Work Phone"), QStringLiteral("Fax"),
                               QStringLiteral("Cell"),       QStringLiteral("Pager"),      QStringLiteral("Other Phone")};

// Appends rows to one export table: every field but the key, in the declared order, texts never
// NULL. A text longer than its column is cut to it, and named among cuts().
class RowWriter {
public:
    RowWriter(Connection& eDir, const char* table) : def_(tableDef(table)), eDir_(eDir), insert_(statement(def_)) {}

    // `whose`: the household or person the row is of, as the cuts name it.
    void append(QVariantList values, const QString& whose = {})
    {
        int at = 0;
        for (const qel::db::FieldDef& field : def_.fields) {
            if (field.type == qel::db::FieldType::AutoInc)
                continue;
            QVariant& value = values[at++];
            if (field.type == qel::db::FieldType::Text)
                value = fitted(field, value.toString(), whose);
        }
        eDir_.run(insert_, values);
    }
    // "Anderson: "ChDir Name" cut to 40 characters from "…"", one per value cut.
    const QStringList& cuts() const { return cuts_; }

private:
    QString fitted(const qel::db::FieldDef& field, const QString& text, const QString& whose)
    {
        if (text.size() <= field.width)
            return text.isNull() ? QStringLiteral("") : text;
        if (PhoneColumns.contains(field.name))
            if (const std::optional<QString> phone = qel::core::PhoneWithinWidth(text, field.width))
                return *phone;
        cuts_ << QStringLiteral("%1: \"%2\" cut to %3 characters from \"%4\"").arg(whose, field.name).arg(field.width).arg(text);
        return text.left(field.width);
    }

    static QString statement(const TableDef& def)
    {
        QStringList names, marks;
        for (const qel::db::FieldDef& field : def.fields)
            if (field.type != qel::db::FieldType::AutoInc) {
                names << qel::db::Dialect::quote(field.name);
                marks << QStringLiteral("?");
            }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(qel::db::Dialect::quote(def.name), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }

    const TableDef& def_;
    Connection& eDir_;
    const QString insert_;
    QStringList cuts_;
};

class EDirRun {
public:
    EDirRun(PrintRunContext& run, Connection& eDir)
        : run_(run), eDir_(eDir), choices_(run.choices()), style_(DirectoryNameStyleOf(choices_)),
          reader_(run.connection()), families_(eDir, "eDirFamilies"), individuals_(eDir, "eDirIndividuals")
    {
        for (size_t i = 0; i < Lists.size(); ++i)
            if (choices_.eDir.lists[i])
                lists_[i] = std::make_unique<RowWriter>(eDir, Lists[i].table);
    }

    void AddEDirFamily(qint32 familyId);
    // Why each picture file that was left out was refused.
    const QStringList& refusedPictures() const { return refusedPictures_; }
    // The values cut to their columns' widths (RowWriter::cuts).
    QStringList cuts() const
    {
        QStringList all = families_.cuts() + individuals_.cuts();
        for (const auto& list : lists_)
            if (list)
                all << list->cuts();
        return all;
    }

private:
    QByteArray familyPicture(qint32 familyId, const DirectoryHousehold& h);
    // The family's picture as JPEG, which is all the viewer reads.
    QByteArray jpegPicture(qint32 familyId, const DirectoryHousehold& h);

    PrintRunContext& run_;
    Connection& eDir_;
    const PrintRunChoices& choices_;
    DirectoryNameStyle style_;
    DirectoryReader reader_;
    RowWriter families_;
    RowWriter individuals_;
    std::array<std::unique_ptr<RowWriter>, 5> lists_;
    QStringList refusedPictures_;
};

QByteArray EDirRun::familyPicture(qint32 familyId, const DirectoryHousehold& h)
{
    // The picture file of the household, else what the older picture field holds. A file that is
    // no photograph of the folder (a link, a FIFO, gigabytes) is left out and told at the end.
    if (const std::optional<QString> path = PictureFilePath(QString(Program().PicturesFolder), h.picFile)) {
        qel::text::FileRead file = qel::text::readGuardedFile(*path, PictureFileKind);
        if (file)
            return std::move(file.bytes);
        if (!file.missing()) {
            refusedPictures_ << file.message;
            return {};
        }
    }
    qel::db::Select select(run_.connection(), QStringLiteral("FamilyRecords"));
    const qel::db::CachedQuery q =
        select.column(FamilyPictureField)
            .where(qel::db::Filter::where(qel::core::schema::FamilyIdField, qel::db::Op::Equal, familyId))
            .run();
    return q->next() ? q->value(qel::db::resultColumn(*q, FamilyPictureField)).toByteArray() : QByteArray();
}

QByteArray EDirRun::jpegPicture(qint32 familyId, const DirectoryHousehold& h)
{
    const QByteArray picture = familyPicture(familyId, h);
    if (picture.isEmpty())
        return {};
    if (std::optional<QByteArray> jpeg = PictureAsJpeg(picture))
        return std::move(*jpeg);
    refusedPictures_ << QStringLiteral("The picture of \"%1\" is no picture that can be read.").arg(h.familyName);
    return {};
}

void EDirRun::AddEDirFamily(qint32 familyId)
{
    const DirectoryChoices& d = choices_.directory;
    const QString defaultAreaCode = Program().GlobalPreferences.DefaultAreaCode();
    const QList<DirectoryPerson> people = reader_.people(familyId);
    const DirectoryHousehold h = reader_.household(familyId, d.overridePhones, false);
    const DirectoryFamily f = GatherDirectoryFamily(people, style_, d, false, choices_.areaCodeMode, defaultAreaCode);
    const SplitPhone home = SplitHomePhone(h.homePhone, choices_.areaCodeMode, defaultAreaCode);

    const DirectoryAddressBlock address = h.listedBlock();
    const QByteArray picture = jpegPicture(familyId, h);
    families_.append({familyId, h.familyName, ChurchDirectoryNameText(f, style_), address.address1, address.address2,
                      address.city, address.state, address.zip, address.country,
                      h.international ? h.intlAddress : QString(), home.prefix + home.number,
                      picture.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(picture)},
                     h.familyName);

    for (const DirectoryPerson& p : people) {
        // Whoever asked to be left out of the directory is left out of this copy of it too.
        if (!p.includeInDirectory)
            continue;
        // The person's own confidentiality holds here whatever the window says: never overridden.
        const auto shown = [&p](int kind, const QString& text) {
            return ShownPhone(text, p.confidential[size_t(kind)], false);
        };
        const auto phone = [&](int kind) { return shown(kind, p.phones[size_t(kind)]); };
        individuals_.append({p.id, familyId, p.rankOrder, p.title, p.goesBy, p.firstName, p.middleName, p.lastName,
                             p.suffix, p.email, int(Program().MembersPickList.contains(p.membershipStatus)), p.familyStatus,
                             phone(0), phone(1), phone(2), phone(3), shown(4, p.otherPhoneLabel), phone(4)},
                            p.firstName + QLatin1Char(' ') + p.lastName);
        for (size_t i = 0; i < Lists.size(); ++i)
            if (lists_[i])
                for (const QString& item : run_.lookups().detailItems(Lists[i].source, p.id))
                    lists_[i]->append({p.id, item}, p.firstName + QLatin1Char(' ') + p.lastName);
    }
}

void createTables(Connection& eDir, const EDirChoices& choices)
{
    CreateEDirBaseTables(eDir, true);
    using Creator = void (*)(Connection&, bool);
    static constexpr std::array<Creator, 5> creators{CreateEDirOffices, CreateEDirTalents, CreateEDirActivities,
                                                     CreateEDirUser1, CreateEDirUser2};
    for (size_t i = 0; i < Lists.size(); ++i) {
        // Only the lists ticked now go along.
        if (choices.lists[i])
            creators[i](eDir, true);
        else
            dropTable(eDir, QLatin1String(Lists[i].table));
    }
    RowWriter(eDir, "eDirSetup")
        .append({int(choices.lists[0]), int(choices.lists[1]), int(choices.lists[2]), int(choices.lists[3]),
                 int(choices.lists[4]), Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser1),
                 Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser2), int(choices.markNonMembers)});
}

} // namespace

void CreateEDirFamilies(Connection& eDir, bool recreate) { createTable(eDir, "eDirFamilies", recreate); }
void CreateEDirIndividuals(Connection& eDir, bool recreate) { createTable(eDir, "eDirIndividuals", recreate); }
void CreateEDirSetup(Connection& eDir, bool recreate) { createTable(eDir, "eDirSetup", recreate); }
void CreateEDirOffices(Connection& eDir, bool recreate) { createTable(eDir, "eDirOffices", recreate); }
void CreateEDirTalents(Connection& eDir, bool recreate) { createTable(eDir, "eDirTalents", recreate); }
void CreateEDirActivities(Connection& eDir, bool recreate) { createTable(eDir, "eDirActivities", recreate); }
void CreateEDirUser1(Connection& eDir, bool recreate) { createTable(eDir, "eDirUser1", recreate); }
void CreateEDirUser2(Connection& eDir, bool recreate) { createTable(eDir, "eDirUser2", recreate); }

void CreateEDirBaseTables(Connection& eDir, bool recreate)
{
    CreateEDirIndividuals(eDir, recreate);
    CreateEDirFamilies(eDir, recreate);
    CreateEDirSetup(eDir, recreate);
}

void ExportEDirectory(PrintRunContext& run)
{
    PrintStatusDisplay& display = run.display();
    display.setStatusText(QStringLiteral("  Creating eDir files..."));
    const QDir folder{QString(Program().DataPath)};
    const auto fail = [&run](const QString& message) {
        qel::ui::prompts().error(PrintNamesCaption, message);
        run.Failure = message;
    };
    QStringList refusedPictures, cuts;
    try {
        // The database is built beside the previous one and takes its place only when complete:
        // an aborted or failed export leaves the previous database and archive as they were.
        qel::text::FileReplacement database(folder.filePath(EDirDatabaseName), EDirDatabaseFile);
        if (!database.isOpen())
            return fail(database.error());
        const QString building = database.temporaryPath();
        {
            // A private connection to a file of its own, whatever kind of set is open. The file is
            // new and replaces the old one only when whole, so its journal is kept in memory: an
            // export cut short leaves no journal in the shared folder, only the unfinished file,
            // which the next export clears away.
            Connection eDir;
            eDir.openSqlite(building);
            eDir.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
            createTables(eDir, run.choices().eDir);

            run.ResetNamesPrinted();
            display.setStatusText(QStringLiteral("  Printing..."));
            qel::db::Transaction work(eDir);
            EDirRun export_(run, eDir);
            WalkDirectoryFamilies(run, [&](qint32 familyId, const QString&) { export_.AddEDirFamily(familyId); });
            work.commit();
            refusedPictures = export_.refusedPictures();
            cuts = export_.cuts();
            run.ProgressToEnd();
        }
        if (!run.PrintRunActive)
            return;
        if (!database.commit())
            return fail(database.error());
        display.setStatusText(QStringLiteral("  Creating zip file..."));
        const QString archive = folder.filePath(EDirArchiveName);
        const bool newArchive = !QFileInfo::exists(archive);
        const qel::zip::ZipResult zipped = qel::zip::ZipArchive::addFiles(archive, folder.path(), {EDirDatabaseName});
        if (!zipped.ok() || zipped.itemsDone != 1)
            return fail(QStringLiteral("The electronic directory could not be packed into %1.\r%2")
                            .arg(QDir::toNativeSeparators(archive), zipped.error));
        if (newArchive)
            qel::text::openNewFileToGroup(archive);
        // The archive goes to the data folder, which the user may not have in mind.
        display.setStatusText(QStringLiteral("  Saved to ")
                              + QDir::toNativeSeparators(folder.filePath(EDirArchiveName)));
    } catch (const qel::db::Error& error) {
        qel::ui::showError(PrintNamesCaption, error);
        run.Failure = qel::ui::errorText(error).value_or(QString());
        return;
    }
    QStringList told = run.canvas().namesNoted();
    if (!refusedPictures.isEmpty())
        told << QStringLiteral("The electronic directory was exported without these pictures:\r%1")
                    .arg(refusedPictures.join(QLatin1Char('\r')));
    if (!cuts.isEmpty())
        told << QStringLiteral("The electronic directory holds these values cut to its columns' widths:\r%1")
                    .arg(cuts.join(QLatin1Char('\r')));
    if (!told.isEmpty())
        qel::ui::prompts().warning(PrintNamesCaption, told.join(QLatin1Char('\r')));
}

} // namespace qel::printing
