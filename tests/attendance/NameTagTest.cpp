// Name tags and bar-code labels of the label printer: the fitting of the name, the lines of each
// name form, the border and stock of each size, the set-up window and the bar-code window, and the
// tags attendance entry and the phone-number kiosk print.
#include "AttendanceSet.h"

#include "attendance/entry/NameTagLayout.h"
#include "attendance/entry/PhoneLookup.h"
#include "attendance/entry/TAttPhoneNumEntryForm.h"
#include "attendance/entry/TNameTagSetupForm.h"
#include "attendance/entry/TPrintBarCodeForm.h"
#include "core/settings/tDymoInfo.h"
#include "members/envelopes/EnvelopePrinting.h"
#include "widgets/PrinterFontBox.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/ui/ModalShow.h"
#include "support/GoldenFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::attendance;
using namespace qel::members;
using qel::report::PrimitiveKind;
using qel::report::ReportCanvas;
using qel::report::ReportDocument;

namespace {

// A stand-in for the font's measure: each character `perPoint` inches per point of the size.
NameTagWidth widthStub(ReportCanvas& canvas, double perPoint = 0.0068)
{
    // Width grows in step with the character count and with the canvas's current font size, which
    // is read at call time, so each size FitNameWidth tries is measured afresh. For example, 10
    // characters at 48 points give 10 × 0.0068 × 48 = 3.264 inches. The canvas is captured by
    // reference and must outlive the returned function.
    return [&canvas, perPoint](const QString& text) { return text.size() * perPoint * canvas.fontSize(); };
}

// The texts of a document's first page with their font sizes.
QList<std::pair<QString, int>> textsOf(const ReportDocument& doc)
{
    // Only text primitives are kept, in drawing order, each with its point size looked up through
    // the document's font table; rectangles and other kinds are skipped, and pages after the first
    // are ignored.
    QList<std::pair<QString, int>> texts;
    for (const auto& item : doc.page(0).items)
        if (item.kind == PrimitiveKind::Text)
            texts << std::pair(item.text, int(doc.font(item.font).pointSize));
    return texts;
}

// Builds tag settings with a fixed printer name and a bold 48-point font, so each case varies only
// the name form, titles, border and label size; label source and general use stay at tDymoInfo's
// defaults.
tDymoInfo settings(int format, bool titles, bool border, int size = 0)
{
    tDymoInfo info;
    info.setLabelPrinterName(QStringLiteral("LabelWriter 450"));
    info.setNameTagFont({QStringLiteral("Times New Roman"), 48, tFontSpec::fsBold});
    info.setNameTagNameFormat(qint16(format));
    info.setNameTagIncludeTitle(titles);
    info.setNameTagPrintBorder(border);
    info.setNameTagLabelSize(qint16(size));
    return info;
}

// Traced with the 0.0068 measure, 11 characters are 3.52 wide at 47 points and 3.37 at 45, which
// fits, so the width limit lies between 3.37 and 3.44. With 200 characters no size fits, so the
// steps stop at 8; from 47 they would reach 7, yet the result is 8, so the last step is clamped to
// the floor. A start of 6, already under the floor, is returned unchanged, so the fitting never
// enlarges.
TEST(NameTagLayoutTest, FitNameWidthShrinksByTwoPointsToTheFirstSizeThatFitsAndStopsAtTheFloor)
{
    struct Case {
        int start;
        int characters;
        int fitted;
    };
    // 10 characters: 48 points are 3.264 wide; 11: 3.59 at 48, 3.44 at 46, 3.29 at 44.
    for (const Case& c : {Case{48, 10, 48}, Case{48, 11, 44}, Case{47, 11, 45}, Case{48, 200, 8}, Case{47, 200, 8},
                          Case{6, 200, 6}}) {
        ReportCanvas canvas;
        tDymoInfo info;
        tFontSpec font = info.NameTagFont();
        font.PointSize = c.start;
        // Bold and italic are both set so that the check below can see the fitting keep the
        // configured style on the canvas, with underline still off.
        font.Style = tFontSpec::fsBold | tFontSpec::fsItalic;
        info.setNameTagFont(font);
        EXPECT_EQ(FitNameWidth(canvas, info, QString(c.characters, QLatin1Char('M')), widthStub(canvas)), c.fitted)
            << c.start << " " << c.characters;
        EXPECT_EQ(canvas.fontSize(), c.fitted);
        EXPECT_TRUE(canvas.style().bold && canvas.style().italic && !canvas.style().underline);
    }
}

TEST(NameTagLayoutTest, ATwoLineTagIsFittedOnItsWiderLineAndPrintsBothInThatSize)
{
    const tDymoInfo info = settings(0, false, true);
    {
        // The last name is the wider: 44 points fit it; the goes-by name follows.
        ReportCanvas canvas;
        // The list holds title, goes-by, first and last name; with form 0 and no titles only
        // goes-by and last name print. The 11-character line needs 44 points (3.29 wide), and the
        // two-letter line takes that same size rather than its own larger fit.
        PrintFromList(canvas, info, {{}, QStringLiteral("Al"), {}, QStringLiteral("Abcdefghijk")}, widthStub(canvas));
        const ReportDocument doc = canvas.takeDocument();
        EXPECT_EQ(textsOf(doc), (QList<std::pair<QString, int>>{{QStringLiteral("Al"), 44},
                                                                {QStringLiteral("Abcdefghijk"), 44}}));
    }
    {
        // Lines as wide as each other: the first is fitted, which is the same.
        ReportCanvas canvas;
        PrintFreeName(canvas, info, {QStringLiteral("Abcdefghijk"), QStringLiteral("Kjihgfedcba")}, widthStub(canvas));
        const ReportDocument doc = canvas.takeDocument();
        EXPECT_EQ(textsOf(doc).value(1).second, 44);
        // Each line centred on 1.975.
        for (const auto& item : doc.page(0).items) {
            if (item.kind == PrimitiveKind::Text) {
                EXPECT_DOUBLE_EQ(item.anchor, NameTagFrame::X);
            }
        }
    }
}

// A line too wide at the smallest size is cut where the tag's text width ends, in the font's own
// measure: nothing reaches past the tag.
TEST(NameTagLayoutTest, ALineTooWideEvenAtTheFloorIsCutAtTheTextWidth)
{
    const QString sixty = QStringLiteral("AVENIDA DE LA CONSTITUCION 123, ESCALERA B, PISO 3, PUERTA 7");
    // Every label size is checked because each has its own frame, and the 60-character line cannot
    // fit at NameTagSmallestPoints on any of them.
    for (int size : {0, 1, 2}) {
        ReportCanvas canvas;
        // No width function is passed, so the cut point depends on the installed font; the test
        // therefore checks only that the kept text is a prefix of the line and stays inside the
        // text width, not where the cut falls.
        PrintFreeName(canvas, settings(0, false, true, size), {sixty, QStringLiteral("Featherstonehaugh")});
        const ReportDocument doc = canvas.takeDocument();
        const QList<std::pair<QString, int>> texts = textsOf(doc);
        ASSERT_EQ(texts.size(), 2);
        EXPECT_TRUE(sixty.startsWith(texts[0].first));
        EXPECT_LT(texts[0].first.size(), 60);
        EXPECT_EQ(texts[0].second, NameTagSmallestPoints);
        // The short second line also prints at the floor size, because both lines share the size
        // fitted to the wider one, and it is not cut.
        EXPECT_EQ(texts[1], std::pair(QStringLiteral("Featherstonehaugh"), NameTagSmallestPoints));
        for (const auto* item : doc.texts(0)) {
            // The bounds are half the text width on either side of the frame's centre, and the
            // 1e-9 slack absorbs rounding in the centred positions.
            EXPECT_GE(item->x, NameTagFrame::X - NameTagTextWidth / 2.0 - 1e-9) << size;
            EXPECT_LE(item->x + item->width, NameTagFrame::X + NameTagTextWidth / 2.0 + 1e-9) << size;
        }
    }
}

TEST(NameTagLayoutTest, EachNameFormGivesItsLinesAndATitleOnlyWhenAskedForAndPresent)
{
    // The two people differ only in the title; a title made only of spaces must count as absent,
    // so no leading space is printed.
    const NameTagPerson dr{QStringLiteral("Dr."), QStringLiteral("Bob"), QStringLiteral("Robert"), QStringLiteral("Lee")};
    const NameTagPerson plain{QStringLiteral("  "), QStringLiteral("Bob"), QStringLiteral("Robert"), QStringLiteral("Lee")};
    struct Case {
        int format;
        bool titles;
        const NameTagPerson& person;
        QStringList lines;
    };
    const QString lee = QStringLiteral("Lee");
    // Forms 0 and 1 give two lines, the goes-by or the first name and then the last name, while
    // forms 2 and 3 give only that first line. The title is prefixed, with a space, only when
    // titles are on and the title is not blank.
    for (const Case& c : {
             Case{0, false, dr, {QStringLiteral("Bob"), lee}},
             Case{0, true, dr, {QStringLiteral("Dr. Bob"), lee}},
             Case{0, true, plain, {QStringLiteral("Bob"), lee}},
             Case{1, false, dr, {QStringLiteral("Robert"), lee}},
             Case{1, true, dr, {QStringLiteral("Dr. Robert"), lee}},
             Case{2, false, dr, {QStringLiteral("Bob")}},
             Case{2, true, dr, {QStringLiteral("Dr. Bob")}},
             Case{2, true, plain, {QStringLiteral("Bob")}},
             Case{3, false, dr, {QStringLiteral("Robert")}},
             Case{3, true, dr, {QStringLiteral("Dr. Robert")}},
         })
        EXPECT_EQ(NameTagLines(settings(c.format, c.titles, false), c.person), c.lines) << c.format << c.titles;
}

TEST(NameTagLayoutTest, EachSizeHasItsBorderStockAndCentres)
{
    struct Case {
        int size;
        QRectF border;
        const char* paper;
        double height;  // of the tag in landscape
    };
    // Each size is landscape and 4 inches wide with its own height, and the rounded border ends
    // lower on taller stock; size 0, for instance, spans 0.24 to 3.725 across and 0.1 to 2.0 down.
    for (const Case& c : {Case{0, QRectF(QPointF(0.24, 0.1), QPointF(3.725, 2.0)), "30323 Shipping", 2.125},
                          Case{1, QRectF(QPointF(0.25, 0.1), QPointF(3.725, 2.145)), "30857 Badge Label", 2.25},
                          Case{2, QRectF(QPointF(0.25, 0.1), QPointF(3.725, 2.16)), "30256 Shipping", 2.3125}}) {
        SCOPED_TRACE(c.size);
        ReportCanvas canvas;
        PrintFreeName(canvas, settings(2, false, true, c.size), {QStringLiteral("Pat")});
        const ReportDocument doc = canvas.takeDocument();
        const auto& page = doc.page(0);
        EXPECT_EQ(page.setup.paperName, QLatin1String(c.paper));
        EXPECT_EQ(page.setup.orientation, qel::report::Orientation::Landscape);
        EXPECT_DOUBLE_EQ(page.setup.width(), 4.0);
        EXPECT_DOUBLE_EQ(page.setup.height(), c.height);
        // The border is drawn before any text, so it is the first primitive on the page, and the
        // single line's text is the last.
        ASSERT_EQ(page.items.front().kind, PrimitiveKind::Rect);
        const auto& rect = page.items.front();
        EXPECT_EQ(QRectF(rect.x, rect.y, rect.width, rect.height), c.border);
        EXPECT_DOUBLE_EQ(rect.cornerWidth, 0.25);
        EXPECT_DOUBLE_EQ(rect.cornerHeight, 0.25);
        EXPECT_DOUBLE_EQ(rect.penWidth, 8.0 / 300.0);
        // One line: its line centred on P (the canvas stands on the line after it).
        const auto& text = page.items.back();
        EXPECT_NEAR(canvas.lineTop() - text.height / 2.0, NameTagFrameOf(c.size).P, 1e-9);
    }
    // With the border off no rectangle is drawn at all, not even an invisible one.
    ReportCanvas canvas;
    PrintFreeName(canvas, settings(2, false, false), {QStringLiteral("Pat")});
    for (const auto& item : canvas.document().page(0).items)
        EXPECT_NE(item.kind, PrimitiveKind::Rect);
}

TEST(NameTagLayoutTest, TagsAndBarCodesTakeTheirStockAndRollFromTheSettings)
{
    // Indexed by the label source setting: 0, 1 and 2 select these bin names for both tag and
    // bar-code printing.
    const char* const bins[] = {"Automatic", "Left", "Right"};
    for (int source = 0; source < 3; ++source) {
        for (int size = 0; size < 3; ++size) {
            tDymoInfo info = settings(0, false, false, size);
            info.setNameTagLabelSource(qint16(source));
            const qel::report::PrinterChoice tag = NameTagPrinterChoice(info);
            EXPECT_EQ(tag.paperName, QLatin1String(NameTagPapers[size]));
            EXPECT_EQ(tag.binName, QLatin1String(bins[source]));
            EXPECT_EQ(tag.orientation, qel::report::Orientation::Landscape);
        }
        for (int size = 0; size < 2; ++size) {
            // Bar-code labels take their size and source as arguments, not from the settings
            // passed, which are defaults here; sizes 0 and 1 name two different stocks.
            const qel::report::PrinterChoice label = LabelPrinterChoice(tDymoInfo(), size, source);
            EXPECT_EQ(label.paperName, QLatin1String(size == 0 ? "30330 Return Address" : "30252 Address"));
            EXPECT_EQ(label.binName, QLatin1String(bins[source]));
        }
    }
    // Blank and whitespace-only lines are dropped from the memo, so a trailing newline or a line
    // of spaces adds no line to the tag.
    EXPECT_EQ(QStringList({QStringLiteral("One"), QStringLiteral("Two")}),
              NameTagMemoLines(QStringLiteral("One\nTwo\n  \n")));
}

TEST(NameTagLayoutTest, GoldenTagsOfEachSizeWithOneAndTwoLines)
{
    QString dump;
    for (int size = 0; size < 3; ++size) {
        // Form 2 gives one line and form 0 gives two, both with titles on, so the dump shows the
        // title joined to the first line at each size. The typed tag adds a free two-line case,
        // and any layout change shows up as a difference from the golden file.
        for (const int format : {2, 0}) {
            ReportCanvas canvas;
            PrintFromList(canvas, settings(format, true, true, size),
                          {QStringLiteral("Rev."), QStringLiteral("Margaret"), QStringLiteral("Margaret"),
                           QStringLiteral("Vanderhoeven-Smythe")});
            dump += QStringLiteral("== size %1, %2 line(s)\n").arg(size).arg(format == 0 ? 2 : 1)
                + qel::report::dumpDocument(canvas.document());
        }
        ReportCanvas typed;
        PrintFreeName(typed, settings(0, false, true, size), {QStringLiteral("Welcome,"), QStringLiteral("Visitor")});
        dump += QStringLiteral("== size %1, typed two lines\n").arg(size) + qel::report::dumpDocument(typed.document());
    }
    qel::test::expectGolden(QStringLiteral("attendance/golden/NameTags.txt"), dump);
}

// The windows and the entry window's printing, on a data set.
class NameTagTest : public AttendanceSetTest {
protected:
    // One call of the form's print hook: the label as a text dump, together with the printer
    // choice it was sent with.
    struct Printed {
        QString dump;
        qel::report::PrinterChoice printer;
    };
    QList<Printed> printed;
    QStringList previewed;

