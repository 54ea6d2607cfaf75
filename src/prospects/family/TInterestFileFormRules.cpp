// The field rules of the interest-file window (phones, title, names, e-mail, pick boxes), its
// double-clicks, and the doors to the satellite windows: pictures, envelope, member order,
// comments, map, visits, attendance, the pick dialogs and the lay contact.

#include "prospects/family/TInterestFileForm.h"

#include "core/Core.h"
#include "core/CoreDesktop.h"
#include "core/CoreRoutines.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickLists.h"
#include "core/schema/CommonNames.h"
#include "core/settings/TPreferences.h"
#include "members/hotlist/MapAddress.h"
#include "members/records/FamilyPages.h"
#include "members/records/HouseholdEntryRules.h"
#include "platform/db/Dialect.h"
#include "platform/db/Table.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/HistoryComboBox.h"
#include "platform/ui/Prompts.h"
#include "prospects/family/ProspectRules.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace qel::core;
using qel::db::DatasetState;
using qel::db::Table;
using qel::ui::prompts;
using schema::FamilyIdField;
using schema::IndivIdField;

namespace {

QString textOf(const Table& table, const QString& field)
{
    return table.hasRecord() ? table.value(field).toString() : QString();
}

// The training videos of the window, by the title their page shows.
const QStringList VideoTitles = {"Add a Family to the Interest File", "Add Individuals to a Family in the Interest File",
                                 "When is Data Saved in the Interest File?", "Print Names in the Interest File",
                                 "Transfer or Delete Names from the Interest File",
                                 "Working with Menus in the Interest File"};
const QStringList VideoPrograms = {"IFAddFamily.exe", "IFAddIndividuals.exe", "IFDataSaved.exe",
                                   "IFPrintNames.exe", "IFTransferDelete.exe", "IFMenus.exe"};

} // namespace

