/*
 * Tests of the individual and family name lookup dialogs on each engine: moving by typed last
 * names, whole names, keys in the search box, where activation opens, how Call name, double-click
 * and Close end the dialog, the Goes By / First Name switch, stored column widths, family member
 * lists, e-mail, and people or households deleted meanwhile. SetUp builds four households and six
 * people through MembersSet, makes the lookup over the set's connection and opens its people
 * table. Tests reach the dialog's widgets by object name. ModalShowOverride swaps the modal loop
 * for a callback that plays the user and returns what Execute gives back. The results land in
 * Program()'s LookupIndivID, LookupFamilyID and LookupRankOrder, which the tests read afterwards.
 */
#include "MembersSet.h"

#include "members/family/TShowFamilyForm.h"
#include "members/householdpages/RecordsWindowLinks.h"
#include "members/lookup/MailMessage.h"
#include "members/lookup/NameLookups.h"
#include "members/lookup/TFamilyNameLookupForm.h"
#include "members/lookup/TIndividualNameLookupForm.h"
#include "members/state/MembersState.h"
#include "widgets/DatasetGrid.h"
#include "platform/ui/ModalShow.h"
#include "widgets/SearchingList.h"
#include "support/CheckedModels.h"
#include "support/ScriptedPrompts.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;

namespace {

using Kind = qel::test::ScriptedPrompts::Kind;

// People in "Last Name and Goes By Order": Abbott Bill, Baker Adam, baker Sue, Carter Nell,
// Carter Zack, Dunn Mary. In "Last Name and First Name Order" the two Carters swap.
class NameLookupTest : public qel::test::BackendTest {
protected:
    // QEL_REQUIRE_BACKEND must come before any addFamily, because on an engine that is not
    // configured MembersSet's constructor returns without opening its connection.
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        // Each addFamily and addPerson returns the highest key in its table after the insert,
        // which is the new row's key.
        const qint32 abbott = data.addFamily("Abbott");
        const qint32 baker = data.addFamily("Baker");
        const qint32 carter = data.addFamily("Carter");
        const qint32 dunn = data.addFamily("Dunn");
        // Only Bill and Mary have addresses, and Mary's contains '&', '?' and '=' for the mailto
        // test; everyone else exercises the missing-address path.
        bill = data.addPerson(abbott, 1, "Abbott", "William", "Bill", {{"EMail Address", "bill@example.org"}});
        // The lowercase "baker" shows that search and order treat case alike, and that the box
        // echoes the name as stored.
        sue = data.addPerson(baker, 1, "baker", "Susan", "Sue");
        adam = data.addPerson(baker, 2, "Baker", "Adam", "Adam");
        nell = data.addPerson(carter, 1, "Carter", "Helen", "Nell");
        // Zack's First Name, Aaron, sorts before Helen while his Goes By sorts after Nell, so the
        // two orders differ only on the Carters.
        zack = data.addPerson(carter, 2, "Carter", "Aaron", "Zack");
        mary = data.addPerson(dunn, 1, "Dunn", "Mary", "Mary", {{"EMail Address", "m&d?cc=x@example.org"}});
        // The form is built before the table is opened; tests that go through Execute close the
        // table first, and Execute leaves it closed.
        lookup = std::make_unique<TIndividualNameLookupForm>(data.db);
        checked = std::make_unique<qel::test::CheckedModels>(*lookup);
        lookup->tbIndivInfo()->open();
    }

    // Resets the mail opener because the e-mail test installs a lambda that captures a local
    // vector by reference, which must not be called after that test ends.
    void TearDown() override { SetMailOpener({}); }

    // The key of the people table's current row, that is, the row the lookup's cursor is on,
    // compared against the IDs saved in SetUp.
    qint32 current() const { return qint32(lookup->tbIndivInfo()->fieldByName("Indiv ID Num").asInteger()); }
    QLineEdit* searchEdit() const { return lookup->findChild<QLineEdit*>("SearchEdit"); }
    QPushButton* button(const char* name) const { return lookup->findChild<QPushButton*>(name); }
    DatasetGrid* grid() const { return lookup->findChild<DatasetGrid*>("NamesList"); }
    // Column 1 is titled "Goes By" or "First Name" depending on the mode, which the mode-switch
    // test reads here.
    QString header(int column) const { return grid()->model()->headerData(column, Qt::Horizontal).toString(); }

