#include "printing/params/tPrintParms.h"
#include "printing/presort/AdcTable.h"
#include "printing/run/PrintRunDriver.h"

#include "contributions/statements/ContributionRun.h"
#include "members/envelopes/EnvelopePrinting.h"
#include "platform/report/FontResolver.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDocument.h"

#include "../PrintRunTest.h"
#include "contributions/GiftRows.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace qel::printing;

namespace {

using Choose = std::function<void(PrintRunChoices&)>;

// The lines each fixture address prints, whole.
const QStringList Springfield{QStringLiteral("12 Elm St"), QStringLiteral("Springfield"), QStringLiteral("62701")};
const QStringList Lisbon{QStringLiteral("Rua Augusta 100"), QStringLiteral("1100-053 Lisboa"), QStringLiteral("PORTUGAL")};
const QStringList Gatineau{QStringLiteral("45 rue Laval"), QStringLiteral("Gatineau"), QStringLiteral("J8X 2K1"),
                           QStringLiteral("Canada")};
const QStringList Warszawa{QStringLiteral("ul. Nowy Swiat 15"), QStringLiteral("00-029 Warszawa"), QStringLiteral("POLAND")};
// The Okafors' post-office box, and the residence their mail does not go to.
const QStringList Chatham{QStringLiteral("PO Box 88"), QStringLiteral("Chatham"), QStringLiteral("62629")};
const QStringList Walnut{QStringLiteral("8 Walnut St"), QStringLiteral("62704")};

// Four households beside the small congregation: the Tavares with a residence in Springfield and
// an address abroad in Lisbon, the Tremblays in Gatineau, Quebec, their country typed on the
// Residence page, the Nowaks with an address abroad in Warsaw only, and the Okafors with a
// residence in Springfield and a post-office box in Chatham. Each has an adult who gave in March
// 2009 and a child.
class AddressAbroadTest : public PrintRunTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(PrintRunTest);
        tavares = household(QStringLiteral("Tavares"), QStringLiteral("Inês"),
                            {{"resAddress1", "12 Elm St"}, {"resCity", "Springfield"}, {"resState", "IL"},
                             {"resZip", "62701"}, {"IntlAddress", "Rua Augusta 100\r\n1100-053 Lisboa\r\nPORTUGAL"}});
        tremblay = household(QStringLiteral("Tremblay"), QStringLiteral("Élise"),
                             {{"resAddress1", "45 rue Laval"}, {"resCity", "Gatineau"}, {"resState", "QC"},
                              {"resZip", "J8X 2K1"}, {"resCountry", "Canada"}});
        nowak = household(QStringLiteral("Nowak"), QStringLiteral("Ewa"),
                          {{"IntlAddress", "ul. Nowy Swiat 15\r\n00-029 Warszawa\r\nPOLAND"}});
        okafor = household(QStringLiteral("Okafor"), QStringLiteral("Chidi"),
                           {{"resAddress1", "8 Walnut St"}, {"resCity", "Springfield"}, {"resState", "IL"},
                            {"resZip", "62704"}, {"mailAddress1", "PO Box 88"}, {"mailCity", "Chatham"},
                            {"mailState", "IL"}, {"mailZip", "62629"}});
    }

    struct Household {
        qint32 adult = 0, child = 0;
    };
    Household household(const QString& name, const QString& first, const QVariantMap& address)
    {
        QVariantMap fields = address;
        fields.insert(QStringLiteral("Include Family in Directory"), 1);
        const qint32 family = data.addFamily(name, fields);
        Household h;
        h.adult = data.addPerson(family, 1, name, first, first,
                                 {{"Family Status", "Single Adult"}, {"Include in Directory", 1},
                                  {"Membership Status", "Member"}, {"Address Statement To", "Individual"}});
        h.child = data.addPerson(family, 2, name, QStringLiteral("Kid"), QStringLiteral("Kid"),
                                 {{"Family Status", "Minor Child"}, {"Membership Status", "Member"}});
        addGift(data.db, h.adult, QDate(2009, 3, 8), {{QStringLiteral("Tithe"), "25.00"}});
        return h;
    }

    QString printed(OutputForm form, qint32 person, const Choose& choose = {})
    {
        PrintRequest r = chosenRequest(form, QString(), {person});
        if (choose)
            choose(r.choices);
        return PageTexts(print(r)).join(QLatin1Char('\n'));
    }
    QString written(OutputForm form, qint32 person, const QString& suffix, const Choose& choose = {})
    {
        PrintRequest r = chosenRequest(form, QString(), {person});
        if (choose)
            choose(r.choices);
        r.destination = PrintDestination::Disk;
        const QString file = folder.file(QStringLiteral("out%1").arg(++files) + suffix);
        prompts.thenChooseSaveFile(file);
        // A printout to disk is a report delivered as rich text; the other files are exports.
        const auto kind = suffix == QLatin1String(".rtf") ? PrintOutcome::Kind::Delivered : PrintOutcome::Kind::Exported;
        EXPECT_EQ(driver.BeginPrinting(r).kind, kind);
        return QString::fromLatin1(qel::test::readFile(file));
    }
    QString statement(qint32 person, QStringList* leftOut = nullptr, std::function<void(qel::report::ReportCanvas&)> read = {},
                      qel::contributions::StatementEnvelope envelope = qel::contributions::StatementEnvelope::Standard)
    {
        qel::contributions::StatementRunChoices c;
        c.envelopeType = envelope;
        c.reportDate = QDate(2009, 4, 2);
        c.priorStart = QDate(2009, 1, 1);
        c.periodStart = QDate(2009, 3, 1);
        c.periodEnd = QDate(2009, 3, 31);
        c.accounts = {QStringLiteral("Tithe")};
        c.pickedGivers << person;
        qel::report::ReportCanvas canvas;
        qel::contributions::PrintStatements(canvas, data.db, c, {});
        QStringList texts;
        for (int page = 0; page < canvas.document().pageCount(); ++page)
            for (const auto* item : canvas.document().texts(page))
                texts << item->text;
        if (leftOut)
            *leftOut = canvas.namesNoted() + canvas.leftOut();
        if (read)
            read(canvas);
        return texts.join(QLatin1Char('\n'));
    }

    // What a run printed or wrote, and what it told.
    struct Piece {
        QString text, told;
    };
    Piece run(PrintRequest r, bool file)
    {
        prompts.clear();
        const QString path = folder.file(QStringLiteral("mail%1.csv").arg(++files));
        if (file) {
            r.destination = PrintDestination::Disk;
            prompts.thenChooseSaveFile(path);
        }
        const PrintOutcome outcome = driver.BeginPrinting(r);
        Piece piece;
        if (file)
            piece.text = QString::fromLatin1(qel::test::readFile(path));
        else if (outcome.kind == PrintOutcome::Kind::Delivered && driver.lastDocument())
            piece.text = PageTexts(*driver.lastDocument()).join(QLatin1Char('\n'));
        for (const auto& shown : prompts.shown())
            piece.told += shown.text + QLatin1Char('\n');
        return piece;
    }

    // The office's own ZIP-to-ADC table in the work folder, the shipped one with `more` after it,
    // so that the presort asks nothing first.
    static void useAdcTable(const QByteArray& more)
    {
        ASSERT_TRUE(qel::test::writeFile(
            QDir(qel::core::Program().SystemDir.str()).filePath(QString::fromLatin1(AdcTable::FileName)),
            qel::test::readFile(QDir(qel::test::testSourceDir()).filePath(QStringLiteral("../src/printing/presort/QELPresortADC.txt")))
                + more));
    }

    Household tavares, tremblay, nowak, okafor;
    qel::test::TempFolder folder;
    int files = 0;
};

