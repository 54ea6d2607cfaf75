/*
 * Tests the front desk main window over a LookupSet dataset, for each backend the fixture is run
 * on: the phone numbers a limited or a full-access user may see and change, how typed phones,
 * addresses and names are stored, logging out, closing, the idle logout, envelopes, the city
 * history list, user administration, and how finders and name tabs follow rows another workstation
 * changed. SetUp builds households Baker and Carter and two front desk users. `start` makes a
 * fresh window and logs it in, and `stored` reads values straight from the dataset to check what
 * was saved. Dialogs are answered through ModalShowOverride, and messages are answered and counted
 * by the ScriptedPrompts field.
 */
#include "support/Backends.h"
#include "CompanionUser.h"
#include "LookupSet.h"

#include "companions/CompanionEnvelope.h"
#include "companions/CompanionFinders.h"
#include "companions/frontdesk/FrontDeskPhones.h"
#include "companions/frontdesk/HistoryList.h"
#include "companions/frontdesk/TFrontDeskMainForm.h"
#include "core/ProgramState.h"
#include "core/FileInFolder.h"
#include "core/login/TPasswordUpdateForm.h"
#include "core/login/TUserAdminForm.h"
#include "members/envelopes/HouseholdAddress.h"
#include "members/envelopes/NameOptionsBox.h"
#include "members/envelopes/TPrintSingleEnvForm.h"
#include "widgets/SearchingList.h"
#include "widgets/RecordNavigator.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/ModalShow.h"
#include "support/CheckedModels.h"
#include "support/CraftedFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/Typing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

using namespace qel::core;
using namespace qel::companions;
using namespace qel::widgets;
using namespace qel::members;

namespace {

using Kind = qel::test::ScriptedPrompts::Kind;

// "Baker" with a confidential home phone and a public alternate phone; Bob's cell is
// confidential, his work phone is not. "Carter" has no confidential numbers.
class FrontDeskMainFormTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        // Baker's home phone is confidential and its alternate phone is not. The old Last Update
        // lets the address and phone tests see it restamped to today, and Springfield is the city
        // the address-change log is expected to keep.
        baker = data.addFamily(QStringLiteral("Baker"), {{"Home Phone", "555-0101"},
                                                         {"Home Phone Confidential", true},
                                                         {"alt Home Phone", "555-0102"},
                                                         {"resCity", "Springfield"},
                                                         {"Track Address Changes", true},
                                                         {"Last Update", "2008-09-10"}});
        // Bob's cell (member phone box 2) is confidential and his work phone (box 0) is not. His
        // e-mail is the value the deleted-member tests expect to see again.
        bob = data.addPerson(baker, 1, QStringLiteral("Baker"), QStringLiteral("Robert"), QStringLiteral("Bob"),
                             {{"Cell", "555-0199"}, {"Cell Confidential", true}, {"Work Phone", "555-0150"},
                              {"EMail Address", "bob@example.org"}});
        carter = data.addFamily(QStringLiteral("Carter"), {{"Home Phone", "555-0201"}});
        data.addPerson(carter, 1, QStringLiteral("Carter"), QStringLiteral("Carl"), QStringLiteral("Carl"));
        {
            // The DataSetUsers object lives only in this block, for these two additions.
            DataSetUsers users(data.db);
            users.addUser(QStringLiteral("lim"), QStringLiteral("secret"), QStringLiteral("Front Desk Limited Access"));
            users.addUser(QStringLiteral("full"), QStringLiteral("secret"), QStringLiteral("Front Desk Full Access"));
        }
        // From here on each `start` logs in through the prompt, as the user it is given.
        data.setLoginRequired(true);
    }

    void start(const QString& user)
    {
        // Each call replaces any earlier window; the unique_ptr destroys the old one.
        form = std::make_unique<TFrontDeskMainForm>(nullptr);
        // `ended` counts the calls to end the program. `active` is read through the lambda each
        // time the window asks, so a test can turn it off later, as the idle-logout test does.
        form->SetProgramEnder([this] { ++ended; });
        form->SetLoginPrompt([user]() -> std::optional<LoginCredentials> {
            return LoginCredentials{user, QStringLiteral("secret")};
        });
        form->SetActiveApplicationTest([this] { return active; });
        form->FormActivate();
        ASSERT_TRUE(form->IsLoggedIn());
    }

    QVariant stored(const QString& table, const QString& field, qint32 id) const
    {
        // The key column is chosen by table: FamilyRecords is keyed by "Family ID Num", and any
        // other table by "Indiv ID Num". For example, stored("Individuals", "Cell", bob) reads
        // Bob's cell by his individual number.
        const bool family = table == QLatin1String("FamilyRecords");
        return data.value(table, field, family ? QStringLiteral("Family ID Num") : QStringLiteral("Indiv ID Num"), id);
    }

    // Types into a box as a user does.
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        // Selecting all first makes the typed text replace what the box held. keyClicks sends real
        // key events, so the window's own key handling runs.
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    void showActive()
    {
        form->show();
        form->activateWindow();
        // The focus checks need a window that is really active, so the helper waits for activation
        // and stops the test if it never comes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    LookupSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
    std::unique_ptr<TFrontDeskMainForm> form;
    // A true value makes the desk count as attended; the idle-logout test clears it.
    bool active = true;
    int ended = 0;
    qint32 baker = 0, bob = 0, carter = 0;
};

// Goes through the rule case by case. A number flagged confidential shows as empty. One flagged
// false, or with no flag at all, shows as stored. With no number, the box shows empty whatever the
// flag.
TEST(FrontDeskPhones, AConfidentialNumberIsNeverShown)
{
    struct Case {
        QVariant number;
        QVariant confidential;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("555-0101"), true, QString()},
        {QStringLiteral("555-0101"), false, QStringLiteral("555-0101")},
        {QStringLiteral("555-0101"), QVariant(), QStringLiteral("555-0101")},
        {QVariant(), false, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownPhone(c.number, c.confidential), c.shown) << c.number.toString().toStdString();
}

