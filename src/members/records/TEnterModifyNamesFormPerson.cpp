// The person page of the records window: its list grid, ages and hints, the interest-file mark,
// the family-name advice, and the wiring of the window's buttons and of its own boxes' events. The
// rules of the boxes both household windows have are FamilyPages'.

#include "members/records/TEnterModifyNamesForm.h"

#include "members/householdpages/FamilyPages.h"
#include "members/householdpages/HouseholdEntryRules.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Table.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/HistoryComboBox.h"
#include "platform/ui/Prompts.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;
using qel::db::DatasetState;
using qel::db::Table;
using qel::ui::Answer;
using qel::ui::Buttons;
using qel::ui::prompts;

namespace {

using schema::IndivIdField;

// Gives the field's value as ShownValue reports it, read as ISO date text (yyyy-MM-dd). Text in
// any other form, or an empty value, gives an invalid QDate, which the age and hint helpers then
// receive as is.
QDate dateOf(const Table& table, const QString& field)
{
    return QDate::fromString(ShownValue(table, field).toString(), Qt::ISODate);
}

} // namespace

// Wires the window once: each call adds another event filter pass and another connection per
// signal, so a second call would run every handler twice.
void TEnterModifyNamesForm::watchControls()
{
    // Focus changes arrive at the view itself but mouse clicks arrive at its viewport, so both are
    // watched. The line edit inside the User 3 combo box is watched for its double click.
    for (QObject* object : {static_cast<QObject*>(FieldsTable), static_cast<QObject*>(FieldsTable->viewport()),
                            static_cast<QObject*>(User3Edit->lineEdit())})
        object->installEventFilter(this);
    pages_->watchBoxes();
    connect(FindFamilyButton, &QPushButton::clicked, this, &TEnterModifyNamesForm::FindFamilyButtonClick);
    connect(FindIndividualButton, &QPushButton::clicked, this, &TEnterModifyNamesForm::FindIndividualButtonClick);
    connect(SwapButton, &QPushButton::clicked, this, &TEnterModifyNamesForm::SwapButtonClick);
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelpContext(HelpContext); });
    // The caption is rebuilt at each right click, so the menu entry always names the change the
    // family's current flag leads to.
    connect(FamilyNameLabel, &QLabel::customContextMenuRequested, this, [this](const QPoint& at) {
        MarkFamilyChoice->setText(MarkFamilyChoiceCaption());
        FamilyNamePopUp->popup(FamilyNameLabel->mapToGlobal(at));
    });
    connect(MarkFamilyChoice, &QAction::triggered, this, &TEnterModifyNamesForm::MarkFamilyChoiceClick);
    connect(FamilyPictureButton, &QPushButton::clicked, this, [this] { pages_->openFamilyPicture(); });
    connect(sbIndivPicture, &QToolButton::clicked, this, [this] {
        // ActiveModule is set back only when openOnPerson reports true. The envelope button below
        // leaves it alone.
        if (pages_->openOnPerson(links_.IndividualPicture))
            Program().ActiveModule = amNamesEntry;
    });
    connect(sbPrintEnv, &QToolButton::clicked, this, [this] { pages_->openOnPerson(links_.PrintEnvelope); });
    // The Flex button and its Comments menu entry both open the comments, so both captions are
    // kept the same by refreshPersonExtras.
    connect(FlexButton, &QToolButton::clicked, this, &TEnterModifyNamesForm::FlexButtonComments);
    connect(FlexComments, &QAction::triggered, this, &TEnterModifyNamesForm::FlexButtonComments);
    connect(FlexVisitation, &QAction::triggered, this, &TEnterModifyNamesForm::FlexButtonVisitation);
    connect(FlexAttendance, &QAction::triggered, this, &TEnterModifyNamesForm::FlexButtonAttendance);
    connect(sbMoveFamilyMember, &QToolButton::clicked, this, &TEnterModifyNamesForm::sbMoveFamilyMemberClick);
    connect(WorkInfoButton, &QPushButton::clicked, this, &TEnterModifyNamesForm::WorkInfoButtonClick);
    // The navigator calls FamilyNavBarBeforeAction with the pressed button before it acts, and it
    // gets the returned bool.
    FamilyNavBar->setBeforeAction([this](RecordNavigator::Button b) { return FamilyNavBarBeforeAction(b); });
}