// The merge's columns: "Last Name", the address, City, State, Zip (and Country); with or without
// "International Address".
Choose mergeColumns(bool abroadColumn)
{
    return [abroadColumn](PrintRunChoices& c) {
        c.mergeFields = {};
        for (int box : {4, 6, 7, 8, 9})
            c.mergeFields[size_t(box)] = true;
        c.mergeFields[13] = abroadColumn;
    };
}

// The ASCII export's "Last Name", Address 1 to Zip and Country; with or without "International
// Address".
Choose asciiColumns(bool abroadColumn)
{
    return [abroadColumn](PrintRunChoices& c) {
        c.asciiFields = {6, 11, 12, 13, 14, 15, 55};
        if (abroadColumn)
            c.asciiFields << 54;
    };
}

Choose labels(LabelType type, qel::members::AddressLabelSize size = qel::members::AddressLabelSize::ThreeQuarterByTwo)
{
    return [type, size](PrintRunChoices& c) {
        c.labelType = type;
        c.labelSize = size;
        c.startingLabel = 1;
    };
}

Choose postcards(PostcardStock stock)
{
    return [stock](PrintRunChoices& c) { c.postcards.stock = stock; };
}

} // namespace

TEST_P(AddressAbroadTest, EachOutputPrintsTheAddressItsOrderPicksWholeWithItsCountry)
{
    using qel::members::AddressLabelSize;
    struct Output {
        const char* name;
        std::function<QString(const Household&)> text;
        bool abroadFirst;  // the Tavares are mailed to Lisbon; else at their Springfield residence
        bool listsBoth = false;  // the Tavares' other address is shown too
        bool hasAbroad = true;   // has a place for an address abroad, where the Nowaks' stands
    };
    const auto print = [this](OutputForm form, Choose choose = {}, bool child = false) {
        return [this, form, choose, child](const Household& h) { return printed(form, child ? h.child : h.adult, choose); };
    };
    const auto write = [this](OutputForm form, const char* suffix, Choose choose = {}) {
        return [this, form, suffix, choose](const Household& h) {
            return written(form, h.adult, QLatin1String(suffix), choose);
        };
    };
    parms.setDirectoryFormat(3);
    const std::vector<Output> outputs = {
        {"2-up labels", print(OutputForm::MailingLabels, labels(LabelType::TwoUp)), true},
        {"3-up labels", print(OutputForm::MailingLabels, labels(LabelType::ThreeUp)), true},
        {"small roll", print(OutputForm::MailingLabels, labels(LabelType::LabelPrinter)), true},
        {"large roll",
         print(OutputForm::MailingLabels, labels(LabelType::LabelPrinter, AddressLabelSize::OneEighthByThreeHalf)), true},
        {"envelopes", print(OutputForm::Envelopes), true},
        {"4 x 6 postcards", print(OutputForm::Postcards, postcards(PostcardStock::FourBySix)), true},
        {"3.5 x 5.5 postcards", print(OutputForm::Postcards, postcards(PostcardStock::ThreeHalfByFiveHalf)), true},
        {"pre-stamped postcards", print(OutputForm::Postcards, postcards(PostcardStock::PreStamped)), true},
        {"merge with the address abroad", write(OutputForm::MailMerge, ".csv", mergeColumns(true)), true},
        {"ASCII with the address abroad", write(OutputForm::ASCIIExport, ".csv", asciiColumns(true)), true},
        {"full information", print(OutputForm::FullInformation), false, true},
        {"full information (RTF)", write(OutputForm::FullInformation, ".rtf"), false, true},
        {"printed directory", print(OutputForm::ChurchDirectory), false},
        {"directory file", write(OutputForm::ChurchDirectory, ".txt"), false},
        {"statements", [this](const Household& h) { return statement(h.adult); }, false},
        {"visitation cards", print(OutputForm::VisitationReports, [](PrintRunChoices& c) {
             c.officesVisits.visitationReport = VisitationReport::Cards;
             c.officesVisits.visitationNames = VisitationNames::All;
         }), false},
        {"family visitation cards", print(OutputForm::FamilyVisitationCard), false},
        {"offices rap sheet", print(OutputForm::OfficesReports, [](PrintRunChoices& c) { c.officesVisits.officesRapSheet = true; }),
         false},
        {"child registry", print(OutputForm::ChildRegistryPage, {}, true), false},
    };
    const auto contains = [](const QString& text, const QStringList& lines) {
        return std::all_of(lines.begin(), lines.end(), [&text](const QString& line) { return text.contains(line); });
    };
    for (const Output& output : outputs) {
        SCOPED_TRACE(output.name);
        prompts.clear();
        const QString two = output.text(tavares);
        EXPECT_TRUE(contains(two, output.abroadFirst ? Lisbon : Springfield)) << two.toStdString();
        EXPECT_EQ(two.contains(output.abroadFirst ? Springfield.first() : Lisbon.first()), output.listsBoth)
            << two.toStdString();
        const QString canada = output.text(tremblay);
        EXPECT_TRUE(contains(canada, Gatineau)) << canada.toStdString();
        if (output.hasAbroad) {
            const QString abroad = output.text(nowak);
            EXPECT_TRUE(contains(abroad, Warszawa)) << abroad.toStdString();
        }
    }
}

