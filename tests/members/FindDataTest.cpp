/*
 * Drives the find-data form as a user would, on each backend. The fixture stores two households
 * with people and one household without any, then opens the form. Each search types a text and
 * clicks Search, and reads the shown match back as one string built from the name label and up to
 * three match label/value pairs. The end of a walk is counted through the "No more matches found."
 * information prompts that ScriptedPrompts records, so each check compares that count before and
 * after a search.
 */
#include "MembersSet.h"

#include "members/find/TFindDataForm.h"
#include "support/ScriptedPrompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qel::members;

namespace {

using Kind = qel::test::ScriptedPrompts::Kind;

class FindDataTest : public qel::test::BackendTest {
protected:
    void SetUp() override { QEL_REQUIRE_BACKEND(); }
    void fill()
    {
        // Maple's household fields (address, a state in small letters, home phone) are matched for
        // each of its people, so a search for "555-01" on John shows both the family's phone and
        // his own cell.
        const qint32 maple = data.addFamily("Maple", {{"resAddress1", "12 Oak Street"}, {"resState", "il"},
                                                      {"Home Phone", "217-555-0101"}});
        data.addPerson(maple, 1, "Maple", "John", "Johnny", {{"Occupation", "teacher"}, {"Cell", "555-0199"}});
        data.addPerson(maple, 2, "Maple", "Ann", "Ann", {{"User 3", "Choir"}});
        const qint32 birch = data.addFamily("Birch", {{"resState", "IL"}});
        for (int rank = 1; rank <= 3; ++rank)
            data.addPerson(birch, rank, "Birch", QStringLiteral("Kid%1").arg(rank), QStringLiteral("Kid%1").arg(rank));
        data.addFamily("Empty House", {{"resAddress1", "1 Oak Lane"}}); // no members: never visited
    }

    // Types the text and presses Search; the shown result as "Name | label=value | ...".
    std::string search(const QString& text)
    {
        // The edit holds its text in capitals, so typing "birch" and then "BIRCH" leaves the box
        // untouched and the click is a Search again that goes on from the last match; any other
        // text is cleared and retyped.
        if (form->FindEdit()->text() != text.toUpper()) {
            form->FindEdit()->clear();
            QTest::keyClicks(form->FindEdit(), text);
        }
        form->findChild<QPushButton*>("SearchButton")->click();
        QString shown = label("NameLabel");
        // Match labels left empty are skipped, so a search with no match gives an empty string.
        for (int i = 1; i <= 3; ++i)
            if (!label(QStringLiteral("Match%1").arg(i)).isEmpty())
                shown += QStringLiteral(" | %1=%2").arg(label(QStringLiteral("Match%1").arg(i)),
                                                        label(QStringLiteral("Match%1Data").arg(i)));
        return shown.toStdString();
    }

    QString label(const QString& name) const { return form->findChild<QLabel*>(name)->text(); }
    std::string searchCaption() const { return form->findChild<QPushButton*>("SearchButton")->text().toStdString(); }
    // Counts every end message shown so far, not just new ones; callers compare it against a count
    // taken before the search.
    int endMessages() const
    {
        int n = 0;
        for (const auto& shown : prompts.shown(Kind::Information))
            n += shown.text == "No more matches found." ? 1 : 0;
        return n;
    }

    void open()
    {
        form = std::make_unique<TFindDataForm>(data.db);
        form->FormActivate();
    }

    MembersSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
    std::unique_ptr<TFindDataForm> form;
};

TEST_P(FindDataTest, EachFieldGroupFindsWhatItHoldsWhateverTheCase)
{
    fill();
    open();
    struct Case {
        const char* typed;
        const char* shown; // empty: no match at all
        bool lastRow = false; // a match in the last row ends the walk at once
    };
    // The cases run in order on one form; the repeated "IL" steps the walk through Birch's Kid1,
    // Kid2 and Kid3 and then Maple's John, the order in which these rows are visited.
    const Case cases[] = {
        {"oak", "Maple: John | Address1=12 Oak Street"}, // typed in any case, kept in capitals
        {"JOHN", "Maple: John | First Name=John Maple | Goes By=Johnny Maple"},
        {"0199", "Maple: John | Cell=555-0199"},
        {"555-01", "Maple: John | Home Phone=217-555-0101 | Cell=555-0199"},
        {"TEACHER", "Maple: John | Occupation=teacher"}, // stored in small letters
        {"IL", "Birch: Kid1 | State=IL"},
        {"IL", "Birch: Kid2 | State=IL"},
        {"IL", "Birch: Kid3 | State=IL"},
        {"IL", "Maple: John | State=il"}, // "il" of Maple as well as "IL" of Birch
        {"CHOIR", "Maple: Ann", true},    // User 3 (its caption is empty here)
        {"xyz", ""},
    };
    for (const Case& c : cases) {
        const int ends = endMessages();
        EXPECT_EQ(search(QString::fromLatin1(c.typed)), c.shown) << c.typed;
        // An end message is expected for no match or for a last-row match: "xyz" has an empty
        // shown, so it adds 1; "CHOIR" is marked lastRow, so it also adds 1; every other case adds
        // none.
        EXPECT_EQ(endMessages(), ends + (*c.shown && !c.lastRow ? 0 : 1)) << c.typed;
    }
}

TEST_P(FindDataTest, SearchAgainVisitsEachMemberRowThenEndsAndAChangedTextStartsOver)
{
    fill();
    open();
    EXPECT_EQ(search("birch"), "Birch: Kid1 | Family Name=Birch | Last Name=Kid1 Birch");
    EXPECT_EQ(searchCaption(), "Search again");
    EXPECT_EQ(search("BIRCH"), "Birch: Kid2 | Family Name=Birch | Last Name=Kid2 Birch");
    EXPECT_EQ(search("BIRCH"), "Birch: Kid3 | Family Name=Birch | Last Name=Kid3 Birch");
    EXPECT_EQ(search("BIRCH"), "");
    EXPECT_EQ(endMessages(), 1);
    // Set-up ran again after the message: empty text, "Search".
    EXPECT_TRUE(form->FindEdit()->text().isEmpty());
    EXPECT_EQ(searchCaption(), "&Search");

    // A changed text starts at the first row again.
    EXPECT_EQ(search("MAPLE"), "Maple: John | Family Name=Maple | Last Name=Johnny Maple");
    // "KID" after "MAPLE" is a changed text, so the walk starts again at the first row and Kid1
    // shows, not a row after John.
    EXPECT_EQ(search("KID"), "Birch: Kid1 | First Name=Kid1 Birch | Goes By=Kid1 Birch");
    // Ann is the last row of the walk: her match shows and the end follows at once.
    EXPECT_EQ(search("ANN"), "Maple: Ann | First Name=Ann Maple | Goes By=Ann Maple");
    EXPECT_EQ(endMessages(), 2);
}

TEST_P(FindDataTest, UncheckedBoxesFindNothingAndTheEndTicksThemAgain)
{
    fill();
    open();
    auto* toggle = form->findChild<QPushButton*>("UncheckAllButton");
    toggle->click();
    EXPECT_EQ(toggle->text(), "Check all options");
    for (QCheckBox* box : form->findChildren<QCheckBox*>())
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(search("MAPLE"), "");
    EXPECT_EQ(endMessages(), 1);
    for (QCheckBox* box : form->findChildren<QCheckBox*>())
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(toggle->text(), "Uncheck all options");

    // Only the ticked group is searched.
    toggle->click();
    form->findChild<QCheckBox*>("cbPhones")->setChecked(true);
    EXPECT_EQ(search("555"), "Maple: John | Home Phone=217-555-0101 | Cell=555-0199");
}

TEST_P(FindDataTest, EmptyTextIsRefusedAndASetWithoutPeopleEndsAtOnce)
{
    data.addFamily("Alone");
    open();
    form->findChild<QPushButton*>("SearchButton")->click();
    EXPECT_EQ(prompts.lastText(), "You must enter some text to search for!");
    EXPECT_EQ(prompts.count(Kind::Warning), 1);
    // Alone's family name matches, yet the walk visits only member rows, so with no people it ends
    // at once with one end message.
    EXPECT_EQ(search("ALONE"), "");
    EXPECT_EQ(endMessages(), 1);
}


QEL_ON_EVERY_BACKEND(FindDataTest);

} // namespace