// Handles only the grid's focus and mouse events and the User 3 double click. Every other event,
// and every event not consumed here, goes on to QDialog::eventFilter.
bool TEnterModifyNamesForm::eventFilter(QObject* watched, QEvent* event)
{
    // The boxes both household windows have are watched by the family pages.
    switch (event->type()) {
    case QEvent::FocusIn:
        // Only focus changes that IsControlFocusChange accepts run the enter and exit handlers.
        if (watched == FieldsTable && IsControlFocusChange(event))
            FieldsTableEnter();
        break;
    case QEvent::FocusOut:
        if (watched == FieldsTable && IsControlFocusChange(event))
            FieldsTableExit();
        break;
    case QEvent::MouseButtonDblClick:
        // The double click is consumed, so the view never sees it.
        if (watched == FieldsTable->viewport()) {
            FieldsTableDblClick();
            return true;
        }
        if (watched == User3Edit->lineEdit())
            pages_->updateHistory(User3Edit, (User3Label->text() + QStringLiteral(" Maintenance")).left(24));
        break;
    case QEvent::MouseButtonPress:
        // Only a right press is taken, and it is consumed so the view does not also act on it.
        // Left presses pass through and move the current row as usual.
        if (watched == FieldsTable->viewport() && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            FieldsTableRightClick();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- ages, hints and captions ------------------------------------------------------------------

void TEnterModifyNamesForm::SetYearsAndAges()
{
    const Table& person = *Program().DM->tbIndivInfo;
    // One moment is read once and used for the age and for all eight hints, so they all agree.
    const QDateTime now = QDateTime::currentDateTime();
    AgeLabel->setText(AgeText(dateOf(person, QStringLiteral("Birth")), now));
    // Each entry pairs a date box with its hint kind and the field it reads.
    const std::array<std::tuple<qel::ui::DateEdit*, HintDate, QString>, 8> hinted{{
        {AnnivEdit, HintDate::Anniversary, QStringLiteral("Anniversary")},
        {BaptismEdit, HintDate::Baptism, QStringLiteral("Baptism")},
        {JoinEdit, HintDate::Joining, QStringLiteral("Joining")},
        {UserDateEdits[0], HintDate::UserDate1, QStringLiteral("User Date 1")},
        {UserDateEdits[1], HintDate::UserDate2, QStringLiteral("User Date 2")},
        {UserDateEdits[2], HintDate::UserDate3, QStringLiteral("User Date 3")},
        {UserDateEdits[3], HintDate::UserDate4, QStringLiteral("User Date 4")},
        {LastVisitEdit, HintDate::LastVisit, QStringLiteral("Last Visit")},
    }};
    for (int i = 0; i < int(hinted.size()); ++i) {
        const auto& [edit, which, field] = hinted[i];
        // Entries 3 to 6 are the four user dates, and their captions come from the matching user
        // date labels. For example, entry 5 takes UserDateLabels[2]. The other boxes pass an empty
        // caption.
        const QString caption = i >= 3 && i <= 6 ? UserDateLabels[i - 3]->text() : QString();
        edit->setToolTip(DateHint(which, dateOf(person, field), caption, now));
    }
}

void TEnterModifyNamesForm::refreshPersonExtras()
{
    const Table& person = *Program().DM->tbIndivInfo;
    SetYearsAndAges();
    // The Comments field may be missing or unreadable. In either case, or with no record or empty
    // text, the caption gets no star.
    const auto comments = person.fieldIndex(QStringLiteral("Comments"));
    const bool hasComments = person.hasRecord() && comments && person.canRead(*comments)
                          && !person.value(*comments).toString().isEmpty();
    // The star marks a person who has comments. The button and the menu entry share the one
    // caption.
    const QString caption = hasComments ? QStringLiteral("Comments*") : QStringLiteral("Comments");
    FlexButton->setText(caption);
    FlexComments->setText(caption);
    iLastUpdateLabel->setText(qel::text::shortDateText(dateOf(person, QStringLiteral("Last Update"))));
}

void TEnterModifyNamesForm::refreshLastUpdateLabels()
{
    FamLastUpdateLabel->setText(qel::text::shortDateText(dateOf(*Program().DM->tbFamilyInfo, QStringLiteral("Last Update"))));
}

void TEnterModifyNamesForm::FlexButtonComments()
{
    if (pages_->openPersonComments())
        refreshPersonExtras();
}

// ---- list grid ---------------------------------------------------------------------------------

void TEnterModifyNamesForm::SelectChildList(PickListId list)
{
    showChildList(list);
    FieldsTable->setFocus();
}

void TEnterModifyNamesForm::showChildList(PickListId list)
{
    // A list that is not in ChildLists is ignored, and the grid keeps what it showed.
    const auto shown = std::find(ChildLists.begin(), ChildLists.end(), list);
    if (shown == ChildLists.end())
        return;
    // The position in ChildLists picks both the model and the underlined button below. So
    // ChildLists, listModels_ and the five buttons must be kept in the same order.
    const size_t place = size_t(shown - ChildLists.begin());
    qel::ui::DataTableModel* model = listModels_[place];
    // setModel gives the view a new selection model, so the row-follow connection is made after
    // it, each time the model changes. Showing the same list again skips both steps.
    if (FieldsTable->model() != model) {
        FieldsTable->setModel(model);
        connect(FieldsTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, model](const QModelIndex& current) {
                    if (current.isValid() && model->dataset())
                        qel::ui::runShowingErrors(windowTitle(), [&] { model->dataset()->moveTo(current.row()); });
                });
    }
    FieldsTable->setColumnWidth(0, ListColumnWidth);
    // An open Table is put on its first row. A dataset that is not a Table, or one that is closed,
    // stays where it was.
    if (auto* table = qobject_cast<Table*>(model->dataset()); table && table->isOpen())
        qel::ui::runShowingErrors(windowTitle(), [table] { table->first(); });
    // Remembered for shownList, which reads the dataset of this same model.
    childList_ = place;
    const std::array<QPushButton*, 5> buttons{OfficesButton, TalentsButton, ActivitiesButton, User1Button, User2Button};
    for (int i = 0; i < 5; ++i) {
        QFont font = buttons[i]->font();
        font.setBold(true);
        // All five buttons are bold, and only the shown list's button is underlined. For example,
        // position 2 underlines ActivitiesButton.
        font.setUnderline(size_t(i) == place);
        buttons[i]->setFont(font);
    }
}

Table* TEnterModifyNamesForm::shownList() const
{
    // Gives nullptr when the shown model's dataset is not a Table.
    return qobject_cast<Table*>(listModels_[childList_]->dataset());
}

void TEnterModifyNamesForm::FieldsTableEnter()
{
    // List rows refer to the person by number: a new person is saved first.
    Table& person = *Program().DM->tbIndivInfo;
    // Only an inserted record that has no id yet is posted. One that is being edited, or one that
    // already has an id, is left as it is.
    if (person.state() == DatasetState::Insert && person.value(IndivIdField).isNull())
        qel::ui::runShowingErrors(windowTitle(), [&] { person.post(); });
}

void TEnterModifyNamesForm::FieldsTableExit()
{
    Table* table = shownList();
    // The Activities list is skipped. Any other shown list that is an open Table gets
    // checkBrowseMode when the grid loses focus.
    if (ChildListKind() != PickListId::Activities && table && table->isOpen())
        qel::ui::runShowingErrors(windowTitle(), [table] { table->checkBrowseMode(); });
}

void TEnterModifyNamesForm::FieldsTableRightClick()
{
    // Only these four lists can be deleted from here. Each entry holds the question text and the
    // field whose value it names. For example, an office "Treasurer" gives "Delete selected office
    // : \rTreasurer?".
    static const QHash<PickListId, QPair<QString, QString>> questions = {
        {PickListId::Offices, {QStringLiteral("Delete selected office : \r"), QStringLiteral("Office")}},
        {PickListId::Talents, {QStringLiteral("Delete selected talent : \r"), QStringLiteral("Talent")}},
        {PickListId::User1, {QStringLiteral("Delete selected User 1 item : \r"), QStringLiteral("User 1 Item")}},
        {PickListId::User2, {QStringLiteral("Delete selected User 2 item : \r"), QStringLiteral("User 2 Item")}},
    };
    Table* table = shownList();
    // Nothing happens for other lists, for a missing or closed table, or when position() is 0.
    if (!questions.contains(ChildListKind()) || !table || !table->isOpen() || !table->position())
        return;
    const auto& [question, field] = questions.value(ChildListKind());
    const QString text = question + table->value(field).toString() + QLatin1Char('?');
    // The row is deleted only after the user agrees to the irreversible question.
    if (prompts().askIrreversible(WindowCaption, text))
        qel::ui::runShowingErrors(windowTitle(), [table] { table->deleteRecord(); });
}

// ---- interest-file mark --------------------------------------------------------------------------

QString TEnterModifyNamesForm::MarkFamilyChoiceCaption() const
{
    const Table& family = *Program().DM->tbFamilyInfo;
    // With no family record the family counts as unmarked, so the caption offers to mark it.
    const bool marked = family.hasRecord() && family.value(QStringLiteral("Interest File Family")).toBool();
    return marked ? QStringLiteral("Mark family as regular QEL file family")
                  : QStringLiteral("Mark family as an Interest File family");
}

void TEnterModifyNamesForm::MarkFamilyChoiceClick()
{
    Table& family = *Program().DM->tbFamilyInfo;
    Table& person = *Program().DM->tbIndivInfo;
    // With no family record, nothing happens.
    if (!family.hasRecord())
        return;
    const QString flag = QStringLiteral("Interest File Family");
    // Unmarking asks Yes/No and clears only the family flag. The members' status fields keep their
    // values, and the label hides only if the save succeeded.
    if (family.value(flag).toBool()) {
        if (prompts().confirm(WindowCaption,
                              QStringLiteral("This action will not change any information\rin any of the family "
                                             "members' fields.\r\rContinue?"),
                              Buttons::YesNo)
            != Answer::Yes)
            return;
        if (qel::ui::runShowingErrors(windowTitle(), [&] {
                family.edit();
                family.setValue(flag, false);
                family.post();
            }))
            IFFLabel->hide();
        return;
    }
    if (!prompts().askIrreversible(WindowCaption,
                                   QStringLiteral("Are you sure? This action will also mark\reach family member as an "
                                                  "Interest File Name\rin their Membership Status field.\r\rContinue?")))
        return;
    // The shown person's id is kept before the loop moves the person table, so that person can be
    // shown again afterwards.
    const QVariant shown = ShownValue(person, IndivIdField);
    const bool marked = qel::ui::runShowingErrors(windowTitle(), [&] {
        family.edit();
        family.setValue(flag, true);
        family.post();
        IFFLabel->show();
        // With no members, only the family is marked.
        if (person.isEmpty())
            return;
        person.first();
        // The loop walks the members from the first one, editing and posting each. eof is tested
        // after every post, so it ends once a post happens with the table at its end.
        while (true) {
            person.edit();
            person.setValue(QStringLiteral("Membership Status"), QStringLiteral("Interest File Name"));
            person.post();
            if (person.eof())
                break;
            person.next();
        }
    });
    // The remembered person is shown again only when everything succeeded and a person was shown.
    // Otherwise the table stays where the loop left it.
    if (marked && !shown.isNull())
        ShowFamilyMember(qint32(shown.toLongLong()));
}

// ---- family-name advice ---------------------------------------------------------------------------

void TEnterModifyNamesForm::adviseOnFamilyName()
{
    // Not in the middle of that click, nor over a window it opened.
    const QWidget* modal = QApplication::activeModalWidget();
    // While any mouse button is down, or another modal window is active, the advice is retried
    // every 50 ms until both have cleared.
    if (QGuiApplication::mouseButtons() != Qt::NoButton || (modal && modal != this)) {
        QTimer::singleShot(50, this, &TEnterModifyNamesForm::adviseOnFamilyName);
        return;
    }
    // An advice with OK and Help.
    prompts().confirm(WindowCaption, FamilyNameAdviceMessage, Buttons::Ok, qel::ui::MessageKind::Information,
                      FamilyNameAdviceHelpContext);
}

} // namespace qel::members
