/*
 * Tests saving and restoring print-names macros. Each macro is a database row holding the
 * Selection page's criteria, plus a print-parameter file in the data folder named after the row's
 * ID. The tests build up the model's form state, call SaveNew, UpdateSelected, Restore or
 * DeleteSelected, and compare the form before and after through criteriaShown. Each of these calls
 * returns an empty optional on success and a message otherwise. select makes a named row current,
 * and the following Restore, UpdateSelected or DeleteSelected calls work on that row. The whole
 * fixture runs once on every database backend.
 */
#include "printing/macros/PrintNamesMacros.h"
#include "printing/names/PrintNamesModel.h"
#include "printing/names/SelectionCriteria.h"
#include "printing/outputs/PrintRunChoices.h"
#include "printing/params/tPrintParms.h"
#include "printing/state/PrintingState.h"

#include "../PrintNamesSetTest.h"
#include "support/SetUpBase.h"

#include <QDir>
#include <QFile>
#include <QScopedValueRollback>

using namespace qel::core;
using namespace qel::printing;

namespace {

// Everything the Selection page shows of its criteria, as text.
QStringList criteriaShown(const PrintNamesModel& model)
{
    // Collects the ticked criterion boxes and phone boxes, then each criterion rule's combo or
    // edit content, and finally AgeToEdit on its own, so two snapshots can be compared as lists.
    const FormState& f = model.form();
    QStringList shown;
    for (const QString& box : PrintNamesModel::CriterionBoxes())
        if (f.checked(box))
            shown << box;
    for (const QString& box : PrintNamesModel::PhoneBoxes())
        if (f.checked(box))
            shown << box;
    for (const CriterionRule& rule : CriterionRules) {
        const QString& input = rule.input;
        if (f.comboNames().contains(input))
            shown << QStringLiteral("%1=%2@%3").arg(input, f.combo(input).items.join(u'|')).arg(f.itemIndex(input));
        else if (f.editNames().contains(input))
            shown << QStringLiteral("%1=%2").arg(input, f.editText(input));
    }
    shown << QStringLiteral("AgeToEdit=") + f.editText(QStringLiteral("AgeToEdit"));
    return shown;
}

} // namespace

class PrintNamesMacrosTest : public PrintNamesSetTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(PrintNamesSetTest);
        // Opens the model after the base fixture is set up, then fills the combos of the index
        // criteria.
        model.Open();
        // The pick lists the index criteria choose from.
        f().setItems(QStringLiteral("AffCombo"), {QStringLiteral("First Church"), QStringLiteral("Mission")});
        f().setItems(QStringLiteral("JoinMethodCombo"), {QStringLiteral("Baptism"), QStringLiteral("Transfer")});
        f().setItems(QStringLiteral("MarStatCombo"), {QStringLiteral("Married"), QStringLiteral("Single")});
        f().setItems(QStringLiteral("User4Combo"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    }

    FormState& f() { return model.form(); }
    // Ticks a box with the criterion prompts turned off, so the tick asks for no drop-down or
    // focus; the rollback restores the flag when it returns.
    void tick(const char* box)
    {
        const QScopedValueRollback<bool> quiet(model.SuppressCriterionPrompts, true);
        f().setChecked(QString::fromLatin1(box), true);
    }
    // Makes the macro named `name` the current row.
    void select(PrintNamesMacros& macros, const QString& name)
    {
        ASSERT_TRUE(macros.Macros().locate({QStringLiteral("Macro Name")}, {name}));
    }
    // Full path of a file in the program's data folder.
    QString dataFile(const QString& title) const { return QDir(Program().DataPath.str()).filePath(title); }

    PrintNamesModel model;
};

