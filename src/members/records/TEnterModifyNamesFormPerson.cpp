// The person page of the records window: its list grid, ages and hints, the interest-file mark,
// and the field rules of both pages (phones, title, names, pick-list and history boxes).

#include "members/records/TEnterModifyNamesForm.h"

#include "members/records/FamilyPages.h"
#include "members/records/HouseholdEntryRules.h"
#include "core/Core.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickLists.h"
#include "core/schema/CommonNames.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Table.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/HistoryComboBox.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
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

#include <algorithm>
#include <utility>

using namespace qel::core;
using qel::db::DatasetState;
using qel::db::Table;
using qel::ui::Answer;
using qel::ui::Buttons;
using qel::ui::prompts;

namespace {

using schema::IndivIdField;

QString textOf(const Table& table, const QString& field)
{
    return table.hasRecord() ? table.value(field).toString() : QString();
}

QDate dateOf(const Table& table, const QString& field)
{
    return QDate::fromString(textOf(table, field), Qt::ISODate);
}

} // namespace

void TEnterModifyNamesForm::watchControls()
{
    QList<QObject*> watched;
    for (const PhoneBox& phone : std::as_const(phoneBoxes_))
        watched << phone.edit;
    watched << TitleEdit << TitleEdit->lineEdit() << FirstNameEdit << GoesByEdit << FamilyNameEdit << FieldsTable
            << FieldsTable->viewport() << FamilyCommentsMemo->viewport() << OccupationEdit->lineEdit()
            << User3Edit->lineEdit();
    for (QObject* box : pickBoxes_.keys())
        watched << box;
    for (QObject* box : historyBoxes_.keys())
        watched << box;
    for (QObject* object : std::as_const(watched))
        object->installEventFilter(this);

    for (auto signal : {&Table::afterScroll, &Table::afterCancel})
        connect(DM->tbFamilyInfo, signal, this,
                [this] { familyNameOnEntry_ = textOf(*DM->tbFamilyInfo, QStringLiteral("Family Name")); });
    connect(FindFamilyButton, &QPushButton::clicked, this, &TEnterModifyNamesForm::FindFamilyButtonClick);
    connect(FindIndividualButton, &QPushButton::clicked, this, &TEnterModifyNamesForm::FindIndividualButtonClick);
    connect(SwapButton, &QPushButton::clicked, this, &TEnterModifyNamesForm::SwapButtonClick);
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelpContext(HelpContext); });
    connect(FamilyNameLabel, &QLabel::customContextMenuRequested, this, [this](const QPoint& at) {
        MarkFamilyChoice->setText(MarkFamilyChoiceCaption());
        FamilyNamePopUp->popup(FamilyNameLabel->mapToGlobal(at));
    });
    connect(MarkFamilyChoice, &QAction::triggered, this, &TEnterModifyNamesForm::MarkFamilyChoiceClick);
    connect(FamilyPictureButton, &QPushButton::clicked, this, [this] {
        Table& family = *DM->tbFamilyInfo;
        if (!links_.FamilyPicture || !family.hasRecord())
            return;
        links_.FamilyPicture(qint32(family.value(QStringLiteral("Family ID Num")).toLongLong()));
        ActiveModule = amNamesEntry;
    });
    connect(sbIndivPicture, &QToolButton::clicked, this, [this] {
        Table& person = *DM->tbIndivInfo;
        if (!links_.IndividualPicture || !person.hasRecord() || !postIfEditing(person, true))
            return;
        links_.IndividualPicture(qint32(person.value(IndivIdField).toLongLong()));
        ActiveModule = amNamesEntry;
    });
    connect(sbPrintEnv, &QToolButton::clicked, this, [this] {
        Table& person = *DM->tbIndivInfo;
        if (!links_.PrintEnvelope || !person.hasRecord() || !postIfEditing(person, true))
            return;
        links_.PrintEnvelope(qint32(person.value(IndivIdField).toLongLong()));
    });
    connect(FlexButton, &QToolButton::clicked, this, &TEnterModifyNamesForm::FlexButtonComments);
    connect(FlexComments, &QAction::triggered, this, &TEnterModifyNamesForm::FlexButtonComments);
    connect(FlexVisitation, &QAction::triggered, this, &TEnterModifyNamesForm::FlexButtonVisitation);
    connect(FlexAttendance, &QAction::triggered, this, &TEnterModifyNamesForm::FlexButtonAttendance);
    connect(sbMoveFamilyMember, &QToolButton::clicked, this, &TEnterModifyNamesForm::sbMoveFamilyMemberClick);
    connect(WorkInfoButton, &QPushButton::clicked, this, &TEnterModifyNamesForm::WorkInfoButtonClick);
    FamilyNavBar->setBeforeAction([this](RecordNavigator::Button b) { return FamilyNavBarBeforeAction(b); });
    DBNavigator1->setCancelAction([this] { pages_->cancelPerson(); });
}

