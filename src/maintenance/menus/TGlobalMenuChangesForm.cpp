/*
 * Builds the Global Menu Field Changes window: three independent panels, plus a button that opens
 * the pick-list editor. The replace and remove panels each map their radio buttons to MenuFields
 * through a Choice list. ticked reads whichever radio is checked, so each list must hold every
 * radio of its panel. Replace and remove go through BulkChange, which gets a question built from
 * the matched count. showOutcome then turns the outcome into a message and a full bar. Clearing
 * counts rows through RowSet and empties all chosen tables in one data-module call, then reopens
 * those that were open.
 */
#include "maintenance/menus/TGlobalMenuChangesForm.h"

#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickListCaptions.h"
#include "core/picklists/TEditMenusForm.h"
#include "maintenance/frame/BulkChange.h"
#include "platform/db/RowSet.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedControls.h"
#include "platform/ui/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qel::maintenance {

using qel::db::Filter;
using qel::db::Op;
using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::namedRadio;

namespace {

void fillBox(QComboBox& box, MenuField field)
{
    // Clears the items, loads the field's pick list, and leaves no item chosen and no edit text,
    // so a Find or Remove value typed for the previous field is never carried over.
    box.clear();
    box.addItems(qel::core::PickListItems(menuField(field).pickList));
    box.setCurrentIndex(-1);
    box.clearEditText();
}

QComboBox* editableBox(QWidget* parent, const char* name)
{
    // Editable with NoInsert: a value missing from the pick list can be typed and used, but it is
    // not added to the items.
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// "for 3 people" or "for 3 entries", as the field keeps its values.
QString rowsOf(const MenuFieldDef& def, qint64 count)
{
    // perPerson decides the noun: a per-person field keeps one row per value, and its rows are
    // deleted rather than cleared in removeItem.
    return def.perPerson ? countOf(count, QStringLiteral("entry"), QStringLiteral("entries"))
                         : countOf(count, QStringLiteral("person"), QStringLiteral("people"));
}

// "no person has "Deacon" as "Affiliation"" or "no entry of "Offices" is "Deacon"".
QString noneHolding(const MenuFieldDef& def, const QString& item)
{
    return def.perPerson ? QStringLiteral("no entry of \"%1\" is \"%2\"").arg(def.name, item)
                         : QStringLiteral("no person has \"%1\" as \"%2\"").arg(item, def.name);
}

// A change that matched nothing says so, as the other Utilities windows do; the bar is full.
void showOutcome(BulkChange::Outcome outcome, QProgressBar& bar, const QString& nothingToChange)
{
    // Only NothingToDo gets this message. Both it and Done fill the bar. Any other outcome leaves
    // the bar where the caller reset it, at 0.
    if (outcome == BulkChange::Outcome::NothingToDo)
        qel::ui::prompts().information(TGlobalMenuChangesForm::Caption, QStringLiteral("Nothing to change: ") + nothingToChange + QLatin1Char('.'));
    if (outcome == BulkChange::Outcome::Done || outcome == BulkChange::Outcome::NothingToDo)
        bar.setValue(bar.maximum());
}

} // namespace

TGlobalMenuChangesForm::TGlobalMenuChangesForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("GlobalMenuChangesForm"));
    setWindowTitle(Caption);
    buildWindow();
}