    // Replaces both output hooks so that nothing reaches a real printer or preview window. Each
    // preview is recorded as its title, a newline, then the dump, which the tests match with
    // startsWith.
    void record(TAttendanceUpdateForm& form)
    {
        form.PrintLabel = [this](const ReportDocument& label, const qel::report::PrinterChoice& printer) {
            printed << Printed{qel::report::dumpDocument(label), printer};
        };
        form.PreviewLabel = [this](std::shared_ptr<const ReportDocument> label, const QString& title) {
            previewed << title + QLatin1Char('\n') + qel::report::dumpDocument(*label);
        };
    }

    // Attendance entry with these label-printer settings in the file it reads.
    std::unique_ptr<TAttendanceUpdateForm> openWith(const tDymoInfo& info)
    {
        // The settings are written to the data set's system directory first, because the entry
        // window reads them from that file when it opens.
        EXPECT_TRUE(info.SaveDymoInfo(Program().SystemDir));
        auto form = openEntryForm();
        record(*form);
        return form;
    }

    QByteArray fileBytes()
    {
        QFile file(Program().GlobalDymoInfo.FileName(Program().SystemDir));
        // An unreadable or absent file yields an empty array, which then differs from any saved
        // record in the comparisons.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_P(NameTagTest, TheSettingsSetTheFunctionAndTheLabelsAndNoPrinterRefusesTags)
{
    // Form 1, titles on, no border, size 2, left source and general use 2; general use 2 opens the
    // window in tag-only mode, as the checks below show.
    tDymoInfo info = settings(1, true, false, 2);
    info.setNameTagLabelSource(1);
    info.setNameTagGeneralUse(2);
    auto form = openWith(info);
    EXPECT_TRUE(form->rbTagOnly->isChecked());
    EXPECT_FALSE(form->MarkMode);
    EXPECT_TRUE(form->NameTagMode);
    EXPECT_EQ(form->NameTagPrinterLabel->text(), QStringLiteral("LabelWriter 450"));
    EXPECT_EQ(form->LabelSizeLabel->text(), QStringLiteral("2-5/16  x  4  inches"));
    EXPECT_EQ(form->SourceLabel->text(), QStringLiteral("Left roll"));
    EXPECT_EQ(form->NameToPrintLabel->text(), QStringLiteral("First Name & Last Name"));
    EXPECT_EQ(form->OptionsLabel->text(), QStringLiteral("Use Titles, No Border"));
    // Opening the window also makes the size-2 tag stock the current printer paper.
    EXPECT_EQ(qel::report::currentPrinterChoice().paperName, QStringLiteral("30256 Shipping"));
    form->rbMarkAndTag->click();
    EXPECT_TRUE(form->MarkMode && form->NameTagMode);

    // Without a label printer the labels say so, and the tag goes to the preview, which prints
    // to a PDF file; so it does where no printer is installed at all.
    Program().GlobalDymoInfo.setLabelPrinterName(QString());
    // The labels are refreshed only on this call; changing the global settings alone leaves them
    // as they were.
    form->UpdateNameTagInfo();
    EXPECT_EQ(form->NameTagPrinterLabel->text(), QString::fromLatin1(NoLabelPrinterText));
    EXPECT_TRUE(form->OptionsLabel->text().isEmpty());
    form->NameTagMemo->setPlainText(QStringLiteral("Guest"));
    form->PrintNameTagOnlyButton->click();
    EXPECT_TRUE(printed.isEmpty());
    ASSERT_EQ(previewed.size(), 1);
    EXPECT_TRUE(previewed[0].startsWith(QStringLiteral("Name tag\n")));
    EXPECT_TRUE(previewed[0].contains(QStringLiteral("\"Guest\"")));
    // The memo is cleared after a tag is sent, whether it went to the printer or to the preview.
    EXPECT_TRUE(form->NameTagMemo->toPlainText().isEmpty());

    Program().GlobalDymoInfo.setLabelPrinterName(QStringLiteral("LabelWriter 450"));
    // Even with a printer name set, a machine with no printer installed sends the tag to the
    // preview.
    qel::report::assumePrinterInstalled(false);
    form->NameTagMemo->setPlainText(QStringLiteral("Visitor"));
    form->PrintNameTagOnlyButton->click();
    EXPECT_TRUE(printed.isEmpty());
    ASSERT_EQ(previewed.size(), 2);
    EXPECT_TRUE(previewed[1].contains(QStringLiteral("\"Visitor\"")));
}

TEST_P(NameTagTest, TheMemoPrintsOneOrTwoLinesAndRefusesMore)
{
    auto form = openWith(settings(0, false, true));
    // With an empty memo the click neither prints nor warns.
    form->PrintNameTagOnlyButton->click(); // empty: nothing
    form->NameTagMemo->setPlainText(QStringLiteral("One\nTwo\nThree"));
    form->PrintNameTagOnlyButton->click();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("2 line maximum for name tags."));
    // A refused memo is kept so that the user can shorten it.
    EXPECT_EQ(form->NameTagMemo->toPlainText(), QStringLiteral("One\nTwo\nThree"));
    EXPECT_TRUE(printed.isEmpty());
    // The trailing newline leaves an empty last line, which is dropped, so this memo counts as two
    // lines.
    form->NameTagMemo->setPlainText(QStringLiteral("Welcome,\nVisitor\n"));
    form->PrintNameTagOnlyButton->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].dump.contains(QStringLiteral("\"Visitor\"")));
    EXPECT_EQ(printed[0].printer.paperName, QStringLiteral("30323 Shipping"));
    EXPECT_TRUE(form->NameTagMemo->toPlainText().isEmpty());
    EXPECT_EQ(form->NameTagSource, TAttendanceUpdateForm::TagSource::Nothing);
}