TEST_P(PrintNamesMacrosTest, EveryKindOfCriterionAndThePrintChoicesComeBack)
{
    // Ticks every criterion box except attendance, visitation and the first dates box; the dates
    // criterion has its own test below.
    for (const QString& box : PrintNamesModel::CriterionBoxes())
        if (box != QLatin1String("cbAttendance") && box != QLatin1String("cbVisitation") && box != QLatin1String("cbDates1"))
            tick(box.toLatin1().constData());
    const QStringList lists{QStringLiteral("Active"), QStringLiteral("Inactive")};
    // Fills each rule's input by its prompt kind. Pick inputs get two items with the first chosen,
    // and drop-downs take item 1. Focus and phone edits get the input's name, cut to its length
    // limit and then to three letters, in upper case.
    for (const CriterionRule& rule : CriterionRules) {
        const QString& input = rule.input;
        if (rule.prompt == CriterionPrompt::Pick) {
            f().setItems(input, lists);
            f().setItemIndex(input, 0);
        } else if (rule.prompt == CriterionPrompt::DropDown) {
            f().setItemIndex(input, 1);
        } else if (rule.prompt == CriterionPrompt::Focus || rule.prompt == CriterionPrompt::Phone) {
            f().setText(input, input.left(rule.maxLength > 0 ? rule.maxLength : 40).toUpper().left(3));
        }
    }
    f().setText(QStringLiteral("AgeFromEdit"), QStringLiteral("20"));
    f().setText(QStringLiteral("AgeToEdit"), QStringLiteral("40"));
    f().setChecked(QStringLiteral("cbHomePh"), true);
    f().setChecked(QStringLiteral("cbCellPh"), true);
    f().choose(QStringLiteral("OutputFormCombo"), OutputFormNumber(OutputForm::ChurchDirectory));
    f().choose(QStringLiteral("DirectoryFormatCombo"), 3);
    f().setChecked(QStringLiteral("rbDisk"), true);
    // Snapshot of what the page shows, to compare with after the restore.
    const QStringList saved = criteriaShown(model);

    PrintNamesMacros macros(db);
    // On success the new row is current, and its ID names the parameter file, which now exists in
    // the data folder.
    ASSERT_FALSE(macros.SaveNew(model, QStringLiteral("Everything")));
    const qint64 id = macros.Macros().fieldByName(QStringLiteral("Macro ID Num")).asInteger();
    EXPECT_EQ(macros.Macros().fieldByName(QStringLiteral("Print Parms File Name")).asString(),
              QStringLiteral("PrintNamesPrintParamsMacro%1.ZRV").arg(id));
    EXPECT_TRUE(QFile::exists(dataFile(tPrintParms::MacroFileName(int(id)))));

    // Another selection and other print choices in between.
    model.ClearSelectionChoices();
    tick("cbNews");
    f().choose(QStringLiteral("OutputFormCombo"), OutputFormNumber(OutputForm::MailingLabels));
    ASSERT_NE(criteriaShown(model), saved);

    // Restore brings back the criteria, the output form, the directory format and the disk
    // destination. It also turns prompts back on and asks for focus on GetMacroButton.
    ASSERT_FALSE(macros.Restore(model));
    EXPECT_EQ(criteriaShown(model), saved);
    EXPECT_EQ(model.ChosenOutputForm(), OutputForm::ChurchDirectory);
    EXPECT_EQ(f().itemIndex(QStringLiteral("DirectoryFormatCombo")), 3);
    EXPECT_TRUE(f().checked(QStringLiteral("rbDisk")));
    EXPECT_FALSE(model.SuppressCriterionPrompts);
    EXPECT_EQ(f().lastFocusRequest(), QStringLiteral("GetMacroButton"));
    // The pick list saved with the membership statuses reaches the selection options, and so does
    // the age bound.
    EXPECT_EQ(model.ToSelectionOptions().criteria.membershipStatuses, lists);
    EXPECT_EQ(model.ToSelectionOptions().criteria.ageTo, 40);
}

