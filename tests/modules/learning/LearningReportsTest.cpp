/*
 * Tests for the learning printouts and mailings, by assertions and golden files. Small rule
 * functions (row shading, column widths and lines per phone-list entry) are checked with case
 * tables. Each printer draws onto a ReportCanvas, and its document is dumped to text and compared
 * with a stored golden file. Tests that need a database derive from LearningSetTest, add
 * per-person rows through addClass, and query NamesByExperience; those rows then feed the print,
 * label, envelope and phone-list functions. Both fixtures are parameterised and run through
 * QEL_ON_EVERY_BACKEND.
 */
#include "LearningSet.h"

#include "modules/learning/LearningMailings.h"
#include "modules/learning/LearningReports.h"
#include "core/settings/tEnvDef.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "support/GoldenFile.h"

using namespace qel::modules;
using namespace qel::printing;
using namespace qel::members;
using qel::report::Orientation;
using qel::report::PageSetup;
using qel::report::ReportCanvas;

namespace {

// Only the tests that need the wide page use this; every other canvas is default-constructed.
PageSetup landscape()
{
    PageSetup page;
    page.orientation = Orientation::Landscape;
    return page;
}

// The shade percentage is fixed at 15 so the golden dumps do not depend on the default settings;
// the headline defaults to empty.
LearningPrintSettings plain(const QString& headline = {})
{
    LearningPrintSettings s;
    s.headline = headline;
    s.shadePercent = 15;
    return s;
}

QList<LearningRow> personRows()
{
    // Row 1 has only an experience, while rows 2 to 4 mix dated and undated topics and filled and
    // blank responses, so the table's empty cells are exercised.
    return {{1, "Baptism Prep", "", "", std::nullopt, "", ""},
            {2, "Pastor's Class", "Creeds", "Jim O'Brien", QDate(2009, 9, 13), "Attended", "Asked about the Nicene Creed."},
            {3, "Pastor's Class", "Sacraments", "Sue Baker", std::nullopt, "Excused", ""},
            {4, "Pastor's Class", "Church History", "Jim O'Brien", QDate(2009, 9, 27), "", ""}};
}

// The shaded rows of a list of `rows` rows, counted from 1.
QList<int> shadedRows(int every, int rows)
{
    // The counter is asked once per row, and the row is kept when nextRow returns true; for
    // every=2 over 5 rows that keeps 2 and 4.
    ShadeCounter counter(every);
    QList<int> shaded;
    for (int row = 1; row <= rows; ++row)
        if (counter.nextRow())
            shaded << row;
    return shaded;
}

TEST(LearningPrintRulesTest, ShadingEveryNthRowFromACounterOfOne)
{
    // Counting starts at one, so every=3 over 7 rows shades 3 and 6 but never row 1, while every=1
    // shades all rows.
    EXPECT_EQ(shadedRows(1, 4), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(shadedRows(2, 5), (QList<int>{2, 4}));
    EXPECT_EQ(shadedRows(3, 7), (QList<int>{3, 6}));
}

TEST(LearningPrintRulesTest, ColumnsFitPortraitBelowSevenAndAHalfInches)
{
    // Widths are in inches, and portrait fits exactly when the width is under 7.5 (7.175 fits, 7.9
    // does not). The widths add up: none selected is 2.6, the first column adds 3.3, the second
    // 2.0, and the third and fourth 2.575 together, so all four give 10.475. Only that case
    // reports all fields selected.
    const struct {
        LearningColumns columns;
        bool all, portrait;
        double width;
    } cases[] = {
        {{true, true, true, true}, true, false, 10.475},
        {{true, false, false, false}, false, true, 5.9},
        {{true, false, true, true}, false, false, 8.475},
        {{false, true, true, true}, false, true, 7.175},
        {{true, true, false, false}, false, false, 7.9},
        {{false, false, false, false}, false, true, 2.6},
    };
    for (const auto& c : cases) {
        const ColumnFit fit = CheckForSelectedFields(c.columns);
        EXPECT_EQ(fit.allFieldsSelected, c.all);
        // The expected width is streamed so a failing case can be told apart.
        EXPECT_EQ(fit.fitsPortrait, c.portrait) << c.width;
        // A tolerance is used because the widths are sums of fractional inches.
        EXPECT_NEAR(fit.width, c.width, 1e-9);
    }
}

TEST(LearningPrintRulesTest, LinesNeededByThePhoneListEntry)
{
    // The two addresses differ only in their second address line.
    LearningAddress twoLines{"12 Oak St", "Apt 4", "Springfield", "IL", "62701", "", true, ""};
    LearningAddress oneLine{"12 Oak St", "", "Springfield", "IL", "62701", "", true, ""};
    LearningAddress none;
    // With the first argument true, the entry needs 6 lines whatever the address. Otherwise it
    // needs 2 lines plus one per filled address line, giving 2, 3 and 4.
    EXPECT_EQ(LinesNeeded(true, none), 6);
    EXPECT_EQ(LinesNeeded(false, twoLines), 4);
    EXPECT_EQ(LinesNeeded(false, oneLine), 3);
    EXPECT_EQ(LinesNeeded(false, none), 2);
}

TEST(LearningPrintoutsTest, PersonsTableOfAllExperiences)
{
    ReportCanvas canvas(landscape());
    // No experience is given, so every row is printed, including the Baptism Prep row that has no
    // topic.
    PrintIndividual(canvas, "Bob Anderson", std::nullopt, personRows(), plain());
    qel::test::expectGolden(QStringLiteral("modules/learning/golden/PersonAll.txt"), qel::report::dumpDocument(canvas.document()));
}

TEST(LearningPrintoutsTest, PersonsTableOfOneExperienceShadesEveryRow)
{
    ReportCanvas canvas;
    LearningPrintSettings s = plain();
    s.shadeEvery = 1;
    // mid(1) drops the Baptism Prep row, so only rows of the named experience are passed;
    // shadeEvery of 1 shades each row.
    PrintIndividual(canvas, "Bob Anderson", QStringLiteral("Pastor's Class"), personRows().mid(1), s);
    qel::test::expectGolden(QStringLiteral("modules/learning/golden/PersonOne.txt"), qel::report::dumpDocument(canvas.document()));
}

TEST(LearningPrintoutsTest, PersonsCommentsPrintWholeAcrossPages)
{
    QList<LearningRow> rows = personRows();
    QString comment;
    // The comment is grown past 3000 characters from numbered sentences, so a late sentence number
    // can be searched for in the dump.
    for (int n = 1; comment.size() < 3000; ++n)
        comment += QStringLiteral("Sentence %1 of a long comment about the class. ").arg(n);
    // The long comment goes on the third row (Sacraments).
    rows[2].comments = comment;
    // Six extra rows, with ids 10 to 15, lengthen the report so it runs onto a second page.
    for (int n = 0; n < 6; ++n)
        rows.append({10 + n, "Pastor's Class", QStringLiteral("Extra %1").arg(n), "Sue Baker", std::nullopt, "", ""});
    ReportCanvas canvas;
    PrintIndividualWithComments(canvas, "Bob Anderson", std::nullopt, rows, plain(QStringLiteral("Learning")));
    const QString dump = qel::report::dumpDocument(canvas.document());
    EXPECT_GE(size_t(canvas.document().pageCount()), 2u);
    EXPECT_TRUE(dump.contains(QStringLiteral("Sentence 55 ")));  // the end of the comment is printed
    // The page header on a later page carries the headline followed by the page number.
    EXPECT_TRUE(dump.contains(QStringLiteral("Learning - 2")));
    qel::test::expectGolden(QStringLiteral("modules/learning/golden/PersonComments.txt"), dump);
}

class LearningSetPrintoutsTest : public LearningSetTest {
protected:
    // A fresh default canvas is used for each call, so each golden file holds one printout only.
    void goldenTemplates(const char* file, const std::function<void(ReportCanvas&)>& print)
    {
        ReportCanvas canvas;
        print(canvas);
        qel::test::expectGolden(QStringLiteral("modules/learning/golden/") + QLatin1String(file),
                                qel::report::dumpDocument(canvas.document()));
    }

    void addClass()
    {
        // The Pastor's Class gets four rows across three people: person 1 has two, and persons 4
        // and 6 have one each. Person 5 gets one Baptism Prep row with no topic. The counts tested
        // below depend on this split.
        addRow(1, PastorsClass, "Creeds", "Jim O'Brien", QDate(2009, 9, 13), "Attended", "Good questions.");
        addRow(1, PastorsClass, "Sacraments", "Sue Baker", {}, "Excused");
        addRow(4, PastorsClass, "Creeds", "Jim O'Brien", QDate(2009, 9, 13), "Attended");
        addRow(6, PastorsClass, "Creeds", "Jim O'Brien", QDate(2009, 9, 13), "Absent");
        addRow(5, BaptismPrep, QString());
    }
};

TEST_P(LearningSetPrintoutsTest, TemplatePrintouts)
{
    // Called without an experience, it returns both seeded templates, and the test expects Baptism
    // Prep first.
    const QList<TemplatePrintRow> all = LoadTemplates(db);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].experience, BaptismPrep);
    // value(0) yields a default row when nothing matches, so the size assertion below fails
    // instead of the test crashing.
    const TemplatePrintRow pastors = LoadTemplates(db, PastorsClass).value(0);
    ASSERT_EQ(pastors.topics.size(), 3);
    // The seeded response text "Attended\nExcused\n\nAbsent" comes back comma-joined, with the
    // empty line dropped.
    EXPECT_EQ(ResponsesText(pastors.response), QStringLiteral("Attended, Excused, Absent"));
    // Each golden file varies the headline and the last argument (the notes flag), so both layouts
    // of each printout are pinned.
    goldenTemplates("AllExperiences.txt", [&](ReportCanvas& c) { PrintAllExperiences(c, all, plain("All Learning Experiences"), false); });
    goldenTemplates("AllExperiencesNotes.txt", [&](ReportCanvas& c) { PrintAllExperiences(c, all, plain(), true); });
    goldenTemplates("SpecificExperience.txt", [&](ReportCanvas& c) { PrintSpecificExperience(c, pastors, plain(PastorsClass), false); });
    goldenTemplates("SpecificExperienceNotes.txt", [&](ReportCanvas& c) { PrintSpecificExperience(c, pastors, plain(), true); });
    goldenTemplates("SpecificTopic.txt", [&](ReportCanvas& c) { PrintSpecificTopic(c, pastors, "Creeds", plain("Topic information from Pastor's Class")); });
}

