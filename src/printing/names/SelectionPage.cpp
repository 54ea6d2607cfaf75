// The Selection page's rules of the print-names model: first-step modes, criterion boxes, the
// clearing routines and the age fields.
#include "printing/names/PrintNamesControls.h"
#include "printing/names/PrintNamesModel.h"
#include "printing/names/PrintNamesText.h"
#include "printing/names/SelectionCriteria.h"

#include "core/PersonFieldLists.h"
#include "platform/ui/Prompts.h"
#include "printing/text/DateColumn.h"
#include "printing/text/PrintNamesCaption.h"

#include <QScopedValueRollback>

using namespace qel::core;

namespace qel::printing {

namespace {

// Supplies the fixed choices of the drop-down inputs that are not filled from data. Any other
// input name gets an empty list, so Pick combos start with no items until a menu pick fills them.
QStringList fixedItems(const QString& input)
{
    if (input == pn::HouseholdsCombo)
        return {QStringLiteral("Members"), QStringLiteral("Non-members")};
    if (input == pn::EMailOKCombo)
        return {QStringLiteral("E-Mail OK checked"), QStringLiteral("E-Mail OK unchecked")};
    if (input == pn::DirectoryCombo)
        return {QStringLiteral("Individuals marked"), QStringLiteral("Individuals not marked"),
                QStringLiteral("Families marked"), QStringLiteral("Families not marked")};
    if (input == pn::RegAttCombo)
        return {QStringLiteral("Marked"), QStringLiteral("Not marked")};
    if (input == pn::GenderCombo)
        return GenderList;
    if (input == pn::RetiredCombo)
        return {QStringLiteral("Retired"), QStringLiteral("Non-retired")};
    return {};
}

// Paired by index with PhoneBoxes() in addSelectionControls, so both must keep the same order and
// the same six entries.
constexpr std::array<const char*, 6> PhoneBoxCaptions{"Home", "Work", "Fax", "Cell", "Pager", "Other"};

// An age typed in a field: nothing for an empty field, -1 for a text that is no whole number.
std::optional<int> ageOf(const QString& text)
{
    // A field holding only blanks counts as empty, which callers treat as no bound rather than as
    // an error.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const int age = text.trimmed().toInt(&ok);
    // Callers treat any negative result as unusable. That covers both "12a" (giving -1) and a
    // typed "-5", which parses but then fails the 0 to 120 range check.
    return ok ? age : -1;
}

} // namespace

// Linear search of CriterionRules that returns the first rule owning the box. Boxes without a rule
// get null, and ToggleCriterion then ignores them.
const CriterionRule* CriterionRuleOf(const QString& box)
{
    for (const CriterionRule& rule : CriterionRules)
        if (rule.box == box)
            return &rule;
    return nullptr;
}

const QStringList& PrintNamesModel::CriterionBoxes()
{
    // Built once on first use. The order is the newsletter box, then each rule's box, with the
    // blank-address box inserted right after the Map rule's box. CriteriaInForce lists captions in
    // this order.
    static const QStringList boxes = [] {
        QStringList names{pn::cbNews};
        for (const CriterionRule& rule : CriterionRules) {
            names << rule.box;
            if (rule.flag == SelectionFlag::Map)
                names << pn::cbBlankAddress;
        }
        return names;
    }();
    return boxes;
}

const QStringList& PrintNamesModel::PhoneBoxes()
{
    // The same six phone boxes, in the order PhoneBoxCaptions is indexed.
    static const QStringList boxes{pn::cbHomePh, pn::cbWorkPh, pn::cbFaxPh, pn::cbCellPh, pn::cbPagerPh, pn::cbOtherPh};
    return boxes;
}

void PrintNamesModel::addSelectionControls()
{
    FormState& f = form_;
    // The six button names and six captions are paired by position.
    f.addRadioGroup(pn::FirstStep,
                    {pn::rbMultiField, pn::rbQuickList, pn::rbAllNames, pn::rbIterativeReports, pn::rbIndividuals, pn::rbSQL},
                    {QStringLiteral("Field-based selections"), QStringLiteral("Quick List category"),
                     QStringLiteral("All names in file"), QStringLiteral("Iterative reports"),
                     QStringLiteral("Individuals"), QStringLiteral("SQL statement")});
    // Field-based selection is the starting mode; the SQL button is shown but cannot be chosen.
    f.setChecked(pn::rbMultiField, true);
    f.setEnabled(pn::rbSQL, false);
    f.onClick(pn::rbMultiField, [this] { rbMultiFieldClick(); });
    f.onClick(pn::rbQuickList, [this] { rbQuickListClick(); });
    f.onClick(pn::rbAllNames, [this] { rbAllNamesClick(); });
    f.onClick(pn::rbIterativeReports, [this] { rbIterativeReportsClick(); });
    f.onClick(pn::rbIndividuals, [this] { rbIndividualsClick(); });
    f.addCombo(pn::QuickListCombo);
    f.setVisible(pn::QuickListCombo, false);

    f.addCheckBox(pn::cbNews, QStringLiteral("Newsletter list"));
    // The newsletter and blank-address boxes have no input control, so a click only copies the
    // box's state into its flag.
    f.onClick(pn::cbNews, [this] { setSelects(SelectionFlag::NewsletterList, form_.checked(pn::cbNews)); });
    f.addCheckBox(pn::cbBlankAddress, QStringLiteral("Blank address"));
    f.onClick(pn::cbBlankAddress, [this] { setSelects(SelectionFlag::BlankAddress, form_.checked(pn::cbBlankAddress)); });

    // Every criterion rule gets a check box whose click runs ToggleCriterion, plus an input
    // control chosen by its prompt kind.
    for (const CriterionRule& rule : CriterionRules) {
        const QString& box = rule.box;
        f.addCheckBox(box, TableText(rule.caption));
        f.onClick(box, [this, box] { ToggleCriterion(box); });
        const QString& input = rule.input;
        switch (rule.prompt) {
        case CriterionPrompt::DropDown:
        case CriterionPrompt::Pick:
            f.addCombo(input, fixedItems(rule.input));
            break;
        case CriterionPrompt::Focus:
        case CriterionPrompt::Phone:
            f.addEdit(input);
            break;
        // An age criterion uses a from/to pair of edits. The "to" edit stays disabled until the
        // box is ticked.
        case CriterionPrompt::Age:
            f.addEdit(pn::AgeFromEdit);
            f.addEdit(pn::AgeToEdit);
            f.setControlEnabled(pn::AgeToEdit, false);
            break;
        // Dialog and date criteria have no input control here; their values come from dialogs.
        case CriterionPrompt::Dialog:
        case CriterionPrompt::Dates:
            break;
        }
        // Every input starts disabled and is only enabled by ticking its box.
        f.setControlEnabled(input, false);
    }
    // The dates selection opens once the box is ticked.
    f.onClick(pn::cbDates1, [this] {
        // The dates dialog opens only when toggling left the Dates flag set, a dialog provider
        // exists, and prompts are not suppressed. clearCriteria suppresses them while unticking.
        ToggleCriterion(pn::cbDates1);
        if (Selects(SelectionFlag::Dates) && dialogs_ && !SuppressCriterionPrompts)
            dialogs_->SelectDates();
    });
    const QStringList& phones = PhoneBoxes();
    // The phone boxes stay disabled until the area-code or exchange box enables them in
    // areaCodeOrExchange.
    for (qsizetype i = 0; i < phones.size(); ++i) {
        f.addCheckBox(phones[i], TableText(PhoneBoxCaptions[size_t(i)]));
        f.setEnabled(phones[i], false);
    }
}

// ---- first step ---------------------------------------------------------------------------------

FirstStep PrintNamesModel::FirstStepMode() const
{
    return firstStep_;
}

void PrintNamesModel::showQuickListControls(bool show)
{
    form_.setVisible(pn::QuickListCombo, show);
}

void PrintNamesModel::setFirstStep(FirstStep step)
{
    // The reset must come first, because ClearSelectionFlags sets firstStep_ back to FieldBased
    // and would overwrite the new step.
    ResetSelectionControls();
    firstStep_ = step;
    if (step != FirstStep::IterativeReport)
        IterativeItems.clear();  // a later run never repeats an earlier iterative report
}

void PrintNamesModel::rbMultiFieldClick()
{
    // Switching back to field-based mode re-enables the criterion boxes that other modes disabled
    // through clearCriteria(true).
    ClearSelectionFlags();
    IterativeItems.clear();
    EnableCriterionBoxes();
    showQuickListControls(false);
}

void PrintNamesModel::rbQuickListClick()
{
    setFirstStep(FirstStep::QuickListCategory);
    showQuickListControls(true);
    // With no dialog provider or no categories, one empty entry is added. Index 0 then exists and
    // the chosen category reads as an empty string.
    QStringList categories = dialogs_ ? dialogs_->QuickListCategories() : QStringList();
    if (categories.isEmpty())
        categories << QString();
    form_.setItems(pn::QuickListCombo, categories);
    form_.setItemIndex(pn::QuickListCombo, 0);
    // These modes need no criteria, so the page moves on to the print controls.
    page_ = PrintNamesPage::PrintControl;
}

void PrintNamesModel::rbAllNamesClick()
{
    setFirstStep(FirstStep::AllNames);
    showQuickListControls(false);
    page_ = PrintNamesPage::PrintControl;
}

void PrintNamesModel::rbIndividualsClick()
{
    setFirstStep(FirstStep::Individuals);
    showQuickListControls(false);
    page_ = PrintNamesPage::PrintControl;
}

void PrintNamesModel::rbIterativeReportsClick()
{
    setFirstStep(FirstStep::IterativeReport);
    // The iterative item and affiliation are cleared before the dialog, so a cancelled dialog
    // leaves no old choice behind.
    IterativeItems.clear();
    IterativeAffiliation.reset();
    showQuickListControls(false);
    // Only a confirmed dialog moves on to the print controls. With no provider or a cancel, the
    // field-based button is checked and focused instead.
    if (dialogs_ && dialogs_->IterativeReportsSelection()) {
        page_ = PrintNamesPage::PrintControl;
        return;
    }
    form_.setChecked(pn::rbMultiField, true);
    form_.requestFocus(pn::rbMultiField);
}

// ---- criteria -----------------------------------------------------------------------------------

void PrintNamesModel::ToggleCriterion(const QString& box)
{
    // Boxes without a criterion rule are ignored.
    const CriterionRule* rule = CriterionRuleOf(box);
    if (!rule)
        return;
    // Area code and exchange share one routine because both control the six phone boxes.
    if (rule->prompt == CriterionPrompt::Phone) {
        areaCodeOrExchange(box);
        return;
    }
    const bool on = form_.checked(box);
    setSelects(rule->flag, on);
    const QString& input = rule->input;
    // Unticking empties the input by prompt kind before disabling it. A Pick list is emptied, a
    // drop-down loses its selection (-1), typed text is cleared, and both age edits are cleared.
    if (!on) {
        switch (rule->prompt) {
        case CriterionPrompt::Pick:
            form_.setItems(input, {});
            break;
        case CriterionPrompt::DropDown:
            form_.setItemIndex(input, -1);
            break;
        case CriterionPrompt::Focus:
            form_.setText(input, QString());
            break;
        case CriterionPrompt::Age:
            form_.setText(pn::AgeFromEdit, QString());
            form_.setText(pn::AgeToEdit, QString());
            form_.setControlEnabled(pn::AgeToEdit, false);
            break;
        default:
            break;
        }
        form_.setControlEnabled(input, false);
        return;
    }
    // Ticking enables the input first, so the focus or drop-down request that follows lands on a
    // usable control.
    form_.setControlEnabled(input, true);
    switch (rule->prompt) {
    case CriterionPrompt::DropDown:
        if (!SuppressCriterionPrompts)
            form_.requestDropDown(input);
        break;
    case CriterionPrompt::Pick:
        if (!SuppressCriterionPrompts && dialogs_) {
            // The picked entries replace the combo's items and the first is selected. An empty
            // pick leaves the box ticked with no value, which CriterionWithoutValue reports later.
            const QStringList picked = dialogs_->PickFromMenu(*rule->pickList);
            form_.setItems(input, picked);
            form_.setItemIndex(input, 0);
        }
        break;
    case CriterionPrompt::Focus:
        form_.requestFocus(input);
        break;
    case CriterionPrompt::Age:
        form_.setControlEnabled(pn::AgeToEdit, true);
        form_.requestFocus(input);
        break;
    case CriterionPrompt::Dialog:
        if (dialogs_)
            rule->flag == SelectionFlag::Attendance ? dialogs_->SelectAttendance() : dialogs_->SelectVisitation();
        break;
    case CriterionPrompt::Dates:
    case CriterionPrompt::Phone:
        break;
    }
}

void PrintNamesModel::areaCodeOrExchange(const QString& box)
{
    // Any box other than the area-code box is treated as the exchange box.
    const bool areaCode = box == pn::cbAreaCode;
    const QString edit = areaCode ? pn::AreaCodeEdit : pn::ExchangeEdit;
    const QString other = areaCode ? pn::cbExchange : pn::cbAreaCode;
    const bool on = form_.checked(box);
    setSelects(areaCode ? SelectionFlag::AreaCode : SelectionFlag::Exchange, on);
    // Ticking either box enables all six phone boxes.
    if (on) {
        form_.setControlEnabled(edit, true);
        for (const QString& phone : PhoneBoxes())
            form_.setEnabled(phone, true);
        form_.requestFocus(edit);
        return;
    }
    form_.setText(edit, QString());
    form_.setControlEnabled(edit, false);
    // Phone boxes are unticked and disabled only when the other box is also off. For example,
    // unticking the area code while the exchange stays ticked keeps the phone boxes as they are.
    if (!form_.checked(other))
        for (const QString& phone : PhoneBoxes()) {
            form_.setChecked(phone, false);
            form_.setEnabled(phone, false);
        }
}

void PrintNamesModel::PickComboDoubleClick(const QString& combo)
{
    // Double-clicking a Pick combo empties it and reruns its box's routine. A still-ticked box
    // opens the pick menu again, unless prompts are suppressed; an unticked one just stays
    // cleared.
    for (const CriterionRule& rule : CriterionRules)
        if (rule.prompt == CriterionPrompt::Pick && combo == rule.input) {
            form_.setItems(combo, {});
            ToggleCriterion(rule.box);
        }
}

void PrintNamesModel::ClearSelectionFlags()
{
    // Field-based is the mode that follows any clearing of the flags.
    firstStep_ = FirstStep::FieldBased;
    criteria_.reset();
}

void PrintNamesModel::EnableCriterionBoxes()
{
    for (const QString& box : CriterionBoxes())
        form_.setEnabled(box, true);
}

void PrintNamesModel::clearCriteria(bool disableBoxes)
{
    // Unticking runs each box's routine, which empties and disables its input.
    const QScopedValueRollback<bool> quiet(SuppressCriterionPrompts, true);
    // Unticking every box, including the newsletter and blank-address boxes, clears their states.
    // The second loop then empties every rule's input directly as well.
    for (const QString& box : CriterionBoxes()) {
        form_.setChecked(box, false);
        if (disableBoxes)
            form_.setEnabled(box, false);
    }
    for (const CriterionRule& rule : CriterionRules) {
        const QString& input = rule.input;
        if (rule.prompt == CriterionPrompt::Pick)
            form_.setItems(input, {});
        else if (rule.prompt == CriterionPrompt::DropDown)
            form_.setItemIndex(input, -1);
        else if (rule.prompt == CriterionPrompt::Focus || rule.prompt == CriterionPrompt::Phone)
            form_.setText(input, QString());
        form_.setControlEnabled(input, false);
    }
    // The "to" age edit is cleared and disabled separately here.
    form_.setText(pn::AgeToEdit, QString());
    form_.setControlEnabled(pn::AgeToEdit, false);
    for (const QString& phone : PhoneBoxes()) {
        form_.setChecked(phone, false);
        form_.setEnabled(phone, false);
    }
}

void PrintNamesModel::ClearSelectionChoices()
{
    // Boxes stay enabled here, unlike ResetSelectionControls, so the user can tick new criteria
    // straight away.
    PresetApplied = false;
    clearCriteria(false);
    ChildFilterNeeded = false;
    ClearSelectionFlags();
    // The first step shown must be the one the next run uses: with the flags cleared, that is
    // field-based selections.
    if (!form_.checked(pn::rbMultiField))
        form_.setChecked(pn::rbMultiField, true);
}

QStringList PrintNamesModel::CriteriaInForce() const
{
    QStringList captions;
    // Only field-based mode has criteria, so every other mode reports an empty list.
    if (FirstStepMode() != FirstStep::FieldBased)
        return captions;
    for (const QString& box : CriterionBoxes())
        if (form_.checked(box))
            captions << form_.button(box).caption;
    return captions;
}

void PrintNamesModel::ResetSelectionControls()
{
    // Used when leaving field-based mode: the boxes end up unticked and disabled.
    clearCriteria(true);
    ClearSelectionFlags();
}

bool PrintNamesModel::AgeFromEditExit()
{
    const std::optional<int> from = ageOf(form_.editText(pn::AgeFromEdit));
    // An empty field passes. Non-numbers and values outside 0 to 120 (for example "abc" or "130")
    // warn, refocus the field, and return false.
    if (from && (*from < 0 || *from > 120)) {
        qel::ui::prompts().warning(PrintNamesCaption, QStringLiteral("You must enter a valid whole\rnumber in the 0 - 120 range."));
        form_.requestFocus(pn::AgeFromEdit);
        return false;
    }
    return true;
}

bool PrintNamesModel::AgeToEditExit()
{
    const std::optional<int> to = ageOf(form_.editText(pn::AgeToEdit));
    // Both checks run, so one exit can show both warnings.
    bool ok = true;
    if (to && (*to < 0 || *to > 120)) {
        qel::ui::prompts().warning(PrintNamesCaption, QStringLiteral("You must enter a valid whole\rnumber in the 0 - 120 range."));
        form_.requestFocus(pn::AgeToEdit);
        ok = false;
    }
    const std::optional<int> from = ageOf(form_.editText(pn::AgeFromEdit));
    // Order is checked only when both ages are readable. For example, from 40 and to 30 warns and
    // focuses the "from" field.
    if (to && from && *to >= 0 && *from >= 0 && *to < *from) {
        qel::ui::prompts().warning(PrintNamesCaption, QStringLiteral("The \"to\" value must be equal to\ror higher than the \"from\" value!"));
        form_.requestFocus(pn::AgeFromEdit);
        ok = false;
    }
    return ok;
}

std::optional<QString> PrintNamesModel::CriterionWithoutValue()
{
    // Only field-based mode checks criteria; other modes never block the run here.
    if (FirstStepMode() != FirstStep::FieldBased)
        return std::nullopt;
    for (const CriterionRule& rule : CriterionRules) {
        // Only criteria whose flag is set are tested for an empty value.
        if (!Selects(rule.flag))
            continue;
        QString input = rule.input;
        bool empty = false;
        switch (rule.prompt) {
        case CriterionPrompt::DropDown:
            empty = form_.itemIndex(input) < 0;
            break;
        case CriterionPrompt::Pick:
            empty = form_.combo(input).items.isEmpty();
            break;
        case CriterionPrompt::Focus:
        case CriterionPrompt::Phone:
            empty = form_.editText(input).trimmed().isEmpty();
            break;
        case CriterionPrompt::Age: {
            const auto bound = [this](const QString& edit) {
                const std::optional<int> age = ageOf(form_.editText(edit));
                return age && *age >= 0;
            };
            // The age criterion is empty only when neither side holds a usable number. A blank
            // "from" with a "to" of 65 passes.
            empty = !bound(pn::AgeFromEdit) && !bound(pn::AgeToEdit);
            break;
        }
        case CriterionPrompt::Dialog:
        case CriterionPrompt::Dates:
            break;  // their dialogs always leave a choice
        }
        if (!empty)
            continue;
        // The Selection page is shown with the empty input focused, and the returned message names
        // the criterion's caption.
        page_ = PrintNamesPage::Selection;
        form_.requestFocus(input);
        return QStringLiteral("\"%1\" is ticked, but nothing is chosen or typed for it.\r"
                              "Give what to select by, or untick \"%1\".")
            .arg(TableText(rule.caption));
    }
    return std::nullopt;
}

void PrintNamesModel::ClearRunLists()
{
    // Empties the chosen individuals and iterative items, so a later run starts without them.
    ChosenIndividualIDs.clear();
    IterativeItems.clear();
}

// ---- the choices for the statement --------------------------------------------------------------

SelectionOptions PrintNamesModel::ToSelectionOptions() const
{
    const FormState& f = form_;
    SelectionOptions o;
    // "Begin Printing" asks only with an output form chosen.
    o.outputForm = ChosenOutputForm().value_or(OutputForm::MailingLabels);
    // Index 1 sorts by date and 2 by zip code. Anything else, including no selection (-1), sorts
    // alphabetically.
    const int sort = f.itemIndex(pn::SortCombo);
    o.sort = sort == 1 ? SortChoice::Date : sort == 2 ? SortChoice::ZipCode : SortChoice::Alphabetical;
    o.formalName = formalNames_;
    o.fullInfoByFamily = f.checked(pn::rbFamilyFIPrint);
    o.statisticsFamilyData = f.checked(pn::rbFamilyData);
    // The date shown in the list, also when it came from the saved parameters and was never chosen.
    o.dateColumn = SelectedDateFieldName(o.outputForm, f.itemIndex(pn::DateToPrintCombo), dateColumnName_);
    o.includeNoAddress = f.checked(pn::cbNoAddress);
    o.firstStep = FirstStepMode();
    o.chosenIndividualIds = ParseIndividualIds(ChosenIndividualIDs);
    o.quickListCategory = f.comboText(pn::QuickListCombo);
    o.iterativeField = IterativeReportField;
    // Only the first iterative item is used; an empty list gives an empty string.
    o.iterativeItem = IterativeItems.value(0);
    o.iterativeAffiliation = IterativeAffiliation;

    SelectionCriteria& c = o.criteria;
    const auto typed = [&f](const QString& edit) { return f.editText(edit); };
    const auto index = [&f](const QString& combo) { return f.itemIndex(combo); };
    const auto items = [&f](const QString& combo) { return f.combo(combo).items; };
    c.newsletterList = Selects(SelectionFlag::NewsletterList);
    // This stays unset when no choice is selected. Index 0 is "Members", the first fixed item.
    if (Selects(SelectionFlag::Households) && index(pn::HouseholdsCombo) >= 0)
        c.memberHouseholds = index(pn::HouseholdsCombo) == 0;
    // A blank typed before or after a place would keep every stored place from matching.
    const auto place = [&typed](const QString& edit) { return typed(edit).trimmed(); };
    if (Selects(SelectionFlag::City))
        c.city = place(pn::CityEdit);
    if (Selects(SelectionFlag::State))
        c.state = place(pn::StateEdit);
    if (Selects(SelectionFlag::Zip))
        c.zipStart = place(pn::ZipEdit);
    if (Selects(SelectionFlag::Map))
        c.mapCoordinate = place(pn::MapEdit);
    c.blankAddress = Selects(SelectionFlag::BlankAddress);
    if (Selects(SelectionFlag::EMailOK) && index(pn::EMailOKCombo) >= 0)
        c.emailOk = index(pn::EMailOKCombo) == 0;
    // Pick criteria pass their whole picked list, not just the shown entry.
    if (Selects(SelectionFlag::MemStat))
        c.membershipStatuses = items(pn::MemStatCombo);
    if (Selects(SelectionFlag::Offices))
        c.offices = items(pn::OfficesCombo);
    if (Selects(SelectionFlag::SS))
        c.ssClasses = items(pn::SSCombo);
    if (Selects(SelectionFlag::Talents))
        c.talents = items(pn::TalentsCombo);
    if (Selects(SelectionFlag::Activities))
        c.activities = items(pn::ActivitiesCombo);
    if (Selects(SelectionFlag::User1))
        c.user1Items = items(pn::User1Combo);
    if (Selects(SelectionFlag::User2))
        c.user2Items = items(pn::User2Combo);
    if (Selects(SelectionFlag::Affiliation))
        c.affiliation = f.comboText(pn::AffCombo);
    if (Selects(SelectionFlag::Directory) && index(pn::DirectoryCombo) >= 0)
        c.directory = DirectoryChoice(index(pn::DirectoryCombo));
    if (Selects(SelectionFlag::RegAtt) && index(pn::RegAttCombo) >= 0)
        c.regularAttender = index(pn::RegAttCombo) == 0;
    if (Selects(SelectionFlag::JoinMethod))
        c.joiningMethod = f.comboText(pn::JoinMethodCombo);
    // These typed texts are passed as typed, unlike the place fields above, which are trimmed.
    if (Selects(SelectionFlag::JoinSpecifics))
        c.joiningSpecificsContains = typed(pn::JoinSpecificsEdit);
    if (Selects(SelectionFlag::User3))
        c.user3Contains = typed(pn::User3Edit);
    if (Selects(SelectionFlag::Occupation))
        c.occupationContains = typed(pn::OccEdit);
    if (Selects(SelectionFlag::MarStat))
        c.maritalStatus = f.comboText(pn::MarStatCombo);
    if (Selects(SelectionFlag::FamStat))
        c.familyStatuses = items(pn::FamStatCombo);
    if (Selects(SelectionFlag::Gender))
        c.gender = f.comboText(pn::GenderCombo);
    if (Selects(SelectionFlag::User4))
        c.user4 = f.comboText(pn::User4Combo);
    if (Selects(SelectionFlag::Retired) && index(pn::RetiredCombo) >= 0)
        c.retired = index(pn::RetiredCombo) == 0;
    if (Selects(SelectionFlag::AgeGroup)) {
        // An empty age field is no bound on its side.
        const std::optional<int> from = ageOf(typed(pn::AgeFromEdit));
        const std::optional<int> to = ageOf(typed(pn::AgeToEdit));
        // At least one side must be usable. For example, a blank "from" with a "to" of 65 gives 0
        // to 65, and an 18 with a blank "to" gives 18 to NoUpperAgeBound. Two blank or unreadable
        // fields leave both bounds unset.
        if ((from && *from >= 0) || (to && *to >= 0)) {
            c.ageFrom = from && *from >= 0 ? *from : 0;
            c.ageTo = to && *to >= 0 ? *to : NoUpperAgeBound;
        }
    }
    if (Selects(SelectionFlag::Dates))
        c.date = DatesCriterion;
    return o;
}

} // namespace qel::printing
