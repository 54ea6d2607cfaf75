/*
 * Shows a household's members twice, one list for archiving and one for deletion, and turns one
 * button press into a DeleteRequest for DeleteAndArchive. Both lists are filled from lines_ in the
 * same order, so a tick at a position in either list belongs to the person at that position in
 * lines_. A press asks the question, adds the history the deleted leave behind, checks the archive
 * details, runs the work and reports. The reason box fills from the archive pick list and opens
 * the pick-list editor on a double-click.
 */
#include "members/household/TDeleteFamilyForm.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickLists.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/users/GroupRights.h"
#include "members/household/KeptHistory.h"
#include "widgets/DatePicker.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PickListComboBox.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;
using qel::ui::named;
using qel::ui::prompts;

namespace {

QListWidget* checkList(QWidget* parent, const char* name)
{
    auto* list = named(new QListWidget(parent), name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

void addCheckLine(QListWidget* list, const QString& text, bool ticked)
{
    auto* item = new QListWidgetItem(text, list);
    // Lines can be ticked and selected but not edited; the tick, not the selection, chooses the
    // person.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QList<bool> ticks(const QListWidget* list)
{
    QList<bool> result;
    // Gives one value per list item, in list order, which DeleteRequest relies on to match ticks
    // to lines.
    for (int i = 0; i < list->count(); ++i)
        result << (list->item(i)->checkState() == Qt::Checked);
    return result;
}

} // namespace

TDeleteFamilyForm::TDeleteFamilyForm(qel::db::Connection& connection, qint32 familyId, const QString& familyName,
                                     QWidget* parent)
    : QDialog(parent), connection_(connection), familyId_(familyId)
{
    setObjectName(QStringLiteral("DeleteFamilyForm"));
    setWindowTitle(QStringLiteral("Delete/archive ") + familyName);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    // eventFilter calls EditPickList on a double-click in the reason box; the editor opens over
    // the active window.
    EditPickList = [](int listNumber) {
        TEditMenusForm editor(QApplication::activeWindow());
        editor.Execute(listNumber);
    };

    ArchiveListBox = checkList(this, "ArchiveListBox");
    DeleteListBox = checkList(this, "DeleteListBox");
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Select names to be archived "), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Select names to be deleted"), this), 0, 1);
    lists->addWidget(ArchiveListBox, 1, 0);
    lists->addWidget(DeleteListBox, 1, 1);

    auto* group = named(new QGroupBox(QStringLiteral(" Archive Information "), this), "ArchiveGroup");
    ArchiveDateEdit = DatePicker(group, "ArchiveDateEdit");
    ArchiveDateEdit->setDate(QDate::currentDate());
    ReasonCombo = named(new qel::ui::PickListComboBox(group), "ReasonCombo");
    ReasonCombo->lineEdit()->setMaxLength(20); // the width of "Leave Reason"
    ClerkCommentsEdit = named(new QLineEdit(group), "ClerkCommentsEdit");
    ClerkCommentsEdit->setMaxLength(50);
    ClerkMemo = named(new QPlainTextEdit(group), "ClerkMemo");
    // Without rights to comments, the confidential memo stays visible but cannot be typed in.
    if (!UserGroupMayAccessComments()) {
        ClerkMemo->setReadOnly(true);
        ClerkMemo->setToolTip(QStringLiteral("You do not have rights to access comments!"));
    }
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Archive Date"), ArchiveDateEdit);
    form->addRow(QStringLiteral("Reason"), ReasonCombo);
    form->addRow(QStringLiteral("Clerk Report Comments"), ClerkCommentsEdit);
    form->addRow(QStringLiteral("Confidential Comments"), ClerkMemo);

    DeleteArchiveButton = qel::ui::namedButton(this, QStringLiteral("DeleteArchiveButton"),
                                               QStringLiteral("Delete/archive names"));
    connect(DeleteArchiveButton, &QPushButton::clicked, this, &TDeleteFamilyForm::DeleteArchiveButtonClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DeleteArchiveButton);
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); },
        {.closeText = QStringLiteral("Close"),
         .order = qel::ui::HelpCloseOrder::CloseFirst});
    HelpButton = closing.help;
    CloseButton = closing.close;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(group);
    layout->addLayout(buttons);
    resize(520, 520);

    // The filter watches both the combo and its line edit, since a double-click on the text lands
    // on the line edit.
    ReasonCombo->installEventFilter(this);
    ReasonCombo->lineEdit()->installEventFilter(this);
    fillReasons();

    Program().ActiveModule = amDeleteFamily;
    try {
        // On a read error the message is shown and lines_ stays empty, so both lists stay empty
        // and the button finds no tick.
        lines_ = HouseholdMembersToList(connection_, familyId_);
    } catch (const qel::db::Error& error) {
        qel::ui::showError(windowTitle(), error);
    }
    // No one is ticked: archiving is for the person it is done for, whom the user ticks.
    for (const DeleteLine& line : std::as_const(lines_)) {
        addCheckLine(ArchiveListBox, line.goesBy, false);
        addCheckLine(DeleteListBox, line.goesBy, false);
    }
}

