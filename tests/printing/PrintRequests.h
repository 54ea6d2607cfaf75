#pragma once

// Requests and page texts shared by the print-run tests.

#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/StyleCodes.h"

#include <QStringList>

#include <gtest/gtest.h>

// A request of one output form with the record's choices, dated 1 March 2009.
inline qel::printing::PrintRequest ListRequest(qel::printing::OutputForm form, const qel::printing::tPrintParms& parms, const QString& headline)
{
    qel::printing::PrintRequest r;
    r.selection.outputForm = form;
    r.choices = qel::printing::PrintRunChoices::FromPrintParms(parms);
    r.choices.today = QDate(2009, 3, 1);
    r.choices.headline = headline;
    return r;
}

// The texts of one page (all pages when none is given), without style codes.
inline QStringList PageTexts(const qel::report::ReportDocument& doc, std::optional<int> page = std::nullopt)
{
    QStringList texts;
    for (int p = page.value_or(0); p < (page ? *page + 1 : doc.pageCount()); ++p)
        for (const auto* item : doc.texts(p))
            texts << qel::report::StyleCodes::strip(item->text);
    return texts;
}

// Runs a request (to the driver's preview hook) and gives its pages; none when nothing came.
inline const qel::report::ReportDocument& PrintedDocument(qel::printing::PrintRunDriver& driver, const qel::printing::tPrintParms& parms,
                                                          const qel::printing::PrintRequest& r)
{
    const qel::printing::PrintOutcome outcome = driver.BeginPrinting(r);
    EXPECT_EQ(outcome.kind, qel::printing::PrintOutcome::Kind::Delivered) << outcome.message.toStdString();
    static const qel::report::ReportDocument none;
    return driver.lastDocument() ? *driver.lastDocument() : none;
}

// A status display whose "&Abort Printing" is clicked when the count panel shows `atCount`.
struct AbortingDisplay : qel::widgets::PrintStatusDisplay {
    explicit AbortingDisplay(int atCount) : atCount(atCount) {}
    void setCountText(const QString& text) override
    {
        if (driver && text.trimmed() == QString::number(atCount))
            driver->AbortPrinting();
    }
    int atCount;
    qel::printing::PrintRunDriver* driver = nullptr;
};

// A driver whose "&Abort Printing" is clicked when the count panel shows `atCount`; its preview
// only keeps the pages.
struct AbortingRun {
    AbortingRun(qel::db::Connection& connection, int atCount) : display(atCount), driver(connection, display)
    {
        display.driver = &driver;
        driver.hooks.preview = [](std::shared_ptr<const qel::report::ReportDocument>, const QString&) {};
        driver.hooks.keepDocument = true;
    }
    AbortingDisplay display;
    qel::printing::PrintRunDriver driver;
};
