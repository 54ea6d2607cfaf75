/*
 * Dialog that fills its list box with orphaned people or with households without people, prints
 * that list, and deletes a listed person. Both check buttons clear the list box and lines_ before
 * they query, so a failed query leaves an empty list rather than a stale one. fill appends items
 * in the order of lines_, which lets a list-box row index address both the item and its
 * OrphanLine. listKind_ records which list is showing: printing uses it to pick the heading, and
 * deleting is refused unless people are listed.
 */
#include "maintenance/orphans/TCheckOrphansForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "members/household/KeptHistory.h"
#include "widgets/TOutputOptionsForm.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace qel::maintenance {

using namespace qel::widgets;

using qel::ui::named;
using qel::ui::namedButton;

TCheckOrphansForm::TCheckOrphansForm(qel::db::Connection& connection, QWidget* parent)
    : QDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("CheckOrphansForm"));
    setWindowTitle(Caption);
    auto* progress = new QLabel(QStringLiteral("Progress..."), this);
    QFont bold = progress->font();
    bold.setBold(true);
    progress->setFont(bold);
    ProgBar = named(new QProgressBar(this), "ProgBar");
    // The bar has no steps while a query runs. It starts at its minimum and fill jumps it to full
    // when the list arrives.
    ProgBar->setRange(1, 100);
    ProgBar->setValue(1);
    ListBox = named(new QListWidget(this), "ListBox");
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    CheckIndButton = namedButton(this, QStringLiteral("CheckIndButton"), QStringLiteral("Check individuals"));
    CheckFamiliesButton = namedButton(this, QStringLiteral("CheckFamiliesButton"), QStringLiteral("Check families"));
    PrintButton = namedButton(this, QStringLiteral("PrintButton"), QStringLiteral("Print list"));
    DeleteItemButton = namedButton(this, QStringLiteral("DeleteItemButton"), QStringLiteral("Delete selected name"));
    DeleteItemButton->setEnabled(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(CheckIndButton);
    buttons->addWidget(CheckFamiliesButton);
    buttons->addWidget(PrintButton);
    buttons->addWidget(DeleteItemButton);
    buttons->addStretch();
    auto* closing = new QHBoxLayout;
    qel::ui::addHelpAndClose(*this, *closing, [] { qel::core::ShowHelpContext(HelpContext); });
    buttons->addLayout(closing);

    auto* layout = new QGridLayout(this);
    layout->addWidget(progress, 0, 0);
    layout->addWidget(ProgBar, 1, 0);
    layout->addWidget(ListBox, 2, 0);
    layout->addLayout(buttons, 2, 1);
    resize(620, 420);

    connect(CheckIndButton, &QPushButton::clicked, this, [this] { CheckIndButtonClick(); });
    connect(CheckFamiliesButton, &QPushButton::clicked, this, [this] { CheckFamiliesButtonClick(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
    connect(DeleteItemButton, &QPushButton::clicked, this, [this] { DeleteItemButtonClick(); });
}

// Each item carries its row's key under Qt::UserRole, which is where the delete action reads the
// ID from. The maximum is kept at 1 or more: with 5 lines the range is 1..5 with value 5, and with
// no lines it is 1..1 and the bar still shows full.
void TCheckOrphansForm::fill(const QList<OrphanLine>& lines)
{
    lines_ = lines;
    for (const OrphanLine& line : lines_) {
        auto* item = new QListWidgetItem(line.text(), ListBox);
        item->setData(Qt::UserRole, line.id);
    }
    ProgBar->setRange(1, std::max<int>(1, int(lines_.size())));
    ProgBar->setValue(ProgBar->maximum());
}

// The delete button is enabled before the query runs, and it stays enabled even if the query fails
// and the list is left empty.
void TCheckOrphansForm::CheckIndButtonClick()
{
    listKind_ = OrphanListKind::Names;
    DeleteItemButton->setEnabled(true);
    ListBox->clear();
    lines_.clear();
    const qel::ui::HourglassCursor wait;
    bool lonely = false;
    QList<OrphanLine> lines;
    // Both queries run in one error-reporting call. If either one fails, nothing is filled and the
    // household hint is not shown.
    if (!qel::ui::runShowingErrors(Caption, [&] {
            lines = OrphanedNames(connection_);
            lonely = AnyFamilyWithoutIndividuals(connection_);
        }))
        return;
    fill(lines);
    // The hint comes after the list is filled, so the people list is already visible behind the
    // message box.
    if (lonely)
        qel::ui::prompts().information(
            Caption, QStringLiteral("You have some families with no individuals. Click the\rCheck Families button to list "
                                    "them. Then go to any names\rlisted and add individuals to the family record!"));
}

void TCheckOrphansForm::CheckFamiliesButtonClick()
{
    // Households are only listed, never deleted from here.
    DeleteItemButton->setEnabled(false);
    listKind_ = OrphanListKind::Families;
    ListBox->clear();
    lines_.clear();
    const qel::ui::HourglassCursor wait;
    QList<OrphanLine> lines;
    if (qel::ui::runShowingErrors(Caption, [&] { lines = FamiliesWithoutIndividuals(connection_); }))
        fill(lines);
}

void TCheckOrphansForm::PrintButtonClick()
{
    qel::report::PageSetup page;
    page.orientation = qel::report::Orientation::Portrait;
    // The drawing callback reads listKind_ and lines_ when the printout is made, so it prints
    // whichever list was filled last.
    TOutputOptionsForm::Print(
        this, QStringLiteral("Orphan Report"), page,
        [this](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) { RvSystem1Print(canvas); },
        QStringLiteral("Orphan Report"));
}

void TCheckOrphansForm::RvSystem1Print(qel::report::ReportCanvas& canvas) const
{
    PrintOrphanList(canvas, listKind_, lines_);
}

void TCheckOrphansForm::DeleteItemButtonClick()
{
    const int row = ListBox->currentRow();
    // Nothing happens unless people are listed and the current row is actually selected. A current
    // row with no selection does not count.
    if (listKind_ != OrphanListKind::Names || row < 0 || !ListBox->item(row)->isSelected())
        return;
    const QString text = ListBox->item(row)->text();
    // The key comes from the item, while the name column comes from lines_ at the same index. This
    // relies on fill having kept the two in the same order.
    const qint32 id = ListBox->item(row)->data(Qt::UserRole).toInt();
    const QString question = QStringLiteral("Delete \"%1\" with the person's offices, talents, activities and other lists?")
                                 .arg(text);
    QString asked;
    const qel::members::DeleteLine person{id, lines_.at(row).columns.value(0), {}};
    // The question text comes back from WithKeptHistory. A failure there, or a "no" to the
    // irreversible prompt, stops before anything is deleted.
    if (!qel::ui::runShowingErrors(Caption, [&] { asked = qel::members::WithKeptHistory(connection_, question, {person}); })
        || !qel::ui::prompts().askIrreversible(Caption, asked))
        return;
    bool deleted = false;
    // False means the person was no longer without a household at delete time. The row then stays
    // in the list.
    if (!qel::ui::runShowingErrors(Caption, [&] { deleted = DeleteOrphanedName(connection_, id); }) || !deleted)
        return;
    // The item and its line are removed at the same index, which keeps the list box and lines_
    // aligned for later deletes.
    delete ListBox->takeItem(row);
    lines_.removeAt(row);
}

} // namespace qel::maintenance
