#include "widgets/SearchingList.h"

#include "platform/db/PeopleFixture.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"
#include "support/ActiveWindow.h"
#include "support/Backends.h"
#include "support/CheckedModels.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace qel::widgets;

using qel::db::FieldType;
using qel::db::Query;
using qel::db::Table;
using qel::db::TableDef;

namespace {

TableDef peopleDef()
{
    TableDef t;
    t.name = QStringLiteral("People");
    t.fields = {
        {QStringLiteral("Indiv ID Num"), FieldType::AutoInc},
        {QStringLiteral("Last Name"), FieldType::Text, 20, true},
        {QStringLiteral("First Name"), FieldType::Text, 15},
        {QStringLiteral("Goes By"), FieldType::Text, 15},
    };
    t.indexes = {{QStringLiteral("LAST NAME AND GOES BY ORDER"), {QStringLiteral("Last Name"), QStringLiteral("Goes By")}},
                 {QStringLiteral("GOES BY ORDER"), {QStringLiteral("Goes By")}}};
    t.openIndex = QStringLiteral("LAST NAME AND GOES BY ORDER");
    return t;
}

// Whom a typed text picks: a row (its name as the grid shows it), or no one with the cursor near
// where the name would stand.
struct Pick {
    const char* typed;
    const char* picked; // nullptr: no one
    const char* near = nullptr;
};

class SearchingListTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_OPEN_BACKEND(database_);
        connection_.createTable(peopleDef());
        connection_.createTable(qel::test::familiesDef());
        // In name order: De la Cruz, Foster Bob, Foster Sarah, Franklin, Müller, O'Brien, Olsen, Van Dyke.
        const char* people[][3] = {
            {"De la Cruz", "José", "José"},    {"Foster", "Robert", "Bob"},  {"Foster", "Sarah", "Sarah"},
            {"Franklin", "Mark", "Mark"},       {"O'Brien", "Margaret", "Peggy"}, {"Olsen", "Andrew", "Andrew"},
            {"Van Dyke", "Anna", "Annie"},      {"Müller", "Zoë", "Zoë"},
        };
        for (const auto& p : people)
            connection_.exec(QStringLiteral("INSERT INTO \"People\" (\"Last Name\", \"First Name\", \"Goes By\") VALUES (?, ?, ?)"),
                             {QString::fromUtf8(p[0]), QString::fromUtf8(p[1]), QString::fromUtf8(p[2])});
        for (const char* name : {"Foster, Robert & Sarah", "Franklin, Mark & Sarah", "O'Brien, Peggy",
                                 "Olsen, Andrew & Sarah", "Zimmer, Nathan & Esther", "Müller, Zoë"})
            connection_.exec(QStringLiteral("INSERT INTO \"Families\" (\"Family Name\") VALUES (?)"),
                             {QString::fromUtf8(name)});
    }

    // The name of the list's current row as "Last, Goes By" (a household's name alone).
    static QString shown(const qel::db::Dataset& rows)
    {
        const QString key = rows.value(rows.fieldIndex(QStringLiteral("Family Name")) ? QStringLiteral("Family Name")
                                                                                      : QStringLiteral("Last Name"))
                                .toString();
        if (!rows.fieldIndex(QStringLiteral("Goes By")))
            return key;
        return key + QStringLiteral(", ") + rows.value(QStringLiteral("Goes By")).toString();
    }

    static void expectPicks(SearchingList& list, const qel::db::Dataset& rows, std::initializer_list<Pick> picks,
                            const char* what)
    {
        for (const Pick& pick : picks) {
            list.SearchEdit()->setText(QString::fromUtf8(pick.typed));
            const bool nobody = pick.picked == nullptr;
            EXPECT_EQ(shown(rows), QString::fromUtf8(nobody ? pick.near : pick.picked)) << what << ": " << pick.typed;
            EXPECT_EQ(list.MatchesNobody(), nobody) << what << ": " << pick.typed;
            EXPECT_EQ(list.NamesList()->selectionModel()->hasSelection(), !nobody) << what << ": " << pick.typed;
        }
    }

    qel::test::BackendDatabase database_;
    qel::db::Connection& connection_ = database_.connection();
};