TEST_P(NameTagTest, MarkingPrintsTheTagOfTheMarkedNameAndTagOnlyWritesNoRow)
{
    tDymoInfo info = settings(0, false, false);
    // General use 1 marks attendance and prints a tag on each save, unlike general use 2 in the
    // test above.
    info.setNameTagGeneralUse(1);
    auto form = openWith(info);
    form->SearchEdit->setText(QString::number(patMarys));
    form->SaveButtonClick();
    EXPECT_EQ(attendanceRows(patMarys), 1);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].dump.contains(QStringLiteral("\"Pat\"")));
    EXPECT_TRUE(printed[0].dump.contains(QStringLiteral("\"O'Brien\"")));

    // Switching to tag only keeps printing but stops writing attendance rows.
    form->rbTagOnly->click();
    form->SearchEdit->setText(QString::number(quinn));
    form->SaveButtonClick();
    EXPECT_EQ(attendanceRows(quinn), 0);
    EXPECT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[1].dump.contains(QStringLiteral("\"Quinn\"")));
}

TEST_P(NameTagTest, TheKioskPrintsTheTickedPersonsOwnTagNotANamesakesNorOnlyWithinTheGroup)
{
    // The namesake of the other household has another first name and a title, and the entry
    // window lists only regular attenders, the other namesake among them.
    {
        // patGrace is renamed and given a title so that a tag printed from the wrong record, such
        // as the listed namesake's, would not read Dr. Patricia; family 2 gets a phone ending in
        // 2468 for the kiosk to find.
        qel::db::Table people(db, *schema::findTable(QStringLiteral("Individuals")));
        people.open();
        ASSERT_TRUE(people.locate({QStringLiteral("Indiv ID Num")}, {patGrace}));
        people.edit();
        people.setValue(QStringLiteral("First Name"), QStringLiteral("Patricia"));
        people.setValue(QStringLiteral("Title"), QStringLiteral("Dr."));
        people.post();
        qel::db::Table families(db, *schema::findTable(QStringLiteral("FamilyRecords")));
        families.open();
        ASSERT_TRUE(families.locate({QStringLiteral("Family ID Num")}, {2}));
        families.edit();
        families.setValue(QStringLiteral("Home Phone"), QStringLiteral("555-2468"));
        families.post();
    }
    tDymoInfo info = settings(1, true, false);
    info.setNameTagGeneralUse(2);
    auto form = openWith(info);
    // Group index 1 lists only patMarys, so patGrace is outside the entry window's list and can
    // only be reached through the phone lookup.
    form->GroupCombo->setCurrentIndex(1);
    ASSERT_EQ(listed(form->SQLAttIndivInfo()), QList<qint32>{patMarys});
    form->ShowKiosk = [&](TAttPhoneNumEntryForm& kiosk) {
        for (const QChar c : QStringLiteral("2468"))
            kiosk.DigitButtons[c.digitValue()]->click();
        kiosk.FindClick();
        const QList<PhoneMatch>& found = kiosk.Matches();
        // The match is chosen by id rather than by position, because this test does not fix the
        // order of the found list.
        const auto at = std::find_if(found.begin(), found.end(), [&](const PhoneMatch& m) { return m.indivId == patGrace; });
        ASSERT_NE(at, found.end());
        kiosk.NamesListClick(int(at - found.begin()));
        kiosk.MarkAttendanceButtonClick();
    };
    form->PhoneKioskClick(QStringLiteral("Print Name Tags"));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].dump.contains(QStringLiteral("\"Dr. Patricia\""))) << printed[0].dump.toStdString();
    // General use 2 is tag only, so the ticked person gets a tag but no attendance row.
    EXPECT_EQ(attendanceRows(patGrace), 0);
}