bool TEnterModifyNamesForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!IsControlFocusChange(event))
            break;
        if (watched == TitleEdit)
            titleEnter();
        else if (watched == FieldsTable)
            FieldsTableEnter();
        else if (watched == FamilyNameEdit)
            familyNameOnEntry_ = FamilyNameEdit->text(); // a new visit of the box
        else if (auto* box = qobject_cast<QComboBox*>(watched); box && pickBoxes_.contains(box))
            pickBoxEnter(box);
        else if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            // The box takes the focus first (a tab selects its text), then the prefix goes in
            // with the caret after it.
            static_cast<QObject*>(edit)->event(event);
            phoneEnter(edit);
            return true;
        }
        break;
    case QEvent::FocusOut:
        // A phone prefix left alone goes whatever takes the focus: the add-member menu opened by
        // its key posts the row before the focus comes back.
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && isPhoneBox(edit)) {
            phoneExit(edit);
            break;
        }
        if (!IsControlFocusChange(event))
            break;
        if (watched == TitleEdit)
            titleExit();
        else if (watched == FirstNameEdit)
            firstNameExit();
        else if (watched == GoesByEdit)
            goesByExit();
        else if (watched == FamilyNameEdit)
            familyNameExit();
        else if (watched == FieldsTable)
            FieldsTableExit();
        else if (watched == FamilyStatusCombo || watched == GenderCombo)
            fixedListExit(static_cast<QComboBox*>(watched));
        break;
    case QEvent::KeyPress:
        if (isPhoneBox(watched) && phoneKey(static_cast<QLineEdit*>(watched), *static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        // The X11 selection pasted with the middle button.
        if (isPhoneBox(watched) && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
            && QGuiApplication::clipboard()->supportsSelection()
            && phoneInsert(static_cast<QLineEdit*>(watched), QGuiApplication::clipboard()->text(QClipboard::Selection), true))
            return true;
        break;
    case QEvent::ContextMenu:
        if (isPhoneBox(watched)) {
            phoneContextMenu(static_cast<QLineEdit*>(watched), static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == FieldsTable->viewport()) {
            FieldsTableDblClick();
            return true;
        }
        if (watched == TitleEdit->lineEdit() || watched == TitleEdit) {
            if (links_.EditPickList) {
                links_.EditPickList(*EditorNumberOfPickList(PickListId::Titles));
                fillDropDowns();
            }
        } else if (pickBoxes_.contains(watched)) {
            auto* box = qobject_cast<QComboBox*>(watched);
            pickBoxDblClick(box ? box : qobject_cast<QComboBox*>(watched->parent()));
        } else if (historyBoxes_.contains(watched)) {
            const auto& [box, caption] = historyBoxes_.value(watched);
            UpdateHistory(box, caption);
        } else if (watched == OccupationEdit->lineEdit()) {
            UpdateHistory(OccupationEdit, QStringLiteral("Occupation List Maintenance"));
        } else if (watched == User3Edit->lineEdit()) {
            UpdateHistory(User3Edit, (User3Label->text() + QStringLiteral(" Maintenance")).left(24));
        } else if (watched == FamilyCommentsMemo->viewport()) {
            FamilyCommentsMemoDblClick();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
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
    const Table& person = *DM->tbIndivInfo;
    const QDateTime now = QDateTime::currentDateTime();
    AgeLabel->setText(AgeText(dateOf(person, QStringLiteral("Birth")), now));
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
        const QString caption = i >= 3 && i <= 6 ? UserDateLabels[i - 3]->text() : QString();
        edit->setToolTip(DateHint(which, dateOf(person, field), caption, now));
    }
}

void TEnterModifyNamesForm::refreshPersonExtras()
{
    const Table& person = *DM->tbIndivInfo;
    SetYearsAndAges();
    const auto comments = person.fieldIndex(QStringLiteral("Comments"));
    const bool hasComments = person.hasRecord() && comments && person.canRead(*comments)
                          && !person.value(*comments).toString().isEmpty();
    const QString caption = hasComments ? QStringLiteral("Comments*") : QStringLiteral("Comments");
    FlexButton->setText(caption);
    FlexComments->setText(caption);
    iLastUpdateLabel->setText(ShortDateText(dateOf(person, QStringLiteral("Last Update"))));
}

void TEnterModifyNamesForm::refreshLastUpdateLabels()
{
    FamLastUpdateLabel->setText(ShortDateText(dateOf(*DM->tbFamilyInfo, QStringLiteral("Last Update"))));
}

void TEnterModifyNamesForm::FlexButtonComments()
{
    if (!MayReadComments()) {
        prompts().warning(WindowCaption, QStringLiteral("You do not have rights to access comments!"));
        return;
    }
    Table& person = *DM->tbIndivInfo;
    if (!links_.IndividualComments || !person.hasRecord() || !postIfEditing(person, true))
        return;
    links_.IndividualComments(qint32(person.value(IndivIdField).toLongLong()));
    ActiveModule = amNamesEntry;
    qel::ui::runShowingErrors(windowTitle(), [&] { person.refresh(); });
    refreshPersonExtras();
}

// ---- list grid ---------------------------------------------------------------------------------

void TEnterModifyNamesForm::SelectChildList(int kind)
{
    showChildList(kind);
    FieldsTable->setFocus();
}

void TEnterModifyNamesForm::showChildList(int kind)
{
    if (kind < clOffices || kind > clUser2)
        return;
    qel::ui::DataTableModel* model = listModels_[kind - 1];
    if (FieldsTable->model() != model) {
        FieldsTable->setModel(model);
        connect(FieldsTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, model](const QModelIndex& current) {
                    if (current.isValid() && model->dataset())
                        qel::ui::runShowingErrors(windowTitle(), [&] { model->dataset()->moveTo(current.row()); });
                });
    }
    FieldsTable->setColumnWidth(0, ListColumnWidth);
    if (auto* table = qobject_cast<Table*>(model->dataset()); table && table->isOpen())
        qel::ui::runShowingErrors(windowTitle(), [table] { table->first(); });
    childListKind_ = kind;
    const std::array<QPushButton*, 5> buttons{OfficesButton, TalentsButton, ActivitiesButton, User1Button, User2Button};
    for (int i = 0; i < 5; ++i) {
        QFont font = buttons[i]->font();
        font.setBold(true);
        font.setUnderline(i == kind - 1);
        buttons[i]->setFont(font);
    }
}

Table* TEnterModifyNamesForm::shownList() const
{
    return qobject_cast<Table*>(listModels_[childListKind_ - 1]->dataset());
}

void TEnterModifyNamesForm::FieldsTableEnter()
{
    // List rows refer to the person by number: a new person is saved first.
    Table& person = *DM->tbIndivInfo;
    if (person.state() == DatasetState::Insert && person.value(IndivIdField).isNull())
        qel::ui::runShowingErrors(windowTitle(), [&] { person.post(); });
}

void TEnterModifyNamesForm::FieldsTableExit()
{
    Table* table = shownList();
    if (childListKind_ != clActivities && table && table->isOpen())
        qel::ui::runShowingErrors(windowTitle(), [table] { table->checkBrowseMode(); });
}

void TEnterModifyNamesForm::FieldsTableRightClick()
{
    static const QHash<int, QPair<QString, QString>> questions = {
        {clOffices, {QStringLiteral("Delete selected office : \r"), QStringLiteral("Office")}},
        {clTalents, {QStringLiteral("Delete selected talent : \r"), QStringLiteral("Talent")}},
        {clUser1, {QStringLiteral("Delete selected User 1 item : \r"), QStringLiteral("User 1 Item")}},
        {clUser2, {QStringLiteral("Delete selected User 2 item : \r"), QStringLiteral("User 2 Item")}},
    };
    Table* table = shownList();
    if (!questions.contains(childListKind_) || !table || !table->isOpen() || !table->position())
        return;
    const auto& [question, field] = questions.value(childListKind_);
    const QString text = question + table->value(field).toString() + QLatin1Char('?');
    if (prompts().confirm(WindowCaption, text, Buttons::YesNo) == Answer::Yes)
        qel::ui::runShowingErrors(windowTitle(), [table] { table->deleteRecord(); });
}

// ---- interest-file mark --------------------------------------------------------------------------

QString TEnterModifyNamesForm::MarkFamilyChoiceCaption() const
{
    const Table& family = *DM->tbFamilyInfo;
    const bool marked = family.hasRecord() && family.value(QStringLiteral("Interest File Family")).toBool();
    return marked ? QStringLiteral("Mark family as regular QEL file family")
                  : QStringLiteral("Mark family as an Interest File family");
}

void TEnterModifyNamesForm::MarkFamilyChoiceClick()
{
    Table& family = *DM->tbFamilyInfo;
    Table& person = *DM->tbIndivInfo;
    if (!family.hasRecord())
        return;
    const QString flag = QStringLiteral("Interest File Family");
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
    if (prompts().confirm(WindowCaption,
                          QStringLiteral("Are you sure? This action will also mark\reach family member as an Interest "
                                         "File Name\rin their Membership Status field.\r\rContinue?"),
                          Buttons::YesNo)
        != Answer::Yes)
        return;
    const QVariant shown = person.hasRecord() ? person.value(IndivIdField) : QVariant();
    const bool marked = qel::ui::runShowingErrors(windowTitle(), [&] {
        family.edit();
        family.setValue(flag, true);
        family.post();
        IFFLabel->show();
        if (person.isEmpty())
            return;
        person.first();
        while (true) {
            person.edit();
            person.setValue(QStringLiteral("Membership Status"), QStringLiteral("Interest File Name"));
            person.post();
            if (person.eof())
                break;
            person.next();
        }
    });
    if (marked && !shown.isNull())
        ShowFamilyMember(qint32(shown.toLongLong()));
}

// ---- field rules -----------------------------------------------------------------------------------

void TEnterModifyNamesForm::phoneEnter(QLineEdit* box)
{
    for (const PhoneBox& phone : std::as_const(phoneBoxes_)) {
        if (phone.edit != box)
            continue;
        if (EnterPhoneField(*phone.table, phone.field, windowTitle())) {
            box->end(false); // the caret waits after the prefix
            freshPrefix_ = box;
        }
        return;
    }
}

void TEnterModifyNamesForm::phoneExit(QLineEdit* box)
{
    for (const PhoneBox& phone : std::as_const(phoneBoxes_)) {
        if (phone.edit != box)
            continue;
        if (freshPrefix_ == box)
            freshPrefix_ = nullptr;
        LeavePhoneField(*phone.table, phone.field, windowTitle());
        return;
    }
}

bool TEnterModifyNamesForm::isPhoneBox(const QObject* object) const
{
    return std::any_of(phoneBoxes_.begin(), phoneBoxes_.end(), [object](const PhoneBox& phone) { return phone.edit == object; });
}

bool TEnterModifyNamesForm::phoneKey(QLineEdit* box, const QKeyEvent& key)
{
    if (key.matches(QKeySequence::Paste))
        return phoneInsert(box, QGuiApplication::clipboard()->text(), true);
    return phoneInsert(box, key.text(), false);
}

void TEnterModifyNamesForm::phoneContextMenu(QLineEdit* box, const QPoint& globalPos)
{
    // The box's own menu, whose Paste goes through the phone rule like Ctrl+V.
    // Its Paste item is known by its caption, in the words Qt gives it.
    QMenu* menu = box->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString pasteCaption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* paste : menu->actions()) {
        if (paste->text().section(QLatin1Char('\t'), 0, 0) != pasteCaption)
            continue;
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, box, [this, box] {
            if (!phoneInsert(box, QGuiApplication::clipboard()->text(), true))
                box->paste();
        });
    }
    menu->popup(globalPos);
}

