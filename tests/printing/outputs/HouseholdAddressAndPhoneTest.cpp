/*
 * Checks which address and which phone numbers reach each output, through three fixtures on every
 * backend. HouseholdAddressAndPhoneTest builds six households, one for each "Address for
 * Directory" choice, each storing all four addresses. Its `printed`, `written` and `eDirRow`
 * helpers each run one output for one person and return its text, and `directoryRoads` names the
 * directory's outputs by those helpers. PersonPhonesTest adds a couple whose own numbers are
 * marked confidential in alternation. HouseholdWithOneAddressTest builds households each having a
 * single kind of address, or none. Every test loops over named outputs and checks each expected
 * substring, with and without the confidentiality override set on the shared `parms`.
 */
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "contributions/statements/ContributionRun.h"
#include "core/ProgramState.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDocument.h"

#include "../PrintRunTest.h"
#include "EDirArchiveDatabase.h"
#include "contributions/GiftRows.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QDir>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;

namespace {

// One household for each "Address for Directory" the records window offers, and an empty one.
// Each has all four addresses stored, a picture, and one adult. The "Residence" household's home
// phone (100-0001) is confidential; so is the "Alternate" household's (100-0002), whose alternate
// home phone (100-0003) is not.
class HouseholdAddressAndPhoneTest : public PicturesRunTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(PicturesRunTest);
        // The "" kind yields the household "House " with an empty choice; the test at 660 expects
        // it, like "None", to list no address.
        for (const char* kind : {"Residence", "Mail", "Alternate", "International", "None", ""}) {
            // All four addresses are stored in every household, so only the "Address for
            // Directory" value decides which one an output lists.
            QVariantMap fields{{"Address for Directory", QString::fromLatin1(kind)},
                               {"resAddress1", "1 Home St"}, {"resCity", "Fairview"}, {"resState", "OH"},
                               {"mailAddress1", "2 Post Box"}, {"mailCity", "Fairview"}, {"mailState", "OH"},
                               {"altAddress1", "3 Lake Rd"}, {"altCity", "Lakeside"}, {"altState", "FL"},
                               {"IntlAddress", "4 Fern Weg\r\n10115 Berlin"}, {"Pic File", "family.jpg"}};
            // For example, the kind "Mail" gives the household and last name "House Mail".
            const QString name = QStringLiteral("House %1").arg(QLatin1String(kind));
            const qint32 family = data.addFamily(name, fields);
            const qint32 ann = data.addPerson(family, 1, name, QStringLiteral("Ann"), QStringLiteral("Ann"),
                                              {{"Family Status", "Single Adult"}, {"Include in Directory", 1}});
            // Keyed by kind and holding Ann's person id; the tests look up the person to print by
            // kind.
            households.insert(QString::fromLatin1(kind), ann);
            // An office makes each Ann appear on the offices reports too.
            data.office(ann, QStringLiteral("Usher"));
            // Only the "Residence" household has a home phone, and it is marked confidential.
            if (QLatin1String(kind) == QLatin1String("Residence"))
                data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Home Phone\" = ?, "
                                            "\"Home Phone Confidential\" = 1 WHERE \"Family ID Num\" = ?"),
                             {QStringLiteral("555-100-0001"), family});
            // The "Alternate" household's home phone is confidential, but its alternate home phone
            // is not, so an output listing the alternate address can show the alternate number.
            if (QLatin1String(kind) == QLatin1String("Alternate"))
                data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Home Phone\" = ?, "
                                            "\"Home Phone Confidential\" = 1, \"alt Home Phone\" = ?, "
                                            "\"alt Home Phone Confidential\" = 0 WHERE \"Family ID Num\" = ?"),
                             {QStringLiteral("555-100-0002"), QStringLiteral("555-100-0003"), family});
        }
    }
    // What one output shows of the household of `person`: its printed texts, file or exported
    // family row.
    using Road = std::function<QString(qint32 person)>;

    using Choose = std::function<void(PrintRunChoices&)>;
    // Sets the directory format on the shared `parms` before the run; the value stays there for
    // later runs until the next call resets it.
    QString printed(OutputForm form, qint32 person, int directoryFormat = 3, const Choose& choose = {})
    {
        parms.setDirectoryFormat(qint16(directoryFormat));
        PrintRequest r = chosenRequest(form, QString(), {person});
        if (choose)
            choose(r.choices);
        return PageTexts(print(r)).join(QLatin1Char('\n'));
    }
    // The argument order differs from `printed`: `choose` comes before `directoryFormat`.
    QString written(OutputForm form, qint32 person, const QString& suffix, const Choose& choose = {},
                    int directoryFormat = 3)
    {
        parms.setDirectoryFormat(qint16(directoryFormat));
        PrintRequest r = chosenRequest(form, QString(), {person});
        if (choose)
            choose(r.choices);
        r.destination = PrintDestination::Disk;
        // The counter gives each run a fresh file name (out1, out2, …), so no earlier file can
        // trigger a replace prompt.
        const QString name = QStringLiteral("out%1").arg(++files);
        prompts.thenChooseSaveFile(folder.file(name + suffix));
        // A printout to disk is a report delivered as rich text; the other files are exports.
        const auto kind = suffix == QLatin1String(".rtf") ? PrintOutcome::Kind::Delivered : PrintOutcome::Kind::Exported;
        EXPECT_EQ(driver.BeginPrinting(r).kind, kind);
        // The file is read as Latin-1, byte for byte into characters.
        return QString::fromLatin1(qel::test::readFile(folder.file(name + suffix)));
    }
    QString eDirRow(qint32 person)
    {
        // The eDirectory export writes into an archive database in the data folder; the
        // household's row is then read back from "eDirFamilies".
        EXPECT_EQ(driver.BeginPrinting(chosenRequest(OutputForm::EDirectoryExport, QString(), {person})).kind, PrintOutcome::Kind::Exported);
        const ArchiveDatabase db(QDir(QString(Program().DataPath)).filePath(EDirArchiveName));
        QStringList values;
        // `value(0)` is the first row; with no rows it is an empty list, giving an empty string
        // that the callers reject with ASSERT_FALSE.
        for (const QVariant& value :
             db.rows(QStringLiteral("SELECT \"Address1\", \"Address2\", \"City\", \"IntlAddress\", \"Home Phone\" "
                                    "FROM \"eDirFamilies\"")).value(0))
            values << value.toString();
        return values.join(QLatin1Char('\n'));
    }

    // The roads that print a household's address as the directory lists it, and its home phone.
    std::map<std::string, Road> directoryRoads()
    {
        // The one-family page is the directory at format 7; the other printed and file roads use
        // the default format 3.
        return {{"printed directory", [this](qint32 p) { return printed(OutputForm::ChurchDirectory, p); }},
                {"directory file", [this](qint32 p) { return written(OutputForm::ChurchDirectory, p, QStringLiteral(".txt")); }},
                {"one-family page", [this](qint32 p) { return printed(OutputForm::ChurchDirectory, p, 7); }},
                {"rotary cards", [this](qint32 p) { return printed(OutputForm::RotaryCards, p); }},
                {"eDirFamilies", [this](qint32 p) { return eDirRow(p); }}};
    }

    QHash<QString, qint32> households;
    qel::test::TempFolder folder;
    // Numbers the files written by `written`.
    int files = 0;
};

} // namespace

