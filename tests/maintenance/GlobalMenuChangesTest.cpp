// Global menu-field changes: replace and remove in each of the eleven fields, exact matching with
// bound values, blank items, clearing whole tables under sole use, and the menus reloaded.
#include "MaintenanceSet.h"

#include "core/picklists/PickLists.h"
#include "core/settings/TPreferences.h"
#include "maintenance/frame/MenuFields.h"
#include "maintenance/menus/TGlobalMenuChangesForm.h"
#include "platform/db/Table.h"
#include "support/ModalWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QRadioButton>

#include <functional>

using namespace qel::core;
using qel::maintenance::MenuField;
using qel::maintenance::MenuFieldDef;
using qel::maintenance::menuField;
using qel::maintenance::TGlobalMenuChangesForm;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;

namespace {

class GlobalMenuChangesTest : public MaintenanceSetTest {
protected:
    void TearDown() override
    {
        // Pick lists are global, so items set by one test are cleared before the next test starts.
        for (PickListId list : AllPickLists())
            PickListItems(list).clear();
        MaintenanceSetTest::TearDown();
    }

    // Gives the person `value` in the field: the person's own field, or a row of its table.
    void give(const MenuFieldDef& def, qint32 indivId, const QVariant& value)
    {
        // Per-person fields get a new row in their own table; the rest overwrite the person's
        // column.
        if (def.perPerson)
            addItem(def.table, def.field, indivId, value);
        else
            db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"%1\" = ? WHERE \"Indiv ID Num\" = ?").arg(def.field),
                    {value, indivId});
    }

    // The values the people hold in the field, by person.
    QStringList held(const MenuFieldDef& def)
    {
        // NULL is shown as "<null>" and values are sorted by person and then by value, so a person
        // with several rows always gives the same list order.
        return column(QStringLiteral("SELECT COALESCE(\"%1\", '<null>') FROM \"%2\" ORDER BY \"Indiv ID Num\", \"%1\"")
                          .arg(def.field, def.table));
    }

    // The radio picks the field before the texts are typed, and the click then runs the
    // replacement with them.
    void replace(TGlobalMenuChangesForm& form, QRadioButton* radio, const QString& find, const QString& by)
    {
        radio->setChecked(true);
        form.FindCombo->setEditText(find);
        form.ReplaceCombo->setEditText(by);
        form.ReplaceDataButtonClick();
    }

    void remove(TGlobalMenuChangesForm& form, QRadioButton* radio, const QString& item)
    {
        radio->setChecked(true);
        form.RemoveCombo->setEditText(item);
        form.RemoveItemButtonClick();
    }
};

struct FieldCase {
    MenuField field;
    const char* replaceRadio;
    // Marital status, membership status and the department can only be replaced, not removed.
    const char* removeRadio; // null: the field has no remove radio
};

const FieldCase Fields[] = {
    {MenuField::MembershipStatus, "rbMemStat", nullptr},
    {MenuField::SSDept, "rbSS", nullptr},
    {MenuField::Affiliation, "rbAffiliation", "rbAffiliation2"},
    {MenuField::Offices, "rbOffices", "rbOffices2"},
    {MenuField::Talents, "rbTalents", "rbTalents2"},
    {MenuField::Activities, "rbActivities", "rbActivities2"},
    {MenuField::User1, "rbUser1", "rbUser12"},
    {MenuField::User2, "rbUser2", "rbUser22"},
    {MenuField::User4, "rbUser4", "rbUser42"},
    {MenuField::MaritalStatus, "rbMaritalStatus", nullptr},
    {MenuField::JoiningMethod, "rbJoining", "rbJoining2"},
};

