/*
 * Edits the marker printed for each membership status in a two-column grid with one row per marker
 * slot of tPrintParms: the status name from the membership-status pick list, which cannot be
 * edited, beside the stored marker, which can be edited in place. FormActivate rebuilds every row
 * from parms_. OKButtonClick copies each marker cell back into parms_ and saves through save_, and
 * its result is what the OK callback gets. ClearAllClick blanks parms_ and the grid together and
 * saves at once, without closing.
 */
#include "printing/dialogs/TStatusMarkersForm.h"

#include "core/picklists/PickListNames.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ButtonRow.h"
#include "printing/params/tPrintParms.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qel::core;

namespace qel::printing {

namespace {

constexpr int MarkerLength = 5;

// The marker column takes no more than a marker holds.
class MarkerDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only a line-edit editor gets the length cap; any other editor kind comes back unchanged.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(MarkerLength);
        return editor;
    }
};

} // namespace

TStatusMarkersForm::TStatusMarkersForm(tPrintParms& parms, SaveParms save, QWidget* parent)
    : QDialog(parent)
    , parms_(parms)
    , save_(std::move(save))
{
    setObjectName(QStringLiteral("StatusMarkersForm"));
    setWindowTitle(QStringLiteral("Status Markers"));
    // The row count is fixed by tPrintParms::MemStatMarkerCount, not by how many statuses the pick
    // list holds.
    grid_ = qel::ui::named(new QTableWidget(tPrintParms::MemStatMarkerCount, 2, this), "MarkersGrid");
    grid_->setHorizontalHeaderLabels({QStringLiteral("Membership Status Choices "), QStringLiteral("Marker")});
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid_->verticalHeader()->setVisible(false);
    grid_->setItemDelegateForColumn(1, new MarkerDelegate(grid_));
    // Any trigger starts editing, so typing in a marker cell edits it straight away.
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);

    QPushButton* clear = qel::ui::namedButton(this, QStringLiteral("ClearAllButton"), QStringLiteral("Clear all"));
    connect(clear, &QPushButton::clicked, this, &TStatusMarkersForm::ClearAllClick);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(clear);
    qel::ui::addOkCancel(*this, *buttons, [this] { return OKButtonClick(); }, {.okText = QStringLiteral("OK")});
    layout->addLayout(buttons);
    resize(380, 460);
    // Filled here so the grid already shows the stored markers when the dialog first appears.
    FormActivate();
}

void TStatusMarkersForm::FormActivate()
{
    for (int row = 0; row < tPrintParms::MemStatMarkerCount; ++row) {
        // The statuses are shown, not edited here: they belong to the pick list.
        auto* status = new QTableWidgetItem(row < MembershipStatusList.size() ? MembershipStatusList[row] : QString());
        status->setFlags(status->flags() & ~Qt::ItemIsEditable);
        grid_->setItem(row, 0, status);
        grid_->setItem(row, 1, new QTableWidgetItem(parms_.MemStatMarker(row)));
    }
}

bool TStatusMarkersForm::OKButtonClick()
{
    // A cell still being edited is taken as it stands.
    if (QWidget* editor = grid_->focusWidget(); editor && editor != grid_)
        grid_->setFocus();
    // The text is cut to MarkerLength again, because a cell's text can exceed the editor's cap; a
    // row without an item stores an empty marker.
    for (int row = 0; row < tPrintParms::MemStatMarkerCount; ++row) {
        const QTableWidgetItem* marker = grid_->item(row, 1);
        parms_.setMemStatMarker(row, marker ? marker->text().left(MarkerLength) : QString());
    }
    return SaveParmsShowingErrors(save_, windowTitle());
}

void TStatusMarkersForm::ClearAllClick()
{
    for (int row = 0; row < tPrintParms::MemStatMarkerCount; ++row) {
        parms_.setMemStatMarker(row, QString());
        if (QTableWidgetItem* marker = grid_->item(row, 1))
            marker->setText(QString());
    }
    // The save's result is not used here, and parms_ stays cleared even when the save fails.
    SaveParmsShowingErrors(save_, windowTitle());
}

} // namespace qel::printing