TEST_P(PrintNamesMacrosTest, AnUpdateStoresWhatIsTickedNow)
{
    tick("cbCity");
    f().setText(QStringLiteral("CityEdit"), QStringLiteral("SPRINGFIELD"));
    tick("cbAreaCode");
    f().setText(QStringLiteral("AreaCodeEdit"), QStringLiteral("612"));
    f().setChecked(QStringLiteral("cbWorkPh"), true);
    PrintNamesMacros macros(db);
    ASSERT_FALSE(macros.SaveNew(model, QStringLiteral("Springfield")));

    // Clicking cbCity and cbAreaCode clears them; clearing the area code also clears the phone
    // kinds, such as work phone.
    f().click(QStringLiteral("cbCity"));
    f().click(QStringLiteral("cbAreaCode"));  // the phone kinds go with it
    tick("cbState");
    f().setText(QStringLiteral("StateEdit"), QStringLiteral("MN"));
    select(macros, QStringLiteral("Springfield"));
    // The update rewrites the same row, so there is still one row, now with no city text and work
    // phone off.
    ASSERT_FALSE(macros.UpdateSelected(model));
    EXPECT_EQ(count(QStringLiteral("PrintNamesMacros")), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT \"City Text\" FROM \"PrintNamesMacros\"")).toString(), QString());
    EXPECT_FALSE(stored(QStringLiteral("SELECT \"phWork\" FROM \"PrintNamesMacros\"")).toBool());

    model.ClearSelectionChoices();
    ASSERT_FALSE(macros.Restore(model));
    EXPECT_FALSE(f().checked(QStringLiteral("cbCity")));
    EXPECT_FALSE(f().checked(QStringLiteral("cbAreaCode")));
    EXPECT_FALSE(f().checked(QStringLiteral("cbWorkPh")));
    EXPECT_TRUE(f().checked(QStringLiteral("cbState")));
    EXPECT_EQ(f().editText(QStringLiteral("StateEdit")), QStringLiteral("MN"));
    // Restoring does not prompt, and ticking afterwards prompts again.
    EXPECT_TRUE(f().takeDropDownRequest().isEmpty());
    f().click(QStringLiteral("cbGender"));
    EXPECT_EQ(f().takeDropDownRequest(), QStringLiteral("GenderCombo"));
}

TEST_P(PrintNamesMacrosTest, AMacroKeepsItsHeadlineAndDatesCriterion)
{
    PrintNamesMacros macros(db);
    // The March preset gives the headline "March Birthday List" and a months range from 3 to 3, as
    // checked after its restore.
    model.SetBirthdaysForPresetList(QStringLiteral("March"), 3);
    ASSERT_FALSE(macros.SaveNew(model, QStringLiteral("March birthdays")));

    DateCriterion range;
    range.field = DateField::Joining;
    range.kind = DateCriterion::Kind::DateRange;
    range.from = QDate(1945, 1, 2);
    range.to = QDate(2026, 2, 28);
    model.ClearSelectionChoices();
    tick("cbDates1");
    // The date criterion is held on the model, not in the form, and a macro keeps it only while
    // cbDates1 is ticked.
    model.DatesCriterion = range;
    f().setText(QStringLiteral("HeaderEdit"), QStringLiteral("Joined since the war"));
    ASSERT_FALSE(macros.SaveNew(model, QStringLiteral("Joined")));

    // Without the dates box, nothing of the dates is kept.
    model.ClearSelectionChoices();
    tick("cbCity");
    f().setText(QStringLiteral("CityEdit"), QStringLiteral("AMES"));
    f().setText(QStringLiteral("HeaderEdit"), QString());
    ASSERT_FALSE(macros.SaveNew(model, QStringLiteral("Ames")));

    // Clearing the model's dates first shows that the restore really reads them back from the row.
    model.DatesCriterion = DateCriterion{};
    select(macros, QStringLiteral("March birthdays"));
    ASSERT_FALSE(macros.Restore(model));
    EXPECT_EQ(f().editText(QStringLiteral("HeaderEdit")), QStringLiteral("March Birthday List"));
    EXPECT_TRUE(f().checked(QStringLiteral("cbDates1")));
    ASSERT_TRUE(model.ToSelectionOptions().criteria.date);
    EXPECT_EQ(model.ToSelectionOptions().criteria.date->monthFrom, 3);
    EXPECT_EQ(model.ToSelectionOptions().criteria.date->monthTo, 3);

    select(macros, QStringLiteral("Joined"));
    ASSERT_FALSE(macros.Restore(model));
    EXPECT_EQ(f().editText(QStringLiteral("HeaderEdit")), QStringLiteral("Joined since the war"));
    EXPECT_EQ(model.ToSelectionOptions().criteria.date, range);

    // Ames was saved without cbDates1, so restoring it clears the date criterion the previous
    // restore had left and empties the headline.
    select(macros, QStringLiteral("Ames"));
    ASSERT_FALSE(macros.Restore(model));
    EXPECT_TRUE(f().editText(QStringLiteral("HeaderEdit")).isEmpty());
    EXPECT_FALSE(f().checked(QStringLiteral("cbDates1")));
    EXPECT_FALSE(model.ToSelectionOptions().criteria.date);
}

