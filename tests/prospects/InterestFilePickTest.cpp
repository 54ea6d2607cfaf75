/*
 * Checks TInterestFilePickFromMenuForm, which Prepare fills for one pick-list kind. The pick list
 * comes from the shared DecisionsList or MaterialsList as it stands when Prepare runs, and the
 * memo text, split at CRLF, becomes the selections. The edit button hands the list's id to the
 * EditPickList hook and then reloads the pick list. Escape and Delete remove the current
 * selection.
 */
#include "prospects/record/TInterestFilePickFromMenuForm.h"

#include "core/picklists/PickListNames.h"
#include "support/Controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::prospects;
using qel::test::control;

namespace {

// Reads every item's text in row order, so a whole list compares with one QStringList.
QStringList texts(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

} // namespace

TEST(InterestFilePickTest, EachKindShowsItsListAndStartsWithTheMemo)
{
    // The lists are shared globals, so each test sets them before Prepare reads them.
    DecisionsList = QStringList{"Holy Spirit", "Heaven"};
    MaterialsList = QStringList{"Bible", "Worship Music"};
    TInterestFilePickFromMenuForm form;
    ASSERT_TRUE(form.Prepare(PickListId::ifDecisions, "Heaven\r\nHeaven\r\n"));
    EXPECT_EQ(form.windowTitle(), "Select Decisions Made...");
    EXPECT_EQ(control<QLabel>(form, "PickListLabel")->text(), "Decisions Pick List");
    EXPECT_EQ(texts(form.PickList()), DecisionsList);
    // A trailing line break adds no item; one pick twice stays twice.
    EXPECT_EQ(form.Selections(), (QStringList{"Heaven", "Heaven"}));
    EXPECT_FALSE(form.EditListButton()->isHidden());

    // Preparing the same form again replaces the kind, the title, the list and the selections.
    ASSERT_TRUE(form.Prepare(PickListId::ifMaterials, ""));
    EXPECT_EQ(form.windowTitle(), "Select Materials Received...");
    EXPECT_EQ(control<QLabel>(form, "PickListLabel")->text(), "Materials Received Pick List");
    EXPECT_EQ(texts(form.PickList()), MaterialsList);
    EXPECT_TRUE(form.Selections().isEmpty());

    // The two-argument Prepare refuses this kind, so the base class's one-argument Prepare is
    // named explicitly to reach it.
    EXPECT_FALSE(form.Prepare(PickListId::Talents, "Bible"));
    // The print-names kinds have no editor button.
    ASSERT_TRUE(form.TpnPickFromMenuForm::Prepare(PickListId::Talents));
    EXPECT_TRUE(form.EditListButton()->isHidden());
}

TEST(InterestFilePickTest, EditingTheListReloadsItAndKeysRemoveTheSelectedItem)
{
    DecisionsList = QStringList{"Holy Spirit"};
    TInterestFilePickFromMenuForm form;
    ASSERT_TRUE(form.Prepare(PickListId::ifDecisions, "A\r\nB\r\nC\r\n"));
    QList<int> edited;
    // The hook records the id it gets and grows DecisionsList, so the reload after the click must
    // show the new entry.
    form.EditPickList = [&](int list) {
        edited << list;
        DecisionsList << "Baptism";
    };
    form.EditListButton()->click();
    EXPECT_EQ(edited, QList<int>{17});
    EXPECT_EQ(texts(form.PickList()), (QStringList{"Holy Spirit", "Baptism"}));
    EXPECT_EQ(form.Selections(), (QStringList{"A", "B", "C"}));

    // Nothing selected: nothing goes.
    form.SelectionsList()->clearSelection();
    form.SelectionsList()->setCurrentRow(-1);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.Selections().size(), 3);
    // Escape, as the "Remove selected item" button, and Delete in the list.
    form.SelectionsList()->setCurrentRow(1);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.Selections(), (QStringList{"A", "C"}));
    form.SelectionsList()->setCurrentRow(0);
    QTest::keyClick(form.SelectionsList(), Qt::Key_Delete);
    EXPECT_EQ(form.Selections(), QStringList{"C"});
}
