// Every list of people or households a name is typed into, in the windows of the main program and
// the finders of the lookup program and the front desk: the whole name of a person who is not the
// first of that last name (a household's whole name) picks that one, and Enter acts on that one; a
// name of nobody picks no one, and Enter acts on no one.
// So for the administrators, the treasurer's "Full Access" group and the readers' "Read Only Full
// Access" group, on a local set and on a set on a server.

#include "ProgramScenario.h"
#include "TypedNames.h"

#include "attendance/entry/TAttendanceUpdateForm.h"
#include "companions/CompanionMainWindow.h"
#include "companions/frontdesk/TFrontDeskMainForm.h"
#include "companions/lookup/TLookupMainForm.h"
#include "contributions/entry/TEnterContribsForm.h"
#include "maintenance/pictures/DeletePicturesForm.h"
#include "members/household/TReassignNameForm.h"
#include "members/lookup/NameLookupForm.h"
#include "members/pictures/PictureView.h"
#include "members/quicklist/QLPeopleForm.h"
#include "members/quicklist/TAddNamesToQLForm.h"
#include "members/quicklist/TQLAddToSeveralCatsForm.h"
#include "members/records/TEnterModifyNamesForm.h"
#include "modules/clerk/TArchiveLookupForm.h"
#include "modules/clerk/TArchiveNamesForm.h"
#include "modules/learning/TLearningForm.h"
#include "modules/offices/TAddNamesToMenuFieldForm.h"
#include "modules/offices/TOfficesAndNomComForm.h"
#include "modules/school/TSchoolInfoForm.h"
#include "modules/state/ModulesState.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Filter.h"
#include "platform/db/Table.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/EditableGrid.h"
#include "printing/dialogs/TSelectIndivsForPrintingForm.h"
#include "printing/pictorial/TPicDirDefForm.h"
#include "prospects/family/TInterestFileForm.h"
#include "widgets/RecordNavigator.h"
#include "widgets/SearchingList.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using qel::attendance::TAttendanceUpdateForm;
using qel::companions::CompanionMainWindow;
using qel::companions::TFrontDeskMainForm;
using qel::companions::TLookupMainForm;
using qel::contributions::TEnterContribsForm;
using qel::db::Dataset;
using qel::maintenance::DeletePicturesForm;
using qel::members::TAddNamesToQLForm;
using qel::members::TEnterModifyNamesForm;
using qel::members::TQLAddToSeveralCatsForm;
using qel::members::TReassignNameForm;
using qel::modules::TAddNamesToMenuFieldForm;
using qel::modules::TArchiveNamesForm;
using qel::modules::TLearningForm;
using qel::modules::TOfficesAndNomComForm;
using qel::modules::TSchoolInfoForm;
using qel::printing::TPicDirDefForm;
using qel::printing::TSelectIndivsForPrintingForm;
using qel::prospects::TInterestFileForm;
using qel::widgets::RecordNavigator;
using qel::widgets::SearchingList;
using namespace qel::test::names;