TEST_P(PrintNamesMacrosTest, TheCoupleBoxSpeaksOfTheRestoredOutputForm)
{
    const QString useOne = QStringLiteral("cbUseOne");
    PrintNamesMacros macros(db);
    struct Case {
        OutputForm saved;
        OutputForm between;
        bool ticked;
        const char* caption;
    };
    // Each case saves one output form, switches to another, and restores. The couple box must then
    // carry the restored form's caption, be enabled, and keep its tick.
    for (const Case& c : {Case{OutputForm::NamePhone, OutputForm::MailingLabels, false, "One listing per husband/wife"},
                          Case{OutputForm::Envelopes, OutputForm::ChurchDirectory, true, "One envelope per husband/wife"}}) {
        f().choose(QStringLiteral("OutputFormCombo"), OutputFormNumber(c.saved));
        f().setChecked(useOne, c.ticked);
        // Names the macro by its form number so that each case's row can be found.
        const QString name = QString::number(OutputFormNumber(c.saved));
        ASSERT_FALSE(macros.SaveNew(model, name));
        f().choose(QStringLiteral("OutputFormCombo"), OutputFormNumber(c.between));
        select(macros, name);
        ASSERT_FALSE(macros.Restore(model));
        EXPECT_EQ(model.ChosenOutputForm(), c.saved);
        EXPECT_EQ(f().button(useOne).caption, QString::fromLatin1(c.caption));
        EXPECT_TRUE(f().enabled(useOne)) << c.caption;
        EXPECT_EQ(f().checked(useOne), c.ticked) << c.caption;
    }
    // A form without couples leaves the box disabled.
    f().choose(QStringLiteral("OutputFormCombo"), OutputFormNumber(OutputForm::ChurchDirectory));
    ASSERT_FALSE(macros.SaveNew(model, QStringLiteral("Directory")));
    // Switching to another form first makes the restore the step that disables the box.
    f().choose(QStringLiteral("OutputFormCombo"), OutputFormNumber(OutputForm::Postcards));
    select(macros, QStringLiteral("Directory"));
    ASSERT_FALSE(macros.Restore(model));
    EXPECT_FALSE(f().enabled(useOne));
}

TEST_P(PrintNamesMacrosTest, NamesAreRequiredAndDeletingTakesTheFileAlongWithoutReusingTheId)
{
    PrintNamesMacros macros(db);
    // A name of only spaces is refused with this message and writes no row; with no row present,
    // update and delete both return a message.
    EXPECT_EQ(macros.SaveNew(model, QStringLiteral("   ")), QStringLiteral("Type in a name for the new macro."));
    EXPECT_EQ(count(QStringLiteral("PrintNamesMacros")), 0);
    EXPECT_TRUE(macros.UpdateSelected(model).has_value());
    EXPECT_TRUE(macros.DeleteSelected().has_value());

    tick("cbNews");
    ASSERT_FALSE(macros.SaveNew(model, QStringLiteral("News")));
    ASSERT_FALSE(macros.SaveNew(model, QStringLiteral("News")));  // the same name twice is allowed
    const qint64 last = macros.Macros().fieldByName(QStringLiteral("Macro ID Num")).asInteger();
    const QString file = dataFile(tPrintParms::MacroFileName(int(last)));
    ASSERT_TRUE(QFile::exists(file));
    // Deleting removes the row and its parameter file, leaving the first News row.
    ASSERT_FALSE(macros.DeleteSelected());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(count(QStringLiteral("PrintNamesMacros")), 1);

    ASSERT_FALSE(macros.SaveNew(model, QStringLiteral("Newer")));
    // The new ID goes past the deleted one instead of taking it again.
    EXPECT_GT(macros.Macros().fieldByName(QStringLiteral("Macro ID Num")).asInteger(), last);
}

