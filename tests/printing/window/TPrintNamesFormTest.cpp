/*
 * Runs GUI tests of TPrintNamesForm, the print-names window, on every backend. Each test builds
 * the form on the fixture's db and shows it. It then drives the form the way a user would: it
 * finds controls by object name with control<T>, clicks them, types keys, and emits a combo's
 * activated signal for a choice. The resulting state is read back from the widgets, from
 * form.Model(), or from the tPrintParms record the model fills. Modal dialogs are answered by
 * ModalShowOverride callbacks and messages are collected by prompts, so no test blocks. Print
 * output is captured through RunHooks.preview instead of being shown.
 */
#include "printing/names/SelectionCriteria.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"
#include "printing/state/PrintingState.h"
#include "printing/window/TPrintNamesForm.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "core/picklists/TpnPickFromMenuForm.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/ReportDump.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ModalShow.h"

#include "../PrintNamesSetTest.h"
#include "support/ActiveWindow.h"
#include "support/Controls.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

using namespace qel::core;
using namespace qel::printing;
using qel::test::control;
using qel::test::ScriptedPrompts;

class TPrintNamesFormTest : public PrintNamesSetTest {};

TEST_P(TPrintNamesFormTest, TheSetUpRunsOnceAndTheSelectionTablesAreOpenWhileTheWindowIs)
{
    TPrintNamesForm form(db);
    form.show();
    // The selection tables are open only while the window is shown, so tbOffices is already open
    // here.
    EXPECT_TRUE(dm->tbOffices->isOpen());
    // The idle status text starts with a space.
    EXPECT_EQ(control<QLabel>(form, "PrintCountPanel")->text(), QStringLiteral(" Idle"));
    // Loading the missing default file leaves no empty file behind.
    EXPECT_FALSE(QFile::exists(Program().DataPath.str() + QString::fromLatin1(tPrintParms::DefaultFileName)));

    // activated is emitted because the handlers follow the user's choice. setCurrentIndex changes
    // the index without emitting activated.
    emit control<QComboBox>(form, "SortCombo")->activated(2);
    form.hide();
    // Showing the window a second time must not run the set-up again, or the sort chosen above
    // would go back to its default.
    form.show();
    EXPECT_EQ(control<QComboBox>(form, "SortCombo")->currentIndex(), 2);

    // Closing the window closes tbOffices again but leaves its master link in place.
    form.reject();
    EXPECT_FALSE(dm->tbOffices->isOpen());
    ASSERT_TRUE(dm->tbOffices->masterLink());
}

TEST_P(TPrintNamesFormTest, TheWindowFitsASmallScreen)
{
    TPrintNamesForm form(db);
    form.show();
    // The larger of the preferred and minimum size is checked, so neither one can outgrow a
    // 1024-wide screen.
    const QSize size = form.sizeHint().expandedTo(form.minimumSizeHint());
    EXPECT_LE(size.width(), 1024);
    EXPECT_LE(size.height(), 740);  // room for the title bar and the task bar
    // The minimum height can change with the current tab, so it is checked on both pages.
    for (int page = 0; page < 2; ++page) {
        control<QTabWidget>(form, "PageControl1")->setCurrentIndex(page);
        EXPECT_LE(form.minimumSizeHint().height(), 740);
    }
}

TEST_P(TPrintNamesFormTest, AnOutputFormsOwnControlsStandOnTheSetUpPageItShows)
{
    struct Case {
        OutputForm form;
        const char* page;
        const char* control;
    };
    // Each case pairs an output form with the set-up page it should show and with one control that
    // belongs only on that page.
    const Case cases[] = {
        {OutputForm::MailingLabels, "LabelPage", "DymoPrinterSaveButton"},
        {OutputForm::AttendanceGrid, "Page7", "GridFillButton"},
        {OutputForm::ASCIIExport, "Page9", "ASCIISetAllButton"},
        {OutputForm::RotaryCards, "RolodexDefinition", "TrackBar"},
        {OutputForm::BarCodesForAttendance, "AttendanceBarCodeDefinition", "DymoBCSaveButton"},
    };
    TPrintNamesForm form(db);
    form.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // OutputFormNumber turns the enum into the combo row, which activated expects as an index.
        emit control<QComboBox>(form, "OutputFormCombo")->activated(OutputFormNumber(c.form));
        QWidget* shown = control<QStackedWidget>(form, "SetupNotebook")->currentWidget();
        EXPECT_EQ(shown->objectName(), QLatin1String(c.page));
        // isAncestorOf proves that the control sits on the shown page and not merely somewhere
        // else in the window.
        EXPECT_TRUE(shown->isAncestorOf(control<QWidget>(form, c.control)));
    }
}