TEST_P(GlobalMenuChangesTest, EachFieldReplacesAndRemovesExactlyTheValueTyped)
{
    // Per field: Helen holds "Deacon", a new person "deacon", another "St. O'Neil 50%" and one
    // "St. O'Neil 50X"; only the exact texts are changed, apostrophe and "%" plain characters.
    const QString odd = QStringLiteral("St. O'Neil 50%");
    for (const FieldCase& c : Fields) {
        const MenuFieldDef def = menuField(c.field);
        SCOPED_TRACE(def.field.toStdString());
        // People added in earlier passes are deleted and the field is cleared, so each pass starts
        // from the seeded people plus its own three.
        db.exec(QStringLiteral("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" > 6"));
        if (def.perPerson)
            db.exec(QStringLiteral("DELETE FROM \"%1\"").arg(def.table));
        else
            db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"%1\" = NULL").arg(def.field));
        // Resetting every update date lets the stamped check below see only this pass's writes.
        db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Last Update\" = ?"), {OldDate.toString(Qt::ISODate)});
        const qint32 lower = addPerson(QStringLiteral("Lena"), QStringLiteral("Lower"));
        const qint32 oddOne = addPerson(QStringLiteral("Otto"), QStringLiteral("Odd"));
        const qint32 like = addPerson(QStringLiteral("Lily"), QStringLiteral("Like"));
        give(def, 6, QStringLiteral("Deacon"));
        give(def, lower, QStringLiteral("deacon"));
        give(def, oddOne, odd);
        give(def, like, QStringLiteral("St. O'Neil 50X"));
        // Each value is held exactly once, so every question counts one row, in entries or people
        // depending on where the field is stored.
        const QString rows = def.perPerson ? QStringLiteral("1 entry") : QStringLiteral("1 person");

        TGlobalMenuChangesForm form(db);
        auto* radio = form.findChild<QRadioButton*>(QString::fromLatin1(c.replaceRadio));
        ASSERT_NE(radio, nullptr);
        prompts.thenAnswer(Answer::Yes,
                           QStringLiteral("Replace \"Deacon\" with \"Elder\" in \"%1\" for %2?").arg(def.name, rows));
        // "deacon" differs only in case and must not be replaced.
        replace(form, radio, QStringLiteral("Deacon"), QStringLiteral("Elder"));
        // As a LIKE pattern "%" would also match "50X"; the test requires an exact match, so only
        // Otto's value changes.
        prompts.thenAnswer(Answer::Yes, QStringLiteral("Replace \"%1\" with \"Sexton\"").arg(odd));
        replace(form, radio, odd, QStringLiteral("Sexton"));
        // The last four held values belong to Helen and the three added people, given that the
        // added people's ids sort after the seeded ones.
        EXPECT_EQ(held(def).mid(held(def).size() - 4),
                  (QStringList{QStringLiteral("Elder"), QStringLiteral("deacon"), QStringLiteral("Sexton"),
                               QStringLiteral("St. O'Neil 50X")}));
        // Only people whose own field changed are stamped.
        const QStringList stamped{QStringLiteral("Helen"), QStringLiteral("Otto")};
        // Helen and Otto are the two people whose own field changed; per-person fields stamp
        // nobody.
        EXPECT_EQ(touched(), def.perPerson ? QStringList() : stamped);
        EXPECT_EQ(form.ProgBar1->value(), form.ProgBar1->maximum());

        if (!c.removeRadio)
            continue;
        auto* removeRadio = form.findChild<QRadioButton*>(QString::fromLatin1(c.removeRadio));
        ASSERT_NE(removeRadio, nullptr);
        // Removing "Elder" is confirmed, while the next removal is declined.
        prompts.thenAnswer(Answer::Yes, QStringLiteral("\"Elder\""));
        remove(form, removeRadio, QStringLiteral("Elder"));
        prompts.thenAnswer(Answer::No);
        remove(form, removeRadio, QStringLiteral("Sexton"));
        const QStringList after = held(def);
        EXPECT_FALSE(after.contains(QStringLiteral("Elder")));
        EXPECT_TRUE(after.contains(QStringLiteral("Sexton"))) << "answered No";
        EXPECT_TRUE(after.contains(QStringLiteral("deacon")));
        // A per-person table loses the row, leaving three of the four; a person's own field is
        // left empty instead, and the person stays.
        if (def.perPerson)
            EXPECT_EQ(count(def.table), 3) << "the row is deleted";
        else
            EXPECT_EQ(stored(QStringLiteral("SELECT COALESCE(\"%1\", '') FROM \"Individuals\" WHERE \"Indiv ID Num\" = 6")
                                 .arg(def.field))
                          .toString(),
                      QString())
                << "the person stays with an empty value";
        // Removing a value never deletes a person: the count is the seeded people plus the three
        // added in this pass.
        EXPECT_EQ(count(QStringLiteral("Individuals")), qel::test::DataSetFixture::SeededIndividuals + 3);
    }
}

