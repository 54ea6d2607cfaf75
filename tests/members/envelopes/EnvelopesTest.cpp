/*
 * Tests envelope and label printing for members: name forms built from a member and spouse,
 * household address blocks and clipboard text, the envelope-definition editor and its file, and
 * the drawn envelopes and labels. A seeded database per backend holds a couple with a child, two
 * partners with a mailing address and a single adult. Drawing goes through record, and the result
 * is checked by text, position and page setup, or against a golden dump. Several tests share
 * Program()'s global envelope definition, so each sets it up before use.
 */
#include "../MembersSet.h"

#include "core/settings/TPreferences.h"
#include "core/settings/tEnvDef.h"
#include "members/envelopes/EnvelopePrinting.h"
#include "members/envelopes/HouseholdAddress.h"
#include "members/envelopes/NameForms.h"
#include "members/envelopes/NameOptionsBox.h"
#include "members/envelopes/TEnvelopeDefinitionForm.h"
#include "platform/ui/InchEdit.h"
#include "members/envelopes/TPrintSingleEnvForm.h"
#include "members/envelopes/TSendToClipBoardForm.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/report/ReportRun.h"
#include "support/GoldenFile.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace qel::core;
using namespace qel::members;

namespace {

using qel::report::ReportCanvas;

// Draws a report into a recorded document.
qel::report::ReportDocument record(const qel::report::PageSetup& page,
                                   const std::function<void(ReportCanvas&)>& draw)
{
    // Only the page setup varies. The draw callback is wrapped to the two-argument form that
    // execute takes, and the recorded document is returned by value.
    qel::report::RunOptions options;
    options.page = page;
    qel::report::ReportRun run(options);
    run.execute([&](ReportCanvas& canvas, qel::report::ReportRun&) { draw(canvas); });
    return *run.document();
}

// The Smiths (husband, wife, child), two partners, a single adult and a household with a mailing
// address.
class EnvelopesTest : public qel::test::BackendTest {
protected:
    // Seeds three households: one with label text and only a residence, one with both a residence
    // and a mailing address, and one with a city line but no street.
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        smiths = data.addFamily("Smith", {{"Label Text", "The Smith Family"},
                                          {"resAddress1", "12 Elm St"},
                                          {"resCity", "Springfield"},
                                          {"resState", "IL"},
                                          {"resZip", "62701"},
                                          {"Home Phone", "555-1234"}});
        child = data.addPerson(smiths, 1, "Smith", "Tommy", "Tom", {{"Family Status", "Minor Child"}});
        john = data.addPerson(smiths, 2, "Smith", "John", "Jack", {{"Title", "Mr."}, {"Family Status", "Husband"}});
        mary = data.addPerson(smiths, 3, "Smith", "Mary", "Molly", {{"Title", "Mrs."}, {"Family Status", "Wife"}});

        partners = data.addFamily("Lee", {{"resAddress1", "4 Oak Ave"},
                                          {"resAddress2", "Apt 2"},
                                          {"resCity", "Salem"},
                                          {"resState", "OR"},
                                          {"resZip", "97301"},
                                          {"mailAddress1", "PO Box 9"},
                                          {"mailCity", "Salem"},
                                          {"mailState", "OR"},
                                          {"mailZip", "97302"},
                                          {"Home Phone", "555-9876"}});
        kim = data.addPerson(partners, 1, "Lee", "Kim", "Kim", {{"Title", "Ms."}, {"Family Status", "Partner"}});
        alex = data.addPerson(partners, 2, "Lee", "Alexander", "Alex", {{"Title", "Mr."}, {"Family Status", "Partner"}});

        single = data.addFamily("Jones", {{"resCity", "Dover"}, {"resState", "DE"}, {"resZip", "19901"}});
        ruth = data.addPerson(single, 1, "Jones", "Ruth", "Ruthie", {{"Title", "Dr."}, {"Family Status", "Single Adult"}});
    }

    // Dereferences the result, so it is only for ids known to exist. An unknown id is checked
    // separately.
    EnvelopeNames names(qint32 id) { return *LoadEnvelopeNames(data.db, id); }

    MembersSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
    qint32 smiths = 0, child = 0, john = 0, mary = 0, partners = 0, kim = 0, alex = 0, single = 0, ruth = 0;
};

TEST_P(EnvelopesTest, NameFormsOfCouplesPartnersAndSingles)
{
    // Each case loads names through a callable, so edited copies and freshly loaded names go
    // through the same loop.
    struct Case {
        const char* who;
        std::function<EnvelopeNames()> person;
        std::array<const char*, 8> forms;  // in the order of AllNameForms
    };
    // Clearing one title shows that the couple's joint titled form needs both titles. Without
    // them, it falls back to the plain joint names.
    EnvelopeNames maryWithoutTitle = names(mary);
    maryWithoutTitle.title.clear();
    EnvelopeNames johnWithUntitledWife = names(john);
    johnWithUntitledWife.spouse->title.clear();
    // The joint titled form leads with the husband's name, even when the wife is loaded. Partners
    // get the plain joint names in its place.
    const Case cases[] = {
        {"husband", [&] { return names(john); },
         {"John Smith", "Mr. John Smith", "John and Mary Smith", "Mr. and Mrs. John Smith", "Jack Smith",
          "Mr. Jack Smith", "Jack and Molly Smith", "Mr. and Mrs. Jack Smith"}},
        {"wife", [&] { return names(mary); },
         {"Mary Smith", "Mrs. Mary Smith", "Mary and John Smith", "Mr. and Mrs. John Smith", "Molly Smith",
          "Mrs. Molly Smith", "Molly and Jack Smith", "Mr. and Mrs. Jack Smith"}},
        {"wife without a title", [&] { return maryWithoutTitle; },
         {"Mary Smith", "Mary Smith", "Mary and John Smith", "Mary and John Smith", "Molly Smith", "Molly Smith",
          "Molly and Jack Smith", "Molly and Jack Smith"}},
        {"husband of a wife without a title", [&] { return johnWithUntitledWife; },
         {"John Smith", "Mr. John Smith", "John and Mary Smith", "John and Mary Smith", "Jack Smith",
          "Mr. Jack Smith", "Jack and Molly Smith", "Jack and Molly Smith"}},
        {"partner", [&] { return names(kim); },
         {"Kim Lee", "Ms. Kim Lee", "Kim and Alexander Lee", "Kim and Alexander Lee", "Kim Lee", "Ms. Kim Lee",
          "Kim and Alex Lee", "Kim and Alex Lee"}},
        {"other partner", [&] { return names(alex); },
         {"Alexander Lee", "Mr. Alexander Lee", "Alexander and Kim Lee", "Alexander and Kim Lee", "Alex Lee",
          "Mr. Alex Lee", "Alex and Kim Lee", "Alex and Kim Lee"}},
        // No spouse: the spouse forms fall back to the person's own name.
        {"single adult", [&] { return names(ruth); },
         {"Ruth Jones", "Dr. Ruth Jones", "Ruth Jones", "Dr. Ruth Jones", "Ruthie Jones", "Dr. Ruthie Jones",
          "Ruthie Jones", "Dr. Ruthie Jones"}},
        {"child", [&] { return names(child); },
         {"Tommy Smith", "Tommy Smith", "Tommy Smith", "Tommy Smith", "Tom Smith", "Tom Smith", "Tom Smith",
          "Tom Smith"}},
    };
    for (const Case& c : cases) {
        const EnvelopeNames n = c.person();
        for (size_t i = 0; i < AllNameForms.size(); ++i)
            EXPECT_EQ(NameFormText(n, AllNameForms[i]), c.forms[i]) << c.who << " form " << i;
    }
    // An id with no member gives no names.
    EXPECT_FALSE(LoadEnvelopeNames(data.db, 9999));
}