TEST_P(HouseholdAddressAndPhoneTest, EachRoadListsOnlyTheAddressTheHouseholdChose)
{
    // The first line of each stored address; which one the household's choice lists.
    const QStringList lines{QStringLiteral("1 Home St"), QStringLiteral("2 Post Box"), QStringLiteral("3 Lake Rd"),
                            QStringLiteral("4 Fern Weg")};
    // The number is the index into `lines` of the address expected; -1 means none is listed.
    const std::pair<const char*, int> cases[] = {{"Residence", 0}, {"Mail", 1},  {"Alternate", 2},
                                                 {"International", 3}, {"None", -1}, {"", -1}};
    for (const auto& [road, output] : directoryRoads())
        for (const auto& [kind, listed] : cases) {
            SCOPED_TRACE(road + " / \"" + kind + "\"");
            const QString text = output(households.value(QString::fromLatin1(kind)));
            ASSERT_FALSE(text.isEmpty());
            // Exactly one address line must appear. For example, "Mail" with 1 expects "2 Post
            // Box" and none of the other three.
            for (int i = 0; i < lines.size(); ++i)
                EXPECT_EQ(text.contains(lines[i]), i == listed) << lines[i].toStdString();
        }
}

TEST_P(HouseholdAddressAndPhoneTest, AConfidentialHomePhoneReachesNoOutputUnlessTheRunOverridesIt)
{
    // The directory's own roads show the phone of the address listed (the alternate one for
    // "Alternate"); full information both home phones; the others the household's "Home Phone".
    std::map<std::string, Road> roads = directoryRoads();
    // The roads that show the number belonging to the listed address, so the "Alternate" household
    // shows its non-confidential alternate home phone.
    const std::set<std::string> listedPhone{"printed directory", "directory file", "one-family page", "rotary cards",
                                            "eDirFamilies"};
    // Directory format 5 is the pictorial directory with home phone.
    roads["pictorial with home phone"] = [this](qint32 p) { return printed(OutputForm::ChurchDirectory, p, 5); };
    roads["visitation cards"] = [this](qint32 p) { return printed(OutputForm::FamilyVisitationCard, p); };
    roads["phone tree"] = [this](qint32 p) { return written(OutputForm::PhoneTree, p, QStringLiteral(".csv")); };
    roads["mail merge"] = [this](qint32 p) {
        return written(OutputForm::MailMerge, p, QStringLiteral(".csv"), [](PrintRunChoices& c) {
            // Merge boxes 4 and 10 are used here as "Last Name" and "Home Phone".
            c.mergeFields[4] = c.mergeFields[10] = true;  // "Last Name", "Home Phone"
        });
    };
    roads["ASCII export"] = [this](qint32 p) {
        // ASCII fields 6 and 18 are the "Last Name" and "Home Phone" columns.
        return written(OutputForm::ASCIIExport, p, QStringLiteral(".csv"), [](PrintRunChoices& c) { c.asciiFields = {6, 18}; });
    };
    roads["name, address & phone"] = [this](qint32 p) { return printed(OutputForm::NameAddressPhone, p); };
    roads["name & phone"] = [this](qint32 p) { return printed(OutputForm::NamePhone, p); };
    roads["full information"] = [this](qint32 p) { return printed(OutputForm::FullInformation, p); };
    roads["offices, name, phone"] = [this](qint32 p) { return printed(OutputForm::OfficesReports, p); };
    roads["offices rap sheet"] = [this](qint32 p) {
        return printed(OutputForm::OfficesReports, p, 3, [](PrintRunChoices& c) { c.officesVisits.officesRapSheet = true; });
    };
    const QStringList numbers{QStringLiteral("100-0001"), QStringLiteral("100-0002"), QStringLiteral("100-0003")};
    for (const bool override : {false, true}) {
        // Set on the shared `parms`, so it applies to every road run in this pass.
        parms.setOverridePhoneConfidentiality(override);
        for (const auto& [road, output] : roads) {
            // Builds the expected numbers. On "phone tree" without the override, neither household
            // shows any number. With it, "Residence" shows 100-0001 and "Alternate" shows
            // 100-0002. "Full information" with the override shows both 100-0002 and 100-0003 for
            // "Alternate". Directory roads show only 100-0003 for "Alternate", whatever the
            // override.
            const bool listed = listedPhone.count(road) > 0;
            // The numbers each household shows on this road.
            std::set<int> alternate;
            if (listed || road == "full information")
                alternate.insert(2);
            if (!listed && override)
                alternate.insert(1);
            const std::pair<const char*, std::set<int>> cases[] = {
                {"Residence", override ? std::set<int>{0} : std::set<int>{}}, {"Alternate", alternate}};
            for (const auto& [kind, shown] : cases) {
                SCOPED_TRACE(road + " / " + kind + (override ? " / overridden" : ""));
                const QString text = output(households.value(QString::fromLatin1(kind)));
                ASSERT_FALSE(text.isEmpty());
                // Each of the three numbers must appear exactly when its index is in `shown`.
                for (int i = 0; i < numbers.size(); ++i)
                    EXPECT_EQ(text.contains(numbers[i]), shown.count(i) > 0) << numbers[i].toStdString();
            }
        }
    }
}