TEST_P(LearningSetPrintoutsTest, NamesByExperienceInBothOrientations)
{
    addClass();
    // Passing true keeps one entry per Learning row, giving 4 entries; passing false, as below,
    // gives one per person.
    const QList<NameLearningRow> rows = NamesByExperience(db, {PastorsClass, {}, {}, {}, std::nullopt}, true);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].row.topic, QStringLiteral("Sacraments"));  // by name, then date: the row without one first
    {
        ReportCanvas canvas;
        // Only the first column is selected, which measures 5.9 inches in the column test, so it
        // is printed on the default page.
        PrintNamesByExperience(canvas, rows, {true, false, false, false}, plain(PastorsClass));
        qel::test::expectGolden(QStringLiteral("modules/learning/golden/NamesPortrait.txt"), qel::report::dumpDocument(canvas.document()));
    }
    {
        ReportCanvas canvas(landscape());
        PrintNamesByExperience(canvas, rows, {}, plain(PastorsClass));
        const QString dump = qel::report::dumpDocument(canvas.document());
        EXPECT_TRUE(dump.contains(QStringLiteral("5.500")));  // the headline centred on the wide page
        qel::test::expectGolden(QStringLiteral("modules/learning/golden/NamesLandscape.txt"), dump);
    }
    // Narrowed by a value: one distinct person per row of the mailings.
    EXPECT_EQ(NamesByExperience(db, {PastorsClass, "Creeds", "Jim O'Brien", "Attended", QDate(2009, 9, 13)}, false).size(), 2);
    // Unfiltered, three people (1, 4 and 6) take the class, with person 1 counted once. The
    // Creeds, Attended, dated filter above leaves persons 1 and 4, because person 6 was Absent.
    EXPECT_EQ(NamesByExperience(db, {PastorsClass, {}, {}, {}, std::nullopt}, false).size(), 3);
}