TEST_P(EnvelopesTest, OnePartnerAloneHasNoSpouseAndClipboardSearchNeedsTwoMembers)
{
    const qint32 lone = data.addFamily("Park");
    const qint32 pat = data.addPerson(lone, 1, "Park", "Pat", "Pat", {{"Family Status", "Partner"}});
    // A partner with no second member in the household has no spouse, with or without the third
    // argument. With it, the two-partner household still finds the other partner.
    EXPECT_FALSE(LoadEnvelopeNames(data.db, pat)->spouse);
    EXPECT_FALSE(LoadEnvelopeNames(data.db, pat, true)->spouse);
    EXPECT_EQ(LoadEnvelopeNames(data.db, kim, true)->spouse->first, "Alexander");
}

TEST_P(EnvelopesTest, AddressBlocksAndClipboardTextUseThePlatformLineBreak)
{
    const HouseholdAddress smith = *LoadHouseholdAddress(data.db, smiths);
    const HouseholdAddress lee = *LoadHouseholdAddress(data.db, partners);
    const HouseholdAddress jones = *LoadHouseholdAddress(data.db, single);
    // A block holds the street lines and then a city, state and zip line. An absent second street
    // line is dropped.
    EXPECT_EQ(smith.ResidenceBlock(), QStringList({"12 Elm St", "Springfield, IL 62701"}));
    EXPECT_EQ(smith.MailBlock(), smith.ResidenceBlock());  // no mailing address
    EXPECT_EQ(lee.ResidenceBlock(), QStringList({"4 Oak Ave", "Apt 2", "Salem, OR 97301"}));
    EXPECT_EQ(lee.MailBlock(), QStringList({"PO Box 9", "Salem, OR 97302"}));
    EXPECT_EQ(jones.ResidenceBlock(), QStringList({"", "Dover, DE 19901"}));  // the empty street stays
    EXPECT_FALSE(lee.MailBlockHasSecondLine());
    EXPECT_FALSE(smith.MailBlockHasSecondLine());

    // Lines are joined with a bare line feed and checked for no carriage return. The name is
    // passed in, so any household can go with it.
    const QString br = QStringLiteral("\n");
    struct Case {
        ClipboardData data;
        const HouseholdAddress* address;
        QString text;
    };
    // The phone goes on its own last line, or after two spaces when only name and phone are sent.
    // The mail forms fall back to the residence block when there is no mailing address.
    const Case cases[] = {
        {ClipboardData::NameHomeAddress, &lee, "Kim Lee" + br + "4 Oak Ave" + br + "Apt 2" + br + "Salem, OR 97301"},
        {ClipboardData::NameAddressPhone, &smith, "Kim Lee" + br + "12 Elm St" + br + "Springfield, IL 62701" + br + "555-1234"},
        {ClipboardData::NamePhone, &lee, "Kim Lee  555-9876"},
        {ClipboardData::NameMailAddress, &lee, "Kim Lee" + br + "PO Box 9" + br + "Salem, OR 97302"},
        {ClipboardData::NameMailAddress, &smith, "Kim Lee" + br + "12 Elm St" + br + "Springfield, IL 62701"},
        {ClipboardData::NameMailAddressPhone, &lee, "Kim Lee" + br + "PO Box 9" + br + "Salem, OR 97302" + br + "555-9876"},
    };
    for (const Case& c : cases) {
        const QString text = ClipboardText(c.data, QStringLiteral("Kim Lee"), *c.address);
        EXPECT_EQ(text, c.text);
        EXPECT_FALSE(text.contains(QLatin1Char('\r')));
    }
}