// A whole name picks its person, the first of the last name or not, by Goes By or First Name,
// with or without the comma, in any case, the last name of several words; accents and
// apostrophes need not be typed. A name of nobody picks no one.
TEST_P(SearchingListTest, ANameTypedPicksThatPersonOrNoOne)
{
    const std::initializer_list<Pick> picks = {
        {"Fos", "Foster, Bob"}, // the beginning of a last name: the first of it, as ever
        {"Foster, Sarah", "Foster, Sarah"},
        {"foster sarah", "Foster, Sarah"},
        {"FOSTER, ROBERT", "Foster, Bob"},
        {"Foster, S", "Foster, Sarah"},
        {"Van Dyke Anna", "Van Dyke, Annie"},
        {"van dyke, annie", "Van Dyke, Annie"},
        {"De la Cruz Jose", "De la Cruz, José"},
        {"Muller", "Müller, Zoë"},
        {"muller, zoe", "Müller, Zoë"},
        {"MÜLLER ZOË", "Müller, Zoë"},
        {"Obrien", "O'Brien, Peggy"},
        {"OBRIEN PEGGY", "O'Brien, Peggy"},
        {"O\u2019Brien, Margaret", "O'Brien, Peggy"},
        {"Foster, Mark", nullptr, "Foster, Bob"},
        {"Fosterz", nullptr, "Franklin, Mark"},
        {"Okafor", nullptr, "Olsen, Andrew"},
        {"Zzz Yyy", nullptr, "Van Dyke, Annie"},
    };

    Table table(connection_, peopleDef());
    table.open();
    SearchingList onTable(QStringLiteral("Enter Individual for Search..."));
    onTable.setDataset(table, {QStringLiteral("Last Name"), QStringLiteral("Goes By")});
    const qel::test::CheckedModels tableChecked(onTable);
    expectPicks(onTable, table, picks, "table");

    // A query holds its rows itself: the same rule.
    Query query(connection_);
    query.setSql(QStringLiteral("SELECT \"Indiv ID Num\", \"Last Name\", \"First Name\", \"Goes By\" FROM \"People\""));
    query.setSortOrder({QStringLiteral("Last Name"), QStringLiteral("Goes By")});
    query.open();
    SearchingList onQuery(QStringLiteral("Roster"));
    onQuery.setDataset(query, {QStringLiteral("Last Name"), QStringLiteral("Goes By")});
    const qel::test::CheckedModels queryChecked(onQuery);
    expectPicks(onQuery, query, picks, "query");

    // The row an action left the cursor on is offered again, named in the box.
    onTable.SearchEdit()->setText(QStringLiteral("Foster, Mark"));
    onTable.ChooseCursorRow();
    EXPECT_FALSE(onTable.MatchesNobody());
    EXPECT_TRUE(onTable.NamesList()->selectionModel()->hasSelection());
    EXPECT_EQ(shown(table), QStringLiteral("Foster, Bob"));
    EXPECT_EQ(onTable.SearchEdit()->text(), QStringLiteral("Foster, Bob"));
}