TEST_P(TPrintNamesFormTest, ClicksAndChoicesRunTheModelsHandlersOnce)
{
    TPrintNamesForm form(db);
    form.show();
    // The output form chosen by the user: its page and destinations are shown.
    emit control<QComboBox>(form, "OutputFormCombo")->activated(OutputFormNumber(OutputForm::MailMerge));
    // Mail-merge writes only to disk, so its page comes up with Disk checked and Printer disabled.
    EXPECT_EQ(control<QStackedWidget>(form, "SetupNotebook")->currentWidget()->objectName(), QStringLiteral("Page6"));
    EXPECT_TRUE(control<QRadioButton>(form, "rbDisk")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(form, "rbPrinter")->isEnabled());

    // Ticking "Dates" opens the dates selection once.
    int dialogs = 0;
    // The callback counts every modal dialog and rejects each one, so the test can tell how many
    // windows a click opened.
    qel::ui::ModalShowOverride answer([&dialogs](QDialog&) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    // Ticking the box selects dates, opens the dates dialog once, and enables its button.
    control<QAbstractButton>(form, "cbDates1")->click();
    EXPECT_TRUE(form.Model().Selects(SelectionFlag::Dates));
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(control<QWidget>(form, "GetDate1Button")->isEnabled());
    // Unticking opens nothing and disables the button again.
    control<QAbstractButton>(form, "cbDates1")->click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(control<QWidget>(form, "GetDate1Button")->isEnabled());

    // Showing the record runs no handler that opens a window or speaks.
    tPrintParms p;
    p.SetDefaults();
    // Filling the form from a record and refreshing it is not a user action, so the dialog count
    // stays at 1 and no information prompt appears.
    form.Model().PrintParmsToForm(p);
    form.Refresh();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 0);
}

TEST_P(TPrintNamesFormTest, ARadioGroupShowsNoneCheckedWhenTheRecordSaysSo)
{
    TPrintNamesForm form(db);
    form.show();
    tPrintParms p;
    p.SetDefaults();
    // With full-info options 7 and 8 both false, the record picks neither radio button of the
    // group, and the window must show that instead of checking a default.
    p.setFullInfoOption(7, false);
    p.setFullInfoOption(8, false);
    form.Model().PrintParmsToForm(p);
    form.Refresh();
    auto* byIndividuals = control<QRadioButton>(form, "rbIndividualFIPrint");
    auto* byFamily = control<QRadioButton>(form, "rbFamilyFIPrint");
    EXPECT_FALSE(byIndividuals->isChecked());
    EXPECT_FALSE(byFamily->isChecked());
    byFamily->click();
    EXPECT_TRUE(byFamily->isChecked());
    byFamily->click();  // a checked radio button stays checked
    EXPECT_TRUE(byFamily->isChecked());
    // The buttons exclude each other, so choosing by individuals unchecks by family.
    byIndividuals->click();
    EXPECT_FALSE(byFamily->isChecked());
}

