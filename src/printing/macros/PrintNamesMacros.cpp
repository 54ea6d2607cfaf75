/*
 * Maps saved selections onto the PrintNamesMacros table through MacroCriteria, where each entry
 * ties a Selection-page check box to its flag column and, optionally, to a value column and the
 * way that value is read from the form. writeRow walks that list to store the ticked criteria, the
 * phone kinds, the headline and the dates. It then posts the row, names the parameter file from
 * the row's ID and saves the print parameters there. write wraps writeRow in one transaction and
 * rolls back when the row is not kept. Restore walks the same list in reverse with prompts
 * suppressed, then loads the file chosen by ParmsFileOf.
 */
#include "printing/macros/PrintNamesMacros.h"

#include "core/ProgramState.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "printing/names/PrintNamesControls.h"
#include "printing/names/PrintNamesModel.h"
#include "printing/names/PrintNamesText.h"
#include "printing/names/SelectionCriteria.h"
#include "printing/params/tPrintParms.h"
#include "printing/state/PrintingState.h"

#include <QDir>
#include <QFile>
#include <QScopedValueRollback>

using namespace qel::core;

namespace qel::printing {

namespace {

// How a criterion's value is stored: None keeps only the flag, Index an item index, Text an edit's
// text, List the combo items joined by CRLF, and Age two texts in "from" and "to" columns.
enum class Value { None, Index, Text, List, Age };

// A criterion of the Selection page and the fields of its row.
struct MacroCriterion {
    // A reference to the box-name constant in pn; the check box is looked up in the form by this
    // name.
    const QString& box;
    const char* flagField;
    const char* valueField;  // "Age Group From" for the age group, whose "to" field follows
    Value kind;
};

// This one list drives both writeRow and Restore, so an entry added here is saved and restored
// alike.
constexpr MacroCriterion MacroCriteria[] = {
    {pn::cbNews, "Newsletter", nullptr, Value::None},
    {pn::cbHouseholds, "Member Household", "Member Household Index", Value::Index},
    {pn::cbCity, "City", "City Text", Value::Text},
    {pn::cbState, "State", "State Text", Value::Text},
    {pn::cbZip, "Zip", "Zip Text", Value::Text},
    {pn::cbMap, "Map", "Map Text", Value::Text},
    {pn::cbBlankAddress, "Blank Address", nullptr, Value::None},
    {pn::cbEMailOK, "E-Mail OK", "E-Mail OK Index", Value::Index},
    {pn::cbAreaCode, "Area Code", "Area Code Text", Value::Text},
    {pn::cbExchange, "Exchange", "Exchange Text", Value::Text},
    {pn::cbMemStat, "Membership Status", "Membership Status List", Value::List},
    {pn::cbOffices, "Offices", "Offices List", Value::List},
    {pn::cbSS, "SS", "SS List", Value::List},
    {pn::cbTalents, "Talents", "Talents List", Value::List},
    {pn::cbActivities, "Activities", "Activities List", Value::List},
    {pn::cbUser1, "User 1", "User 1 List", Value::List},
    {pn::cbUser2, "User 2", "User 2 List", Value::List},
    {pn::cbAffiliation, "Affiliation", "Affiliation Index", Value::Index},
    {pn::cbDirectory, "Directory", "Directory Index", Value::Index},
    {pn::cbRegAtt, "Reg Attenders", "Reg Attenders Index", Value::Index},
    {pn::cbJoinMethod, "Join Method", "Join Method Index", Value::Index},
    {pn::cbJoinSpecifics, "Join Specifics", "Join Specifics Text", Value::Text},
    {pn::cbUser3, "User 3", "User 3 Text", Value::Text},
    {pn::cbOccupation, "Occupation", "Occupation Text", Value::Text},
    {pn::cbMarStat, "Marital Status", "Marital Status Index", Value::Index},
    {pn::cbFamStat, "Family Status", "Family Status List", Value::List},
    {pn::cbGender, "Gender", "Gender Index", Value::Index},
    {pn::cbUser4, "User 4", "User 4 Index", Value::Index},
    {pn::cbRetired, "Retired", "Retired Index", Value::Index},
    {pn::cbAgeGroup, "Age Group", "Age Group From", Value::Age},
};

// The phone-kind flags kept with "Area Code" and "Exchange", with their boxes.
constexpr std::pair<const char*, const QString&> PhoneKindBoxes[] = {
    {"phHome", pn::cbHomePh}, {"phWork", pn::cbWorkPh}, {"phCell", pn::cbCellPh},
    {"phFax", pn::cbFaxPh},   {"phPager", pn::cbPagerPh}, {"phOther", pn::cbOtherPh},
};

const QString IdField = QStringLiteral("Macro ID Num");
const QString NameField = QStringLiteral("Macro Name");
const QString FileField = QStringLiteral("Print Parms File Name");
const QString AgeToField = QStringLiteral("Age Group To");
const QString HeadlineField = QStringLiteral("Headline");
const QString DatesField = QStringLiteral("Dates");

// The dates criterion's values and their fields.
struct DateCriterionColumns {
    // One field handle per column of the dates criterion, fetched by name from the given table's
    // current row.
    qel::db::Field field, kind, monthFrom, monthTo, from, to, numberFrom, numberTo;
};

DateCriterionColumns dateFieldsOf(qel::db::Table& t)
{
    const auto f = [&t](const char* name) { return t.fieldByName(QString::fromLatin1(name)); };
    return {f("Date Field"), f("Date Kind"), f("Date Month From"), f("Date Month To"),
            f("Date From"),  f("Date To"),   f("Date Number From"), f("Date Number To")};
}

void writeDates(qel::db::Table& t, const std::optional<DateCriterion>& criterion)
{
    // The "Dates" flag records whether a criterion is present; when it is absent, every dates
    // column is cleared, so an updated row keeps no stale range.
    t.fieldByName(DatesField).setBoolean(criterion.has_value());
    DateCriterionColumns d = dateFieldsOf(t);
    if (!criterion) {
        for (qel::db::Field* value : {&d.field, &d.kind, &d.monthFrom, &d.monthTo, &d.from, &d.to, &d.numberFrom, &d.numberTo})
            value->clear();
        return;
    }
    d.field.setInteger(int(criterion->field));
    d.kind.setInteger(int(criterion->kind));
    d.monthFrom.setInteger(criterion->monthFrom);
    d.monthTo.setInteger(criterion->monthTo);
    d.from.setDate(criterion->from);
    d.to.setDate(criterion->to);
    d.numberFrom.setInteger(criterion->numberFrom);
    d.numberTo.setInteger(criterion->numberTo);
}

DateCriterion readDates(qel::db::Table& t)
{
    const DateCriterionColumns d = dateFieldsOf(t);
    DateCriterion c;
    // The integers written by writeDates are cast back to the DateField and Kind enums.
    c.field = DateField(int(d.field.asInteger()));
    c.kind = DateCriterion::Kind(d.kind.asInteger());
    c.monthFrom = int(d.monthFrom.asInteger());
    c.monthTo = int(d.monthTo.asInteger());
    // A null date column comes back as an invalid QDate.
    c.from = d.from.asDate().value_or(QDate());
    c.to = d.to.asDate().value_or(QDate());
    c.numberFrom = int(d.numberFrom.asInteger());
    c.numberTo = int(d.numberTo.asInteger());
    return c;
}

QString inputOf(const MacroCriterion& criterion)
{
    // The form input that holds a criterion's value is named by the rule of its box; when the box
    // has no rule, the name is empty.
    const CriterionRule* rule = CriterionRuleOf(criterion.box);
    return rule ? rule->input : QString();
}

} // namespace

PrintNamesMacros::PrintNamesMacros(qel::db::Connection& connection)
{
    const qel::db::TableDef* def = schema::findTable(QStringLiteral("PrintNamesMacros"));
    Q_ASSERT(def);
    table_ = std::make_unique<qel::db::Table>(connection, *def);
    // This index gives the macro list its name order.
    table_->setIndexName(QStringLiteral("MACRO NAME ORDER"));
    table_->open();
}

PrintNamesMacros::~PrintNamesMacros() = default;

QString PrintNamesMacros::ParmsFileOf(qint64 macroId, const QString& storedName)
{
    // The name is trimmed first. A blank name, one for which FileTitleFor finds no title, or one
    // whose title equals DefaultFileName (ignoring case) falls back to the name built from the ID.
    // For example, ID 12 gives MacroFileName(12).
    const QString stored = storedName.trimmed();
    const std::optional<QString> title = tPrintParms::FileTitleFor(stored);
    if (!stored.isEmpty() && title && title->compare(QLatin1String(tPrintParms::DefaultFileName), Qt::CaseInsensitive) != 0)
        return *title;
    return tPrintParms::MacroFileName(int(macroId));
}

std::optional<QString> PrintNamesMacros::SaveNew(PrintNamesModel& window, const QString& name)
{
    // A blank or whitespace-only name is refused before any transaction starts, and the stored
    // name is trimmed.
    if (name.trimmed().isEmpty())
        return QStringLiteral("Type in a name for the new macro.");
    table_->checkBrowseMode();
    return write(window, [this, &name] {
        table_->append();
        table_->fieldByName(NameField).setString(name.trimmed());
    });
}

std::optional<QString> PrintNamesMacros::UpdateSelected(PrintNamesModel& window)
{
    table_->checkBrowseMode();
    // An empty table leaves nothing to edit, so nothing is written.
    if (!table_->hasRecord())
        return QStringLiteral("There is no macro to update.");
    return write(window, [this] { table_->edit(); });
}

std::optional<QString> PrintNamesMacros::write(PrintNamesModel& window, const std::function<void()>& startRow)
{
    qel::db::Transaction work(table_->connection());
    startRow();
    const RowWrite written = writeRow(window);
    // When the row is not kept, a pending insert or edit is cancelled before the rollback; a kept
    // row may still carry a message, and it is returned after the commit.
    if (!written.keep) {
        if (table_->isEditing())
            table_->cancel();
        work.rollback();
        return written.message;
    }
    work.commit();
    return written.message;
}

PrintNamesMacros::RowWrite PrintNamesMacros::writeRow(PrintNamesModel& window)
{
    // The print parameters first: a choice that cannot be stored stops the save before any row.
    QString error;
    if (!window.FormToPrintParms(Printing().PrintParms, &error))
        return {error, false};

    const FormState& f = window.form();
    qel::db::Table& t = *table_;
    for (const MacroCriterion& c : MacroCriteria) {
        const bool ticked = f.checked(c.box);
        t.fieldByName(TableText(c.flagField)).setBoolean(ticked);
        if (!c.valueField)
            continue;
        qel::db::Field value = t.fieldByName(TableText(c.valueField));
        if (!ticked) {
            // An update stores what is ticked now: a criterion no longer ticked is cleared.
            value.clear();
            if (c.kind == Value::Age)
                t.fieldByName(AgeToField).clear();
            continue;
        }
        const QString input = inputOf(c);
        switch (c.kind) {
        case Value::Index:
            value.setInteger(f.itemIndex(input));
            break;
        case Value::Text:
            value.setString(f.editText(input));
            break;
        case Value::List:
            // For example, the items {"A", "B"} are stored as "A\r\nB"; Restore splits on LF and
            // strips the CR.
            value.setString(f.combo(input).items.join(QStringLiteral("\r\n")));
            break;
        case Value::Age:
            value.setString(f.editText(pn::AgeFromEdit));
            t.fieldByName(AgeToField).setString(f.editText(pn::AgeToEdit));
            break;
        case Value::None:
            break;
        }
    }
    // A phone-kind flag is stored true only when its box is ticked and Area Code or Exchange is
    // ticked; otherwise all six are stored false.
    const bool phones = f.checked(pn::cbAreaCode) || f.checked(pn::cbExchange);
    for (const auto& [field, box] : PhoneKindBoxes)
        t.fieldByName(TableText(field)).setBoolean(phones && f.checked(box));
    // The headline is cut to 50 characters before storing.
    t.fieldByName(HeadlineField).setString(f.editText(pn::HeaderEdit).left(50));
    writeDates(t, f.checked(pn::cbDates1) ? std::optional<DateCriterion>(window.DatesCriterion) : std::nullopt);

    // The row is posted before its ID is read, then edited and posted again to store the file name
    // made from that ID.
    t.post();
    const QString file = tPrintParms::MacroFileName(int(t.fieldByName(IdField).asInteger()));
    t.edit();
    t.fieldByName(FileField).setString(file);
    t.post();
    // A refused save keeps the row, reloads the form from the print parameters as stored and
    // returns the message; any other failure rolls the row back; success returns no message.
    const tPrintParms::SaveResult saved = SavePrintParms(Printing().PrintParms, file);
    if (saved.refused) {
        window.PrintParmsToForm(Printing().PrintParms);
        return {saved.message, true};
    }
    if (!saved)
        return {saved.message, false};
    return {};
}

std::optional<QString> PrintNamesMacros::DeleteSelected()
{
    table_->checkBrowseMode();
    if (!table_->hasRecord())
        return QStringLiteral("There is no macro to delete.");
    // Only the file of the row's own ID: a stored name may point at another macro's file.
    const QString file = tPrintParms::MacroFileName(int(table_->fieldByName(IdField).asInteger()));
    // The row goes first, so a file that cannot be removed leaves the row deleted and only the
    // path is reported.
    table_->deleteRecord();
    const QString path = QDir(Program().DataPath.str()).filePath(file);
    // A file that does not exist is not treated as an error.
    if (QFile::exists(path) && !QFile::remove(path))
        return QStringLiteral("The macro is deleted, but its print parameter file\r%1\rcannot be removed.")
            .arg(QDir::toNativeSeparators(path));
    return std::nullopt;
}

std::optional<QString> PrintNamesMacros::Restore(PrintNamesModel& window)
{
    // With no current row, Restore changes nothing and reports nothing.
    if (!table_->hasRecord())
        return std::nullopt;
    qel::db::Table& t = *table_;
    // Clearing first means a criterion whose flag is false in the row stays unticked, rather than
    // keeping what the window had before.
    window.ClearSelectionChoices();
    FormState& f = window.form();
    {
        // Ticking a box below neither drops a list down nor opens a pick dialog.
        const QScopedValueRollback<bool> quiet(window.SuppressCriterionPrompts, true);
        for (const MacroCriterion& c : MacroCriteria) {
            if (!t.fieldByName(TableText(c.flagField)).asBoolean())
                continue;
            f.setChecked(c.box, true);
            const QString input = inputOf(c);
            switch (c.kind) {
            case Value::Index: {
                const qel::db::Field value = t.fieldByName(TableText(c.valueField));
                // A null index column is passed on as -1.
                f.setItemIndex(input, value.isNull() ? -1 : int(value.asInteger()));
                break;
            }
            case Value::Text:
                f.setText(input, t.fieldByName(TableText(c.valueField)).asString());
                break;
            case Value::List: {
                // The lines up to the first empty one.
                QStringList items;
                for (const QString& line : t.fieldByName(TableText(c.valueField)).asString().split(QLatin1Char('\n'))) {
                    const QString item = QString(line).remove(QLatin1Char('\r'));
                    if (item.isEmpty())
                        break;
                    items << item;
                }
                f.setItems(input, items);
                // The first restored item is made the current one.
                f.setItemIndex(input, 0);
                break;
            }
            case Value::Age:
                f.setText(pn::AgeFromEdit, t.fieldByName(TableText(c.valueField)).asString());
                f.setText(pn::AgeToEdit, t.fieldByName(AgeToField).asString());
                break;
            case Value::None:
                break;
            }
            // The phone-kind boxes are set only when Area Code or Exchange is restored; when both
            // are ticked, they are set twice from the same flags.
            if (c.box == pn::cbAreaCode || c.box == pn::cbExchange)
                for (const auto& [field, box] : PhoneKindBoxes)
                    f.setChecked(box, t.fieldByName(TableText(field)).asBoolean());
        }
        // The criterion is copied into the window before its box is ticked, and this happens while
        // prompts are still suppressed.
        if (t.fieldByName(DatesField).asBoolean()) {
            window.DatesCriterion = readDates(t);
            f.setChecked(pn::cbDates1, true);
        }
    }
    // The headline is always restored, even when it is blank, after the suppression has ended.
    f.setText(pn::HeaderEdit, t.fieldByName(HeadlineField).asString());
    f.requestFocus(pn::GetMacroButton);

    const QString file = ParmsFileOf(t.fieldByName(IdField).asInteger(), t.fieldByName(FileField).asString());
    const tPrintParms::LoadResult loaded = LoadPrintParms(Printing().PrintParms, file);
    if (loaded.loaded()) {
        // The destination rule of the loaded output form is applied again by the copy.
        window.PrintParmsToForm(Printing().PrintParms);
        // A damaged record's values came back at their defaults: said once.
        if (!loaded.message.isEmpty())
            return loaded.message;
        return std::nullopt;
    }
    // A load failure that carries its own message returns that message; only a failure without one
    // gets the generic text naming the file.
    if (!loaded.message.isEmpty())
        return loaded.message;
    return QStringLiteral("The print parameter file of this macro,\r%1,\ris missing or damaged. The criteria are "
                          "restored; the print choices stay as they were.")
        .arg(file);
}

} // namespace qel::printing
