/*
 * Checks the SQL that BuildSelectionStatement builds from SelectionOptions, on every backend,
 * against a small church database. Each option set must select the expected people in the expected
 * order, and field-based ZIP criteria must use the ZIP indexes in the query plan. People with no
 * household and households with no address must appear only where the criteria allow, and
 * SelectionRows, reading keys a batch at a time, must give the same rows as one whole Query. SetUp
 * runs seedHouseholds, so each parameterised test starts from the same three households and five
 * people whose ids the expected lists name. The tests at the end check age bounds, whole-item
 * matching of detail entries, and how stored tPrintParms numbers map to options.
 */
#include "printing/selection/SelectionStatement.h"

#include "printing/selection/SelectionRows.h"

#include "printing/params/tPrintParms.h"

#include "core/schema/SchemaCatalogue.h"
#include "support/Backends.h"
#include "support/EngineStatements.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>

#include <functional>

using namespace qel::core;
using namespace qel::printing;
using qel::test::Backend;

namespace {

// Three households: Anderson (address, ZIP 55401, member household), Baker (no address) and
// O'Neil (address, ZIP "55_12"); five people, two of them on the quick list "Choir".
void seedHouseholds(qel::db::Connection& c)
{
    // Each table a selection may join is created and declared first, so the statements find every
    // table even where it stays empty; a missing schema definition stops the seeding.
    for (const char* table : {"FamilyRecords", "Individuals", "QuickList", "Offices", "Talents",
                              "Activities", "User1", "User2"}) {
        const auto* def = schema::findTable(QString::fromLatin1(table));
        ASSERT_NE(def, nullptr) << table;
        c.createTable(*def);
        c.declareTable(*def);
    }
    // The household id comes from the table, so the three calls below give Anderson 1, Baker 2 and
    // O'Neil 3, the family ids the later tests use.
    const auto family = [&](const QVariant& name, const QVariant& address, const QVariant& city,
                            const QVariant& zip, const QVariant& member) {
        c.exec(QStringLiteral("INSERT INTO \"FamilyRecords\" (\"Family Name\", \"resAddress1\", \"resCity\", "
                              "\"resZip\", \"Member Household\") VALUES (?, ?, ?, ?, ?)"),
               {name, address, city, zip, member});
    };
    // A null QString value, stored as SQL NULL, for missing text such as Baker's address and ZIP.
    const QVariant none(QMetaType::fromType<QString>());
    family(QStringLiteral("Anderson"), QStringLiteral("1 Elm St"), QStringLiteral("Springfield"),
           QStringLiteral("55401"), 1);
    family(QStringLiteral("Baker"), none, QStringLiteral("Springfield"), none, 1);
    // O'Neil's member flag is a null int; the non-member criterion still picks this household, so
    // NULL counts as not a member.
    family(QStringLiteral("O'Neil"), QStringLiteral("5 Oak Ave"), QStringLiteral("Shelbyville"),
           QStringLiteral("55_12"), QVariant(QMetaType::fromType<int>()));

    // Birth dates sit around 15 March so the age bounds on 2010-03-15 fall between people: Albert
    // turns 18 and Ed 21 that day, Beth is a day short of 18 and Dana a day short of 21.
    struct Person { int family; const char* last; const char* first; const char* goesBy; const char* birth;
                    const char* status; const char* specifics; const char* occupation; int newsletter; };
    // In this order the people get ids 1 to 5; Carl (3) belongs to Baker, whose household has no
    // address, so most selections leave him out.
    const Person people[] = {
        {1, "Anderson", "Albert", "Zack", "1992-03-15", "Member", "100% sure", "Teacher", 1},
        {1, "Anderson", "Beth", "Amy", "1992-03-16", "Visitor", nullptr, "Elder care", 0},
        {2, "Baker", "Carl", "Carl", nullptr, "Member", nullptr, nullptr, 0},
        {3, "O'Neil", "Dana", "Dana", "1989-03-16", "Member", "ABC_D", nullptr, 0},
        {3, "O'Neil", "Ed", "Ed", "1989-03-15", "Member", "ABCXD", nullptr, 0},
    };
    // A null pointer becomes the null string value, so optional columns stay NULL rather than
    // empty text.
    const auto text = [&](const char* t) { return t ? QVariant(QString::fromLatin1(t)) : none; };
    for (const auto& p : people)
        c.exec(QStringLiteral("INSERT INTO \"Individuals\" (\"Family ID Num\", \"Last Name\", \"First Name\", "
                              "\"Goes By\", \"Birth\", \"Membership Status\", \"Joining Specifics\", "
                              "\"Occupation\", \"Get Newsletter\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {p.family, text(p.last), text(p.first), text(p.goesBy), text(p.birth), text(p.status),
                text(p.specifics), text(p.occupation), p.newsletter});
    // Only Dana (4) gets an affiliation, so the iterative case within Youth narrows the Members to
    // her.
    c.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Affiliation\" = ? WHERE \"Indiv ID Num\" = ?"),
           {QStringLiteral("Youth"), 4});
    // Entered out of name order, so the quick list case shows the result is sorted by name, not by
    // insertion.
    for (int id : {4, 1})
        c.exec(QStringLiteral("INSERT INTO \"QuickList\" (\"Indiv ID Num\", \"QLCat\") VALUES (?, ?)"),
               {id, QStringLiteral("Choir")});
    // Beth (2) is the only Elder and Dana (4) a Deacon; RowsReadByBatchesAreTheRowsOfTheWholeRead
    // adds more Deacons.
    c.exec(QStringLiteral("INSERT INTO \"Offices\" (\"Indiv ID Num\", \"Office\") VALUES (?, ?)"),
           {2, QStringLiteral("Elder")});
    c.exec(QStringLiteral("INSERT INTO \"Offices\" (\"Indiv ID Num\", \"Office\") VALUES (?, ?)"),
           {4, QStringLiteral("Deacon")});
}

