/*
 * Shared commands for windows that use the companion state: menu items, the choice of help file,
 * an about box, the idle logout timer dialog, and family and person look-ups on the shared tables.
 * Several of them work through Program()'s lookup fields. ShowFinderPersonFamily locates
 * LookupFamilyID, and SendNameAddressToClipboard sets LookupIndivID, then relocates people by it
 * after the clipboard window. ShowFinderPersonFamily, FillMemberTabs and
 * SendNameAddressToClipboard catch database errors and show them, so their callers see a return
 * value or an unchanged table instead.
 */
#include "companions/CompanionCommands.h"

#include "companions/CompanionsState.h"
#include "companions/IdleLogoutTimer.h"
#include "companions/LogoutInterval.h"
#include "core/ProgramState.h"
#include "core/FileInFolder.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/schema/CommonNames.h"
#include "core/settings/TLocalPreferences.h"
#include "members/envelopes/TSendToClipBoardForm.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QVBoxLayout>

using namespace qel::core;
using namespace qel::members;

namespace qel::companions {

namespace {

using schema::FamilyIdField;
using schema::IndivIdField;

} // namespace

QAction* AddCompanionMenuItem(QMenu* menu, const char* name, const QString& text, const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

void ApplyCompanionHelpKind(const QString& program, QAction* xp, QAction* classic)
{
    const quint8 kind = Program().GlobalLocalPreferences.HelpKind();
    // Help kind 0 picks the .chm file and any other value the .hlp file. Only 0 checks xp and only
    // 1 checks classic, so a kind of 2 loads the .hlp file with neither item checked.
    HTMLHelp().SetHelpFile(FileInFolder(Program().SystemDir, program + (kind != 0 ? QStringLiteral(".hlp") : QStringLiteral(".chm"))));
    xp->setChecked(kind == 0);
    classic->setChecked(kind == 1);
}

void ChooseCompanionHelpKind(int helpKind, const QString& caption)
{
    // The kind is changed in memory before saving, so a failed save is only reported and the new
    // kind stays in use for this run.
    Program().GlobalLocalPreferences.setHelpKind(quint8(helpKind));
    if (const SettingsResult saved = Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir); !saved)
        qel::ui::prompts().error(caption, saved.message);
}

void ShowCompanionAbout(QWidget* owner, const QString& title, const QStringList& lines)
{
    QDialog about(owner);
    about.setObjectName(QStringLiteral("AboutBox"));
    about.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&about);
    for (const QString& line : lines)
        layout->addWidget(new QLabel(line, &about), 0, Qt::AlignHCenter);
    // A single OK row closes the box; no help is attached.
    qel::ui::addHelpAndClose(about, *layout, {}, qel::ui::noticeOkRow(QString()));
    qel::ui::showModal(about);
}

void RunLogoutTimerDialog(IdleLogoutTimer& timer, TLogoutTimerForm::HelpTopics help, QWidget* owner)
{
    // The timer is off while the dialog is up. The braces end the dialog before the timer takes
    // the interval from Companions() and restarts.
    timer.setEnabled(false);
    {
        TLogoutTimerForm dialog(help, owner);
        qel::ui::showModal(dialog);
    }
    timer.setInterval(Companions().LogoutInterval);
    timer.setEnabled(true);
}

void ShowFinderFamily(qel::db::Table& families, qint32 familyId, const QString& nameOrder)
{
    // findKey needs the family id index; afterwards the given name order is put back.
    families.setIndexName(QStringLiteral("Family ID Num Order"));
    families.findKey({familyId});
    families.setIndexName(nameOrder);
}

bool ShowFinderPersonFamily(qel::db::Table& families, const QString& caption)
{
    bool found = false;
    try {
        found = families.locate({FamilyIdField}, {Program().LookupFamilyID});
    } catch (const qel::db::Error& e) {
        // A look-up that failed found nothing out: it is said as it is, not as a household gone.
        qel::ui::showError(caption, e);
        return false;
    }
    // Not found is told with the three lookup values, so the message shows which family, person
    // and rank were sought.
    if (!found)
        qel::ui::prompts().information(caption, QStringLiteral("This person's household is no longer in the data file.\r\r"
                                                               "Locate failed.\rFamID  = %1\rNameID = %2\rRank   = %3")
                                                    .arg(Program().LookupFamilyID)
                                                    .arg(Program().LookupIndivID)
                                                    .arg(Program().LookupRankOrder));
    return found;
}

QList<MemberTab> FillMemberTabs(QTabBar* tabs, qel::db::Table& families, qel::db::Table& people, int position,
                                std::optional<qint32> indivId)
{
    // Removing tab 0 until none remain empties the bar before it is refilled.
    while (tabs->count() > 0)
        tabs->removeTab(0);
    QList<MemberTab> members;
    try {
        // A family counts only when the table is open, not empty and its current family id is
        // nonzero; otherwise no members are read and the bar ends disabled.
        const bool hasFamily = families.isOpen() && !families.isEmpty()
                               && families.value(FamilyIdField).toLongLong() != 0;
        if (hasFamily)
            members = ReadMemberTabs(people);
        for (const MemberTab& member : members)
            tabs->addTab(member.goesBy);
        // A negative result from MemberTabToShow leaves no tab chosen; otherwise the chosen tab
        // and the people cursor move together.
        if (const int tab = MemberTabToShow(members, position, indivId); tab >= 0) {
            tabs->setCurrentIndex(tab);
            people.locate({IndivIdField}, {members[tab].indivId});
        }
    } catch (const qel::db::Error& e) {
        // No tab stands for a person the list could not reach: none is chosen, and the user is told.
        qel::ui::showError(tabs->window()->windowTitle(), e);
        members.clear();
        while (tabs->count() > 0)
            tabs->removeTab(0);
    }
    tabs->setEnabled(!members.isEmpty());
    return members;
}

void SendNameAddressToClipboard(qel::db::Connection& connection, qel::db::Table& people, qint32 indivId,
                                QWidget* owner, const QString& caption)
{
    // The people table is relocated by whatever LookupIndivID holds after the window, not by the
    // indivId argument.
    Program().LookupIndivID = indivId;
    try {
        TSendToClipBoardForm block(connection, owner);
        // The window shows only when GetNames returns true, while the relocation runs either way.
        if (block.GetNames(indivId))
            qel::ui::showModal(block);
        people.locate({IndivIdField}, {Program().LookupIndivID});
    } catch (const qel::db::Error& e) {
        qel::ui::showError(caption, e);
    }
}

} // namespace qel::companions