    // Constructed with the test's engine when the fixture is built, before SetUp runs.
    MembersSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
    std::unique_ptr<TIndividualNameLookupForm> lookup;
    std::unique_ptr<qel::test::CheckedModels> checked;
    qint32 bill = 0, sue = 0, adam = 0, nell = 0, zack = 0, mary = 0;
};

// Typing moves to the first row whose last name is at or after the text, ignoring case, and the
// record count staying 6 shows that no filter is applied. For example, "Bakerz" sorts after both
// Bakers, so the cursor lands on the first Carter in Goes By order, Nell.
TEST_P(NameLookupTest, TypingMovesToTheNearestLastNameWithoutFiltering)
{
    lookup->FormActivate();
    struct Case {
        const char* typed;
        qint32 expected;
    };
    const Case cases[] = {
        {"B", adam},      // first of the Bakers in Goes By order
        {"bak", adam},    // any case
        {"BAKER", adam},  // "baker" and "Baker" are one name
        {"Bakerz", nell}, // the name that follows
        {"Carter", nell}, // the second key field takes no part
        {"Zz", mary},     // after the last name: the last row
        {"", bill},       // empty text: the first row
    };
    // Each case replaces the whole text and starts from wherever the previous case left the
    // cursor, so a result cannot come from an unchanged position.
    for (const Case& c : cases) {
        searchEdit()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(current(), c.expected) << c.typed;
        EXPECT_EQ(lookup->tbIndivInfo()->recordCount(), 6) << c.typed;
    }
    // Letters typed one at a time move on as the text grows.
    searchEdit()->clear();
    // keyClicks sends one key at a time: "D" lands on Dunn and "Du" stays there, on Mary.
    QTest::keyClicks(searchEdit(), "Du");
    EXPECT_EQ(current(), mary);
}

// A text with a comma or a blank that begins no last name is a last name and then a Goes By or
// First Name within it; a text that matches nobody highlights no one, and Call name then calls no
// one until a row is moved to.
TEST_P(NameLookupTest, AWholeNameFindsThePersonAndANameOfNobodyCallsNoOne)
{
    // The table is closed while Van Dyke is added and then reopened so that the list includes
    // Anna.
    lookup->tbIndivInfo()->close();
    // A last name containing a blank shows that a blank which begins a last name is not taken as
    // the split before a given name.
    const qint32 anna = data.addPerson(data.addFamily("Van Dyke"), 1, "Van Dyke", "Anna", "Anna");
    lookup->tbIndivInfo()->open();
    lookup->FormActivate();
    struct Case {
        const char* typed;
        qint32 expected;  // 0: nobody, the list near the last name
        // For a case that matches nobody, the row the cursor should stop on instead.
        qint32 near = 0;
    };
    // The misses show the cursor stopping at the nearest last name. "Carter, Mary" stays on the
    // first Carter, Nell. "Foster, Sarah" sorts between Dunn and Van Dyke, so it stops on Anna.
    // "Zz" is past every name, so it stops on the last row, now Anna.
    const Case cases[] = {
        {"Carter, Zack", zack},   // Goes By
        {"Carter Zack", zack},
        {"carter, aaron", zack},  // First Name
        {"CARTER  HELEN", nell},
        {"Baker, S", sue},
        {"Carter, ", nell},       // the last name alone
        {"Van Dyke", anna},       // a last name with a blank
        {"Van D", anna},
        {"Van Dyke Anna", anna},
        {"Carter, Mary", 0, nell},
        {"Foster, Sarah", 0, anna},
        {"Bakerz", 0, nell},
        {"Zz", 0, anna},
    };
    for (const Case& c : cases) {
        searchEdit()->setText(QString::fromLatin1(c.typed));
        // A match puts the cursor on the person and selects the grid row; a miss moves the cursor
        // but leaves nothing selected.
        EXPECT_EQ(current(), c.expected ? c.expected : c.near) << c.typed;
        EXPECT_EQ(grid()->selectionModel()->hasSelection(), c.expected != 0) << c.typed;
    }
    searchEdit()->setText(QStringLiteral("Foster, Sarah"));
    // LookupIndivID is preset to -1 so that any change would show that someone was called.
    Program().LookupIndivID = -1;
    lookup->CallButtonClick();
    EXPECT_EQ(Program().LookupIndivID, -1) << "nobody called";
    // The dialog's result stays 0, so Call name did not end it.
    EXPECT_EQ(lookup->result(), 0);
    QTest::keyClick(searchEdit(), Qt::Key_Up); // a key chooses no one for a name of nobody
    EXPECT_FALSE(grid()->selectionModel()->hasSelection());
    lookup->CallButtonClick();
    EXPECT_EQ(Program().LookupIndivID, -1) << "nobody called";
    // Selecting the row the cursor already sits on, Anna, counts as a choice and writes "Last,
    // Goes By" into the box.
    grid()->selectRow(grid()->currentIndex().row()); // a row picked is offered, and named
    EXPECT_TRUE(grid()->selectionModel()->hasSelection());
    EXPECT_EQ(searchEdit()->text(), QStringLiteral("Van Dyke, Anna"));
    lookup->CallButtonClick();
    EXPECT_EQ(Program().LookupIndivID, anna);
}

