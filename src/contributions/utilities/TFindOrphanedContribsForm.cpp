/*
 * Scanning fills the list with the givers GiversNotOnFile returns, one row per giver number, each
 * row carrying that number, or nothing, in its user data. Get Name lets the PersonChoice pick the
 * person the gifts should go to, shown in lblName. Execute Reassign builds a GivingMove from the
 * selected row and the chosen person and hands it to ReassignGiving. On success the row is removed
 * and the choice cleared, so one scan can serve several moves.
 */
#include "contributions/utilities/TFindOrphanedContribsForm.h"

#include "contributions/giving/GiverNumbers.h"
#include "contributions/giving/GiversNotOnFile.h"
#include "contributions/utilities/GivingMove.h"
#include "contributions/utilities/UtilityButtonRow.h"
#include "core/help/TUseHTMLHelp.h"
#include "members/lookup/NameLookups.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qel::contributions {

using namespace qel::members;

using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::prompts;

TFindOrphanedContribsForm::TFindOrphanedContribsForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent), FindIndividual([] { return ChooseIndividualInLookup(); }), connection_(connection)
{
    setObjectName(QStringLiteral("FindOrphanedContribsForm"));
    setWindowTitle(Caption);

    lbOrphans = named(new QListWidget(this), "lbOrphans");
    btnScan = namedButton(this, QStringLiteral("btnScan"), QStringLiteral("Scan contributions data"));
    lblName = named(new QLabel(this), "lblName");
    btnGetName = namedButton(this, QStringLiteral("btnGetName"), QStringLiteral("Get Name"));
    lblReassigning = named(new QLabel(QStringLiteral("Reassigning data..."), this), "lblReassigning");
    lblReassigning->hide();
    btnExecute = namedButton(this, QStringLiteral("btnExecute"), QStringLiteral("Execute Reassign"));
    // person_ is made after lblName because it is given that label to show the chosen name in.
    person_ = std::make_unique<PersonChoice>(connection_, lblName, Caption);

    auto* orphans = new QGroupBox(QStringLiteral("Orphaned Contributions Records"), this);
    auto* orphansLayout = new QVBoxLayout(orphans);
    orphansLayout->addWidget(lbOrphans, 1);
    orphansLayout->addWidget(btnScan);
    auto* assign = new QGroupBox(QStringLiteral(" Assign selected contributions data to this name... "), this);
    auto* assignLayout = new QHBoxLayout(assign);
    assignLayout->addWidget(lblName, 1);
    assignLayout->addWidget(btnGetName);
    assignLayout->addWidget(btnExecute);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { qel::core::ShowHelpContext(0); }, UtilityHelpAndCloseRow());
    btnHelp = closing.help;
    btnClose = closing.close;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(orphans, 1);
    layout->addWidget(assign);
    layout->addWidget(lblReassigning);
    layout->addLayout(buttons);
    resize(520, 420);

    connect(btnScan, &QPushButton::clicked, this, &TFindOrphanedContribsForm::ScanClick);
    connect(btnGetName, &QPushButton::clicked, this, &TFindOrphanedContribsForm::GetNameClick);
    connect(btnExecute, &QPushButton::clicked, this, &TFindOrphanedContribsForm::ExecuteReassignClick);
}

TFindOrphanedContribsForm::~TFindOrphanedContribsForm() = default;

void TFindOrphanedContribsForm::ScanClick()
{
    lbOrphans->clear();
    QList<GiverNotOnFile> givers;
    if (!guarded([&] { givers = GiversNotOnFile(connection_); }))
        return;
    // The gifts that name no giver first ("(no giver number)"), then the numbers sorted as text, each
    // line with its gifts and the name the archive keeps.
    std::sort(givers.begin(), givers.end(), [](const GiverNotOnFile& a, const GiverNotOnFile& b) {
        // The pair compares presence first, so false (no number) sorts ahead of true; numbers then
        // compare as text, so 12 comes before 9.
        return std::pair(a.indivID.has_value(), a.indivID ? QString::number(*a.indivID) : QString())
               < std::pair(b.indivID.has_value(), b.indivID ? QString::number(*b.indivID) : QString());
    });
    for (const GiverNotOnFile& giver : std::as_const(givers))
        (new QListWidgetItem(giver.text(), lbOrphans))->setData(Qt::UserRole, giver.indivID ? QVariant(*giver.indivID) : QVariant());
    if (givers.isEmpty())
        prompts().information(Caption, QStringLiteral("No orphaned contributions were found: every contribution "
                                                      "belongs to a person on file."));
}

void TFindOrphanedContribsForm::GetNameClick()
{
    person_->Pick(FindIndividual);
}

void TFindOrphanedContribsForm::ExecuteReassignClick()
{
    const QListWidgetItem* selected = lbOrphans->currentItem();
    if (!selected || !person_->chosen()) {
        prompts().information(Caption, QStringLiteral("You must select BOTH a name to which the data is\r\n"
                                                      " currently assigned, and a new name to which the\r"
                                                      "data will be assigned."));
        return;
    }
    GivingMove move;
    const QVariant from = selected->data(Qt::UserRole);
    // A null value leaves fromIndiv as GivingMove starts it, and fromName is then built from that
    // value.
    if (!from.isNull())
        move.fromIndiv = from.toInt();
    move.fromName = GiverNumberText(move.fromIndiv);
    move.toIndiv = person_->IndivID();
    move.toFamily = person_->FamilyID();
    move.toName = person_->Name();
    // withEnvelope is set false here, while the reassign form leaves it at the value GivingMove
    // gives it.
    move.withEnvelope = false;
    // On failure the row stays selected and the chosen person stays, so the move can be tried
    // again.
    if (!ReassignGiving(Caption, connection_, move, *lblReassigning))
        return;
    person_->Reset();
    // takeItem passes ownership of the item to the caller, so deleting it both frees it and drops
    // the row from the list.
    delete lbOrphans->takeItem(lbOrphans->row(selected));
}

} // namespace qel::contributions
