#pragma once

// Checks of the household pages both household windows share, run on either window.

#include "core/settings/TPreferences.h"
#include "members/householdpages/FamilyPageBoxes.h"
#include "members/householdpages/HouseholdEntryRules.h"
#include "widgets/RecordNavigator.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "support/ScriptedPrompts.h"
#include "support/StoredMembers.h"
#include "support/Typing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

// On the second tab, the person's names emptied and the question to save them anyway answered
// No: moving to the third tab is refused and the tab bar comes back to the second tab, its
// person still shown and still being edited.
inline void ExpectARefusedChangeKeepsItsTab(qel::members::FamilyPageBoxes& form, qel::db::Table& person,
                                            qel::test::ScriptedPrompts& prompts)
{
    form.NamePages->setCurrentIndex(1);
    const qint64 shown = person.value("Indiv ID Num").toLongLong();
    person.edit();
    person.setValue("First Name", QString());
    person.setValue("Last Name", QString());
    prompts.thenAnswer(qel::ui::Answer::No, "neither a first nor a last name");
    form.NamePages->setCurrentIndex(2);
    EXPECT_EQ(form.NamePages->currentIndex(), 1);
    EXPECT_EQ(person.value("Indiv ID Num").toLongLong(), shown);
    EXPECT_TRUE(person.isEditing());
    person.cancel();
}

// The boxes of either window given the area-code prefix on entering, emptied first: a whole number
// typed or pasted after the prefix takes its place, a local number keeps it, a domestic number is
// kept in the program's form and any other whole, and a paste too long for the box is refused aloud
// with none of it kept.
inline void ExpectAWholeNumberAfterThePrefixTakesItsPlace(qel::members::FamilyPageBoxes& form, qel::db::Table& family,
                                                          qel::db::Table& person, qel::test::ScriptedPrompts& prompts)
{
    using Kind = qel::test::ScriptedPrompts::Kind;
    qel::core::Program().GlobalPreferences.setDefaultAreaCode("217");
    const struct {
        QLineEdit* box;
        qel::db::Table* table;
        const char* field;
        bool pasted;
        QString text;
        QString stored;
        QString refusal; // the error shown, if any
    } cases[] = {
        {form.HomePhoneEdit, &family, "Home Phone", false, "217-555-9876", "217-555-9876", {}},
        {form.HomePhoneEdit, &family, "Home Phone", true, "2175559876", "217-555-9876", {}},
        {form.CellEdit, &person, "Cell", false, "5559876", "217-555-9876", {}},
        {form.CellEdit, &person, "Cell", true, "217.555.9876", "217-555-9876", {}},
        {form.HomePhoneEdit, &family, "Home Phone", true, "(217) 555-9876 x22", "217-555-9876 x22", {}},
        {form.HomePhoneEdit, &family, "Home Phone", false, "+44 20 7946 0958", "+44 20 7946 0958", {}},
        {form.HomePhoneEdit, &family, "Home Phone", true, "+44 20 7946 0958 ext 22", "+44 20 7946 0958 x22", {}},
        {form.HomePhoneEdit, &family, "Home Phone", true, "+44 20 7946 0958 ext 223", "",
         "'+44 20 7946 0958 ext 223' does not fit in the phone box: it is stored as '+44 20 7946 0958 x223', and the "
         "box holds at most 20 characters.\r"
         "The box stays empty unless you mend it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.box->objectName() + (c.pasted ? " pasted " : " typed ") + c.text));
        c.box->selectAll();
        QTest::keyClick(c.box, Qt::Key_Delete);
        qel::test::focusIn(c.box);
        ASSERT_EQ(c.box->text(), "217-");
        const int errors = prompts.count(Kind::Error);
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(c.text);
            QTest::keyClick(c.box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(c.box, c.text);
        }
        qel::test::focusOut(c.box);
        EXPECT_EQ(c.table->value(c.field).toString(), c.stored);
        EXPECT_EQ(prompts.count(Kind::Error), errors + (c.refusal.isEmpty() ? 0 : 1));
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(prompts.lastText(), c.refusal);
        }
    }
}