TEST_P(GlobalMenuChangesTest, AChangeThatMatchesNothingAsksNothingAndSaysSo)
{
    // Everyone becomes an inactive member, so no one holds "Visitor".
    db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Membership Status\" = 'Inactive Member'"));
    struct Case {
        const char* what;
        std::function<void(TGlobalMenuChangesForm&)> run;
        // A pointer to member lets each case name which of the form's two progress bars it checks.
        QProgressBar* TGlobalMenuChangesForm::*bar;
        const char* message;
    };
    const Case cases[] = {
        {"replaced by itself",
         [this](TGlobalMenuChangesForm& f) {
             replace(f, f.rbMemStat, QStringLiteral("Inactive Member"), QStringLiteral("Inactive Member"));
         },
         &TGlobalMenuChangesForm::ProgBar1, "Nothing to change: the Find and Replace texts are the same."},
        {"a value nobody has",
         [this](TGlobalMenuChangesForm& f) { replace(f, f.rbMemStat, QStringLiteral("Visitor"), QStringLiteral("Guest")); },
         &TGlobalMenuChangesForm::ProgBar1, "Nothing to change: no person has \"Visitor\" as \"Membership Status\"."},
        {"an item of no entry",
         [this](TGlobalMenuChangesForm& f) { replace(f, f.rbOffices, QStringLiteral("Sexton"), QStringLiteral("Usher")); },
         &TGlobalMenuChangesForm::ProgBar1, "Nothing to change: no entry of \"Offices\" is \"Sexton\"."},
        {"removing a value nobody has",
         [this](TGlobalMenuChangesForm& f) { remove(f, f.rbAffiliation2, QStringLiteral("Downtown")); },
         &TGlobalMenuChangesForm::ProgBar2, "Nothing to change: no person has \"Downtown\" as \"Affiliation\"."},
        {"removing an item of no entry",
         [this](TGlobalMenuChangesForm& f) { remove(f, f.rbTalents2, QStringLiteral("Organ")); },
         &TGlobalMenuChangesForm::ProgBar2, "Nothing to change: no entry of \"Talents\" is \"Organ\"."},
        {"no blank items",
         [](TGlobalMenuChangesForm& f) {
             f.cbRemoveBlankItems->setChecked(true);
             f.rbOffices2->setChecked(true);
             f.RemoveItemButtonClick();
         },
         &TGlobalMenuChangesForm::ProgBar2, "Nothing to change: no entry of \"Offices\" is blank."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.clear();
        TGlobalMenuChangesForm form(db);
        c.run(form);
        // Each case must show one information message and ask no question.
        ASSERT_EQ(prompts.shown().size(), 1U) << "no question, one message";
        EXPECT_EQ(prompts.shown().front().kind, ScriptedPrompts::Kind::Information);
        EXPECT_EQ(prompts.lastText(), QString::fromUtf8(c.message));
        QProgressBar* bar = form.*c.bar;
        // The bar is left full even when there was nothing to do.
        EXPECT_EQ(bar->value(), bar->maximum());
    }
    EXPECT_TRUE(touched().isEmpty());
    // No case may write a person or touch the two seeded office rows.
    EXPECT_EQ(count(QStringLiteral("Offices")), 2);
}

