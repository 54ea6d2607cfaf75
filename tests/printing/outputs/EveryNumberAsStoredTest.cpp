// Every number a household stored is printed as stored or as its local number, in the directory,
// its files and the name lists alike: a number abroad is never read as an area code and a local
// number, and a number written without dashes is split as the directory splits it.
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "platform/report/Primitive.h"

#include "../PrintRunTest.h"
#include "EDirArchiveDatabase.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;

namespace {

struct StoredNumber {
    const char* phone;
    const char* areaCode;  // the one it carries, or none
    const char* local;
};
const StoredNumber Numbers[] = {
    {"+45 33120505", "", "+45 33120505"},
    {"+47 22 12 34 56", "", "+47 22 12 34 56"},
    {"+44 20 7946 0958", "", "+44 20 7946 0958"},
    // The international form is kept as written, also for a number of this country or its neighbours.
    {"+1 217 555 0101", "", "+1 217 555 0101"},
    {"+1 416 555 0199", "", "+1 416 555 0199"},
    {"020 7946 0958", "", "020 7946 0958"},
    {"(217) 555-0101", "217", "555-0101"},
    {"217-555-0101", "217", "555-0101"},
    {"2175551234", "217", "555-1234"},
    {"217-555-1234 x12", "217", "555-1234 x12"},
    {"555-1234", "", "555-1234"},
};

// One household per number, "Phone 1" to "Phone 11": Pat and Sam, whose work phones are the number,
// which is the household's home phone too.
class EveryNumberAsStoredTest : public PrintRunTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(PrintRunTest);
        areaCode_ = Program().GlobalPreferences.DefaultAreaCode();
        int k = 0;
        for (const StoredNumber& n : Numbers) {
            const QString name = QStringLiteral("Phone %1").arg(++k);
            const QVariantMap fields{{"resAddress1", "1 Main St"}, {"resCity", "Fairview"}, {"resState", "OH"},
                                     {"resZip", "44101"}, {"Address for Directory", "Residence"},
                                     {"Home Phone", QLatin1String(n.phone)}};
            const qint32 family = data.addFamily(name, fields);
            for (const auto& [rank, first, status] : {std::tuple{1, "Pat", "Husband"}, std::tuple{2, "Sam", "Wife"}})
                people << data.addPerson(family, rank, name, QLatin1String(first), QLatin1String(first),
                                         {{"Family Status", QLatin1String(status)}, {"Membership Status", "Member"},
                                          {"Include in Directory", 1}, {"Work Phone", QLatin1String(n.phone)}});
        }
        parms.setDirectoryPhone(0, true);  // work
    }

    void TearDown() override
    {
        if (areaCode_)
            Program().GlobalPreferences.setDefaultAreaCode(*areaCode_);
    }

    PrintRequest request(OutputForm form, AreaCodeMode mode)
    {
        PrintRequest r = chosenRequest(form, QString(), people);
        r.choices.areaCodeMode = mode;
        r.choices.includeSpouse = true;
        r.choices.oneEntryPerCouple = true;
        return r;
    }

    // The texts of a printout, each household's from its name line on.
    QList<QStringList> printedEntries(OutputForm form, AreaCodeMode mode, int directoryFormat = 1)
    {
        parms.setDirectoryFormat(qint16(directoryFormat));
        QList<QStringList> entries(std::size(Numbers));
        int at = -1;
        for (const QString& text : PageTexts(print(request(form, mode)))) {
            if (text.startsWith(QStringLiteral("Pat & Sam Phone ")))
                at = text.mid(16).toInt() - 1;
            else if (at >= 0 && at < entries.size())
                entries[at] << text;
        }
        return entries;
    }

    // The directory's ASCII file: each household's fields.
    QList<QStringList> fileRows(AreaCodeMode mode)
    {
        parms.setDirectoryFormat(6);
        PrintRequest r = request(OutputForm::ChurchDirectory, mode);
        r.destination = PrintDestination::Disk;
        const QString path = folder.file(QStringLiteral("directory%1.csv").arg(++files));
        prompts.thenChooseSaveFile(path);
        EXPECT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Exported);
        QList<QStringList> rows(std::size(Numbers));
        for (const QString& line : QString::fromLatin1(qel::test::readFile(path)).split(QStringLiteral("\r\n"))) {
            // Every field is quoted; none of these holds a quote or a comma.
            const QStringList fields = line.mid(1, line.size() - 2).split(QStringLiteral("\",\""));
            if (fields.size() > 1 && fields[0].startsWith(QStringLiteral("Phone ")))
                rows[fields[0].mid(6).toInt() - 1] = fields;
        }
        return rows;
    }

    // The electronic directory: each household's home phone and its two work phones.
    QList<QStringList> eDirRows(AreaCodeMode mode)
    {
        EXPECT_EQ(driver.BeginPrinting(request(OutputForm::EDirectoryExport, mode)).kind, PrintOutcome::Kind::Exported);
        const ArchiveDatabase db(QDir(QString(Program().DataPath)).filePath(EDirArchiveName));
        QList<QStringList> rows(std::size(Numbers));
        for (const QVariantList& row : db.rows(QStringLiteral(
                 "SELECT f.\"Family Name\", f.\"Home Phone\", i.\"Work Phone\" FROM \"eDirFamilies\" f JOIN "
                 "\"eDirIndividuals\" i ON i.\"Family ID Num\" = f.\"Family ID Num\" ORDER BY i.\"Indiv ID Num\"")))
            rows[row[0].toString().mid(6).toInt() - 1] << row[1].toString() << row[2].toString();
        return rows;
    }

    std::optional<QString> areaCode_;
    QList<qint64> people;
    qel::test::TempFolder folder;
    int files = 0;
};

} // namespace