TEST_P(NameTagTest, TheSetUpSavesUsesForTheSessionOrCancels)
{
    // The global settings and the file both start from defaults, so before holds a default record
    // for the final comparison of the untouched tail.
    Program().GlobalDymoInfo = tDymoInfo();
    tDymoInfo start;
    ASSERT_TRUE(start.SaveDymoInfo(Program().SystemDir));
    const QByteArray before = fileBytes();
    // The selected printer's name is longer than the record can hold, to check that it is
    // truncated on save.
    qel::report::selectPrinter({QStringLiteral("Front Desk LabelWriter 450 Turbo with a very long name"), {}, {}, {}});
    // Sets every field the dialog offers to a non-default value, so that each saved byte below can
    // be told apart from its default.
    const auto choose = [](TNameTagSetupForm& setup) {
        setup.NameToPrintCombo->setCurrentIndex(3);
        setup.cbIncludeTitle->setChecked(true);
        setup.cbPrintBorder->setChecked(false);
        setup.LabelSizeCombo->setCurrentIndex(1);
        setup.LabelSourceCombo->setCurrentIndex(2);
        setup.GeneralUseCombo->setCurrentIndex(1);
        QFont font(QStringLiteral("Arial"), 36);
        font.setItalic(true);
        font.setUnderline(true);
        setup.PrinterBox->SetFont(font);
    };
    {
        TNameTagSetupForm setup;
        choose(setup);
        setup.CancelButton->click();
        EXPECT_EQ(setup.result(), QDialog::Rejected);
    }
    // Cancel leaves the in-memory settings equal to a default record, byte for byte.
    EXPECT_EQ(Program().GlobalDymoInfo.record().bytes(), tDymoInfo().record().bytes());
    {
        TNameTagSetupForm setup;
        choose(setup);
        setup.SessionOnlyButton->click();
    }
    // Session only changes the in-memory settings but leaves the file as it was.
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(Program().GlobalDymoInfo.NameTagNameFormat(), 3);
    // Reset so that the saved record below can only come from the Save click.
    Program().GlobalDymoInfo = tDymoInfo();
    {
        TNameTagSetupForm setup;
        choose(setup);
        setup.SaveButton->click();
        EXPECT_EQ(setup.result(), QDialog::Accepted);
    }
    const QByteArray saved = fileBytes();
    ASSERT_EQ(saved.size(), tDymoInfo::RecordSize);
    EXPECT_EQ(saved, Program().GlobalDymoInfo.record().bytes());
    // Reads a little-endian 16-bit value, low byte first, from the saved record.
    const auto int16At = [&](int offset) { return qint16(quint8(saved[offset]) | (quint8(saved[offset + 1]) << 8)); };
    // The printer name is stored after a length byte of 40, followed by the first 40 characters of
    // the longer name.
    EXPECT_EQ(quint8(saved[0]), 40);
    EXPECT_EQ(saved.mid(1, 40), QByteArray("Front Desk LabelWriter 450 Turbo with a "));
    // Offsets 42 to 50 hold the chosen name form 3, include title 1, border 0, label size 1, label
    // source 2 and general use 1, matching the choices made in choose.
    EXPECT_EQ(int16At(42), 3);
    EXPECT_EQ(saved[44], 1);
    EXPECT_EQ(saved[45], 0);
    EXPECT_EQ(int16At(46), 1);
    EXPECT_EQ(int16At(48), 2);
    EXPECT_EQ(int16At(50), 1);
    // The font name is length-prefixed as well, and it is followed by the point size at offset 100
    // and the style bits at offset 104.
    EXPECT_EQ(saved.mid(56, 6), QByteArray("\x05" "Arial", 6));
    EXPECT_EQ(int16At(100), 36);
    EXPECT_EQ(quint8(saved[104]), tFontSpec::fsItalic | tFontSpec::fsUnderline);
    // What was not chosen here stays as it was.
    EXPECT_EQ(saved.mid(108), before.mid(108));
}

