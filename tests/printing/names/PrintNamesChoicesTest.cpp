/*
 * Checks that the print-names model turns the window's controls into a print request. Each test
 * fills controls by name on the fixture's FormState, calls FormToPrintParms to fill a tPrintParms,
 * then calls Request(parms) and compares the resulting PrintRequest's selection and choices. Some
 * choices, such as the grid's event, the names group and the bar-code stock, are read from the
 * controls when Request runs, so a second Request after changing them shows the new values without
 * another FormToPrintParms.
 */
#include "printing/names/PrintNamesModelFixture.h"
#include "printing/run/PrintRunDriver.h"

#include <gtest/gtest.h>

using namespace qel::printing;

namespace {

// The run's value as the print-names window's controls fill it.
class PrintNamesChoicesTest : public PrintNamesModelFixture {};

} // namespace

TEST_F(PrintNamesChoicesTest, TheRequestCarriesTheWindowsChoices)
{
    FormState& f = model.form();
    // Item 6 of the output-form list is expected to come out as OutputForm::IndividualNameOnly,
    // and group value 3 as NameOnlyLayout::SignInSheet.
    f.choose(QStringLiteral("OutputFormCombo"), 6);
    f.setGroupValue(QStringLiteral("NameOnlyLayout"), 3);
    f.setText(QStringLiteral("ListColumnsEdit"), QStringLiteral("3"));
    f.setText(QStringLiteral("HeaderEdit"), QStringLiteral("Choir roster"));
    f.setChecked(QStringLiteral("cbSignInPrintBarCodes"), true);
    // The first step here is not iterative, so the request is expected to drop these items rather
    // than carry them.
    model.IterativeItems = {QStringLiteral("Member")};  // left from an earlier iterative run
    tPrintParms parms;
    // The request is built from the filled parameters, so a failed fill would make every check
    // below meaningless; hence ASSERT rather than EXPECT.
    ASSERT_TRUE(model.FormToPrintParms(parms));
    const PrintRequest r = model.Request(parms);
    EXPECT_EQ(r.selection.outputForm, OutputForm::IndividualNameOnly);
    EXPECT_EQ(r.choices.nameOnlyLayout, NameOnlyLayout::SignInSheet);
    EXPECT_EQ(r.choices.listColumns, 3);
    EXPECT_EQ(r.choices.headline, QStringLiteral("Choir roster"));
    EXPECT_TRUE(r.choices.printBarCodes);
    EXPECT_TRUE(r.iterativeItems.isEmpty());  // only an iterative run repeats per item
}

TEST_F(PrintNamesChoicesTest, TheRequestCarriesTheWindowsDatesGridAndRotaryChoices)
{
    // The anniversary preset sets a months criterion for November (11); the directory preset below
    // is expected to clear it again.
    model.SetAnniversarysForPresetList(QStringLiteral("November"), 11);
    model.GridDates().GridDateFromEditChange(QDate(2009, 2, 1));
    model.GridDates().GridDateToEditChange(QDate(2009, 2, 22));
    // A false result means the grid was filled; weekly steps from 1 to 22 February give the four
    // dates 1, 8, 15 and 22 checked below.
    ASSERT_FALSE(model.GridDates().GridFillButtonClick(GridDateList::Interval::Weekly));
    // The track bar's position becomes the rotary copy count, 3 here.
    model.TrackBarChange(3);
    model.PresetDirSetup(DirectoryPreset::PhoneCenterWithPictures);  // clears the dates criterion
    tPrintParms parms;
    ASSERT_TRUE(model.FormToPrintParms(parms));
    PrintRequest r = model.Request(parms);
    EXPECT_FALSE(r.choices.criteria.date.has_value());
    EXPECT_TRUE(r.choices.directoryWithPictures);
    EXPECT_EQ(r.choices.rotaryCopies, 3);
    EXPECT_EQ(r.choices.attendanceGridDates,
              (QList<QDate>{QDate(2009, 2, 1), QDate(2009, 2, 8), QDate(2009, 2, 15), QDate(2009, 2, 22)}));
    // The grid's event and names, and the bar-code page's stock and church address.
    EXPECT_FALSE(r.choices.attendanceAllNames);
    FormState& f = model.form();
    f.setItems(QStringLiteral("EventCombo"), {QStringLiteral("Worship"), QStringLiteral("Sunday School")});
    f.choose(QStringLiteral("EventCombo"), 1);
    f.setGroupValue(QStringLiteral("AttendanceNames"), 1);
    f.setGroupValue(QStringLiteral("BarCodeStock"), 1);
    f.setChecked(QStringLiteral("cbPrintRetAddWithCard"), true);
    // Request is called again on the same parms without FormToPrintParms; the changed values must
    // therefore come from the controls at call time.
    r = model.Request(parms);
    EXPECT_EQ(r.choices.attendanceEvent, QStringLiteral("Sunday School"));
    EXPECT_TRUE(r.choices.attendanceAllNames);
    // BarCodeStock value 1 means label stock: bar codes on labels, and not on the label printer.
    EXPECT_TRUE(r.choices.barCodeOnLabels);
    EXPECT_FALSE(r.choices.barCodeLabelPrinter);
    EXPECT_TRUE(r.choices.barCodeChurchAddress);

    // Applied after the directory preset, the anniversary preset stays, so this time the criterion
    // is a months range from 11 to 11.
    model.SetAnniversarysForPresetList(QStringLiteral("November"), 11);
    ASSERT_TRUE(model.FormToPrintParms(parms));
    r = model.Request(parms);
    ASSERT_TRUE(r.choices.criteria.date.has_value());
    EXPECT_EQ(r.choices.criteria.date->field, DateField::Anniversary);
    EXPECT_EQ(r.choices.criteria.date->kind, DateCriterion::Kind::Months);
    EXPECT_EQ(r.choices.criteria.date->monthFrom, 11);
    EXPECT_EQ(r.choices.criteria.date->monthTo, 11);
}

TEST_F(PrintNamesChoicesTest, ThePhoneBoxesGiveTheKindsOfThePhoneCriterion)
{
    // Ticking the area-code box enables its edit; the blanks typed around "515" are expected to be
    // trimmed away.
    f().click(QStringLiteral("cbAreaCode"));
    f().setText(QStringLiteral("AreaCodeEdit"), QStringLiteral(" 515 "));
    f().click(QStringLiteral("cbFaxPh"));
    f().click(QStringLiteral("cbOtherPh"));
    tPrintParms parms;
    ASSERT_TRUE(model.FormToPrintParms(parms));
    const PhoneCriterion phone = model.Request(parms).choices.criteria.phone;
    EXPECT_EQ(phone.areaCode, QStringLiteral("515"));
    // Only the area code was ticked, so no exchange is set.
    EXPECT_FALSE(phone.exchange.has_value());
    // Six phone kinds; by the comment, fax is at index 2 and other at index 5, and only those two
    // were clicked.
    EXPECT_EQ(phone.kinds, (std::array<bool, 6>{false, false, true, false, false, true}));  // fax and other
}
