#pragma once

// Checks of the household pages both household windows share, run on either window.

#include "members/records/FamilyPageBoxes.h"
#include "platform/db/Table.h"
#include "support/ScriptedPrompts.h"

#include <QTabBar>

#include <gtest/gtest.h>

// On the second tab, the person's names emptied and the question to save them anyway answered
// No: moving to the third tab is refused and the tab bar comes back to the second tab, its
// person still shown and still being edited.
inline void ExpectARefusedChangeKeepsItsTab(FamilyPageBoxes& form, qel::db::Table& person,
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