TEST_P(NameTagTest, TheBarCodeLabelGoesOnTheSavedStockWithTheMarginsOfTheSizeChosen)
{
    // The saved bar-code size is 1 and the source 2; the dialog starts on the saved size, and the
    // size picked in the dialog changes only the margins.
    tDymoInfo info = settings(0, false, false);
    info.setBarCodeLabelSize(1);
    info.setBarCodeLabelSource(2);
    auto form = openWith(info);
    ASSERT_TRUE(form->SQLAttIndivInfo().locate({QStringLiteral("Indiv ID Num")}, {patMarys}));
    QString dumps;
    for (const int chosen : {1, 0}) {
        // ModalShowOverride runs this function instead of showing the dialog, so the test acts as
        // the user and returns the dialog's result.
        qel::ui::ModalShowOverride drive([&](QDialog& window) {
            auto& barCode = dynamic_cast<TPrintBarCodeForm&>(window);
            EXPECT_EQ(barCode.NTPLabel->text(), QStringLiteral("Pat O'Brien"));
            EXPECT_EQ(barCode.LabelSizeCombo->currentIndex(), 1);
            barCode.LabelSizeCombo->setCurrentIndex(chosen);
            barCode.PrintButton->click();
            return barCode.result();
        });
        form->SpeedButton1->click();
        // Each pass adds one print, so the count tells the two passes apart.
        ASSERT_EQ(printed.size(), chosen == 1 ? 1 : 2);
        const Printed& label = printed.last();
        // The paper follows the saved size, whichever is chosen.
        EXPECT_EQ(label.printer.paperName, QStringLiteral("30252 Address"));
        EXPECT_EQ(label.printer.binName, QStringLiteral("Right"));
        EXPECT_TRUE(label.dump.startsWith(QStringLiteral("page 1 30252 Address 1.125x3.500 landscape")));
        // The id is printed as five digits with leading zeros; 42, for example, would print as
        // 00042.
        EXPECT_TRUE(label.dump.contains(QStringLiteral("\"%1\"").arg(patMarys, 5, 10, QLatin1Char('0'))));
        dumps += label.dump;
    }
    // The first print used size 1 and the second size 0, and their text starts at different x
    // positions, 0.400 and 0.300.
    EXPECT_TRUE(printed[0].dump.contains(QStringLiteral("text 0.400 ")));
    EXPECT_TRUE(printed[1].dump.contains(QStringLiteral("text 0.300 ")));
    qel::test::expectGolden(QStringLiteral("attendance/golden/BarCodeLabels.txt"), dumps);
}