void TGlobalMenuChangesForm::buildWindow()
{
    auto* replaceBox = new QGroupBox(QStringLiteral(" Replace Data in Menu Field "), this);
    rbMemStat = namedRadio(replaceBox, "rbMemStat", QStringLiteral("Membership Status"));
    rbSS = namedRadio(replaceBox, "rbSS", QStringLiteral("SS Class/Division"));
    rbAffiliation = namedRadio(replaceBox, "rbAffiliation", QStringLiteral("Affiliation"));
    rbOffices = namedRadio(replaceBox, "rbOffices", QStringLiteral("Offices"));
    rbTalents = namedRadio(replaceBox, "rbTalents", QStringLiteral("Talents"));
    rbActivities = namedRadio(replaceBox, "rbActivities", QStringLiteral("Activities"));
    rbUser1 = namedRadio(replaceBox, "rbUser1", QStringLiteral("User 1"));
    rbUser2 = namedRadio(replaceBox, "rbUser2", QStringLiteral("User 2"));
    rbUser4 = namedRadio(replaceBox, "rbUser4", QStringLiteral("User 4"));
    rbMaritalStatus = namedRadio(replaceBox, "rbMaritalStatus", QStringLiteral("Marital status"));
    rbJoining = namedRadio(replaceBox, "rbJoining", QStringLiteral("Joining method"));
    replaceChoices_ = {{rbMemStat, MenuField::MembershipStatus}, {rbSS, MenuField::SSDept},
                       {rbAffiliation, MenuField::Affiliation},  {rbOffices, MenuField::Offices},
                       {rbTalents, MenuField::Talents},          {rbActivities, MenuField::Activities},
                       {rbUser1, MenuField::User1},              {rbUser2, MenuField::User2},
                       {rbUser4, MenuField::User4},              {rbMaritalStatus, MenuField::MaritalStatus},
                       {rbJoining, MenuField::JoiningMethod}};
    // Checked before the toggled handlers are connected at the end of buildWindow, so no box is
    // filled yet; FormShow does the first fill.
    rbMemStat->setChecked(true);
    FindCombo = editableBox(replaceBox, "FindCombo");
    ReplaceCombo = editableBox(replaceBox, "ReplaceCombo");
    ReplaceDataButton = namedButton(replaceBox, QStringLiteral("ReplaceDataButton"), QStringLiteral("Replace data"));
    ProgBar1 = named(new QProgressBar(replaceBox), "ProgBar1");
    auto* replaceGrid = new QGridLayout(replaceBox);
    // Six radios per column: indexes 0 to 5 go in column 0 and 6 to 10 in column 1. For example,
    // index 7 (rbUser2) sits at row 1, column 1. Column 2 is left for the find and replace
    // controls.
    for (int i = 0; i < replaceChoices_.size(); ++i)
        replaceGrid->addWidget(replaceChoices_[i].radio, i % 6, i / 6);
    replaceGrid->addWidget(new QLabel(QStringLiteral("Find"), replaceBox), 0, 2);
    replaceGrid->addWidget(FindCombo, 1, 2);
    replaceGrid->addWidget(new QLabel(QStringLiteral("Replace with"), replaceBox), 2, 2);
    replaceGrid->addWidget(ReplaceCombo, 3, 2);
    replaceGrid->addWidget(ReplaceDataButton, 4, 2);
    // Row 6 spans all three columns, below the six radio rows.
    replaceGrid->addWidget(ProgBar1, 6, 0, 1, 3);

    auto* removeBox = new QGroupBox(QStringLiteral("Remove item from menu field "), this);
    rbAffiliation2 = namedRadio(removeBox, "rbAffiliation2", QStringLiteral("Affiliation"));
    rbOffices2 = namedRadio(removeBox, "rbOffices2", QStringLiteral("Offices"));
    rbTalents2 = namedRadio(removeBox, "rbTalents2", QStringLiteral("Talents"));
    rbActivities2 = namedRadio(removeBox, "rbActivities2", QStringLiteral("Activities"));
    rbUser12 = namedRadio(removeBox, "rbUser12", QStringLiteral("User 1"));
    rbUser22 = namedRadio(removeBox, "rbUser22", QStringLiteral("User 2"));
    rbUser42 = namedRadio(removeBox, "rbUser42", QStringLiteral("User 4"));
    rbJoining2 = namedRadio(removeBox, "rbJoining2", QStringLiteral("Joining method"));
    removeChoices_ = {{rbAffiliation2, MenuField::Affiliation}, {rbOffices2, MenuField::Offices},
                      {rbTalents2, MenuField::Talents},         {rbActivities2, MenuField::Activities},
                      {rbUser12, MenuField::User1},             {rbUser22, MenuField::User2},
                      {rbUser42, MenuField::User4},             {rbJoining2, MenuField::JoiningMethod}};
    // Set before its toggled handler exists, like rbMemStat above, so the first fill is left to
    // FormShow.
    rbAffiliation2->setChecked(true);
    cbRemoveBlankItems = named(new QCheckBox(QStringLiteral("Remove blank items"), removeBox), "cbRemoveBlankItems");
    RemoveCombo = editableBox(removeBox, "RemoveCombo");
    RemoveItemButton = namedButton(removeBox, QStringLiteral("RemoveItemButton"), QStringLiteral("Remove item"));
    ProgBar2 = named(new QProgressBar(removeBox), "ProgBar2");
    auto* removeGrid = new QGridLayout(removeBox);
    // Four radios per column, so the eight items fill rows 0 to 3 of columns 0 and 1. For example,
    // index 4 (rbUser12) lands at row 0, column 1. The bar then goes at row 4.
    for (int i = 0; i < removeChoices_.size(); ++i)
        removeGrid->addWidget(removeChoices_[i].radio, i % 4, i / 4);
    removeGrid->addWidget(cbRemoveBlankItems, 0, 2);
    removeGrid->addWidget(new QLabel(QStringLiteral("Item to remove"), removeBox), 1, 2);
    removeGrid->addWidget(RemoveCombo, 2, 2);
    removeGrid->addWidget(RemoveItemButton, 3, 2);
    removeGrid->addWidget(ProgBar2, 4, 0, 1, 3);

    auto* clearBox = new QGroupBox(QStringLiteral(" Clear Out Menu Field Data "), this);
    cbOffices = named(new QCheckBox(QStringLiteral("Offices"), clearBox), "cbOffices");
    cbTalents = named(new QCheckBox(QStringLiteral("Talents"), clearBox), "cbTalents");
    cbActivities = named(new QCheckBox(QStringLiteral("Activities"), clearBox), "cbActivities");
    cbUser1 = named(new QCheckBox(QStringLiteral("User 1"), clearBox), "cbUser1");
    cbUser2 = named(new QCheckBox(QStringLiteral("User 2"), clearBox), "cbUser2");
    // Check boxes, not radios, so any combination of these tables can be cleared in one run.
    clearChoices_ = {{cbOffices, MenuField::Offices}, {cbTalents, MenuField::Talents},
                     {cbActivities, MenuField::Activities}, {cbUser1, MenuField::User1}, {cbUser2, MenuField::User2}};
    ClearDataButton = namedButton(clearBox, QStringLiteral("ClearDataButton"), QStringLiteral("Clear out data"));
    auto* clearRow = new QHBoxLayout(clearBox);
    for (const auto& [box, field] : std::as_const(clearChoices_))
        clearRow->addWidget(box);
    clearRow->addStretch();
    clearRow->addWidget(ClearDataButton);

    EditMenusButton = namedButton(this, QStringLiteral("EditMenusButton"), QStringLiteral("Edit Menus"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(EditMenusButton);
    buttons->addStretch();
    // The close button returned by addHelpAndClose is kept so FormShow can give it focus.
    CloseButton = qel::ui::addHelpAndClose(*this, *buttons, [] { qel::core::ShowHelpContext(HelpContext); }).close;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(replaceBox);
    layout->addWidget(removeBox);
    layout->addWidget(clearBox);
    layout->addLayout(buttons);

    // toggled fires for the radio turning off and for the one turning on; reacting only to the on
    // side fills the boxes once per click.
    for (const Choice& choice : std::as_const(replaceChoices_))
        connect(choice.radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                fillReplaceBoxes();
        });
    for (const Choice& choice : std::as_const(removeChoices_))
        connect(choice.radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                fillRemoveBox();
        });
    connect(ReplaceDataButton, &QPushButton::clicked, this, [this] { ReplaceDataButtonClick(); });
    connect(RemoveItemButton, &QPushButton::clicked, this, [this] { RemoveItemButtonClick(); });
    connect(ClearDataButton, &QPushButton::clicked, this, [this] { ClearDataButtonClick(); });
    connect(EditMenusButton, &QPushButton::clicked, this, [this] { EditMenusButtonClick(); });
}