TEST_P(AddressAbroadTest, AnAddressAbroadOfAValueALineExportIsOneLine)
{
    const QString text = written(OutputForm::ASCIIExport, tavares.adult, QStringLiteral(".csv"), [](PrintRunChoices& c) {
        c.asciiFields = {6, 54};
        c.asciiHeader = true;
        c.asciiLinePerValue = true;
    });
    EXPECT_EQ(text, QStringLiteral("\"Last Name\"\r\n\"International Address\"\r\n\"Tavares\"\r\n"
                                   "\"Rua Augusta 100, 1100-053 Lisboa, PORTUGAL\"\r\n"));
}

TEST_P(AddressAbroadTest, TheDirectoryFileOfColumnsKeepsItsLineEnds)
{
    // An address abroad typed with bare line feeds.
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"IntlAddress\" = ? WHERE \"Family Name\" = ?"),
                 {QStringLiteral("Rua Augusta 100\n1100-053 Lisboa\nPORTUGAL"), QStringLiteral("Tavares")});
    parms.setDirectoryFormat(6);
    const QString text = written(OutputForm::ChurchDirectory, tavares.adult, QStringLiteral(".csv"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Family Last Name,Full Adult Names,Home Area Code,"))) << text.left(80).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"Rua Augusta 100\r\n1100-053 Lisboa\r\nPORTUGAL\""))) << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n")))) << text.toStdString();
}

