/*
 * Shows every person with an envelope number above 0 in an editable grid, and prints them as a
 * list or as labels. FormShow takes over the shared individuals table. It records the table's
 * state in peopleAsFound_ before setting its own index and filter, and FormClose restores that
 * record. Sorting and printing first post any row being edited through postPending, so an unsaved
 * number is never skipped. Printing reads its rows again from the connection, not from the grid.
 */
#include "contributions/envelopes/TListEnvNumsForm.h"

#include "contributions/envelopes/EnvelopeList.h"
#include "core/ProgramState.h"
#include "core/FileInFolder.h"
#include "core/data/TDM.h"
#include "core/schema/CommonNames.h"
#include "core/settings/TPreferences.h"
#include "platform/ui/ButtonRow.h"
#include "widgets/RecordNavigator.h"
#include "widgets/TOutputOptionsForm.h"
#include "platform/db/TableStateGuard.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/HistoryLists.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/TypedRows.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qel::contributions {

using namespace qel::widgets;

using qel::core::schema::EnvNumField;
using qel::db::Table;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// Each call fetches the table from the program's data module by reference, so every method here
// works on the same shared individuals table.
Table& envelopePeople() { return *qel::core::Program().DM->tbIndivInfo; }

} // namespace

TListEnvNumsForm::TListEnvNumsForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("ListEnvNumsForm"));
    setWindowTitle(Caption);

    EnvNumsGrid = named(new qel::ui::EditableGrid(this), "EnvNumsGrid");
    EnvNumsGrid->setCaption(Caption);
    Navigator = named(new RecordNavigator(this), "Navigator");
    // The navigator offers no insert or delete button, only moving, editing, posting, cancelling
    // and refreshing.
    Navigator->setVisibleButtons({RecordNavigator::nbFirst, RecordNavigator::nbPrior, RecordNavigator::nbNext,
                                  RecordNavigator::nbLast, RecordNavigator::nbEdit, RecordNavigator::nbPost,
                                  RecordNavigator::nbCancel, RecordNavigator::nbRefresh});

    auto* sort = new QGroupBox(QStringLiteral(" Sort Order "), this);
    rbEnvSort = named(new QRadioButton(QStringLiteral("Envelope number sort"), sort), "rbEnvSort");
    rbAlphaSort = named(new QRadioButton(QStringLiteral("Alpha sort"), sort), "rbAlphaSort");
    rbEnvSort->setChecked(true);
    auto* sortLayout = new QVBoxLayout(sort);
    sortLayout->addWidget(rbEnvSort);
    sortLayout->addWidget(rbAlphaSort);
    auto* printed = new QGroupBox(QStringLiteral(" Printed Form "), this);
    rbList = named(new QRadioButton(QStringLiteral("List of Env Num && Name"), printed), "rbList");
    rbLabels = named(new QRadioButton(QStringLiteral("Labels of Env Num && Name"), printed), "rbLabels");
    rbList->setChecked(true);
    auto* printedLayout = new QVBoxLayout(printed);
    printedLayout->addWidget(rbList);
    printedLayout->addWidget(rbLabels);

    PrintButton = namedButton(this, QStringLiteral("PrintButton"), QStringLiteral("&Print list"));
    auto* side = new QVBoxLayout;
    side->addWidget(sort);
    side->addWidget(printed);
    side->addStretch(1);
    side->addWidget(PrintButton);
    CloseButton = qel::ui::addHelpAndClose(*this, *side, {}, qel::ui::closeAloneRow()).close;

    auto* left = new QVBoxLayout;
    left->addWidget(EnvNumsGrid, 1);
    left->addWidget(Navigator);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(side);
    resize(760, 480);

    // Both radio buttons run one handler, which reads rbAlphaSort rather than asking which button
    // was clicked.
    connect(rbEnvSort, &QRadioButton::clicked, this, [this] { SortClick(); });
    connect(rbAlphaSort, &QRadioButton::clicked, this, [this] { SortClick(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
}

TListEnvNumsForm::~TListEnvNumsForm() = default;

QString TListEnvNumsForm::layoutFile() const
{
    // An empty system folder gives an empty path, which FormShow and FormClose take as no grid
    // layout to load or save.
    const QString folder = qel::core::Program().SystemDir.str();
    return folder.isEmpty() ? QString() : qel::core::FileInFolder(folder, qel::ui::GridLayoutsFileName);
}

void TListEnvNumsForm::FormShow()
{
    guarded([this] {
        // The guard is made before any change below, so that FormClose gives back the caller's
        // settings and not this form's.
        peopleAsFound_ = std::make_unique<qel::db::TableStateGuard>(envelopePeople());
        envelopePeople().removeMasterLink();
        envelopePeople().setIndexName(QStringLiteral("Env Num Order"));
        // People whose number is 0 or less stay out, the same rule EnvelopeNumberRows applies for
        // printing.
        envelopePeople().setFilter(qel::db::Filter::where(EnvNumField, qel::db::Op::Greater, 0));
        envelopePeople().setFiltered(true);
        if (!envelopePeople().isOpen())
            envelopePeople().open();
        envelopePeople().first();
    });
    EnvNumsGrid->setTable(envelopePeople(), {EnvNumField, QStringLiteral("Last Name"), QStringLiteral("First Name"),
                                     QStringLiteral("Goes By"), QStringLiteral("Title"), QStringLiteral("Suffix")});
    const QList<std::pair<QString, int>> widths{{EnvNumField, 10},           {QStringLiteral("Last Name"), 20},
                                                {QStringLiteral("First Name"), 20}, {QStringLiteral("Goes By"), 20},
                                                {QStringLiteral("Title"), 10},      {QStringLiteral("Suffix"), 6}};
    for (const auto& [field, chars] : widths)
        EnvNumsGrid->setColumnWidthChars(field, chars);
    Navigator->setTable(&envelopePeople());
    if (const QString ini = layoutFile(); !ini.isEmpty())
        EnvNumsGrid->loadLayout(ini, LayoutSection);
    EnvNumsGrid->setFocus();
}

// True when nothing is being edited. Otherwise the edit is posted through checkBrowseMode, and a
// failure inside guarded makes it false, so callers stop before reordering or printing.
bool TListEnvNumsForm::postPending()
{
    if (!envelopePeople().isEditing())
        return true;
    return guarded([] { envelopePeople().checkBrowseMode(); });
}

bool TListEnvNumsForm::FormClose()
{
    // Any unsaved row is settled first. When that returns false, the window stays open and the
    // table keeps this form's settings.
    if (!qel::ui::SettleTypedRows(*this, {&envelopePeople()}, Caption,
                                  QStringLiteral("Save the changes to this person's envelope number?")))
        return false;
    if (const QString ini = layoutFile(); !ini.isEmpty())
        EnvNumsGrid->saveLayout(ini, LayoutSection);
    // The navigator is detached before the table's state is restored, so it no longer points at
    // the borrowed table.
    Navigator->setTable(nullptr);
    guarded([this] {
        if (peopleAsFound_)
            peopleAsFound_->restore();
    });
    peopleAsFound_.reset();
    return true;
}

void TListEnvNumsForm::SortClick()
{
    if (!postPending())
        return;
    guarded([this] {
        // Changing the index reorders the same filtered rows, and first() puts the cursor on the
        // top row of the new order.
        envelopePeople().setIndexName(rbAlphaSort->isChecked() ? QStringLiteral("Last Name and First Name Order")
                                                       : QStringLiteral("Env Num Order"));
        envelopePeople().first();
    });
}

void TListEnvNumsForm::PrintButtonClick()
{
    if (!postPending())
        return;
    QList<tEnvNumRow> rows;
    // Rows come from the database in the order the radio button asks for, not from the grid. A
    // failed read prints nothing.
    if (!guarded([&] { rows = EnvelopeNumberRows(connection_, rbAlphaSort->isChecked()); }))
        return;
    // The layout choice and the workstation's label offsets are read into locals before the print
    // dialog opens, and the drawing callback captures them by reference.
    const bool labels = rbLabels->isChecked();
    const double offsetLeft = qel::core::Program().GlobalPreferences.LabelOffsetLeft();
    const double offsetTop = qel::core::Program().GlobalPreferences.LabelOffsetTop();
    LastRun = TOutputOptionsForm::Print(
        this, QStringLiteral("Envelope Numbers"), qel::report::PageSetup(),
        [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) {
            if (labels)
                DrawEnvelopeNumberLabels(canvas, rows, offsetLeft, offsetTop);
            else
                DrawEnvelopeNumberList(canvas, rows, QDate::currentDate());
        },
        QStringLiteral("Envelope Numbers List Preview"));
}

} // namespace qel::contributions