// The box and the list never disagree. With a person chosen, each key the box gives the list moves
// it and names the row it chose, which the name typed again chooses; a row picked in the grid is
// named too, and letters typed in the grid begin a new name in the box. With a name of nobody
// typed, no key of the box chooses anyone: the text stays, and no row is highlighted.
TEST_P(SearchingListTest, TheBoxNamesTheRowTheListChose)
{
    Table table(connection_, peopleDef());
    table.open();
    QWidget window;
    SearchingList list(QStringLiteral("Enter Individual for Search..."), &window);
    list.setDataset(table, {QStringLiteral("Last Name"), QStringLiteral("Goes By")});
    const qel::test::CheckedModels checked(list);
    ASSERT_TRUE(qel::test::showActive(window));
    const struct {
        Qt::Key key;
        const char* named; // nullptr: wherever the grid's page took it
    } keys[] = {
        {Qt::Key_End, "Van Dyke, Annie"}, {Qt::Key_Home, "De la Cruz, José"}, {Qt::Key_Down, "Foster, Sarah"},
        {Qt::Key_Up, "De la Cruz, José"}, {Qt::Key_PageDown, nullptr},        {Qt::Key_PageUp, nullptr},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(QTest::toString(key.key));
        list.SearchEdit()->setText(QStringLiteral("Foster, Bob"));
        QTest::keyClick(list.SearchEdit(), key.key);
        EXPECT_FALSE(list.MatchesNobody());
        EXPECT_TRUE(list.NamesList()->selectionModel()->hasSelection());
        if (key.named)
            EXPECT_EQ(shown(table), QString::fromUtf8(key.named));
        const QString named = list.SearchEdit()->text();
        EXPECT_EQ(named, shown(table)) << "the box names the row chosen";
        EXPECT_EQ(list.SearchEdit()->selectedText(), named) << "the next name typed replaces it";
        QTest::mouseClick(list.SearchEdit(), Qt::LeftButton);
        EXPECT_EQ(list.SearchEdit()->selectedText(), named) << "a click into the box too";
        list.Search(list.SearchEdit()->text());
        EXPECT_EQ(shown(table), named) << "its name typed again chooses it";

        list.SearchEdit()->setText(QStringLiteral("Fosterz"));
        ASSERT_TRUE(list.MatchesNobody());
        QTest::keyClick(list.SearchEdit(), key.key);
        EXPECT_TRUE(list.MatchesNobody()) << "a key chose someone for a name of nobody";
        EXPECT_FALSE(list.NamesList()->selectionModel()->hasSelection());
        EXPECT_EQ(list.SearchEdit()->text(), QStringLiteral("Fosterz"));
    }

    // A row picked in the grid, after a name of nobody or of someone else.
    for (const char* typed : {"Fosterz", "Olsen"}) {
        list.SearchEdit()->setText(QString::fromUtf8(typed));
        list.NamesList()->selectRow(3);
        EXPECT_FALSE(list.MatchesNobody()) << typed;
        EXPECT_EQ(shown(table), QStringLiteral("Franklin, Mark")) << typed;
        EXPECT_EQ(list.SearchEdit()->text(), QStringLiteral("Franklin, Mark")) << typed;
        // A click back into the box, and a name typed: a new name, not one run on from that.
        list.NamesList()->setFocus();
        QTest::mouseClick(list.SearchEdit(), Qt::LeftButton);
        QTest::keyClicks(list.SearchEdit(), QStringLiteral("Olsen"));
        EXPECT_EQ(list.SearchEdit()->text(), QStringLiteral("Olsen")) << typed;
        EXPECT_EQ(shown(table), QStringLiteral("Olsen, Andrew")) << typed;
    }
    // Letters typed in the grid: a new name, in the box, that chooses as typed there.
    for (const char* typed : {"Fosterz", "Franklin"}) {
        list.SearchEdit()->setText(QString::fromUtf8(typed));
        list.NamesList()->setFocus();
        QTest::keyClick(list.NamesList(), Qt::Key_O);
        ASSERT_EQ(QApplication::focusWidget(), list.SearchEdit()) << typed;
        QTest::keyClicks(list.SearchEdit(), QStringLiteral("ls"));
        EXPECT_EQ(list.SearchEdit()->text().toLower(), QStringLiteral("ols")) << typed;
        EXPECT_FALSE(list.MatchesNobody()) << typed;
        EXPECT_EQ(shown(table), QStringLiteral("Olsen, Andrew")) << typed;
    }
    // A name of nobody stays as typed while it is typed on ("Foste", "r"); once Enter acted on
    // no one it is selected, and the next name typed or scanned replaces it.
    list.SearchEdit()->clear();
    QTest::keyClicks(list.SearchEdit(), QStringLiteral("Fosterz"));
    EXPECT_TRUE(list.MatchesNobody());
    EXPECT_EQ(list.SearchEdit()->selectedText(), QString());
    QTest::keyClick(list.SearchEdit(), Qt::Key_Return);
    EXPECT_EQ(list.SearchEdit()->selectedText(), QStringLiteral("Fosterz"));
    QTest::keyClicks(list.SearchEdit(), QStringLiteral("Olsen"));
    EXPECT_EQ(list.SearchEdit()->text(), QStringLiteral("Olsen"));
    EXPECT_EQ(shown(table), QStringLiteral("Olsen, Andrew"));
}