// After "Ba" the cursor is on Adam. Down and Up move one row (Sue, then back to Adam), and End and
// Home go to the last and first rows.
TEST_P(NameLookupTest, KeysInTheSearchBoxMoveTheCursorAndKeepTheCaretAtTheEnd)
{
    lookup->FormActivate();
    QTest::keyClicks(searchEdit(), "Ba");
    QTest::keyClick(searchEdit(), Qt::Key_Down);
    EXPECT_EQ(current(), sue);
    QTest::keyClick(searchEdit(), Qt::Key_Up);
    EXPECT_EQ(current(), adam);
    QTest::keyClick(searchEdit(), Qt::Key_End);
    EXPECT_EQ(current(), mary);
    QTest::keyClick(searchEdit(), Qt::Key_Home);
    EXPECT_EQ(current(), bill);
    // The box names the row the keys chose.
    EXPECT_EQ(searchEdit()->text(), "Abbott, Bill");
    // Left is checked to leave the caret at the end of the text, and the grid row still matches
    // the table cursor.
    QTest::keyClick(searchEdit(), Qt::Key_Left);
    EXPECT_EQ(searchEdit()->cursorPosition(), searchEdit()->text().size());
    EXPECT_EQ(grid()->currentIndex().row(), 0); // the grid follows the cursor
}

// Activation opens on the row after the remembered person. For example, remembering Sue, the next
// row in Goes By order is Carter Nell; with -1 it opens on the first row, Bill.
TEST_P(NameLookupTest, ActivationOpensAfterTheLastChosenPerson)
{
    struct Case {
        const char* what;
        qint32 remembered;
        qint32 expected;
    };
    const Case cases[] = {
        {"nothing chosen yet", -1, bill},
        {"a person in the middle", sue, nell},
        {"the last person", mary, mary},
        {"a person removed since", 9999, adam},
    };
    for (const Case& c : cases) {
        Program().LookupIndivID = c.remembered;
        // Text typed before activating does not decide the start row: with -1 the cursor opens on
        // Bill, not on a Carter.
        searchEdit()->setText("Carter");
        lookup->FormActivate();
        EXPECT_EQ(current(), c.expected) << c.what;
        // With nothing remembered, the box text is not checked.
        if (c.remembered != -1) {
            // The box names the row it opens on.
            EXPECT_EQ(searchEdit()->text(), lookup->findChild<qel::widgets::SearchingList*>()->ChosenName()) << c.what;
        }
    }
}