TEST_P(FrontDeskMainFormTest, ALimitedUserCannotRevealOrChangeAConfidentialNumberByAnyPath)
{
    start(QStringLiteral("lim"));
    // "lim" is in the limited group, so the window limits the phones.
    EXPECT_TRUE(form->LimitedPhones());
    EXPECT_EQ(form->FamilyNameEdit->text(), QStringLiteral("Baker"));
    // Confidential numbers show empty, the others as stored; no box takes typing.
    EXPECT_EQ(form->FamilyPhoneEdits[0]->text(), QString());
    // Index 0 is Baker's confidential home phone and index 1 its public alternate. Among member
    // boxes, index 0 is Bob's work phone and index 2 his confidential cell.
    EXPECT_EQ(form->FamilyPhoneEdits[1]->text(), QStringLiteral("555-0102"));
    EXPECT_EQ(form->MemberPhoneEdits[0]->text(), QStringLiteral("555-0150"));
    EXPECT_EQ(form->MemberPhoneEdits[2]->text(), QString());
    type(form->FamilyPhoneEdits[0], QStringLiteral("555-9999"));
    // Typing into the hidden number's box leaves it empty.
    EXPECT_EQ(form->FamilyPhoneEdits[0]->text(), QString());
    QTest::mouseClick(form->FamilyPhoneChecks[0], Qt::LeftButton);
    // A click on the Confidential check leaves it ticked.
    EXPECT_TRUE(form->FamilyPhoneChecks[0]->isChecked());

    // The stored numbers do not leave the dataset layer: not by value, not through a grid model,
    // not into the clipboard block.
    qel::db::Table& fam = form->tbFam();
    // Reading a confidential number through the table itself throws RightsError.
    EXPECT_THROW(fam.value(QStringLiteral("Home Phone")), qel::db::RightsError);
    EXPECT_THROW(form->tbInd().value(QStringLiteral("Cell")), qel::db::RightsError);
    qel::ui::DataTableModel grid(fam, {QStringLiteral("Family Name"), QStringLiteral("Home Phone")});
    const qel::test::CheckedModels checked(grid);
    // Column 1 of the grid is "Home Phone"; its cell shows none of the stored digits.
    EXPECT_FALSE(grid.data(grid.index(0, 1)).toString().contains(QStringLiteral("555")));
    const auto address = LoadHouseholdAddress(form->FrontDeskDB(), baker);
    ASSERT_TRUE(address);
    // The household address built for the clipboard carries an empty home phone.
    EXPECT_EQ(address->homePhone, QString());

    // Unticking "Confidential" or writing a number is refused by the group's rights, as it is made.
    fam.edit();
    // Each refused setValue throws before anything changes, so the record is still unmodified, and
    // the stored flag and number are unchanged after the cancel.
    EXPECT_THROW(fam.setValue("Home Phone Confidential", false), qel::db::RightsError);
    EXPECT_THROW(fam.setValue("Home Phone", QStringLiteral("555-0000")), qel::db::RightsError);
    EXPECT_FALSE(fam.isModified());
    fam.cancel();
    EXPECT_EQ(stored(QStringLiteral("FamilyRecords"), QStringLiteral("Home Phone Confidential"), baker).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("FamilyRecords"), QStringLiteral("Home Phone"), baker).toString(),
              QStringLiteral("555-0101"));

    // Names and addresses still change, and moving on saves them.
    type(form->FamilyNameEdit, QStringLiteral("Bakers"));
    // Moving to the next record posts the renamed household. Carter comes next, so his public
    // number 555-0201 fills the same box that was empty for Baker.
    fam.next();
    EXPECT_EQ(stored(QStringLiteral("FamilyRecords"), QStringLiteral("Family Name"), baker).toString(),
              QStringLiteral("Bakers"));
    EXPECT_EQ(form->FamilyPhoneEdits[0]->text(), QStringLiteral("555-0201"));
}

// A user logging in with a password an administrator gave chooses their own first, as in the main
// program: the password window comes up before the front desk is used, refusing the given one, and
// "Cancel" there ends the program.
TEST_P(FrontDeskMainFormTest, AUserWithAGivenPasswordIsAskedToChooseTheirOwn)
{
    // On SQLite the test is skipped with the message given.
    if (GetParam() == qel::test::Backend::SQLite)
        GTEST_SKIP() << "a password an administrator gave is kept by the server of a set with user logins";
    // The administrator sets "Given", while the prompt below answers "given": the
    // user-administration test shows passwords are taken in small letters, so the two match.
    DataSetUsers(data.db).changePassword(QStringLiteral("full"), QStringLiteral("Given"));
    // The first round cancels the password window and the second chooses a new password. The
    // window is made anew each round, so each round has a login of its own.
    for (const bool chooses : {false, true}) {
        SCOPED_TRACE(chooses ? "chosen" : "cancelled");
        int asked = 0;
        // Every dialog shown counts as one ask. Any dialog other than the password window, or the
        // cancelling round, answers Rejected. Otherwise the new password is typed twice, and
        // Accepted comes only if SaveNewPassword succeeds.
        const qel::ui::ModalShowOverride window([&](QDialog& shown) {
            auto* password = qobject_cast<TPasswordUpdateForm*>(&shown);
            EXPECT_NE(password, nullptr) << qPrintable(shown.objectName());
            ++asked;
            if (!password || !chooses)
                return int(QDialog::Rejected);
            EXPECT_TRUE(password->DefaultPasswordNotice->isVisibleTo(password));
            password->PasswordEdit->setText(QStringLiteral("my own"));
            password->ConfirmEdit->setText(QStringLiteral("my own"));
            return int(password->SaveNewPassword() ? QDialog::Accepted : QDialog::Rejected);
        });
        ended = 0;
        form = std::make_unique<TFrontDeskMainForm>(nullptr);
        form->SetProgramEnder([this] { ++ended; });
        form->SetLoginPrompt([]() -> std::optional<LoginCredentials> {
            return LoginCredentials{QStringLiteral("full"), QStringLiteral("given")};
        });
        // No active-application test is set here; the login comes from FormActivate alone.
        form->FormActivate();
        // Cancelling leaves the user logged out and ends the program once. Choosing logs in
        // without ending it. Both rounds ask exactly once.
        EXPECT_EQ(form->IsLoggedIn(), chooses);
        EXPECT_EQ(ended, chooses ? 0 : 1);
        EXPECT_EQ(asked, 1);
    }
}

