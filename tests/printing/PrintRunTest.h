#pragma once

// The fixture of the print-run tests: the small congregation of PrintingSet on one engine, the
// record's defaults, scripted prompts and a driver whose preview only keeps the pages.

#include "PrintRequests.h"
#include "PrintingSet.h"

#include "core/ProgramState.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "support/ScriptedPrompts.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"

#include <QImage>

class PrintRunTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        parms.SetDefaults();
        qel::core::Program().GlobalLocalPreferences.setLabelOffsetLeft(0);
        qel::core::Program().GlobalLocalPreferences.setLabelOffsetTop(0);
        driver.hooks.preview = [](std::shared_ptr<const qel::report::ReportDocument>, const QString&) {};
        driver.hooks.keepDocument = true;
    }

    // Captions of the user fields that the printouts print: "Ministry", "Skills", "Shirt",
    // "Ethnicity", "Date 1" to "Date 4".
    static void SetUserFieldCaptions()
    {
        using qel::core::TPreferences;
        const char* const captions[] = {"Ministry", "Skills", "Shirt", "Ethnicity"};
        for (int field = TPreferences::ufUser1; field <= TPreferences::ufUser4; ++field)
            qel::core::Program().GlobalPreferences.setUserFieldCaptions(field, QLatin1String(captions[field - TPreferences::ufUser1]));
        for (int field = TPreferences::ufUserDate1; field <= TPreferences::ufUserDate4; ++field)
            qel::core::Program().GlobalPreferences.setUserFieldCaptions(field, QStringLiteral("Date %1").arg(field - TPreferences::ufUserDate1 + 1));
    }

    // A request of the record's choices for the chosen people (everyone when none is given).
    qel::printing::PrintRequest chosenRequest(qel::printing::OutputForm form, const QString& headline, QList<qint64> ids = {})
    {
        qel::printing::PrintRequest r = ListRequest(form, parms, headline);
        if (!ids.isEmpty()) {
            r.selection.firstStep = qel::printing::FirstStep::Individuals;
            driver.hooks.chooseIndividuals = [ids] { return std::optional<QList<qint64>>(ids); };
        }
        return r;
    }

    // Runs a report request; its pages (none when nothing was delivered).
    const qel::report::ReportDocument& print(const qel::printing::PrintRequest& r)
    {
        const qel::printing::PrintOutcome outcome = driver.BeginPrinting(r);
        EXPECT_EQ(outcome.kind, qel::printing::PrintOutcome::Kind::Delivered) << outcome.message.toStdString();
        static const qel::report::ReportDocument none;
        return driver.lastDocument() ? *driver.lastDocument() : none;
    }

    PrintingSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
    qel::printing::tPrintParms parms;
    qel::widgets::PrintStatusDisplay display;
    qel::printing::PrintRunDriver driver{data.db, display};
};

// A print run whose pictures folder is a folder of its own holding one small picture
// "family.jpg"; after each test there is no pictures folder again.
class PicturesRunTest : public PrintRunTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(PrintRunTest);
        QImage picture(60, 50, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(pictures.file(QStringLiteral("family.jpg")), "JPG"));
        qel::core::Program().PicturesFolder = pictures.path() + QLatin1Char('/');
    }
    void TearDown() override { qel::core::Program().PicturesFolder = QString(); }

    qel::test::TempFolder pictures;
};