TEST_P(TPrintNamesFormTest, ArrowingDownTheOutputFormsKeepsOnlyTheLastFormsRules)
{
    TPrintNamesForm form(db);
    form.show();
    auto* forms = control<QComboBox>(form, "OutputFormCombo");
    emit forms->activated(OutputFormNumber(OutputForm::Dates));
    // Screen is chosen while Dates is showing, to see whether a later form keeps that choice.
    control<QRadioButton>(form, "rbScreen")->click();
    // The combo needs the focus for the Down keys below to reach it.
    forms->setFocus();
    // Down from "Dates" past "Mail-merge" and "Zip Code Breakdown" to "Name & E-mail".
    for (int i = OutputFormNumber(OutputForm::Dates); i < OutputFormNumber(OutputForm::NameEMail); ++i)
        QTest::keyClick(forms, Qt::Key_Down);
    // Arrowing passes through each form on the way down, yet only Name & E-mail's page and sort
    // remain, and the Screen choice survives.
    ASSERT_EQ(forms->currentIndex(), OutputFormNumber(OutputForm::NameEMail));
    EXPECT_EQ(control<QStackedWidget>(form, "SetupNotebook")->currentWidget()->objectName(), QStringLiteral("Page8"));
    EXPECT_EQ(control<QComboBox>(form, "SortCombo")->currentText(), QStringLiteral("Alphabetical"));
    EXPECT_TRUE(control<QRadioButton>(form, "rbScreen")->isChecked());
    // Two Up keys step back to Zip Code Breakdown, and the sort follows to that form's own sort.
    QTest::keyClick(forms, Qt::Key_Up);
    QTest::keyClick(forms, Qt::Key_Up);
    ASSERT_EQ(forms->currentIndex(), OutputFormNumber(OutputForm::ZipCodeBreakdown));
    EXPECT_EQ(control<QComboBox>(form, "SortCombo")->currentText(), QStringLiteral("Zip/Postal Code"));
}

TEST_P(TPrintNamesFormTest, BeginPrintingHandsTheChoicesToThePrintRun)
{
    TPrintNamesForm form(db);
    form.show();
    emit control<QComboBox>(form, "OutputFormCombo")->activated(OutputFormNumber(OutputForm::NamePhone));
    control<QAbstractButton>(form, "rbScreen")->click();
    std::shared_ptr<const qel::report::ReportDocument> previewed;
    // The hook catches the finished document in place of the preview window.
    form.RunHooks.preview = [&](std::shared_ptr<const qel::report::ReportDocument> doc, const QString&) { previewed = doc; };
    control<QAbstractButton>(form, "BeginPrintingButton")->click();
    // On failure the last prompt text is printed, since a refused run reports its reason there.
    ASSERT_NE(previewed, nullptr) << prompts.lastText().toStdString();
    // The run records the chosen form in the global print parameters.
    EXPECT_EQ(Printing().PrintParms.OutputForm(), OutputFormNumber(OutputForm::NamePhone));

    // The pages are those of the run driven by the window's choices as a value.
    PrintRunDriver driver(db, form.Column->Display());
    driver.hooks.keepDocument = true;
    driver.hooks.preview = [](std::shared_ptr<const qel::report::ReportDocument>, const QString&) {};
    // Request builds the run's input from the record alone, so the same choices give the same
    // pages.
    const PrintRequest request = form.Model().Request(Printing().PrintParms);
    EXPECT_EQ(request.selection.outputForm, OutputForm::NamePhone);
    driver.BeginPrinting(request);
    ASSERT_NE(driver.lastDocument(), nullptr);
    // Equal dumps show that the window's run printed exactly what the request describes.
    EXPECT_EQ(qel::report::dumpDocument(*previewed), qel::report::dumpDocument(*driver.lastDocument()));
}

TEST_P(TPrintNamesFormTest, BeginPrintingRefusesACriterionTickedWithoutAValue)
{
    TPrintNamesForm form(db);
    form.show();
    // City is ticked but no city is typed.
    control<QAbstractButton>(form, "cbCity")->click();
    auto* pages = control<QTabWidget>(form, "PageControl1");
    pages->setCurrentIndex(1);
    control<QAbstractButton>(form, "rbScreen")->click();
    bool ran = false;
    form.RunHooks.preview = [&](std::shared_ptr<const qel::report::ReportDocument>, const QString&) { ran = true; };
    // The run stops before printing, warns once, names "City" in the warning, and returns to page
    // 0 where the empty criterion is.
    control<QAbstractButton>(form, "BeginPrintingButton")->click();
    EXPECT_FALSE(ran);
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("\"City\"")));
    EXPECT_EQ(pages->currentIndex(), 0);

    // Typing "ames" fills the criterion, so the second click passes the check.
    QTest::keyClicks(control<QLineEdit>(form, "CityEdit"), QStringLiteral("ames"));
    pages->setCurrentIndex(1);
    control<QAbstractButton>(form, "BeginPrintingButton")->click();
    // Past the refusal the run selects: nobody lives in "ames" here, which the run says.
    EXPECT_FALSE(ran);
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 1);
    // The run itself finds no names and says so; the warning count stays at 1.
    EXPECT_EQ(prompts.lastText(), QStringLiteral("No names were found with the choices you selected.\rChoose others to print."));
}