bool TEnterModifyNamesForm::phoneInsert(QLineEdit* box, const QString& text, bool pasted)
{
    // Typing is looked at only after a prefix the window put in: elsewhere the box's width stops
    // the keys as in any other box. A paste counts as typed, and one too long for the box is
    // refused aloud wherever it goes: the box would cut it unseen.
    const QString keyText = pasted ? text.section(QLatin1Char('\n'), 0, 0) : text;
    if ((box != freshPrefix_ && !pasted) || keyText.isEmpty() || !keyText.at(0).isPrint() || box->isReadOnly())
        return false;
    QString typed = box->text();
    const bool selected = box->hasSelectedText();
    typed.replace(selected ? box->selectionStart() : box->cursorPosition(), selected ? box->selectedText().size() : 0,
                  keyText);
    for (const PhoneBox& phone : std::as_const(phoneBoxes_)) {
        if (phone.edit != box)
            continue;
        // The whole number typed after the prefix: the prefix gives way to it.
        if (const auto number = box == freshPrefix_ ? AreaCodeGivesWay(typed, GlobalPreferences.DefaultAreaCode(), box->maxLength())
                                                    : std::nullopt;
            number && number->size() <= box->maxLength()) {
            freshPrefix_ = nullptr;
            if (qel::ui::runShowingErrors(windowTitle(), [&] { phone.table->setValue(phone.field, *number); }))
                box->end(false);
            return true;
        }
        if (typed.size() <= box->maxLength())
            return false;
        // Too long even so: refused aloud, so that no digit is lost unseen.
        prompts().error(windowTitle(), QStringLiteral("'%1' does not fit in the phone box: it holds at most %2 characters.")
                                           .arg(typed)
                                           .arg(box->maxLength()));
        return true;
    }
    return false;
}

