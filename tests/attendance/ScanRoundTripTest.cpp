// A printed bar code scans back as the person it names: the page is rendered at 300 dpi, read by
// the command-line decoder of the zbar-tools package, and the text typed into attendance entry.
#include "AttendanceSet.h"

#include "attendance/entry/TAttendanceUpdateForm.h"
#include "attendance/entry/TPrintBarCodeForm.h"
#include "attendance/forms/TAttendanceForms.h"
#include "core/settings/tDymoInfo.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"
#include "widgets/PrintColumn.h"
#include "support/ScannedCodes.h"

#include "platform/ui/DateEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace qel::attendance;
using namespace qel::printing;
using namespace qel::widgets;

namespace {

class ScanRoundTripTest : public AttendanceSetTest {
protected:
    // What the decoder reads on the first page of a run printing the one person.
    QString printedCode(PrintRequest r, qint32 person)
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
        return decoded(*driver.lastDocument());
    }

    // What the decoder reads on the first page of a document.
    static QString decoded(const qel::report::ReportDocument& doc)
    {
        return qel::test::DecodedCodes(qel::test::ScannedPage(doc, 0));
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
};

} // namespace

TEST_P(ScanRoundTripTest, CardAndSignInSheetCodesMarkTheirPerson)
{
    ASSERT_TRUE(qel::test::DecoderInstalled()) << "zbarimg (package zbar-tools) is missing: run scripts/install-deps.sh";
    PrintRequest card;
    card.selection.outputForm = OutputForm::BarCodesForAttendance;
    const QString five = printedCode(card, patMarys);
    EXPECT_EQ(five, QString::number(patMarys).rightJustified(5, QLatin1Char('0')));
    EXPECT_EQ(marked(five, patMarys), 1);

    PrintRequest sheet;
    sheet.selection.outputForm = OutputForm::IndividualNameOnly;
    const QString four = printedCode(sheet, patGrace);
    EXPECT_EQ(four, QString::number(patGrace).rightJustified(4, QLatin1Char('0')));
    EXPECT_EQ(marked(four, patGrace), 1);
}

TEST_P(ScanRoundTripTest, TheCodeOfAnAttendanceFormMarksItsPerson)
{
    ASSERT_TRUE(qel::test::DecoderInstalled()) << "zbarimg (package zbar-tools) is missing: run scripts/install-deps.sh";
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
    const QString four = decoded(*printed);
    EXPECT_EQ(four, QString::number(patGrace).rightJustified(4, QLatin1Char('0')));
    EXPECT_EQ(marked(four, patGrace), 1);
}

TEST_P(ScanRoundTripTest, ALabelFromPrintBarCodeMarksItsPerson)
{
    ASSERT_TRUE(qel::test::DecoderInstalled()) << "zbarimg (package zbar-tools) is missing: run scripts/install-deps.sh";
    qel::core::Program().GlobalDymoInfo = qel::core::tDymoInfo();
    for (const int size : {0, 1}) {
        qel::core::Program().GlobalDymoInfo.setLabelPrinterName(QStringLiteral("LabelWriter"));
        qel::core::Program().GlobalDymoInfo.setBarCodeLabelSize(qint16(size));
        TPrintBarCodeForm barCode(QStringLiteral("Pat O'Brien"), patGrace);
        std::optional<QString> five;
        barCode.PrintLabel = [&](const qel::report::ReportDocument& label, const qel::report::PrinterChoice&) {
            five = decoded(label);
        };
        barCode.PrintButtonClick();
        ASSERT_TRUE(five) << size;
        EXPECT_EQ(*five, QString::number(patGrace).rightJustified(5, QLatin1Char('0'))) << size;
        EXPECT_EQ(marked(*five, patGrace), 1) << size;
        // Each label marks on its own: a person is marked once for the date and event.
        db.exec(QStringLiteral("DELETE FROM \"Attendance\" WHERE \"Indiv ID Num\" = ?"), {patGrace});
        db.storedRowsChanged(QStringLiteral("Attendance"));
    }
    qel::core::Program().GlobalDymoInfo = qel::core::tDymoInfo();
}

QEL_ON_EVERY_BACKEND(ScanRoundTripTest);