TEST_P(GlobalMenuChangesTest, DeaconToElderGivesAPersonHoldingBothTwoElderRows)
{
    // Person 1 holds "Deacon" next to an existing row; replacing gives two identical "Elder" rows,
    // since the replacement does not merge duplicates.
    addItem(QStringLiteral("Offices"), QStringLiteral("Office"), 1, QStringLiteral("Deacon"));
    TGlobalMenuChangesForm form(db);
    prompts.thenAnswer(Answer::Yes, QStringLiteral("for 1 entry?"));
    replace(form, form.rbOffices, QStringLiteral("Deacon"), QStringLiteral("Elder"));
    EXPECT_EQ(column(QStringLiteral("SELECT \"Office\" FROM \"Offices\" WHERE \"Indiv ID Num\" = 1")),
              (QStringList{QStringLiteral("Elder"), QStringLiteral("Elder")}));
}

TEST_P(GlobalMenuChangesTest, BlankItemsAreNullOrEmptyAndOnlyPerPersonTablesHaveThem)
{
    // One blank is NULL and one is an empty string; both count as blank, so the question counts 2.
    addItem(QStringLiteral("Offices"), QStringLiteral("Office"), 2, QVariant(QMetaType(QMetaType::QString)));
    db.exec(QStringLiteral("INSERT INTO \"Offices\" (\"Indiv ID Num\", \"Office\") VALUES (3, '')"));
    TGlobalMenuChangesForm form(db);
    form.cbRemoveBlankItems->setChecked(true);
    form.RemoveCombo->setEditText(QStringLiteral("Elder")); // not used for blanks
    form.rbOffices2->setChecked(true);
    prompts.thenAnswer(Answer::Yes, QStringLiteral("Delete 2 entries of \"Offices\" with a blank item?"));
    form.RemoveItemButtonClick();
    // Only the two blank rows are deleted; the typed "Elder" plays no part in removing blanks.
    EXPECT_EQ(column(QStringLiteral("SELECT \"Office\" FROM \"Offices\" ORDER BY \"Office\"")),
              (QStringList{QStringLiteral("Deaconess"), QStringLiteral("Elder")}));

    // Joining method is not one of the tables with blank items, so the run is refused with a
    // message naming the four that are.
    form.rbJoining2->setChecked(true);
    form.RemoveItemButtonClick();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You can only remove blanks from Offices, Talents, User1, or User2."));
}

TEST_P(GlobalMenuChangesTest, EmptyTextsAreRefusedWithTheirMessages)
{
    TGlobalMenuChangesForm form(db);
    // An empty Replace text is refused, and so is an empty Remove text below, with no row deleted.
    replace(form, form.rbOffices, QStringLiteral("Elder"), QString());
    EXPECT_EQ(prompts.lastText(),
              QStringLiteral("You must select or enter something in\rBOTH the Find and Replace edit boxes."));
    remove(form, form.rbOffices2, QString());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You must enter something in the Remove edit box."));
    EXPECT_EQ(count(QStringLiteral("Offices")), 2);
}

TEST_P(GlobalMenuChangesTest, ClearOutEmptiesTheTickedTablesTogether)
{
    addItem(QStringLiteral("User2"), QStringLiteral("User 2 Item"), 1, QStringLiteral("Usher"));
    // The talents table is opened first to check that clearing opens it again, and not for
    // exclusive use, afterwards.
    dm->tbTalents->open();
    TGlobalMenuChangesForm form(db);
    // With no table ticked there is nothing to ask, and the run just reports "Done.".
    form.ClearDataButtonClick();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Done.")) << "nothing ticked";

    form.cbTalents->setChecked(true);
    form.cbUser2->setChecked(true);
    // The two seeded talents plus the one added User2 entry make 3; answering No deletes none of
    // them.
    prompts.thenAnswer(Answer::No, QStringLiteral("3 entries will be deleted from Talents, User 2."));
    form.ClearDataButtonClick();
    EXPECT_EQ(count(QStringLiteral("Talents")), 2);

    prompts.thenAnswer(Answer::Yes, QStringLiteral("There is no restore feature"));
    form.ClearDataButtonClick();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Done."));
    EXPECT_EQ(count(QStringLiteral("Talents")), 0);
    EXPECT_EQ(count(QStringLiteral("User2")), 0);
    // Offices was not ticked, so its two rows remain.
    EXPECT_EQ(count(QStringLiteral("Offices")), 2);
    EXPECT_TRUE(dm->tbTalents->isOpen()) << "open again, as before";
    EXPECT_FALSE(dm->tbTalents->isExclusive());
}