TEST_P(NameLookupTest, CallNameDoubleClickAndCloseEndTheDialogAsTheCallersExpect)
{
    // Execute opens the people table itself, and it is found closed again afterwards.
    lookup->tbIndivInfo()->close();
    // Call name: OK with the three results.
    {
        // The callback stands in for the user while the dialog is shown and returns the dialog's
        // result, so Execute reports whatever the buttons set.
        qel::ui::ModalShowOverride user([&](QDialog& dialog) {
            searchEdit()->setText("Carter");
            // "Carter" lands on Nell, and Down moves to Zack, the person called.
            QTest::keyClick(searchEdit(), Qt::Key_Down);
            button("CallNameButton")->click();
            return dialog.result();
        });
        EXPECT_EQ(lookup->Execute(), QDialog::Accepted);
    }
    EXPECT_EQ(Program().LookupIndivID, zack);
    // The family key is read back from Zack's stored row rather than assumed.
    EXPECT_EQ(Program().LookupFamilyID, qint32(data.value("Individuals", "Family ID Num", "Indiv ID Num", zack).toInt()));
    // 2 is Zack's Family Rank Order from SetUp.
    EXPECT_EQ(Program().LookupRankOrder, 2);
    EXPECT_FALSE(lookup->tbIndivInfo()->isOpen());

    // Double-click: OK as well; it opens after Zack, on Dunn.
    {
        qel::ui::ModalShowOverride user([&](QDialog& dialog) {
            // Showing the dialog runs activation, which opens on the row after the last person
            // chosen, Zack.
            dialog.show(); // activation
            EXPECT_EQ(current(), mary);
            // The result is set to -1 so that an Accepted result can only come from the
            // double-click.
            dialog.setResult(-1);
            const QModelIndex first = grid()->model()->index(0, 0);
            // The single click first makes row 0, Bill, current, so the double-click chooses him.
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(first).center());
            QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(first).center());
            return dialog.result();
        });
        EXPECT_EQ(lookup->Execute(), QDialog::Accepted);
    }
    EXPECT_EQ(Program().LookupIndivID, bill);

    // Close: Cancel, results kept, search text emptied.
    {
        // Close after typing "Dunn" rejects the dialog, so the earlier result, Bill, is kept.
        qel::ui::ModalShowOverride user([&](QDialog& dialog) {
            dialog.show();
            searchEdit()->setText("Dunn");
            button("CloseButton")->click();
            return dialog.result();
        });
        EXPECT_EQ(lookup->Execute(), QDialog::Rejected);
    }
    EXPECT_EQ(Program().LookupIndivID, bill);
    EXPECT_TRUE(searchEdit()->text().isEmpty());
}

TEST_P(NameLookupTest, ModeSwitchChangesOrderColumnAndCaptionKeepsWidthsAndIsSavedForThisWorkstation)
{
    lookup->FormActivate();
    EXPECT_EQ(header(1), "Goes By");
    // Widening a column updates ColumnWidths immediately, as character counts held in strings.
    grid()->setColumnWidthChars(0, 33); // the user widens Last Name
    EXPECT_EQ(lookup->ColumnWidths[0], "33");

    // Swap turns off UseGoesBy and changes the index, the column title and the button caption,
    // while Last Name keeps its width.
    button("SwapFirstNameButton")->click();
    EXPECT_FALSE(lookup->UseGoesBy);
    EXPECT_EQ(lookup->tbIndivInfo()->indexName().toUpper(), "LAST NAME AND FIRST NAME ORDER");
    EXPECT_EQ(header(1), "First Name");
    EXPECT_EQ(button("SwapFirstNameButton")->text(), "Use Goes By instead of First Name");
    EXPECT_EQ(grid()->columnWidthChars(0), 33);
    searchEdit()->setText("Carter");
    // In First Name order Aaron (Zack) sorts before Helen (Nell), so "Carter" now lands on Zack.
    EXPECT_EQ(current(), zack); // Aaron before Helen

    // The preference file lives in SystemDir, the temporary folder that MembersSet points it at.
    TLocalPreferences stored;
    ASSERT_TRUE(stored.LoadLocalPreferences(Program().SystemDir));
    EXPECT_FALSE(stored.LookupByGoesBy());

    // The next opening keeps the mode and the widths; switching back restores the Goes By order.
    lookup->FormActivate();
    EXPECT_EQ(header(1), "First Name");
    EXPECT_EQ(grid()->columnWidthChars(0), 33);
    button("SwapFirstNameButton")->click();
    EXPECT_EQ(header(1), "Goes By");
    EXPECT_EQ(button("SwapFirstNameButton")->text(), "Use First Name instead of Goes By");
    EXPECT_EQ(grid()->columnWidthChars(0), 33);
    // The same object is reloaded to read the value written by the second switch.
    ASSERT_TRUE(stored.LoadLocalPreferences(Program().SystemDir));
    EXPECT_TRUE(stored.LookupByGoesBy());
}