TEST_P(FrontDeskMainFormTest, AFullAccessUserSeesAndEditsEveryNumber)
{
    start(QStringLiteral("full"));
    // "full" sees both confidential numbers as stored.
    EXPECT_FALSE(form->LimitedPhones());
    EXPECT_EQ(form->FamilyPhoneEdits[0]->text(), QStringLiteral("555-0101"));
    EXPECT_EQ(form->MemberPhoneEdits[2]->text(), QStringLiteral("555-0199"));
    type(form->MemberPhoneEdits[2], QStringLiteral("555-0177"));
    // The member bar's post button saves the edit, and Last Update becomes today's date in ISO
    // form.
    form->MemberNavBar->BtnClick(RecordNavigator::nbPost);
    EXPECT_EQ(stored(QStringLiteral("Individuals"), QStringLiteral("Cell"), bob).toString(), QStringLiteral("555-0177"));
    EXPECT_EQ(stored(QStringLiteral("Individuals"), QStringLiteral("Last Update"), bob).toString(),
              QDate::currentDate().toString(Qt::ISODate));
}

// Every phone box of the desk keeps a number whole: a domestic one typed in any usual form in
// the program's form, any other as typed, and one too long for the field refused aloud.
TEST_P(FrontDeskMainFormTest, EveryPhoneBoxKeepsTheNumberTypedWhole)
{
    start(QStringLiteral("full"));
    struct Box {
        QLineEdit* edit;
        QString table;
        const char* field;
        qint32 id;
    };
    std::vector<Box> boxes;
    // Every family phone box is checked against Baker's row and every member phone box against
    // Bob's, using the field each box writes.
    for (size_t i = 0; i < FamilyPhoneFields.size(); ++i)
        boxes.push_back({form->FamilyPhoneEdits[i], QStringLiteral("FamilyRecords"), FamilyPhoneFields[i].number, baker});
    for (size_t i = 0; i < MemberPhoneFields.size(); ++i)
        boxes.push_back({form->MemberPhoneEdits[i], QStringLiteral("Individuals"), MemberPhoneFields[i].number, bob});
    // Each pair is the text typed and the text stored. A domestic number is rewritten as in "(217)
    // 555-1234" to "217-555-1234". "217-555-1234 ext. 12" is exactly 20 characters, so it is kept
    // whole. "217-555-1234 ext. 123" would be 21, so it is kept short as "217-555-1234 x123".
    const std::pair<const char*, const char*> forms[] = {
        {"(217) 555-1234", "217-555-1234"}, {"217.555.1234", "217-555-1234"},   {"2175551234", "217-555-1234"},
        {"555-1234", "555-1234"},           {"+44 20 7946 0958", "+44 20 7946 0958"},
        {"+1 416 555 0199", "+1 416 555 0199"}, {"020 7946 0958", "020 7946 0958"},
        {"020 7946 095", "020 7946 095"},       {"087 123 4567", "087 123 4567"},
        {"217-555-1234 x12", "217-555-1234 x12"},
        // Longer typed than the field, not stored.
        {"(217) 555-1234 ext. 12", "217-555-1234 ext. 12"},
        // Longer in the stored form too: the extension written short, every digit kept.
        {"(217) 555-1234 ext. 123", "217-555-1234 x123"},
        {"+44 20 7946 0958 ext 22", "+44 20 7946 0958 x22"},
    };
    for (const Box& box : boxes) {
        for (const auto& [typed, kept] : forms) {
            SCOPED_TRACE(std::string(box.field) + " " + typed);
            // Select-all and Delete empty the box first, so each number is typed into an empty
            // box.
            box.edit->selectAll();
            QTest::keyClick(box.edit, Qt::Key_Delete);
            qel::test::typeInto(box.edit, QString::fromLatin1(typed));
            // SavePending must succeed before the stored value is read, so the check sees what was
            // saved, not what is on screen.
            ASSERT_TRUE(form->SavePending());
            EXPECT_EQ(stored(box.table, QLatin1String(box.field), box.id).toString(), QLatin1String(kept));
        }
        // Errors are counted before the over-long number, so only its own refusals are compared.
        const int errors = prompts.count(Kind::Error);
        box.edit->selectAll();
        QTest::keyClick(box.edit, Qt::Key_Delete);
        qel::test::typeInto(box.edit, QStringLiteral("+44 20 7946 0958 ext 2234"));
        // The two digits past the 20th character of the shortest form are refused, and the number
        // keeps the digits before them.
        EXPECT_EQ(prompts.count(Kind::Error), errors + 2) << box.field;
        ASSERT_TRUE(form->SavePending());
        // "+44 20 7946 0958 x22" is exactly 20 characters long.
        EXPECT_EQ(stored(box.table, QLatin1String(box.field), box.id).toString(), QStringLiteral("+44 20 7946 0958 x22"));
    }
}