void TInterestFileForm::connectControls()
{
    QList<QObject*> watched;
    for (const PhoneBox& phone : std::as_const(phoneBoxes_))
        watched << phone.edit;
    watched << TitleEdit << TitleEdit->lineEdit() << FirstNameEdit << GoesByEdit << FamilyNameEdit << EMailEdit
            << FamilyCommentsMemo->viewport() << IndividualCommentsMemo->viewport() << DecisionsEdit->lineEdit()
            << MaterialsEdit->lineEdit() << MaritalStatusCombo->lineEdit();
    for (QObject* box : pickBoxes_.keys())
        watched << box;
    for (QObject* box : historyBoxes_.keys())
        watched << box;
    for (QObject* object : std::as_const(watched))
        object->installEventFilter(this);

    FamilyNavBar->setBeforeAction([this](RecordNavigator::Button b) { return FamilyNavBarBeforeAction(b); });
    DBNavigator1->setCancelAction([this] { pages_->cancelPerson(); });
    connect(FindFamilyButton, &QPushButton::clicked, this, &TInterestFileForm::FindFamilyButtonClick);
    connect(FindIndividualButton, &QPushButton::clicked, this, &TInterestFileForm::FindIndividualButtonClick);
    connect(MapButton, &QPushButton::clicked, this, &TInterestFileForm::MapButtonClick);
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelpContext(HelpContext); });
    connect(SelectDecisionsButton, &QPushButton::clicked, this, [this] { SelectItems(1); });
    connect(SelectMaterialsButton, &QPushButton::clicked, this, [this] { SelectItems(2); });
    connect(LayContactButton, &QPushButton::clicked, this, &TInterestFileForm::LayContactButtonClick);
    connect(VisitsButton, &QPushButton::clicked, this, &TInterestFileForm::VisitsButtonClick);
    connect(VisitationChoice, &QAction::triggered, this, &TInterestFileForm::VisitsButtonClick);
    connect(AttendanceChoice, &QAction::triggered, this, &TInterestFileForm::AttendanceClick);
    connect(sbReorderTabs, &QToolButton::clicked, this, &TInterestFileForm::ReorderTabsClick);
    connect(VideoButton, &QToolButton::clicked, this, [this] {
        vPopup->popup(VideoButton->mapToGlobal(QPoint(20, VideoButton->height() + 40)));
    });
    connect(ViewLearningButton, &QPushButton::clicked, this, [this] {
        Table& person = *DM->tbIndivInfo;
        if (!ownLinks_.Learning || !person.hasRecord() || !postIfEditing(person, true))
            return;
        const qint32 indivId = qint32(person.value(IndivIdField).toLongLong());
        ownLinks_.Learning(indivId);
        ActiveModule = amInterestFile;
        // Back on the household by its number, not its name.
        const QVariant familyId = person.value(FamilyIdField);
        qel::ui::runShowingErrors(windowTitle(), [&] {
            person.setIndexName(QStringLiteral("Family ID Rank Order"));
            if (!person.masterLink())
                person.setMasterLink(*DM->tbFamilyInfo, FamilyIdField);
            DM->tbFamilyInfo->setIndexName(schema::FamilyNameOrder);
            DM->tbFamilyInfo->locate({FamilyIdField}, {familyId});
        });
        ShowFamilyMember(indivId);
    });
    ViewLearningButton->setEnabled(bool(ownLinks_.Learning));
    connect(FamilyPictureButton, &QPushButton::clicked, this, [this] {
        Table& family = *DM->tbFamilyInfo;
        if (!links_.FamilyPicture || !FamilyPages::HasFamilyId(family))
            return;
        links_.FamilyPicture(qint32(family.value(FamilyIdField).toLongLong()));
        ActiveModule = amInterestFile;
    });
    connect(sbIndivPicture, &QToolButton::clicked, this, [this] {
        Table& person = *DM->tbIndivInfo;
        if (!links_.IndividualPicture || !person.hasRecord() || !postIfEditing(person, true))
            return;
        links_.IndividualPicture(qint32(person.value(IndivIdField).toLongLong()));
        ActiveModule = amInterestFile;
    });
    connect(sbPrintEnv, &QToolButton::clicked, this, [this] {
        Table& person = *DM->tbIndivInfo;
        if (!links_.PrintEnvelope || !person.hasRecord() || !postIfEditing(person, true))
            return;
        links_.PrintEnvelope(qint32(person.value(IndivIdField).toLongLong()));
        ActiveModule = amInterestFile;
    });

    const std::array<std::pair<const char*, std::function<void()>>, 7> preferences{{
        {"Decisions Made menu", [this] { pickListDblClick(*EditorNumberOfPickList(PickListId::ifDecisions)); }},
        {"Materials Received menu", [this] { pickListDblClick(*EditorNumberOfPickList(PickListId::ifMaterials)); }},
        {"Source of Interest menu", [this] { UpdateHistory(SourceEdit, historyBoxes_.value(SourceEdit->lineEdit()).second); }},
        {"Degree of Interest menu", [this] { UpdateHistory(DegreeEdit, historyBoxes_.value(DegreeEdit->lineEdit()).second); }},
        {"Learning Activity menu", [this] { UpdateHistory(LearningEdit, historyBoxes_.value(LearningEdit->lineEdit()).second); }},
        {"Pastoral Contact menu",
         [this] { UpdateHistory(PastoralContactEdit, historyBoxes_.value(PastoralContactEdit->lineEdit()).second); }},
        {"Lay Contact menu", [this] { UpdateHistory(LayContactEdit, historyBoxes_.value(LayContactEdit->lineEdit()).second); }},
    }};
    for (const auto& [caption, action] : preferences)
        connect(PreferencesMenu->addAction(QString::fromLatin1(caption)), &QAction::triggered, this, action);

    // The last visit shows as a short date.
    for (auto signal : {&Table::afterScroll, &Table::afterPost, &Table::afterCancel})
        connect(DM->tbInterestFile, signal, this, [this] {
            const Table& prospect = *DM->tbInterestFile;
            LastVisitDateEdit->setText(
                prospect.hasRecord() ? ShortDateText(prospect.value(QStringLiteral("Last Visit Date")).toDate()) : QString());
        });
}

bool TInterestFileForm::isPhoneBox(const QObject* object) const
{
    return std::any_of(phoneBoxes_.begin(), phoneBoxes_.end(), [object](const PhoneBox& phone) { return phone.edit == object; });
}