TEST_P(NameLookupTest, ColumnWidthsAreKeptForTheNextRunAndADamagedLayoutGivesTheDefaults)
{
    // Two columns are widened, then a second form built over the same connection must read them
    // back.
    lookup->show();
    lookup->FormActivate();
    grid()->setColumnWidthChars(0, 33);
    grid()->setColumnWidthChars(3, 12);
    lookup->hide();

    TIndividualNameLookupForm nextRun(data.db);
    nextRun.tbIndivInfo()->open();
    nextRun.FormActivate();
    auto* nextGrid = nextRun.findChild<DatasetGrid*>("NamesList");
    EXPECT_EQ(nextGrid->columnWidthChars(0), 33);
    // Column 1 was never widened, so it keeps its default of 20.
    EXPECT_EQ(nextGrid->columnWidthChars(1), 20);
    EXPECT_EQ(nextGrid->columnWidthChars(3), 12);
    EXPECT_EQ(nextRun.ColumnWidths[0], "33");

    // SystemDir ends with '/', so the file name is appended directly.
    const QString layout = Program().SystemDir.str() + "GridLayouts.ini";
    struct Case {
        const char* what;
        const char* text;
        const char* first; // the width of Last Name read back
    };
    // Each case overwrites the whole layout file. In a valid layout, key 1 is Last Name and key 4
    // the fourth column. Where the first width is not a number, is over three digits, or the file
    // is garbage, Last Name reads 20; with "too few widths" there is no 4= key at all, yet the
    // fourth column still reads 7, its default.
    const Case cases[] = {
        {"a layout written by hand", "[Individual%20Name%20Lookup%20Dialog]\n1=25\n2=20\n3=10\n4=7\n", "25"},
        {"a width that is not a number", "[Individual%20Name%20Lookup%20Dialog]\n1=wide\n2=20\n3=10\n4=7\n", "20"},
        {"too few widths", "[Individual%20Name%20Lookup%20Dialog]\n1=30\n", "20"},
        {"a width past three digits", "[Individual%20Name%20Lookup%20Dialog]\n1=1000\n2=20\n3=10\n4=7\n", "20"},
        {"not a layout at all", "\x01\x02garbage", "20"},
    };
    for (const Case& c : cases) {
        QFile file(layout);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        // The form is neither opened nor activated, so the widths are read when it is constructed.
        TIndividualNameLookupForm fresh(data.db);
        EXPECT_EQ(fresh.ColumnWidths[0], c.first) << c.what;
        EXPECT_EQ(fresh.ColumnWidths[3], "7") << c.what;
    }
}

TEST_P(NameLookupTest, FamilyMemberListFromButtonOrRightClickStartsOnThePersonAndTheLookupStaysOnThem)
{
    lookup->show();
    std::vector<std::pair<qint32, qint32>> shown; // rows and preselected person of each list
    // Each list the lookup opens is shown and recorded here (its row count and current person),
    // then rejected. The dynamic_cast on a reference throws if any other dialog appears.
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        auto& list = dynamic_cast<TShowFamilyForm&>(dialog);
        list.FormShow();
        shown.emplace_back(list.tbIndivInfo()->recordCount(),
                           qint32(list.tbIndivInfo()->fieldByName("Indiv ID Num").asInteger()));
        return int(QDialog::Rejected);
    });

    // "Baker" lands on Adam, and Down moves to Sue, so the button lists Sue's household.
    searchEdit()->setText("Baker");
    QTest::keyClick(searchEdit(), Qt::Key_Down);
    button("ListFamilyMembersButton")->click();
    EXPECT_EQ(Program().LookupIndivID, sue);
    EXPECT_EQ(current(), sue);
    // The box echoes the last name as stored, in lowercase.
    EXPECT_EQ(searchEdit()->text(), QStringLiteral("baker, Sue"));

    // Row 3 in Goes By order is Nell (Bill, Adam, Sue, Nell). Right-clicking her row both makes
    // her current and opens her household's list.
    const QModelIndex nellRow = grid()->model()->index(3, 0);
    QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, grid()->visualRect(nellRow).center());
    EXPECT_EQ(Program().LookupIndivID, nell);
    EXPECT_EQ(current(), nell);

    ASSERT_EQ(shown.size(), 2u);
    // Each list has two rows, the two members of that household, and starts on the person it was
    // opened for.
    EXPECT_EQ(shown[0], std::make_pair(2, sue));
    EXPECT_EQ(shown[1], std::make_pair(2, nell));
}