TEST_P(FrontDeskMainFormTest, FindIndividualSavesThePendingEMailFirst)
{
    start(QStringLiteral("full"));
    type(form->EMailEdit, QStringLiteral("robert@example.org"));
    QString storedWhenFinderOpened;
    // The override reads the stored address at the moment the finder dialog appears and answers
    // Rejected, so no one is chosen. This shows the typed address was saved before the finder
    // opened.
    qel::ui::ModalShowOverride user([&](QDialog&) {
        storedWhenFinderOpened = stored(QStringLiteral("Individuals"), QStringLiteral("EMail Address"), bob).toString();
        return int(QDialog::Rejected);
    });
    form->FindIndButtonClick();
    EXPECT_EQ(storedWhenFinderOpened, QStringLiteral("robert@example.org"));
}

TEST_P(FrontDeskMainFormTest, AnAddressChangeStampsLastUpdateAndIsLogged)
{
    start(QStringLiteral("lim"));
    // The limited user changes the residential city and state: city box 0 and state box 0.
    auto* city = form->CityCombos[0];
    city->setFocus();
    city->lineEdit()->selectAll();
    QTest::keyClicks(city->lineEdit(), QStringLiteral("Shelbyville"));
    auto* state = form->StateCombos[0]->lineEdit();
    state->setFocus();
    state->selectAll();
    QTest::keyClicks(state, QStringLiteral("il"));
    form->FamilyNavBar->BtnClick(RecordNavigator::nbPost);
    // The state typed as "il" is stored as "IL".
    EXPECT_EQ(stored(QStringLiteral("FamilyRecords"), QStringLiteral("resState"), baker).toString(), QStringLiteral("IL"));
    EXPECT_EQ(stored(QStringLiteral("FamilyRecords"), QStringLiteral("resCity"), baker).toString(),
              QStringLiteral("Shelbyville"));
    EXPECT_EQ(stored(QStringLiteral("FamilyRecords"), QStringLiteral("Last Update"), baker).toString(),
              QDate::currentDate().toString(Qt::ISODate));
    // The change log row for Baker keeps the city as it was before the change.
    EXPECT_EQ(data.db.scalar(QStringLiteral("SELECT \"City\" FROM \"AddressChanges\" WHERE \"Family ID Num\" = ?"),
                             {baker})
                  .toString(),
              QStringLiteral("Springfield"));
    // The limited user never saw the confidential number; the log still keeps it.
    EXPECT_EQ(data.db.scalar(QStringLiteral("SELECT \"Home Phone\" FROM \"AddressChanges\" WHERE \"Family ID Num\" = ?"),
                             {baker})
                  .toString(),
              QStringLiteral("555-0101"));
    // Logging the change did not show the number to the limited user.
    EXPECT_TRUE(form->FamilyPhoneEdits[0]->text().isEmpty());
    // The city typed is offered by the drop-downs from now on.
    EXPECT_GE(form->CityCombos[1]->findText(QStringLiteral("Shelbyville")), 0);
}

TEST_P(FrontDeskMainFormTest, ACityTypedInOtherCapitalsThanItsHistoryEntryIsKeptAsTyped)
{
    // The history file is written before `start`, so the entry, in small letters, is already there
    // when the window is made.
    HistoryList(FileInFolder(Program().SystemDir, QStringLiteral("HistoryList.QEL"))).Add(QStringLiteral("City"), QStringLiteral("springfield"));
    start(QStringLiteral("full"));
    auto* city = form->CityCombos[0]->lineEdit();
    // Both spellings differ from the history entry only in capitals. Each one must be stored and
    // shown exactly as typed.
    for (const QString& typed : {QStringLiteral("SPRINGFIELD"), QStringLiteral("Springfield")}) {
        city->setFocus();
        city->selectAll();
        QTest::keyClicks(city, typed);
        emit city->editingFinished();  // leaving the box
        form->FamilyNavBar->BtnClick(RecordNavigator::nbPost);
        EXPECT_EQ(stored(QStringLiteral("FamilyRecords"), QStringLiteral("resCity"), baker).toString(), typed);
        EXPECT_EQ(form->CityCombos[0]->currentText(), typed);
    }
}

TEST_P(FrontDeskMainFormTest, LogOutAndCloseSaveAValidChangeAndAskBeforeDroppingARefusedOne)
{
    start(QStringLiteral("full"));
    type(form->FamilyNameEdit, QStringLiteral("Baker-Jones"));
    // fLogoutClick toggles: it logs out here, saving the valid name, and the next call logs in
    // again.
    form->fLogoutClick();
    EXPECT_FALSE(form->IsLoggedIn());
    EXPECT_EQ(stored(QStringLiteral("FamilyRecords"), QStringLiteral("Family Name"), baker).toString(),
              QStringLiteral("Baker-Jones"));

    form->fLogoutClick();
    ASSERT_TRUE(form->IsLoggedIn());
    // A blank family name cannot be stored: the user keeps the change, then drops it.
    form->FamilyNameEdit->setFocus();
    form->FamilyNameEdit->selectAll();
    QTest::keyClick(form->FamilyNameEdit, Qt::Key_Delete);
    // The emptied name leaves the family table in edit.
    ASSERT_TRUE(form->tbFam().isEditing());
    form->show();
    prompts.thenAnswer(qel::ui::Answer::No, QStringLiteral("could not be saved"));
    // Answering No to "could not be saved" refuses the close and keeps the user and the edit.
    // Answering Yes closes the window, and the blank name is dropped, so "Baker-Jones" stays
    // stored.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->IsLoggedIn());
    EXPECT_TRUE(form->tbFam().isEditing());
    prompts.thenAnswer(qel::ui::Answer::Yes, QStringLiteral("could not be saved"));
    EXPECT_TRUE(form->close());
    EXPECT_EQ(stored(QStringLiteral("FamilyRecords"), QStringLiteral("Family Name"), baker).toString(),
              QStringLiteral("Baker-Jones"));
    // "&Exit" closes the window.
    start(QStringLiteral("full"));
    form->show();
    form->Action(QStringLiteral("fExit"))->trigger();
    EXPECT_FALSE(form->isVisible());
}