TEST_P(TPrintNamesFormTest, SaveParametersWritesTheDefaultFile)
{
    TPrintNamesForm form(db);
    form.show();
    // Address priority 2 is chosen, so the saved file can be told apart from the defaults.
    emit control<QComboBox>(form, "AddressCombo")->activated(2);
    control<QAbstractButton>(form, "SaveParmsButton")->click();
    tPrintParms stored;
    // Load is given an empty second argument, and the record read back carries the chosen
    // priority.
    ASSERT_TRUE(stored.Load(Program().DataPath.str(), QString()).loaded());
    EXPECT_EQ(stored.AddressPriority(), 2);
}

TEST_P(TPrintNamesFormTest, DoubleClickingAPickListAsksForItsItemsAgain)
{
    // The pick list offers two items.
    Program().MemStatPickList = {QStringLiteral("Member"), QStringLiteral("Visitor")};
    TPrintNamesForm form(db);
    form.show();
    int picks = 0;
    // The callback chooses the first item and adds it, then accepts. Dialogs other than the pick
    // window are rejected.
    qel::ui::ModalShowOverride answer([&picks](QDialog& dialog) {
        ++picks;
        auto* pick = qobject_cast<TpnPickFromMenuForm*>(&dialog);
        if (!pick)
            return int(QDialog::Rejected);
        pick->PickList()->item(0)->setSelected(true);
        pick->AddPicks();
        return int(QDialog::Accepted);
    });
    // Ticking the box asks for its items once, and the chosen "Member" shows in the combo.
    control<QAbstractButton>(form, "cbMemStat")->click();
    auto* combo = control<QComboBox>(form, "MemStatCombo");
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Member"));
    // A double click opens the pick window again. After the same item is picked again, the combo
    // still holds one entry.
    QTest::mouseDClick(combo, Qt::LeftButton);
    EXPECT_EQ(picks, 2);
    EXPECT_EQ(combo->count(), 1);
}

TEST_P(TPrintNamesFormTest, EveryPickListBoxOpensThePickWindowOnItsOwnList)
{
    TPrintNamesForm form(db);
    form.show();
    QList<PickListId> shown;
    QStringList titles;
    // Each pick window's list and title are recorded; a window without a list is recorded as
    // Archive.
    qel::ui::ModalShowOverride answer([&](QDialog& dialog) {
        if (auto* pick = qobject_cast<TpnPickFromMenuForm*>(&dialog)) {
            shown << pick->List().value_or(PickListId::Archive);
            titles << pick->windowTitle();
        }
        return int(QDialog::Rejected);
    });
    QList<PickListId> expected;
    // Every rule whose prompt is a pick list has its box clicked in table order. The windows must
    // then open on exactly those lists, in that order.
    for (const CriterionRule& rule : CriterionRules) {
        if (rule.prompt != CriterionPrompt::Pick)
            continue;
        expected << *rule.pickList;
        control<QAbstractButton>(form, qPrintable(rule.box))->click();
    }
    EXPECT_EQ(shown, expected);
    // The eighth pick window opened has this title.
    EXPECT_EQ(titles.value(7), QStringLiteral("Pick Family Status"));
}

TEST_P(TPrintNamesFormTest, QuickListModeOffersTheCategoriesAndKeepsItsChoiceOnTheSelectionPage)
{
    // The three QuickList rows fall into two categories, "Shut-ins" and "Choir".
    db.exec(QStringLiteral("INSERT INTO \"QuickList\" (\"Indiv ID Num\", \"QLCat\", \"QLName\") VALUES (1, 'Shut-ins', 'A'), (2, 'Choir', 'B'), (3, 'Choir', 'C')"));
    TPrintNamesForm form(db);
    form.show();
    // Choosing quick-list mode moves the window to the selection page.
    control<QAbstractButton>(form, "rbQuickList")->click();
    auto* pages = control<QTabWidget>(form, "PageControl1");
    EXPECT_EQ(pages->currentIndex(), 1);
    auto* categories = control<QComboBox>(form, "QuickListCombo");
    EXPECT_FALSE(categories->isHidden());
    // Each category appears once, and "Choir" comes first although "Shut-ins" was inserted first.
    ASSERT_EQ(categories->count(), 2);
    EXPECT_EQ(categories->itemText(0), QStringLiteral("Choir"));
    pages->setCurrentIndex(0);
    EXPECT_TRUE(control<QRadioButton>(form, "rbQuickList")->isChecked());
    // Back on page 0 the mode is kept and the ordinary criteria such as City are disabled.
    EXPECT_FALSE(control<QAbstractButton>(form, "cbCity")->isEnabled());
    EXPECT_EQ(form.Model().FirstStepMode(), FirstStep::QuickListCategory);
}