TDeleteFamilyForm::~TDeleteFamilyForm() = default;

void TDeleteFamilyForm::fillReasons()
{
    // The typed reason is kept across the refill, and index -1 stops the first item from replacing
    // it.
    const QString text = ReasonCombo->currentText();
    ReasonCombo->clear();
    ReasonCombo->addItems(PickListItems(PickListId::Archive));
    ReasonCombo->setCurrentIndex(-1);
    ReasonCombo->setEditText(text);
}

bool TDeleteFamilyForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == ReasonCombo && ReasonCombo->currentText().isEmpty()
        && ReasonCombo->isVisible())
        QMetaObject::invokeMethod(ReasonCombo, &QComboBox::showPopup, Qt::QueuedConnection);
    if (event->type() == QEvent::MouseButtonDblClick && (watched == ReasonCombo || watched == ReasonCombo->lineEdit())
        && EditPickList) {
        EditPickList(ArchivePickList);
        fillReasons();
        // The double-click is consumed, and the list is refilled so that new reasons show at once.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDeleteFamilyForm::setArchiveTicked(int line, bool ticked)
{
    ArchiveListBox->item(line)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TDeleteFamilyForm::setDeleteTicked(int line, bool ticked)
{
    DeleteListBox->item(line)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool TDeleteFamilyForm::isArchiveTicked(int line) const
{
    return ArchiveListBox->item(line)->checkState() == Qt::Checked;
}

bool TDeleteFamilyForm::isDeleteTicked(int line) const
{
    return DeleteListBox->item(line)->checkState() == Qt::Checked;
}

ArchiveDetails TDeleteFamilyForm::details() const
{
    ArchiveDetails d;
    // An invalid date is left out, which leaves the date null and so counts as no date given.
    if (ArchiveDateEdit->date().isValid())
        d.date = ArchiveDateEdit->date();
    d.reason = ReasonCombo->currentText();
    d.clerkComments = ClerkCommentsEdit->text();
    d.confidentialComments = ClerkMemo->toPlainText();
    return d;
}

void TDeleteFamilyForm::DeleteArchiveButtonClick()
{
    // Ticks are read once here, so the request and every question below see the same choice.
    DeleteRequest request{familyId_, lines_, ticks(ArchiveListBox), ticks(DeleteListBox), details()};
    const bool archive = request.archive.contains(true);
    const bool remove = request.remove.contains(true);
    const std::optional<QString> question = DeleteArchiveQuestion(TickedLines(request.lines, request.archive), remove);
    // With no tick in either list, nothing is asked or done.
    if (!question)
        return;
    // What the deleted leave on file is named before anything happens.
    QString asked;
    // A failure while counting history is shown by runShowingErrors and ends the press; so does a
    // No.
    if (!qel::ui::runShowingErrors(windowTitle(), [&] {
            asked = WithKeptHistory(connection_, *question, TickedLines(request.lines, request.remove));
        })
        || !prompts().askIrreversible(windowTitle(), asked, qel::ui::MessageKind::Warning))
        return;
    // Archive details are checked only when someone is ticked for archiving, and only after the
    // question was answered; focus then goes to the date.
    if (archive && !ArchiveDetailsComplete(request.details)) {
        prompts().information(windowTitle(), ArchiveDetailsMissingMessage);
        ArchiveDateEdit->setFocus();
        return;
    }
    try {
        // Archiving and deleting run together; a thrown error means the transaction stored
        // nothing, as the message says.
        outcome_ = DeleteAndArchive(connection_, request);
    } catch (const qel::db::Error& error) {
        // When errorText gives nothing, no message is shown, and the press still ends.
        if (const auto text = qel::ui::errorText(error))
            prompts().error(windowTitle(), *text + QStringLiteral("\r\rNothing was archived or deleted."));
        return;
    }
    if (!outcome_.skipped.isEmpty())
        prompts().information(windowTitle(), SkippedPeopleMessage(outcome_.skipped));
    // A delete-only press gets no completion message; every successful press closes the window
    // with accept, with outcome_ set.
    if (archive && !remove)
        prompts().information(windowTitle(), QStringLiteral("Archive of selected name(s) completed."));
    else if (archive && remove)
        prompts().information(windowTitle(), QStringLiteral("All requested archiving and deletions are done."));
    accept();
}

} // namespace qel::members