// One option set to try: choose edits default options, and expected lists the key column's values
// in the order the rows must come back.
struct Case {
    const char* what;
    std::function<void(SelectionOptions&)> choose;
    QList<qint64> expected;
    // Column read from each row; family-name-only output has one row per household, so its case
    // reads Family ID Num instead.
    const char* key = "Indiv ID Num";
};

// Field-based options with every other setting at its default; set fills in the criteria.
SelectionOptions fieldBased(const std::function<void(SelectionCriteria&)>& set)
{
    SelectionOptions o;
    o.firstStep = FirstStep::FieldBased;
    set(o.criteria);
    return o;
}

} // namespace

// Parameterised by backend so the same statements run on each engine that allBackends lists.
class SelectionStatementTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        // Opens this backend's database and seeds it, so each test starts from the households
        // described at seedHouseholds.
        QEL_OPEN_BACKEND(db_);
        seedHouseholds(db_.connection());
    }
    qel::test::BackendDatabase db_;
};

TEST_P(SelectionStatementTest, OptionSetsSelectTheExpectedPeopleInOrder)
{
    // Turns a criteria setter into an option chooser that replaces the options with field-based
    // ones.
    const auto criteria = [](std::function<void(SelectionCriteria&)> set) {
        return [set](SelectionOptions& o) { o = fieldBased(set); };
    };
    // Without includeNoAddress Carl (3) is left out. Formal order puts Albert before Beth by first
    // name; informal order uses Goes By, where Amy (Beth) sorts before Zack (Albert). ZIP order
    // keeps Anderson first because '4' sorts before '_' in 55401 against 55_12. Date order runs by
    // birth: Ed 1989-03-15, Dana 1989-03-16, Albert 1992-03-15, Beth 1992-03-16.
    const Case cases[] = {
        {"all names hide the family without an address", [](SelectionOptions&) {}, {1, 2, 4, 5}},
        {"all names with those without an address", [](SelectionOptions& o) { o.includeNoAddress = true; },
         {1, 2, 3, 4, 5}},
        {"informal order", [](SelectionOptions& o) { o.formalName = false; }, {2, 1, 4, 5}},
        {"ZIP order", [](SelectionOptions& o) { o.sort = SortChoice::ZipCode; }, {1, 2, 4, 5}},
        {"dates by date", [](SelectionOptions& o) { o.outputForm = OutputForm::Dates; o.sort = SortChoice::Date; },
         {5, 4, 1, 2}},
        {"family names only", [](SelectionOptions& o) { o.outputForm = OutputForm::FamilyNameOnly; }, {1, 3}, "Family ID Num"},
        {"chosen individuals", [](SelectionOptions& o) {
             // Ids arrive as text: " 1", with its space, counts as 1, and the third entry adds
             // nobody beyond ids 1 and 5, which come back in name order, not list order.
             o.firstStep = FirstStep::Individuals;
             o.chosenIndividualIds = ParseIndividualIds({QStringLiteral("5"), QStringLiteral(" 1"),
                                                         QStringLiteral("1) OR (1=1")});
         }, {1, 5}},
        {"a long list of chosen individuals", [](SelectionOptions& o) {
             // Ids 5, 12, 19 and on below 40000 make 5714 entries, plus 1 after them; of the
             // seeded ids only 1 and 5 are among them, and the result is still in name order.
             o.firstStep = FirstStep::Individuals;
             for (qint64 id = 5; id < 40000; id += 7)
                 o.chosenIndividualIds << id;  // 5 and 26 of them exist, 4 is not chosen
             o.chosenIndividualIds << 1;
         }, {1, 5}},
        {"no individuals chosen", [](SelectionOptions& o) { o.firstStep = FirstStep::Individuals; },
         {1, 2, 4, 5}},
        {"quick list", [](SelectionOptions& o) {
             // Dana and Albert are on Choir; the expected order 1, 4 is name order.
             o.firstStep = FirstStep::QuickListCategory;
             o.quickListCategory = QStringLiteral("Choir");
         }, {1, 4}},
        {"empty quick list category", [](SelectionOptions& o) {
             // A category with no entries selects nobody rather than falling back to everyone,
             // unlike an empty list of chosen individuals above.
             o.firstStep = FirstStep::QuickListCategory;
             o.quickListCategory = QStringLiteral("Ushers");
         }, {}},
        {"quick list category with quotes", [](SelectionOptions& o) {
             o.firstStep = FirstStep::QuickListCategory;
             // The quotes are part of the category name, which matches no entry, so nobody is
             // selected.
             o.quickListCategory = QStringLiteral("Choir' OR '1'='1");
         }, {}},
        {"iterative over offices", [](SelectionOptions& o) {
             o.firstStep = FirstStep::IterativeReport;
             o.iterativeField = IterativeField::Office;
             o.iterativeItem = QStringLiteral("Elder");
         }, {2}},
        {"iterative over membership status", [](SelectionOptions& o) {
             o.firstStep = FirstStep::IterativeReport;
             // With the default iterativeField the item is compared with membership status, as the
             // expected Members show; Carl is a Member too, but hidden for want of an address.
             o.iterativeItem = QStringLiteral("Member");
         }, {1, 4, 5}},
        {"iterative within an affiliation", [](SelectionOptions& o) {
             o.firstStep = FirstStep::IterativeReport;
             o.iterativeItem = QStringLiteral("Member");
             o.iterativeAffiliation = QStringLiteral("Youth");
         }, {4}},
        {"no criterion selects everyone", criteria([](SelectionCriteria&) {}), {1, 2, 4, 5}},
        {"blank address", criteria([](SelectionCriteria& c) { c.blankAddress = true; }), {3}},
        {"city in capitals", criteria([](SelectionCriteria& c) { c.city = QStringLiteral("SPRINGFIELD"); }),
         {1, 2}},
        {"ZIP start with an underscore", criteria([](SelectionCriteria& c) { c.zipStart = QStringLiteral("55_"); }),
         {4, 5}},
        {"joining specifics with a percent sign",
         criteria([](SelectionCriteria& c) { c.joiningSpecificsContains = QStringLiteral("100%"); }), {1}},
        {"joining specifics with an underscore",
         criteria([](SelectionCriteria& c) { c.joiningSpecificsContains = QStringLiteral("C_D"); }), {4}},
        {"occupation part of a word",
         criteria([](SelectionCriteria& c) { c.occupationContains = QStringLiteral("DER"); }), {2}},
        {"one membership status",
         criteria([](SelectionCriteria& c) { c.membershipStatuses = {QStringLiteral("Member")}; }), {1, 4, 5}},
        {"two membership statuses", criteria([](SelectionCriteria& c) {
             // Statuses are alternatives, so a person with any one of them matches: Member or
             // Visitor takes in Beth as well.
             c.membershipStatuses = {QStringLiteral("Member"), QStringLiteral("Visitor")};
         }), {1, 2, 4, 5}},
        {"newsletter list", criteria([](SelectionCriteria& c) { c.newsletterList = true; }), {1}},
        {"member households", criteria([](SelectionCriteria& c) { c.memberHouseholds = true; }), {1, 2}},
        {"non-member households (left empty)",
         criteria([](SelectionCriteria& c) { c.memberHouseholds = false; }), {4, 5}},
        {"ages 18 to 20, a birthday today included",
         criteria([](SelectionCriteria& c) { c.ageFrom = 18; c.ageTo = 20; }), {1, 4}},
        {"criteria combine", criteria([](SelectionCriteria& c) {
             // All criteria must hold at once: a Member, living in Shelbyville, whose joining
             // specifics contain an x in any case; only Ed's ABCXD does.
             c.membershipStatuses = {QStringLiteral("Member")};
             c.city = QStringLiteral("SHELBYVILLE");
             c.joiningSpecificsContains = QStringLiteral("x");
         }), {5}},
    };
    // Among the field-based cases, a blank address picks Carl (3) even without includeNoAddress,
    // and city matches ignore case. The texts '55_', '100%' and 'C_D' match those characters
    // literally, so '55_' finds only O'Neil's ZIP and 'C_D' only ABC_D. Occupation matches part of
    // a word in any case. Ages 18 to 20 on 2010-03-15 take births from 1989-03-16 to 1992-03-15,
    // which is Albert and Dana.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SelectionOptions options;
        c.choose(options);
        // Each case uses the same fixed today, so the age bounds and expected lists do not depend
        // on the day the test runs.
        const auto statement = BuildSelectionStatement(db_.connection(), options, QDate(2010, 3, 15));
        qel::db::Query q(db_.connection());
        // OpenSelection runs the statement on q; the loop then walks it to eof, collecting the key
        // column.
        OpenSelection(q, statement);
        QList<qint64> ids;
        for (; !q.eof(); q.next())
            ids << q.value(QString::fromLatin1(c.key)).toLongLong();
        EXPECT_EQ(ids, c.expected);
    }
}