TEST_P(LearningSetPrintoutsTest, NamesByExperienceWithComments)
{
    addClass();
    ReportCanvas canvas;
    // Per-row entries are passed so that each row's own comment can print.
    PrintNamesByExperienceWithComments(canvas, NamesByExperience(db, {PastorsClass, {}, {}, {}, std::nullopt}, true),
                                       plain(PastorsClass));
    qel::test::expectGolden(QStringLiteral("modules/learning/golden/NamesComments.txt"), qel::report::dumpDocument(canvas.document()));
}

// The address priority picks the address, abroad first, then the residence, as the labels of
// Print Names do: a household without a residence is mailed at the address it has, never sent a
// label with its name alone while an address is on file.
TEST_P(LearningSetPrintoutsTest, TheAddressIsTheOneTheLabelsOfPrintNamesGoTo)
{
    // Family 1 gains a mailing address and an empty alternate address, and family 3 gains a
    // three-line international address.
    db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"mailAddress1\" = 'PO Box 9', \"mailCity\" = 'Chatham', "
                           "\"altAddress1\" = '' WHERE \"Family ID Num\" = 1"));
    db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"IntlAddress\" = '5 Rue Neuve\n75001 Paris\nFrance' "
                           "WHERE \"Family ID Num\" = 3"));
    EXPECT_EQ(GetCorrectAddress(db, 1, AddressPriority::Residence).address1, QStringLiteral("12 Oak St"));
    EXPECT_EQ(GetCorrectAddress(db, 1, AddressPriority::Mailing).address1, QStringLiteral("PO Box 9"));
    // The Alternate priority finds no alternate address and falls back to the residence.
    EXPECT_EQ(GetCorrectAddress(db, 1, AddressPriority::Alternate).address1, QStringLiteral("12 Oak St"));
    // No mailing address: the residence.
    EXPECT_EQ(GetCorrectAddress(db, 2, AddressPriority::Mailing).address1, QStringLiteral("48 Elm Ave"));
    // For family 3 the international address is returned and marked as not domestic.
    const LearningAddress abroad = GetCorrectAddress(db, 3, AddressPriority::Mailing);
    EXPECT_FALSE(abroad.domestic);
    EXPECT_TRUE(abroad.intlAddress.startsWith(QStringLiteral("5 Rue Neuve")));
    // Family 2 loses its residence and keeps only a mailing address, and the loop shows that every
    // priority then returns that mailing address.
    db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"resAddress1\" = '', \"resCity\" = '', "
                           "\"mailAddress1\" = 'RR 2 Box 14', \"mailCity\" = 'Rochester' WHERE \"Family ID Num\" = 2"));
    for (const AddressPriority priority : {AddressPriority::Residence, AddressPriority::Mailing, AddressPriority::Alternate}) {
        const LearningAddress mailed = GetCorrectAddress(db, 2, priority);
        EXPECT_EQ(mailed.address1, QStringLiteral("RR 2 Box 14")) << int(priority);
        EXPECT_EQ(mailed.city, QStringLiteral("Rochester")) << int(priority);
    }
    // No address at all: the name alone.
    db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"mailAddress1\" = '', \"mailCity\" = '' WHERE \"Family ID Num\" = 2"));
    // With no address at all, the result is still domestic but has empty lines.
    const LearningAddress none = GetCorrectAddress(db, 2, AddressPriority::Mailing);
    EXPECT_TRUE(none.domestic);
    EXPECT_TRUE(none.address1.isEmpty() && none.city.isEmpty());
    // Without saved print-names parameters: the residence and the standard phones.
    const PrintNamesAddressing saved = SavedPrintNamesAddressing(programFolder.path() + QLatin1Char('/'));
    EXPECT_EQ(saved.priority, AddressPriority::Mailing);  // the saved output form (labels) mails
    EXPECT_FALSE(saved.allPhones);
}

