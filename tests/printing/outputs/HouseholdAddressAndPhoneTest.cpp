#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "core/ProgramState.h"
#include "platform/report/ReportDocument.h"

#include "../PrintRunTest.h"
#include "EDirArchiveDatabase.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QDir>

#include <functional>
#include <map>
#include <set>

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
        PicturesRunTest::SetUp();
        if (IsSkipped())
            return;
        for (const char* kind : {"Residence", "Mail", "Alternate", "International", "None", ""}) {
            QVariantMap fields{{"Address for Directory", QString::fromLatin1(kind)},
                               {"resAddress1", "1 Home St"}, {"resCity", "Fairview"}, {"resState", "OH"},
                               {"mailAddress1", "2 Post Box"}, {"mailCity", "Fairview"}, {"mailState", "OH"},
                               {"altAddress1", "3 Lake Rd"}, {"altCity", "Lakeside"}, {"altState", "FL"},
                               {"IntlAddress", "4 Fern Weg\r\n10115 Berlin"}, {"Pic File", "family.jpg"}};
            const QString name = QStringLiteral("House %1").arg(QLatin1String(kind));
            const qint32 family = data.addFamily(name, fields);
            const qint32 ann = data.addPerson(family, 1, name, QStringLiteral("Ann"), QStringLiteral("Ann"),
                                              {{"Family Status", "Single Adult"}, {"Include in Directory", 1}});
            households.insert(QString::fromLatin1(kind), ann);
            data.office(ann, QStringLiteral("Usher"));
            if (QLatin1String(kind) == QLatin1String("Residence"))
                data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Home Phone\" = ?, "
                                            "\"Home Phone Confidential\" = 1 WHERE \"Family ID Num\" = ?"),
                             {QStringLiteral("555-100-0001"), family});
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
    QString printed(OutputForm form, qint32 person, int directoryFormat = 3, const Choose& choose = {})
    {
        parms.setDirectoryFormat(qint16(directoryFormat));
        PrintRequest r = chosenRequest(form, QString(), {person});
        if (choose)
            choose(r.choices);
        return PageTexts(print(r)).join(QLatin1Char('\n'));
    }
    QString written(OutputForm form, qint32 person, const QString& suffix, const Choose& choose = {})
    {
        parms.setDirectoryFormat(3);
        PrintRequest r = chosenRequest(form, QString(), {person});
        if (choose)
            choose(r.choices);
        r.destination = PrintDestination::Disk;
        const QString name = QStringLiteral("out%1").arg(++files);
        prompts.thenChooseSaveFile(folder.file(name + suffix));
        EXPECT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Exported);
        return QString::fromLatin1(qel::test::readFile(folder.file(name + suffix)));
    }
    QString eDirRow(qint32 person)
    {
        EXPECT_EQ(driver.BeginPrinting(chosenRequest(OutputForm::EDirectoryExport, QString(), {person})).kind, PrintOutcome::Kind::Exported);
        const ArchiveDatabase db(QDir(QString(Program().DataPath)).filePath(EDirArchiveName));
        QStringList values;
        for (const QVariant& value :
             db.rows(QStringLiteral("SELECT \"Address1\", \"Address2\", \"City\", \"IntlAddress\", \"Home Phone\" "
                                    "FROM \"eDirFamilies\"")).value(0))
            values << value.toString();
        return values.join(QLatin1Char('\n'));
    }

    // The roads that print a household's address as the directory lists it, and its home phone.
    std::map<std::string, Road> directoryRoads()
    {
        return {{"printed directory", [this](qint32 p) { return printed(OutputForm::ChurchDirectory, p); }},
                {"directory file", [this](qint32 p) { return written(OutputForm::ChurchDirectory, p, QStringLiteral(".txt")); }},
                {"one-family page", [this](qint32 p) { return printed(OutputForm::ChurchDirectory, p, 7); }},
                {"rotary cards", [this](qint32 p) { return printed(OutputForm::RotaryCards, p); }},
                {"eDirFamilies", [this](qint32 p) { return eDirRow(p); }}};
    }

    QHash<QString, qint32> households;
    qel::test::TempFolder folder;
    int files = 0;
};

} // namespace

TEST_P(HouseholdAddressAndPhoneTest, EachRoadListsOnlyTheAddressTheHouseholdChose)
{
    // The first line of each stored address; which one the household's choice lists.
    const QStringList lines{QStringLiteral("1 Home St"), QStringLiteral("2 Post Box"), QStringLiteral("3 Lake Rd"),
                            QStringLiteral("4 Fern Weg")};
    const std::pair<const char*, int> cases[] = {{"Residence", 0}, {"Mail", 1},  {"Alternate", 2},
                                                 {"International", 3}, {"None", -1}, {"", -1}};
    for (const auto& [road, output] : directoryRoads())
        for (const auto& [kind, listed] : cases) {
            SCOPED_TRACE(road + " / \"" + kind + "\"");
            const QString text = output(households.value(QString::fromLatin1(kind)));
            ASSERT_FALSE(text.isEmpty());
            for (int i = 0; i < lines.size(); ++i)
                EXPECT_EQ(text.contains(lines[i]), i == listed) << lines[i].toStdString();
        }
}

TEST_P(HouseholdAddressAndPhoneTest, AConfidentialHomePhoneReachesNoOutputUnlessTheRunOverridesIt)
{
    // The directory's own roads show the phone of the address listed (the alternate one for
    // "Alternate"); full information both home phones; the others the household's "Home Phone".
    std::map<std::string, Road> roads = directoryRoads();
    const std::set<std::string> listedPhone{"printed directory", "directory file", "one-family page", "rotary cards",
                                            "eDirFamilies"};
    roads["pictorial with home phone"] = [this](qint32 p) { return printed(OutputForm::ChurchDirectory, p, 5); };
    roads["visitation cards"] = [this](qint32 p) { return printed(OutputForm::FamilyVisitationCard, p); };
    roads["phone tree"] = [this](qint32 p) { return written(OutputForm::PhoneTree, p, QStringLiteral(".csv")); };
    roads["mail merge"] = [this](qint32 p) {
        return written(OutputForm::MailMerge, p, QStringLiteral(".csv"), [](PrintRunChoices& c) {
            c.mergeFields[4] = c.mergeFields[10] = true;  // "Last Name", "Home Phone"
        });
    };
    roads["ASCII export"] = [this](qint32 p) {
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
        parms.setOverridePhoneConfidentiality(override);
        for (const auto& [road, output] : roads) {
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
                for (int i = 0; i < numbers.size(); ++i)
                    EXPECT_EQ(text.contains(numbers[i]), shown.count(i) > 0) << numbers[i].toStdString();
            }
        }
    }
}

QEL_ON_EVERY_BACKEND(HouseholdAddressAndPhoneTest);