TEST_P(PrintNamesMacrosTest, AStoredFileNameNeverReachesAnotherFile)
{
    struct Case {
        const char* stored;
        const char* used;
    };
    // A stored name is used only when it is a bare file name that matches the macro pattern with a
    // number, in any letter case. Empty, other, relative, absolute or malformed names fall back to
    // the name built from the ID passed in, here 3.
    const Case cases[] = {
        {"PrintNamesPrintParamsMacro7.ZRV", "PrintNamesPrintParamsMacro7.ZRV"},
        {"printnamesprintparamsmacro8.zrv", "printnamesprintparamsmacro8.zrv"},
        {"", "PrintNamesPrintParamsMacro3.ZRV"},
        {"QELPrintNamesPrintParams.ZRV", "PrintNamesPrintParamsMacro3.ZRV"},
        {"../QELPrintNamesPrintParams.ZRV", "PrintNamesPrintParamsMacro3.ZRV"},
        {"../../etc/passwd", "PrintNamesPrintParamsMacro3.ZRV"},
        {"/tmp/PrintNamesPrintParamsMacro7.ZRV", "PrintNamesPrintParamsMacro3.ZRV"},
        {"PrintNamesPrintParamsMacro7.ZRV/../../x", "PrintNamesPrintParamsMacro3.ZRV"},
        {"C:\\Windows\\win.ini", "PrintNamesPrintParamsMacro3.ZRV"},
        {"PrintNamesPrintParamsMacro.ZRV", "PrintNamesPrintParamsMacro3.ZRV"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintNamesMacros::ParmsFileOf(3, QString::fromLatin1(c.stored)), QString::fromLatin1(c.used)) << c.stored;

    // A row whose stored name points outside the data folder: the file of its ID is read, and
    // deleting it leaves the file it points at alone.
    PrintNamesMacros macros(db);
    tick("cbNews");
    f().choose(QStringLiteral("OutputFormCombo"), OutputFormNumber(OutputForm::Dates));
    ASSERT_FALSE(macros.SaveNew(model, QStringLiteral("Hostile")));
    // A file one level above the data folder, sized as one record, which the row will be made to
    // name.
    const QString decoy = QDir(Program().DataPath.str()).filePath(QStringLiteral("../decoy.ZRV"));
    {
        QFile file(decoy);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(tPrintParms::RecordSize, '\0'));
    }
    // Points every row's stored file name at that file outside the folder.
    db.exec(QStringLiteral("UPDATE \"PrintNamesMacros\" SET \"Print Parms File Name\" = ?"),
            {QStringLiteral("../decoy.ZRV")});
    macros.Macros().refresh();
    select(macros, QStringLiteral("Hostile"));
    f().choose(QStringLiteral("OutputFormCombo"), OutputFormNumber(OutputForm::MailingLabels));
    ASSERT_FALSE(macros.Restore(model));
    // Restore read the file built from the row's ID, which holds the Dates form saved with it, not
    // the file the row names.
    EXPECT_EQ(model.ChosenOutputForm(), OutputForm::Dates);
    ASSERT_FALSE(macros.DeleteSelected());
    EXPECT_TRUE(QFile::exists(decoy));
    QFile::remove(decoy);
}

TEST_P(PrintNamesMacrosTest, DeletingAMacroTakesOnlyTheFileOfItsOwnId)
{
    // A row whose stored name names another macro's file: deleting it leaves that file alone.
    PrintNamesMacros macros(db);
    tick("cbNews");
    ASSERT_FALSE(macros.SaveNew(model, QStringLiteral("Kept")));
    const qint64 kept = macros.Macros().fieldByName(QStringLiteral("Macro ID Num")).asInteger();
    ASSERT_FALSE(macros.SaveNew(model, QStringLiteral("Gone")));
    const qint64 gone = macros.Macros().fieldByName(QStringLiteral("Macro ID Num")).asInteger();
    const QString keptFile = dataFile(tPrintParms::MacroFileName(int(kept)));
    const QString goneFile = dataFile(tPrintParms::MacroFileName(int(gone)));
    ASSERT_TRUE(QFile::exists(keptFile));
    // The Gone row is made to name Kept's file; deleting Gone removes only the file of its own ID.
    db.exec(QStringLiteral("UPDATE \"PrintNamesMacros\" SET \"Print Parms File Name\" = ? WHERE \"Macro ID Num\" = ?"),
            {tPrintParms::MacroFileName(int(kept)), gone});
    macros.Macros().refresh();
    select(macros, QStringLiteral("Gone"));
    ASSERT_FALSE(macros.DeleteSelected());
    EXPECT_TRUE(QFile::exists(keptFile));
    EXPECT_FALSE(QFile::exists(goneFile));
    EXPECT_EQ(count(QStringLiteral("PrintNamesMacros")), 1);
}