bool TInterestFileForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!IsControlFocusChange(event))
            break;
        if (watched == TitleEdit)
            titleEnter();
        else if (watched == FamilyNameEdit)
            familyNameOnEntry_ = FamilyNameEdit->text();
        else if (watched == EMailEdit)
            eMailOnEntry_ = EMailEdit->text();
        else if (auto* box = qobject_cast<QComboBox*>(watched); box && pickBoxes_.contains(box)) {
            if (DropsDownOnEnter(pickBoxes_.value(box), box->currentText(), GlobalPreferences))
                qel::ui::DropDownOnceFocused(box);
        } else if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && isPhoneBox(edit)) {
            // The box takes the focus first, then the prefix goes in with the caret after it.
            static_cast<QObject*>(edit)->event(event);
            phoneEnter(edit);
            return true;
        }
        break;
    case QEvent::FocusOut:
        // A phone prefix left alone goes whatever takes the focus: a menu opened by its key
        // (adding a member) posts the row before the focus comes back.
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
            pages_->setTabCaption(GoesByEdit->text());
        else if (watched == FamilyNameEdit)
            familyNameExit();
        else if (watched == EMailEdit)
            eMailExit();
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == TitleEdit || watched == TitleEdit->lineEdit())
            pickListDblClick(*EditorNumberOfPickList(PickListId::Titles));
        else if (watched == MaritalStatusCombo || watched == MaritalStatusCombo->lineEdit())
            pickListDblClick(*EditorNumberOfPickList(PickListId::MarStat));
        else if (watched == DecisionsEdit->lineEdit())
            pickListDblClick(*EditorNumberOfPickList(PickListId::ifDecisions));
        else if (watched == MaterialsEdit->lineEdit())
            pickListDblClick(*EditorNumberOfPickList(PickListId::ifMaterials));
        else if (pickBoxes_.contains(watched))
            prompts().information(WindowCaption, FixedListMessage(pickBoxes_.value(watched)));
        else if (historyBoxes_.contains(watched)) {
            const auto& [box, caption] = historyBoxes_.value(watched);
            UpdateHistory(box, caption);
        } else if (watched == FamilyCommentsMemo->viewport()) {
            FamilyCommentsDblClick();
            return true;
        } else if (watched == IndividualCommentsMemo->viewport()) {
            IndividualCommentsDblClick();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TInterestFileForm::pickListDblClick(int listNumber)
{
    if (!links_.EditPickList)
        return;
    links_.EditPickList(listNumber);
    fillDropDowns();
}

// ---- field rules -----------------------------------------------------------------------------------

void TInterestFileForm::phoneEnter(QLineEdit* box)
{
    for (const PhoneBox& phone : std::as_const(phoneBoxes_)) {
        if (phone.edit != box)
            continue;
        if (EnterPhoneField(*phone.table, phone.field, windowTitle()))
            box->end(false); // the caret waits after the prefix
        return;
    }
}

void TInterestFileForm::phoneExit(QLineEdit* box)
{
    for (const PhoneBox& phone : std::as_const(phoneBoxes_)) {
        if (phone.edit == box) {
            LeavePhoneField(*phone.table, phone.field, windowTitle());
            return;
        }
    }
}

void TInterestFileForm::titleEnter()
{
    if (textOf(*DM->tbIndivInfo, QStringLiteral("Title")).isEmpty())
        DropTitleListDown(TitleEdit);
}

void TInterestFileForm::titleExit()
{
    // The person row's gender; the prospect row's own gender box is not touched.
    LeaveTitle(*DM->tbIndivInfo, TitleEdit->currentText(), windowTitle());
}

void TInterestFileForm::firstNameExit()
{
    if (LeaveFirstName(*DM->tbIndivInfo, *DM->tbFamilyInfo, FirstNameEdit->text(), windowTitle()))
        pages_->setTabCaption(GoesByEdit->text());
}

void TInterestFileForm::familyNameExit()
{
    const QString name = FamilyNameEdit->text();
    if (std::exchange(familyNameOnEntry_, name) == name || name.isEmpty() || !FamilyNameNeedsAdvice(name))
        return;
    // Once the click or key that left the box has done its work.
    QTimer::singleShot(0, this, [this] {
        prompts().confirm(WindowCaption, ProspectFamilyNameAdvice, qel::ui::Buttons::Ok,
                          qel::ui::MessageKind::Information, FamilyNameAdviceHelpContext);
    });
}

void TInterestFileForm::eMailExit()
{
    Table& person = *DM->tbIndivInfo;
    const QString text = EMailEdit->text();
    // Only a change typed into the row being edited says whether mail is wanted.
    if (text == eMailOnEntry_ || !person.isEditing())
        return;
    qel::ui::runShowingErrors(windowTitle(), [&] { person.setValue(QStringLiteral("EMail OK"), !text.isEmpty()); });
}

// ---- satellites ----------------------------------------------------------------------------------

void TInterestFileForm::SelectItems(int kind)
{
    Table& prospect = *DM->tbInterestFile;
    if (!ownLinks_.PickItems || !DM->tbIndivInfo->hasRecord())
        return;
    const QString field = kind == 1 ? QStringLiteral("Decisions") : QStringLiteral("Materials");
    const QStringList items = ownLinks_.PickItems(kind, textOf(prospect, field));
    // A person without a prospect row gets one here.
    qel::ui::runShowingErrors(windowTitle(), [&] {
        if (!prospect.isEditing())
            prospect.edit();
        prospect.setValue(field, ItemsToMemo(items));
        prospect.post();
    });
    // The box shows the choice as it stands, whatever the post's moves showed meanwhile.
    QComboBox* box = kind == 1 ? DecisionsEdit : MaterialsEdit;
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

void TInterestFileForm::LayContactButtonClick()
{
    if (!ownLinks_.ChooseLayContact || !pages_->postPending())
        return;
    const auto chosen = ownLinks_.ChooseLayContact();
    ActiveModule = amInterestFile;
    if (!chosen)
        return;
    Table& prospect = *DM->tbInterestFile;
    qel::ui::runShowingErrors(windowTitle(), [&] {
        QSqlQuery row = DM->QELDatabase().exec(
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                .arg(qel::db::Dialect::quote(QStringLiteral("Goes By")), qel::db::Dialect::quote(QStringLiteral("Last Name")),
                     qel::db::Dialect::quote(QStringLiteral("Individuals")), qel::db::Dialect::quote(IndivIdField)),
            {chosen->IndivID});
        if (!row.next())
            return;
        if (!prospect.isEditing())
            prospect.edit();
        prospect.setValue(QStringLiteral("Lay Contact"),
                          LayContactText(row.value(0).toString().trimmed(), row.value(1).toString().trimmed()));
    });
}

void TInterestFileForm::VisitsButtonClick()
{
    Table& person = *DM->tbIndivInfo;
    if (!links_.Visitation || !person.hasRecord() || !postIfEditing(person, true))
        return;
    const bool posted = links_.Visitation();
    ActiveModule = amInterestFile;
    Table& prospect = *DM->tbInterestFile;
    qel::ui::runShowingErrors(windowTitle(), [&] {
        if (posted) {
            // The latest visit by its date; with no visit left the fields keep what they hold.
            if (const auto latest = LatestVisit(DM->QELDatabase(), qint32(person.value(IndivIdField).toLongLong()))) {
                if (!prospect.isEditing())
                    prospect.edit();
                prospect.setValue(QStringLiteral("Last Visit Date"), latest->date);
                prospect.setValue(QStringLiteral("Last Visit Type"), latest->type);
                prospect.post();
                prospect.refresh();
            }
        }
        DM->tbVisitation->close();
    });
}

void TInterestFileForm::AttendanceClick()
{
    Table& person = *DM->tbIndivInfo;
    if (!links_.Attendance || !person.hasRecord() || !postIfEditing(person, true))
        return;
    if (qel::ui::runShowingErrors(windowTitle(), [] {
            if (!DM->tbAttendance->isOpen())
                DM->tbAttendance->open();
        }))
        links_.Attendance();
    ActiveModule = amInterestFile;
}

void TInterestFileForm::FamilyCommentsDblClick()
{
    if (!MayReadComments()) {
        prompts().warning(WindowCaption, QStringLiteral("You do not have rights to access comments!"));
        return;
    }
    Table& family = *DM->tbFamilyInfo;
    if (!links_.FamilyComments || !FamilyPages::HasFamilyId(family) || !postIfEditing(family, true))
        return;
    // By the household's number: two households may share a name.
    links_.FamilyComments(qint32(family.value(FamilyIdField).toLongLong()));
    ActiveModule = amInterestFile;
    qel::ui::runShowingErrors(windowTitle(), [&] { family.refresh(); });
}

void TInterestFileForm::IndividualCommentsDblClick()
{
    if (!MayReadComments()) {
        prompts().warning(WindowCaption, QStringLiteral("You do not have rights to access comments!"));
        return;
    }
    Table& person = *DM->tbIndivInfo;
    if (!links_.IndividualComments || !person.hasRecord() || !postIfEditing(person, true))
        return;
    links_.IndividualComments(qint32(person.value(IndivIdField).toLongLong()));
    ActiveModule = amInterestFile;
    qel::ui::runShowingErrors(windowTitle(), [&] { person.refresh(); });
}

void TInterestFileForm::MapButtonClick()
{
    const Table& family = *DM->tbFamilyInfo;
    if (!links_.ShowMap || !family.hasRecord())
        return;
    links_.ShowMap(MapSearchUrl({textOf(family, QStringLiteral("resAddress1")), textOf(family, QStringLiteral("resAddress2")),
                                 textOf(family, QStringLiteral("resCity")), textOf(family, QStringLiteral("resState")),
                                 textOf(family, QStringLiteral("resZip"))}));
}

void TInterestFileForm::ReorderTabsClick()
{
    Table& person = *DM->tbIndivInfo;
    if (!links_.ReorderMembers || !postIfEditing(person, true))
        return;
    links_.ReorderMembers();
    ActiveModule = amInterestFile;
    qel::ui::runShowingErrors(windowTitle(), [&] {
        if (person.isOpen())
            person.first();
    });
    GetFamilyMembers(1);
}

void TInterestFileForm::PlayTrainingVideo(int item)
{
    // Only the online videos are offered here.
    if (item < 0 || item >= VideoTitles.size() || !WebVideoEnabled)
        return;
    ShowTrainingVideo(VideoPrograms[item], VideoTitles[item]);
}