TEST_P(NameLookupTest, EMailGoesOutPercentEncodedOrToTheClipboardAndAMissingAddressIsSaid)
{
    std::vector<QUrl> opened;
    // A recorder that returns true replaces the mail opener, so no mail program starts and every
    // URL can be checked.
    SetMailOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    Program().LookupIndivID = bill;
    lookup->FormActivate(); // on baker Sue's neighbour Adam
    searchEdit()->setText("Dunn");
    button("EMailNowButton")->click();
    ASSERT_EQ(opened.size(), 1u);
    // '&', '?' and '=' are percent-encoded so the address cannot become a query adding recipients
    // or headers, while '@' stays as it is.
    EXPECT_EQ(opened[0].toEncoded(), "mailto:m%26d%3Fcc%3Dx@example.org");
    EXPECT_EQ(opened[0].scheme(), "mailto");

    // The clipboard receives the raw address, and the button also makes Mary the lookup result.
    button("EMailAddressToClipboard")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "m&d?cc=x@example.org");
    EXPECT_EQ(Program().LookupIndivID, mary);
    EXPECT_EQ(current(), mary);

    // No address: the message, then activation puts the cursor after the person last worked on.
    searchEdit()->setText("Carter");
    // "Carter" lands on Nell, who has no address, so there is one Information prompt and no new
    // URL.
    button("EMailNowButton")->click();
    EXPECT_EQ(prompts.lastText(), "No e-mail address available for this person.");
    EXPECT_EQ(prompts.count(Kind::Information), 1);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(current(), mary); // the row after Mary is Mary herself, the last one
}

TEST(MailToUrlTest, EncodesEverythingThatCouldAddRecipientsOrHeaders)
{
    struct Case {
        const char* address;
        const char* url;
    };
    // Surrounding blanks are trimmed, and commas, '?', '=', apostrophes, '+' and line breaks are
    // encoded. For example, "a,b" becomes "a%2Cb", so one address cannot split into two
    // recipients.
    const Case cases[] = {
        {"plain@example.org", "mailto:plain@example.org"},
        {" spaced@example.org ", "mailto:spaced@example.org"},
        {"a,b@example.org", "mailto:a%2Cb@example.org"},
        {"x@example.org?bcc=all@example.org", "mailto:x@example.org%3Fbcc%3Dall@example.org"},
        {"o'neil+tag@example.org", "mailto:o%27neil%2Btag@example.org"},
        {"new\nline@example.org", "mailto:new%0Aline@example.org"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MailToUrl(QString::fromLatin1(c.address)).toEncoded(), QByteArray(c.url)) << c.address;
}

// Someone deleted at another desk since the lookup read its list: "Call name" or a double-click
// says so at once and calls no one (no window opens for them, nor for whoever took their place),
// the list is read again without them, and their name stays in the box choosing no one. So for a
// household in the family lookup.
TEST_P(NameLookupTest, APersonOrHouseholdDeletedAtAnotherDeskIsNotCalled)
{
    lookup->tbIndivInfo()->close();
    // The result before the test, which must survive both passes.
    const qint32 called = Program().LookupIndivID;
    for (const bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick ? "double-click" : "Call name");
        // Each pass deletes a different person, because Mary is already gone by the second pass.
        const qint32 gone = doubleClick ? zack : mary;
        const QString name = doubleClick ? QStringLiteral("Carter, Zack") : QStringLiteral("Dunn, Mary");
        qel::ui::ModalShowOverride user([&](QDialog& dialog) {
            dialog.show();
            // selectAll makes the typed name replace the text from the previous pass.
            searchEdit()->selectAll();
            QTest::keyClicks(searchEdit(), name);
            EXPECT_EQ(current(), gone);
            const int listed = lookup->tbIndivInfo()->recordCount();
            // The row is deleted directly through the connection, as another workstation would,
            // while the lookup still lists it.
            data.db.exec(R"(DELETE FROM "Individuals" WHERE "Indiv ID Num" = ?)", {gone});
            // The result is set to -1 so that the check below shows the dialog was not ended.
            dialog.setResult(-1);
            if (doubleClick)
                lookup->NamesListDblClick();
            else
                button("CallNameButton")->click();
            EXPECT_EQ(dialog.result(), -1) << "the lookup stays open";
            // The list is read again and is one row shorter, while the name stays in the box and
            // matches no one.
            EXPECT_EQ(lookup->tbIndivInfo()->recordCount(), listed - 1);
            EXPECT_EQ(searchEdit()->text(), name);
            EXPECT_TRUE(lookup->searchList()->MatchesNobody());
            return int(QDialog::Rejected);
        });
        lookup->Execute();
        // The message names the person by Goes By and then last name.
        EXPECT_EQ(prompts.lastText(), QStringLiteral("%1 is no longer on file: deleted at another workstation")
                                          .arg(doubleClick ? "Zack Carter" : "Mary Dunn"));
        EXPECT_EQ(Program().LookupIndivID, called);
    }

    TFamilyNameLookupForm families(data.db);
    const qel::test::CheckedModels checkedFamilies(families);
    auto* edit = families.findChild<QLineEdit*>("SearchEdit");
    // Tag receives the household a call hands back, so keeping it at 0 shows that none was handed
    // back.
    families.Tag = 0;
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        families.FormActivate();
        QTest::keyClicks(edit, "Dunn");
        // Deleted by name, with no key, while the lookup shows Dunn.
        data.db.exec(R"(DELETE FROM "FamilyRecords" WHERE "Family Name" = 'Dunn')");
        dialog.setResult(-1);
        families.findChild<QPushButton*>("CallFamilyButton")->click();
        EXPECT_EQ(dialog.result(), -1) << "the lookup stays open";
        EXPECT_EQ(edit->text(), QStringLiteral("Dunn"));
        return int(QDialog::Rejected);
    });
    families.Execute();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Dunn is no longer on file: deleted at another workstation"));
    EXPECT_EQ(families.Tag, 0);
}