TEST_P(TPrintNamesFormTest, TypingGoesOnInTheNextFieldAfterAnAgeIsLeft)
{
    TPrintNamesForm form(db);
    // The window must be active for keyboard focus to be checked at all.
    ASSERT_TRUE(qel::test::showActive(form));
    control<QAbstractButton>(form, "cbAgeGroup")->click();
    auto* from = control<QLineEdit>(form, "AgeFromEdit");
    auto* to = control<QLineEdit>(form, "AgeToEdit");
    // Ticking the age box puts the focus in the first age field.
    ASSERT_EQ(QApplication::focusWidget(), from);
    QTest::keyClicks(from, QStringLiteral("18"));
    QTest::keyClick(from, Qt::Key_Tab);
    // Leaving the field checks the age and must not take the focus away from where the Tab put it.
    ASSERT_EQ(QApplication::focusWidget(), to);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("65"));
    EXPECT_EQ(to->text(), QStringLiteral("65"));
    // A click on a box that asks for no focus leaves it too.
    to->setFocus();
    // Clicking a criterion box that takes no focus leaves the focus in the age field and raises no
    // warning.
    control<QAbstractButton>(form, "cbNews")->click();
    EXPECT_EQ(QApplication::focusWidget(), to);
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 0);
}

TEST_P(TPrintNamesFormTest, TabGoesFromEachCriterionBoxToItsInputAndOnToTheNextBox)
{
    TPrintNamesForm form(db);
    ASSERT_TRUE(qel::test::showActive(form));
    // City and age are ticked so that their inputs are enabled and can take part in the tab order.
    control<QAbstractButton>(form, "cbCity")->click();
    control<QAbstractButton>(form, "cbAgeGroup")->click();
    struct Step {
        const char* from;
        const char* to;
    };
    for (const Step& step : {Step{"cbCity", "CityEdit"}, Step{"CityEdit", "cbState"}, Step{"cbAgeGroup", "AgeFromEdit"},
                             Step{"AgeFromEdit", "AgeToEdit"}, Step{"AgeToEdit", "cbDates1"}}) {
        // Giving the focus with TabFocusReason enters each widget as a Tab would. Each step then
        // expects Tab to land on the box's input, or on the next box after the input.
        control<QWidget>(form, step.from)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(step.to)) << "Tab from " << step.from;
    }
}

TEST_P(TPrintNamesFormTest, AGridDateTypedWithATwoDigitYearIsAYearGoneBy)
{
    TPrintNamesForm form(db);
    form.show();
    // Choosing Attendance Grid brings up the page that holds the grid date boxes.
    emit control<QComboBox>(form, "OutputFormCombo")->activated(OutputFormNumber(OutputForm::AttendanceGrid));
    struct Case {
        const char* box;
        QString typed;
        QDate taken;
    };
    const int year = QDate::currentDate().year();
    // A two-digit year is read as a year that has gone by: "45" becomes 1945. A four-digit 2045 is
    // taken as typed. The current year's two digits give this year itself, not a year a century
    // ago.
    for (const Case& c : {Case{"GridDateFromEdit", QStringLiteral("1/2/45"), QDate(1945, 1, 2)},
                          Case{"GridDateToEdit", QStringLiteral("01/02/2045"), QDate(2045, 1, 2)},
                          Case{"GridDateToEdit", QStringLiteral("1/2/%1").arg(year % 100, 2, 10, QLatin1Char('0')),
                               QDate(year, 1, 2)}}) {
        auto* box = control<qel::ui::DateEdit>(form, c.box);
        box->lineEdit()->setText(c.typed);
        // commit returns true when the typed text is accepted as a date.
        ASSERT_TRUE(box->commit()) << c.box << " " << c.typed.toStdString();
        // The From box is checked against FromDate and the To box against ToDate.
        const QDate held = QLatin1String(c.box) == QLatin1String("GridDateFromEdit") ? form.Model().GridDates().FromDate()
                                                                                     : form.Model().GridDates().ToDate();
        EXPECT_EQ(held, c.taken) << c.typed.toStdString();
    }
}