TEST_P(EveryNumberAsStoredTest, EveryOutputPrintsTheStoredNumberOrItsLocalNumber)
{
    // Full information prints every number as stored: the household's and each adult's.
    const QStringList fullInformation = PageTexts(print(request(OutputForm::FullInformation, AreaCodeMode::None)));
    for (const StoredNumber& n : Numbers) {
        SCOPED_TRACE(n.phone);
        EXPECT_EQ(fullInformation.count(QLatin1String(n.phone)), 3) << fullInformation.join(QLatin1Char('|')).toStdString();
    }

    for (const char* defaultArea : {"", "217"}) {
        Program().GlobalPreferences.setDefaultAreaCode(QLatin1String(defaultArea));
        for (const AreaCodeMode mode : {AreaCodeMode::All, AreaCodeMode::Different, AreaCodeMode::None}) {
            const QList<QStringList> directory = printedEntries(OutputForm::ChurchDirectory, mode);
            const QList<QStringList> file = fileRows(mode);
            const QList<QStringList> eDir = eDirRows(mode);
            const QList<QStringList> nameAddressPhone = printedEntries(OutputForm::NameAddressPhone, mode);
            const QList<QStringList> namePhone = printedEntries(OutputForm::NamePhone, mode);
            for (size_t k = 0; k < std::size(Numbers); ++k) {
                const StoredNumber& n = Numbers[k];
                SCOPED_TRACE(std::string(n.phone) + " / area codes " + std::to_string(int(mode)) + " / default \""
                             + defaultArea + "\"");
                const QString stored = QLatin1String(n.phone);
                const QString area = QLatin1String(n.areaCode);
                const QString local = QLatin1String(n.local);
                const bool dropped = mode == AreaCodeMode::None
                                     || (mode == AreaCodeMode::Different && !area.isEmpty()
                                         && area == QLatin1String(defaultArea));
                // The directory writes an area code it keeps in brackets; the lists print the
                // number as stored unless they drop its area code.
                const QString areaPrefix = area.isEmpty() || dropped ? QString() : QStringLiteral("(%1) ").arg(area);
                const QString inDirectory = areaPrefix + local;
                const QString inList = dropped ? local : stored;
                EXPECT_TRUE(directory[k].contains(inDirectory)) << directory[k].join(QLatin1Char('|')).toStdString();
                for (const char* first : {"Pat", "Sam"}) {
                    EXPECT_TRUE(directory[k].contains(inDirectory + QStringLiteral(" (%1's work)").arg(QLatin1String(first))))
                        << directory[k].join(QLatin1Char('|')).toStdString();
                }
                // "Home Area Code" and "Home Phone"; the adults' work phones as stored.
                ASSERT_GT(file[k].size(), 30);
                EXPECT_EQ(file[k][2] + file[k][3], inDirectory);
                EXPECT_EQ(file[k][2], areaPrefix);
                EXPECT_EQ(file[k][25], stored);
                EXPECT_EQ(eDir[k], (QStringList{inDirectory, stored, inDirectory, stored}));
                // Home, then Pat's and Sam's work phones beside each other: one rule for each.
                EXPECT_EQ(nameAddressPhone[k].count(inList), 3) << nameAddressPhone[k].join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(namePhone[k].count(inList), 3) << namePhone[k].join(QLatin1Char('|')).toStdString();
            }
        }
    }
}