TEST_P(EnvelopesTest, ClipboardWindowPutsTheChosenBlockOnTheClipboard)
{
    TSendToClipBoardForm window(data.db);
    ASSERT_TRUE(window.GetNames(mary));
    EXPECT_EQ(window.NameOptions->Option(NameForm::FormalNameAndSpouseTitle)->text(), "Mr. and Mrs. John Smith");
    // Choosing the informal joint form and the address with phone sends that block. The window
    // then closes accepted.
    window.NameOptions->Option(NameForm::InformalNameAndSpouse)->setChecked(true);
    window.DataOption(ClipboardData::NameAddressPhone)->setChecked(true);
    window.SendDataButtonClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Molly and Jack Smith\n12 Elm St\nSpringfield, IL 62701\n555-1234");
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_P(EnvelopesTest, EditorSetsFeedPositionsAndWritesOnlyOnSave)
{
    // Writes the default definition file first, so the editor starts from known values and the
    // file can be compared byte for byte.
    Program().GlobalEnvDef.SetDefaultEnvDef(Program().SystemDir);
    const QByteArray defaults = qel::test::readFile(Program().GlobalEnvDef.FileName(Program().SystemDir));
    TEnvelopeDefinitionForm editor;
    editor.ShowEnvDefs();
    EXPECT_EQ(editor.RetTopEdit->text(), "2.30");
    EXPECT_EQ(editor.ReturnNameFontEdit->text(), "Times New Roman, 12pt ");

    struct Case {
        int feed;
        const char* positions[4];
    };
    // Feed positions 0, 1 and 2 each reset all four position boxes at once. Return left and
    // delivery left stay 0.40 and 4.75 in every case shown.
    const Case cases[] = {{2, {"4.50", "0.40", "6.56", "4.75"}},
                          {0, {"0.50", "0.40", "2.20", "4.75"}},
                          {1, {"2.30", "0.40", "4.25", "4.75"}}};
    for (const Case& c : cases) {
        editor.FeedPositionCombo->setCurrentIndex(c.feed);
        editor.FeedPositionComboChange();
        // Changing the feed updates the global definition in memory only, as the file check below
        // shows.
        EXPECT_EQ(Program().GlobalEnvDef.FeedPosition(), c.feed);
        const QLineEdit* edits[] = {editor.RetTopEdit, editor.RetLeftEdit, editor.DelTopEdit, editor.DelLeftEdit};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(edits[i]->text(), c.positions[i]) << "feed " << c.feed << " edit " << i;
    }
    EXPECT_EQ(qel::test::readFile(Program().GlobalEnvDef.FileName(Program().SystemDir)), defaults);  // nothing written yet

    editor.FeedPositionCombo->setCurrentIndex(2);
    editor.FeedPositionComboChange();
    editor.DelLeftEdit->setText("5.1");
    // OK saves the right feed's positions together with the edited delivery left of 5.1.
    editor.EnvOKButtonClick();
    tEnvDef saved;
    saved.LoadEnvDef(Program().SystemDir);
    EXPECT_EQ(saved.FeedPosition(), tEnvDef::fpRight);
    EXPECT_DOUBLE_EQ(saved.ReturnTop(), 4.5);
    EXPECT_DOUBLE_EQ(saved.DeliveryTop(), 6.56);
    EXPECT_DOUBLE_EQ(saved.DeliveryLeft(), 5.1);

    // "Get defaults" shows the defaults; the file keeps the saved layout until "Save".
    editor.ReturnToDefaultsButtonClick();
    // Defaults bring back feed 1 with delivery top 4.25. Saving them makes the file identical to
    // the defaults written at the start.
    EXPECT_EQ(editor.FeedPositionCombo->currentIndex(), 1);
    EXPECT_EQ(editor.DelTopEdit->text(), "4.25");
    saved.LoadEnvDef(Program().SystemDir);
    EXPECT_EQ(saved.FeedPosition(), tEnvDef::fpRight);
    editor.EnvOKButtonClick();
    saved.LoadEnvDef(Program().SystemDir);
    EXPECT_EQ(saved.FeedPosition(), tEnvDef::fpCenter);
    EXPECT_EQ(qel::test::readFile(Program().GlobalEnvDef.FileName(Program().SystemDir)), defaults);
}

// "4,5" typed for an inch lost its comma and became 45 inches; an emptied box put the address at
// the envelope's edge.
TEST_P(EnvelopesTest, EditorTakesADecimalCommaAndAnEmptiedPositionKeepsItsValue)
{
    Program().GlobalEnvDef.SetDefaultEnvDef(Program().SystemDir);
    TEnvelopeDefinitionForm editor;
    editor.ShowEnvDefs();
    editor.DelTopEdit->clear();
    // keyClicks types the comma as a user would. The box keeps it as typed, and OK reads it as
    // 4.5.
    QTest::keyClicks(editor.DelTopEdit, QStringLiteral("4,5"));
    EXPECT_EQ(editor.DelTopEdit->text(), "4,5");
    // An emptied box and a lone period both keep their previous values, which the boxes show again
    // after saving.
    editor.RetLeftEdit->clear();
    editor.DelLeftEdit->setText(QStringLiteral("."));
    editor.EnvOKButtonClick();
    tEnvDef saved;
    saved.LoadEnvDef(Program().SystemDir);
    EXPECT_DOUBLE_EQ(saved.DeliveryTop(), 4.5);
    EXPECT_DOUBLE_EQ(saved.ReturnLeft(), 0.4);
    EXPECT_DOUBLE_EQ(saved.DeliveryLeft(), 4.75);
    EXPECT_EQ(editor.RetLeftEdit->text(), "0.40");
    EXPECT_EQ(editor.DelLeftEdit->text(), "4.75");
}

TEST_P(EnvelopesTest, TestEnvelopeMatchesItsReference)
{
    tEnvDef layout;
    layout.FillDefaults();
    layout.setPrintReturnAddress(true);
    // A non-default bold italic return font puts its style flags into the golden dump.
    layout.setReturnNameFont({QStringLiteral("Arial"), 14, tFontSpec::fsBold | tFontSpec::fsItalic});
    const auto doc = record(EnvelopePage(layout), [&](ReportCanvas& canvas) { DrawTestEnvelope(canvas, layout); });
    ASSERT_EQ(doc.pageCount(), 1);
    qel::test::expectGolden(QStringLiteral("members/golden/TestEnvelope.txt"), qel::report::dumpDocument(doc));
}

TEST_P(EnvelopesTest, SingleEnvelopeUsesTheSavedLayoutAndTheChosenReturnAddress)
{
    // Two return addresses are set: index 0 with one line and index 1 with three.
    Program().GlobalPreferences.setReturnAddresses(0, 0, "First Church");
    Program().GlobalPreferences.setReturnAddresses(1, 0, "Grace Chapel");
    Program().GlobalPreferences.setReturnAddresses(1, 1, "1 Chapel Rd");
    Program().GlobalPreferences.setReturnAddresses(1, 2, "Salem, OR 97301");
    tEnvDef saved;
    saved.FillDefaults();
    saved.setPrintReturnAddress(true);
    saved.SaveEnvDef(Program().SystemDir);
    Program().GlobalEnvDef = saved;
    // The global definition now differs from the file, so printing must reload it and use the
    // saved 4.75.
    Program().GlobalEnvDef.setDeliveryLeft(1.0);  // changed in the editor, not saved

    TPrintSingleEnvForm window(data.db);
    ASSERT_TRUE(window.GetNames(kim));
    window.FormActivate();
    EXPECT_EQ(window.RetAddCombo->count(), 3);
    EXPECT_TRUE(window.cbPrintReturnAddress->isChecked());
    // The partners' household has no Label Text, so that option's caption is empty.
    EXPECT_EQ(window.rbUseLabelText->text(), "");
    window.RetAddCombo->setCurrentIndex(1);
    window.NameOptions->Option(NameForm::FormalNameAndSpouse)->setChecked(true);
    EXPECT_EQ(window.NameLine(), "Kim and Alexander Lee");
    window.rbUserDefined->setChecked(true);
    window.UserDefinedEdit->setText("The Lee Household");

    Program().GlobalEnvDef.LoadEnvDef(Program().SystemDir);  // what printing does first
    EXPECT_DOUBLE_EQ(Program().GlobalEnvDef.DeliveryLeft(), 4.75);
    const auto doc = record(EnvelopePage(Program().GlobalEnvDef),
                            [&](ReportCanvas& canvas) { window.ReportPrinter1Print(canvas, Program().GlobalEnvDef); });
    // Expected in order are the chosen second return address, the user-defined name and the
    // household's mailing block.
    QStringList texts;
    for (const auto* item : doc.texts(0))
        texts << item->text;
    // The empty fourth return line draws nothing.
    EXPECT_EQ(texts.join('|'), "Grace Chapel|1 Chapel Rd|Salem, OR 97301|The Lee Household|PO Box 9|Salem, OR 97302");
    // The last delivery line is anchored at the saved delivery left, not the unsaved 1.0.
    EXPECT_NEAR(doc.texts(0).back()->anchor, 4.75, 1e-9);
    EXPECT_EQ(doc.page(0).setup.orientation, qel::report::Orientation::Landscape);
}

TEST_P(EnvelopesTest, AddressLabelMarginsFollowTheStockAndTheSecondStreetLine)
{
    struct Case {
        AddressLabelSize size;
        bool secondLine;
        double top;
        double left;
        const char* paper;
    };
    // With a second street line, the first stock starts higher, at 0.115 instead of 0.2. The other
    // stock has a zero top margin and a 0.25 left.
    const Case cases[] = {{AddressLabelSize::OneEighthByThreeHalf, true, 0.115, 0.4, "30252 Address"},
                          {AddressLabelSize::OneEighthByThreeHalf, false, 0.2, 0.4, "30252 Address"},
                          {AddressLabelSize::ThreeQuarterByTwo, true, 0.0, 0.25, "30330 Return Address"}};
    for (const Case& c : cases) {
        const auto doc = record(AddressLabelPage(c.size), [&](ReportCanvas& canvas) {
            DrawAddressLabel(canvas, c.size, {"Kim Lee", "4 Oak Ave", "Salem, OR 97301"}, c.secondLine);
            // topMargin is read inside the callback, while the run's canvas is alive.
            EXPECT_DOUBLE_EQ(canvas.topMargin(), c.top);
        });
        ASSERT_EQ(doc.texts(0).size(), 3u);
        EXPECT_NEAR(doc.texts(0)[0]->anchor, c.left, 1e-9);
        EXPECT_EQ(doc.page(0).setup.paperName, c.paper);
        EXPECT_EQ(doc.page(0).setup.orientation, qel::report::Orientation::Landscape);
    }
}


// A household abroad typed on the Residence page: the label of either stock prints the name, the
// street lines, the city line and the country below it, each whole.
TEST_P(EnvelopesTest, TheSingleLabelOfAnAddressAbroadEndsWithItsCityLineAndCountry)
{
    // No state is given, so the city line is the city and postcode alone.
    const qint32 holmes = data.addFamily("Holmes", {{"resAddress1", "Flat 4"}, {"resAddress2", "221B Baker Street"},
                                                    {"resCity", "London"}, {"resZip", "NW1 6XE"},
                                                    {"resCountry", "United Kingdom"}});
    const qint32 sherlock = data.addPerson(holmes, 1, "Holmes", "Sherlock", "Sherlock", {{"Family Status", "Single Adult"}});
    TPrintSingleEnvForm window(data.db);
    ASSERT_TRUE(window.GetNames(sherlock));
    window.FormActivate();
    const QStringList lines{window.NameLine(), "Flat 4", "221B Baker Street", "London, NW1 6XE", "United Kingdom"};
    for (const AddressLabelSize size : {AddressLabelSize::ThreeQuarterByTwo, AddressLabelSize::OneEighthByThreeHalf}) {
        SCOPED_TRACE(int(size));
        QStringList leftOut;
        const auto doc = record(AddressLabelPage(size), [&](ReportCanvas& canvas) {
            window.ReportPrinter2Print(canvas, size);
            leftOut = canvas.leftOut();
        });
        QStringList texts;
        for (const auto* item : doc.texts(0)) {
            texts << item->text;
            // Each text must fit within the page's width and height, and the canvas must report
            // nothing in leftOut.
            EXPECT_LE(item->x + item->width, doc.page(0).setup.width()) << item->text.toStdString();
            EXPECT_LE(item->y, doc.page(0).setup.height()) << item->text.toStdString();
        }
        EXPECT_EQ(texts, lines);
        EXPECT_TRUE(leftOut.isEmpty()) << leftOut.join('\n').toStdString();
    }
}

QEL_ON_EVERY_BACKEND(EnvelopesTest);

} // namespace