namespace {

// What Enter did in a window, as a text that changes when it acts (empty: it acts on nothing there).
using Acted = std::function<QString()>;

// Who logs in, by group.
enum class Group { Administrative, FullAccess, ReadOnlyFullAccess };

class NameListsScenarioTest : public ProgramScenario,
                              public ::testing::WithParamInterface<std::tuple<qel::test::Backend, Group>> {
public:
    NameListsScenarioTest() : ProgramScenario(std::get<0>(GetParam()))
    {
        switch (std::get<1>(GetParam())) {
        case Group::Administrative: break;
        case Group::FullAccess: logInAs(Treasurer()); break;
        case Group::ReadOnlyFullAccess: logInAs(Reader()); break;
        }
        onlyWindowsTheGroupOpens = std::get<1>(GetParam()) != Group::Administrative;
        picksOnly = std::get<1>(GetParam()) == Group::ReadOnlyFullAccess;
    }

    // A group that may not write: what Enter would do, and the panes that would be on for the one
    // picked, are the group's rights' business; whom the list picks is checked alone.
    static inline bool picksOnly = false;

    // For the table of lists below.
    using ProgramScenario::dm;
    using ProgramScenario::inWindow;
    using ProgramScenario::prompts;
    using ProgramScenario::then;

    // Checks the list: `acted` tells what Enter acted on.
    using Check = std::function<void(SearchingList& list, const Acted& acted)>;

    // The name of nobody, then the target's name, each typed and followed by Enter (or by `act`
    // where the window acts on a button, such as "+"). While the name of nobody stands, each of
    // `followers` (the panes and buttons beside the list that show or act on its current row) is
    // off, and a click on a button among them acts on no one.
    static void expectPicks(SearchingList& list, const Acted& acted, const QList<QWidget*>& followers = {},
                            std::function<void()> act = {})
    {
        if (!act)
            act = [&list] { QTest::keyClick(list.SearchEdit(), Qt::Key_Return); };
        const Dataset& rows = *list.NamesList()->dataset();
        const bool households = rows.fieldIndex(QStringLiteral("Family Name")) && !rows.fieldIndex(QStringLiteral("Last Name"));
        const std::optional<Target> target = households ? household(rows) : personNotFirst(rows);
        ASSERT_TRUE(target) << "nobody to type in the list";
        const QString before = acted ? acted() : QString();

        list.SearchEdit()->clear();
        list.FocusSearch();
        QTest::keyClicks(list.SearchEdit(), target->nobody);
        EXPECT_TRUE(list.MatchesNobody()) << qPrintable(target->nobody);
        EXPECT_FALSE(list.NamesList()->selectionModel()->hasSelection()) << qPrintable(target->nobody);
        act();
        EXPECT_EQ(list.SearchEdit()->text().toUpper(), target->nobody.toUpper()) << "the text stays to be mended";
        for (QWidget* follower : followers) {
            EXPECT_FALSE(follower->isEnabled()) << qPrintable(follower->objectName()) << " off: " << qPrintable(target->nobody);
            if (auto* button = qobject_cast<QAbstractButton*>(follower))
                QTest::mouseClick(button, Qt::LeftButton);
        }
        if (acted && !picksOnly) {
            EXPECT_EQ(acted(), before) << "Enter acted on no one: " << qPrintable(target->nobody);
        }

        list.SearchEdit()->clear();
        QTest::keyClicks(list.SearchEdit(), target->typed);
        EXPECT_FALSE(list.MatchesNobody()) << qPrintable(target->typed);
        EXPECT_TRUE(list.NamesList()->selectionModel()->hasSelection()) << qPrintable(target->typed);
        EXPECT_EQ(rows.value(idField(rows)).toLongLong(), target->id.toLongLong()) << qPrintable(target->typed);
        if (picksOnly)
            return;
        for (QWidget* follower : followers)
            EXPECT_TRUE(follower->isEnabled()) << qPrintable(follower->objectName()) << " on: " << qPrintable(target->typed);
        if (acted) {
            act();
            EXPECT_NE(acted(), before) << "Enter acted on " << qPrintable(target->typed);
        }
    }

    // A lookup window that the window `opener` shows when `open` is done in it.
    void inLookup(const QString& item, const QString& window, const QString& lookup,
                  const std::function<void(QDialog&)>& open)
    {
        inWindow(item, window, [&](QDialog& opener) {
            then(lookup, [](QDialog& shown) {
                shown.show();
                auto* list = shown.findChild<SearchingList*>();
                EXPECT_NE(list, nullptr);
                if (list)
                    expectPicks(*list, [&shown] { return QString::number(shown.isVisible()) + QString::number(shown.result()); });
                return shown.result();
            });
            open(opener);
        });
    }

    // The name rule reads names as the engine folds them; a server that refuses that statement for
    // the group leaves every list choosing no one (said to the user), which a test of its own shows.
    // Why the lists cannot be tried here, if so.
    std::optional<std::string> nameRuleRefused()
    {
        if (std::get<1>(GetParam()) == Group::Administrative || set.backend() != qel::test::Backend::PostgreSQL)
            return std::nullopt;
        try {
            dm().tbIndivInfo->locate(qel::db::Filter::where(QStringLiteral("Last Name"), qel::db::Op::StartsWith,
                                                            QStringLiteral("a"), qel::db::TextCase::Loose));
        } catch (const qel::db::RightsError& refused) {
            return "the server set's statement reader refuses the name rule's folding (translate) for this group: "
                   + refused.userMessage().toStdString();
        }
        return std::nullopt;
    }

    // The group's login, as the companion programs ask for it.
    static qel::core::LoginCredentials groupLogin()
    {
        Login login;
        switch (std::get<1>(GetParam())) {
        case Group::Administrative: break;
        case Group::FullAccess: login = Treasurer(); break;
        case Group::ReadOnlyFullAccess: login = Reader(); break;
        }
        return {login.name, login.password};
    }

    QString storedText(const QString& sql) { return stored.scalar(sql).toString(); }
    void storedExec(const QString& sql) { stored.exec(sql); }
};

struct NameList {
    const char* name;
    std::function<void(NameListsScenarioTest&)> check;
};

TEST_P(NameListsScenarioTest, ANameTypedPicksThatOneOrNoOneInEveryList)
{
    using T = NameListsScenarioTest;
    if (const auto refused = nameRuleRefused())
        GTEST_SKIP() << *refused;
    // Everyone with a picture, a category to add to, two of one last name in the archive and among
    // the prospects.
    stored.exec(QStringLiteral(R"(UPDATE "Individuals" SET "Pic File" = 'person.jpg')"));
    stored.exec(QStringLiteral(R"(UPDATE "FamilyRecords" SET "Pic File" = 'household.jpg')"));
    stored.exec(QStringLiteral(R"(INSERT INTO "QuickList" ("Indiv ID Num", "QLCat", "QLName") VALUES (1, 'Ushers', 'x'))"));
    stored.exec(QStringLiteral(R"(INSERT INTO "Archive" ("Last Name", "First Name", "Goes By") VALUES (?, ?, ?), (?, ?, ?))"),
                {QStringLiteral("Whitfield"), QStringLiteral("Grace"), QStringLiteral("Grace"), QStringLiteral("Whitfield"),
                 QStringLiteral("Henry"), QStringLiteral("Hank")});
    stored.exec(QStringLiteral(R"(UPDATE "Individuals" SET "Membership Status" = 'Interest File Name' WHERE "Last Name" =
                                  (SELECT "Last Name" FROM "Individuals" GROUP BY "Last Name" HAVING COUNT(*) > 1
                                   ORDER BY "Last Name" LIMIT 1))"));

    const NameList lists[] = {
        {"gift entry",
         [](T& t) {
             t.inWindow(QStringLiteral("conEnterModify"), QStringLiteral("EnterContribsForm"), [&t](QDialog& window) {
                 auto& form = dynamic_cast<TEnterContribsForm&>(window);
                 T::expectPicks(
                     *form.NameSearch,
                     [&] {
                         return form.IsEntering() ? t.dm().tbConRecs->value(QStringLiteral("Indiv ID Num")).toString()
                                                  : QString();
                     },
                     {form.EnterNewButton, form.PledgesButton, form.EnvNumEdit, form.RegularContributorCheck,
                      form.AllContribsList});
             });
         }},
        {"office terms",
         [](T& t) {
             t.inWindow(QStringLiteral("tOfficeTerms"), QStringLiteral("OfficesAndNomComForm"), [&t](QDialog& window) {
                 auto& form = dynamic_cast<TOfficesAndNomComForm&>(window);
                 // "+" starts an office for the person shown.
                 QToolButton* add = form.OffsNav->button(RecordNavigator::nbInsert);
                 T::expectPicks(
                     *form.Names, [&t] { return QString::number(int(t.dm().tbOffices->state())); }, {form.OfficesGrid, add},
                     [add] { QTest::mouseClick(add, Qt::LeftButton); });
                 t.dm().tbOffices->cancel();
             });
         }},
        {"attendance entry",
         [](T& t) {
             t.inWindow(QStringLiteral("aEnterAtt"), QStringLiteral("AttendanceUpdateForm"), [](QDialog& window) {
                 auto& form = dynamic_cast<TAttendanceUpdateForm&>(window);
                 form.DateEdit->setDate(QDate(2009, 6, 7));
                 form.EventCombo->setEditText(QStringLiteral("Worship"));
                 T::expectPicks(*form.Names, [&form] { return form.MarkedIDs().join(QLatin1Char(' ')); }, {form.SaveButton});
             });
         }},
        {"quick list names",
         [](T& t) {
             t.inWindow(QStringLiteral("qAddNames"), QStringLiteral("AddNamesToQLForm"), [&t](QDialog& window) {
                 auto& form = dynamic_cast<TAddNamesToQLForm&>(window);
                 form.NewCatEdit->setText(QStringLiteral("Greeters"));
                 form.AddToQLButtonClick();
                 T::expectPicks(*form.Names(), [&t] {
                     return t.storedText(QStringLiteral(R"(SELECT COUNT(*) FROM "QuickList" WHERE "QLCat" = 'Greeters')"));
                 });
             });
         }},
        {"quick list categories",
         [](T& t) {
             // A person is listed once per category: the sample's lists are emptied, their categories kept.
             t.storedExec(QStringLiteral(R"(UPDATE "QuickList" SET "Indiv ID Num" = 0)"));
             t.inWindow(QStringLiteral("qAddToSeveralCats"), QStringLiteral("QLAddToSeveralCatsForm"), [&t](QDialog& window) {
                 auto& form = dynamic_cast<TQLAddToSeveralCatsForm&>(window);
                 ASSERT_GT(form.CategoryChecks->count(), 0);
                 form.CategoryChecks->item(0)->setCheckState(Qt::Checked);
                 T::expectPicks(*form.Names(), [&t] { return t.storedText(QStringLiteral(R"(SELECT COUNT(*) FROM "QuickList")")); });
             });
         }},
        {"learning by name, by experience and roster",
         [](T& t) {
             t.inWindow(QStringLiteral("tChristianLearning"), QStringLiteral("LearningForm"), [&t](QDialog& window) {
                 auto& form = dynamic_cast<TLearningForm&>(window);
                 QToolButton* add = form.bnNavigator->button(RecordNavigator::nbInsert);
                 T::expectPicks(
                     *form.bnNames, [&t] { return QString::number(int(t.dm().tbLearning->state())); },
                     {form.bnLearningGrid, form.bnCommentsMemo, add, form.bnDeleteTopics},
                     [add] { QTest::mouseClick(add, Qt::LeftButton); });
                 t.dm().tbLearning->cancel();
                 form.LearningNotebook->setCurrentIndex(1);
                 // An experience with topics.
                 for (int experience = 0; experience < form.beExpLookup->count() && form.beTopicLookup->count() == 0;
                      ++experience) {
                     form.beExpLookup->setCurrentIndex(experience);
                     emit form.beExpLookup->activated(experience);
                 }
                 ASSERT_GT(form.beTopicLookup->count(), 0);
                 form.beTopicLookup->setCurrentIndex(0);
                 emit form.beTopicLookup->activated(0);
                 T::expectPicks(*form.beNames, [&form] { return form.beNamesEnteredMemo->toPlainText(); });
                 if (T::picksOnly)
                     return; // a group that may not mark makes no roster to type into
                 // The one before, of the same last name, marked too (a mark moves on to the next
                 // name): the roster holds two of it.
                 QTest::keyClick(form.beNames->SearchEdit(), Qt::Key_Up);
                 QTest::keyClick(form.beNames->SearchEdit(), Qt::Key_Up);
                 QTest::keyClick(form.beNames->SearchEdit(), Qt::Key_Return);
                 form.LearningNotebook->setCurrentIndex(2);
                 form.brExpLookup->setCurrentText(form.beExpLookup->currentText());
                 emit form.brExpLookup->activated(form.brExpLookup->currentIndex());
                 form.brTopicLookup->setCurrentText(form.beTopicLookup->currentText());
                 emit form.brTopicLookup->activated(form.brTopicLookup->currentIndex());
                 form.brGetRosterButton->click();
                 t.prompts.thenAnswer(qel::ui::Answer::Yes); // marks of the topic given before may be replaced
                 T::expectPicks(*form.brRoster, [&form] { return form.brNamesEnteredMemo->toPlainText(); });
             });
         }},
        {"school",
         [](T& t) {
             t.inWindow(QStringLiteral("tSchoolInfo"), QStringLiteral("SchoolInfoForm"), [](QDialog& window) {
                 auto& form = dynamic_cast<TSchoolInfoForm&>(window);
                 form.GradeEdit->setText(QStringLiteral("5"));
                 T::expectPicks(*form.Names, [&form] { return form.LastSavedLabel->text(); },
                                {form.CurrentSchoolLabel, form.CallNameButton});
             });
         }},
        {"add names to a menu field",
         [](T& t) {
             t.inWindow(QStringLiteral("uAddNamesToMenuField"), QStringLiteral("AddNamesToMenuFieldForm"), [](QDialog& window) {
                 auto& form = dynamic_cast<TAddNamesToMenuFieldForm&>(window);
                 ASSERT_GT(form.MenuItemCombo->count(), 0);
                 form.MenuItemCombo->setCurrentIndex(0);
                 T::expectPicks(*form.Names, [&form] { return QString::number(form.CurrentNamesList->count()); });
             });
         }},
        {"pictorial directory households",
         [](T& t) {
             t.inWindow(QStringLiteral("uPicDirDef"), QStringLiteral("PicDirDefForm"), [](QDialog& window) {
                 auto& form = dynamic_cast<TPicDirDefForm&>(window);
                 T::expectPicks(*form.Families, {}, {form.DispImage, form.ClearPictureButton});
             });
         }},
        {"individual pictures",
         [](T& t) {
             t.inWindow(QStringLiteral("uDeleteIndPics"), QStringLiteral("DeleteIndPicsForm"), [](QDialog& window) {
                 auto& form = dynamic_cast<DeletePicturesForm&>(window);
                 T::expectPicks(*form.Names, {}, {form.Picture, form.DeleteOneButton});
             });
         }},
        {"household pictures",
         [](T& t) {
             t.inWindow(QStringLiteral("uDeleteFamPics"), QStringLiteral("DeletePicsForm"), [](QDialog& window) {
                 T::expectPicks(*dynamic_cast<DeletePicturesForm&>(window).Names, {});
             });
         }},
        {"archive",
         [](T& t) {
             t.inLookup(QStringLiteral("cArchiveFile"), QStringLiteral("ArchiveNamesForm"), QStringLiteral("ArchiveLookupForm"),
                        [](QDialog& window) { dynamic_cast<TArchiveNamesForm&>(window).SearchButtonClick(); });
         }},
        {"records window: find individual",
         [](T& t) {
             t.inLookup(QStringLiteral("nEnterModify"), QStringLiteral("EnterModifyNamesForm"),
                        QStringLiteral("IndividualNameLookupForm"),
                        [](QDialog& window) { dynamic_cast<TEnterModifyNamesForm&>(window).FindIndividualButtonClick(); });
         }},
        {"records window: find family",
         [](T& t) {
             t.inLookup(QStringLiteral("nEnterModify"), QStringLiteral("EnterModifyNamesForm"),
                        QStringLiteral("FamilyNameLookupForm"),
                        [](QDialog& window) { dynamic_cast<TEnterModifyNamesForm&>(window).FindFamilyButtonClick(); });
         }},
        {"records window: reassign a name",
         [](T& t) {
             t.inWindow(QStringLiteral("nEnterModify"), QStringLiteral("EnterModifyNamesForm"), [&t](QDialog& window) {
                 t.then(QStringLiteral("ReassignNameForm"), [](QDialog& shown) {
                     shown.show();
                     auto& form = dynamic_cast<TReassignNameForm&>(shown);
                     T::expectPicks(*form.NamesSearch(),
                                    [&form] { return form.MovedIndivID ? QString::number(*form.MovedIndivID) : QString(); });
                     return shown.result();
                 });
                 dynamic_cast<TEnterModifyNamesForm&>(window).ReassignNameClick();
             });
         }},
        {"interest file: find family",
         [](T& t) {
             t.inLookup(QStringLiteral("tInterestFile"), QStringLiteral("InterestFileForm"), QStringLiteral("FamilyNameLookupForm"),
                        [](QDialog& window) { dynamic_cast<TInterestFileForm&>(window).FindFamilyButtonClick(); });
         }},
        {"interest file: find individual",
         [](T& t) {
             t.inLookup(QStringLiteral("tInterestFile"), QStringLiteral("InterestFileForm"),
                        QStringLiteral("IndividualNameLookupForm"),
                        [](QDialog& window) { dynamic_cast<TInterestFileForm&>(window).FindIndividualButtonClick(); });
         }},
        {"names chosen for printing",
         [](T& t) {
             QStringList chosen;
             TSelectIndivsForPrintingForm form(*t.dm().tbIndivInfo, chosen);
             form.show();
             T::expectPicks(*form.Names(), [&chosen] { return chosen.join(QLatin1Char(' ')); });
             form.reject();
         }},
    };
    for (const NameList& list : lists) {
        SCOPED_TRACE(list.name);
        list.check(*this);
    }
}

// The finders of the lookup program and the front desk, each on the program's own connection under
// the group's login, pick as the main program's lists do.
TEST_P(NameListsScenarioTest, TheCompanionsFindersPickThatOneOrNoOne)
{
    if (const auto refused = nameRuleRefused())
        GTEST_SKIP() << *refused;
    struct Companion {
        const char* name;
        std::function<std::unique_ptr<CompanionMainWindow>()> start;
        std::function<void(CompanionMainWindow&)> findFamily;
        std::function<void(CompanionMainWindow&)> findIndividual;
    };
    const Companion companions[] = {
        {"lookup",
         [] {
             auto program = std::make_unique<TLookupMainForm>(nullptr);
             program->SetOpenFinderAtStart(false);
             return std::unique_ptr<CompanionMainWindow>(std::move(program));
         },
         [](CompanionMainWindow& w) { dynamic_cast<TLookupMainForm&>(w).FindFamilyButtonClick(); },
         [](CompanionMainWindow& w) { dynamic_cast<TLookupMainForm&>(w).FindIndividualButtonClick(); }},
        {"front desk", [] { return std::unique_ptr<CompanionMainWindow>(std::make_unique<TFrontDeskMainForm>(nullptr)); },
         [](CompanionMainWindow& w) { dynamic_cast<TFrontDeskMainForm&>(w).FindFamButtonClick(); },
         [](CompanionMainWindow& w) { dynamic_cast<TFrontDeskMainForm&>(w).FindIndButtonClick(); }},
    };
    for (const Companion& companion : companions) {
        SCOPED_TRACE(companion.name);
        const std::unique_ptr<CompanionMainWindow> program = companion.start();
        program->SetProgramEnder([] {});
        program->SetLoginPrompt([] { return std::optional(groupLogin()); });
        program->FormActivate();
        ASSERT_TRUE(program->IsLoggedIn());
        const std::pair<QDialog*, std::function<void(CompanionMainWindow&)>> finders[] = {
            {program->FamilyFinder(), companion.findFamily}, {program->IndividualFinder(), companion.findIndividual}};
        for (const auto& [finder, find] : finders) {
            ASSERT_NE(finder, nullptr);
            SCOPED_TRACE(finder->windowTitle().toStdString());
            bool shown = false;
            then(finder->objectName(), [&shown](QDialog& window) {
                shown = true;
                window.show();
                auto* list = window.findChild<SearchingList*>();
                EXPECT_NE(list, nullptr);
                if (list)
                    expectPicks(*list, [&window] { return QString::number(window.isVisible()) + QString::number(window.result()); });
                return window.result();
            });
            find(*program);
            EXPECT_TRUE(shown) << "the finder did not open";
        }
    }
}

std::string listRunName(const ::testing::TestParamInfo<std::tuple<qel::test::Backend, Group>>& info)
{
    const char* group = "Administrative";
    if (std::get<1>(info.param) == Group::FullAccess)
        group = "FullAccess";
    else if (std::get<1>(info.param) == Group::ReadOnlyFullAccess)
        group = "ReadOnlyFullAccess";
    return std::string(group) + (std::get<0>(info.param) == qel::test::Backend::SQLite ? "_SQLite" : "_PostgreSQL");
}

INSTANTIATE_TEST_SUITE_P(Groups, NameListsScenarioTest,
                         ::testing::Combine(::testing::ValuesIn(qel::test::allBackends()),
                                            ::testing::Values(Group::Administrative, Group::FullAccess,
                                                              Group::ReadOnlyFullAccess)),
                         listRunName);

} // namespace
