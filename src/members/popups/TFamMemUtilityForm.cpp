/*
 * Lets the user order a family's members and stores the order as each person's "Family Rank
 * Order". FormShow lists the members of the family the shared family table stands on, each line
 * carrying the person's ID; the arrows and drag-and-drop move lines, and Save passes the IDs in
 * line order to SaveMemberOrder, which writes ranks from 1 within one transaction. Post rights
 * decide whether saving and dragging are offered.
 */
#include "members/popups/TFamMemUtilityForm.h"

#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Permissions.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using qel::db::Table;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

using schema::IndivIdField;
using schema::FamilyIdField;

} // namespace

// Ranks follow list positions from 1: for IDs [17, 4, 9], 17 gets 1, 4 gets 2 and 9 gets 3; if 4
// is not found, the result is [2] and 9 still gets 3. The result holds the 1-based positions not
// found.
QList<int> SaveMemberOrder(Table& people, qint32 familyId, const QList<qint32>& indivIds)
{
    QList<int> missing;
    // A member another workstation deleted since the lines were read is not found, rather than
    // stopping the whole order.
    people.refresh();
    qel::db::Transaction work(people.connection());
    try {
        for (int n = 1; n <= indivIds.size(); ++n) {
            // Both the ID and the family must match, so a person moved to another family meanwhile
            // also counts as not found.
            if (!people.locate({IndivIdField, FamilyIdField}, {indivIds[n - 1], familyId})) {
                missing << n;
                continue;
            }
            people.edit();
            people.setValue(QStringLiteral("Family Rank Order"), n);
            people.post();
        }
        // Committed only after every found row was posted.
        work.commit();
    } catch (const qel::db::Error&) {
        // Nothing of the new order is kept: the ranks stay as they were.
        if (people.isEditing())
            people.cancel();
        // Rethrown so the caller shows the error.
        throw;
    }
    return missing;
}

TFamMemUtilityForm::TFamMemUtilityForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FamMemUtilityForm"));
    setWindowTitle(Caption);
    auto* hint = new QLabel(QStringLiteral("Select a name, then move it with the arrows or drag it to its place."), this);
    hint->setWordWrap(true);
    ListBox = named(new QListWidget(this), "ListBox");
    ListBox->setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    // InternalMove lets a drag reorder lines within the list itself.
    ListBox->setDragDropMode(QAbstractItemView::InternalMove);
    ListBox->setDefaultDropAction(Qt::MoveAction);
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    sbUp = named(new QToolButton(this), "sbUp");
    sbUp->setArrowType(Qt::UpArrow);
    sbUp->setToolTip(QStringLiteral("Move selected name up"));
    sbDown = named(new QToolButton(this), "sbDown");
    sbDown->setArrowType(Qt::DownArrow);
    sbDown->setToolTip(QStringLiteral("Move selected name down"));
    // The arrows stay disabled until a line is chosen.
    sbUp->setEnabled(false);
    sbDown->setEnabled(false);
    SaveChangesButton = namedButton(this, QStringLiteral("SaveChangesButton"), QStringLiteral("&Save changes"));
    SaveChangesButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    auto* middle = new QHBoxLayout;
    middle->addWidget(ListBox, 1);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(sbUp);
    arrows->addWidget(sbDown);
    arrows->addStretch(1);
    middle->addLayout(arrows);
    layout->addLayout(middle, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SaveChangesButton);
    const qel::ui::HelpAndCloseRow helpAlone{.helpText = QStringLiteral("Help"),
                                             .buttons = qel::ui::RowButtons::HelpOnly};
    HelpButton = qel::ui::addHelpAndClose(*this, *buttons, [] { ShowHelpContext(HelpContext); }, helpAlone).help;
    layout->addLayout(buttons);
    resize(340, 320);

    connect(ListBox, &QListWidget::itemClicked, this, &TFamMemUtilityForm::ListBoxClick);
    connect(ListBox, &QListWidget::currentRowChanged, this, [this](int row) {
        // currentRowChanged also covers keyboard selection; -1, as when the list is cleared, is
        // ignored.
        if (row >= 0)
            ListBoxClick();
    });
    connect(sbUp, &QToolButton::clicked, this, &TFamMemUtilityForm::sbUpClick);
    connect(sbDown, &QToolButton::clicked, this, &TFamMemUtilityForm::sbDownClick);
    connect(SaveChangesButton, &QPushButton::clicked, this, &TFamMemUtilityForm::SaveChangesButtonClick);
}

