#pragma once

// Checks of the household pages both household windows share, run on either window.

#include "core/settings/TPreferences.h"
#include "members/records/FamilyPageBoxes.h"
#include "platform/db/Table.h"
#include "support/ScriptedPrompts.h"
#include "support/Typing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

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
// typed or pasted after the prefix takes its place, a local number keeps it, and a paste too long
// for the box is refused aloud with none of it kept.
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
        {form.HomePhoneEdit, &family, "Home Phone", true, "2175559876", "2175559876", {}},
        {form.CellEdit, &person, "Cell", false, "5559876", "217-5559876", {}},
        {form.CellEdit, &person, "Cell", true, "217.555.9876", "217.555.9876", {}},
        {form.HomePhoneEdit, &family, "Home Phone", true, "(217) 555-9876 x22", "",
         "'217-(217) 555-9876 x22' does not fit in the phone box: it holds at most 12 characters."},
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
        QString refusal; // the warning shown, if any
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
        const int warnings = prompts.count(Kind::Warning);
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
        EXPECT_EQ(prompts.count(Kind::Warning), warnings + (c.refusal.isEmpty() ? 0 : 1));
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
