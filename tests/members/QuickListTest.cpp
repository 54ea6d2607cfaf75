#include "MembersDataModule.h"

#include "members/quicklist/QuickListRows.h"
#include "members/quicklist/TAddNamesToQLForm.h"
#include "members/quicklist/TListQLCatsForm.h"
#include "members/quicklist/TQLAddToSeveralCatsForm.h"
#include "members/quicklist/TQLIndivNameUtilsForm.h"
#include "members/quicklist/TRenameQLForm.h"
#include "widgets/SearchingList.h"
#include "platform/ui/ModalShow.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTest>

#include <functional>

using namespace qel::core;
using namespace qel::members;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using Kind = ScriptedPrompts::Kind;

namespace {

class QuickListTest : public MembersDataModuleTest {
protected:
    void addRow(qint32 indiv, qint32 familyId, const QString& category, const QString& name)
    {
        db.exec("INSERT INTO \"QuickList\" (\"Indiv ID Num\", \"Family ID Num\", \"QLCat\", \"QLName\") VALUES (?, ?, ?, ?)",
                {indiv, familyId, category, name});
    }
    QStringList namesIn(const QString& category)
    {
        return column("SELECT \"QLName\" FROM \"QuickList\" WHERE \"QLCat\" = ? ORDER BY \"QL ID Num\"", {category});
    }
    // Answers the rename dialog with `name` (OK) when it comes up.
    qel::ui::ModalShowOverride renameWith(const QString& name)
    {
        return qel::ui::ModalShowOverride([name](QDialog& dialog) {
            auto& rename = dynamic_cast<TRenameQLForm&>(dialog);
            rename.NameEdit->setText(name);
            rename.OKButtonClick();
            return dialog.result();
        });
    }
};

TEST_P(QuickListTest, AddingMovesOnToTheNextPersonAndListsAPersonOncePerCategory)
{
    addRow(6, 3, "Choir", "Carter, Helen");
    TAddNamesToQLForm form;
    form.FormShow();
    EXPECT_EQ(form.QLCatsList->count(), 1);
    EXPECT_EQ(QString(Program().CurrentQLCategory), "Choir");
    EXPECT_EQ(form.CategoryNames->model()->rowCount(), 1);
    // Every person of the set, not only one household.
    EXPECT_EQ(person().recordCount(), 6);

    form.NewCatEdit->setText("Men's Group");
    form.AddToQLButtonClick();
    EXPECT_EQ(prompts.lastText(), "You cannot use an apostrophe in a Quick List Category name.");
    form.NewCatEdit->clear();
    form.AddToQLButtonClick();
    EXPECT_EQ(prompts.lastText(), "You cannot leave the New Category Edit box blank!");
    form.NewCatEdit->setText("Callers");
    form.AddToQLButtonClick();
    EXPECT_EQ(QString(Program().CurrentQLCategory), "Callers");

    // Typing finds the person; a click adds them and the list moves on to the next, whom the box
    // names (as the list shows them), selected: a second click (a double click) adds that
    // person, a name typed replaces it.
    QLineEdit* box = form.Names()->SearchEdit();
    QTest::keyClicks(box, "and");
    EXPECT_EQ(box->text(), "and");
    EXPECT_EQ(person().value("Last Name").toString(), "Anderson");
    form.AddNameButtonClick();
    EXPECT_EQ(box->text(), "Anderson, Mary");
    EXPECT_EQ(box->selectedText(), box->text());
    EXPECT_FALSE(form.Names()->MatchesNobody());
    EXPECT_EQ(person().value("Goes By").toString(), "Mary");
    form.AddNameButtonClick();
    EXPECT_EQ(namesIn("Callers"), QStringList({"Anderson, Bob", "Anderson, Mary"}));
    EXPECT_EQ(form.NewNames->count(), 2);
    EXPECT_EQ(box->text(), "Anderson, Tom");
    QTest::keyClicks(box, "carter");
    EXPECT_EQ(box->text(), "carter");
    // The last person: the list cannot move on, and a second click is refused as a repeat.
    form.AddNameButtonClick();
    EXPECT_EQ(box->text(), "Carter, Helen");
    form.AddNameButtonClick();
    EXPECT_EQ(prompts.lastText(), "Helen Carter is already in the quick-list category Callers");
    EXPECT_EQ(namesIn("Callers"), QStringList({"Anderson, Bob", "Anderson, Mary", "Carter, Helen"}));
    EXPECT_EQ(box->text(), "Carter, Helen");

    // The same person again is said and not stored, whatever the category's spelling.
    for (const char* spelling : {"Callers", "CALLERS", "callers "}) {
        Program().CurrentQLCategory = QString::fromLatin1(spelling);
        form.Names()->SearchEdit()->clear();
        QTest::keyClicks(form.Names()->SearchEdit(), "anderson, bob");
        form.AddNameButtonClick();
        EXPECT_EQ(prompts.lastText(), "Bob Anderson is already in the quick-list category " + QString::fromLatin1(spelling).trimmed());
        EXPECT_EQ(count("QuickList", "\"Indiv ID Num\" = 1"), 1);
    }

    form.FormClose();
    EXPECT_FALSE(dm->tbQL->isOpen());
    EXPECT_EQ(person().masterLink()->master, &family());
}

// A person deleted at another desk while chosen here: the refusal names them as the list showed
// them, never "Person 6" nor the neighbour the list reads in their place, and nothing is stored;
// their name stays in the box choosing no one, so that a second click adds no one.
TEST_P(QuickListTest, APersonDeletedAtAnotherDeskIsRefusedByName)
{
    addRow(1, 1, "Callers", "Anderson, Bob");
    const auto deleteAtOtherDesk = [this] {
        qel::db::Connection otherDesk;
        set.open(otherDesk);
        otherDesk.exec("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?", {person().value("Indiv ID Num")});
    };
    const auto refusedTwice = [&](QLPeopleForm& form, const std::function<void()>& add, const char* typed,
                                  const QString& shown, const QString& named) {
        QTest::keyClicks(form.Names()->SearchEdit(), typed);
        ASSERT_EQ(form.Names()->ChosenName(), shown);
        deleteAtOtherDesk();
        add();
        EXPECT_EQ(prompts.lastText(), named + " is no longer on file: deleted at another workstation");
        EXPECT_EQ(form.Names()->SearchEdit()->text(), shown);
        EXPECT_TRUE(form.Names()->MatchesNobody());
        add();
        EXPECT_EQ(namesIn("Callers"), QStringList({"Anderson, Bob"}));
    };
    {
        SCOPED_TRACE("one category");
        TAddNamesToQLForm form;
        form.FormShow();
        refusedTwice(form, [&] { form.AddNameButtonClick(); }, "carter", "Carter, Helen", "Helen Carter");
        form.FormClose();
    }
    {
        SCOPED_TRACE("several categories");
        TQLAddToSeveralCatsForm form;
        form.FormShow();
        form.CategoryChecks->item(0)->setCheckState(Qt::Checked);
        form.cbClearSelections->setChecked(false);
        refusedTwice(form, [&] { form.AddNameButtonClick(); }, "baker, jim", "Baker, Jim", "Jim Baker");
        form.FormClose();
    }
}

TEST_P(QuickListTest, AddingWithoutACategoryAsksForOne)
{
    TAddNamesToQLForm form;
    form.FormShow();
    form.AddNameButtonClick();
    EXPECT_EQ(prompts.lastText(), "You must create a Category first!");
    EXPECT_EQ(count("QuickList"), 0);
}

// Enter after a new category's name pressed "Add name to category", which answered "You must create
// a Category first!"; blanks typed around the name were part of it, and blanks alone made a category.
TEST_P(QuickListTest, EnterInTheNewCategoryBoxAddsTheCategoryWithoutItsBlanks)
{
    TAddNamesToQLForm form;
    form.show();
    form.FormShow();
    QTest::keyClicks(form.NewCatEdit, "   ");
    QTest::keyClick(form.NewCatEdit, Qt::Key_Return);
    EXPECT_EQ(prompts.lastText(), "You cannot leave the New Category Edit box blank!");
    form.NewCatEdit->clear();
    QTest::keyClicks(form.NewCatEdit, "  Bible study ");
    QTest::keyClick(form.NewCatEdit, Qt::Key_Return);
    EXPECT_EQ(prompts.count(Kind::Information), 1);
    EXPECT_EQ(QString(Program().CurrentQLCategory), "Bible study");
    ASSERT_EQ(form.QLCatsList->count(), 1);
    EXPECT_EQ(form.QLCatsList->item(0)->text(), "Bible study");
    EXPECT_EQ(count("QuickList"), 0);
    form.FormClose();
    form.hide();
}

TEST_P(QuickListTest, ApostrophesAreLeftOutOfStoredNames)
{
    EXPECT_EQ(quicklist::NameFor("O'Neil", "Pat"), "ONeil, Pat");
    EXPECT_EQ(quicklist::NameFor(QString(30, 'x'), "Christopher").size(), 40);
}

TEST_P(QuickListTest, SeveralCategoriesAtOnceInListOrder)
{
    addRow(6, 3, "Choir", "Carter, Helen");
    addRow(6, 3, "Bell Ringers", "Carter, Helen");
    TQLAddToSeveralCatsForm form;
    form.FormShow();
    ASSERT_EQ(form.CategoryChecks->count(), 2);
    EXPECT_EQ(form.CategoryChecks->item(0)->text(), "Bell Ringers");
    const QString name = quicklist::NameFor(person().value("Last Name").toString(), person().value("Goes By").toString());
    const qint32 id = person().value("Indiv ID Num").toInt();
    form.AddNameButtonClick(); // nothing ticked: nothing added
    EXPECT_EQ(count("QuickList"), 2);
    form.CategoryChecks->item(0)->setCheckState(Qt::Checked);
    form.CategoryChecks->item(1)->setCheckState(Qt::Checked);
    form.AddNameButtonClick();
    EXPECT_EQ(column("SELECT \"QLCat\" FROM \"QuickList\" WHERE \"Indiv ID Num\" = ? ORDER BY \"QL ID Num\"", {id}),
              QStringList({"Bell Ringers", "Choir"}));
    EXPECT_EQ(namesIn("Choir").last(), name);
    EXPECT_EQ(form.CategoryChecks->item(0)->checkState(), Qt::Unchecked); // cleared after the add
    EXPECT_EQ(form.PersonCategories->model()->rowCount(), 2);
    form.FormClose();
}

TEST_P(QuickListTest, MaintenanceCountsReplicatesRenamesAndErases)
{
    for (int i = 1; i <= 5; ++i)
        addRow(i, 1, "Choir", QStringLiteral("Name %1").arg(i));
    for (int i = 1; i <= 3; ++i)
        addRow(i, 1, "Ushers", QStringLiteral("Usher %1").arg(i));
    TListQLCatsForm form;
    form.FormShow();
    ASSERT_EQ(form.CurrentCategory(), "Choir");
    EXPECT_EQ(form.NumInCat->text(), "5");

    // Replicating five rows into a category of three adds the two it lacks, and names the rest.
    {
        const auto answer = renameWith("Ushers");
        form.ReplicateCategoryClick();
    }
    EXPECT_EQ(count("QuickList", "\"QLCat\" = 'Ushers'"), 5);
    EXPECT_EQ(count("QuickList", "\"QLCat\" = 'Choir'"), 5);
    EXPECT_EQ(prompts.lastText(), "These names were already in Ushers and are listed there once:\rName 1\rName 2\rName 3");

    // Renaming moves every row; a name with an apostrophe is stored and filters as typed.
    {
        const auto answer = renameWith("Pastor's Helpers");
        form.RenameCategoryClick();
    }
    EXPECT_EQ(count("QuickList", "\"QLCat\" = 'Choir'"), 0);
    EXPECT_EQ(namesIn("Pastor's Helpers").size(), 5);
    ASSERT_EQ(form.CurrentCategory(), "Pastor's Helpers");
    EXPECT_EQ(form.NumInCat->text(), "5");

    // An empty name renames nothing.
    {
        const auto answer = renameWith("");
        form.RenameCategoryClick();
    }
    EXPECT_EQ(prompts.lastText(), "You left the Name Edit box blank!");
    EXPECT_EQ(namesIn("Pastor's Helpers").size(), 5);
    // Blanks alone are no name either; blanks around one are no part of it.
    {
        const auto answer = renameWith("   ");
        form.RenameCategoryClick();
    }
    EXPECT_EQ(namesIn("Pastor's Helpers").size(), 5);
    {
        const auto answer = renameWith("  Helpers ");
        form.RenameCategoryClick();
    }
    EXPECT_EQ(namesIn("Helpers").size(), 5);
    ASSERT_EQ(form.CurrentCategory(), "Helpers");
    {
        const auto answer = renameWith("Pastor's Helpers");
        form.RenameCategoryClick();
    }
    EXPECT_EQ(namesIn("Pastor's Helpers").size(), 5);

    // Deleting a name asks first.
    prompts.thenAnswer(Answer::No, "Delete ");
    form.DeleteNameButtonClick();
    EXPECT_EQ(namesIn("Pastor's Helpers").size(), 5);
    prompts.thenAnswer(Answer::Yes, "Delete ");
    form.DeleteNameButtonClick();
    EXPECT_EQ(namesIn("Pastor's Helpers").size(), 4);
    EXPECT_EQ(form.NumInCat->text(), "4");

    // Erasing the category removes it from the list.
    prompts.thenAnswer(Answer::Yes, "Are you sure?");
    form.EraseCategoryClick();
    EXPECT_EQ(form.QLCatsList->count(), 1);
    EXPECT_EQ(form.CurrentCategory(), "Ushers");
    prompts.thenAnswer(Answer::Yes, "Are you sure?");
    form.EraseCategoryClick();
    EXPECT_EQ(form.QLCatsList->count(), 0);
    EXPECT_EQ(form.NumInCat->text(), "0"); // an empty list counts none
    EXPECT_EQ(count("QuickList"), 0);
    form.FormClose();
    EXPECT_FALSE(dm->tbQL->isOpen());
}

TEST_P(QuickListTest, CleanKeepsApostrophesAndEmptyLastNamesAndAsksFirst)
{
    db.exec("UPDATE \"Individuals\" SET \"Last Name\" = ? WHERE \"Indiv ID Num\" = 4", {QStringLiteral("O'Neil")});
    db.exec("UPDATE \"Individuals\" SET \"Last Name\" = '' WHERE \"Indiv ID Num\" = 6");
    addRow(4, 2, "Choir", quicklist::NameFor("O'Neil", "Sue"));  // kept: ONeil, Sue
    addRow(6, 3, "Choir", quicklist::NameFor("", "Helen"));      // kept: an empty last name
    addRow(1, 1, "Choir", "Anderson, Bob");                       // kept
    addRow(5, 2, "Choir", "Smith, Jim");                          // last name changed: removed
    addRow(99, 9, "Choir", "Gone, Away");                         // person deleted: removed
    TQLIndivNameUtilsForm form;
    form.FormShow();
    EXPECT_EQ(form.NamesList->count(), 5);

    prompts.thenAnswer(Answer::No, "2 Quick List row(s)");
    form.CleanQuickListClick();
    EXPECT_EQ(count("QuickList"), 5);
    prompts.thenAnswer(Answer::Yes, "2 Quick List row(s)");
    form.CleanQuickListClick();
    EXPECT_EQ(column("SELECT \"QLName\" FROM \"QuickList\" ORDER BY \"QL ID Num\""),
              QStringList({"ONeil, Sue", ", Helen", "Anderson, Bob"}));
    EXPECT_EQ(form.NamesList->count(), 3);

    form.CleanQuickListClick();
    EXPECT_EQ(prompts.shown().back().kind, Kind::Information);
    form.FormClose();
}

TEST_P(QuickListTest, NameUtilitiesRemoveByCategoryAfterAsking)
{
    addRow(1, 1, "Choir", "Anderson, Bob");
    addRow(1, 1, "Ushers", "Anderson, Bob");
    addRow(1, 1, "Callers", "Anderson, Bob");
    addRow(2, 1, "Choir", "Anderson, Mary");
    TQLIndivNameUtilsForm form;
    form.FormShow();
    ASSERT_EQ(form.CurrentName(), "Anderson, Bob");
    ASSERT_EQ(form.QLCatsList->count(), 3);
    for (int i = 0; i < form.QLCatsList->count(); ++i)
        form.QLCatsList->item(i)->setSelected(form.QLCatsList->item(i)->text() != "Ushers");
    prompts.thenAnswer(Answer::Yes, "Are you sure? This is permanent!");
    form.RemoveFromSelectedClick();
    EXPECT_EQ(column("SELECT \"QLCat\" FROM \"QuickList\" WHERE \"QLName\" = 'Anderson, Bob'"), QStringList({"Ushers"}));
    EXPECT_EQ(form.QLCatsList->count(), 1);

    prompts.thenAnswer(Answer::Yes, "Are you sure? This is permanent!");
    form.RemoveFromAllClick();
    EXPECT_EQ(column("SELECT \"QLName\" FROM \"QuickList\""), QStringList({"Anderson, Mary"}));
    EXPECT_EQ(form.CurrentName(), "Anderson, Mary");
    form.FormClose();
}


QEL_ON_EVERY_BACKEND(QuickListTest);

} // namespace
