/*
 * Fills an open database with a made-up congregation, all inside one transaction: families with
 * their members, then offices, visits, talents, Sunday attendance, gifts split over accounts and
 * pledges, and optionally a year of weekly or monthly gifts. After the main rows, five helper
 * passes add archive and address-change records, Sunday school classes, prospect rows, schools and
 * learning records; each reads rows written earlier and draws from its own Dice seeded from the
 * same seed. Because each pass has its own stream, a change in one pass never moves the random
 * draws of another. Any thrown error rolls back everything and resets the counts.
 */
#include "sampledata/SampleCongregation.h"

#include "platform/db/Dialect.h"
#include "platform/db/UnicodeFold.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <random>
#include <stdexcept>

namespace {

// Each pick uses exactly one draw whatever the list's length, so editing a list changes which
// names come out but not the draws that follow.
const QStringList LastNames = {
    "Anderson", "Baker",   "Carter",   "Dalton",   "Evans",    "Fischer", "Garcia",  "Hughes",   "Iverson",
    "Jensen",   "Keller",  "Lambert",  "Morales",  "Nguyen",   "Olsen",   "Patel",   "Quinn",    "Ramirez",
    "Schmidt",  "Turner",  "Underwood", "Vasquez", "Walker",   "Young",   "Zimmer",  "Bennett",  "Coleman",
    "Douglas",  "Ellis",   "Foster",   "Graham",   "Harper",   "Ingram",  "Jordan",  "Kennedy",  "Lawson",
    "Mitchell", "Norris",  "O'Brien",  "Porter",   "Reynolds", "Sanders", "Thornton", "Vaughn",  "Whitaker",
    "Bishop",   "Chandler", "Delgado", "Erickson", "Franklin", "Gibson",  "Holland", "Jacobs",   "Kramer",
    "Lindqvist", "McAllister", "Nash", "Ortega",   "Pearson",  "Russo",   "Stewart", "Tanaka",   "Wallace"};
const QStringList MaleNames = {"James",  "John",   "Robert", "Michael", "William", "David",   "Richard",
                               "Joseph", "Thomas", "Daniel", "Matthew", "Mark",    "Paul",    "Steven",
                               "Andrew", "Joshua", "Kevin",  "Brian",   "George",  "Timothy", "Samuel",
                               "Peter",  "Nathan", "Aaron",  "Caleb",   "Luke",    "Isaac",   "Ethan"};
const QStringList FemaleNames = {"Mary",    "Patricia", "Jennifer", "Linda",   "Elizabeth", "Barbara", "Susan",
                                 "Jessica", "Sarah",    "Karen",    "Nancy",   "Lisa",      "Margaret", "Sandra",
                                 "Ashley",  "Emily",    "Donna",    "Michelle", "Carol",    "Amanda",  "Ruth",
                                 "Hannah",  "Abigail",  "Grace",    "Rebecca", "Esther",    "Naomi",   "Lydia"};
const QStringList Streets = {"Oak St",     "Maple Ave", "Elm St",     "Church Rd",  "Pine Ln",   "Cedar Ct",
                             "Lincoln Ave", "Park Pl",  "Washington St", "Hillside Dr", "Meadow Ln", "River Rd",
                             "Sunset Blvd", "Walnut St", "Chestnut Dr", "Lakeview Ter"};
// The ZIP code is kept as text and written exactly as given.
struct Town {
    const char* city;
    const char* zip;
};
// Some cities appear with more than one ZIP code, so a family's town is drawn as a city and ZIP
// together.
const Town Towns[] = {{"Springfield", "62701"}, {"Springfield", "62702"}, {"Springfield", "62704"},
                      {"Chatham", "62629"},     {"Rochester", "62563"},   {"Sherman", "62684"},
                      {"Riverton", "62561"},    {"Auburn", "62615"}};
const QStringList Offices = {"Elder", "Deacon", "Deaconess", "Board Member", "Finance Committee", "SS Leader",
                             "SS Teacher", "Music Committee", "Social Committee"};
const QStringList Talents = {"Choir", "Vocal Solo", "Piano", "Organ", "Guitar", "Handbells", "Artist", "Writer"};
// The first split of a gift always goes to index 0; extra splits draw from index 1 to the end.
const QStringList Accounts = {"Tithe", "Church Budget", "Building Fund", "Local Aid Fund", "Youth Fund", "Outreach"};
// Beside the Sunday "Church" service a regular attender may come to one of these.
const QStringList OtherEvents = {"SS", "Mid-week Service"};
// The leave reasons of a new set's archive pick list.
const QStringList LeaveReasons = {"Death", "Apostasy", "Transfer", "Missing", "Other"};
const QStringList Visitors = {"Pastor Lind", "Deacon Ruth", "Elder Kim", "Pastor Ames"};
// The empty entry lets some visits have no type; VisitNotes below has one for the same reason.
const QStringList VisitTypes = {"Home", "Hospital", "Phone", "Nursing Home", ""};
const QStringList VisitNotes = {"Doing well.", "Asked for prayer for the family.", "Recovering after surgery.",
                                "Would like communion at home next month.", "New to the area; interested in the choir.",
                                ""};

// Draws from one generator with plain arithmetic, so the numbers do not depend on the standard
// library's distributions.
class Dice {
public:
    // The same seed always gives the same sequence, so a run can be repeated row for row.
    explicit Dice(std::uint32_t seed) : gen_(seed) {}
    // The result is the raw 32-bit draw modulo n, so n must be positive; for example a draw of
    // 1234567 with n = 100 gives 67.
    int below(int n) { return int(gen_() % std::uint32_t(n)); }
    // A percent of 0 is never true and 100 is always true; each call uses one draw.
    bool chance(int percent) { return below(100) < percent; }
    // The list must not be empty; the result refers to the list's element and is not a copy.
    const QString& pick(const QStringList& list) { return list.at(below(int(list.size()))); }

private:
    std::mt19937 gen_;
};

class Insert {
public:
    // The statement is prepared once from the table and field names, so the values passed on each
    // call must come in the same order as the fields.
    Insert(QSqlDatabase& db, const char* table, const QStringList& fields) : query_(db)
    {
        if (!query_.prepare(qel::db::Dialect::insertStatement(QLatin1String(table), fields)))
            throw std::runtime_error(query_.lastError().text().toStdString());
    }
    // Returns the new row's key.
    qint64 operator()(const QVariantList& values)
    {
        // Values are bound by position, and each call rebinds every one of them before executing.
        for (int i = 0; i < values.size(); ++i)
            query_.bindValue(i, values.at(i));
        // A failed insert throws, and WriteSampleCongregation catches that and rolls back the
        // whole set.
        if (!query_.exec())
            throw std::runtime_error(query_.lastError().text().toStdString());
        // The key the database assigned to the new row, used to link child rows to it.
        return query_.lastInsertId().toLongLong();
    }

private:
    QSqlQuery query_;
};

QString phone(Dice& dice)
{
    // The four digits are zero-padded: a draw of 42 gives "217-555-0042".
    return QStringLiteral("217-555-%1").arg(dice.below(10000), 4, 10, QLatin1Char('0'));
}

QString isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// Sunday school: most people sit in the class of their age; the classes are the SS pick list.
// They draw from a stream of their own, so that the rows written before them stay as they were.
void writeSundaySchool(QSqlDatabase& db, std::uint32_t seed, const QDate& today)
{
    struct SSClass {
        const char* name;
        int belowAge;
    };
    // Classes are tried in ascending order and the first limit above the age wins: age 10 fails
    // "below 9" and lands in Juniors, and the 200 limit catches every adult.
    const SSClass classes[] = {{"Nursery", 3},    {"Primary", 9},       {"Juniors", 13},      {"Earliteens", 16},
                               {"Youth", 19},     {"Young Adults", 30}, {"Adults' Class", 200}};
    // XOR with a fixed constant turns the shared seed into a stream used only by this pass.
    Dice dice(seed ^ 0x55C1A55u);
    QSqlQuery people(db);
    // Ordering by key gives the same people in the same order on every run, which keeps the draws
    // matched to the same rows.
    if (!people.exec(QStringLiteral("SELECT \"Indiv ID Num\", \"Birth\" FROM \"Individuals\" ORDER BY \"Indiv ID Num\"")))
        throw std::runtime_error(people.lastError().text().toStdString());
    QList<std::pair<qint64, QString>> placed;
    while (people.next()) {
        // About 30% of people are left without a class; the draw is made for each person, so the
        // sequence does not depend on ages.
        if (!dice.chance(70))
            continue;
        const QDate birth = QDate::fromString(people.value(1).toString(), Qt::ISODate);
        // The age is whole days divided by 365 (3650 days gives 10); an unreadable birth counts as
        // 40 and so lands in Adults' Class.
        const int age = birth.isValid() ? int(birth.daysTo(today) / 365) : 40;
        for (const SSClass& c : classes)
            if (age < c.belowAge) {
                placed.append({people.value(0).toLongLong(), QLatin1String(c.name)});
                break;
            }
    }
    // The updates run only after the whole SELECT has been read into placed.
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE \"Individuals\" SET \"SS Dept\" = ? WHERE \"Indiv ID Num\" = ?"));
    for (const auto& [id, name] : placed) {
        update.addBindValue(name);
        update.addBindValue(id);
        if (!update.exec())
            throw std::runtime_error(update.lastError().text().toStdString());
    }
    // The pick list keeps the classes' order, joined with CRLF; the UPDATE has no WHERE, so every
    // row of PickLists gets it.
    QStringList names;
    for (const SSClass& c : classes)
        names << QLatin1String(c.name);
    QSqlQuery list(db);
    list.prepare(QStringLiteral("UPDATE \"PickLists\" SET \"SSPickList\" = ?"));
    list.addBindValue(names.join(QStringLiteral("\r\n")));
    if (!list.exec())
        throw std::runtime_error(list.lastError().text().toStdString());
}

