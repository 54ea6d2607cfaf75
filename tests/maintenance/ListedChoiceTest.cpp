// A field or menu field typed into a utility's drop-down must be one of its list: typed in other
// capitals it is the list's, any other text is refused aloud, naming the list, and changes nothing.
#include "MaintenanceSet.h"

#include "maintenance/global/TGlobalChangesForm.h"
#include "maintenance/menus/TFixApostropheForm.h"
#include "maintenance/menus/TMenuScansForm.h"

#include <QComboBox>
#include <QListWidget>

#include <functional>

using qel::maintenance::TFixApostropheForm;
using qel::maintenance::TGlobalChangesForm;
using qel::maintenance::TMenuScansForm;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;

namespace {

using ListedChoiceTest = MaintenanceSetTest;

TEST_P(ListedChoiceTest, ATypedFieldInNoListIsRefusedNamingTheList)
{
    // A known starting state: nobody gets the newsletter, and person 1 has a status holding an
    // apostrophe (doubled inside the SQL literal), so a change by any of the three windows would
    // show.
    db.exec(QStringLiteral(R"(UPDATE "Individuals" SET "Get Newsletter" = 0)"));
    db.exec(QStringLiteral(R"(UPDATE "Individuals" SET "Membership Status" = 'Men''s Guild' WHERE "Indiv ID Num" = 1)"));
    // True only while every person still has "Get Newsletter" 0 and exactly one person has the
    // apostrophe status.
    const auto unchanged = [this] {
        return count(QStringLiteral("Individuals"), QStringLiteral("\"Get Newsletter\" = 0"))
                   == count(QStringLiteral("Individuals"))
            && count(QStringLiteral("Individuals"), QStringLiteral("\"Membership Status\" = 'Men''s Guild'")) == 1;
    };
    TGlobalChangesForm changes(db);
    TFixApostropheForm apostrophes(db);
    TMenuScansForm scans(db);
    // Each window with its drop-down, the action its button runs and the list name its refusal
    // must mention.
    const struct {
        const char* window;
        QComboBox* box;
        std::function<void()> run;
        const char* list;
    } windows[] = {
        {"global changes", changes.FieldCombo, [&] { changes.MakeChangesButtonClick(); }, "fields"},
        {"apostrophes", apostrophes.FieldCombo, [&] { apostrophes.OKButtonClick(); }, "menu fields"},
        {"menu scans", scans.MenuCombo, [&] { scans.ScanButtonClick(); }, "menu fields"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        // Prompts are cleared for each window, so the error count belongs to that window alone.
        prompts.clear();
        w.box->setEditText(QStringLiteral("Newsleter"));
        w.run();
        // Exactly one error is required; with any other count the last-prompt checks below would
        // be meaningless, so this window's checks stop.
        ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
        EXPECT_TRUE(prompts.shown().back().refusal);
        EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("\"Newsleter\" is not in the list of %1.")
                                                      .arg(QString::fromLatin1(w.list))))
            << qPrintable(prompts.lastText());
        EXPECT_TRUE(unchanged());
    }
    // An item typed in other capitals is the item.
    prompts.clear();
    // Item 1 typed in upper case must be accepted as that item; the final check shows it is the
    // newsletter field, set to 1 for everyone after Yes.
    changes.FieldCombo->setEditText(changes.FieldCombo->itemText(1).toUpper());
    prompts.thenAnswer(Answer::Yes);
    changes.MakeChangesButtonClick();
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 0) << qPrintable(prompts.lastText());
    EXPECT_EQ(count(QStringLiteral("Individuals"), QStringLiteral("\"Get Newsletter\" = 1")), count(QStringLiteral("Individuals")));
}

} // namespace

QEL_ON_EVERY_BACKEND(ListedChoiceTest);