QEL_ON_EVERY_BACKEND(HouseholdAddressAndPhoneTest);

namespace {

// A couple with a child beside those households. Each of the couple's five own numbers is marked
// "Confidential" for one of the two and not for the other; the household's home phone is
// confidential, its alternate home phone is not.
class PersonPhonesTest : public HouseholdAddressAndPhoneTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(HouseholdAddressAndPhoneTest);
        // The household's home phone is confidential and its alternate home phone is not; rows 0
        // and 1 of `Numbers` record exactly that.
        const qint32 family = data.addFamily(
            QStringLiteral("Núñez-O'Brien"),
            {{"resAddress1", "8 Quay St"}, {"resCity", "Fairview"}, {"resState", "OH"}, {"resZip", "44101"},
             {"Address for Directory", "Residence"}, {"Include Family in Directory", 1},
             {"Home Phone", "555-700-0001"}, {"Home Phone Confidential", 1},
             {"alt Home Phone", "555-700-0002"}, {"alt Home Phone Confidential", 0}});
        // The `numbers` argument fills the middle of each phone. For "720": work 555-720-0001, fax
        // 0002, cell 0003, pager 0004, other 0005.
        const auto person = [&](int rank, const char* first, const char* status, const char* numbers, bool marksOdd) {
            QVariantMap fields{{"Family Status", QString::fromLatin1(status)}, {"Membership Status", "Member"},
                               {"Include in Directory", 1}, {"Other Phone Label", "Boat"}};
            const char* const kinds[] = {"Work Phone", "Fax", "Cell", "Pager", "Other Phone"};
            for (int i = 0; i < 5; ++i) {
                fields.insert(QLatin1String(kinds[i]), QStringLiteral("555-%1-000%2").arg(QLatin1String(numbers)).arg(i + 1));
                // A number is confidential when "i is even" equals marksOdd. With marksOdd false,
                // fax (i=1) and pager (i=3) are marked; with true, work, cell and other (i=0, 2,
                // 4) are.
                fields.insert(QLatin1String(kinds[i]) + QStringLiteral(" Confidential"), int(i % 2 == 0) == int(marksOdd));
            }
            return data.addPerson(family, rank, QStringLiteral("Núñez-O'Brien"), QString::fromUtf8(first),
                                  QString::fromUtf8(first), fields);
        };
        diego = person(1, "Diego", "Husband", "720", false);  // fax and pager confidential
        zoe = person(2, "Zoë", "Wife", "710", true);           // work, cell and other confidential
        // The child has no numbers of her own; she is the person printed on the child registry
        // page.
        child = data.addPerson(family, 3, QStringLiteral("Núñez-O'Brien"), QStringLiteral("Inés"), QStringLiteral("Inés"),
                               {{"Family Status", "Minor Child"}, {"Membership Status", "Member"}});
    }

    qint32 diego = 0, zoe = 0, child = 0;
};

} // namespace