TEST_P(PrintNamesMacrosTest, AMissingFileIsReportedNotMadeAndTheDestinationRuleHolds)
{
    tick("cbNews");
    f().choose(QStringLiteral("OutputFormCombo"), OutputFormNumber(OutputForm::MailMerge));
    PrintNamesMacros macros(db);
    ASSERT_FALSE(macros.SaveNew(model, QStringLiteral("Merge")));
    const QString file = dataFile(macros.Macros().fieldByName(QStringLiteral("Print Parms File Name")).asString());

    // A file whose output form cannot go to disk, but says disk: the rule of the form wins.
    tPrintParms tampered;
    tampered.SetDefaults();
    tampered.setOutputForm(OutputFormNumber(OutputForm::MailingLabels));
    tampered.setDestination(2);
    ASSERT_TRUE(tampered.Save({Program().DataPath.str(), true}, QFileInfo(file).fileName()));
    ASSERT_FALSE(macros.Restore(model));
    EXPECT_EQ(model.ChosenOutputForm(), OutputForm::MailingLabels);
    EXPECT_FALSE(f().checked(QStringLiteral("rbDisk")));
    EXPECT_FALSE(f().enabled(QStringLiteral("rbDisk")));

    // With the file gone, Restore returns a message naming it and does not create it again.
    ASSERT_TRUE(QFile::remove(file));
    f().choose(QStringLiteral("OutputFormCombo"), OutputFormNumber(OutputForm::Dates));
    model.ClearSelectionChoices();
    const std::optional<QString> message = macros.Restore(model);
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->contains(QFileInfo(file).fileName()));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(f().checked(QStringLiteral("cbNews")));  // the criteria are back all the same
    EXPECT_EQ(model.ChosenOutputForm(), OutputForm::Dates);              // the print choices stay
}

TEST_P(PrintNamesMacrosTest, ADamagedMacroRecordIsSaidOnceAndItsDamagedValuesAreTheDefaults)
{
    f().choose(QStringLiteral("OutputFormCombo"), OutputFormNumber(OutputForm::FullInformation));
    PrintNamesMacros macros(db);
    ASSERT_FALSE(macros.SaveNew(model, QStringLiteral("Everything")));
    const QString file = dataFile(macros.Macros().fieldByName(QStringLiteral("Print Parms File Name")).asString());

    // The record of the damaged macro: a 1,288-point font and option bytes out of range.
    tPrintParms damaged;
    // Reads the macro's file, changes raw bytes at the offsets the comment above describes, and
    // writes it back.
    ASSERT_TRUE(damaged.Load(Program().DataPath.str(), QFileInfo(file).fileName()).loaded());
    damaged.record().setInt16(102, 1288);
    for (int offset = 51; offset <= 68; ++offset)
        damaged.record().setByte(offset, 0xC8);
    ASSERT_TRUE(damaged.Save({Program().DataPath.str(), true}, QFileInfo(file).fileName()));

    f().choose(QStringLiteral("OutputFormCombo"), OutputFormNumber(OutputForm::Dates));
    // Restore reports the file in its message. Values in range come back, while the bad font size
    // gives way to the default 12 and the bad option bytes to their defaults, as seen through
    // PrintRunChoices.
    const std::optional<QString> message = macros.Restore(model);
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->contains(QFileInfo(file).fileName())) << message->toStdString();
    EXPECT_EQ(model.ChosenOutputForm(), OutputForm::FullInformation) << "what is in range comes back";
    EXPECT_EQ(Printing().PrintParms.FontSize(), 12);
    const PrintRunChoices run = PrintRunChoices::FromPrintParms(Printing().PrintParms);
    EXPECT_EQ(run.fontSize, 12);
    EXPECT_TRUE(run.fullInfo.byFamily);
    EXPECT_FALSE(run.fullInfo.talents);
}

// Instantiates every test above once per database backend.
QEL_ON_EVERY_BACKEND(PrintNamesMacrosTest);