TEST_P(FrontDeskMainFormTest, AnEnvelopeForAnUnknownPersonIsAnErrorAndSpouseFormsNameTheCouple)
{
    start(QStringLiteral("full"));
    int shown = 0;
    std::map<NameForm, QString> lines;
    // For each envelope window shown, every name form is chosen in turn and the line it gives is
    // recorded, so `lines` holds the last envelope's lines.
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        ++shown;
        auto& window = dynamic_cast<TPrintSingleEnvForm&>(dialog);
        for (NameForm nameForm : AllNameForms) {
            window.NameOptions->Option(nameForm)->setChecked(true);
            lines[nameForm] = window.NameLine();
        }
        // A return address typed into the box is none of the preferences': none is printed.
        window.cbPrintReturnAddress->setChecked(true);
        EXPECT_TRUE(window.ChosenReturnAddress());
        window.RetAddCombo->setEditText(QStringLiteral("Somewhere else"));
        EXPECT_FALSE(window.ChosenReturnAddress());
        return int(QDialog::Rejected);
    });
    // Number 999999 is not in the dataset. The result is one error message and no envelope window.
    PrintCompanionEnvelope(form->FrontDeskDB(), 999999, form.get(), FrontDeskEnvelopeHelp);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(prompts.count(Kind::Error), 1);

    const qint32 smith = data.addFamily(QStringLiteral("Smith"));
    const qint32 john = data.addPerson(smith, 1, QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("Johnny"),
                                       {{"Title", "Mr"}, {"Family Status", "Husband"}});
    const qint32 mary = data.addPerson(smith, 2, QStringLiteral("Smith"), QStringLiteral("Mary"), QStringLiteral("Molly"),
                                       {{"Title", "Mrs"}, {"Family Status", "Wife"}});
    // The spouse-title lines name the husband's name the same way from either spouse's envelope.
    for (qint32 person : {john, mary}) {
        PrintCompanionEnvelope(form->FrontDeskDB(), person, form.get(), FrontDeskEnvelopeHelp);
        EXPECT_EQ(lines[NameForm::FormalNameAndSpouseTitle], QStringLiteral("Mr and Mrs John Smith"));
        EXPECT_EQ(lines[NameForm::InformalNameAndSpouseTitle], QStringLiteral("Mr and Mrs Johnny Smith"));
    }
    // After the loop `lines` holds Mary's envelope, whose name-and-spouse forms put her name
    // first.
    EXPECT_EQ(lines[NameForm::FormalNameAndSpouse], QStringLiteral("Mary and John Smith"));
    EXPECT_EQ(lines[NameForm::InformalNameAndSpouse], QStringLiteral("Molly and Johnny Smith"));
    EXPECT_EQ(shown, 2);
}

TEST(FrontDeskHistoryList, KeepsTheFourNewestEntriesOfEachSectionSorted)
{
    qel::test::TempFolder folder;
    HistoryList history(folder.path() + QStringLiteral("/HistoryList.QEL"));
    // Of the seven additions, the blank one is not kept and the repeated "Avon" counts once. The
    // four newest are Erie, Avon, Bath and Cary, so Dover, the oldest, is dropped, and the rest
    // come back sorted.
    for (const char* city : {"Dover", "Avon", "Cary", "Bath", "Avon", "Erie", "  "})
        history.Add(QStringLiteral("City"), QLatin1String(city));
    history.Add(QStringLiteral("State"), QStringLiteral("NY"));
    EXPECT_EQ(history.Items(QStringLiteral("City")), (QStringList{"Avon", "Bath", "Cary", "Erie"}));
    // A second list on the same path reads the State entry, so Add wrote it to the file.
    EXPECT_EQ(HistoryList(folder.path() + QStringLiteral("/HistoryList.QEL")).Items(QStringLiteral("State")),
              QStringList{"NY"});
}

TEST(FrontDeskHistoryList, ACraftedFileIsToldOnceAndNeverWrittenThrough)
{
    using qel::test::CraftedFile;
    // The body runs once for each kind of crafted file at that path. Reading gives nothing, and
    // after an Add the outside stays unchanged. Every kind but Binary gives one warning. Only Link
    // and Binary end up holding the new entry.
    qel::test::forEachCraftedFile(QStringLiteral("HistoryList.QEL"), "[City]\r\n0=Outside\r\n", [](CraftedFile kind, const qel::test::CraftedSetup& setup) {
        qel::test::ScriptedPrompts prompts;
        HistoryList history(setup.path);
        EXPECT_TRUE(history.Items(QStringLiteral("City")).isEmpty());
        history.Add(QStringLiteral("City"), QStringLiteral("Avon"));
        EXPECT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Warning), kind == CraftedFile::Binary ? 0 : 1);
        EXPECT_TRUE(setup.outsideUnchanged());
        const bool replaced = kind == CraftedFile::Link || kind == CraftedFile::Binary;
        EXPECT_EQ(history.Items(QStringLiteral("City")), replaced ? QStringList{"Avon"} : QStringList());
    });
}

} // namespace