class LearningMailingsTest : public LearningSetPrintoutsTest {
protected:
    // `count` people of the class, each with the whole width of a name.
    QList<NameLearningRow> crowd(int count)
    {
        QList<NameLearningRow> people;
        // The first names run P01, P02 and so on, zero-padded to equal width. The family cycles
        // through 2, 3 and 1, and the person is always 1.
        for (int n = 1; n <= count; ++n)
            people.append({QStringLiteral("Zeller"), QStringLiteral("P%1").arg(n, 2, 10, QLatin1Char('0')), 1 + n % 3, 1, {}});
        return people;
    }

    // The page and the position of each label's name.
    QStringList namePositions(const ReportCanvas& canvas)
    {
        // Only items that start with "P" and end with "Zeller" count, which are the name lines.
        // Each is recorded as "text:page@x,y", with a 1-based page and two decimals.
        QStringList places;
        for (int page = 0; page < canvas.document().pageCount(); ++page)
            for (const auto& item : canvas.document().page(page).items)
                if (item.text.startsWith(QLatin1String("P")) && item.text.endsWith(QLatin1String("Zeller")))
                    places << QStringLiteral("%1:%2@%3,%4").arg(item.text).arg(page + 1).arg(item.x, 0, 'f', 2).arg(item.y, 0, 'f', 2);
        return places;
    }
};