// The household's two numbers and the couple's ten as printed (the default area code left off),
// each with its "Confidential" mark.
struct MarkedNumber {
    const char* name;
    const char* printed;
    bool confidential;
};
// The order must match `kinds` at 742 and the indexes at 774: Zoë's five numbers start at 2 and
// Diego's at 7, each as work, fax, cell, pager, other.
constexpr MarkedNumber Numbers[] = {
    {"home", "700-0001", true},          {"alt home", "700-0002", false},
    {"Zoë's work", "710-0001", true},    {"Zoë's fax", "710-0002", false},     {"Zoë's cell", "710-0003", true},
    {"Zoë's pager", "710-0004", false},  {"Zoë's other", "710-0005", true},
    {"Diego's work", "720-0001", false}, {"Diego's fax", "720-0002", true},    {"Diego's cell", "720-0003", false},
    {"Diego's pager", "720-0004", true}, {"Diego's other", "720-0005", false}};
constexpr int Home = 0, AltHome = 1, ZoeFirst = 2, DiegoFirst = 7;
// Offsets within one person's five numbers; fax is 1 and other is 4.
constexpr int Work = 0, Cell = 2, Pager = 3;

TEST_P(PersonPhonesTest, APersonsOwnConfidentialNumbersFollowTheHouseholdsRule)
{
    using Listed = std::set<int>;
    // Collects the `Numbers` indexes of one person's chosen kinds. For example, own(ZoeFirst,
    // {Work, Cell, Pager}) is {2, 4, 5}.
    const auto own = [](int first, Listed kinds = {0, 1, 2, 3, 4}) {
        Listed numbers;
        for (int kind : kinds)
            numbers.insert(first + kind);
        return numbers;
    };
    // Unites `numbers` with every set in `more`.
    const auto with = [](Listed numbers, std::initializer_list<Listed> more) {
        for (const Listed& m : more)
            numbers.insert(m.begin(), m.end());
        return numbers;
    };
    // The home phone and all ten of the couple's numbers, but not the alternate home phone.
    const Listed couple = with({Home}, {own(ZoeFirst), own(DiegoFirst)});
    struct Road {
        const char* name;
        std::function<QString()> output;
        Listed numbers;         // what the road lists
        bool keepsMarks = true; // false: the road prints the person's numbers whatever their marks
    };
    const Choose spouseAndAllPhones = [](PrintRunChoices& c) {
        c.includeSpouse = true;
        c.phoneSet = PhoneSet::All;
    };
    // Turns on all five phone choices of the directory.
    const Choose directoryPhones = [](PrintRunChoices& c) { c.directory.phones = {true, true, true, true, true}; };
    const std::vector<Road> roads = {
        {"mail merge", [&] {
             return written(OutputForm::MailMerge, zoe, QStringLiteral(".csv"), [](PrintRunChoices& c) {
                 c.mergeFields[4] = c.mergeFields[10] = true;  // "Last Name", "Home Phone"
             });
         }, {Home}},
        {"ASCII export", [&] {
             // Expected to list the home phone and Zoë's five numbers, none of Diego's.
             return written(OutputForm::ASCIIExport, zoe, QStringLiteral(".csv"),
                            [](PrintRunChoices& c) { c.asciiFields = {6, 18, 19, 20, 21, 22, 23}; });
         }, with({Home}, {own(ZoeFirst)})},
        {"name, address & phone", [&] { return printed(OutputForm::NameAddressPhone, zoe, 3, spouseAndAllPhones); },
         couple},
        {"name & phone", [&] { return printed(OutputForm::NamePhone, zoe, 3, spouseAndAllPhones); }, couple},
        {"full information", [&] { return printed(OutputForm::FullInformation, zoe); }, with({AltHome}, {couple})},
        {"full information (RTF)", [&] { return written(OutputForm::FullInformation, zoe, QStringLiteral(".rtf")); },
         with({AltHome}, {couple})},
        {"phone tree", [&] { return written(OutputForm::PhoneTree, zoe, QStringLiteral(".csv")); }, {Home}},
        {"printed directory", [&] { return printed(OutputForm::ChurchDirectory, zoe, 1, directoryPhones); }, couple},
        {"directory file", [&] {
             return written(OutputForm::ChurchDirectory, zoe, QStringLiteral(".txt"), directoryPhones, 1);
         }, couple},
        {"directory file (ASCII)", [&] { return written(OutputForm::ChurchDirectory, zoe, QStringLiteral(".csv"), {}, 6); },
         {Home, ZoeFirst + Work, DiegoFirst + Work}},
        // For the visitors and the nursery staff: the numbers they may need to call.
        {"visitation cards", [&] {
             // The cards list Zoë's own numbers whatever their marks (keepsMarks false).
             return printed(OutputForm::VisitationReports, zoe, 3, [](PrintRunChoices& c) {
                 c.officesVisits.visitationReport = VisitationReport::Cards;
                 c.officesVisits.visitationNames = VisitationNames::All;
             });
         }, own(ZoeFirst), false},
        {"child registry page", [&] { return printed(OutputForm::ChildRegistryPage, child); },
         with({}, {own(ZoeFirst, {Work, Cell, Pager}), own(DiegoFirst, {Work, Cell, Pager})}), false},
    };
    for (const bool override : {false, true}) {
        parms.setOverridePhoneConfidentiality(override);
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(road.name) + (override ? " / overridden" : ""));
            const QString text = road.output();
            ASSERT_FALSE(text.isEmpty());
            for (int i = 0; i < int(std::size(Numbers)); ++i) {
                const MarkedNumber& n = Numbers[i];
                // The visitation cards' home phone is the household's rule, tested above.
                if (!road.keepsMarks && i == Home)
                    continue;
                // Zoë's work number (index 2, confidential) on "name & phone" shows only with the
                // override. On "visitation cards" it shows in both passes, because that road
                // ignores marks.
                const bool shown = road.numbers.count(i) > 0 && (override || !n.confidential || !road.keepsMarks);
                EXPECT_EQ(text.contains(QLatin1String(n.printed)), shown) << n.name;
            }
        }
    }
}