namespace {

TEST_P(FrontDeskMainFormTest, UserAdministrationOffersTheSevenGroupsAndRefusesWhatWouldLockUsOut)
{
    DataSetUsers users(data.db);
    users.addUser(QStringLiteral("boss"), QStringLiteral("secret"), QStringLiteral("Administrative"));
    // With "admin" removed, "boss" is the Administrative user whose removal is refused below.
    users.removeUser(QStringLiteral("admin"));
    TUserAdminForm window(Program().DictionaryPath);
    window.SetCompanionGroups();
    // The program-wide login settings act as a logged-in administrator. They are reset at the end
    // of the test.
    Program().LoginRequired = true;
    Program().UserGroup = QStringLiteral("Administrative");
    window.Activate();
    ASSERT_TRUE(window.GroupButton(QStringLiteral("Administrative"))->isChecked());
    // The window offers one radio button per group, seven in all.
    EXPECT_EQ(window.findChildren<QRadioButton*>().size(), 7);
    EXPECT_EQ(window.NewUserPasswordEdit->echoMode(), QLineEdit::Password);

    // The password is taken as the login takes it: small letters.
    window.GroupButton(QStringLiteral("Front Desk Limited Access"))->setChecked(true);
    window.NewUserNameEdit->setText(QStringLiteral("temp"));
    window.NewUserPasswordEdit->setFocus();
    // "Secret" is typed with a capital, yet the login succeeds with "secret".
    QTest::keyClicks(window.NewUserPasswordEdit, QStringLiteral("Secret"));
    window.AddNewUser();
    EXPECT_EQ(users.verifyLogin(QStringLiteral("temp"), QStringLiteral("secret")), QStringLiteral("Front Desk Limited Access"));
    EXPECT_EQ(users.groupOfUser(QStringLiteral("temp")), QStringLiteral("Front Desk Limited Access"));
    // An empty password is refused.
    window.NewUserNameEdit->setText(QStringLiteral("nopass"));
    window.AddNewUser();
    EXPECT_FALSE(users.groupOfUser(QStringLiteral("nopass")));
    // The empty password gives one warning, and no user is added.
    EXPECT_EQ(prompts.count(Kind::Warning), 1);

    // The last administrator stays; another user goes only after a yes.
    window.GroupButton(QStringLiteral("Administrative"))->setChecked(true);
    window.UsersList->setCurrentRow(0);
    window.RemoveUser();
    EXPECT_TRUE(users.groupOfUser(QStringLiteral("boss")));
    window.GroupButton(QStringLiteral("Front Desk Limited Access"))->setChecked(true);
    window.UsersList->setCurrentItem(window.UsersList->findItems(QStringLiteral("temp"), Qt::MatchExactly).value(0));
    // The first answer, No, keeps "temp"; the same removal with Yes takes the user away.
    prompts.thenAnswer(qel::ui::Answer::No);
    window.RemoveUser();
    EXPECT_TRUE(users.groupOfUser(QStringLiteral("temp")));
    prompts.thenAnswer(qel::ui::Answer::Yes);
    window.RemoveUser();
    EXPECT_FALSE(users.groupOfUser(QStringLiteral("temp")));

    // A user who is not an administrator reaches the window but changes nothing.
    Program().UserGroup = QStringLiteral("Front Desk Full Access");
    window.Activate();
    EXPECT_FALSE(window.AddUserBtn->isEnabled());
    window.NewUserNameEdit->setText(QStringLiteral("sneaky"));
    window.NewUserPasswordEdit->setText(QStringLiteral("x"));
    window.AddNewUser();
    EXPECT_FALSE(users.groupOfUser(QStringLiteral("sneaky")));
    // The program-wide settings are cleared so they do not carry into later tests.
    Program().LoginRequired = false;
    Program().UserGroup.clear();
}

} // namespace

namespace {

TEST_P(FrontDeskMainFormTest, TheIdleLogoutSavesAValidChangeAndDropsOneThatCannotBeSavedSayingSoAtTheNextLogin)
{
    start(QStringLiteral("full"));
    type(form->FamilyNameEdit, QStringLiteral("Baker-Lee"));
    // With the desk attended, the idle timer saves the valid name without logging out and without
    // any message.
    form->zTimerApplicationIdle();
    EXPECT_TRUE(form->IsLoggedIn());
    EXPECT_EQ(stored(QStringLiteral("FamilyRecords"), QStringLiteral("Family Name"), baker).toString(),
              QStringLiteral("Baker-Lee"));
    EXPECT_EQ(prompts.shown().size(), 0u);

    // A cleared family name cannot be stored: an unattended desk logs out all the same.
    active = false;
    form->FamilyNameEdit->setFocus();
    form->FamilyNameEdit->selectAll();
    QTest::keyClick(form->FamilyNameEdit, Qt::Key_Delete);
    ASSERT_TRUE(form->tbFam().isEditing());
    // The idle logout happens even though the blank name cannot be saved. It asks nothing, shows
    // nothing, and leaves "Baker-Lee" stored.
    form->zTimerApplicationIdle();
    EXPECT_FALSE(form->IsLoggedIn());
    EXPECT_EQ(prompts.count(Kind::Confirmation), 0);
    EXPECT_EQ(prompts.shown().size(), 0u);
    EXPECT_EQ(stored(QStringLiteral("FamilyRecords"), QStringLiteral("Family Name"), baker).toString(),
              QStringLiteral("Baker-Lee"));
    // Whoever logs in next hears what was dropped, once.
    form->fLogoutClick();
    ASSERT_TRUE(form->IsLoggedIn());
    ASSERT_EQ(prompts.count(Kind::Information), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("the family \"Baker-Lee\""))) << prompts.lastText().toStdString();
    // Logging out and in again brings no second message.
    form->fLogoutClick();
    form->fLogoutClick();
    EXPECT_EQ(prompts.count(Kind::Information), 1);
}

