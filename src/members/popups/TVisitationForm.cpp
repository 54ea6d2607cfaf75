/*
 * Edits the current person's rows of the shared visits table in a grid, with the current visit's
 * comments in a text box bound below it. FormShow checks first whether the group may open the
 * visits table. Only then does it set the index, link the table to the shared individuals, hold
 * the person, open the table and bind the grid and comments. VisitPosted is raised through the
 * rules notifier each time a visit row is posted while the window exists, and FormShow clears it.
 * FormClose settles typed rows and puts the table back on "Indiv ID Num Order", the index
 * LatestVisitDate also uses.
 */
#include "members/popups/TVisitationForm.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/rules/RecordRules.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Permissions.h"
#include "widgets/RecordNavigator.h"
#include "platform/db/Table.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedRows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using qel::core::schema::IndivIdField;
using qel::ui::named;

namespace {

// A fixed list for the Visit Type column, not a pick list the user can edit.
const QStringList VisitTypes = {QStringLiteral("In home"),    QStringLiteral("Phone"),     QStringLiteral("Incidental"),
                                QStringLiteral("Hospital"),   QStringLiteral("At work"),   QStringLiteral("Over meal"),
                                QStringLiteral("At event")};

} // namespace

TVisitationForm::TVisitationForm(QWidget* parent)
    : PersonGridForm(*Program().DM->tbVisitation, QStringLiteral("Visit Date"), parent)
{
    setObjectName(QStringLiteral("VisitationForm"));
    setWindowTitle(QStringLiteral("Visitation records"));
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    VisitsGrid = named(grid_, "VisitsGrid");
    VisitsGrid->setCaption(QStringLiteral("Visitation"));
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    auto* commentsLabel = new QLabel(QStringLiteral("Comments Entry/View"), this);
    VisitsComments = named(new QPlainTextEdit(this), "VisitsComments");
    commentsLabel->setBuddy(VisitsComments);
    PrintButton = named(new QToolButton(this), "PrintButton");
    PrintButton->setText(QStringLiteral("Print "));
    PrintButton->setPopupMode(QToolButton::InstantPopup);
    auto* printMenu = new QMenu(PrintButton);
    // The visitation printouts belong to the name printing; these items have no action here.
    printMenu->addAction(QStringLiteral("Visitation record"))->setEnabled(false);
    printMenu->addAction(QStringLiteral("Visitation card"))->setEnabled(false);
    PrintButton->setMenu(printMenu);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(VisitsGrid, 3);
    layout->addWidget(navigator_);
    layout->addWidget(commentsLabel);
    layout->addWidget(VisitsComments, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PrintButton);
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); },
        qel::ui::plainAcceptingRow(qel::ui::HelpCloseOrder::CloseFirst));
    HelpButton = closing.help;
    CloseButton = closing.close;
    layout->addLayout(buttons);
    resize(620, 520);

    // Only FormShow clears this flag, so it covers every post made since the last FormShow.
    connect(&RuleRequests(), &RecordRulesNotifier::VisitPosted, this, [this] { VisitPosted = true; });
    connect(&RuleRequests(), &RecordRulesNotifier::VisitInserted, this,
            [this] {
                // The same guard as the attendance grid: the insert can come before FormShow gives
                // the grid a model. Column 0 is "Visit Date".
                if (VisitsGrid->model())
                    VisitsGrid->setCurrentIndex(VisitsGrid->model()->index(VisitsGrid->currentIndex().row(), 0));
            });
}

TVisitationForm::~TVisitationForm()
{
    releasePerson();
}

QString TVisitationForm::LayoutFile()
{
    return QString(Program().DataPath) + QStringLiteral("VisitsGrid.Ini");
}

bool TVisitationForm::MayUseVisitation()
{
    // The right is checked on the "Visits" table of the program's database.
    return qel::db::MayOpen(Program().DM->QELDatabase(), QStringLiteral("Visits"));
}

void TVisitationForm::FormShow()
{
    // Set before the rights check, so the module stays amVisitation even when the user is refused.
    Program().ActiveModule = amVisitation;
    qel::db::Table& visits = table();
    // The group's rights are checked before the table is touched.
    if (!MayUseVisitation()) {
        qel::ui::prompts().warning(windowTitle(), QStringLiteral("You do not have rights to use Visitation."));
        // The window still shows, so the user can read why and close it. The table is not opened,
        // and FormClose then returns true at once.
        for (QWidget* w : std::initializer_list<QWidget*>{VisitsGrid, VisitsComments, navigator_, PrintButton})
            w->setEnabled(false);
        return;
    }
    const bool opened = guarded([&] {
        // A different index from the one FormClose puts back.
        visits.setIndexName(QStringLiteral("Indiv ID Num Reverse Order"));
        const auto link = visits.masterLink();
        if (!link || link->master != Program().DM->tbIndivInfo)
            visits.setMasterLink(*Program().DM->tbIndivInfo, IndivIdField);
        holdPerson();
        if (!visits.isOpen())
            visits.open();
    });
    // If the guarded step failed, the grid and comments stay unbound.
    if (!opened)
        return;
    // Cleared here so the flag covers only posts made since this showing.
    VisitPosted = false;
    setWindowTitle(QStringLiteral("Visitation records for ") + personName());
    VisitsGrid->setTable(visits, {QStringLiteral("Visit Date"), QStringLiteral("Visitor"), QStringLiteral("Visit Type")});
    // Visits made: "3/5/45" is a visit of 1945, never one still to come.
    VisitsGrid->setDateColumn(QStringLiteral("Visit Date"), qel::text::pastCenturyStart());
    VisitsGrid->setPickColumn(QStringLiteral("Visit Type"), VisitTypes);
    VisitsGrid->setColumnWidthChars(QStringLiteral("Visit Date"), 13);
    VisitsGrid->setColumnWidthChars(QStringLiteral("Visitor"), 30);
    VisitsGrid->setColumnWidthChars(QStringLiteral("Visit Type"), 13);
    setLayoutPlace(LayoutFile(), QStringLiteral("Visits Grid"));
    loadLayout();
    // The comments box follows the table's current row, so it shows the visit selected in the
    // grid.
    binder_ = new qel::ui::FieldBinder(visits, this);
    binder_->bind(VisitsComments, QStringLiteral("Visitor Comments"));
}

bool TVisitationForm::FormClose()
{
    qel::db::Table& visits = table();
    // Reached when rights were refused or the open failed: there is nothing to settle or save.
    if (!visits.isOpen())
        return true;
    if (!personGone() && !qel::ui::SettleTypedRows(*this, {&visits}, windowTitle(), QStringLiteral("Save this visit?")))
        return false;
    saveLayout();
    // Puts back the person-then-date index that LatestVisitDate also sets.
    guarded([&] { visits.setIndexName(QStringLiteral("Indiv ID Num Order")); });
    return true;
}

std::optional<QDate> LatestVisitDate()
{
    // Works on the shared table itself: it opens the table if closed, changes its index and moves
    // its cursor, and these changes stay after the call.
    qel::db::Table& visits = *Program().DM->tbVisitation;
    if (!visits.isOpen())
        visits.open();
    // Person, then visit date: the person's last row is the latest visit.
    visits.setIndexName(QStringLiteral("Indiv ID Num Order"));
    if (visits.isEmpty())
        return std::nullopt;
    visits.last();
    // The date is read as ISO text (yyyy-MM-dd); an empty or unparsable value gives no date.
    const QDate date = QDate::fromString(visits.value(QStringLiteral("Visit Date")).toString(), Qt::ISODate);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

} // namespace qel::members