// Schools and the school rows of the children: most minor children of school age attend the
// school of their level, with the graduation date of their grade and a teacher. They draw from a
// stream of their own, so that the rows written before them stay as they were.
void writeSchoolRows(QSqlDatabase& db, std::uint32_t seed, const QDate& today, SampleCounts& counts)
{
    struct School {
        const char* name;
        const char* address;
        const char* level;
    };
    // The three elementary schools are indices 0 to 2 and the two high schools are 3 and 4; the
    // school pick below relies on this order.
    const School schools[] = {{"Lincoln Elementary", "400 Lincoln Ave", "Elementary"},
                              {"Washington Elementary", "12 Capitol St", "Elementary"},
                              {"St. Mary's School", "88 Church St", "Elementary"},
                              {"Springfield High", "1 Eagle Dr", "High School"},
                              {"Central Christian Academy", "250 Grace Rd", "High School"}};
    // The empty teacher leaves some rows without one.
    const QStringList teachers = {"Mrs. Olsen", "Mr. Park", "Ms. Rivera", "Mrs. Grant", "Mr. Kowalski", "Ms. Chen", ""};
    Dice dice(seed ^ 0x5C4001u);
    Insert school(db, "Schools", {"School Name", "School Address", "School City", "School State", "School Zip",
                                  "School Phone", "Level"});
    // Each school takes one phone draw, in array order, before any child is handled.
    for (const School& s : schools)
        school({QLatin1String(s.name), QLatin1String(s.address), QStringLiteral("Springfield"), QStringLiteral("IL"),
                QStringLiteral("62701"), phone(dice), QLatin1String(s.level)});
    QSqlQuery children(db);
    if (!children.exec(QStringLiteral("SELECT \"Indiv ID Num\", \"Birth\" FROM \"Individuals\" "
                                      "WHERE \"Family Status\" = 'Minor Child' ORDER BY \"Indiv ID Num\"")))
        throw std::runtime_error(children.lastError().text().toStdString());
    Insert row(db, "ChildRegistry", {"Indiv ID Num", "School Name", "School Address", "School City", "School State",
                                     "School Zip", "Level", "Teacher", "Graduation Date"});
    const QDate juneFirst(today.year(), 6, 1);
    // On or after 1 June the school year is counted from this calendar year, otherwise from the
    // previous one; a today in March of year Y gives Y - 1.
    const int schoolYear = today >= juneFirst ? today.year() : today.year() - 1; // the year the school year began
    while (children.next()) {
        const QDate birth = QDate::fromString(children.value(1).toString(), Qt::ISODate);
        // A child with no valid birth is skipped before the chance is drawn, so no draw is used
        // for them.
        if (!birth.isValid() || !dice.chance(85))
            continue;
        // Grade by the age on 1 September of the school year: 5 is kindergarten, 4 pre-kindergarten.
        int age = schoolYear - birth.year();
        // The age is rounded down when the birthday comes after 1 September: a child born in
        // October six years before the school year's start counts as 5, which is grade 0,
        // kindergarten.
        if (birth.addYears(age) > QDate(schoolYear, 9, 1))
            --age;
        const int grade = age - 5; // -1 Pre-K, 0 K, 1..12
        // Children below pre-kindergarten or past grade 12 get no row, although their 85% draw has
        // already been used.
        if (grade < -1 || grade > 12)
            continue;
        const bool high = grade >= 9;
        // Elementary runs to grade 8 and high school to 12, and graduation is 1 June of schoolYear
        // + 1 + yearsLeft; grade 3 gives 5 years left and a June six years after the school year
        // began.
        const int yearsLeft = high ? 12 - grade : 8 - grade;
        // A high-school grade picks index 3 or 4, any other grade 0 to 2.
        const School& s = schools[high ? 3 + dice.below(2) : dice.below(3)];
        row({children.value(0), QLatin1String(s.name), QLatin1String(s.address), QStringLiteral("Springfield"),
             QStringLiteral("IL"), QStringLiteral("62701"), QLatin1String(s.level), dice.pick(teachers),
             isoDate(QDate(schoolYear + 1 + yearsLeft, 6, 1))});
        ++counts.schoolRows;
    }
}