// A ZIP names a few households of many: both statements find them along the indexes of the stored
// ZIPs, the residence's and the mail's, not by reading every household or name.
TEST_P(SelectionStatementTest, AZipsHouseholdsAreFoundAlongTheIndexesOfTheStoredZips)
{
    qel::db::Connection& c = db_.connection();
    // Renders a Select to SQL with its bound values for this dialect and asks the backend for its
    // query plan as text.
    const auto plan = [&](const qel::db::Select& select) {
        QVariantList values;
        const QString sql = select.statement(c.dialect(), values);
        return qel::test::queryPlan(c, sql, values);
    };
    // Each set has a ZIP start: alone, with the member household flag, and with a membership
    // status, so the plan is also checked when other criteria join the ZIP.
    const std::function<void(SelectionCriteria&)> criteria[] = {
        [](SelectionCriteria& c) { c.zipStart = QStringLiteral("554"); },
        [](SelectionCriteria& c) { c.zipStart = QStringLiteral("55401"); c.memberHouseholds = true; },
        [](SelectionCriteria& c) { c.zipStart = QStringLiteral("55"); c.membershipStatuses = {QStringLiteral("Member")}; },
    };
    for (const OutputForm form : {OutputForm::MailingLabels, OutputForm::FullInformation, OutputForm::NameAddressPhone,
                                  OutputForm::MailMerge}) {
        // Each listed form is combined with each criteria set, twelve statements in all.
        for (size_t choice = 0; choice < std::size(criteria); ++choice) {
            SCOPED_TRACE(testing::Message() << OutputFormName(form) << ", criteria " << choice);
            SelectionOptions options = fieldBased(criteria[choice]);
            options.outputForm = form;
            const SelectionStatement statement = BuildSelectionStatement(c, options, QDate(2010, 3, 15));
            // Both the row statement and the key statement are checked; dereferencing keySelect
            // relies on it being set for field-based options.
            for (const qel::db::Select* select : {&statement.select, &*statement.keySelect}) {
                const QString steps = plan(*select);
                // Checked by substring, so the plan's wording around the index names may differ
                // between backends.
                EXPECT_TRUE(steps.contains(QStringLiteral("RES ZIP MATCH"))) << steps.toStdString();
                EXPECT_TRUE(steps.contains(QStringLiteral("MAIL ZIP MATCH"))) << steps.toStdString();
            }
        }
    }
}

