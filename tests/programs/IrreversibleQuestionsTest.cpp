// Every question whose Yes deletes, clears, replaces or keeps what cannot be taken back has No (or
// Cancel) as its default button, in the message box a user sees: Enter pressed in haste leaves
// everything as it is. Each road below brings its question up on the small congregation as a
// user would, and Enter is pressed in every box that comes up.
#include "attendance/entry/TAttendanceUpdateForm.h"
#include "attendance/utilities/TAttElimDupesForm.h"
#include "attendance/utilities/TChangeAttEventNameForm.h"
#include "attendance/utilities/TRemoveAttOrphansForm.h"
#include "companions/frontdesk/TFrontDeskMainForm.h"
#include "contributions/utilities/GivingMove.h"
#include "contributions/utilities/TChangeDepositIDForm.h"
#include "contributions/utilities/TClearConFilesForm.h"
#include "contributions/utilities/TClearConsWithNoSplitsForm.h"
#include "contributions/utilities/TClearYearsContribDataForm.h"
#include "contributions/utilities/TFindBlankContribsForm.h"
#include "contributions/utilities/TScanAccountsForm.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/backup/DatabaseFileCheck.h"
#include "core/backup/TRestoreDataForm.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/TDM.h"
#include "core/login/LoginPrompt.h"
#include "core/login/TPasswordUpdateForm.h"
#include "core/login/TUserAdminForm.h"
#include "core/picklists/PickListStore.h"
#include "core/picklists/PickLists.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/picklists/TQELListsForm.h"
#include "core/rules/RecordRules.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/setmaint/TConfigUpdateForm.h"
#include "core/users/DataSetUsers.h"
#include "maintenance/ImportSet.h"
#include "maintenance/conversion/TCaseConversionForm.h"
#include "maintenance/conversion/TConvertAreaCodesForm.h"
#include "maintenance/datafiles/TDataFileUtilsForm.h"
#include "maintenance/global/TGlobalChangesForm.h"
#include "maintenance/global/TMemberHouseholdSetupForm.h"
#include "maintenance/import/ImportRun.h"
#include "maintenance/menus/TFixApostropheForm.h"
#include "maintenance/menus/TGlobalMenuChangesForm.h"
#include "maintenance/orphans/TCheckOrphansForm.h"
#include "maintenance/pictures/TDeletePicsForm.h"
#include "maintenance/pictures/TTransferPicsForm.h"
#include "members/childregistry/TSchoolsListForm.h"
#include "members/household/TDeleteFamilyForm.h"
#include "members/household/TIndivInfoForm.h"
#include "members/householdpages/RecordsWindowLinks.h"
#include "members/pictures/PictureFile.h"
#include "members/popups/TPickFromMenuForm.h"
#include "members/quicklist/TListQLCatsForm.h"
#include "members/quicklist/TQLIndivNameUtilsForm.h"
#include "members/records/TEnterModifyNamesForm.h"
#include "modules/clerk/TAddChangesForm.h"
#include "modules/learning/TLearningForm.h"
#include "modules/offices/TAddNamesToMenuFieldForm.h"
#include "modules/offices/TOfficesAndNomComForm.h"
#include "modules/worship/TWorshipEventsForm.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/RefusalBox.h"
#include "platform/zip/ZipArchive.h"
#include "printing/macros/PrintNamesMacros.h"
#include "printing/macros/TSaveMacroForm.h"
#include "printing/outputs/ExportFile.h"
#include "printing/window/TPrintNamesForm.h"
#include "prospects/transfer/TifDeleteFamilyForm.h"
#include "widgets/RecordNavigator.h"

#include "members/MembersDataModule.h"
#include "support/AmericanLocale.h"
#include "support/DataSetFixture.h"
#include "support/MemoryPickListStore.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace qel::core;
using qel::db::Table;

namespace {

class IrreversibleQuestionTest;

// Where a question comes up: what brings it up, the question as its box shows it, and the button
// Enter must press.
struct Road {
    const char* name;
    const char* question;
    QMessageBox::StandardButton onEnter;
    std::function<void(IrreversibleQuestionTest&)> bringUp;
};

// Presses Enter in each message box that comes up and notes its text and the button Enter
// pressed. A file dialog gets the file name `saveAs` (or is cancelled); any other dialog is
// cancelled.
class EnterInEveryBox {
public:
    struct Pressed {
        QString text;
        QMessageBox::StandardButton button;
    };

    explicit EnterInEveryBox(QString& saveAs) : saveAs_(saveAs)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { press(); });
        timer_.start();
    }

    std::vector<Pressed> pressed;

private:
    void press()
    {
        if (resting_)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box->objectName() == QLatin1String("RefusalBox")) {
                // Asked while typing: its Enter counts once the keys have rested.
                const QScopedValueRollback resting(resting_, true);
                QTest::qWait(int(qel::ui::RefusalBox::TypingPauseMs) + 100);
            }
            const QString text = box->text();
            QTest::keyClick(box, Qt::Key_Return);
            pressed.push_back({text, box->standardButton(box->clickedButton())});
            if (box->isVisible())
                box->reject(); // Enter pressed nothing
        } else if (auto* files = qobject_cast<QFileDialog*>(modal); files && !saveAs_.isEmpty()) {
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                name->setText(std::exchange(saveAs_, QString()));
                QTest::keyClick(name, Qt::Key_Return);
            }
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    }

    QString& saveAs_;
    QTimer timer_;
    bool resting_ = false;
};