QEL_ON_EVERY_BACKEND(PersonPhonesTest);

// A household is mailed at the address it has, whichever of its addresses that is: those whose
// only address is abroad or a mailing address, listed in the directory by that address or by the
// residence a new household is given, and one with no address at all, through the outputs that
// carry an address, with "Include names with no address" left unticked.

namespace {

// One household with a single kind of address, or none.
struct OneAddress {
    const char* last;
    const char* first;
    QVariantMap address;  // "Address for Directory" is "Residence" unless given
    QStringList lines;    // what each output prints of the address; none for none
};

const std::vector<OneAddress>& OneAddressHouseholds()
{
    // Built once on first call and shared by the fixture and the test loops.
    static const std::vector<OneAddress> households{
        {"Ørsted", "Ægir",
         {{"IntlAddress", QStringLiteral("Strandvejen 12\r\n2100 København Ø\r\nDENMARK")},
          {"Address for Directory", "International"}},
         {"Strandvejen 12", "2100 K", "DENMARK"}},
        {"Söderberg", "Ylva", {{"IntlAddress", "Storgatan 3\r\n111 22 Stockholm\r\nSWEDEN"}},
         {"Storgatan 3", "111 22 Stockholm", "SWEDEN"}},
        {"Boxholder", "Bea",
         {{"mailAddress1", "PO Box 77"}, {"mailCity", "Fairview"}, {"mailState", "OH"}, {"mailZip", "44102"},
          {"Address for Directory", "Mail"}},
         {"PO Box 77", "44102"}},
        {"Mailer", "Max", {{"mailAddress1", "PO Box 88"}, {"mailCity", "Fairview"}, {"mailState", "OH"}, {"mailZip", "44103"}},
         {"PO Box 88", "44103"}},
        {"Nowhere", "Ned", {}, {}},
    };
    return households;
}

// The households, each with one adult in the directory and the giver of one gift in March 2009.
class HouseholdWithOneAddressTest : public PrintRunTest {
protected:
    // Each household gets one single adult who is in the directory and receives statements
    // individually, and who gave 25.00 to "Tithe" on 2009-03-08, inside the statement period used
    // by `statements`.
    void SetUp() override
    {
        QEL_SET_UP_BASE(PrintRunTest);
        for (const OneAddress& h : OneAddressHouseholds()) {
            const QString name = QString::fromUtf8(h.last), first = QString::fromUtf8(h.first);
            const qint32 family = data.addFamily(name, h.address);
            const qint32 person = data.addPerson(family, 1, name, first, first,
                                                 {{"Family Status", "Single Adult"}, {"Include in Directory", 1},
                                                  {"Address Statement To", "Individual"}});
            addGift(data.db, person, QDate(2009, 3, 8), {{QStringLiteral("Tithe"), "25.00"}});
            people << person;
        }
    }