// The clerk's records of the last year and a half: a few per cent of the families lost a member to
// the archive or moved from a logged address. They draw from a stream of their own, so that the
// rows written before them stay as they were.
void writeClerkRecords(QSqlDatabase& db, std::uint32_t seed, const QDate& today, SampleCounts& counts)
{
    Dice dice(seed ^ 0x00C1E4Cu);
    Insert archived(db, "Archive",
                    {"Indiv ID Num", "Last Name", "First Name", "Goes By", "Address1", "City", "State", "Zip",
                     "Home Phone", "Last Mem Stat", "Birth", "Join", "Archive Date", "Leave Reason", "Clerk Comments"});
    Insert change(db, "AddressChanges",
                  {"Family ID Num", "Date Added", "Family Name", "Address1", "City", "State", "Zip", "Home Phone"});
    QSqlQuery families(db);
    if (!families.exec(QStringLiteral("SELECT \"Family ID Num\", \"Family Name\", \"resAddress1\", \"resCity\", "
                                      "\"resZip\", \"Home Phone\" FROM \"FamilyRecords\" ORDER BY \"Family ID Num\"")))
        throw std::runtime_error(families.lastError().text().toStdString());
    // The span runs from 1 January of the previous year to today, inclusive; when both years are
    // non-leap and today is day 181, that is 365 + 180 + 1 = 546 days, and below(days) gives
    // offsets from 0 to 545.
    const int days = int(QDate(today.year() - 1, 1, 1).daysTo(today)) + 1;
    while (families.next()) {
        const QString familyName = families.value(1).toString();
        // The text before the first comma is the last name: "Baker, James & Mary" gives "Baker".
        const QString last = familyName.section(QLatin1Char(','), 0, 0);
        // About 3% of families get an archived member whose name, birth and reason are newly
        // drawn; the archived row's key is sent as 0.
        if (dice.chance(3)) {
            const bool male = dice.chance(50);
            const QString first = dice.pick(male ? MaleNames : FemaleNames);
            const QDate birth = today.addYears(-(20 + dice.below(70))).addDays(-dice.below(365));
            const QString reason = dice.pick(LeaveReasons);
            // Goes By repeats the first name, the join date is 14 to 19 years after birth, and
            // only the Transfer reason gets a clerk comment.
            archived({0, last, first, first, families.value(2), families.value(3), QStringLiteral("IL"), families.value(4),
                      families.value(5), dice.chance(90) ? QStringLiteral("Active Member") : QStringLiteral("Visitor"),
                      isoDate(birth), isoDate(birth.addYears(14 + dice.below(6))),
                      isoDate(today.addDays(-dice.below(days))), reason,
                      reason == QLatin1String("Transfer") ? QStringLiteral("to First Church") : QString()});
            ++counts.archived;
        }
        // An address change is drawn separately from the archive chance, so one family can have
        // both.
        if (dice.chance(4)) {
            const Town& town = Towns[dice.below(int(std::size(Towns)))];
            change({families.value(0), isoDate(today.addDays(-dice.below(days))), familyName,
                    QStringLiteral("%1 %2").arg(100 + dice.below(9900)).arg(dice.pick(Streets)),
                    QLatin1String(town.city), QStringLiteral("IL"), QLatin1String(town.zip),
                    dice.chance(70) ? families.value(5).toString() : phone(dice)});
            ++counts.addressChanges;
        }
    }
}