TEST_P(NameLookupTest, FamilyLookupHandsBackTheHouseholdAndReopensAfterIt)
{
    TFamilyNameLookupForm families(data.db);
    const qel::test::CheckedModels checkedFamilies(families);
    // Reset so that a household remembered by an earlier test does not decide where activation
    // opens.
    Members().LastLookupFamilyID = -1;
    auto* edit = families.findChild<QLineEdit*>("SearchEdit");
    const auto family = [&] { return qint32(families.tbFamilyInfo()->fieldByName("Family ID Num").asInteger()); };
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        families.FormActivate();
        // "car" matches Carter regardless of case.
        QTest::keyClicks(edit, "car");
        families.findChild<QPushButton*>("CallFamilyButton")->click();
        return dialog.result();
    });
    EXPECT_EQ(families.Execute(), QDialog::Accepted);
    const qint32 carter = qint32(data.db.scalar("SELECT \"Family ID Num\" FROM \"FamilyRecords\" WHERE \"Family Name\" = ?",
                                                {"Carter"}).toInt());
    EXPECT_EQ(families.Tag, carter);
    EXPECT_EQ(Members().LastLookupFamilyID, carter);

    // Reopening activates on the household after the one last called. The test expects Dunn's key
    // to be one more than Carter's, since Dunn was added right after Carter.
    families.tbFamilyInfo()->open();
    families.FormActivate();
    EXPECT_EQ(families.tbFamilyInfo()->fieldByName("Family Name").asString(), "Dunn");
    EXPECT_EQ(family(), carter + 1);
    families.tbFamilyInfo()->close();
}

TEST_P(NameLookupTest, FindFamilyAndFindIndividualSayWhenTheirLookupIsMissing)
{
    // Both lookups are created first, so the failures below come from their being deleted, not
    // from their never having been made.
    CreateNameLookups(data.db, nullptr);
    ASSERT_NE(FamilyNameLookup(), nullptr);
    ASSERT_NE(IndividualNameLookup(), nullptr);
    // The lookups are gone (as when they could not be made for the set in use).
    delete Members().FamilyNameLookupForm.data();
    delete Members().IndividualNameLookupForm.data();
    const RecordsWindowLinks links = RecordsWindowLinks::Defaults();
    struct Case {
        const char* name;
        std::function<bool()> find; // true when a lookup answered
        const char* message;
    };
    const Case cases[] = {
        {"find family", [&] { return links.FindFamily().has_value(); }, "The family name lookup could not be opened."},
        {"find individual", [&] { return links.FindIndividual().has_value(); },
         "The individual name lookup could not be opened."},
    };
    // The prompt record is cleared before each case, so exactly one Warning is counted per find.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        EXPECT_FALSE(c.find());
        ASSERT_EQ(prompts.count(Kind::Warning), 1);
        EXPECT_EQ(prompts.lastText(), QString::fromLatin1(c.message));
    }
}


QEL_ON_EVERY_BACKEND(NameLookupTest);

} // namespace