    // Returns the person ids, one per household, in the order of OneAddressHouseholds.
    QList<qint64> households() const { return people; }

    using Choose = std::function<void(PrintRunChoices&)>;
    QString printed(OutputForm form, const Choose& choose = {})
    {
        PrintRequest r = chosenRequest(form, QString(), households());
        if (choose)
            choose(r.choices);
        // Every road here runs with "Include names with no address" unticked, as the request
        // comes.
        EXPECT_FALSE(r.selection.includeNoAddress);
        return PageTexts(print(r)).join(QLatin1Char('\n'));
    }
    QString written(OutputForm form, const QString& suffix, const Choose& choose = {})
    {
        PrintRequest r = chosenRequest(form, QString(), households());
        if (choose)
            choose(r.choices);
        r.destination = PrintDestination::Disk;
        const QString file = folder.file(QStringLiteral("out%1").arg(++files) + suffix);
        prompts.thenChooseSaveFile(file);
        // A printout to disk is a report delivered as rich text; the other files are exports.
        const auto kind = suffix == QLatin1String(".rtf") ? PrintOutcome::Kind::Delivered : PrintOutcome::Kind::Exported;
        EXPECT_EQ(driver.BeginPrinting(r).kind, kind);
        // Read as UTF-8 here, unlike the Latin-1 read in the other fixture.
        return QString::fromUtf8(qel::test::readFile(file));
    }
    // Statements are laid out directly on a canvas through PrintStatements, not through the
    // driver. The period is March 2009, the prior period runs from January 1, and the report is
    // dated April 2.
    QString statements()
    {
        qel::contributions::StatementRunChoices c;
        c.reportDate = QDate(2009, 4, 2);
        c.priorStart = QDate(2009, 1, 1);
        c.periodStart = QDate(2009, 3, 1);
        c.periodEnd = QDate(2009, 3, 31);
        c.accounts = {QStringLiteral("Tithe")};
        for (const qint64 person : people)
            c.pickedGivers << qint32(person);
        qel::report::ReportCanvas canvas;
        qel::contributions::PrintStatements(canvas, data.db, c, {});
        QStringList texts;
        // Collects the text items of every page in page order.
        for (int page = 0; page < canvas.document().pageCount(); ++page)
            for (const auto* item : canvas.document().texts(page))
                texts << item->text;
        return texts.join(QLatin1Char('\n'));
    }

