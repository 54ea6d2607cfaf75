// The postal clean-up on a 10,000-family sample set. The case conversion of every household and
// person and an area-code change for all, each beside reading and writing the same rows by key
// with plain statements (goal: within 1.5 times); and the export and import of every address
// block, timed alone. Each conversion starts from rows that all need the change.
#include <benchmark/benchmark.h>

#include "RunBulkChange.h"
#include "RunTimesReporter.h"
#include "WidgetBenchMain.h"
#include "SampleSetFill.h"

#include "core/schema/SchemaCatalogue.h"
#include "maintenance/conversion/AreaCodeChange.h"
#include "maintenance/conversion/CaseChange.h"
#include "maintenance/frame/BulkChange.h"
#include "maintenance/postal/CassExchange.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "support/DataSetFixture.h"

#include <QSqlQuery>

#include <cstdio>

using namespace qel::maintenance;

namespace {

// Times a case change of the household and person name and address fields and an area-code change
// from 503 to 971 in every listed phone field, each once through BulkChange and once through
// plainRewrite, which reads the rows in one transaction and writes back by key only the rows that
// differ; RatioReporter then prints each pair's ratio. Before each pass, the untimed allInCapitals
// or allIn503 resets the rows, because the previous pass leaves them converted. Export_EveryBlock
// and Import_EveryBlock time the address exchange alone. Every benchmark shares the one SampleSet
// that sample() builds on first use.
const int kFamilies = BenchSize(10000);

const QStringList HouseholdFields{"Family Name", "resAddress1", "resAddress2", "resCity", "mailAddress1",
                                  "mailAddress2", "mailCity",    "altAddress1", "altAddress2", "altCity"};
const QStringList PersonFields{"Title", "First Name", "Middle Name", "Last Name", "Suffix", "Goes By",
                               "EMail Address", "Quick Comments", "Occupation"};
const QStringList HouseholdPhones{"Home Phone", "alt Home Phone"};
const QStringList PersonPhones{"Work Phone", "Fax", "Cell", "Pager", "Other Phone"};

struct SampleSet : OpenSampleSet {
    SampleSet() : OpenSampleSet(kFamilies)
    {
        connection.declareTables(qel::core::schema::dataSetTables());
        // Every block sent: a mail and an alternate address beside each residence.
        connection.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"mailAddress1\" = 'PO Box 12', \"mailCity\" = "
                                       "\"resCity\", \"mailState\" = \"resState\", \"mailZip\" = \"resZip\", "
                                       "\"altAddress1\" = \"resAddress1\", \"altCity\" = \"resCity\", \"altState\" = "
                                       "\"resState\", \"altZip\" = \"resZip\""));
    }
    // Builds one UPDATE over every row of `table`, setting each field to `expression` with each %1
    // replaced by that field's quoted name. For example, fields {"Title","Suffix"} with
    // "UPPER(%1)" give SET "Title" = UPPER("Title"), "Suffix" = UPPER("Suffix"). An expression
    // without %1, such as '503-555-0100', puts the same constant in every field.
    void setAll(const QString& table, const QStringList& fields, const QString& expression)
    {
        QStringList sets;
        for (const QString& field : fields)
            sets << QStringLiteral("\"%1\" = %2").arg(field, QString(expression).replace(QStringLiteral("%1"), QStringLiteral("\"%1\"").arg(field)));
        connection.exec(QStringLiteral("UPDATE \"%1\" SET %2").arg(table, sets.join(QStringLiteral(", "))));
    }
};

SampleSet& sample()
{
    static SampleSet s;
    return s;
}