TFamMemUtilityForm::~TFamMemUtilityForm() = default;

int TFamMemUtilityForm::Execute()
{
    FormShow();
    return qel::ui::showModal(*this);
}

void TFamMemUtilityForm::FormShow()
{
    ListBox->clear();
    const Table& family = *Program().DM->tbFamilyInfo;
    const Table& people = *Program().DM->tbIndivInfo;
    // With a table closed or no family row, the list stays empty and ReorderFamilyID is not set.
    if (!family.isOpen() || !family.position() || !people.isOpen())
        return;
    ReorderFamilyID = qint32(family.value(FamilyIdField).toLongLong());
    // A group that may not change the people gets the order to look at only.
    const bool mayChange = qel::db::MayPost(people.connection(), people.definition().name, {QStringLiteral("Family Rank Order")});
    SaveChangesButton->setEnabled(mayChange);
    ListBox->setDragDropMode(mayChange ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    // Whose members these are: the lines keep their numbers, whatever the shared tables do meanwhile.
    setWindowTitle(Caption + QStringLiteral(" for ") + family.value(QStringLiteral("Family Name")).toString().trimmed());
    // Read from the rows: the cursor stays on the person shown.
    const int id = people.requireField(IndivIdField);
    const int familyId = people.requireField(FamilyIdField);
    const int goesBy = people.requireField(QStringLiteral("Goes By"));
    const int status = people.requireField(QStringLiteral("Family Status"));
    // Every row is scanned and kept only when its family number matches.
    for (int row = 0; row < people.recordCount(); ++row) {
        if (people.valueAt(row, familyId).toLongLong() != ReorderFamilyID)
            continue;
        auto* line = new QListWidgetItem(people.valueAt(row, goesBy).toString() + QStringLiteral("  (")
                                         + people.valueAt(row, status).toString() + QLatin1Char(')'));
        // The person's ID rides on the line, so LineIDs reads it back in the final order.
        line->setData(Qt::UserRole, people.valueAt(row, id));
        // Lines lack ItemIsDropEnabled, so a drag lands between lines rather than on one.
        line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        ListBox->addItem(line);
    }
}

void TFamMemUtilityForm::ListBoxClick()
{
    sbUp->setEnabled(true);
    sbDown->setEnabled(true);
}

void TFamMemUtilityForm::MoveLine(int from, int to)
{
    // Out-of-range positions and a move onto itself are ignored.
    if (from < 0 || from >= ListBox->count() || to < 0 || to >= ListBox->count() || from == to)
        return;
    QListWidgetItem* line = ListBox->takeItem(from);
    ListBox->insertItem(to, line);
}

void TFamMemUtilityForm::sbUpClick()
{
    const int row = ListBox->currentRow();
    if (row <= 0)
        return;
    // In [A, B, C] with C at 2 chosen, Up gives [A, C, B] and position 2, now B, stays selected.
    MoveLine(row, row - 1);
    // The selection stays at the same position.
    ListBox->setCurrentRow(row);
}

void TFamMemUtilityForm::sbDownClick()
{
    const int row = ListBox->currentRow();
    // The last line cannot move further down.
    if (row < 0 || row >= ListBox->count() - 1)
        return;
    MoveLine(row, row + 1);
    ListBox->setCurrentRow(row);
}

QList<qint32> TFamMemUtilityForm::LineIDs() const
{
    QList<qint32> ids;
    for (int i = 0; i < ListBox->count(); ++i)
        ids << qint32(ListBox->item(i)->data(Qt::UserRole).toLongLong());
    return ids;
}

QStringList TFamMemUtilityForm::Lines() const
{
    QStringList lines;
    for (int i = 0; i < ListBox->count(); ++i)
        lines << ListBox->item(i)->text();
    return lines;
}

void TFamMemUtilityForm::SaveChangesButtonClick()
{
    try {
        const QList<int> missing = SaveMemberOrder(*Program().DM->tbIndivInfo, ReorderFamilyID, LineIDs());
        // One information box is shown for each position not found; the ranks of the others are
        // already committed.
        for (qsizetype i = 0; i < missing.size(); ++i)
            qel::ui::prompts().information(windowTitle(), QStringLiteral("It did not make it."));
    } catch (const qel::db::Error& error) {
        // On a database error the window stays open so the user can try again.
        qel::ui::showError(windowTitle(), error);
        return;
    }
    accept();
}

} // namespace qel::members