// With no printer installed the bar code goes to the preview, which prints to a PDF file.
TEST_P(NameTagTest, WithNoPrinterInstalledTheBarCodeLabelGoesToThePreview)
{
    auto form = openWith(settings(0, false, false));
    ASSERT_TRUE(form->SQLAttIndivInfo().locate({QStringLiteral("Indiv ID Num")}, {patMarys}));
    qel::report::assumePrinterInstalled(false);
    qel::ui::ModalShowOverride drive([](QDialog& window) {
        auto& barCode = dynamic_cast<TPrintBarCodeForm&>(window);
        barCode.PrintButton->click();
        return barCode.result();
    });
    form->SpeedButton1->click();
    EXPECT_TRUE(printed.isEmpty());
    ASSERT_EQ(previewed.size(), 1);
    EXPECT_TRUE(previewed[0].startsWith(QStringLiteral("Bar code\n")));
    EXPECT_TRUE(previewed[0].contains(QStringLiteral("\"%1\"").arg(patMarys, 5, 10, QLatin1Char('0'))));
    // No message box is shown on the way to the preview.
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_P(NameTagTest, SavingTheBarCodeSettingsKeepsThePrinterSizeAndRoll)
{
    auto form = openWith(settings(0, false, false));
    // The printer selected at save time is the one written to the file, not the name already in
    // the settings file.
    qel::report::selectPrinter({QStringLiteral("Lobby LabelWriter"), {}, {}, {}});
    TPrintBarCodeForm barCode(QStringLiteral("Pat O'Brien"), patMarys);
    barCode.LabelSizeCombo->setCurrentIndex(1);
    barCode.LabelSourceCombo->setCurrentIndex(1);
    barCode.SaveButton->click();
    tDymoInfo read;
    ASSERT_TRUE(read.LoadDymoInfo(Program().SystemDir));
    EXPECT_EQ(read.LabelPrinterName(), QStringLiteral("Lobby LabelWriter"));
    EXPECT_EQ(read.BarCodeLabelSize(), 1);
    EXPECT_EQ(read.BarCodeLabelSource(), 1);
    // The name tag size that openWith saved as 0 is left unchanged.
    EXPECT_EQ(read.NameTagLabelSize(), 0);
}

} // namespace

QEL_ON_EVERY_BACKEND(NameTagTest);