// Reads `fields` of every row of `table` that passes `where` and writes back, by key, those whose
// values `change` alters: what the windows do, in plain statements.
void plainRewrite(const QString& table, const QString& key, const QStringList& fields, const QString& where,
                  const std::function<QString(const QString& field, const QString& value)>& change)
{
    qel::db::Connection& c = sample().connection;
    qel::db::Transaction work(c);
    // The key is selected first, so value(0) is the key and field i is read from value(i + 1).
    QStringList columns{QStringLiteral("\"%1\"").arg(key)};
    QStringList sets;
    for (const QString& field : fields) {
        columns << QStringLiteral("\"%1\"").arg(field);
        sets << QStringLiteral("\"%1\" = ?").arg(field);
    }
    QSqlQuery rows = c.exec(QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3").arg(columns.join(QLatin1Char(',')), table, where));
    QList<QVariantList> writes;
    while (rows.next()) {
        QVariantList values;
        bool differs = false;
        for (int i = 0; i < fields.size(); ++i) {
            const QString before = rows.value(i + 1).toString();
            const QString after = change(fields[i], before);
            differs = differs || after != before;
            values << after;
        }
        // The key is appended after the new field values, so the bind order matches the SET
        // placeholders followed by the WHERE placeholder. A row whose values all come back
        // unchanged is never written.
        if (differs)
            writes << (values << rows.value(0));
    }
    // The writes are bound from the list gathered above, after all the selected rows have been
    // read, and they are committed together with the read by `work`.
    QSqlQuery write(c.database());
    write.prepare(QStringLiteral("UPDATE \"%1\" SET %2 WHERE \"%3\" = ?").arg(table, sets.join(QLatin1Char(',')), key));
    for (const QVariantList& values : std::as_const(writes)) {
        for (int i = 0; i < values.size(); ++i)
            write.bindValue(i, values[i]);
        write.exec();
    }
    work.commit();
}

void allInCapitals(benchmark::State& state)
{
    // Pauses the timer so that the reset is not counted. This is why it is called inside the
    // benchmark loop, where the timer is running.
    state.PauseTiming();
    sample().setAll(QStringLiteral("FamilyRecords"), HouseholdFields, QStringLiteral("UPPER(%1)"));
    sample().setAll(QStringLiteral("Individuals"), PersonFields, QStringLiteral("UPPER(%1)"));
    state.ResumeTiming();
}

void Change_CaseConversion(benchmark::State& state)
{
    for (auto _ : state) {
        allInCapitals(state);
        BulkChange change(sample().connection);
        AddCaseChange(change, CaseChoice{true, true, true, true, true, true});
        RunBulkChange(change);
    }
}

void Plain_CaseConversion(benchmark::State& state)
{
    // The e-mail field goes through LowerEmail, and every other field goes through ConvertCase.
    const auto convert = [](const QString& field, const QString& value) {
        return field == QLatin1String("EMail Address") ? LowerEmail(value) : ConvertCase(value);
    };
    for (auto _ : state) {
        allInCapitals(state);
        plainRewrite(QStringLiteral("FamilyRecords"), QStringLiteral("Family ID Num"), HouseholdFields,
                     QStringLiteral("1 = 1"), convert);
        plainRewrite(QStringLiteral("Individuals"), QStringLiteral("Indiv ID Num"), PersonFields, QStringLiteral("1 = 1"),
                     convert);
    }
}

void allIn503(benchmark::State& state)
{
    state.PauseTiming();
    sample().setAll(QStringLiteral("FamilyRecords"), HouseholdPhones, QStringLiteral("'503-555-0100'"));
    sample().setAll(QStringLiteral("Individuals"), PersonPhones, QStringLiteral("'503-555-0199'"));
    state.ResumeTiming();
}

void Change_AreaCode(benchmark::State& state)
{
    for (auto _ : state) {
        allIn503(state);
        BulkChange change(sample().connection);
        AddAreaCodeChange(change, QString(), QStringLiteral("503"), QStringLiteral("971"));
        RunBulkChange(change);
    }
}

void Plain_AreaCode(benchmark::State& state)
{
    for (auto _ : state) {
        allIn503(state);
        // One rewrite per phone field, each filtered by LIKE '503%' on that field alone, so only
        // rows whose field starts with 503 are read. After allIn503, that is every row.
        for (const QString& phone : HouseholdPhones)
            plainRewrite(QStringLiteral("FamilyRecords"), QStringLiteral("Family ID Num"), {phone},
                         QStringLiteral("\"%1\" LIKE '503%'").arg(phone),
                         [](const QString&, const QString& value) { return ReplaceAreaCode(value, QStringLiteral("971")); });
        for (const QString& phone : PersonPhones)
            plainRewrite(QStringLiteral("Individuals"), QStringLiteral("Indiv ID Num"), {phone},
                         QStringLiteral("\"%1\" LIKE '503%'").arg(phone),
                         [](const QString&, const QString& value) { return ReplaceAreaCode(value, QStringLiteral("971")); });
    }
}

void Export_EveryBlock(benchmark::State& state)
{
    int blocks = 0;
    // Only the last pass's block count is kept for the counter.
    for (auto _ : state)
        blocks = ExportCass(sample().connection).blocks;
    state.counters["blocks"] = blocks;
}

// The export's lines with every delivery point answered as `point`.
QByteArray withDeliveryPoint(const QByteArray& sent, const QString& point)
{
    // The first line is skipped. On each later line, everything from the last `,"` onward is
    // replaced by the point in quotes, so `x,"y","9"` with point "1" becomes `x,"y","1"`. A line
    // with no `,"` after its first character is left unchanged.
    QStringList lines = QString::fromLatin1(sent).split(QStringLiteral("\r\n"));
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (const qsizetype last = lines[i].lastIndexOf(QStringLiteral(",\"")); last > 0)
            lines[i] = lines[i].left(last) + QStringLiteral(",\"") + point + QLatin1Char('"');
    return lines.join(QStringLiteral("\r\n")).toLatin1();
}

void Import_EveryBlock(benchmark::State& state)
{
    // Each run exports, untimed, and reads back an answer in capitals that corrects every block's
    // delivery point, in turn to "1" and "2": every block is written back.
    int written = 0;
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        // The fresh export is parsed untimed and passed to WriteBackCass as the lines that were
        // sent, so only parsing the answer and writing it back are timed.
        const QByteArray sent = ExportCass(sample().connection).bytes;
        const CassAnswer sentLines = ParseCassFile(sent);
        // The whole answer is put in capitals, and then the three quoted labels "Alt Add",
        // "Residence" and "Mail" get their mixed-case spelling back.
        const QByteArray answer = withDeliveryPoint(sent, first ? QStringLiteral("1") : QStringLiteral("2"))
                                      .toUpper()
                                      .replace("\"ALT ADD\"", "\"Alt Add\"")
                                      .replace("\"RESIDENCE\"", "\"Residence\"")
                                      .replace("\"MAIL\"", "\"Mail\"");
        state.ResumeTiming();
        const CassAnswer parsed = ParseCassFile(answer);
        // Only the last pass's changed count reaches the counter.
        written = WriteBackCass(sample().connection, parsed.lines, sentLines.lines).changed;
        first = !first;
    }
    state.counters["blocks"] = written;
}

class RatioReporter : public RunTimesReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%d people of %d families:\n", sample().people, kFamilies);
        // Pairs Change_ and Plain_ times by their shared suffix. The line is printed only when the
        // plain time is above zero, so the division is never by zero. For example, 300 ms against
        // 200 ms prints 1.50x.
        for (const char* name : {"CaseConversion", "AreaCode"}) {
            const double change = times_[std::string("Change_") + name];
            const double plain = times_[std::string("Plain_") + name];
            if (plain > 0)
                std::printf("  %-15s %8.1f ms with its count and question, %8.1f ms plain by key: %.2fx\n", name, change,
                            plain, change / plain);
        }
    }
};

} // namespace

BENCHMARK(Change_CaseConversion)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_CaseConversion)->Unit(benchmark::kMillisecond);
BENCHMARK(Change_AreaCode)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_AreaCode)->Unit(benchmark::kMillisecond);
BENCHMARK(Export_EveryBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(Import_EveryBlock)->Unit(benchmark::kMillisecond);

// The reporter's Finalize runs after every benchmark has finished, so times_ holds all four
// conversion times when the ratios are printed.
int main(int argc, char** argv)
{
    RatioReporter reporter;
    return RunWidgetBenchmarks(argc, argv, &reporter);
}