TEST_P(TPrintNamesFormTest, CountsTakeOnlyNumbersInTheirRange)
{
    TPrintNamesForm form(db);
    form.show();
    struct Case {
        const char* edit;
        const char* typed;
        const char* kept;
    };
    // Keys the edit refuses are dropped. "x9" keeps nothing, since 9 lines between is out of
    // range, while "o3" keeps 3. Two columns are allowed but four are not. "3O" drops the letter,
    // and "31" stops at 3 because 31 is over the range while 25 is within it.
    for (const Case& c : {Case{"LinesBetweenEdit", "x9", ""}, Case{"LinesBetweenEdit", "o3", "3"},
                          Case{"ListColumnsEdit", "4", ""}, Case{"ListColumnsEdit", "2", "2"},
                          Case{"StartingLabelEdit", "3O", "3"}, Case{"StartingLabelEdit", "31", "3"},
                          Case{"StartingLabelEdit", "25", "25"}}) {
        auto* edit = control<QLineEdit>(form, c.edit);
        edit->clear();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.kept)) << c.edit << " typed " << c.typed;
    }
    // What the edit shows is what is stored.
    auto* lines = control<QLineEdit>(form, "LinesBetweenEdit");
    lines->clear();
    QTest::keyClicks(lines, QStringLiteral("w2"));
    control<QAbstractButton>(form, "SaveParmsButton")->click();
    tPrintParms stored;
    ASSERT_TRUE(stored.Load(Program().DataPath.str(), QString()).loaded());
    // "w2" shows as 2, and 2 is the value the saved file holds.
    EXPECT_EQ(stored.LinesBetween(), 2);

    // An offset that is no number is told, not stored.
    auto* top = control<QLineEdit>(form, "FromTopEdit");
    top->clear();
    // "1/8" is a fraction, not a number, so saving the offsets shows one error with the message
    // and stores nothing.
    QTest::keyClicks(top, QStringLiteral("1/8"));
    control<QAbstractButton>(form, "SaveOffsetsButton")->click();
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("'1/8' is not a valid floating point value"));
}

QEL_ON_EVERY_BACKEND(TPrintNamesFormTest);

TEST_P(TPrintNamesFormTest, ADialogCriterionsButtonIsEnabledOnceItsBoxIsTicked)
{
    TPrintNamesForm form(db);
    form.show();
    struct Case {
        const char* box;
        const char* button;
    };
    for (const Case c : {Case{"cbAttendance", "SelectAttendanceButton"}, Case{"cbVisitation", "SelectVisitationButton"},
                         Case{"cbDates1", "GetDate1Button"}}) {
        SCOPED_TRACE(c.box);
        // Ticking the box opens its dialog; behind it the window already shows the button usable.
        std::optional<bool> enabledBehindDialog;
        qel::ui::ModalShowOverride answer([&](QDialog&) {
            enabledBehindDialog = control<QWidget>(form, c.button)->isEnabled();
            return int(QDialog::Rejected);
        });
        // The dialog button stays disabled until its box is ticked.
        EXPECT_FALSE(control<QWidget>(form, c.button)->isEnabled());
        control<QAbstractButton>(form, c.box)->click();
        EXPECT_EQ(enabledBehindDialog, std::optional<bool>(true));
        EXPECT_TRUE(control<QWidget>(form, c.button)->isEnabled());
        // Unticking the box disables the button again.
        control<QAbstractButton>(form, c.box)->click();
        EXPECT_FALSE(control<QWidget>(form, c.button)->isEnabled());
    }
}