// A person whose household record is missing is named where the criteria hold for a household of
// nothing at all (every name, a blank address), never where they ask for a household's ZIP or city.
TEST_P(SelectionStatementTest, PeopleWithoutAHouseholdAreNamedWhereTheCriteriaHoldForNone)
{
    qel::db::Connection& c = db_.connection();
    // Gil is given family 9, which no household has, so his household join finds nothing.
    c.exec(QStringLiteral("INSERT INTO \"Individuals\" (\"Family ID Num\", \"Last Name\", \"First Name\", "
                          "\"Membership Status\") VALUES (?, ?, ?, ?)"),
           {9, QStringLiteral("Ghent"), QStringLiteral("Gil"), QStringLiteral("Member")});
    const struct {
        const char* what;
        std::function<void(SelectionCriteria&)> set;
        QStringList names;
    } cases[] = {
        {"every name", [](SelectionCriteria&) {}, {"Gil Ghent"}},
        {"a membership status", [](SelectionCriteria& c) { c.membershipStatuses = {QStringLiteral("Member")}; }, {"Gil Ghent"}},
        {"a blank address", [](SelectionCriteria& c) { c.blankAddress = true; }, {"Gil Ghent"}},
        {"a city", [](SelectionCriteria& c) { c.city = QStringLiteral("Springfield"); }, {}},
        {"a ZIP", [](SelectionCriteria& c) { c.zipStart = QStringLiteral("55"); }, {}},
        {"a ZIP and a status", [](SelectionCriteria& c) {
             c.zipStart = QStringLiteral("5");
             c.membershipStatuses = {QStringLiteral("Member")};
         }, {}},
    };
    // Names come back as first name then last name; a criterion on a household's city or ZIP must
    // exclude him.
    for (const auto& k : cases)
        EXPECT_EQ(SelectedPeopleWithoutHousehold(c, fieldBased(k.set), {}, QDate(2010, 3, 15)), k.names) << k.what;
}

