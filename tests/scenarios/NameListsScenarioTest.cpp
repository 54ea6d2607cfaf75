// Every list of people or households a name is typed into, in the windows of the main program and
// the finders of the lookup program and the front desk: the whole name of a person who is not the
// first of that last name (a household's whole name) picks that one, and Enter acts on that one; a
// name of nobody picks no one, and Enter acts on no one.
// So for the administrators and every group of restricted rights the set's dictionary holds, each
// in the windows it may open, on a local set and on a set on a server reached through the users'
// own logins, whose rights the server keeps. A look-up the server refuses picks no one and says so.

#include "ProgramScenario.h"
#include "TypedNames.h"

#include "attendance/entry/TAttendanceUpdateForm.h"
#include "companions/CompanionMainWindow.h"
#include "companions/frontdesk/TFrontDeskMainForm.h"
#include "companions/lookup/TLookupMainForm.h"
#include "contributions/entry/TEnterContribsForm.h"
#include "core/users/DataSetUsers.h"
#include "core/users/GroupRights.h"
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
#include "platform/db/Dialect.h"
#include "platform/db/ServerRoles.h"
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
#include <QMap>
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

class NameListsScenarioTest : public ProgramScenario, public ::testing::WithParamInterface<qel::test::Backend> {
public:
    NameListsScenarioTest() : ProgramScenario(GetParam(), ServerLogin::UsersOwn) { onlyWindowsTheGroupOpens = true; }

    // The groups to log in as: the administrators, then each group of the set's dictionary whose
    // rights are restricted.
    QStringList groupsToTry()
    {
        QStringList groups{QStringLiteral("Administrative")};
        for (const QString& group : qel::core::DataSetUsers(stored).groups())
            if (!qel::core::MayChangeEverything(qel::core::RightsOfGroup(group)))
                groups << group;
        return groups;
    }

    // The login of a user of `group` (the secretary for the administrators), made when first asked.
    Login loginOf(const QString& group)
    {
        if (group == QLatin1String("Administrative"))
            return Login{};
        if (!logins_.contains(group)) {
            const Login made{QStringLiteral("user %1").arg(logins_.size() + 1), QStringLiteral("word %1").arg(logins_.size() + 1)};
            qel::core::DataSetUsers users(stored);
            users.addUser(made.name, made.password, group);
            // As if they had logged in once and chosen it: no question about a new password.
            users.chooseOwnPassword(made.name, made.password);
            logins_.insert(group, made);
        }
        return logins_.value(group);
    }

    // Logs the main program in again as a user of `group`.
    void logInAsGroup(const QString& group)
    {
        login_ = loginOf(group);
        logInAgainAs(login_);
        picksOnly = !qel::core::RightsOfGroup(group).mayChange;
        ++round;
    }

    // Each group's round marks and adds on a day and in a category of its own: a second mark of one
    // person for one day, or a second listing in one category, is refused.
    static inline int round = 0;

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
        const bool enter = !act;
        if (enter)
            act = [&list] { QTest::keyClick(list.SearchEdit(), Qt::Key_Return); };
        if (keysRound) {
            expectKeys(list, acted, act);
            return;
        }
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

        // After Enter on no one the name is selected: the name typed next replaces it.
        if (enter)
            EXPECT_EQ(list.SearchEdit()->selectedText(), list.SearchEdit()->text()) << qPrintable(target->nobody);
        else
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

    // The round of the keys that move a list rather than the names typed.
    static inline bool keysRound = false;