void TGlobalMenuChangesForm::FormShow()
{
    using qel::core::UserFieldCaption;
    // Each user caption goes on every control for that field: the clear check box, the replace
    // radio and the remove radio. User 4 has no clear box, so only its two radios get it below.
    for (QAbstractButton* box : {static_cast<QAbstractButton*>(cbUser1), static_cast<QAbstractButton*>(rbUser1),
                                 static_cast<QAbstractButton*>(rbUser12)})
        box->setText(UserFieldCaption(1));
    for (QAbstractButton* box : {static_cast<QAbstractButton*>(cbUser2), static_cast<QAbstractButton*>(rbUser2),
                                 static_cast<QAbstractButton*>(rbUser22)})
        box->setText(UserFieldCaption(2));
    rbUser4->setText(UserFieldCaption(4));
    rbUser42->setText(UserFieldCaption(4));
    // The boxes are refilled after the captions change, which also empties any Find, Replace or
    // Remove text left from before.
    fillReplaceBoxes();
    fillRemoveBox();
    CloseButton->setFocus();
}

std::optional<MenuField> TGlobalMenuChangesForm::ticked(const QList<Choice>& choices)
{
    // Returns the field of the first checked radio in list order, or nothing when no radio is
    // checked.
    for (const Choice& choice : choices)
        if (choice.radio->isChecked())
            return choice.field;
    return std::nullopt;
}

