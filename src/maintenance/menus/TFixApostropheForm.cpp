/*
 * Builds the dialog that strips one apostrophe from the stored values of a chosen menu field. The
 * field box's item index picks a MenuField from BoxFields, so the box items and that array must
 * stay in the same order. FillMenuList shows the chosen field's pick list whenever the box text
 * changes. OKButtonClick rewrites, inside one BulkChange, every value that contains an apostrophe
 * through WithoutFirstApostrophe, and the question it asks is built from the count run passes it.
 * FormActivate renames items 6 to 8 by index, so it must run after the items are added.
 */
#include "maintenance/menus/TFixApostropheForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickListCaptions.h"
#include "maintenance/frame/BulkChange.h"
#include "maintenance/frame/ComboChoice.h"
#include "maintenance/frame/MenuFields.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <array>

namespace qel::maintenance {

using qel::db::Filter;
using qel::db::Op;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// Only this single character is searched for; other quote characters are left as they are.
const QChar Apostrophe = QLatin1Char('\'');

// In the order of the field box; items 6 to 8 take the user captions.
constexpr std::array<MenuField, 9> BoxFields{MenuField::MembershipStatus, MenuField::SSDept,     MenuField::Affiliation,
                                             MenuField::Offices,          MenuField::Talents,    MenuField::Activities,
                                             MenuField::User1,            MenuField::User2,      MenuField::User4};

} // namespace

// Removes only the first occurrence: "O'Neil's" becomes "ONeil's", so a value holding two
// apostrophes needs two runs to lose both.
QString WithoutFirstApostrophe(const QString& value)
{
    QString changed = value;
    // indexOf gives -1 when there is no apostrophe, and then the copy comes back unchanged.
    if (const qsizetype at = changed.indexOf(Apostrophe); at >= 0)
        changed.remove(at, 1);
    return changed;
}

TFixApostropheForm::TFixApostropheForm(qel::db::Connection& connection, QWidget* parent)
    : QDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("FixApostropheForm"));
    setWindowTitle(Caption);
    FieldCombo = named(new QComboBox(this), "FieldCombo");
    // Editable so a field name can be typed, but NoInsert keeps typed text from becoming a new
    // item, which would break the index match with BoxFields.
    FieldCombo->setEditable(true);
    FieldCombo->setInsertPolicy(QComboBox::NoInsert);
    // The last three texts are overwritten by FormActivate with the user captions; positions 6, 7
    // and 8 must stay User1, User2 and User4 to match BoxFields.
    FieldCombo->addItems({QStringLiteral("Membership status"), QStringLiteral("SS Class/Division"),
                          QStringLiteral("Affiliation"), QStringLiteral("Offices"), QStringLiteral("Talents"),
                          QStringLiteral("Activities"), QStringLiteral("User 1"), QStringLiteral("User 2"),
                          QStringLiteral("User 4")});
    MenuList = named(new QListWidget(this), "MenuList");
    OKButton = namedButton(this, QStringLiteral("OKButton"), QStringLiteral("Remove apostrophes"));
    OKButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select menu field to fix:"), this));
    layout->addWidget(FieldCombo);
    layout->addWidget(MenuList);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKButton);
    qel::ui::addHelpAndClose(*this, *buttons, [] { qel::core::ShowHelpContext(HelpContext); });
    layout->addLayout(buttons);

    // Every text change refills the list, including partly typed text; ChosenItem decides which
    // item, if any, the text means.
    connect(FieldCombo, &QComboBox::currentTextChanged, this, [this] { FillMenuList(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    // Called here so the captions and the first pick list are in place before the dialog is first
    // shown.
    FormActivate();
}

void TFixApostropheForm::FormActivate()
{
    FieldCombo->setItemText(6, qel::core::UserFieldCaption(1));
    FieldCombo->setItemText(7, qel::core::UserFieldCaption(2));
    FieldCombo->setItemText(8, qel::core::UserFieldCaption(4));
    FieldCombo->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits no text change when item 0 is already
    // current, and the list must still be filled.
    FillMenuList();
}

void TFixApostropheForm::FillMenuList()
{
    MenuList->clear();
    // A negative index, when the text names no item, leaves the list empty instead of showing a
    // stale pick list.
    const int index = ChosenItem(*FieldCombo);
    if (index >= 0)
        MenuList->addItems(qel::core::PickListItems(menuField(BoxFields[size_t(index)]).pickList));
}

void TFixApostropheForm::OKButtonClick()
{
    // When no listed item is chosen, the click ends here and nothing is changed.
    const std::optional<int> index = ListedItem(*FieldCombo, Caption, QStringLiteral("menu fields"));
    if (!index)
        return;
    const MenuFieldDef def = menuField(BoxFields[size_t(*index)]);
    BulkChange change(connection_);
    // The filter limits the rewrite to rows whose field contains an apostrophe; each value is read
    // as a string and written back without its first one.
    change.rewrite(def.table, Filter::where(def.field, Op::Contains, QString(Apostrophe)), def.field,
                   [](const QVariant& value) { return QVariant(WithoutFirstApostrophe(value.toString())); });
    // For 3 matches on Offices the question reads "Remove the first apostrophe from 3 values of
    // "Offices"?".
    const auto outcome = change.run(Caption, [&](qint64 count) {
        return QStringLiteral("Remove the first apostrophe from %1 of \"%2\"?")
            .arg(countOf(count, QStringLiteral("value"), QStringLiteral("values")), def.name);
    });
    // NothingToDo also reports "Done.", so a field with no apostrophes gives the same message; any
    // other outcome shows nothing here.
    if (outcome == BulkChange::Outcome::Done || outcome == BulkChange::Outcome::NothingToDo)
        qel::ui::prompts().information(Caption, QStringLiteral("Done."));
}

} // namespace qel::maintenance