TEST_P(SelectionStatementTest, EveryFormHidesOnlyTheHouseholdWithNoAddressAtAll)
{
    // Beside Anderson (1), Baker (2, no address) and O'Neil (3): a household with a mailing
    // address only (4), one with an alternate address only (5) and one with an address abroad
    // only (6), one person each.
    qel::db::Connection& c = db_.connection();
    // Each pair is a column and the only address its new household gets; the address abroad holds
    // two lines split by CRLF.
    const std::pair<const char*, const char*> only[] = {
        {"mailAddress1", "PO Box 77"}, {"altAddress1", "3 Lake Rd"}, {"IntlAddress", "Strandvejen 12\r\nDENMARK"}};
    for (const auto& [field, address] : only) {
        // The column name is spliced into the SQL text, so the dialect quotes it, while the values
        // stay bound.
        c.exec(QStringLiteral("INSERT INTO \"FamilyRecords\" (\"Family Name\", %1) VALUES (?, ?)")
                   .arg(qel::db::Dialect::quote(QLatin1String(field))),
               {QStringLiteral("Only"), QLatin1String(address)});
        // The highest family id is the household just inserted, so the person added next joins it;
        // these become families 4, 5 and 6.
        QSqlQuery last = c.exec(QStringLiteral("SELECT MAX(\"Family ID Num\") FROM \"FamilyRecords\""));
        ASSERT_TRUE(last.next());
        c.exec(QStringLiteral("INSERT INTO \"Individuals\" (\"Family ID Num\", \"Last Name\", \"First Name\") "
                              "VALUES (?, ?, ?)"),
               {last.value(0), QStringLiteral("Only"), QLatin1String(field)});
    }
    // Every output form is tried both ways: each household with any one address column must show,
    // and Baker (2) only when includeNoAddress is set.
    for (int number = 0; number < OutputFormCount; ++number) {
        for (const bool includeNoAddress : {false, true}) {
            SCOPED_TRACE(std::string(OutputFormNames[size_t(number)]) + (includeNoAddress ? " with no address" : ""));
            SelectionOptions options;
            options.outputForm = *OutputFormOf(number);
            options.includeNoAddress = includeNoAddress;
            qel::db::Query q(c);
            OpenSelection(q, BuildSelectionStatement(c, options, QDate(2010, 3, 15)));
            // A set, because forms with a row per person give families 1 and 3 more than once.
            QSet<qint64> families;
            for (; !q.eof(); q.next())
                families << q.value(QStringLiteral("Family ID Num")).toLongLong();
            const QSet<qint64> expected = includeNoAddress ? QSet<qint64>{1, 2, 3, 4, 5, 6} : QSet<qint64>{1, 3, 4, 5, 6};
            EXPECT_EQ(families, expected);
        }
    }
}