void TGlobalMenuChangesForm::fillReplaceBoxes()
{
    if (const auto field = ticked(replaceChoices_)) {
        fillBox(*FindCombo, *field);
        fillBox(*ReplaceCombo, *field);
    }
}

void TGlobalMenuChangesForm::fillRemoveBox()
{
    if (const auto field = ticked(removeChoices_))
        fillBox(*RemoveCombo, *field);
}

void TGlobalMenuChangesForm::ReplaceDataButtonClick()
{
    const QString find = FindCombo->currentText();
    const QString replacement = ReplaceCombo->currentText();
    const auto field = ticked(replaceChoices_);
    // Both texts must be non-empty, so this path never blanks a value; the message uses \r as its
    // line break.
    if (find.isEmpty() || replacement.isEmpty() || !field) {
        qel::ui::prompts().information(
            Caption, QStringLiteral("You must select or enter something in\rBOTH the Find and Replace edit boxes."));
        return;
    }
    replaceData(menuField(*field), find, replacement);
}

void TGlobalMenuChangesForm::replaceData(const MenuFieldDef& def, const QString& find, const QString& replacement)
{
    BulkChange change(connection_);
    // The filter matches whole values equal to find, not substrings, and every matching row gets
    // the replacement in that same field.
    change.update(def.table, Filter::where(def.field, Op::Equal, find), {{def.field, replacement}});
    // Reset before the run so the bar stays empty unless showOutcome fills it.
    ProgBar1->setValue(0);
    const auto outcome = change.run(Caption, [&](qint64 count) {
        return QStringLiteral("Replace \"%1\" with \"%2\" in \"%3\" for %4?")
            .arg(find, replacement, def.name, rowsOf(def, count));
    });
    // This text shows only on NothingToDo. When the two texts are equal, it names that cause
    // instead of saying nobody holds the value.
    showOutcome(outcome, *ProgBar1,
                find == replacement ? QStringLiteral("the Find and Replace texts are the same") : noneHolding(def, find));
}

void TGlobalMenuChangesForm::RemoveItemButtonClick()
{
    const auto field = ticked(removeChoices_);
    if (!field)
        return;
    const MenuFieldDef def = menuField(*field);
    // The blank-items box wins over the combo: while it is ticked, any typed item is ignored.
    if (cbRemoveBlankItems->isChecked()) {
        // Single-value fields are refused, since removeBlanks deletes whole rows.
        if (!def.perPerson) {
            qel::ui::prompts().information(Caption,
                                           QStringLiteral("You can only remove blanks from Offices, Talents, User1, or User2."));
            return;
        }
        removeBlanks(def);
        return;
    }
    const QString item = RemoveCombo->currentText();
    // An empty item is refused here; blank values are handled only through the blank-items box.
    if (item.isEmpty()) {
        qel::ui::prompts().information(Caption, QStringLiteral("You must enter something in the Remove edit box."));
        return;
    }
    removeItem(def, item);
}

