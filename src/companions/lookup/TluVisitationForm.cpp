/*
 * Shows a member's visits in a grid with a read-only comments box. DatedRowsViewer supplies the
 * "Visits" table for the main window's member in reverse ID order. This class adds three grid
 * columns, a comments box bound to the current visit, and Help and Close buttons. FormActivate has
 * to run before the window is used: it opens the table and returns false after a warning or an
 * error box if that fails. On success it puts the member's name in the title and applies the grid
 * layout saved in the program's settings file.
 */
#include "companions/lookup/TluVisitationForm.h"

#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/schema/CommonNames.h"
#include "widgets/RecordNavigator.h"
#include "widgets/DatasetGrid.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qel::core;

namespace qel::companions {

namespace {
// The navigator and the Close button use this help context, while the window and its Help button
// use VisitsHelp.
constexpr int NavigatorHelp = 10;
constexpr int VisitsHelp = 11;
} // namespace

TluVisitationForm::TluVisitationForm(qel::db::Connection& connection, qel::db::Table& individuals, QWidget* parent)
    : DatedRowsViewer(connection, individuals, "Visits", schema::IndivIdReverseOrder, parent)
{
    setObjectName(QStringLiteral("Visitation"));
    setWindowTitle(QStringLiteral("Visitation Records"));
    setProperty(TUseHTMLHelp::HelpContextProperty, VisitsHelp);
    // The widths pair with the titles in order: 13 for the date, 30 for the visitor and 13 for the
    // type.
    BuildGrid("VisitsGrid", {QStringLiteral("Visit Date"), QStringLiteral("Visitor"), QStringLiteral("Visit Type")},
              {13, 30, 13});
    Navigator->setProperty(TUseHTMLHelp::HelpContextProperty, NavigatorHelp);
    CommentsMemo = qel::ui::named(new QPlainTextEdit(this), "CommentsMemo");
    CommentsMemo->setReadOnly(true);
    // The binder follows the table's current row, so moving through the grid or the navigator
    // changes the comments shown.
    auto* binder = new qel::ui::FieldBinder(table(), this);
    binder->bind(CommentsMemo, QStringLiteral("Visitor Comments"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(VisitsHelp); }, {.closeText = QStringLiteral("Close")});
    closing.close->setProperty(TUseHTMLHelp::HelpContextProperty, NavigatorHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Navigator);
    layout->addWidget(Grid, 2);
    layout->addWidget(new QLabel(QStringLiteral("Comments Entry/View"), this));
    layout->addWidget(CommentsMemo, 1);
    layout->addLayout(buttons);
    resize(560, 480);
}

bool TluVisitationForm::FormActivate()
{
    try {
        if (!table().isOpen())
            table().open();
    } catch (const qel::db::RightsError&) {
        // A rights failure gets its own message and is kept apart from other database errors.
        qel::ui::prompts().warning(windowTitle(), QStringLiteral("You do not have rights to use Visitation."));
        return false;
    } catch (const qel::db::Error& e) {
        // A dropped server connection, say: the program goes on.
        qel::ui::showError(windowTitle(), e);
        return false;
    }
    setWindowTitle(QStringLiteral("Visitation records for ") + MemberName());
    // The settings file is named after the program.
    UseLayoutFile(FileInFolder(Program().SystemDir, QCoreApplication::applicationName() + QStringLiteral(".ini")),
                  QStringLiteral("Visits Grid"));
    return true;
}

} // namespace qel::companions