// Format A keeps the home number in the column left of the name, its area code on the line below: a
// number wider than the column (one in the international form) goes on over the next lines, whole,
// and nothing printed runs into the text beside it.
TEST_P(EveryNumberAsStoredTest, FormatAKeepsEachNumberWholeInItsColumn)
{
    using qel::report::Primitive;
    using qel::report::PrimitiveKind;
    Program().GlobalPreferences.setDefaultAreaCode(QString());
    parms.setDirectoryFormat(0);
    const qel::report::ReportDocument& doc = print(request(OutputForm::ChurchDirectory, AreaCodeMode::All));

    QList<QStringList> column(std::size(Numbers));
    int at = -1;
    for (int page = 0; page < doc.pageCount(); ++page) {
        // The texts of each printed line, in the order they were drawn.
        QList<std::vector<Primitive>> lines;
        for (const Primitive& item : doc.items(page)) {
            if (item.kind != PrimitiveKind::Text || item.text.isEmpty())
                continue;
            if (lines.isEmpty() || std::abs(lines.last().front().y - item.y) > 1e-6)
                lines.emplaceBack();
            lines.last().push_back(item);
        }
        for (std::vector<Primitive>& line : lines) {
            std::sort(line.begin(), line.end(), [](const Primitive& a, const Primitive& b) { return a.x < b.x; });
            for (size_t i = 1; i < line.size(); ++i)
                EXPECT_LE(line[i - 1].x + line[i - 1].width, line[i].x + 1e-6)
                    << "\"" << line[i - 1].text.toStdString() << "\" runs into \"" << line[i].text.toStdString() << "\"";
            // The number keeps a gap before the text beside it.
            if (line.size() > 1 && line.front().tabIndex == 1) {
                EXPECT_GE(line[1].x - line[0].x - line[0].width, 0.1) << "\"" << line[0].text.toStdString() << "\"";
            }
            for (const Primitive& item : line)
                if (item.text.startsWith(QStringLiteral("Pat & Sam Phone ")))
                    at = item.text.mid(16).toInt() - 1;
            if (at >= 0 && at < column.size() && line.front().tabIndex == 1)
                column[at] << line.front().text;
        }
    }
    for (size_t k = 0; k < std::size(Numbers); ++k) {
        const StoredNumber& n = Numbers[k];
        SCOPED_TRACE(n.phone);
        const QString area = QLatin1String(n.areaCode);
        const QString expected = QLatin1String(n.local) + (area.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(area));
        EXPECT_EQ(column[k].join(QLatin1Char(' ')), expected);
    }
}

QEL_ON_EVERY_BACKEND(EveryNumberAsStoredTest);