    QList<qint64> people;  // in the order of OneAddressHouseholds
    qel::test::TempFolder folder;
    int files = 0;
};

} // namespace

TEST_P(HouseholdWithOneAddressTest, TheHouseholdsWithAnAddressArePrintedWithItAndTheOneWithoutIsNot)
{
    struct Road {
        const char* name;
        std::function<QString()> output;
        bool namesEveryGiver = false;  // a statement goes to each giver, with or without an address
    };
    const Road roads[] = {
        {"mailing labels", [&] { return printed(OutputForm::MailingLabels); }},
        {"envelopes", [&] { return printed(OutputForm::Envelopes); }},
        {"printed directory", [&] { return printed(OutputForm::ChurchDirectory); }},
        {"directory file", [&] {
             // Directory format 3 is set on the shared `parms` and stays set for the roads after
             // it.
             parms.setDirectoryFormat(3);
             return written(OutputForm::ChurchDirectory, QStringLiteral(".txt"));
         }},
        {"mail merge", [&] {
             return written(OutputForm::MailMerge, QStringLiteral(".csv"), [](PrintRunChoices& c) {
                 c.mergeFields = {};
                 for (int box : {4, 6, 7, 8, 9, 13})  // Last Name, the address and the address abroad
                     c.mergeFields[size_t(box)] = true;
             });
         }},
        {"full information", [&] { return printed(OutputForm::FullInformation); }},
        {"full information (RTF)", [&] { return written(OutputForm::FullInformation, QStringLiteral(".rtf")); }},
        {"statements", [&] { return statements(); }, true},
    };
    for (const Road& road : roads) {
        const QString text = road.output();
        for (const OneAddress& h : OneAddressHouseholds()) {
            SCOPED_TRACE(std::string(road.name) + " / " + h.first);
            // Every expected line of every household must appear in the road's text.
            for (const QString& line : h.lines)
                EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
        }
        // Bea Boxholder, whose only address is a mailing address, is listed on each road.
        EXPECT_TRUE(text.contains(QStringLiteral("Boxholder"))) << road.name;
        // Ned, who has no address, appears only where a road names every giver, that is on the
        // statements.
        EXPECT_EQ(text.contains(QStringLiteral("Nowhere")), road.namesEveryGiver) << road.name;
    }
}