TEST_P(AddressAbroadTest, AStatementWhoseHouseholdRecordIsMissingNamesItsGiver)
{
    data.db.exec(QStringLiteral("DELETE FROM \"FamilyRecords\" WHERE \"Family Name\" = ?"), {QStringLiteral("Tremblay")});
    QStringList leftOut;
    const QString text = statement(tremblay.adult, &leftOut);
    EXPECT_TRUE(text.contains(QStringLiteral("Tremblay"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Gatineau")));
    EXPECT_EQ(leftOut, QStringList{QStringLiteral("Printed without an address (the household record is missing): "
                                                  "Élise Tremblay")});
    // The household that is on file is not named.
    statement(tavares.adult, &leftOut);
    EXPECT_TRUE(leftOut.isEmpty());
}

TEST_P(AddressAbroadTest, AnAddressAbroadOfFiveLinesEndsWhereADomesticOneDoes)
{
    const Household kowalski = household(QStringLiteral("Kowalski"), QStringLiteral("Jan"),
                                         {{"IntlAddress", "ul. Dluga 5\r\nm. 12\r\nSkrytka 7\r\n00-950 Warszawa\r\nPOLAND"}});
    const Household lindqvist = household(QStringLiteral("Lindqvist"), QStringLiteral("Bo"),
                                          {{"resAddress1", "7 Oak St"}, {"resAddress2", "Apt 3"}, {"resCity", "Dover"},
                                           {"resState", "DE"}, {"resZip", "19901"}});
    // The bottom of the line that holds `text` on the first page.
    const auto bottomOf = [this](qint32 person, const QString& text, qel::contributions::StatementEnvelope envelope) {
        double bottom = -1;
        statement(person, nullptr, [&](qel::report::ReportCanvas& canvas) {
            qel::report::FontResolver fonts;
            for (const auto* item : canvas.document().texts(0))
                if (item->text.contains(text))
                    bottom = item->y + fonts.measures(canvas.document().font(item->font)).descent;
        }, envelope);
        return bottom;
    };
    for (const auto envelope : {qel::contributions::StatementEnvelope::Standard, qel::contributions::StatementEnvelope::SingleWindow,
                                qel::contributions::StatementEnvelope::DoubleWindow}) {
        SCOPED_TRACE(int(envelope));
        const double domestic = bottomOf(lindqvist.adult, QStringLiteral("Dover"), envelope);
        const double abroad = bottomOf(kowalski.adult, QStringLiteral("POLAND"), envelope);
        ASSERT_GT(domestic, 0);
        ASSERT_GT(abroad, 0);
        // No lower than two street lines and the city line of a domestic address.
        EXPECT_LE(abroad, domestic + 1e-6);
        // Every line is printed, the postcode with it.
        QStringList leftOut;
        const QString text = statement(kowalski.adult, &leftOut, {}, envelope);
        for (const char* line : {"ul. Dluga 5", "m. 12", "Skrytka 7", "00-950 Warszawa", "POLAND"})
            EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
        EXPECT_TRUE(leftOut.isEmpty()) << leftOut.join(QLatin1Char('\n')).toStdString();
    }
}

// One run of each output that addresses mail takes each household to the one address its labels
// go to: the Tavares to Lisbon, the Okafors to their box in Chatham (never their residence), the
// Tremblays to Gatineau with "Canada" on every label. A file without a column for an address
// abroad, and the presort, which cannot sort one, leave the Tavares' address out and name them
// rather than send their piece to the residence; the presort leaves out the Tremblays too, whose
// country is typed with their block. A selection by ZIP finds a household by the ZIP its mail goes
// to as well as by its residence's.
TEST_P(AddressAbroadTest, EveryPieceOfOneRunGoesWhereItsLabelsGo)
{
    using qel::members::AddressLabelSize;
    useAdcTable("# Our office's copy\n");
    // A road: the run of one output for a household (`zip`: the ZIP it is selected by, on the
    // selection's own road).
    using Road = std::function<Piece(const Household& h, const QString& zip)>;
    const auto chosen = [this](OutputForm form, Choose choose, bool file = false) -> Road {
        return [this, form, choose, file](const Household& h, const QString&) {
            PrintRequest r = chosenRequest(form, QString(), {h.adult});
            choose(r.choices);
            return run(r, file);
        };
    };
    const auto byZip = [this](const Household&, const QString& zip) {
        PrintRequest r = chosenRequest(OutputForm::MailingLabels, QString());
        r.selection.firstStep = FirstStep::FieldBased;
        r.selection.criteria.zipStart = zip;
        labels(LabelType::ThreeUp)(r.choices);
        return run(r, false);
    };
    const Choose presort = [](PrintRunChoices& c) {
        labels(LabelType::ThreeUp)(c);
        c.bulkMail = true;
    };
    struct Output {
        const char* name;
        Road road;
        bool abroadWritten;  // the Tavares' address abroad is printed or written; else named
        bool homeOnly = false;  // sorts only mail at home: the Tremblays are named, not printed
    };
    const Output outputs[] = {
        {"2-up labels", chosen(OutputForm::MailingLabels, labels(LabelType::TwoUp)), true},
        {"3-up labels", chosen(OutputForm::MailingLabels, labels(LabelType::ThreeUp)), true},
        {"small roll", chosen(OutputForm::MailingLabels, labels(LabelType::LabelPrinter)), true},
        {"large roll", chosen(OutputForm::MailingLabels, labels(LabelType::LabelPrinter, AddressLabelSize::OneEighthByThreeHalf)),
         true},
        {"presort", chosen(OutputForm::MailingLabels, presort), false, true},
        {"envelopes", chosen(OutputForm::Envelopes, [](PrintRunChoices&) {}), true},
        {"4 x 6 postcards", chosen(OutputForm::Postcards, postcards(PostcardStock::FourBySix)), true},
        {"pre-stamped postcards", chosen(OutputForm::Postcards, postcards(PostcardStock::PreStamped)), true},
        {"merge with the address abroad", chosen(OutputForm::MailMerge, mergeColumns(true), true), true},
        {"merge without it", chosen(OutputForm::MailMerge, mergeColumns(false), true), false},
        {"ASCII with the address abroad", chosen(OutputForm::ASCIIExport, asciiColumns(true), true), true},
        {"ASCII without it", chosen(OutputForm::ASCIIExport, asciiColumns(false), true), false},
        {"labels by ZIP", byZip, true},
    };
    const auto hasAll = [](const QString& text, const QStringList& lines) {
        return std::all_of(lines.begin(), lines.end(), [&text](const QString& line) { return text.contains(line); });
    };
    const auto hasNone = [](const QString& text, const QStringList& lines) {
        return std::none_of(lines.begin(), lines.end(), [&text](const QString& line) { return text.contains(line); });
    };
    for (const Output& output : outputs) {
        SCOPED_TRACE(output.name);
        // The Tavares are selected by their residence's ZIP, the Okafors by their box's.
        const Piece two = output.road(tavares, QStringLiteral("62701"));
        EXPECT_TRUE(hasNone(two.text, Springfield)) << two.text.toStdString();
        if (output.abroadWritten) {
            EXPECT_TRUE(hasAll(two.text, Lisbon)) << two.text.toStdString();
        } else {
            EXPECT_TRUE(hasNone(two.text, Lisbon)) << two.text.toStdString();
            EXPECT_TRUE(two.told.contains(QStringLiteral("Tavares"))) << "told: " << two.told.toStdString();
        }
        const Piece box = output.road(okafor, QStringLiteral("62629"));
        EXPECT_TRUE(hasAll(box.text, Chatham)) << box.text.toStdString();
        EXPECT_TRUE(hasNone(box.text, Walnut)) << box.text.toStdString();
        const Piece canada = output.road(tremblay, QStringLiteral("J8X"));
        if (output.homeOnly) {
            EXPECT_TRUE(hasNone(canada.text, Gatineau)) << canada.text.toStdString();
            EXPECT_TRUE(canada.told.contains(QStringLiteral("Tremblay: mailed abroad"))) << "told: " << canada.told.toStdString();
        } else {
            EXPECT_TRUE(hasAll(canada.text, Gatineau)) << canada.text.toStdString();
        }
    }
}

// Addresses typed in the ordinary boxes of a block: in Berlin and Mexico City with their country
// typed, the Tremblays' in Gatineau, and two at home whose second line is an apartment or a box.
// With a ZIP table that maps the postcodes' prefixes as it maps US ZIPs, the presort still sorts
// none abroad and names each; the ASCII export writes the country, or names the household when
// no column holds it; every label keeps the street, the city line and the country, and names what
// it had no room for. Only a box takes the street's place on the small roll.
TEST_P(AddressAbroadTest, AnAddressAbroadTypedInABlockIsNeverMailedAtHomeAndNoLineIsLostUnsaid)
{
    using qel::members::AddressLabelSize;
    useAdcTable("[Prefixes]\n060-069 064\n100-104 100\n197-199 197\n");
    const Household mueller = household(QStringLiteral("Müller"), QStringLiteral("Hans"),
                                        {{"resAddress1", "Hauptstraße 5"}, {"resCity", "Berlin"}, {"resZip", "10115"},
                                         {"resCountry", "Germany"}});
    const Household hernandez = household(QStringLiteral("Hernández"), QStringLiteral("Rosa"),
                                          {{"resAddress1", "Calle Niños Héroes 123"}, {"resAddress2", "Col. Doctores"},
                                           {"resCity", "Ciudad de México"}, {"resState", "CDMX"}, {"resZip", "06720"},
                                           {"resCountry", "México"}});
    const Household apartment = household(QStringLiteral("Lindqvist"), QStringLiteral("Bo"),
                                          {{"resAddress1", "7 Oak St"}, {"resAddress2", "Apt 4"}, {"resCity", "Dover"},
                                           {"resState", "DE"}, {"resZip", "19901"}, {"resCountry", "US"}});
    const Household box = household(QStringLiteral("Ferris"), QStringLiteral("Ann"),
                                    {{"resAddress1", "9 Elm St"}, {"resAddress2", "PO Box 12"}, {"resCity", "Dover"},
                                     {"resState", "DE"}, {"resZip", "19903"}, {"resCountry", "US"}});
    struct Address {
        const char* name;
        const Household& household;
        QStringList lines;       // as stored, each a line of the label
        const char* country;     // "" at home
        const char* gone = "";   // the line that gives way to a box on the small roll
    };
    const Address addresses[] = {
        {"Müller", mueller, {QStringLiteral("Hauptstraße 5"), QStringLiteral("Berlin"), QStringLiteral("10115")}, "Germany"},
        {"Hernández", hernandez,
         {QStringLiteral("Calle Niños Héroes 123"), QStringLiteral("Col. Doctores"), QStringLiteral("Ciudad de México"),
          QStringLiteral("06720")},
         "México"},
        {"Tremblay", tremblay, {QStringLiteral("45 rue Laval"), QStringLiteral("Gatineau"), QStringLiteral("J8X 2K1")}, "Canada"},
        {"Lindqvist", apartment, {QStringLiteral("7 Oak St"), QStringLiteral("Apt 4"), QStringLiteral("Dover"), QStringLiteral("19901")}, ""},
        {"Ferris", box, {QStringLiteral("PO Box 12"), QStringLiteral("Dover"), QStringLiteral("19903")}, "", "9 Elm St"},
    };
    enum class Kind { Presort, File, FileWithoutCountry, Label };
    struct Output {
        const char* name;
        Kind kind;
        Choose choose;
        bool oneStreetLine = false;  // a box takes the street's place
        OutputForm form = OutputForm::MailingLabels;
    };
    const Output outputs[] = {
        {"presort", Kind::Presort, [](PrintRunChoices& c) {
             labels(LabelType::ThreeUp)(c);
             c.bulkMail = true;
         }},
        {"ASCII with Country", Kind::File, asciiColumns(false), false, OutputForm::ASCIIExport},
        {"ASCII without Country", Kind::FileWithoutCountry, [](PrintRunChoices& c) { c.asciiFields = {6, 11, 12, 13, 14, 15}; },
         false, OutputForm::ASCIIExport},
        {"merge", Kind::File, mergeColumns(false), false, OutputForm::MailMerge},
        {"directory's ASCII export", Kind::FileWithoutCountry,
         [](PrintRunChoices& c) { c.directory.format = DirectoryFormat::AsciiExport; }, false, OutputForm::ChurchDirectory},
        {"3-up labels", Kind::Label, labels(LabelType::ThreeUp)},
        {"small roll", Kind::Label, labels(LabelType::LabelPrinter), true},
        {"large roll", Kind::Label, labels(LabelType::LabelPrinter, AddressLabelSize::OneEighthByThreeHalf)},
    };
    for (const Output& output : outputs) {
        for (const Address& a : addresses) {
            SCOPED_TRACE(std::string(output.name) + ", " + a.name);
            const bool abroad = *a.country != 0;
            PrintRequest r = chosenRequest(output.form, QString(), {a.household.adult});
            output.choose(r.choices);
            const Piece piece = run(r, output.kind == Kind::File || output.kind == Kind::FileWithoutCountry);
            const QString country = QString::fromUtf8(a.country);
            const QString said = QStringLiteral("told: ") + piece.told;
            if (output.kind == Kind::Presort && abroad) {
                // Not sorted as US mail, whatever its postcode: left out and named.
                EXPECT_FALSE(piece.text.contains(a.lines.first())) << piece.text.toStdString();
                EXPECT_TRUE(piece.told.contains(QStringLiteral("%1: mailed abroad, which the presort cannot sort").arg(QString::fromUtf8(a.name))))
                    << said.toStdString();
                continue;
            }
            if (output.kind == Kind::FileWithoutCountry && abroad) {
                EXPECT_FALSE(piece.text.contains(QLatin1Char('"') + country + QLatin1Char('"'))) << piece.text.toStdString();
                EXPECT_TRUE(piece.told.contains(QStringLiteral("without its country"))) << said.toStdString();
                EXPECT_TRUE(piece.told.contains(QStringLiteral("(%1)").arg(country))) << said.toStdString();
            } else if (abroad) {
                EXPECT_TRUE(piece.text.contains(country)) << piece.text.toStdString();
            }
            if (*a.gone)
                EXPECT_EQ(piece.text.contains(QString::fromUtf8(a.gone)), !output.oneStreetLine) << piece.text.toStdString();
            // The street stays whole; any other line is printed whole or named.
            EXPECT_TRUE(piece.text.contains(a.lines.first())) << piece.text.toStdString();
            for (const QString& line : a.lines)
                EXPECT_TRUE(piece.text.contains(line) || piece.told.contains(line)) << line.toStdString() << " " << said.toStdString();
            if (output.kind != Kind::FileWithoutCountry || !abroad)
                EXPECT_FALSE(piece.told.contains(QStringLiteral("without its country"))) << said.toStdString();
        }
    }
}

QEL_ON_EVERY_BACKEND(AddressAbroadTest);
