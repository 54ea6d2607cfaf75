/*
 * Runs the "Global Field Changes" window. It offers four yes/no fields in a typeable combo box,
 * plus a check/uncheck choice. A click finds the field the typed text names and builds a one-step
 * BulkChange on its table. It then asks a question carrying the count of rows the change touches.
 * The progress bar works only as a done flag. The window's MaintenanceModule member holds the
 * maintenance module code while the window exists.
 */
#include "maintenance/global/TGlobalChangesForm.h"

#include "maintenance/frame/BulkChange.h"
#include "maintenance/frame/ComboChoice.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/db/Permissions.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace qel::maintenance {

using qel::db::Filter;
using qel::db::Op;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// One entry of the field box: the item text shown, the table and field it changes, and whether it
// counts families rather than people.
struct YesNoField {
    const char* item;
    const char* table;
    const char* field;
    bool family;
};

// In the order of the field box.
constexpr std::array<YesNoField, 4> Choices{{
    {"Include Family in Directory field", "FamilyRecords", "Include Family in Directory", true},
    {"Get Newsletter field", "Individuals", "Get Newsletter", false},
    {"Regular Attender field", "Individuals", "Regular Attender", false},
    {"Include Individual in Directory field", "Individuals", "Include in Directory", false},
}};

} // namespace

TGlobalChangesForm::TGlobalChangesForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("GlobalChangesForm"));
    setWindowTitle(Caption);
    FieldCombo = named(new QComboBox(this), "FieldCombo");
    FieldCombo->setEditable(true);
    // Items are added in the array's order, so a combo index is also an index into Choices;
    // reordering one without the other would change the wrong field.
    for (const YesNoField& field : Choices)
        FieldCombo->addItem(QString::fromLatin1(field.item));
    auto* actions = new QGroupBox(QStringLiteral(" Action to take... "), this);
    rbCheck = named(new QRadioButton(QStringLiteral("Check all"), actions), "rbCheck");
    rbUncheck = named(new QRadioButton(QStringLiteral("Uncheck all"), actions), "rbUncheck");
    // Check is the default action; the two radio buttons share a group box, so exactly one of them
    // is on.
    rbCheck->setChecked(true);
    auto* actionRows = new QVBoxLayout(actions);
    actionRows->addWidget(rbCheck);
    actionRows->addWidget(rbUncheck);
    MakeChangesButton = namedButton(this, QStringLiteral("MakeChangesButton"), QStringLiteral("&Make changes"));
    // Off for a group that may not change households and people.
    MakeChangesButton->setEnabled(qel::db::MayPost(connection_, QStringLiteral("FamilyRecords"), {})
                                  && qel::db::MayPost(connection_, QStringLiteral("Individuals"), {}));
    ProgBar = named(new QProgressBar(this), "ProgBar");
    // A range of 0 to 1 shows only two states: empty before or after a run that did not finish,
    // full after a finished one.
    ProgBar->setRange(0, 1);
    ProgBar->setValue(0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select field for global change..."), this));
    layout->addWidget(FieldCombo);
    layout->addWidget(actions);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeChangesButton);
    qel::ui::addHelpAndClose(*this, *buttons, [] { qel::core::ShowHelpContext(HelpContext); });
    layout->addLayout(buttons);
    layout->addWidget(ProgBar);

    connect(MakeChangesButton, &QPushButton::clicked, this, [this] { MakeChangesButtonClick(); });
}

void TGlobalChangesForm::FormShow()
{
    // Each showing starts again on the first field, whatever was chosen or typed before.
    FieldCombo->setCurrentIndex(0);
}

void TGlobalChangesForm::MakeChangesButtonClick()
{
    // No index means the typed text named no field; ListedItem has already shown the refusal, so
    // the click just ends.
    const std::optional<int> index = ListedItem(*FieldCombo, Caption, QStringLiteral("fields"));
    if (!index)
        return;
    const YesNoField& chosen = Choices[size_t(*index)];
    const QString table = QString::fromLatin1(chosen.table);
    const QString field = QString::fromLatin1(chosen.field);
    // Only rbCheck is read: the exclusive group makes "not checked" mean Uncheck.
    const bool check = rbCheck->isChecked();
    BulkChange change(connection_);
    // Unchecking leaves a field that was never set as it is: only a tick is taken away.
    change.update(table, check ? Filter() : Filter::where(field, Op::Equal, true), {{field, check}});
    const QString verb = check ? QStringLiteral("Check") : QStringLiteral("Uncheck");
    // The bar is reset before the run so that a declined or failed run leaves it empty.
    ProgBar->setValue(0);
    // The question is built from the count, e.g. 'Uncheck "Get Newsletter" for 1,234 people?',
    // using the family noun for the household field.
    const auto outcome = change.run(Caption, [&](qint64 count) {
        return QStringLiteral("%1 \"%2\" for %3?")
            .arg(verb, field,
                 chosen.family ? countOf(count, QStringLiteral("family"), QStringLiteral("families"))
                               : countOf(count, QStringLiteral("person"), QStringLiteral("people")));
    });
    // NothingToDo asks no question, so without this message the user would get no answer to the
    // click.
    if (outcome == BulkChange::Outcome::NothingToDo)
        qel::ui::prompts().information(
            Caption, QStringLiteral("Nothing to change: \"%1\" is already %2 for every %3.")
                         .arg(field, check ? QStringLiteral("checked") : QStringLiteral("unchecked"),
                              chosen.family ? QStringLiteral("family") : QStringLiteral("person")));
    // Both a finished change and a no-op fill the bar; Declined and Failed leave it at 0.
    if (outcome == BulkChange::Outcome::Done || outcome == BulkChange::Outcome::NothingToDo)
        ProgBar->setValue(ProgBar->maximum());
}

} // namespace qel::maintenance