TEST_P(LearningMailingsTest, LabelsFillEachColumnFromTheOffsets)
{
    MailingSettings settings;
    // Each check gives a prefix "page@x," and leaves y open, so only the page and column are
    // compared.
    const struct {
        LabelStock stock;
        int people;
        QList<std::pair<int, QString>> checks;  // label number, its page and place
    } cases[] = {
        {LabelStock::TwoUp, 31, {{1, "1@0.35,"}, {10, "1@0.35,"}, {11, "1@4.50,"}, {21, "2@0.35,"}, {31, "2@4.50,"}}},
        {LabelStock::ThreeUp, 31, {{11, "1@3.00,"}, {21, "1@5.75,"}, {31, "2@0.25,"}}},
        {LabelStock::DotMatrix, 12, {{11, "1@0.35,"}, {12, "2@0.35,"}}},
    };
    for (const auto& c : cases) {
        ReportCanvas canvas;
        PrintLearningLabels(canvas, db, crowd(c.people), c.stock, 0.1, 0.0, settings);
        const QStringList places = namePositions(canvas);
        ASSERT_EQ(places.size(), c.people);
        for (const auto& [label, where] : c.checks)
            EXPECT_TRUE(places[label - 1].section(QLatin1Char(':'), 1).startsWith(where)) << qPrintable(places[label - 1]);
    }
}