// A print run reads its rows a batch of keys at a time: every row, every value, as the whole
// read gives them, in its order, walked twice, a person holding one office twice too; a family
// reads ahead of its batch.
TEST_P(SelectionStatementTest, RowsReadByBatchesAreTheRowsOfTheWholeRead)
{
    qel::db::Connection& c = db_.connection();
    // Family statuses for people 1, 2 and 5 give the status column values to compare; Dana (4)
    // keeps none, which reads as an empty status further down.
    for (const auto& [person, status] : {std::pair{1, "Husband"}, std::pair{2, "Wife"}, std::pair{5, "Son"}})
        c.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Family Status\" = ? WHERE \"Indiv ID Num\" = ?"),
               {QLatin1String(status), person});
    // Deacons: Albert (1), Dana (4) twice and Ed (5).
    for (const int person : {1, 4, 5})
        c.exec(QStringLiteral("INSERT INTO \"Offices\" (\"Indiv ID Num\", \"Office\") VALUES (?, ?)"),
               {person, QStringLiteral("Deacon")});
    // Each choice runs with each output form, so every form's columns go through the batched read
    // under each first step and sort.
    const std::function<void(SelectionOptions&)> choices[] = {
        [](SelectionOptions&) {},
        [](SelectionOptions& o) { o.includeNoAddress = true; o.formalName = false; },
        [](SelectionOptions& o) { o.sort = SortChoice::ZipCode; },
        [](SelectionOptions& o) { o.outputForm = OutputForm::Dates; o.sort = SortChoice::Date; },
        [](SelectionOptions& o) { o.firstStep = FirstStep::QuickListCategory; o.quickListCategory = QStringLiteral("Choir"); },
        [](SelectionOptions& o) { o.firstStep = FirstStep::QuickListCategory; o.quickListCategory = QStringLiteral("Ushers"); },
        [](SelectionOptions& o) {
            o.firstStep = FirstStep::IterativeReport;
            o.iterativeField = IterativeField::Office;
            o.iterativeItem = QStringLiteral("Deacon");
        },
        // Criteria of the households alone, read households first, and of their people too.
        [](SelectionOptions& o) {
            o.firstStep = FirstStep::FieldBased;
            o.criteria.city = QStringLiteral("springfield");
        },
        [](SelectionOptions& o) {
            o.firstStep = FirstStep::FieldBased;
            o.criteria.zipStart = QStringLiteral("55");
            o.criteria.membershipStatuses = {QStringLiteral("Member")};
        },
    };
    for (int number = 0; number < OutputFormCount; ++number) {
        for (size_t choice = 0; choice < std::size(choices); ++choice) {
            SelectionOptions options;
            options.outputForm = *OutputFormOf(number);
            choices[choice](options);
            SCOPED_TRACE(testing::Message() << OutputFormNames[size_t(number)] << ", choice " << choice);
            const SelectionStatement statement = BuildSelectionStatement(c, options, QDate(2010, 3, 15));
            qel::db::Query whole(c);
            OpenSelection(whole, statement);
            // With a batch size of 2 and up to five people, any selection of more than two rows
            // needs further batches.
            SelectionRows rows(c, 2);
            rows.open(statement);
            // A selection of some names has its keys read whole at once.
            EXPECT_EQ(rows.wholeOrder(), statement.narrowed || whole.recordCount() < 2);
            // Field lists and counts must agree before values are compared by index.
            ASSERT_EQ(rows.fields().size(), whole.fields().size());
            ASSERT_EQ(rows.recordCount(), whole.recordCount());
            // The last row's key, family and place in it, read with the keys.
            const int last = whole.recordCount() - 1;
            // The key column is the last sort column; its value in the last row comes from the key
            // list, not from a loaded batch.
            const int key = whole.requireField(statement.sortColumns.last());
            if (last >= 0) {
                EXPECT_EQ(rows.valueAt(last, key).toLongLong(), whole.valueAt(last, key).toLongLong());
            }
            if (const auto family = rows.fieldIndex(QStringLiteral("Family ID Num")); family && last >= 0) {
                EXPECT_EQ(rows.valueAt(last, *family).toLongLong(), whole.valueAt(last, *family).toLongLong());
            }
            if (const auto status = rows.fieldIndex(QStringLiteral("Family Status")); status && last >= 0) {
                EXPECT_EQ(rows.valueAt(last, *status).toString(), whole.valueAt(last, *status).toString());
            }
            // Two passes check that first() starts the walk again after eof, with each value equal
            // by QVariant comparison.
            for (int pass = 0; pass < 2; ++pass) {
                int row = 0;
                for (rows.first(), whole.first(); !whole.eof(); rows.next(), whole.next(), ++row) {
                    ASSERT_FALSE(rows.eof()) << "row " << row;
                    for (int field = 0; field < whole.fields().size(); ++field)
                        EXPECT_TRUE(rows.value(field) == whole.value(field))
                            << "row " << row << ", " << whole.fields()[field].name.toStdString() << ": "
                            << rows.value(field).toString().toStdString() << " for "
                            << whole.value(field).toString().toStdString();
                }
                EXPECT_TRUE(rows.eof());
            }
            // Put in another order before the rest of the keys are read (the presort prints its
            // labels by ZIP), each row reads as it did, a batch at a time in the new order.
            SelectionRows reversed(c, 2);
            // A second reader whose order is changed right after opening, before the later keys
            // are read.
            reversed.open(statement);
            std::vector<qint32> order;
            for (int row = last; row >= 0; --row)
                order.push_back(row);
            // order[i] names the row of the whole read shown at position i, so position 0 here
            // shows the last row.
            reversed.reorder(order);
            int row = last;
            for (reversed.first(); !reversed.eof(); reversed.next(), --row)
                for (int field = 0; field < whole.fields().size(); ++field)
                    EXPECT_TRUE(reversed.value(field) == whole.valueAt(row, field))
                        << "row " << row << ", " << whole.fields()[field].name.toStdString();
            // row ends at -1 only if the reordered reader gave exactly as many rows as the whole
            // read.
            EXPECT_EQ(row, -1);
        }
    }

    // The rows of households, read before the rest of the keys: each of their rows in the
    // selection's order with its key and place, the rows past the first batch too.
    {
        // Default options select people 1, 2, 4 and 5; with batches of 2, opening reads the keys
        // of 1 and 2 only.
        SelectionRows firstTwo(c, 2);
        firstTwo.open(BuildSelectionStatement(c, SelectionOptions(), QDate(2010, 3, 15)));
        QStringList found;
        // Families are asked for as 3 then 1, yet rows come in selection order; Dana's missing
        // family status is an empty string.
        for (const SelectionRows::KeyRow& row : firstTwo.rowsOfFamilies({3, 1}))
            found << QStringLiteral("%1 %2 %3").arg(row.key).arg(row.family).arg(row.status.toString());
        EXPECT_EQ(found, (QStringList{"1 1 Husband", "2 1 Wife", "4 3 ", "5 3 Son"}));
        // Asking for the rows of families does not read the whole key order.
        EXPECT_FALSE(firstTwo.wholeOrder());
    }

    // A person gone since the keys were read is an empty row, not another person's; one gone
    // before the rest of the keys are read (past the first batch) is not among them.
    SelectionRows rows(c, 2);
    rows.open(BuildSelectionStatement(c, SelectionOptions(), QDate(2010, 3, 15)));
    EXPECT_EQ(rows.knownRecordCount(), 2);  // the first batch's keys, until the count is asked for
    EXPECT_FALSE(rows.wholeOrder());
    // Asking for the count reads the rest of the keys, after which the whole order is known.
    EXPECT_EQ(rows.recordCount(), 4);
    EXPECT_TRUE(rows.wholeOrder());
    // Dana (4) is deleted after all keys, hers included, were read.
    c.exec(QStringLiteral("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?"), {4});
    QStringList names;
    for (rows.first(); !rows.eof(); rows.next())
        names << rows.value(QStringLiteral("First Name")).toString();
    EXPECT_EQ(names, (QStringList{"Albert", "Beth", "", "Ed"}));
    // Reopening reads only the first batch, Albert and Beth; Dana is already gone, so the
    // remaining key is Ed's.
    rows.open(BuildSelectionStatement(c, SelectionOptions(), QDate(2010, 3, 15)));
    // Ed (5) is deleted before the second batch is read, so the walk ends after Beth.
    c.exec(QStringLiteral("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?"), {5});
    names.clear();
    for (rows.first(); !rows.eof(); rows.next())
        names << rows.value(QStringLiteral("First Name")).toString();
    EXPECT_EQ(names, (QStringList{"Albert", "Beth"}));
}