// With no printer installed "Printer" is disabled with the reason and the window shows "Screen",
// while the record keeps "Printer" until the user chooses another place; "PDF file" is offered
// beside it and goes as the forms that only write files say.
TEST_P(TPrintNamesFormTest, WithNoPrinterTheScreenStandsInAndTheRecordKeepsThePrinter)
{
    // The printer is marked as not installed before the form is built, so the form starts without
    // a usable printer.
    qel::report::assumePrinterInstalled(false);
    TPrintNamesForm form(db);
    form.show();
    auto* printer = control<QRadioButton>(form, "rbPrinter");
    auto* screen = control<QRadioButton>(form, "rbScreen");
    auto* pdf = control<QRadioButton>(form, "rbPdf");
    auto* disk = control<QRadioButton>(form, "rbDisk");
    // The destination is read from the record the model fills, which can differ from the radio
    // button shown.
    const auto savedDestination = [&form] {
        tPrintParms p;
        EXPECT_TRUE(form.Model().FormToPrintParms(p));
        return int(p.Destination());
    };
    // The model's form state still has Printer checked as the default, while the widget shows
    // Screen.
    ASSERT_TRUE(form.Model().form().checked(QStringLiteral("rbPrinter")));  // the default
    EXPECT_FALSE(printer->isEnabled());
    EXPECT_EQ(printer->toolTip(), qel::report::noPrinterText());
    EXPECT_FALSE(printer->isChecked());
    EXPECT_TRUE(screen->isChecked());
    // Saved destination 0 means the record still keeps Printer even though Screen is showing.
    EXPECT_EQ(savedDestination(), 0);

    // "Mail-merge" writes a file only; the next form gives the printer back, shown as the screen.
    emit control<QComboBox>(form, "OutputFormCombo")->activated(OutputFormNumber(OutputForm::MailMerge));
    // Mail-merge forces Disk and disables Screen and PDF.
    EXPECT_TRUE(disk->isChecked());
    EXPECT_FALSE(screen->isEnabled());
    EXPECT_FALSE(pdf->isEnabled());
    // The next form gives the printer back. It is still disabled, so Screen shows in its place and
    // the record keeps 0.
    emit control<QComboBox>(form, "OutputFormCombo")->activated(OutputFormNumber(OutputForm::NameAddressPhone));
    EXPECT_FALSE(printer->isEnabled());
    EXPECT_TRUE(pdf->isEnabled());
    EXPECT_TRUE(screen->isChecked());
    EXPECT_EQ(savedDestination(), 0);

    // Choosing PDF sets PdfChosen and changes the saved destination to 1.
    pdf->click();
    EXPECT_TRUE(pdf->isChecked());
    EXPECT_TRUE(form.Model().PdfChosen());
    EXPECT_EQ(savedDestination(), 1);
    // Clicking Screen afterwards is recorded in the model's form state, and the saved destination
    // stays 1.
    screen->click();
    EXPECT_TRUE(form.Model().form().checked(QStringLiteral("rbScreen")));
    EXPECT_EQ(savedDestination(), 1);
}

// The printer box shows the record's font, its font dialog starts from it, and the font chosen
// there is what the record keeps.
TEST_P(TPrintNamesFormTest, ThePrinterBoxShowsAndChoosesTheRecordsFont)
{
    TPrintNamesForm form(db);
    form.show();
    tPrintParms p;
    p.SetDefaults();
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(10);
    form.Model().PrintParmsToForm(p);
    form.Refresh();
    // Even with no style set, the text ends with a space after "pt".
    EXPECT_EQ(control<QLineEdit>(form, "FontEdit")->text(), QStringLiteral("Arial, 10pt "));
    std::optional<QFont> offered;
    // The hook takes the place of the font dialog. It records the font it was offered and returns
    // Courier New 14 as the user's choice.
    form.Column->Printer->ChooseFont = [&offered](const QFont& current) -> std::optional<QFont> {
        offered = current;
        return QFont(QStringLiteral("Courier New"), 14);
    };
    control<QAbstractButton>(form, "FontSelectButton")->click();
    ASSERT_TRUE(offered);
    // The dialog starts from the record's font, Arial 10.
    EXPECT_EQ(offered->family(), QStringLiteral("Arial"));
    EXPECT_EQ(offered->pointSize(), 10);
    tPrintParms saved;
    // The chosen font is what FormToPrintParms now writes into the record.
    ASSERT_TRUE(form.Model().FormToPrintParms(saved));
    EXPECT_EQ(saved.FontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(saved.FontSize(), 14);
}