// The prospect rows of the people of the interest file's households: their place in the household,
// where the interest came from, how strong it is, decisions and contacts, and for some a visit.
// A stream of their own, so that the rows written before them stay as they were.
void writeProspectRows(QSqlDatabase& db, std::uint32_t seed, const QDate& today, SampleCounts& counts)
{
    // These lists exist only for this pass, so their draws never touch the main stream.
    static const QStringList Sources{QStringLiteral("Walk-in"), QStringLiteral("Friend's invitation"),
                                     QStringLiteral("Web site"), QStringLiteral("Newspaper ad"),
                                     QStringLiteral("Vacation Bible School")};
    static const QStringList Degrees{QStringLiteral("High"), QStringLiteral("Medium"), QStringLiteral("Low")};
    static const QStringList Decisions{QStringLiteral("Baptism"), QStringLiteral("Membership"),
                                       QStringLiteral("Bible study"), QStringLiteral("Small group")};
    static const QStringList Pastors{QStringLiteral("Pastor Olsen"), QStringLiteral("Pastor O'Neil")};
    static const QStringList LayContacts{QStringLiteral("Ruth Baker"), QStringLiteral("Tom Fisher"),
                                         QStringLiteral("Jean Marsh")};
    Dice dice(seed ^ 0x1F0A2B3Cu);
    Insert prospect(db, "InterestFile",
                    {"Indiv ID Num", "Family ID Num", "Family Status", "Marital Status", "Gender", "Source 1",
                     "Degree", "Decisions", "First Contact", "Pastoral Contact", "Lay Contact", "Last Visit Date",
                     "Last Visit Type"});
    Insert visit(db, "Visits", {"Indiv ID Num", "Visit Date", "Visitor", "Visit Type"});
    QSqlQuery people(db);
    // Only members of families flagged as interest-file families are read, so this depends on the
    // flag set by the family insert in WriteSampleCongregation.
    if (!people.exec(QStringLiteral("SELECT i.\"Indiv ID Num\", i.\"Family ID Num\", i.\"Family Status\", "
                                    "i.\"Marital Status\", i.\"Gender\" FROM \"Individuals\" i JOIN \"FamilyRecords\" f "
                                    "ON f.\"Family ID Num\" = i.\"Family ID Num\" WHERE f.\"Interest File Family\" = 1 "
                                    "ORDER BY i.\"Indiv ID Num\"")))
        throw std::runtime_error(people.lastError().text().toStdString());
    while (people.next()) {
        // Each decision gets its own 15% roll, so a person can have none or several.
        QStringList decisions;
        for (const QString& item : Decisions)
            if (dice.chance(15))
                decisions << item;
        // First contact is 0 to 699 days before today.
        const QDate firstContact = today.addDays(-dice.below(700));
        const bool visited = dice.chance(40);
        // The visit date falls between the first contact and today inclusive; it and the visit
        // type are drawn even for people with no visit, so every person uses the same number of
        // draws.
        const QDate visitDate = firstContact.addDays(dice.below(int(firstContact.daysTo(today)) + 1));
        const QString pastor = dice.pick(Pastors);
        const QString visitType = dice.chance(70) ? QStringLiteral("Home") : QStringLiteral("Phone");
        // The values in a braced list are evaluated left to right, so the draws inside it always
        // come in the order written.
        prospect({people.value(0), people.value(1), people.value(2), people.value(3), people.value(4),
                  dice.pick(Sources), dice.pick(Degrees),
                  decisions.isEmpty() ? QString() : decisions.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                  isoDate(firstContact), pastor, dice.chance(50) ? dice.pick(LayContacts) : QString(),
                  visited ? QVariant(isoDate(visitDate)) : QVariant(), visited ? visitType : QString()});
        ++counts.prospects;
        if (visited) {
            // The Visits row repeats the prospect's last visit date, pastor and type.
            visit({people.value(0), isoDate(visitDate), pastor, visitType});
            ++counts.visits;
        }
    }
}