// The chosen person is deleted (at another desk) and a write for them refused: once the rows are
// read again their name, as the list names them, stays in the box choosing no one, also where a
// namesake's name begins with it or a search of it would find another of the last name.
TEST_P(SearchingListTest, AChosenRowGoneLeavesItsNameChoosingNoOne)
{
    connection_.exec(QStringLiteral("INSERT INTO \"People\" (\"Last Name\", \"First Name\", \"Goes By\") VALUES (?, ?, ?)"),
                     {QStringLiteral("Foster"), QStringLiteral("Sarahann"), QStringLiteral("Sarahann")});
    connection_.exec(QStringLiteral("INSERT INTO \"People\" (\"Last Name\", \"First Name\") VALUES (?, ?)"),
                     {QStringLiteral("Olsen"), QStringLiteral("Ruth")});
    Table table(connection_, peopleDef());
    table.open();
    Query query(connection_);
    query.setSql(QStringLiteral("SELECT \"Indiv ID Num\", \"Last Name\", \"First Name\", \"Goes By\" FROM \"People\""));
    query.setSortOrder({QStringLiteral("Last Name"), QStringLiteral("Goes By")});
    query.open();
    SearchingList onTable(QStringLiteral("Enter Individual for Search..."));
    onTable.setDataset(table, {QStringLiteral("Last Name"), QStringLiteral("Goes By")});
    SearchingList onQuery(QStringLiteral("Roster"));
    onQuery.setDataset(query, {QStringLiteral("Last Name"), QStringLiteral("Goes By")});

    const struct {
        const char* typed;
        const char* name; // as the list names the person
    } gone[] = {
        {"Foster, Sarah", "Foster, Sarah"},
        {"Olsen, R", "Olsen, Ruth"}, // goes by no name: the first name
    };
    for (const auto& person : gone) {
        SCOPED_TRACE(person.typed);
        for (SearchingList* list : {&onTable, &onQuery}) {
            list->SearchEdit()->setText(QString::fromUtf8(person.typed));
            ASSERT_FALSE(list->MatchesNobody());
            EXPECT_EQ(list->ChosenName(), QString::fromUtf8(person.name));
        }
        connection_.exec(QStringLiteral("DELETE FROM \"People\" WHERE \"Indiv ID Num\" = ?"),
                         {table.value(QStringLiteral("Indiv ID Num"))});
        for (SearchingList* list : {&onTable, &onQuery}) {
            list->ChosenGone(list->ChosenName());
            EXPECT_EQ(list->SearchEdit()->text(), QString::fromUtf8(person.name));
            EXPECT_EQ(list->SearchEdit()->selectedText(), QString::fromUtf8(person.name));
            EXPECT_TRUE(list->MatchesNobody());
            EXPECT_FALSE(list->NamesList()->selectionModel()->hasSelection());
            EXPECT_TRUE(list->ChosenName().isEmpty());
        }
        EXPECT_FALSE(table.locate({QStringLiteral("Last Name"), QStringLiteral("First Name")},
                                  {QString::fromUtf8(person.name).section(QLatin1Char(','), 0, 0),
                                   QString::fromUtf8(person.name).section(QStringLiteral(", "), 1)}));
    }
    // A name typed again chooses as ever.
    onTable.SearchEdit()->setText(QStringLiteral("Foster, Sarah"));
    EXPECT_FALSE(onTable.MatchesNobody());
    EXPECT_EQ(shown(table), QStringLiteral("Foster, Sarahann"));
}