const char* buttonName(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Yes: return "Yes";
    case QMessageBox::No: return "No";
    case QMessageBox::Ok: return "OK";
    case QMessageBox::Cancel: return "Cancel";
    default: return "none";
    }
}

// The small congregation on SQLite with the data module and its rules, the administrator logged
// in; each road adds what its question needs.
class IrreversibleQuestionTest : public ::testing::TestWithParam<Road>, public MembersDataModule {
public:
    IrreversibleQuestionTest() : MembersDataModule(qel::test::Backend::SQLite) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openSet());
        Program().SystemDir = programFolder.path() + QLatin1Char('/');
        Program().AdminUser = true;
    }

    void TearDown() override
    {
        closeSet();
        ResetProgramState();
    }

    qel::test::AmericanLocale locale;
    qel::test::TempFolder files;
    // The file name a file dialog of the road is given.
    QString saveAs;
    // The question, where it names what the road made (a file's path).
    QString question;
};

// The dialogs of Qt, but for a file chooser, which answers with `file` as a user choosing it would.
class FileChosen final : public qel::ui::Prompts {
public:
    explicit FileChosen(QString file) : qt_(qel::ui::prompts()), file_(std::move(file)) {}

    void warning(const QString& caption, const QString& text) override { qt_.warning(caption, text); }
    void information(const QString& caption, const QString& text) override { qt_.information(caption, text); }
    void error(const QString& caption, const QString& text) override { qt_.error(caption, text); }
    qel::ui::Answer confirm(const QString& caption, const QString& text, qel::ui::Buttons buttons,
                            qel::ui::MessageKind icon, int helpContext, qel::ui::Stake stake) override
    {
        return qt_.confirm(caption, text, buttons, icon, helpContext, stake);
    }
    std::optional<QString> chooseFolder(const QString& caption, const QString& startFolder) override
    {
        return qt_.chooseFolder(caption, startFolder);
    }
    std::optional<QString> chooseOpenFile(const QString&, const QString&, const QString&) override { return file_; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&) override { return file_; }
    std::optional<QString> askText(const QString& caption, const QString& label, const QString& initial) override
    {
        return qt_.askText(caption, label, initial);
    }

private:
    qel::ui::Prompts& qt_;
    QString file_;
    qel::ui::PromptsOverride installed_{*this};
};

std::vector<Road> IrreversibleRoads();

TEST_P(IrreversibleQuestionTest, EnterAnswersNoOrCancel)
{
    const Road& road = GetParam();
    EnterInEveryBox enter(saveAs);
    road.bringUp(*this);
    // A question that ends in "*" names what the road does not know beforehand after its start.
    const QString expected = question.isEmpty() ? QString::fromUtf8(road.question) : question;
    const bool byStart = expected.endsWith(QLatin1Char('*'));
    const auto asked = std::find_if(enter.pressed.begin(), enter.pressed.end(), [&](const auto& box) {
        return byStart ? box.text.startsWith(expected.chopped(1)) : box.text == expected;
    });
    QStringList shown;
    for (const auto& box : enter.pressed)
        shown << box.text;
    ASSERT_NE(asked, enter.pressed.end()) << "the question did not come up; the boxes were:\n"
                                          << shown.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_EQ(buttonName(asked->button), std::string(buttonName(road.onEnter)));
}

INSTANTIATE_TEST_SUITE_P(Questions, IrreversibleQuestionTest, ::testing::ValuesIn(IrreversibleRoads()),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

} // namespace