// Christian learning: four experiences with their topics and responses, and the people who took
// them, a row per topic (about one person in twenty-five in "Pastor's Class"). A stream of their
// own, so that the rows written before them stay as they were.
void writeLearning(QSqlDatabase& db, std::uint32_t seed, const QDate& today, SampleCounts& counts)
{
    struct Experience {
        const char* name;
        int percent;
        QStringList topics;
    };
    // The percent is each person's chance of taking that experience; an experience with no topics
    // gets a single row per person.
    const QList<Experience> experiences{
        {"Pastor's Class", 4, {"Creeds", "Sacraments", "Church History", "Prayer", "Stewardship"}},
        {"Confirmation", 3, {"Old Testament", "New Testament", "Catechism", "Worship"}},
        {"Membership Class", 2, {"Our Church", "Beliefs", "Serving"}},
        {"Baptism Prep", 1, {}},
    };
    static const QStringList Teachers{QStringLiteral("Pastor Olsen"), QStringLiteral("Pastor O'Neil"),
                                      QStringLiteral("Ruth Baker")};
    static const QStringList Responses{QStringLiteral("Attended"), QStringLiteral("Excused"), QStringLiteral("Absent")};
    Dice dice(seed ^ 0x7EAC4E55u);
    // Each experience stores all three responses joined with CRLF.
    Insert experience(db, "LearningTM", {"Experience", "Response"});
    Insert topic(db, "LearningTD", {"Learn TM ID Num", "Topic", "Teacher", "Date", "Sequence"});
    Insert row(db, "Learning", {"Indiv ID Num", "Experience", "Topic", "Teacher", "Date", "Response", "Comments", "Sequence"});
    // The entries follow the experiences' order and then their topics' order, so taught[e][t] is
    // the teacher and date of topic t of experience e.
    QList<QList<std::pair<QString, QDate>>> taught; // teacher and date of each topic
    for (const Experience& e : experiences) {
        const qint64 id = experience({QLatin1String(e.name), Responses.join(QStringLiteral("\r\n"))});
        QList<std::pair<QString, QDate>> dates;
        for (int t = 0; t < e.topics.size(); ++t) {
            const QString teacher = dice.pick(Teachers);
            // Topic t of n is at least 7 * (n - t) days back plus 0 to 19 more weeks; with five
            // topics, the first is 35 days back plus the random weeks. The random part differs per
            // topic, so later topics can end up earlier.
            const QDate date = today.addDays(-7 * (e.topics.size() - t) - 7 * dice.below(20));
            topic({id, e.topics.at(t), teacher, isoDate(date), t + 1});
            dates.append({teacher, date});
        }
        taught.append(dates);
    }
    QSqlQuery people(db);
    if (!people.exec(QStringLiteral("SELECT \"Indiv ID Num\" FROM \"Individuals\" ORDER BY \"Indiv ID Num\"")))
        throw std::runtime_error(people.lastError().text().toStdString());
    while (people.next()) {
        // Each person rolls once per experience, so one person can take several.
        for (int e = 0; e < experiences.size(); ++e) {
            if (!dice.chance(experiences.at(e).percent))
                continue;
            const QString name = QLatin1String(experiences.at(e).name);
            if (experiences.at(e).topics.isEmpty()) {
                // A topic-less experience leaves topic, teacher, date, response and sequence
                // empty.
                row({people.value(0), name, QString(), QString(), QVariant(), QString(), QString(), QVariant()});
                ++counts.learning;
                continue;
            }
            for (int t = 0; t < experiences.at(e).topics.size(); ++t) {
                // The comment is drawn before the response, and this order fixes the sequence of
                // draws.
                const QString comment = dice.chance(10) ? QStringLiteral("Asked good questions.") : QString();
                row({people.value(0), name, experiences.at(e).topics.at(t), taught[e][t].first, isoDate(taught[e][t].second),
                     dice.pick(Responses), comment, t + 1});
                ++counts.learning;
            }
        }
    }
}

} // namespace