QEL_ON_EVERY_BACKEND(HouseholdWithOneAddressTest);

TEST_P(HouseholdWithOneAddressTest, AnExportNamesTheNamesItWritesWithoutAnAddress)
{
    // With "Include names with no address" ticked: the household without one is written too.
    const auto exported = [&](OutputForm form, bool abroadColumn) {
        PrintRequest r = chosenRequest(form, QString(), households());
        // With this ticked, Ned's household is written too, and the run tells whom it wrote
        // without an address.
        r.selection.includeNoAddress = true;
        r.destination = PrintDestination::Disk;
        if (form == OutputForm::MailMerge) {
            r.choices.mergeFields = {};
            for (int box : {4, 6, 7, 8, 9})  // Last Name and the address
                r.choices.mergeFields[size_t(box)] = true;
            // Merge box 13 is the address-abroad column, taken only when `abroadColumn` is set.
            r.choices.mergeFields[13] = abroadColumn;
        } else {
            // Field 54 is added only with `abroadColumn`; the "International Address" header is
            // expected exactly then.
            r.choices.asciiFields = {6, 11, 12, 13, 14, 15};
            if (abroadColumn)
                r.choices.asciiFields << 54;
        }
        const QString file = folder.file(QStringLiteral("out%1.csv").arg(++files));
        // Cleared so the check at 1028 counts only this run's messages.
        prompts.clear();
        prompts.thenChooseSaveFile(file);
        EXPECT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Exported);
        return QString::fromLatin1(qel::test::readFile(file));
    };
    for (const OutputForm form : {OutputForm::MailMerge, OutputForm::ASCIIExport}) {
        for (const bool abroadColumn : {false, true}) {
            SCOPED_TRACE(std::string(form == OutputForm::MailMerge ? "mail merge" : "ASCII export")
                         + (abroadColumn ? " with the address abroad" : ""));
            const QString text = exported(form, abroadColumn);
            EXPECT_TRUE(text.contains(QStringLiteral("\"PO Box 77\"")));
            // The Danish address is written inside one quoted value, with its CRLF line break
            // kept, only when the abroad column is chosen.
            EXPECT_EQ(text.contains(QStringLiteral("\"Strandvejen 12\r\n2100 K")), abroadColumn) << text.toStdString();
            EXPECT_EQ(text.contains(QStringLiteral("\"International Address\"")), abroadColumn);
            const auto told = prompts.shown(qel::test::ScriptedPrompts::Kind::Information);
            ASSERT_EQ(told.size(), 1u);
            const QString message = told.front().text;
            // Ned is named as written without an address. Ægir, whose only address is abroad, is
            // named too only when that column is absent. Bea is never named, since her mailing
            // address is written.
            EXPECT_TRUE(message.contains(QStringLiteral("without an address:\rNed Nowhere"))) << message.toStdString();
            EXPECT_EQ(message.contains(QStringLiteral("\u00c6gir \u00d8rsted")), !abroadColumn) << message.toStdString();
            EXPECT_FALSE(message.contains(QStringLiteral("Bea Boxholder")));
        }
    }
}