TEST_P(LearningMailingsTest, EachLabelTypeAndTheEnvelopes)
{
    // A long international address checks that the text wraps instead of being cut off.
    db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"IntlAddress\" = 'Flat 3, 27 Longstreet Road, Little Upperton, "
                           "Westshire WS1 2AB, United Kingdom of Great Britain' WHERE \"Family ID Num\" = 3"));
    db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"resAddress2\" = 'Apt 4' WHERE \"Family ID Num\" = 2"));
    addClass();
    // One entry per person is passed, so there are three labels and three envelope prompts.
    const QList<NameLearningRow> people = NamesByExperience(db, {PastorsClass, {}, {}, {}, std::nullopt}, false);
    MailingSettings settings;
    settings.headline = QStringLiteral("Pastor's Class");
    for (const auto& [stock, file] : {std::pair{LabelStock::TwoUp, "LabelsTwoUp.txt"}, {LabelStock::ThreeUp, "LabelsThreeUp.txt"},
                                      {LabelStock::DotMatrix, "LabelsDotMatrix.txt"}}) {
        ReportCanvas canvas;
        // A fixed font keeps the golden layout stable across machines.
        canvas.setFont(QStringLiteral("Times New Roman"), 12);
        PrintLearningLabels(canvas, db, people, stock, 0.0, 0.0, settings);
        const QString dump = qel::report::dumpDocument(canvas.document());
        EXPECT_TRUE(dump.contains(QStringLiteral("United Kingdom"))); // wrapped, not cut
        qel::test::expectGolden(QStringLiteral("modules/learning/golden/") + QLatin1String(file), dump);
    }
    // The envelope layout starts from its defaults, and EnvelopePage derives the page setup from
    // it.
    qel::core::tEnvDef layout;
    layout.FillDefaults();
    ReportCanvas canvas(EnvelopePage(layout));
    int asked = 0;
    // The callback answers No only on the second prompt. Three prompts and two pages are expected,
    // so the declined person gets no envelope.
    PrintLearningEnvelopes(canvas, db, people, layout, ReturnAddress{"Grace Church", "1 Church St", "Springfield IL 62701", ""},
                           [&](const QString&) { return ++asked == 2 ? qel::ui::Answer::No : qel::ui::Answer::Yes; },
                           settings);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(size_t(canvas.document().pageCount()), 2u);
    qel::test::expectGolden(QStringLiteral("modules/learning/golden/Envelopes.txt"), qel::report::dumpDocument(canvas.document()));
    // Cancel ends the run; No for everyone prints nothing.
    ReportCanvas none(EnvelopePage(layout));
    // With no return address and No for everyone, no page is produced.
    PrintLearningEnvelopes(none, db, people, layout, std::nullopt, [](const QString&) { return qel::ui::Answer::No; }, settings);
    EXPECT_TRUE(none.document().pageCount() == 0);
}

TEST_P(LearningMailingsTest, NamePhoneListAcrossAPage)
{
    // Individual 1 gets a work phone in another area code, a three-character pager and a labelled
    // other phone.
    db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Work Phone\" = '309-555-0199', \"Cell\" = '217-555-0144', "
                           "\"Pager\" = '555', \"Other Phone\" = '217-555-0177', \"Other Phone Label\" = 'Lake' "
                           "WHERE \"Indiv ID Num\" = 1"));
    db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"resAddress2\" = 'Apt 4' WHERE \"Family ID Num\" = 2"));
    // With the Different mode and local code 217, the home number prints without an area code,
    // while the 309 work number keeps its own.
    const LearningPhones phones = ProcessPhones(db, 1, 1, AreaCodeMode::Different, QStringLiteral("217"));
    EXPECT_EQ(phones.home, QStringLiteral("555-0101"));
    EXPECT_EQ(phones.work, QStringLiteral("309-555-0199"));
    EXPECT_TRUE(phones.pager.isEmpty());  // three characters print nothing
    EXPECT_EQ(phones.otherLabel, QStringLiteral("Lake"));
    QList<NameLearningRow> people;
    // Fourteen copies of three people make 42 entries, which pushes the list onto a second page.
    for (int n = 0; n < 14; ++n)
        for (const auto& [family, person, last, goesBy] :
             {std::tuple{1, 1, "Anderson", "Bob"}, {2, 4, "Baker", "Sue"}, {3, 6, "Carter", "Helen"}})
            people.append({QString::fromLatin1(last), QString::fromLatin1(goesBy), family, person, {}});
    MailingSettings settings;
    settings.headline = QStringLiteral("Pastor's Class");
    ReportCanvas canvas;
    canvas.setFont(QStringLiteral("Times New Roman"), 12);
    PrintNameAddressPhone(canvas, db, people, AreaCodeMode::Different, QStringLiteral("217"), false, settings);
    const QString dump = qel::report::dumpDocument(canvas.document());
    EXPECT_GE(size_t(canvas.document().pageCount()), 2u);
    // The page header joins the headline to "Page" and the page number.
    EXPECT_TRUE(dump.contains(QStringLiteral("Pastor's Class - Page 2")));
    qel::test::expectGolden(QStringLiteral("modules/learning/golden/NamePhoneList.txt"), dump);
}

} // namespace

QEL_ON_EVERY_BACKEND(LearningSetPrintoutsTest);
QEL_ON_EVERY_BACKEND(LearningMailingsTest);