void TEnterModifyNamesForm::titleEnter()
{
    if (textOf(*DM->tbIndivInfo, QStringLiteral("Title")).isEmpty())
        DropTitleListDown(TitleEdit);
}

void TEnterModifyNamesForm::titleExit()
{
    LeaveTitle(*DM->tbIndivInfo, TitleEdit->currentText(), windowTitle());
}

void TEnterModifyNamesForm::firstNameExit()
{
    if (LeaveFirstName(*DM->tbIndivInfo, *DM->tbFamilyInfo, FirstNameEdit->text(), windowTitle()))
        pages_->setTabCaption(GoesByEdit->text());
}

void TEnterModifyNamesForm::goesByExit()
{
    pages_->setTabCaption(GoesByEdit->text());
}

void TEnterModifyNamesForm::familyNameExit()
{
    // Only a name the user changed during this visit of the box draws the advice, and only once
    // the click or key that left the box has done its work.
    const QString name = FamilyNameEdit->text();
    if (std::exchange(familyNameOnEntry_, name) != name && FamilyNameNeedsAdvice(name))
        QTimer::singleShot(0, this, &TEnterModifyNamesForm::adviseOnFamilyName);
}

void TEnterModifyNamesForm::adviseOnFamilyName()
{
    // Not in the middle of that click, nor over a window it opened.
    const QWidget* modal = QApplication::activeModalWidget();
    if (QGuiApplication::mouseButtons() != Qt::NoButton || (modal && modal != this)) {
        QTimer::singleShot(50, this, &TEnterModifyNamesForm::adviseOnFamilyName);
        return;
    }
    // An advice with OK and Help.
    prompts().confirm(WindowCaption, FamilyNameAdviceMessage, Buttons::Ok, qel::ui::MessageKind::Information,
                      FamilyNameAdviceHelpContext);
}