// Every road to another household shows its members under the tabs, and an address typed under
// the second tab is that member's: also for a household another workstation has just added.
TEST_P(FrontDeskMainFormTest, EveryMoveShowsTheMembersOfTheHouseholdShown)
{
    // Each household gets a second member, so the e-mail step of each move has a second tab to
    // type under.
    data.addPerson(baker, 2, QStringLiteral("Baker"), QStringLiteral("Ann"), QStringLiteral("Ann"));
    data.addPerson(carter, 2, QStringLiteral("Carter"), QStringLiteral("Cora"), QStringLiteral("Cora"));
    start(QStringLiteral("full"));
    // `peer` is a second connection to the same set and acts as another workstation.
    qel::db::Connection peer;
    data.set.open(peer);
    const auto navigate = [this](RecordNavigator::Button button) { form->FamilyNavBar->BtnClick(button); };
    const auto callFamily = [this](qint32 id) {
        qel::ui::ModalShowOverride user([id](QDialog& dialog) { return CallFamily(dialog, id); });
        form->FindFamButtonClick();
    };
    // Next and prior go from Baker to Carter and back. The finders call Carter and Bob. The last
    // move calls a household the peer has only just added, George and Sarah Foster.
    ExpectEachCompanionMoveShowsItsMembers(
        *form, data.db,
        {{"next", [&] { navigate(RecordNavigator::nbNext); }},
         {"prior", [&] { navigate(RecordNavigator::nbPrior); }},
         {"find family", [&] { callFamily(carter); }},
         {"find individual", [&] {
              qel::ui::ModalShowOverride user([this](QDialog& dialog) { return CallIndividual(dialog, bob); });
              form->FindIndButtonClick();
          }},
         {"call family another workstation added", [&] { callFamily(PostFosterElsewhere(peer)); }}},
        form->EMailEdit);
    // No move may bring an information message.
    EXPECT_EQ(prompts.count(Kind::Information), 0) << qPrintable(prompts.lastText());
}

// The household shown, chosen again in a finder, shows what another workstation saved since.
TEST_P(FrontDeskMainFormTest, AHouseholdChosenAgainShowsWhatIsStored)
{
    start(QStringLiteral("full"));
    ASSERT_EQ(form->FamilyNameEdit->text(), QStringLiteral("Baker"));
    ExpectFindersShowWhatIsStored(
        *form, data.db, baker, bob, [this] { form->FindFamButtonClick(); }, [this] { form->FindIndButtonClick(); });
    EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
}

TEST_P(FrontDeskMainFormTest, TheFamilyFinderStaysUsableAcrossAnIdleLogout)
{
    start(QStringLiteral("full"));
    // "Car" is searched in the finder after the idle logout, and calling it must show Carter.
    EXPECT_TRUE(FamilyFinderOpenAfterIdleLogout(*form, QStringLiteral("Car"), [this] { form->FindFamButtonClick(); }));
    EXPECT_EQ(form->FamilyNameEdit->text(), QStringLiteral("Carter"));
}

TEST_P(FrontDeskMainFormTest, FindIndividualOnAPersonWhoseHouseholdIsGoneLetsNobodyElseBeEdited)
{
    data.addPerson(baker, 2, QStringLiteral("Baker"), QStringLiteral("Ann"), QStringLiteral("Ann"));
    // Household 9999 has no row, so this person's household is gone.
    const qint32 orphan = data.addPerson(9999, 2, QStringLiteral("Zane"), QStringLiteral("Zed"), QStringLiteral("Zed"));
    start(QStringLiteral("full"));
    ASSERT_EQ(form->FamilyNameEdit->text(), QStringLiteral("Baker"));
    qel::ui::ModalShowOverride user([&](QDialog& dialog) { return CallIndividual(dialog, orphan); });
    form->FindIndButtonClick();
    // The message is shown, and the window stays on Baker, on Bob's tab.
    EXPECT_TRUE(prompts.lastText().startsWith(HouseholdGoneText));
    EXPECT_EQ(form->NamePages->currentIndex(), 0);
    EXPECT_EQ(form->tbInd().value(QStringLiteral("Indiv ID Num")).toInt(), bob);
}

// A member another desk deleted: the first key typed for them is refused by name under the
// window's caption, and the tabs then show the household as stored; no key edits the housemate
// the table stands on in their place.
TEST_P(FrontDeskMainFormTest, AKeyOnAMemberDeletedElsewhereNamesThemAndTheTabsShowTheHouseholdAsStored)
{
    const qint32 ann = data.addPerson(baker, 2, QStringLiteral("Baker"), QStringLiteral("Ann"), QStringLiteral("Ann"),
                                      {{"EMail Address", "ann@example.org"}});
    start(QStringLiteral("full"));
    form->NamePages->setCurrentIndex(1);
    ASSERT_EQ(form->EMailEdit->text(), QStringLiteral("ann@example.org"));
    // Ann is on screen under tab 1 when she is deleted elsewhere.
    data.set.execAtOtherDesk(QStringLiteral(R"(DELETE FROM "Individuals" WHERE "Indiv ID Num" = ?)"), {ann});
    // The cursor goes to the end, so the typed key adds to her address.
    form->EMailEdit->end(false);
    QTest::keyClicks(form->EMailEdit, QStringLiteral("x"));
    // Queued events run before the checks, so any message or tab rebuild they cause is done.
    qel::test::settleEvents();

    ASSERT_EQ(prompts.shown().size(), 1u) << qPrintable(prompts.lastText());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Ann Baker is no longer on file: deleted at another workstation"));
    // The one message is shown under the window's caption. The tabs are rebuilt with Bob alone,
    // and Bob's stored address is untouched by the key.
    EXPECT_EQ(prompts.shown().front().caption, form->windowTitle());
    EXPECT_EQ(form->NamePages->count(), 1);
    EXPECT_EQ(form->NamePages->tabText(0), QStringLiteral("Bob"));
    EXPECT_EQ(form->EMailEdit->text(), QStringLiteral("bob@example.org"));
    EXPECT_FALSE(form->tbInd().isEditing());
    EXPECT_EQ(stored(QStringLiteral("Individuals"), QStringLiteral("EMail Address"), bob).toString(),
              QStringLiteral("bob@example.org"));
}