// Family Status and Gender, on whichever row the window keeps them (holder): a typed beginning or
// another case of an item is kept as the item, an empty box stays empty, and any other text is
// refused with the list, the box and the row keeping what they had. A stored text from before is
// left alone when the box is only passed through.
inline void ExpectFamilyStatusAndGenderTakeOnlyTheirItems(qel::members::FamilyPageBoxes& form, qel::db::Table& holder,
                                                          qel::test::ScriptedPrompts& prompts)
{
    using Kind = qel::test::ScriptedPrompts::Kind;
    const QString statusRefusal = "\" is not a Family Status.\rChoose one of: Husband, Wife, Single Adult, Single "
                                  "Parent, Minor Child, Adult Child, Other Dependant, Independent Minor, Partner, "
                                  "Organization.";
    const QString genderRefusal = "\" is not a Gender.\rChoose one of: Undefined, Male, Female, Unknown.";
    const struct {
        QComboBox* box;
        const char* field;
        QString typed;
        QString stored; // afterwards
        QString refusal; // the refusal shown, if any
    } cases[] = {
        {form.FamilyStatusCombo, "Family Status", "wife", "Wife", {}},
        {form.FamilyStatusCombo, "Family Status", "Single P", "Single Parent", {}},
        {form.FamilyStatusCombo, "Family Status", "Hubby", "Single Parent", "\"Hubby" + statusRefusal},
        {form.FamilyStatusCombo, "Family Status", "", "", {}},
        {form.GenderCombo, "Gender", "fem", "Female", {}},
        {form.GenderCombo, "Gender", "F", "Female", {}},
        {form.GenderCombo, "Gender", "Woman", "Female", "\"Woman" + genderRefusal},
        {form.GenderCombo, "Gender", "unknown", "Unknown", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(QStringLiteral("%1 typed '%2'").arg(c.field, c.typed)));
        const auto refusals = [&prompts] {
            const auto errors = prompts.shown(Kind::Error);
            return std::count_if(errors.begin(), errors.end(), [](const auto& shown) { return shown.refusal; });
        };
        const auto before = refusals();
        qel::test::focusIn(c.box);
        c.box->lineEdit()->selectAll();
        if (c.typed.isEmpty())
            QTest::keyClick(c.box->lineEdit(), Qt::Key_Delete);
        else
            QTest::keyClicks(c.box->lineEdit(), c.typed);
        qel::test::focusOut(c.box);
        QCoreApplication::processEvents();
        EXPECT_EQ(holder.value(c.field).toString(), c.stored);
        EXPECT_EQ(c.box->currentText(), c.stored);
        EXPECT_EQ(refusals(), before + (c.refusal.isEmpty() ? 0 : 1));
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(prompts.lastText(), c.refusal);
        }
    }
    holder.setValue("Gender", "Unknown/Un");
    qel::test::focusIn(form.GenderCombo);
    qel::test::focusOut(form.GenderCombo);
    QCoreApplication::processEvents();
    EXPECT_EQ(holder.value("Gender").toString(), "Unknown/Un");
    holder.cancel();
}

// A way of moving a household window to another household, named for the failure message.
struct HouseholdMove {
    const char* road;
    std::function<void()> move;
};

// After each move: the tabs read the stored "Goes By" of the household's members in rank order,
// each tab shows its own member, and a middle name typed under the second tab is stored on that
// member once the first tab is chosen again. `moves` name at least one household of two members.
inline void ExpectEachMoveShowsItsHouseholdsMembers(qel::members::FamilyPageBoxes& form, qel::db::Table& family,
                                                    qel::db::Table& person, qel::db::Connection& db,
                                                    const std::vector<HouseholdMove>& moves)
{
    int typed = 0;
    for (const HouseholdMove& move : moves) {
        SCOPED_TRACE(move.road);
        move.move();
        const QVariant familyId = family.value("Family ID Num");
        const QList<qel::test::StoredMember> members = qel::test::storedMembers(db, familyId);
        ASSERT_EQ(qel::test::tabCaptions(*form.NamePages), qel::test::goesByOf(members)) << "family " << familyId.toLongLong();
        if (members.isEmpty())
            continue; // a household without members shows no tab
        // The tab chosen shows its own member (the first, or the person found).
        ASSERT_GE(form.NamePages->currentIndex(), 0);
        EXPECT_EQ(person.value("Indiv ID Num").toLongLong(), members[form.NamePages->currentIndex()].id);
        for (int tab = int(members.size()) - 1; tab >= 0; --tab) {
            form.NamePages->setCurrentIndex(tab);
            EXPECT_EQ(person.value("Indiv ID Num").toLongLong(), members[tab].id) << "tab " << tab;
            EXPECT_EQ(form.FirstNameEdit->text(), members[tab].firstName) << "tab " << tab;
        }
        if (members.size() < 2)
            continue;
        const QString middle = QStringLiteral("Quill%1").arg(++typed);
        form.NamePages->setCurrentIndex(1);
        form.MiddleNameEdit->selectAll();
        qel::test::typeInto(form.MiddleNameEdit, middle);
        form.NamePages->setCurrentIndex(0);
        const auto middleOf = [&](qint64 id) {
            return db.scalar(R"(SELECT "Middle Name" FROM "Individuals" WHERE "Indiv ID Num" = ?)", {id}).toString();
        };
        EXPECT_EQ(middleOf(members[1].id), middle);
        EXPECT_NE(middleOf(members[0].id), middle);
    }
    EXPECT_GT(typed, 0) << "no household of two members was shown";
}