// Runs every TEST_P above once per backend, each instance named by backendName.
INSTANTIATE_TEST_SUITE_P(Engines, SelectionStatementTest, ::testing::ValuesIn(qel::test::allBackends()),
                         qel::test::backendName);

// AgeGroupBirthDates gives the inclusive birth range for ages from..to on today: latest is today
// less from years, earliest the day after today less to+1 years; for 2010-03-15 and 18..20,
// 1989-03-15 plus a day and 1992-03-15.
TEST(SelectionOptions, AgeBoundsIncludeBothEnds)
{
    struct Bounds { QDate today; int from, to; QDate earliest, latest; };
    // For 2028-02-29 and age 3, 2025 has no 29 February, so latest is 2025-02-28; four years back
    // is 2024-02-29, and the day after is 2024-03-01.
    const Bounds cases[] = {
        {{2010, 3, 15}, 18, 20, {1989, 3, 16}, {1992, 3, 15}},
        {{2010, 12, 31}, 0, 0, {2010, 1, 1}, {2010, 12, 31}},
        // Tomorrow is 29 February: the earliest day moves on to 1 March, never back to 28 February.
        {{2028, 2, 28}, 5, 5, {2022, 3, 1}, {2023, 2, 28}},
        {{2028, 2, 29}, 3, 3, {2024, 3, 1}, {2025, 2, 28}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        const auto b = AgeGroupBirthDates(c.today, c.from, c.to);
        EXPECT_EQ(b.earliest, c.earliest);
        EXPECT_EQ(b.latest, c.latest);
    }
}

// Items match only whole, ignoring case and a trailing space: "der" inside Elder does not count,
// "DEACON " matches Deacon, and an empty list matches nothing.
TEST(SelectionOptions, DetailItemsMatchWholeItems)
{
    const QStringList chosen{QStringLiteral("Deacon"), QStringLiteral("der")};
    EXPECT_FALSE(DetailItemsMatch({QStringLiteral("Elder")}, chosen));
    EXPECT_TRUE(DetailItemsMatch({QStringLiteral("Elder"), QStringLiteral("DEACON ")}, chosen));
    EXPECT_FALSE(DetailItemsMatch({}, chosen));
}

// ApplyPrintParms maps stored numbers: form 12 to Dates, sort 1 to Date, sort 2 to ZipCode, and
// date field 9 to the Last Update column.
TEST(SelectionOptions, TakeTheRecordsChoices)
{
    tPrintParms parms;
    parms.SetDefaults();
    parms.setOutputForm(12);
    parms.setSortOrder(1);
    parms.setIncludeNoAddress(true);
    parms.setDateField(9);
    SelectionOptions o;
    ApplyPrintParms(o, parms);
    EXPECT_EQ(o.outputForm, OutputForm::Dates);
    EXPECT_EQ(o.sort, SortChoice::Date);
    EXPECT_TRUE(o.includeNoAddress);
    EXPECT_EQ(o.dateColumn, QStringLiteral("Last Update"));

    parms.setOutputForm(0);
    parms.setSortOrder(2);
    ApplyPrintParms(o, parms);
    EXPECT_EQ(o.sort, SortChoice::ZipCode);
    EXPECT_EQ(o.dateColumn, QStringLiteral("Last Update"));  // kept for forms without a date

    // A stored number outside the list changes neither the form nor the date column.
    for (const qint16 stored : {qint16(-1), qint16(OutputFormCount)}) {
        parms.setOutputForm(stored);
        parms.setDateField(4);
        ApplyPrintParms(o, parms);
        // The form stays MailingLabels, as form 0 from the previous call left it, and date field 4
        // is not applied.
        EXPECT_EQ(o.outputForm, OutputForm::MailingLabels) << stored;
        EXPECT_EQ(o.dateColumn, QStringLiteral("Last Update")) << stored;
    }
}