// The same member deleted while their edit was under way: the save is refused once, by name, the
// typing given up, and the tabs show the household as stored.
TEST_P(FrontDeskMainFormTest, ASaveForAMemberDeletedElsewhereIsRefusedOnceAndTheTabsShowTheHouseholdAsStored)
{
    const qint32 ann = data.addPerson(baker, 2, QStringLiteral("Baker"), QStringLiteral("Ann"), QStringLiteral("Ann"),
                                      {{"EMail Address", "ann@example.org"}});
    start(QStringLiteral("full"));
    form->NamePages->setCurrentIndex(1);
    form->EMailEdit->end(false);
    QTest::keyClicks(form->EMailEdit, QStringLiteral("x"));
    ASSERT_TRUE(form->tbInd().isEditing());
    // The deletion comes after the edit has begun, so the save itself meets the missing row.
    data.set.execAtOtherDesk(QStringLiteral(R"(DELETE FROM "Individuals" WHERE "Indiv ID Num" = ?)"), {ann});
    EXPECT_FALSE(form->SavePending());
    // Events are settled several times, so a message repeated by a later event would be counted.
    for (int turn = 0; turn < 5; ++turn)
        qel::test::settleEvents();

    ASSERT_EQ(prompts.shown().size(), 1u) << qPrintable(prompts.lastText());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Ann Baker is no longer on file: deleted at another workstation"));
    EXPECT_EQ(form->NamePages->count(), 1);
    EXPECT_EQ(form->EMailEdit->text(), QStringLiteral("bob@example.org"));
    EXPECT_FALSE(form->tbInd().isEditing());
}

// The tab of a member deleted elsewhere since the tabs were built: choosing it names them as gone,
// and no tab then stands over a housemate's record.
TEST_P(FrontDeskMainFormTest, TheTabOfAMemberDeletedElsewhereNamesThemAndTheTabsShowTheHouseholdAsStored)
{
    const qint32 ann = data.addPerson(baker, 2, QStringLiteral("Baker"), QStringLiteral("Ann"), QStringLiteral("Ann"));
    start(QStringLiteral("full"));
    // Ann is deleted after the tabs were built but before her tab is chosen.
    data.set.execAtOtherDesk(QStringLiteral(R"(DELETE FROM "Individuals" WHERE "Indiv ID Num" = ?)"), {ann});
    form->NamePages->setCurrentIndex(1);
    qel::test::settleEvents();

    ASSERT_EQ(prompts.shown().size(), 1u) << qPrintable(prompts.lastText());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Ann Baker is no longer on file: deleted at another workstation"));
    EXPECT_EQ(form->NamePages->count(), 1);
    EXPECT_EQ(form->NamePages->tabText(0), QStringLiteral("Bob"));
    EXPECT_EQ(form->EMailEdit->text(), QStringLiteral("bob@example.org"));
}

TEST_P(FrontDeskMainFormTest, ExitAndCtrlXEndTheProgramFromAnyBoxAndFindFamilyHasTheFocus)
{
    start(QStringLiteral("full"));
    showActive();
    // Right after the login the focus is on "Find family".
    EXPECT_EQ(QApplication::focusWidget(), form->FindFamButton);
    // Ctrl+X is pressed from a text box, a city drop-down and a button in turn. Each press hides
    // the window and leaves the stored family name unchanged. The window is shown again before the
    // next box.
    for (QWidget* box : {static_cast<QWidget*>(form->FamilyNameEdit), static_cast<QWidget*>(form->CityCombos[0]),
                         static_cast<QWidget*>(form->FindFamButton)}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        EXPECT_FALSE(form->isVisible()) << qPrintable(box->objectName());
        EXPECT_EQ(stored(QStringLiteral("FamilyRecords"), QStringLiteral("Family Name"), baker).toString(),
                  QStringLiteral("Baker"));
        showActive();
    }
}

// Right after the login "Find family" has the focus, and Enter opens the family finder.
TEST_P(FrontDeskMainFormTest, EnterRightAfterLoginFindsAFamily)
{
    start(QStringLiteral("full"));
    showActive();
    ASSERT_EQ(QApplication::focusWidget(), form->FindFamButton);
    // Enter opens exactly one dialog, the family finder, which DialogsOpenedByEnter gives up at
    // once.
    EXPECT_EQ(DialogsOpenedByEnter(*form), QStringList({QStringLiteral("fdFamLookupForm")}));
}

TEST_P(FrontDeskMainFormTest, UserAdministrationHelpOpensTheFrontDesksOwnTopic)
{
    start(QStringLiteral("full"));
    // The user administration window opens, and its Help button is clicked.
    qel::ui::ModalShowOverride user([](QDialog& dialog) { return ClickHelp(dialog); });
    form->pUserAdminClick();
    // With no help pages installed, the message text ends with the page path of topic 11.
    const QString page = HelpPageOf(11);
    EXPECT_TRUE(prompts.lastText().endsWith(page)) << prompts.lastText().toStdString();
    // The program-wide login settings are cleared, as in the user-administration test.
    Program().LoginRequired = false;
    Program().UserGroup.clear();
}


QEL_ON_EVERY_BACKEND(FrontDeskMainFormTest);

} // namespace