// A member just added and left with neither name, by another tab, the next household or another
// member added: the question asks (Cancel is its default), Cancel stays on the member, No discards
// it (its row and its tab go), Yes keeps it as it is and asks no more. The person navigator's
// Cancel is on while such a member is shown, and gives it up. `addMember` adds a member to the
// household shown, which has a member already and a household after it.
inline void ExpectANamelessNewMemberIsKeptOrDiscardedWhenLeft(qel::members::FamilyPageBoxes& form, qel::db::Table& family,
                                                              qel::db::Table& person, qel::db::Connection& db,
                                                              qel::test::ScriptedPrompts& prompts,
                                                              const std::function<void()>& addMember)
{
    using qel::ui::Answer;
    using qel::widgets::RecordNavigator;
    const QVariant household = family.value("Family ID Num");
    const auto rowsOf = [&db](const QVariant& id) {
        return db.scalar(R"(SELECT COUNT(*) FROM "Individuals" WHERE "Indiv ID Num" = ?)", {id}).toInt();
    };
    const auto cancelOn = [&form] { return form.DBNavigator1->button(RecordNavigator::nbCancel)->isEnabled(); };
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"the first tab", [&] { form.NamePages->setCurrentIndex(0); }},
        {"the next household", [&] { form.FamilyNavBar->BtnClick(RecordNavigator::nbNext); }},
        {"another member added", addMember},
    };
    for (const auto& [road, leave] : roads) {
        SCOPED_TRACE(road);
        addMember();
        const QVariant added = person.value("Indiv ID Num");
        ASSERT_EQ(form.NamePages->tabText(form.NamePages->currentIndex()), "New Family Member");
        EXPECT_TRUE(cancelOn());

        prompts.thenAnswer(Answer::Cancel, qel::members::NamelessMemberQuestion);
        leave();
        EXPECT_EQ(prompts.shown().back().buttons, qel::ui::Buttons::YesNoCancel);
        EXPECT_EQ(prompts.shown().back().stake, qel::ui::Stake::Irreversible);
        EXPECT_EQ(family.value("Family ID Num"), household);
        EXPECT_EQ(person.value("Indiv ID Num"), added);
        EXPECT_EQ(form.NamePages->tabText(form.NamePages->currentIndex()), "New Family Member");

        prompts.thenAnswer(Answer::No, qel::members::NamelessMemberQuestion);
        leave();
        EXPECT_EQ(rowsOf(added), 0);
        if (family.value("Family ID Num") != household) {
            ASSERT_TRUE(family.locate({"Family ID Num"}, {household}));
        }
        if (person.value("Indiv ID Num") != added && form.NamePages->tabText(form.NamePages->currentIndex()) == "New Family Member") {
            // The member added in its place: the person navigator's Cancel gives it up.
            const QVariant next = person.value("Indiv ID Num");
            form.DBNavigator1->BtnClick(RecordNavigator::nbCancel);
            EXPECT_EQ(rowsOf(next), 0);
        }
        const QStringList tabs = qel::test::tabCaptions(*form.NamePages);
        EXPECT_FALSE(tabs.contains("New Family Member")) << qPrintable(tabs.join(", "));
        EXPECT_FALSE(cancelOn());
    }

    // Kept as it is: stored without a name, and left without a further question.
    addMember();
    const QVariant kept = person.value("Indiv ID Num");
    prompts.thenAnswer(Answer::Yes, qel::members::NamelessMemberQuestion);
    form.NamePages->setCurrentIndex(0);
    const int asked = int(prompts.shown().size());
    form.NamePages->setCurrentIndex(form.NamePages->count() - 1);
    form.NamePages->setCurrentIndex(0);
    EXPECT_EQ(int(prompts.shown().size()), asked);
    EXPECT_EQ(rowsOf(kept), 1);
}