TEST_P(GlobalMenuChangesTest, ClearOutStopsBeforeAnythingWhenAnotherUserHoldsATable)
{
    qel::db::Connection peer;
    // A second connection keeps the talents table open, so it cannot be opened for sole use.
    set.open(peer);
    qel::db::Table theirTalents(peer, dm->tbTalents->definition());
    theirTalents.open();
    TGlobalMenuChangesForm form(db);
    form.cbOffices->setChecked(true);
    form.cbTalents->setChecked(true);
    prompts.thenAnswer(Answer::Yes);
    // Talents is held, so neither table is cleared, not even Offices.
    form.ClearDataButtonClick();
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_NE(prompts.lastText(), QStringLiteral("Done."));
    EXPECT_EQ(count(QStringLiteral("Offices")), 2);
    EXPECT_EQ(count(QStringLiteral("Talents")), 2);
    // The peer's table is closed so it does not hold the table beyond this test.
    theirTalents.close();
}

TEST_P(GlobalMenuChangesTest, CaptionsComeFromThePreferencesAndEditMenusReloadsTheBoxes)
{
    // Preferences are global, so the old caption is kept here and restored at the end.
    const QString before = Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser1);
    Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUser1, QStringLiteral("Ushers"));
    Program().OfficesPickList = {QStringLiteral("Elder")};
    Program().AffiliationPickList = {QStringLiteral("Grace")};
    TGlobalMenuChangesForm form(db);
    form.FormShow();
    // The User1 caption from the preferences is used on the replace radio, the remove radio and
    // the clear checkbox alike.
    EXPECT_EQ(form.rbUser1->text(), QStringLiteral("Ushers"));
    EXPECT_EQ(form.rbUser12->text(), QStringLiteral("Ushers"));
    EXPECT_EQ(form.cbUser1->text(), QStringLiteral("Ushers"));
    EXPECT_EQ(form.RemoveCombo->count(), 1);
    form.rbOffices->setChecked(true);
    form.FindCombo->setEditText(QStringLiteral("Eld"));

    // The callback stands for editing the menus in the modal window: it grows two pick lists, and
    // the window then closes as rejected.
    qel::test::whenModalShows(
        [](QWidget*) {
            Program().OfficesPickList = {QStringLiteral("Elder"), QStringLiteral("Deacon")};
            Program().AffiliationPickList = {QStringLiteral("Grace"), QStringLiteral("Hope")};
        },
        QDialog::Rejected);
    form.EditMenusButtonClick();
    // The boxes are reloaded even after a rejected edit: Find now holds both offices and its typed
    // text is cleared.
    EXPECT_EQ(form.FindCombo->count(), 2);
    EXPECT_EQ(form.ReplaceCombo->itemText(1), QStringLiteral("Deacon"));
    EXPECT_EQ(form.RemoveCombo->count(), 2);
    EXPECT_TRUE(form.FindCombo->currentText().isEmpty());
    // Only the menu editor changed the pick list; the replace and remove runs leave it as it is.
    EXPECT_EQ(Program().OfficesPickList.size(), 2) << "the runs change no pick list";
    Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUser1, before);
}

} // namespace

QEL_ON_EVERY_BACKEND(GlobalMenuChangesTest);