// Two people of one name, the second chosen (Down from the first): every filter, order and re-read
// of the rows keeps that one chosen by key, never the namesake the text would find first. While a
// filter leaves them out no one is chosen (the name stays in the box, the panes beside are off);
// once the rows hold them again they are chosen again. So for a table and for a query.
TEST_P(SearchingListTest, TheChosenOneStaysChosenByKeyNeverANamesake)
{
    // "Foster, Sarah" twice: Sarah (3) and Sara who goes by Sarah.
    connection_.exec(QStringLiteral("INSERT INTO \"People\" (\"Last Name\", \"First Name\", \"Goes By\") VALUES (?, ?, ?)"),
                     {QStringLiteral("Foster"), QStringLiteral("Sara"), QStringLiteral("Sarah")});
    const QVariant second = connection_.scalar(QStringLiteral("SELECT MAX(\"Indiv ID Num\") FROM \"People\""));
    const qel::db::Filter sarahsOnly = qel::db::Filter::where(QStringLiteral("First Name"), qel::db::Op::Equal, QStringLiteral("Sarah"));
    connection_.declareTable(peopleDef());

    Table table(connection_, peopleDef());
    table.open();
    Query query(connection_);
    qel::db::Select all(connection_, QStringLiteral("People"));
    all.allColumns(QStringLiteral("People"));
    query.setSelect(all);
    // Namesakes in the order of their keys, as the table has them.
    const QStringList byName{QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Indiv ID Num")};
    query.setSortOrder(byName);
    query.open();

    // What each road does to the rows; whether the second Sarah is then among them.
    struct Road {
        const char* what;
        std::function<void()> change;
        bool held;
    };
    const auto roadsOf = [&, byName](qel::db::Dataset& rows) -> std::vector<Road> {
        if (auto* t = qobject_cast<Table*>(&rows))
            return {
                {"another order", [t] { t->setIndexName(QStringLiteral("GOES BY ORDER")); }, true},
                {"the name order again", [t] { t->setIndexName(QStringLiteral("LAST NAME AND GOES BY ORDER")); }, true},
                {"read again", [t] { t->refresh(); }, true},
                {"a filter that leaves her out", [t, sarahsOnly] { t->setFilter(sarahsOnly); t->setFiltered(true); }, false},
                {"read again while left out", [t] { t->refresh(); }, false},
                {"the filter off", [t] { t->setFiltered(false); }, true},
                {"a namesake added elsewhere, read again", [this, t] {
                     connection_.exec(QStringLiteral("INSERT INTO \"People\" (\"Last Name\", \"First Name\", \"Goes By\") VALUES (?, ?, ?)"),
                                      {QStringLiteral("Foster"), QStringLiteral("Sally"), QStringLiteral("Sarah")});
                     t->refresh();
                 }, true},
            };
        auto* q = qobject_cast<Query*>(&rows);
        return {
            {"another order", [q] { q->setSortOrder({QStringLiteral("Goes By")}, true); }, true},
            {"the name order again", [q, byName] { q->setSortOrder(byName); }, true},
            {"run again", [q] { q->refresh(); }, true},
            {"a filter that leaves her out", [q, sarahsOnly] { q->setFilter(sarahsOnly); q->setFiltered(true); }, false},
            {"the filter off", [q] { q->setFiltered(false); }, true},
        };
    };
    for (qel::db::Dataset* rows : std::initializer_list<qel::db::Dataset*>{&table, &query}) {
        SCOPED_TRACE(rows == &table ? "table" : "query");
        QWidget window;
        SearchingList list(QStringLiteral("Enter Individual for Search..."), &window);
        list.setDataset(*rows, {QStringLiteral("Last Name"), QStringLiteral("Goes By")});
        const qel::test::CheckedModels checked(list);
        QPushButton enterNew(QStringLiteral("Enter new contribution"), &window);
        list.SetFollowers({&enterNew});
        window.show();
        list.SearchEdit()->setText(QStringLiteral("Foster, Sarah"));
        ASSERT_NE(rows->value(QStringLiteral("Indiv ID Num")), second);
        QTest::keyClick(list.SearchEdit(), Qt::Key_Down);
        ASSERT_EQ(rows->value(QStringLiteral("Indiv ID Num")), second);
        ASSERT_EQ(list.SearchEdit()->text(), QStringLiteral("Foster, Sarah"));
        for (const Road& road : roadsOf(*rows)) {
            SCOPED_TRACE(road.what);
            road.change();
            EXPECT_EQ(list.SearchEdit()->text(), QStringLiteral("Foster, Sarah"));
            EXPECT_EQ(list.MatchesNobody(), !road.held);
            EXPECT_EQ(enterNew.isEnabled(), road.held);
            EXPECT_EQ(list.NamesList()->selectionModel()->hasSelection(), road.held);
            EXPECT_EQ(rows->value(QStringLiteral("Indiv ID Num")) == second, road.held);
        }
        // A name typed is searched as ever: the first of the namesakes.
        list.SearchEdit()->setText(QStringLiteral("Foster, Sara"));
        list.SearchEdit()->setText(QStringLiteral("Foster, Sarah"));
        EXPECT_NE(rows->value(QStringLiteral("Indiv ID Num")), second);
    }
}

// Where rows show one name, the first-name cell (a household's name) of each carries what tells
// them apart: a middle name that differs, else the street of the household; with a column that tells
// them apart already (a suffix) nothing is added. A name shown once carries nothing.
TEST_P(SearchingListTest, NamesakesShowWhatTellsThemApart)
{
    TableDef households;
    households.name = QStringLiteral("FamilyRecords");
    households.fields = {{QStringLiteral("Family ID Num"), FieldType::AutoInc},
                         {QStringLiteral("Family Name"), FieldType::Text, 40},
                         {QStringLiteral("resAddress1"), FieldType::Text, 40}};
    households.indexes = {{QStringLiteral("FAMILY NAME ORDER"), {QStringLiteral("Family Name")}}};
    households.openIndex = QStringLiteral("FAMILY NAME ORDER");
    TableDef members = peopleDef();
    members.name = QStringLiteral("Members");
    members.fields << qel::db::FieldDef{QStringLiteral("Family ID Num"), FieldType::Int32}
                   << qel::db::FieldDef{QStringLiteral("Middle Name"), FieldType::Text, 20}
                   << qel::db::FieldDef{QStringLiteral("Suffix"), FieldType::Text, 6};
    for (const TableDef& def : {households, members}) {
        connection_.createTable(def);
        connection_.declareTable(def);
    }
    const struct {
        const char* name;
        const char* street;
    } homesStored[] = {{"Baker, Isaac & Ruth", "48 Elm Ave"}, {"Baker, Isaac", "7 Pine Rd"}, {"Baker, Isaac", "12 Oak St"}};
    for (const auto& h : homesStored)
        connection_.exec(QStringLiteral("INSERT INTO \"FamilyRecords\" (\"Family Name\", \"resAddress1\") VALUES (?, ?)"),
                         {QString::fromLatin1(h.name), QString::fromLatin1(h.street)});
    const struct {
        const char* last;
        const char* goesBy;
        const char* middle;
        const char* suffix;
        int family;
    } people[] = {
        {"Baker", "Isaac", "", "", 1},     {"Baker", "Isaac", "", "Jr.", 2}, {"Mitchell", "Linda", "Ann", "", 1},
        {"Mitchell", "Linda", "Jo", "", 2}, {"Olsen", "Andrew", "", "", 3},
    };
    for (const auto& p : people)
        connection_.exec(QStringLiteral("INSERT INTO \"Members\" (\"Last Name\", \"First Name\", \"Goes By\", \"Middle Name\", "
                                        "\"Suffix\", \"Family ID Num\") VALUES (?, ?, ?, ?, ?, ?)"),
                         {QString::fromLatin1(p.last), QString::fromLatin1(p.goesBy), QString::fromLatin1(p.goesBy),
                          QString::fromLatin1(p.middle), QString::fromLatin1(p.suffix), p.family});

    const auto cells = [](SearchingList& list, const QString& field, int role = Qt::DisplayRole) {
        QStringList shown;
        const auto* model = list.NamesList()->model();
        const int column = list.NamesList()->dataModel()->columnOf(field);
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, column).data(role).toString();
        return shown;
    };
    Table table(connection_, members);
    table.open();
    SearchingList list(QStringLiteral("Enter Individual for Search..."));
    list.setDataset(table, {QStringLiteral("Last Name"), QStringLiteral("Goes By")});
    const qel::test::CheckedModels checked(list);
    EXPECT_EQ(cells(list, QStringLiteral("Goes By")),
              (QStringList{"Isaac (48 Elm Ave)", "Isaac (7 Pine Rd)", "Linda (Ann)", "Linda (Jo)", "Andrew"}));
    EXPECT_EQ(cells(list, QStringLiteral("Last Name")), (QStringList{"Baker", "Baker", "Mitchell", "Mitchell", "Olsen"}));
    EXPECT_TRUE(cells(list, QStringLiteral("Goes By"), Qt::ToolTipRole).at(1).contains(QStringLiteral("7 Pine Rd")));
    // The box names them as ever.
    list.SearchEdit()->setText(QStringLiteral("Mitchell, Linda"));
    QTest::keyClick(list.SearchEdit(), Qt::Key_Down);
    EXPECT_EQ(list.SearchEdit()->text(), QStringLiteral("Mitchell, Linda"));

    // A suffix shown tells the Isaacs apart already.
    list.NamesList()->setColumns({QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Suffix")});
    EXPECT_EQ(cells(list, QStringLiteral("Goes By")), (QStringList{"Isaac", "Isaac", "Linda (Ann)", "Linda (Jo)", "Andrew"}));

    // Households of one name, by their street.
    Table homes(connection_, households);
    homes.open();
    SearchingList byHousehold(QStringLiteral("Enter Family for search..."));
    byHousehold.setDataset(homes, {QStringLiteral("Family Name")});
    const qel::test::CheckedModels homesChecked(byHousehold);
    EXPECT_EQ(cells(byHousehold, QStringLiteral("Family Name")),
              (QStringList{"Baker, Isaac (7 Pine Rd)", "Baker, Isaac (12 Oak St)", "Baker, Isaac & Ruth"}));
}

// A household is found by the beginning of its name; a text that begins none calls no one.
TEST_P(SearchingListTest, AHouseholdNameTypedPicksThatHouseholdOrNoOne)
{
    Table table(connection_, qel::test::familiesDef());
    table.open();
    SearchingList list(QStringLiteral("Enter Family for search..."));
    list.setDataset(table, {QStringLiteral("Family Name")});
    const qel::test::CheckedModels checked(list);
    expectPicks(list, table,
                {
                    {"fos", "Foster, Robert & Sarah"},
                    {"FRANKLIN, M", "Franklin, Mark & Sarah"},
                    {"obrien", "O'Brien, Peggy"},
                    {"Muller", "Müller, Zoë"},
                    {"foster, s", nullptr, "Franklin, Mark & Sarah"},
                    {"Okafor", nullptr, "Olsen, Andrew & Sarah"},
                    {"Zzz", nullptr, "Zimmer, Nathan & Esther"},
                },
                "households");
}

// A list in another order than by name keeps the nearest key: the row there is offered.
TEST_P(SearchingListTest, AListInAnotherOrderTakesTheNearestKey)
{
    Table table(connection_, peopleDef());
    table.setIndexName(QStringLiteral("GOES BY ORDER"));
    table.open();
    SearchingList list(QStringLiteral("Goes by"));
    list.setDataset(table, {QStringLiteral("Goes By")});
    list.SearchEdit()->setText(QStringLiteral("Zz"));
    EXPECT_FALSE(list.MatchesNobody());
    EXPECT_TRUE(list.NamesList()->selectionModel()->hasSelection());
    EXPECT_EQ(table.value(QStringLiteral("Goes By")).toString(), QStringLiteral("Zoë"));
}

// The widgets beside the list that follow its current row are off while the text matches nobody,
// a grid among them empty, and on again once a row is offered; one off already stays off.
TEST_P(SearchingListTest, WhatFollowsTheListIsOffWhileTheTextMatchesNobody)
{
    Table table(connection_, peopleDef());
    table.open();
    QWidget window;
    SearchingList list(QStringLiteral("Enter Individual for Search..."), &window);
    list.setDataset(table, {QStringLiteral("Last Name"), QStringLiteral("Goes By")});
    list.SetDigitsAreIds(true);
    QPushButton add(QStringLiteral("+"), &window);
    QPushButton neverOn(QStringLiteral("Save"), &window);
    neverOn.setEnabled(false);
    QTableView pane(&window);
    list.SetFollowers({&add, &neverOn, &pane});
    window.show();
    const auto expectOn = [&](bool on, const char* typed) {
        EXPECT_EQ(add.isEnabled(), on) << typed;
        EXPECT_EQ(pane.isEnabled(), on) << typed;
        EXPECT_EQ(pane.viewport()->isVisible(), on) << typed;
        EXPECT_FALSE(neverOn.isEnabled()) << typed;
    };

    // Typed, then what offers a row again: a name, a row picked, the row an action left, an ID.
    const struct {
        const char* typed;
        std::function<void()> offerRow;
    } roads[] = {
        {"Foster, Zack", [&] { list.SearchEdit()->setText(QStringLiteral("Foster, Sarah")); }},
        {"Fosterz", [&] { list.NamesList()->selectRow(2); }},
        {"Okafor", [&] { list.ChooseCursorRow(); }},
        {"Zzz Yyy", [&] { list.SearchEdit()->setText(QStringLiteral("12")); }},
    };
    for (const auto& road : roads) {
        list.SearchEdit()->setText(QString::fromUtf8(road.typed));
        ASSERT_TRUE(list.MatchesNobody()) << road.typed;
        expectOn(false, road.typed);
        // Another name of nobody keeps them off.
        list.SearchEdit()->setText(QStringLiteral("Foster, Mark"));
        expectOn(false, road.typed);
        road.offerRow();
        expectOn(true, road.typed);
    }
}

// While no one is chosen a pane that follows the list draws none of the neighbour's values, yet its
// title and its buttons' captions stay, greyed; once someone is chosen every box is drawn as before,
// a palette of its own kept.
TEST_P(SearchingListTest, AnEmptiedPaneKeepsItsTitleAndButtonCaptions)
{
    Table table(connection_, peopleDef());
    table.open();
    QWidget window;
    SearchingList list(QStringLiteral("Enter Individual for Search..."), &window);
    list.setDataset(table, {QStringLiteral("Last Name"), QStringLiteral("Goes By")});
    QGroupBox pane(QStringLiteral(" Contribution Details "), &window);
    auto* boxes = new QWidget(&pane);
    auto* amount = new QLineEdit(QStringLiteral("42.06"), boxes);
    auto* number = new QLabel(QStringLiteral("6379"), &pane);
    QPalette ownColours = number->palette();
    ownColours.setColor(QPalette::WindowText, Qt::darkBlue);
    number->setPalette(ownColours);
    auto* save = new QPushButton(QStringLiteral("&Save contribution"), &pane);
    auto* regular = new QCheckBox(QStringLiteral("Regular contributor"), &pane);
    regular->setChecked(true);
    QPushButton enterNew(QStringLiteral("&Enter new contribution"), &window);
    list.SetFollowers({&pane, &enterNew});
    window.show();
    const auto drawn = [](const QWidget& widget, QPalette::ColorRole role) {
        return widget.palette().color(QPalette::Disabled, role).alpha() > 0;
    };

    list.SearchEdit()->setText(QStringLiteral("Okafor, Grace"));
    ASSERT_TRUE(list.MatchesNobody());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(drawn(pane, QPalette::WindowText)) << "the pane's title";
    EXPECT_TRUE(drawn(*save, QPalette::ButtonText)) << "a button's caption";
    EXPECT_TRUE(drawn(enterNew, QPalette::ButtonText)) << "a button that follows the list";
    EXPECT_FALSE(drawn(*amount, QPalette::Text)) << "a box in a pane of the pane";
    EXPECT_FALSE(drawn(*number, QPalette::WindowText)) << "a value";
    EXPECT_TRUE(drawn(*regular, QPalette::WindowText)) << "a check box's caption";
    EXPECT_FALSE(drawn(*regular, QPalette::Text)) << "a check box's tick";

    list.SearchEdit()->setText(QStringLiteral("Foster, Sarah"));
    ASSERT_FALSE(list.MatchesNobody());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(drawn(*amount, QPalette::Text));
    EXPECT_TRUE(drawn(*regular, QPalette::Text));
    EXPECT_EQ(number->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::darkBlue));
}

// A search the engine refuses (here the table went from under the list, so that its statement
// fails) chooses no one, as a name of nobody does: no row highlighted, the panes that follow the
// list off, and the user told why in the box that typing cannot answer. It never leaves the list
// on the row it stood on.
TEST_P(SearchingListTest, ALookUpThatFailsChoosesNoOneAndSaysWhy)
{
    Table table(connection_, peopleDef());
    table.open();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Enter/modify/delete contributions"));
    SearchingList list(QStringLiteral("Enter Individual for Search..."), &window);
    list.setDataset(table, {QStringLiteral("Last Name"), QStringLiteral("Goes By")});
    QPushButton enterNew(QStringLiteral("Enter new contribution"), &window);
    list.SetFollowers({&enterNew});
    qel::test::ScriptedPrompts prompts;
    list.SearchEdit()->setText(QStringLiteral("Foster, Sarah"));
    ASSERT_EQ(shown(table), QStringLiteral("Foster, Sarah"));

    connection_.exec(QStringLiteral("DROP TABLE \"People\""));
    list.SearchEdit()->setText(QStringLiteral("Franklin, Mark"));
    EXPECT_TRUE(list.MatchesNobody());
    EXPECT_FALSE(list.NamesList()->selectionModel()->hasSelection());
    EXPECT_FALSE(enterNew.isEnabled());
    const auto said = prompts.shown(qel::test::ScriptedPrompts::Kind::Error);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said.front().caption, window.windowTitle());
    EXPECT_TRUE(said.front().text.startsWith(QStringLiteral("\"Franklin, Mark\" could not be looked up, so no one is chosen:")))
        << said.front().text.toStdString();
    EXPECT_TRUE(said.front().refusal);
    EXPECT_EQ(list.SearchEdit()->selectedText(), QStringLiteral("Franklin, Mark")) << "the next name typed replaces it";
}

QEL_ON_EVERY_BACKEND(SearchingListTest);

} // namespace