void TEnterModifyNamesForm::pickBoxEnter(QComboBox* box)
{
    pickBoxOnEntry_ = box->currentText();
    pickBoxPerson_ = DM->tbIndivInfo->hasRecord() ? DM->tbIndivInfo->value(IndivIdField) : QVariant();
    if (DropsDownOnEnter(pickBoxes_.value(box), box->currentText(), GlobalPreferences))
        qel::ui::DropDownOnceFocused(box);
}

void TEnterModifyNamesForm::fixedListExit(QComboBox* box)
{
    const QString text = box->currentText();
    const QVariant person = DM->tbIndivInfo->hasRecord() ? DM->tbIndivInfo->value(IndivIdField) : QVariant();
    if (text == pickBoxOnEntry_ || person != pickBoxPerson_)
        return; // what was stored stays, whatever it is
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    if (const std::optional<QString> item = FixedListItem(items, text)) {
        if (*item != text)
            box->setEditText(*item);
        return;
    }
    box->setEditText(pickBoxOnEntry_);
    // Once the focus has arrived where it was going.
    QTimer::singleShot(0, this, [message = NotAFixedItemMessage(pickBoxes_.value(box), text, items)] {
        prompts().warning(WindowCaption, message);
    });
}

void TEnterModifyNamesForm::pickBoxDblClick(QComboBox* box)
{
    if (!box)
        return;
    const PickBox which = pickBoxes_.value(box);
    const auto list = PickListOfBox(which);
    if (!list) {
        prompts().information(WindowCaption, FixedListMessage(which));
        return;
    }
    if (!links_.EditPickList)
        return;
    links_.EditPickList(*list);
    fillDropDowns();
}
