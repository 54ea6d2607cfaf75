#pragma once

// What the print-run benchmarks share: a sample set of many families on a connection, and one
// run of a request through the print run driver to a PDF file, reported in pages per second.

#include <benchmark/benchmark.h>

#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/report/PrinterChoice.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"
#include "SampleSetFill.h"
#include "support/TempFolder.h"

#include <QScopeGuard>

struct PrintRunSampleSet {
    qel::test::DataSetFixture set;
    qel::db::Connection connection;

    explicit PrintRunSampleSet(int families)
    {
        FillSampleSet(set, families);
        connection.openSqlite(set.dictionaryPath());
        connection.declareTables(qel::core::schema::dataSetTables());
    }
};

// "Name, Address, & Phone" of every name with the spouses: the measure the other printouts of the
// same set are compared with.
inline qel::printing::PrintRequest NameAddressPhoneRequest(const qel::printing::tPrintParms& parms)
{
    qel::printing::PrintRequest request;
    request.selection.outputForm = qel::printing::OutputForm::NameAddressPhone;
    request.choices = qel::printing::PrintRunChoices::FromPrintParms(parms);
    request.choices.headline = QStringLiteral("Name, Address & Phone");
    request.choices.includeSpouse = true;
    return request;
}

// Runs the request to the printer, answered by a PDF file; `namesCounter` names what the run
// counts. `table` is the window's whose run it is (print names unless given).
inline void RunToPdf(benchmark::State& state, qel::db::Connection& connection, const qel::printing::tPrintParms& parms,
                     qel::printing::PrintRequest request, const char* namesCounter,
                     qel::printing::PrintRunTable table = qel::printing::PrintRunTable::PrintNames())
{
    qel::test::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("run.pdf"));
    qel::widgets::PrintStatusDisplay display;
    qel::printing::PrintRunDriver driver(connection, display, std::move(table));
    driver.hooks.printDialog = [&](const qel::report::PrinterChoice& current, int) {
        return std::optional<qel::report::PrintDialogAnswer>({current, std::nullopt, pdf});
    };
    request.destination = qel::printing::PrintDestination::Printer;
    // The printer stands in on a machine that has none: its dialog answers with the PDF file.
    qel::report::assumePrinterInstalled(true);
    const auto machine = qScopeGuard([] { qel::report::assumePrinterInstalled(std::nullopt); });
    int pages = 0;
    int names = 0;
    for (auto _ : state) {
        const qel::printing::PrintOutcome outcome = driver.BeginPrinting(request);
        if (outcome.kind != qel::printing::PrintOutcome::Kind::Delivered)
            state.SkipWithError("the run was not delivered");
        pages = outcome.pages;
        names = outcome.names;
    }
    state.counters["pages"] = pages;
    state.counters[namesCounter] = names;
    state.counters["pages/s"] = benchmark::Counter(double(pages) * state.iterations(), benchmark::Counter::kIsRate);
    // Time per name: the inverse of a rate of names.
    state.counters["s/name"] = benchmark::Counter(double(names) * state.iterations(),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