namespace {

using T = IrreversibleQuestionTest;
constexpr auto No = QMessageBox::No;
constexpr auto Cancel = QMessageBox::Cancel;

void rightClick(QWidget* widget)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

std::unique_ptr<qel::members::TEnterModifyNamesForm> recordsWindow()
{
    auto form = std::make_unique<qel::members::TEnterModifyNamesForm>(nullptr, qel::members::RecordsWindowLinks::Defaults());
    form->ActivateTables();
    form->FormActivate();
    return form;
}

// The records window, the household windows' shared pages and the data module's rules.
std::vector<Road> householdRoads()
{
    using namespace qel::members;
    return {
        {"RecordsDeleteFamily", "Delete this family record?", No,
         [](T& t) {
             t.db.exec(R"(DELETE FROM "Individuals" WHERE "Family ID Num" = 3)");
             auto form = recordsWindow();
             t.family().setIndexName(QStringLiteral("Family ID Num Order"));
             ASSERT_TRUE(t.family().findKey({3}));
             t.family().setIndexName(QStringLiteral("Family Name Order"));
             t.person().refresh();
             form->FamilyNavBar->button(qel::widgets::RecordNavigator::nbDelete)->click();
         }},
        {"RecordsDeleteListItem", "Delete selected office : \nElder?", No,
         [](T&) {
             auto form = recordsWindow();
             form->OfficesButton->click();
             rightClick(form->FieldsTable->viewport());
         }},
        {"RecordsMarkInterestFileFamily",
         "Are you sure? This action will also mark\neach family member as an Interest File Name\nin their Membership "
         "Status field.\n\nContinue?",
         No, [](T&) { recordsWindow()->MarkFamilyChoiceClick(); }},
        {"SavingAPersonWithoutAName", "This person has neither a first nor a last name.\nSave the person anyway?", No,
         [](T& t) {
             t.goToPerson(2, 4);
             t.person().edit();
             t.person().setValue(QStringLiteral("First Name"), QString());
             t.person().setValue(QStringLiteral("Last Name"), QString());
             try {
                 t.person().post();
             } catch (const qel::db::Error&) {
             }
         }},
        {"DeletingAnAddressChange", "Are you sure you wish to delete Baker\nfrom the Address Changes list?", No,
         [](T& t) {
             t.db.exec(R"(INSERT INTO "AddressChanges" ("Family ID Num", "Date Added", "Family Name") VALUES (2, '2009-05-01', 'Baker'))");
             Table& changes = *t.dm->tbAddChanges;
             changes.open();
             changes.first();
             try {
                 changes.deleteRecord();
             } catch (const qel::db::Error&) {
             }
         }},
        {"DeletingAGift",
         "You have requested to delete the following contribution:\n\nSession ID : 2009-03-01\nDate          : "
         "3/1/2009\nTotal          : $125.00\n\nAre you sure?",
         No,
         [](T& t) {
             Program().ActiveModule = amContributions;
             Table& gifts = *t.dm->tbConRecs;
             gifts.open();
             ASSERT_TRUE(gifts.locate({QStringLiteral("Con ID Num")}, {1}));
             try {
                 gifts.deleteRecord();
             } catch (const qel::db::Error&) {
             }
         }},
        {"GridDeleteRecord", "Delete record?", Cancel,
         [](T& t) {
             Table& offices = *t.dm->tbOffices;
             offices.open();
             qel::ui::EditableGrid grid;
             grid.setTable(offices, {QStringLiteral("Office")});
             offices.first();
             grid.DeleteRow();
         }},
        {"RecordViewCancelChanges", "Cancel the changes to this record?", No,
         [](T& t) {
             Table schools(t.db, *schema::findTable(QStringLiteral("Schools")));
             schools.open();
             TSchoolsListForm form(schools);
             schools.append();
             schools.setValue(QStringLiteral("School Name"), QStringLiteral("Hill School"));
             form.Navigator->button(qel::widgets::RecordNavigator::nbCancel)->click();
         }},
        {"PersonListRemoveItem", "Delete selected office : \nElder?", No,
         [](T& t) {
             Program().OfficesPickList = {QStringLiteral("Deacon"), QStringLiteral("Elder")};
             t.goToPerson(1, 1);
             TPickFromMenuForm form;
             ASSERT_TRUE(form.Prepare(PickListId::Offices));
             form.table()->first();
             form.RemoveItemButtonClick();
         }},
        {"PersonToANewHousehold", "Are you sure?", No,
         [](T& t) { TIndivInfoForm(t.db, 3).CreateNewFamButtonClick(); }},
        {"DeleteHouseholdMembers", "Are you sure? There's no way to\nundo deletions once they are done!*", No,
         [](T& t) {
             TDeleteFamilyForm form(t.db, 2, QStringLiteral("Baker"));
             for (int line = 0; line < form.DeleteCount(); ++line)
                 form.setDeleteTicked(line, true);
             form.DeleteArchiveButtonClick();
         }},
        {"PictureReplacesOneOfTheSameName",
         "A picture named \"smith.jpg\" is already in the pictures folder.\nReplace it with the picture you chose?", No,
         [](T& t) {
             QDir().mkpath(t.files.path() + QStringLiteral("/pictures"));
             QDir().mkpath(t.files.path() + QStringLiteral("/elsewhere"));
             for (const char* folder : {"/pictures/smith.jpg", "/elsewhere/smith.jpg"}) {
                 QFile file(t.files.path() + QLatin1String(folder));
                 ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                 file.write("JPEG");
             }
             Program().PicturesFolder = t.files.path() + QStringLiteral("/pictures/");
             KeepPictureInFolder(t.files.path() + QStringLiteral("/elsewhere/smith.jpg"), 40, QStringLiteral("Picture"));
         }},
    };
}

// The Quick List.
void addQuickListRow(T& t, qint32 indiv, qint32 familyId, const QString& category, const QString& name)
{
    t.db.exec(R"(INSERT INTO "QuickList" ("Indiv ID Num", "Family ID Num", "QLCat", "QLName") VALUES (?, ?, ?, ?))",
              {indiv, familyId, category, name});
}

std::vector<Road> quickListRoads()
{
    using namespace qel::members;
    const auto nameUtilities = [](T& t, const std::function<void(TQLIndivNameUtilsForm&)>& click) {
        addQuickListRow(t, 1, 1, QStringLiteral("Choir"), QStringLiteral("Anderson, Bob"));
        addQuickListRow(t, 1, 1, QStringLiteral("Ushers"), QStringLiteral("Anderson, Bob"));
        addQuickListRow(t, 99, 9, QStringLiteral("Choir"), QStringLiteral("Gone, Away"));
        TQLIndivNameUtilsForm form;
        form.FormShow();
        for (int i = 0; i < form.QLCatsList->count(); ++i)
            form.QLCatsList->item(i)->setSelected(true);
        click(form);
        form.FormClose();
    };
    const auto categories = [](T& t, const std::function<void(TListQLCatsForm&)>& click) {
        addQuickListRow(t, 1, 1, QStringLiteral("Choir"), QStringLiteral("Anderson, Bob"));
        TListQLCatsForm form;
        form.FormShow();
        click(form);
        form.FormClose();
    };
    return {
        {"QuickListRemoveFromSelected", "Are you sure? This is permanent!", No,
         [=](T& t) { nameUtilities(t, [](TQLIndivNameUtilsForm& form) { form.RemoveFromSelectedClick(); }); }},
        {"QuickListRemoveFromAll", "Are you sure? This is permanent!", No,
         [=](T& t) { nameUtilities(t, [](TQLIndivNameUtilsForm& form) { form.RemoveFromAllClick(); }); }},
        {"QuickListClean",
         "1 Quick List row(s) belong to people who were deleted or whose last name has changed.\n\nRemove them?", No,
         [=](T& t) { nameUtilities(t, [](TQLIndivNameUtilsForm& form) { form.CleanQuickListClick(); }); }},
        {"QuickListDeleteName", "Delete Anderson, Bob from the category Choir?", No,
         [=](T& t) { categories(t, [](TListQLCatsForm& form) { form.DeleteNameButtonClick(); }); }},
        {"QuickListEraseCategory", "Are you sure?", No,
         [=](T& t) { categories(t, [](TListQLCatsForm& form) { form.EraseCategoryClick(); }); }},
    };
}


// The module windows: offices, learning, worship, clerk, attendance, interest file, printing.
std::vector<Road> moduleRoads()
{
    using namespace qel::modules;
    const auto offices = [](T& t) {
        Program().OfficesPickList = {QStringLiteral("Elder"), QStringLiteral("Deaconess")};
        auto form = std::make_unique<TOfficesAndNomComForm>(t.db);
        form->FormShow();
        return form;
    };
    const auto committee = [=](T& t) {
        t.db.exec(R"(INSERT INTO "NomComID" ("Comm ID Num", "Comm Title") VALUES (1, 'Worship'))");
        auto form = offices(t);
        form->NomComPages->setCurrentIndex(TOfficesAndNomComForm::pgCommittees);
        t.dm->tbNomComID->refresh();
        t.dm->tbNomComID->first();
        return form;
    };
    const auto learning = [](T& t) {
        t.db.exec(R"(INSERT INTO "LearningTM" ("Learn TM ID Num", "Experience", "Response") VALUES (1, 'Pastor''s Class', 'Attended'))");
        t.db.exec(R"(INSERT INTO "LearningTD" ("Learn TM ID Num", "Topic", "Teacher", "Sequence") VALUES (1, 'Creeds', 'Jim O''Brien', 1))");
        t.db.exec(R"(INSERT INTO "Learning" ("Indiv ID Num", "Experience", "Topic", "Response") VALUES (1, 'Pastor''s Class', 'Creeds', 'Absent'))");
        auto form = std::make_unique<TLearningForm>(t.db, 1);
        form->FormShow();
        return form;
    };
    return {
        {"OfficesRemoveHolder", "Are you sure you want to remove Bob Anderson\nfrom the Elder list?", No,
         [=](T& t) {
             auto form = offices(t);
             form->NomComPages->setCurrentIndex(TOfficesAndNomComForm::pgByOffice);
             form->OfficesCombo->setCurrentIndex(form->OfficesCombo->findText(QStringLiteral("Elder")));
             form->OfficesComboChange();
             ASSERT_TRUE(form->OTSQL().locate({QStringLiteral("Last Name")}, {QStringLiteral("Anderson")}));
             form->RemoveButtonClick();
         }},
        {"OfficesClearAllCommittees", "Are you sure? This erases EVERYTHING!", No,
         [=](T& t) { committee(t)->ClearAllButtonClick(); }},
        {"OfficesClearCommitteeOffices", "Are you sure?", No, [=](T& t) { committee(t)->Clearoffices1Click(); }},
        {"OfficesClearCommitteeMembers", "Are you sure?", No,
         [=](T& t) { committee(t)->Clearcommitteemembers1Click(); }},
        {"MenuItemRemoveHolder", "Delete this name from the list\nof names for this menu item?", No,
         [](T& t) {
             Program().OfficesPickList = {QStringLiteral("Elder"), QStringLiteral("Deaconess")};
             TAddNamesToMenuFieldForm form(t.db);
             form.FormShow();
             form.ChooseMenu(TAddNamesToMenuFieldForm::mnOffices);
             form.MenuItemCombo->setCurrentIndex(form.MenuItemCombo->findText(QStringLiteral("Elder")));
             form.MenuItemComboChange();
             form.CurrentNamesList->setCurrentRow(0);
             form.RemoveSelectedHolder();
         }},
        {"LearningDeleteTopicsOfAName", "Do you wish to delete ALL learning\nexperience topics for the selected name?",
         No, [=](T& t) { learning(t)->bnDeleteTopicsClick(); }},
        {"LearningEraseAnExperienceFromEveryone",
         "This action removes all instances of the selected\nLearning Experience from all names in the data "
         "file.\n\nContinue? (Yes/No)",
         No,
         [=](T& t) {
             auto form = learning(t);
             form->LearningNotebook->setCurrentIndex(TLearningForm::pgDefine);
             form->deEraseDataFromNamesButtonClick();
         }},
        {"LearningRosterReplacesAnEarlierMark",
         "Marking a name replaces the response its row of this roster holds already. Go on?", No,
         [=](T& t) {
             auto form = learning(t);
             form->LearningNotebook->setCurrentIndex(TLearningForm::pgByRoster);
             form->brExpLookup->setCurrentIndex(form->brExpLookup->findText(QStringLiteral("Pastor's Class")));
             form->brExpLookupCloseUp();
             form->brTopicLookup->setCurrentIndex(form->brTopicLookup->findText(QStringLiteral("Creeds")));
             form->brTopicLookupCloseUp();
             form->brGetRosterButtonClick();
             form->brResponseCombo->setEditText(QStringLiteral("Attended"));
             form->brMarkForRosterButtonClick();
         }},
        {"WorshipClearAnEventsElements", "Are you sure?", No,
         [](T& t) {
             t.db.exec(R"(INSERT INTO "WorshipEvents" ("Event ID Num", "Event Name", "Event Date", "Event Start Time") VALUES (1, 'Morning Worship', '2009-03-15', '10:30:00'))");
             TWorshipEventsForm form(t.db);
             form.FormShow();
             ASSERT_TRUE(t.dm->tbEvents->locate({QStringLiteral("Event ID Num")}, {1}));
             form.Button1Click();
         }},
        {"ClerkClearTheAddressChangeLog", "Are you sure? This is permanent!", No,
         [](T& t) {
             t.db.exec(R"(INSERT INTO "AddressChanges" ("Family ID Num", "Date Added", "Family Name") VALUES (2, '2009-05-01', 'Baker'))");
             TAddChangesForm form(*t.dm->tbAddChanges, t.db);
             form.FormShow();
             form.ClearAddChangeFileClick();
         }},
        {"AttendanceRemoveAMarkedName", "Delete this name from the list\nof names marked present?", No,
         [](T& t) {
             qel::attendance::TAttendanceUpdateForm form(t.db);
             form.PresetAffiliation();
             form.SetForAllNames();
             form.FormShow();
             form.DateEdit->setDate(QDate(2009, 3, 1));
             form.EventCombo->setEditText(QStringLiteral("Church"));
             form.GetListButtonClick();
             form.MarkedNamesList->setCurrentRow(0);
             form.RemoveMarkedName();
         }},
        {"InterestFileDeleteMembers", "Are you sure? There's no way to\nundo deletions once they are done!*", No,
         [](T& t) {
             t.db.exec(R"(UPDATE "FamilyRecords" SET "Interest File Family" = 1 WHERE "Family ID Num" = 3)");
             qel::prospects::TifDeleteFamilyForm dialog(t.db, 3);
             dialog.ChooseDelete();
             dialog.setDeleteTicked(0, true);
             dialog.DeleteButtonClick();
         }},
        {"MergeFileReplacesOneOfTheSameName", "", No,
         [](T& t) {
             QFile earlier(t.files.file(QStringLiteral("merge.csv")));
             ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
             earlier.close();
             t.question = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                              .arg(QDir::toNativeSeparators(earlier.fileName()));
             // The name is chosen without its extension.
             FileChosen chooser(t.files.file(QStringLiteral("merge")));
             qel::printing::ExportFile::Choose();
         }},
        {"PrintNamesDeleteMacro", "Are you sure?", No,
         [](T& t) {
             qel::printing::TPrintNamesForm window(t.db);
             qel::printing::PrintNamesMacros macros(t.db);
             ASSERT_FALSE(macros.SaveNew(window.Model(), QStringLiteral("Mine")));
             qel::printing::TSaveMacroForm form(macros, window.Model());
             form.DeleteButtonClick();
         }},
    };
}


// The utilities: contributions, attendance and data maintenance, each changing many rows at once.
std::vector<Road> utilityRoads()
{
    using namespace qel::contributions;
    using namespace qel::maintenance;
    const auto moveGiving = [](T& t, qint32 toIndiv, qint32 toFamily, const char* toName) {
        QLabel working;
        ReassignGiving(QStringLiteral("Reassign"), t.db,
                       {1, QStringLiteral("Bob Anderson"), toIndiv, toFamily, QString::fromUtf8(toName)}, working);
    };
    return {
        {"ContributionsRenameADeposit",
         "Change the Deposit ID of 2 contributions from \"2009-03-01\" to \"MARCH-01\"?", No,
         [](T& t) {
             TChangeDepositIDForm form(t.db);
             form.FormShow();
             form.cbCurrentDeposit->setCurrentText(QStringLiteral("2009-03-01"));
             form.edNewDeposit->setText(QStringLiteral("MARCH-01"));
             form.MakeChangeClick();
         }},
        {"ContributionsClearAYear", "Delete 2 contributions dated 2009 with their 3 splits, and 1 pledge of 2009?", No,
         [](T& t) {
             TClearYearsContribDataForm form(t.db);
             form.FormShow();
             form.cbYear->setCurrentText(QStringLiteral("2009"));
             form.ClearDataClick();
         }},
        {"ContributionsClearFiles", "Delete 2 contributions with 3 splits?", No,
         [](T& t) {
             TClearConFilesForm form(*t.dm);
             form.cbContributions->setChecked(true);
             form.ClearClick();
         }},
        {"ContributionsDeleteGiftsWithoutSplits", "Delete 1 contribution without splits, *", No,
         [](T& t) {
             t.db.exec(R"(INSERT INTO "ContribRecords" ("Indiv ID Num", "Family ID Num", "Deposit", "Con Date") VALUES (4, 2, 'x', '2009-02-01'))");
             TClearConsWithNoSplitsForm(t.db).ClearNoSplitsClick();
         }},
        {"ContributionsDeleteEmptySplits", "Delete 1 split that has neither an account nor an amount?", No,
         [](T& t) {
             t.db.exec(R"(INSERT INTO "ContribSplits" ("Con ID Num", "Indiv ID Num", "Amount") VALUES (1, 1, 0))");
             TFindBlankContribsForm(t.db).ScanClick();
         }},
        {"ContributionsDeleteSplitsWithoutAGift", "Delete 1 split without a contribution?", No,
         [](T& t) {
             t.db.exec(R"(INSERT INTO "ContribSplits" ("Con ID Num", "Indiv ID Num", "Account", "Amount") VALUES (999, 4, 'Tithe', 10000))");
             TClearConsWithNoSplitsForm(t.db).ClearBlankSplitsClick();
         }},
        {"ContributionsRenameAnAccount", "Change the account of 1 split from \"Tithe\" to \"Tithes\"?", No,
         [](T& t) {
             t.db.exec(R"(DELETE FROM "ContribSplits" WHERE "Con ID Num" = 2)");
             TScanAccountsForm form(t.db);
             form.FormShow();
             form.dtFrom->setDate(QDate(2009, 1, 1));
             form.dtTo->setDate(QDate(2009, 12, 31));
             form.lbAccounts->setCurrentRow(form.lbAccounts->row(form.lbAccounts->findItems(QStringLiteral("Tithe"), Qt::MatchExactly).value(0)));
             form.edNewAccount->setText(QStringLiteral("Tithes"));
             form.ChangeAccountsClick();
         }},
        {"AttendanceRenameAnEvent", "Change 2 attendance rows of 3/1/2009  Church to 3/1/2009  Worship?", No,
         [](T& t) {
             qel::attendance::TChangeAttEventNameForm form(t.db);
             form.FormShow();
             form.lbPairs->setCurrentRow(0);
             form.cbNewEvent->setEditText(QStringLiteral("Worship"));
             form.MakeChangesClick();
         }},
        {"ReassignGivingWithTheEnvelope", "Move *", No, [=](T& t) { moveGiving(t, 3, 1, "Tom Anderson"); }},
        {"ReassignGivingBetweenTwoEnvelopes", "Move *", Cancel, [=](T& t) { moveGiving(t, 4, 2, "Sue Baker"); }},
        {"AttendanceOrphansDeleted", "Delete 1 attendance row of a person no longer on file?", No,
         [](T& t) {
             t.db.exec(R"(INSERT INTO "Attendance" ("Indiv ID Num", "Event Date", "Event") VALUES (99, '2009-03-01', 'Church'))");
             qel::attendance::TRemoveAttOrphansForm(t.db).Run();
         }},
        {"AttendanceDuplicatesDeleted", "Delete 1 duplicate attendance row?", No,
         [](T& t) {
             t.db.exec(R"(INSERT INTO "Attendance" ("Indiv ID Num", "Event Date", "Event") VALUES (1, '2009-03-01', 'Church'))");
             qel::attendance::TAttElimDupesForm(t.db).Run();
         }},
        {"DataFileClear", "This deletes 2 entries of \"Talents\".\nAre you sure? There is no undo for this action!", No,
         [](T& t) {
             TDataFileUtilsForm form(*t.dm);
             form.DataFilesList->setCurrentItem(form.DataFilesList->findItems(QStringLiteral("Talents"), Qt::MatchExactly).value(0));
             form.rbClear->setChecked(true);
             form.ActionButtonClick();
         }},
        {"OrphanedPersonDelete", "", No,
         [](T& t) {
             t.db.exec(R"(INSERT INTO "Individuals" ("Indiv ID Num", "Family ID Num", "Last Name", "First Name") VALUES (40, 99, 'Stray', 'Ann'))");
             TCheckOrphansForm form(t.db);
             form.CheckIndButtonClick();
             form.ListBox->setCurrentRow(0);
             t.question = QStringLiteral("Delete \"%1\" with the person's offices, talents, activities and other lists?")
                              .arg(form.ListBox->item(0)->text());
             form.DeleteItemButtonClick();
         }},
        {"StoredPicturesCleared",
         "Use this function ONLY after you have transferred\nyour pictures and have verified that they all\ntransferred "
         "correctly. Continue?",
         No, [](T& t) { TTransferPicsForm(*t.dm).ClearOldButtonClick(); }},
        {"FamilyPictureLinkDeleted", "Are you sure?", No,
         [](T& t) {
             t.db.exec(R"(UPDATE "FamilyRecords" SET "Pic File" = 'anderson.jpg' WHERE "Family ID Num" = 1)");
             TDeletePicsForm form(*t.dm);
             form.FormActivate();
             form.DeleteFamPicButtonClick();
             form.FormClose();
         }},
        {"FamilyPictureLinksAllDeleted", "Are you sure? The picture references of *", No,
         [](T& t) {
             t.db.exec(R"(UPDATE "FamilyRecords" SET "Pic File" = 'anderson.jpg' WHERE "Family ID Num" = 1)");
             TDeletePicsForm form(*t.dm);
             form.FormActivate();
             form.DeleteAllFamPicsButtonClick();
             form.FormClose();
         }},
        {"AreaCodesChanged", "Change area code 217 to 312 in *", No,
         [](T& t) {
             TConvertAreaCodesForm form(t.db);
             form.OldACEdit->setText(QStringLiteral("217"));
             form.NewACEdit->setText(QStringLiteral("312"));
             form.OKButtonClick();
         }},
        {"NamesToLowerCase", "Convert the checked items of *", No,
         [](T& t) {
             t.db.exec(R"(UPDATE "FamilyRecords" SET "Family Name" = 'ANDERSON' WHERE "Family ID Num" = 1)");
             TCaseConversionForm form(t.db);
             form.cbFamilyName->setChecked(true);
             form.ConvertButtonClick();
         }},
        {"MemberHouseholdsFromTheDirectory", "Set \"Member Household\" to match \"Include Family in Directory\" for *",
         No,
         [](T& t) {
             TMemberHouseholdSetupForm form(t.db);
             form.rbSetAsIncludeInDir->setChecked(true);
             form.SetButtonClick();
         }},
        {"GlobalChangeUncheck", "Uncheck \"Get Newsletter\" for 2 people?", No,
         [](T& t) {
             t.db.exec(R"(UPDATE "Individuals" SET "Get Newsletter" = 0)");
             t.db.exec(R"(UPDATE "Individuals" SET "Get Newsletter" = 1 WHERE "Indiv ID Num" IN (2, 5))");
             TGlobalChangesForm form(t.db);
             form.FieldCombo->setCurrentIndex(1);
             form.rbUncheck->setChecked(true);
             form.MakeChangesButtonClick();
         }},
        {"MenuItemReplaced", "Replace \"Elder\" with \"Deacon\" in \"Offices\" for 1 entry?", No,
         [](T& t) {
             TGlobalMenuChangesForm form(t.db);
             form.rbOffices->setChecked(true);
             form.FindCombo->setEditText(QStringLiteral("Elder"));
             form.ReplaceCombo->setEditText(QStringLiteral("Deacon"));
             form.ReplaceDataButtonClick();
         }},
        {"MenuItemRemoved", "Delete 1 entry of \"Offices\" holding \"Elder\"?", No,
         [](T& t) {
             TGlobalMenuChangesForm form(t.db);
             form.rbOffices2->setChecked(true);
             form.RemoveCombo->setEditText(QStringLiteral("Elder"));
             form.RemoveItemButtonClick();
         }},
        {"MenuBlankItemsRemoved", "Delete 1 entry of \"Offices\" with a blank item?", No,
         [](T& t) {
             t.db.exec(R"(INSERT INTO "Offices" ("Indiv ID Num", "Office") VALUES (3, ''))");
             TGlobalMenuChangesForm form(t.db);
             form.cbRemoveBlankItems->setChecked(true);
             form.rbOffices2->setChecked(true);
             form.RemoveItemButtonClick();
         }},
        {"MenuFieldDataCleared",
         "2 entries will be deleted from Talents.\nAre you sure? There is no restore feature available\nexcept for "
         "restoring from a data backup. Proceed?",
         No,
         [](T& t) {
             TGlobalMenuChangesForm form(t.db);
             form.cbTalents->setChecked(true);
             form.ClearDataButtonClick();
         }},
        {"ApostrophesRemoved", "Remove the first apostrophe from 1 value of \"Offices\"?", No,
         [](T& t) {
             t.db.exec(R"(UPDATE "Offices" SET "Office" = ? WHERE "Indiv ID Num" = 1)", {QStringLiteral("Elders'")});
             TFixApostropheForm form(t.db);
             form.FieldCombo->setCurrentIndex(form.FieldCombo->findText(QStringLiteral("Offices")));
             form.OKButtonClick();
         }},
    };
}


// The set's own upkeep: its configuration, users, backups, lists; the front desk; the importers.
std::vector<Road> upkeepRoads()
{
    using namespace qel::maintenance;
    const auto configuration = [](T& t, TConfigurationTable& table) {
        table.SetFolder(Program().SystemDir);
        table.Create();
        table.Open();
        for (const char* description : {"Alpha", "Beta"}) {
            ConfigurationRow row;
            row.FileDescription = QString::fromLatin1(description);
            row.FileRank = table.RecordCount() == 0 ? 1 : 2;
            row.DataFilesPath = t.files.file(QString::fromLatin1(description)) + QLatin1Char('/');
            row.ServerConnection = QStringLiteral("Local");
            table.Append(row);
        }
    };
    const auto clerk = [](T& t) {
        DataSetUsers users(t.db);
        if (!users.groupOfUser(QStringLiteral("clerk")))
            users.addUser(QStringLiteral("clerk"), QStringLiteral("books"), QStringLiteral("Full Access"));
    };
    const auto userWindow = [=](T& t, const std::function<void(TUserAdminForm&)>& click) {
        clerk(t);
        TUserAdminForm form(t.set.dictionaryPath());
        form.Activate();
        form.GroupCombo->setCurrentText(QStringLiteral("Full Access"));
        form.ShowGroup(QStringLiteral("Full Access"));
        QListWidgetItem* user = form.UsersList->findItems(QStringLiteral("clerk"), Qt::MatchExactly).value(0);
        ASSERT_NE(user, nullptr);
        form.UsersList->setCurrentItem(user);
        user->setSelected(true);
        click(form);
        form.Deactivate();
    };
    return {
        {"SetCleared",
         "Are you very very sure you want to erase\nall data in the data files for...\n\nAlpha\n\nRemember! This is "
         "permanent!",
         No,
         [=](T& t) {
             TConfigurationTable table;
             configuration(t, table);
             TConfigUpdateForm form(table, *t.dm);
             form.ShowSet(QStringLiteral("Alpha"));
             form.ClearDataClick();
             table.Close();
         }},
        {"SetRemoved",
         "You have marked the data file set for\n\nBeta\n\nfor removal. Are you sure you want to\nremove it from your "
         "QEL system?",
         Cancel,
         [=](T& t) {
             TConfigurationTable table;
             configuration(t, table);
             TConfigUpdateForm form(table, *t.dm);
             form.ShowSet(QStringLiteral("Beta"));
             form.RemoveFileClick();
             table.Close();
         }},
        {"OwnPasswordMadeBlank", "Do you wish to save a blank password?", No,
         [=](T& t) {
             clerk(t);
             TPasswordUpdateForm form(t.set.dictionaryPath(), QStringLiteral("clerk"));
             form.CurrentEdit->setText(QStringLiteral("books"));
             form.SaveNewPassword();
         }},
        {"SetRestoredFromABackup", "", No,
         [](T& t) {
             ASSERT_FALSE(CopyDatabaseConsistently(t.set.dictionaryPath(), t.files.file(QStringLiteral("QEL2009.ADD"))));
             const QString archive = t.files.file(QStringLiteral("QEL2009Data.zip"));
             ASSERT_TRUE(qel::zip::ZipArchive::addFiles(archive, t.files.path(), {QStringLiteral("QEL2009.ADD")},
                                                        qel::zip::ZipArchive::Mode::Replace)
                             .ok());
             t.question = QStringLiteral("The files of this QEL file will be replaced by those of the backup "
                                         "file\n\n%1\n\nThe user names and passwords become those of the "
                                         "backup too: everyone, on every workstation, then logs in as the "
                                         "backup knew them.\n\nAre you sure you want to restore now?")
                              .arg(archive);
             t.saveAs = archive;
             TRestoreDataForm restore;
             restore.FindBackupFileClick();
             restore.RestoreDataClick();
         }},
        {"UserGetsABlankPassword", "Do you wish to save a blank password?", No,
         [=](T& t) {
             userWindow(t, [](TUserAdminForm& form) {
                 form.ChangePasswordEdit->clear();
                 form.SavePassword();
             });
         }},
        {"UserRemoved", "Are you sure you wish to remove the user \"clerk\" from this data file?", No,
         [=](T& t) { userWindow(t, [](TUserAdminForm& form) { form.RemoveUser(); }); }},
        {"HistoryListCleared", "Are you sure?", No,
         [](T&) {
             TQELListsForm form;
             form.SetEntries({QStringLiteral("Springfield"), QStringLiteral("Riverside")});
             form.ClearAllItems();
         }},
        {"PickListDefaultsRestored", "Replace the items of this list with the default items?\nItems you added are lost.",
         No,
         [](T&) {
             qel::test::MemoryPickListStore store;
             store.memos[PickListId::Titles] = QStringLiteral("Pastor");
             LoadPickLists(store);
             TEditMenusForm form(store);
             form.SelectList(*EditorNumberOfPickList(PickListId::Titles));
             form.RestoreDefaults();
         }},
        {"FrontDeskDropsARefusedChange", "Your changes could not be saved:\n*", No,
         [](T& t) {
             DataSetUsers users(t.db);
             users.setLoginRequired(true);
             users.addUser(QStringLiteral("desk"), QStringLiteral("secret"), QStringLiteral("Front Desk Full Access"));
             qel::companions::TFrontDeskMainForm form(nullptr);
             form.SetProgramEnder([] {});
             form.SetLoginPrompt([]() -> std::optional<LoginCredentials> {
                 return LoginCredentials{QStringLiteral("desk"), QStringLiteral("secret")};
             });
             form.SetActiveApplicationTest([] { return true; });
             form.FormActivate();
             ASSERT_TRUE(form.IsLoggedIn());
             form.FamilyNameEdit->setFocus();
             form.FamilyNameEdit->selectAll();
             QTest::keyClick(form.FamilyNameEdit, Qt::Key_Delete);
             form.show();
             form.close();
         }},
        {"ImportTakesOnlyTheSettings",
         "The QEL 2008 data at the path you specified is in its original format,\nwhose tables this program does not "
         "read. Convert them first into\none file \"QELOldData.sqlite\" in the same folder to import them.\n\nDo you "
         "want to take over only its settings and pick lists now?\nNo table will change.",
         No,
         [](T& t) {
             QFile old(t.files.file(QStringLiteral("QEL2008.ADD")));
             ASSERT_TRUE(old.open(QIODevice::WriteOnly));
             old.close();
             ImportRun(*t.dm, ImportMemberOf(QStringLiteral("2008"))).Run(t.files.path());
         }},
        {"ImportReplacesAllData", "", No,
         [](T& t) {
             const ImportMember& member = ImportMemberOf(QStringLiteral("2005"));
             qel::test::OldDataFile old(t.files.path());
             importset::addMemberTables(old, member);
             importset::addRow(old, "FamilyRecords", {{"Family ID Num", 4}, {"Family Name", "Dunn"}});
             ASSERT_TRUE(old.write()) << qPrintable(old.error());
             importset::writePickListFiles(t.files.path(), member, "Rev.\r\n");
             t.question = QStringLiteral("All the data of this data-file set will be replaced by the data in\n%1\n\nThe "
                                         "interest file is not imported: this set's interest file will be empty.\n\n"
                                         "Are you sure?")
                              .arg(QDir::toNativeSeparators(t.files.path()));
             ImportRun(*t.dm, member).Run(t.files.path());
         }},
    };
}

std::vector<Road> IrreversibleRoads()
{
    std::vector<Road> roads;
    for (auto part : {householdRoads, quickListRoads, moduleRoads, utilityRoads, upkeepRoads})
        for (Road& road : part())
            roads.push_back(std::move(road));
    return roads;
}

} // namespace
