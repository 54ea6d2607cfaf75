#include "OfficesSet.h"

#include "modules/offices/TAddNamesToMenuFieldForm.h"
#include "members/widgets/SearchingList.h"
#include "platform/db/Table.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

using namespace qel::core;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using Kind = ScriptedPrompts::Kind;
using Form = TAddNamesToMenuFieldForm;

namespace {

class AddNamesToMenuFieldTest : public OfficesSetTest {
protected:
    void SetUp() override
    {
        OfficesSetTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TalentsList = {QStringLiteral("Piano"), QStringLiteral("Choir")};
    }
    void TearDown() override
    {
        TalentsList.clear();
        OfficesSetTest::TearDown();
    }

    std::unique_ptr<Form> window()
    {
        auto form = std::make_unique<Form>(db);
        form->FormShow();
        return form;
    }

    void chooseItem(Form& form, Form::Menu menu, const QString& item)
    {
        form.ChooseMenu(menu);
        form.MenuItemCombo->setCurrentIndex(form.MenuItemCombo->findText(item));
        form.MenuItemComboChange();
    }

    QStringList lines(Form& form)
    {
        QStringList texts;
        for (int i = 0; i < form.CurrentNamesList->count(); ++i)
            texts << form.CurrentNamesList->item(i)->text();
        return texts;
    }

    void addPerson(Form& form, const QString& typed)
    {
        form.Names->Search(typed);
        form.AddNameButtonClick();
    }

    void removeLine(Form& form, int line)
    {
        form.CurrentNamesList->setCurrentRow(line);
        prompts.thenAnswer(Answer::Yes, QStringLiteral("Delete this name from the list\rof names for this menu item?"));
        form.RemoveSelectedHolder();
    }
};

TEST_P(AddNamesToMenuFieldTest, HoldersInTheirOrdersAndAddedPeople)
{
    addOffice(5, QStringLiteral("St. Mary's Guild"));
    addOffice(4, QStringLiteral("St. Mary's Guild"));
    auto form = window();

    form->AddNameButtonClick();
    EXPECT_EQ(prompts.lastText(), "You have not selected a menu item yet!");

    // Offices: last name, then Goes By; an apostrophe in the item is only a value.
    chooseItem(*form, Form::mnOffices, QStringLiteral("St. Mary's Guild"));
    EXPECT_EQ(lines(*form), (QStringList{"Baker, Jim", "Baker, Sue"}));
    addPerson(*form, QStringLiteral("Carter"));
    addPerson(*form, QStringLiteral("Carter")); // twice gives two rows and two lines
    EXPECT_EQ(count("Offices", "\"Indiv ID Num\" = 6 AND \"Office\" = ?", {QStringLiteral("St. Mary's Guild")}), 2);
    EXPECT_EQ(lines(*form), (QStringList{"Baker, Jim", "Baker, Sue", "Carter, Helen", "Carter, Helen"}));
    EXPECT_TRUE(form->Names->SearchEdit()->text().isEmpty());

    // Talents: by last name only.
    chooseItem(*form, Form::mnTalents, QStringLiteral("Choir"));
    EXPECT_EQ(lines(*form), QStringList{"Anderson, Mary"});
    addPerson(*form, QStringLiteral("Anderson"));
    EXPECT_EQ(count("Talents", "\"Talent\" = 'Choir'"), 2);
    EXPECT_EQ(prompts.count(Kind::Error), 0);
}

TEST_P(AddNamesToMenuFieldTest, RemovalDeletesExactlyTheRowOfItsLine)
{
    // An office row and a talent row with the same key.
    const qint32 elder = stored("SELECT \"Offices ID Num\" FROM \"Offices\" WHERE \"Office\" = 'Elder'").toInt();
    while (insert("Talents", "Talents ID Num", {{"Indiv ID Num", 5}, {"Talent", QStringLiteral("Choir")}}) < elder) {
    }
    const int talents = count("Talents");
    auto form = window();
    chooseItem(*form, Form::mnOffices, QStringLiteral("Elder"));
    ASSERT_EQ(lines(*form), QStringList{"Anderson, Bob"});

    // Another list is chosen; the holders of the Elder office stay on screen.
    form->ChooseMenu(Form::mnTalents);
    removeLine(*form, 0);
    EXPECT_EQ(count("Offices", "\"Office\" = 'Elder'"), 0);
    EXPECT_EQ(count("Talents"), talents);
    EXPECT_TRUE(lines(*form).isEmpty());

    // No line selected: a message, nothing removed.
    form->CurrentNamesList->clearSelection();
    form->RemoveSelectedHolder();
    EXPECT_EQ(prompts.lastText(), "You must click on a name first and then\rright click on the name to delete it.");
}

TEST_P(AddNamesToMenuFieldTest, ThePeopleTableIsLeftAsItWasFound)
{
    goToPerson(2, 5);
    {
        auto form = window();
        EXPECT_FALSE(person().masterLink().has_value());
        chooseItem(*form, Form::mnOffices, QStringLiteral("Elder"));
        addPerson(*form, QStringLiteral("Carter"));
        EXPECT_TRUE(form->FormClose());
    }
    ASSERT_TRUE(person().masterLink().has_value());
    EXPECT_EQ(person().indexName().toLower(), QStringLiteral("family id rank order"));
    EXPECT_EQ(person().value("Indiv ID Num").toInt(), 5);
}

} // namespace

QEL_ON_EVERY_BACKEND(AddNamesToMenuFieldTest);