bool WriteSampleCongregation(QSqlDatabase& db, int families, std::uint32_t seed, SampleCounts& counts,
                             QString& error, const SampleOptions& options)
{
    // The main stream draws everything except visits and the optional year of gifts.
    Dice dice(seed);
    // Visits have their own stream, so adding or removing visits never changes the people drawn on
    // the main one.
    Dice visitDice(seed ^ 0x9e3779b9u);
    const QDate today(2009, 6, 30); // a fixed "today" keeps the data the same on every run
    // The collation is registered before the transaction begins; if it fails, the function returns
    // without starting one.
    if (!qel::db::installUnicodeFold(db)) {
        error = QStringLiteral("The case-folding collation could not be registered.");
        return false;
    }
    if (!db.transaction()) {
        error = db.lastError().text();
        return false;
    }
    try {
        // Every Insert prepares its statement here, so a bad table or field name throws before any
        // row is written.
        Insert family(db, "FamilyRecords",
                      {"Family Name", "resAddress1", "resCity", "resState", "resZip", "resCountry", "Address Format",
                       "Address for Directory", "Track Address Changes", "Home Phone", "Home Phone Confidential",
                       "Member Household", "Include Family in Directory", "Front Desk OK", "Interest File Family",
                       "Last Update"});
        Insert person(db, "Individuals",
                      {"Family ID Num", "Family Rank Order", "Last Name", "Title", "Goes By", "First Name",
                       "Env Num", "EMail Address", "EMail OK", "Cell", "Cell Confidential", "Work Phone",
                       "Membership Status", "Prime Addressee", "Include in Directory", "Get Newsletter",
                       "Regular Attender", "Family Status", "Gender", "Marital Status", "Birth", "Anniversary",
                       "Baptism", "Joining", "Joining Method", "Contributor", "Last Update", "Other Phone Label"});
        Insert office(db, "Offices", {"Indiv ID Num", "Office", "Position", "Term Start", "Term End"});
        Insert talent(db, "Talents", {"Indiv ID Num", "Talent"});
        Insert attendance(db, "Attendance", {"Indiv ID Num", "Event Date", "Event"});
        Insert visit(db, "Visits", {"Indiv ID Num", "Visit Date", "Visitor", "Visit Type", "Visitor Comments"});
        Insert gift(db, "ContribRecords",
                    {"Indiv ID Num", "Family ID Num", "Deposit", "Con Date", "Check Number", "Locked", "Total"});
        Insert split(db, "ContribSplits", {"Con ID Num", "Indiv ID Num", "Account", "Amount"});
        Insert pledge(db, "ContribPledges", {"Indiv ID Num", "Family ID Num", "Pledge Year", "Pledge Account",
                                             "Pledge Amount", "Pledge Interval"});

        // Sundays of the last half year, for attendance and gifts.
        QList<QDate> sundays;
        // This covers 183 days ending today, which is 26 or 27 Sundays.
        for (QDate d = today.addDays(-182); d <= today; d = d.addDays(1))
            if (d.dayOfWeek() == Qt::Sunday)
                sundays << d;

        // A contributor is stored for the year of gifts only when that option is on; monthly is in
        // whole dollars.
        struct Giver {
            qint64 person;
            qint64 family;
            int monthly; // dollars
        };
        QList<Giver> givers;
        // Envelope numbers start at 100 and go up by one for each contributor, in the order the
        // contributors are written.
        int envelope = 100;
        for (int f = 0; f < families; ++f) {
            const QString last = dice.pick(LastNames);
            const Town& town = Towns[dice.below(int(std::size(Towns)))];
            // Below 25 is a single adult (25%), 25 to 59 a couple without children (35%), 60 to 94
            // a couple with children (35%), and 95 to 99 a single parent (5%), who may also have
            // children.
            const int shape = dice.below(100); // single, couple, couple with children, single parent
            const bool member = dice.chance(80);

            struct Member {
                QString status;
                bool male;
                int age;
                QString first;
            };
            QList<Member> members;
            // The first adult is 25 to 79; a husband gets 0 to 4 years more.
            const int adultAge = 25 + dice.below(55);
            if (shape < 25) {
                members << Member{QStringLiteral("Single Adult"), dice.chance(45), adultAge, {}};
            } else {
                const bool parentsOnly = shape < 60;
                if (shape < 95) {
                    members << Member{QStringLiteral("Husband"), true, adultAge + dice.below(5), {}}
                            << Member{QStringLiteral("Wife"), false, adultAge, {}};
                } else {
                    members << Member{QStringLiteral("Single Parent"), dice.chance(20), adultAge, {}};
                }
                // Children only come to households whose first adult is under 60, 1 to 4 of them.
                if (!parentsOnly && adultAge < 60) {
                    const int children = 1 + dice.below(4);
                    for (int c = 0; c < children; ++c) {
                        // A child is 22 to 36 years younger than the adult, floored at 0: an adult
                        // of 30 with a draw of 14 gives -6, which becomes 0. Children of 18 or
                        // more are Adult Child.
                        const int age = std::max(0, adultAge - 22 - dice.below(15));
                        members << Member{age >= 18 ? QStringLiteral("Adult Child") : QStringLiteral("Minor Child"),
                                          dice.chance(50), age, {}};
                    }
                }
            }

            // First names are drawn only after every member exists, so the household's draws come
            // before its names.
            for (Member& who : members)
                who.first = dice.pick(who.male ? MaleNames : FemaleNames);
            // Only a couple is married; a single parent's second member is a child, so the test
            // fails.
            const bool married = members.size() > 1 && members.at(1).status == QLatin1String("Wife");

            // A church writes its family names "Last, First & Spouse"; a single head "Last, First".
            QString familyName = last + QStringLiteral(", ") + members.at(0).first;
            if (married)
                familyName += QStringLiteral(" & ") + members.at(1).first;
            // The values follow the field order above; only non-members draw the 30% interest-file
            // flag, so members use no draw there.
            const qint64 familyId =
                family({familyName, QStringLiteral("%1 %2").arg(100 + dice.below(9900)).arg(dice.pick(Streets)),
                        QLatin1String(town.city), QStringLiteral("IL"), QLatin1String(town.zip), QString(),
                        QStringLiteral("US/Canadian"), QStringLiteral("Residence"), 1, phone(dice),
                        dice.chance(5) ? 1 : 0, member ? 1 : 0, 1, 1, member ? 0 : (dice.chance(30) ? 1 : 0),
                        isoDate(today.addDays(-dice.below(900)))});
            ++counts.families;
            // Both partners share this anniversary, 1 to max(1, adultAge - 20) years back plus up
            // to a year of days.
            const QDate anniversary = today.addYears(-(dice.below(std::max(1, adultAge - 20)) + 1)).addDays(-dice.below(365));
            for (int m = 0; m < members.size(); ++m) {
                const Member& who = members.at(m);
                const bool adult = who.age >= 18;
                const QString& first = who.first;
                const QDate birth = today.addYears(-who.age).addDays(-dice.below(365));
                // Only member adults among the first two in the household can contribute; the &&
                // stops at the first false, so the 70% draw is only taken when the rest hold.
                const bool contributor = member && adult && m < 2 && dice.chance(70);
                const QString status = !member ? QStringLiteral("Non-Member Attender")
                                       : adult  ? (dice.chance(90) ? QStringLiteral("Active Member")
                                                                   : QStringLiteral("Inactive Member"))
                                                : QStringLiteral("Child of Member");
                const bool regular = dice.chance(member ? 65 : 35);
                // The joining date is 12 plus 0 to age - 12 years after birth; at age 40 that is
                // 12 to 39 years after.
                const QDate joined = birth.addYears(12 + dice.below(std::max(1, who.age - 11)));
                // The values follow the person fields in order. The baptism date is written from
                // age 11, and the joining date and method from age 13, both on the same date. The
                // address is first.last in lower case with apostrophes removed, so O'Brien gives
                // obrien.
                const qint64 personId = person(
                    {familyId, m + 1, last,
                     adult ? (who.male ? QStringLiteral("Mr") : (married ? QStringLiteral("Mrs") : QStringLiteral("Ms")))
                           : QString(),
                     first, first, contributor ? envelope++ : 0,
                     adult && dice.chance(60) ? QStringLiteral("%1.%2@example.org").arg(first.toLower(), last.toLower().remove(QLatin1Char('\'')))
                                              : QString(),
                     adult ? 1 : 0, adult && dice.chance(70) ? phone(dice) : QString(), dice.chance(10) ? 1 : 0,
                     adult && dice.chance(40) ? phone(dice) : QString(), status, m == 0 ? 1 : 0, 1,
                     m == 0 ? 1 : 0, regular ? 1 : 0, who.status, who.male ? QStringLiteral("Male") : QStringLiteral("Female"),
                     adult ? (married && m < 2 ? QStringLiteral("Married") : QStringLiteral("Single")) : QStringLiteral("Single"),
                     isoDate(birth), married && m < 2 ? QVariant(isoDate(anniversary)) : QVariant(),
                     member && who.age > 10 ? QVariant(isoDate(joined)) : QVariant(),
                     member && who.age > 12 ? QVariant(isoDate(joined)) : QVariant(),
                     member && who.age > 12 ? QVariant(QStringLiteral("Baptism")) : QVariant(), contributor ? 1 : 0,
                     isoDate(today.addDays(-dice.below(400))), QStringLiteral("OtherPh")});
                ++counts.individuals;

                // About one member adult in five holds an office, with a term from 1 January of
                // this year or one of the two before it, lasting three years less a day.
                if (adult && member && dice.chance(20)) {
                    const QDate start(today.year() - dice.below(3), 1, 1);
                    office({personId, dice.pick(Offices), dice.chance(20) ? QStringLiteral("Chair") : QString(),
                            isoDate(start), isoDate(start.addYears(3).addDays(-1))});
                    ++counts.offices;
                }
                // Only the visit stream is used here: 30% of adults and 5% of children get one to
                // four visits from the last 720 days.
                if (visitDice.chance(adult ? 30 : 5)) {
                    for (int v = 1 + visitDice.below(4); v > 0; --v) {
                        visit({personId, isoDate(today.addDays(-visitDice.below(720))), visitDice.pick(Visitors),
                               visitDice.pick(VisitTypes), visitDice.pick(VisitNotes)});
                        ++counts.visits;
                    }
                }
                // t starts at -1, 0 or 1, so the loop runs at most once and about a third of
                // people get one talent.
                for (int t = dice.below(3) - 1; t > 0; --t) {
                    talent({personId, dice.pick(Talents)});
                    ++counts.talents;
                }
                if (regular) {
                    for (const QDate& sunday : sundays) {
                        // A regular attender comes to church on about 70% of the Sundays and, on
                        // 30% of those, also to one other event.
                        if (!dice.chance(70))
                            continue;
                        attendance({personId, isoDate(sunday), QStringLiteral("Church")});
                        ++counts.attendance;
                        if (dice.chance(30)) {
                            attendance({personId, isoDate(sunday), dice.pick(OtherEvents)});
                            ++counts.attendance;
                        }
                    }
                }
                if (contributor) {
                    // Monthly giving is 50 to 449 dollars.
                    const int monthly = 50 + dice.below(400); // dollars
                    if (options.yearOfGifts)
                        givers << Giver{personId, familyId, monthly};
                    for (int month = 0; month < 6; ++month) {
                        // Gift n falls on Sunday index 4n or 4n + 1, capped at the last Sunday;
                        // the sixth gift uses index 20 or 21.
                        const QDate when = sundays.at(std::min(int(sundays.size()) - 1, month * 4 + dice.below(2)));
                        const int accounts = 1 + dice.below(3);
                        QList<qint64> parts;
                        qint64 total = 0;
                        for (int a = 0; a < accounts; ++a) {
                            // Amounts are stored in ten-thousandths of a dollar: 50 dollars is
                            // 500000.
                            const qint64 amount = qint64(a == 0 ? monthly : 5 + dice.below(50)) * 10000;
                            parts << amount;
                            total += amount;
                        }
                        // The same draws with the year of gifts, so that the people stay the same.
                        const QString check = dice.chance(80) ? QString::number(1000 + dice.below(9000)) : QString();
                        QStringList splitAccounts;
                        for (int a = 0; a < accounts; ++a)
                            splitAccounts << Accounts.at(a == 0 ? 0 : 1 + dice.below(int(Accounts.size()) - 1));
                        // With the year of gifts on, these draws still happen but nothing is
                        // written, so the people and the rows after them stay the same.
                        if (options.yearOfGifts)
                            continue;
                        const qint64 giftId = gift({personId, familyId, isoDate(when), isoDate(when), check, 1, total});
                        ++counts.gifts;
                        for (int a = 0; a < accounts; ++a) {
                            split({giftId, personId, splitAccounts.at(a), parts.at(a)});
                            ++counts.splits;
                        }
                    }
                    // 40% of contributors pledge 100 to 2099 dollars to the Building Fund, in the
                    // same ten-thousandths.
                    if (dice.chance(40)) {
                        pledge({personId, familyId, today.year(), QStringLiteral("Building Fund"),
                                qint64(100 + dice.below(2000)) * 10000, QStringLiteral("Monthly")});
                        ++counts.pledges;
                    }
                }
            }
        }
        if (options.yearOfGifts) {
            // A die of its own, so that the people drawn above do not depend on the gifts.
            Dice giving(seed ^ 0x85ebca6bu);
            QList<QDate> yearSundays;
            // This covers the year ending today, 52 or 53 Sundays.
            for (QDate d = today.addYears(-1).addDays(1); d <= today; d = d.addDays(1))
                if (d.dayOfWeek() == Qt::Sunday)
                    yearSundays << d;
            for (const Giver& giver : givers) {
                const bool weekly = giving.chance(60);
                int lastMonth = 0;
                for (const QDate& sunday : yearSundays) {
                    // lastMonth starts at 0, so the first Sunday counts as the first of its month,
                    // and so does the first Sunday of each later month.
                    const bool firstOfMonth = sunday.month() != lastMonth;
                    lastMonth = sunday.month();
                    // Weekly givers give on about 85% of Sundays; others give only on the first
                    // Sunday of each month.
                    if (weekly ? !giving.chance(85) : !firstOfMonth)
                        continue;
                    // A weekly gift is a quarter of the monthly amount, at least 5: monthly 50
                    // gives 12, and 449 gives 112.
                    const int base = weekly ? std::max(5, giver.monthly / 4) : giver.monthly;
                    // 70% of gifts go to one account; the rest are split over two or three.
                    const int accounts = giving.chance(70) ? 1 : 2 + giving.below(2);
                    QList<qint64> parts;
                    QStringList splitAccounts;
                    qint64 total = 0;
                    for (int a = 0; a < accounts; ++a) {
                        // Cents too, so that sums are tested to the cent.
                        const qint64 amount = (qint64(a == 0 ? base : 5 + giving.below(50)) * 100 + giving.below(100)) * 100;
                        parts << amount;
                        splitAccounts << Accounts.at(a == 0 ? 0 : 1 + giving.below(int(Accounts.size()) - 1));
                        total += amount;
                    }
                    const qint64 giftId =
                        gift({giver.person, giver.family, isoDate(sunday), isoDate(sunday),
                              giving.chance(75) ? QString::number(1000 + giving.below(9000)) : QString(), 1, total});
                    ++counts.gifts;
                    for (int a = 0; a < accounts; ++a) {
                        split({giftId, giver.person, splitAccounts.at(a), parts.at(a)});
                        ++counts.splits;
                    }
                }
            }
            // Written only with the year of gifts: the account list, in order and joined with
            // CRLF, goes into every PickLists row.
            QSqlQuery list(db);
            list.prepare(QStringLiteral("UPDATE \"PickLists\" SET \"ContribAccountsPickList\" = ?"));
            list.addBindValue(Accounts.join(QStringLiteral("\r\n")));
            if (!list.exec())
                throw std::runtime_error(list.lastError().text().toStdString());
        }
        // These passes read the individuals and families written above, so they must come after
        // them; each uses its own stream, so their draws are independent of one another.
        writeClerkRecords(db, seed, today, counts);
        writeSundaySchool(db, seed, today);
        writeProspectRows(db, seed, today, counts);
        writeSchoolRows(db, seed, today, counts);
        writeLearning(db, seed, today, counts);
    } catch (const std::exception& e) {
        // Rolling back drops every row, including those of the passes that finished, and the
        // counts are reset so that none of them describe rows that no longer exist.
        db.rollback();
        error = QString::fromStdString(e.what());
        counts = {};
        return false;
    }
    // If the commit fails, the database's error is reported and a rollback is tried, but the
    // counts are left as they were.
    if (!db.commit()) {
        error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}