void TGlobalMenuChangesForm::removeItem(const MenuFieldDef& def, const QString& item)
{
    BulkChange change(connection_);
    const Filter holding = Filter::where(def.field, Op::Equal, item);
    QString question;
    // A per-person field loses the matching rows outright. For the others the person row stays and
    // only the field is set to an empty string.
    if (def.perPerson) {
        change.remove(def.table, holding);
        question = QStringLiteral("Delete %1 of \"%2\" holding \"%3\"?");
    } else {
        change.update(def.table, holding, {{def.field, QString()}});
        // arg fills %1, %2 and %3 in number order wherever they stand, so one call serves both
        // questions. Example: "Clear "Deacon" from "Affiliation" for 3 people?".
        question = QStringLiteral("Clear \"%3\" from \"%2\" for %1?");
    }
    ProgBar2->setValue(0);
    const auto outcome = change.run(
        Caption, [&](qint64 count) { return question.arg(rowsOf(def, count), def.name, item); });
    showOutcome(outcome, *ProgBar2, noneHolding(def, item));
}

void TGlobalMenuChangesForm::removeBlanks(const MenuFieldDef& def)
{
    BulkChange change(connection_);
    // Deletes every row of the per-person table whose field is empty; only reached for perPerson
    // fields.
    change.remove(def.table, Filter::where(def.field, Op::IsEmpty));
    ProgBar2->setValue(0);
    const auto outcome = change.run(
        Caption,
        [&](qint64 count) {
            return QStringLiteral("Delete %1 of \"%2\" with a blank item?").arg(rowsOf(def, count), def.name);
        });
    showOutcome(outcome, *ProgBar2, QStringLiteral("no entry of \"%1\" is blank").arg(def.name));
}

void TGlobalMenuChangesForm::ClearDataButtonClick()
{
    // tables and names grow together in check-box order, and rows sums the full row count of every
    // chosen table.
    QList<qel::db::Table*> tables;
    QStringList names;
    qint64 rows = 0;
    // If anything in the counting fails, guarded returns false and nothing is asked or deleted.
    const bool counted = guarded([&] {
        for (const auto& [box, field] : std::as_const(clearChoices_)) {
            if (!box->isChecked())
                continue;
            const MenuFieldDef def = menuField(field);
            qel::db::Table* table = qel::core::Program().DM->TableByName(def.table);
            tables << table;
            names << def.name;
            // The RowSet has no filter, so it counts every row of the table, matching what
            // clearing it will remove.
            const qel::db::RowSet all(connection_, table->definition());
            all.checkRemove(); // a group that may not delete is told so before any question
            rows += all.count();
        }
    });
    if (!counted)
        return;
    // With no box checked, or only empty tables, rows is 0: nothing is asked or cleared and
    // "Done." still shows.
    if (rows > 0) {
        const QString question =
            QStringLiteral("%1 will be deleted from %2.\r").arg(countOf(rows, QStringLiteral("entry"), QStringLiteral("entries")),
                                                               names.join(QStringLiteral(", ")))
            + QStringLiteral("Are you sure? There is no restore feature available\rexcept for restoring from a data "
                             "backup. Proceed?");
        if (!qel::ui::prompts().askIrreversible(Caption, question))
            return;
        // The shared tables open before are open again afterwards, also after a failure.
        QList<qel::db::Table*> reopen;
        // Only tables open at this point are reopened; those that were closed stay closed.
        for (qel::db::Table* table : std::as_const(tables))
            if (table->isOpen())
                reopen << table;
        // All chosen tables are emptied in one call. A failure makes emptied false, but the
        // reopening below still runs first.
        const bool emptied = guarded([&] { qel::core::Program().DM->ClearTablesTogether(tables); });
        // A separate guarded call, so the reopen is tried after a failed clear, and its own
        // failure is reported apart.
        guarded([&] {
            for (qel::db::Table* table : std::as_const(reopen))
                table->open();
        });
        if (!emptied)
            return;
    }
    qel::ui::prompts().information(Caption, QStringLiteral("Done."));
}

void TGlobalMenuChangesForm::EditMenusButtonClick()
{
    {
        // Scoped so the editor is destroyed before the boxes are refilled from the pick lists it
        // may have changed.
        qel::core::TEditMenusForm editor(this);
        editor.Execute(1); // the membership statuses; any list can be chosen in it
    }
    // Refilling also clears any Find, Replace or Remove text, since fillBox empties the edit text.
    fillReplaceBoxes();
    fillRemoveBox();
}

} // namespace qel::maintenance