    // With a person (a household) chosen, each key the box gives the list, and letters typed in the
    // grid: the box then names the row the list chose, the one Enter acts on (End and Enter: that
    // one acted on). With a name of nobody, no key makes Enter act on anyone.
    static void expectKeys(SearchingList& list, const Acted& acted, const std::function<void()>& act)
    {
        const Dataset& rows = *list.NamesList()->dataset();
        const bool households = rows.fieldIndex(QStringLiteral("Family Name")) && !rows.fieldIndex(QStringLiteral("Last Name"));
        const std::optional<Target> target = households ? household(rows) : personNotFirst(rows);
        ASSERT_TRUE(target) << "nobody to type in the list";
        const auto typeName = [&list](const QString& text) {
            list.SearchEdit()->clear();
            list.FocusSearch();
            QTest::keyClicks(list.SearchEdit(), text);
        };
        const struct {
            const char* name;
            std::function<void()> press;
        } keys[] = {
            {"End", [&] { QTest::keyClick(list.SearchEdit(), Qt::Key_End); }},
            {"Home", [&] { QTest::keyClick(list.SearchEdit(), Qt::Key_Home); }},
            {"Page Down", [&] { QTest::keyClick(list.SearchEdit(), Qt::Key_PageDown); }},
            {"Page Up", [&] { QTest::keyClick(list.SearchEdit(), Qt::Key_PageUp); }},
            {"Down", [&] { QTest::keyClick(list.SearchEdit(), Qt::Key_Down); }},
            {"Up", [&] { QTest::keyClick(list.SearchEdit(), Qt::Key_Up); }},
            {"type-ahead", [&] {
                 const QString letters = target->typed.left(3);
                 QTest::keyClick(list.NamesList(), letters.at(0).toLatin1());
                 QTest::keyClicks(list.SearchEdit(), letters.mid(1));
             }},
        };
        for (const auto& key : keys) {
            SCOPED_TRACE(key.name);
            typeName(target->typed);
            ASSERT_FALSE(list.MatchesNobody());
            key.press();
            EXPECT_FALSE(list.MatchesNobody());
            ASSERT_TRUE(rows.hasRecord());
            // The text names the row chosen: typed again, it chooses that one (or a namesake).
            const QString named = list.ChosenName().toUpper();
            list.Search(list.SearchEdit()->text());
            EXPECT_FALSE(list.MatchesNobody()) << qPrintable(list.SearchEdit()->text());
            EXPECT_EQ(list.ChosenName().toUpper(), named) << qPrintable(list.SearchEdit()->text());
        }
        for (const auto& key : keys) {
            SCOPED_TRACE(key.name);
            typeName(target->nobody);
            ASSERT_TRUE(list.MatchesNobody());
            const QString before = acted ? acted() : QString();
            key.press();
            if (QString(key.name) != QLatin1String("type-ahead")) {
                EXPECT_TRUE(list.MatchesNobody()) << "a key chose someone for " << qPrintable(target->nobody);
                EXPECT_FALSE(list.NamesList()->selectionModel()->hasSelection());
            }
            if (list.MatchesNobody() && acted) {
                act();
                EXPECT_EQ(acted(), before) << "Enter acted on someone for a name of nobody";
            }
        }
        // The name typed, End, then Enter: the last row, which the box names, is acted on.
        if (acted && !picksOnly) {
            typeName(target->typed);
            QTest::keyClick(list.SearchEdit(), Qt::Key_End);
            const QString before = acted();
            act();
            EXPECT_NE(acted(), before) << "End, then Enter acted on no one";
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

    // The group's login, as the companion programs ask for it.
    qel::core::LoginCredentials groupLogin() const { return {login_.name, login_.password}; }

    QString storedText(const QString& sql) { return stored.scalar(sql).toString(); }
    void storedExec(const QString& sql) { stored.exec(sql); }

    // Everyone with a picture, a category to add to, two of one last name in the archive and among
    // the prospects; the last mark of learning the sample holds.
    void giveTheListsWhatTheyShow()
    {
        stored.exec(QStringLiteral(R"(UPDATE "Individuals" SET "Pic File" = 'person.jpg')"));
        stored.exec(QStringLiteral(R"(UPDATE "FamilyRecords" SET "Pic File" = 'household.jpg')"));
        stored.exec(QStringLiteral(R"(INSERT INTO "QuickList" ("Indiv ID Num", "QLCat", "QLName") VALUES (1, 'Ushers', 'x'))"));
        stored.exec(QStringLiteral(R"(INSERT INTO "Archive" ("Last Name", "First Name", "Goes By") VALUES (?, ?, ?), (?, ?, ?))"),
                    {QStringLiteral("Whitfield"), QStringLiteral("Grace"), QStringLiteral("Grace"), QStringLiteral("Whitfield"),
                     QStringLiteral("Henry"), QStringLiteral("Hank")});
        stored.exec(QStringLiteral(R"(UPDATE "Individuals" SET "Membership Status" = 'Interest File Name' WHERE "Last Name" =
                                      (SELECT "Last Name" FROM "Individuals" GROUP BY "Last Name" HAVING COUNT(*) > 1
                                       ORDER BY "Last Name" LIMIT 1))"));
        lastSampleMark = stored.scalar(QStringLiteral(R"(SELECT MAX("CL ID Num") FROM "Learning")")).toLongLong();
    }

    // The lists of the main program, and the companions' finders, as the group logged in.
    void checkMainProgramsLists();
    void checkCompanionsFinders();
    void checkARefusedLookUpPicksNoOne(const QString& group);

    Login login_;
    // The last mark of learning the sample holds.
    qint64 lastSampleMark = 0;

private:
    QMap<QString, Login> logins_;
};

struct NameList {
    const char* name;
    std::function<void(NameListsScenarioTest&)> check;
};

void NameListsScenarioTest::checkMainProgramsLists()
{
    using T = NameListsScenarioTest;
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
                 // The office's list that "+" dropped down is given up, then the new office.
                 for (QComboBox* list : form.OfficesGrid->viewport()->findChildren<QComboBox*>())
                     if (list->isVisible())
                         QTest::keyClick(list, Qt::Key_Escape);
                 form.OffsNav->BtnClick(RecordNavigator::nbCancel);
             });
         }},
        {"attendance entry",
         [](T& t) {
             t.inWindow(QStringLiteral("aEnterAtt"), QStringLiteral("AttendanceUpdateForm"), [](QDialog& window) {
                 auto& form = dynamic_cast<TAttendanceUpdateForm&>(window);
                 form.DateEdit->setDate(QDate(2009, 6, 7).addDays(7 * T::round));
                 form.EventCombo->setEditText(QStringLiteral("Worship"));
                 T::expectPicks(*form.Names, [&form] { return form.MarkedIDs().join(QLatin1Char(' ')); }, {form.SaveButton});
             });
         }},
        {"quick list names",
         [](T& t) {
             t.inWindow(QStringLiteral("qAddNames"), QStringLiteral("AddNamesToQLForm"), [&t](QDialog& window) {
                 auto& form = dynamic_cast<TAddNamesToQLForm&>(window);
                 const QString category = QStringLiteral("Greeters %1").arg(T::round);
                 form.NewCatEdit->setText(category);
                 form.AddToQLButtonClick();
                 T::expectPicks(*form.Names(), [&t, category] {
                     return t.stored.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "QuickList" WHERE "QLCat" = ?)"), {category})
                         .toString();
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
             // A person is marked once per experience and topic: the marks of a round before go.
             t.stored.exec(QStringLiteral(R"(DELETE FROM "Learning" WHERE "CL ID Num" > ?)"), {t.lastSampleMark});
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
                 if (T::picksOnly || T::keysRound)
                     return; // a group that may not mark makes no roster to type into, nor one mark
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
void NameListsScenarioTest::checkCompanionsFinders()
{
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
        program->SetLoginPrompt([this] { return std::optional(groupLogin()); });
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

// The server refuses the group's reading of the people while gift entry is open: the whole name
// typed picks no one, Enter starts no gift, and the user is told why in the box typing cannot answer.
void NameListsScenarioTest::checkARefusedLookUpPicksNoOne(const QString& group)
{
    const QString role = qel::db::Dialect::quote(qel::db::ServerRoles(stored).groupRole(group));
    inWindow(QStringLiteral("conEnterModify"), QStringLiteral("EnterContribsForm"), [&](QDialog& window) {
        auto& form = dynamic_cast<TEnterContribsForm&>(window);
        SearchingList& list = *form.NameSearch;
        const std::optional<Target> target = personNotFirst(*list.NamesList()->dataset());
        ASSERT_TRUE(target);
        const std::size_t saidBefore = prompts.shown().size();
        stored.exec(QStringLiteral(R"(REVOKE SELECT ON "Individuals" FROM )") + role);
        list.SearchEdit()->clear();
        list.FocusSearch();
        QTest::keyClicks(list.SearchEdit(), target->typed);
        QTest::keyClick(list.SearchEdit(), Qt::Key_Return);
        stored.exec(QStringLiteral(R"(GRANT SELECT ON "Individuals" TO )") + role);

        EXPECT_TRUE(list.MatchesNobody());
        EXPECT_FALSE(list.NamesList()->selectionModel()->hasSelection());
        EXPECT_FALSE(form.IsEntering()) << "a gift begun on the row the list stood on";
        EXPECT_FALSE(form.EnterNewButton->isEnabled());
        ASSERT_GT(prompts.shown().size(), saidBefore) << "the refusal was not said";
        const auto& told = prompts.shown().back();
        EXPECT_TRUE(told.refusal);
        EXPECT_TRUE(told.text.contains(QStringLiteral("could not be looked up, so no one is chosen")))
            << told.text.toStdString();
    });
}

TEST_P(NameListsScenarioTest, ANameTypedPicksThatOneOrNoOneInEveryListAsEveryGroup)
{
    giveTheListsWhatTheyShow();
    if (GetParam() == qel::test::Backend::PostgreSQL)
        ASSERT_TRUE(qel::core::SetDatabase::UserLoginServer(set.dictionaryPath(), set.serverConnection()))
            << "the secretary's login changed the set over to the users' own logins";
    const QStringList groups = groupsToTry();
    for (const QString& group : groups) {
        SCOPED_TRACE(group.toStdString());
        logInAsGroup(group);
        if (HasFatalFailure())
            return;
        checkMainProgramsLists();
        if (group == QLatin1String("Full Access") && GetParam() == qel::test::Backend::PostgreSQL)
            checkARefusedLookUpPicksNoOne(group);
    }
    // The companions last: each is a program of its own, which takes the program's state over.
    for (const QString& group : groups) {
        SCOPED_TRACE(group.toStdString());
        login_ = loginOf(group);
        checkCompanionsFinders();
    }
}

// Whatever moves a list's choice, the box names the row chosen, and Enter acts on that one; with a
// name of nobody no key makes Enter act on anyone. In every list of the main program, as an
// administrator.
TEST_P(NameListsScenarioTest, TheBoxNamesWhomTheKeysChoseInEveryList)
{
    giveTheListsWhatTheyShow();
    logInAsGroup(QStringLiteral("Administrative"));
    keysRound = true;
    checkMainProgramsLists();
    keysRound = false;
}

INSTANTIATE_TEST_SUITE_P(Groups, NameListsScenarioTest, ::testing::ValuesIn(qel::test::allBackends()),
                         qel::test::backendName);

} // namespace
