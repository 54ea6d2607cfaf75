// A printed bar code scans back as the person it names: the page is rendered at 300 dpi, read by
// the command-line decoder of the zbar-tools package, and the text typed into attendance entry.
#include "AttendanceSet.h"

#include "attendance/entry/TAttendanceUpdateForm.h"
#include "attendance/entry/TPrintBarCodeForm.h"
#include "attendance/forms/TAttendanceForms.h"
#include "core/settings/tDymoInfo.h"
#include "platform/report/PainterRenderer.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"
#include "widgets/PrintColumn.h"
#include "support/TempFolder.h"

#include "platform/ui/DateEdit.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace qel::attendance;
using namespace qel::printing;
using namespace qel::widgets;

namespace {

constexpr double Dpi = 300;

class ScanRoundTripTest : public AttendanceSetTest {
protected:
    // The pages of a run printing the one person; the first page as a 300 dpi image file.
    QString printedPage(PrintRequest r, qint32 person)
    {
        tPrintParms parms;
        parms.SetDefaults();
        PrintStatusDisplay display;
        PrintRunDriver driver(db, display);
        driver.hooks.preview = [](std::shared_ptr<const qel::report::ReportDocument>, const QString&) {};
        driver.hooks.keepDocument = true;
        driver.hooks.chooseIndividuals = [person] { return std::optional<QList<qint64>>(QList<qint64>{person}); };
        r.selection.firstStep = FirstStep::Individuals;
        r.choices = PrintRunChoices::FromPrintParms(parms);
        r.choices.nameOnlyLayout = NameOnlyLayout::SignInSheet;
        r.choices.printBarCodes = true;
        EXPECT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Delivered);
        return pageImage(*driver.lastDocument());
    }

    // The first page of a document as a 300 dpi image file.
    QString pageImage(const qel::report::ReportDocument& doc)
    {
        const auto& setup = doc.page(0).setup;
        QImage image(int(setup.width() * Dpi), int(setup.height() * Dpi), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        qel::report::PainterRenderer(doc).renderPage(painter, 0, Dpi, Dpi);
        painter.end();
        const QString file = folder.file(QStringLiteral("page.png"));
        EXPECT_TRUE(image.save(file));
        return file;
    }

    // The decoder is part of the tools the tests are run with (scripts/install-deps.sh).
    static bool decoderInstalled()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
    }

    // What the decoder reads on the image: one symbol's text.
    static QString decoded(const QString& file)
    {
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
        EXPECT_TRUE(zbar.waitForFinished(30000));
        return QString::fromLatin1(zbar.readAllStandardOutput()).trimmed();
    }

    // Types the text and Enter into attendance entry's search box, as a scanner does.
    int marked(const QString& text, qint32 person)
    {
        TAttendanceUpdateForm form(db);
        form.PresetAffiliation();
        form.SetForAllNames();
        form.FormShow();
        form.DateEdit->setDate(QDate(2009, 3, 15));
        form.EventCombo->setEditText(QStringLiteral("Church"));
        form.show();
        QTest::keyClicks(form.SearchEdit, text);
        QTest::keyClick(form.SearchEdit, Qt::Key_Return);
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Attendance\" WHERE \"Indiv ID Num\" = ?"), {person}).toInt();
    }

    qel::test::TempFolder folder;
};

} // namespace

TEST_P(ScanRoundTripTest, CardAndSignInSheetCodesMarkTheirPerson)
{
    ASSERT_TRUE(decoderInstalled()) << "zbarimg (package zbar-tools) is missing: run scripts/install-deps.sh";
    PrintRequest card;
    card.selection.outputForm = OutputForm::BarCodesForAttendance;
    const QString five = decoded(printedPage(card, patMarys));
    EXPECT_EQ(five, QString::number(patMarys).rightJustified(5, QLatin1Char('0')));
    EXPECT_EQ(marked(five, patMarys), 1);

    PrintRequest sheet;
    sheet.selection.outputForm = OutputForm::IndividualNameOnly;
    const QString four = decoded(printedPage(sheet, patGrace));
    EXPECT_EQ(four, QString::number(patGrace).rightJustified(4, QLatin1Char('0')));
    EXPECT_EQ(marked(four, patGrace), 1);
}

TEST_P(ScanRoundTripTest, TheCodeOfAnAttendanceFormMarksItsPerson)
{
    ASSERT_TRUE(decoderInstalled()) << "zbarimg (package zbar-tools) is missing: run scripts/install-deps.sh";
    TAttendanceForms forms(db);
    std::shared_ptr<const qel::report::ReportDocument> printed;
    forms.Column->PreviewHandler = [&printed](std::shared_ptr<const qel::report::ReportDocument> doc, const QString&) {
        printed = std::move(doc);
    };
    forms.FormShow();
    forms.GroupCombo->setCurrentIndex(int(std::find(FormsGroups.begin(), FormsGroups.end(), AttendanceGroup::Offices)
                                          - FormsGroups.begin()));
    forms.ListItems->findItems(Office, Qt::MatchExactly).first()->setSelected(true);
    forms.PrintButtonClick();
    ASSERT_TRUE(printed);
    const QString four = decoded(pageImage(*printed));
    EXPECT_EQ(four, QString::number(patGrace).rightJustified(4, QLatin1Char('0')));
    EXPECT_EQ(marked(four, patGrace), 1);
}

TEST_P(ScanRoundTripTest, ALabelFromPrintBarCodeMarksItsPerson)
{
    ASSERT_TRUE(decoderInstalled()) << "zbarimg (package zbar-tools) is missing: run scripts/install-deps.sh";
    qel::core::Program().GlobalDymoInfo = qel::core::tDymoInfo();
    for (const int size : {0, 1}) {
        qel::core::Program().GlobalDymoInfo.setLabelPrinterName(QStringLiteral("LabelWriter"));
        qel::core::Program().GlobalDymoInfo.setBarCodeLabelSize(qint16(size));
        TPrintBarCodeForm barCode(QStringLiteral("Pat O'Brien"), patGrace);
        std::optional<QString> page;
        barCode.PrintLabel = [&](const qel::report::ReportDocument& label, const qel::report::PrinterChoice&) {
            page = pageImage(label);
        };
        barCode.PrintButtonClick();
        ASSERT_TRUE(page) << size;
        const QString five = decoded(*page);
        EXPECT_EQ(five, QString::number(patGrace).rightJustified(5, QLatin1Char('0'))) << size;
        EXPECT_EQ(marked(five, patGrace), size + 1);
    }
    qel::core::Program().GlobalDymoInfo = qel::core::tDymoInfo();
}

QEL_ON_EVERY_BACKEND(ScanRoundTripTest);
