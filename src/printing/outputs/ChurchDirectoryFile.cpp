/*
 * Writes the church directory to a text file the user picks. ExportChurchDirectoryFile refuses
 * formats without a file layout, opens an ExportFile and copies the run's choices into
 * DirectoryFileChoices, then walks the selected families. For each family it reads the people and
 * the household and builds a DirectoryFamily whose home phone is replaced by the household's split
 * number. It then hands one entry to the file: a CSV row from WriteExportRow for ASCII Export, or
 * the tab-laid text of WriteEntryA, B or C. Families with no name line are gathered and listed at
 * the end, and the file is finished only if the run was not aborted.
 */
#include "printing/outputs/ChurchDirectoryFile.h"

#include "core/ProgramState.h"
#include "printing/outputs/DirectoryProblemNotes.h"
#include "printing/outputs/ExportFile.h"
#include "printing/outputs/PrintRunContext.h"
#include "printing/text/PrintNamesCaption.h"

#include "core/DateTexts.h"
#include "core/settings/TPreferences.h"
#include "members/envelopes/HouseholdAddress.h"
#include "platform/text/CsvField.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/Prompts.h"

using namespace qel::core;

namespace qel::printing {
using qel::text::CsvField;

namespace {

using enum DirectoryFormat;

// Every text line is laid out as Tab plus text plus End (CR LF); the export's header and rows also
// end in End.
const QString Tab = QStringLiteral("\t");
const QString End = QStringLiteral("\r\n");

// A one-line dependant list starts a new line once the current one reaches 40 characters;
// ExportedDependants fixes the Dep1..Dep10 groups of the export, so dependants past the tenth are
// left out of a row.
constexpr int DependantLineLength = 40;
constexpr int ExportedDependants = 10;

// A family whose name form is None gets the problem text, made from the walk's family name, in
// place of its name line; WriteEntryA also adds a blank line after it.
QString nameOrProblem(const DirectoryFamily& f, const DirectoryNameStyle& style, const QString& familyName)
{
    if (NameFormOf(f) == DirectoryNameForm::None)
        return DirectoryProblemText(familyName);
    return ExportNameText(f, style);
}

// Indents each line with a tab and ends it in CR LF; an empty list gives an empty string, which
// WriteEntryA tests to see whether anything follows the name.
QString indentedLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += Tab + line + End;
    return text;
}

// Head, spouse, then each dependant in order, one line per non-empty address such as "Ann's
// e-mail: ..."; nothing at all unless the run asked for e-mail.
QString emailLines(const DirectoryFamily& f, const DirectoryFileChoices& c)
{
    if (!c.includeEMail)
        return {};
    QStringList lines;
    const auto email = [&](const QString& first, const QString& address) {
        if (!address.isEmpty())
            lines << first + QStringLiteral("'s e-mail: ") + address;
    };
    email(f.HeadFirst, f.HeadEMail);
    email(f.SpouseFirst, f.SpouseEMail);
    for (const DirectoryDependant& d : f.Dependants)
        email(d.first, d.email);
    return indentedLines(lines);
}

// What follows the name line in every layout: dependants, address and e-mail lines.
QString belowName(const DirectoryFamily& f, const DirectoryHousehold& h, const DirectoryFileChoices& c)
{
    return indentedLines(DirectoryFileDependantLines(f, c.dependantsOnOneLine)) + indentedLines(h.addressLines()) + emailLines(f, c);
}

// Repeats CR LF linesBetween times; a negative count is taken as zero.
QString blankLines(const DirectoryFileChoices& c) { return End.repeated(std::max(c.linesBetween, 0)); }

// The address columns of a household's row of the export: every block as stored, whichever the
// directory lists, and the lines abroad; but a household that lists no address in the directory
// ("None") has none in this file either.
QStringList exportedAddress(const DirectoryHousehold& h)
{
    // A household lists an address when it has a chosen block or an international one; otherwise
    // each block still takes its five columns, all empty, so the columns after them stay in place.
    // The header expects res, mail and alt blocks, then IntlAddress.
    const bool listsAddress = h.block || h.international;
    QStringList v;
    for (const DirectoryAddressBlock& b : h.blocks)
        v << (listsAddress ? QStringList{b.address1, b.address2, b.city, b.state, b.zip} : QStringList(5, QString()));
    // The lines abroad are parted as the file's lines are, whatever break they were typed with.
    v << (listsAddress ? qel::members::InternationalLines(h.intlAddress).join(End) : QString());
    return v;
}

// The countries, not home, of the blocks a row of the export writes (exportedAddress): the file
// has no column for them, so that the household is named ("Müller (Germany)") rather than its
// lines read as an address at home.
QStringList exportedCountriesAbroad(const DirectoryHousehold& h)
{
    // Empty when the household lists no address, as in exportedAddress; only blocks with a first
    // address line and a country line count, and a country shared by two blocks is named once.
    QStringList countries;
    if (!h.block && !h.international)
        return countries;
    for (const DirectoryAddressBlock& b : h.blocks)
        if (const auto country = qel::members::CountryLine(b.country); country && !b.address1.isEmpty())
            countries << *country;
    countries.removeDuplicates();
    return countries;
}

SplitPhone homePhone(const DirectoryFamily& f) { return {f.HomeAreaPrefix, f.HomeNumber}; }

// A negative id never matches, so an adult without a stored id gets nullptr and thus empty work
// phone and status columns in the row.
const DirectoryPerson* personOf(const QList<DirectoryPerson>& people, qint32 id)
{
    for (const DirectoryPerson& p : people)
        if (id >= 0 && p.id == id)
            return &p;
    return nullptr;
}

// Counts the age to midday of the given day; the run passes c.today, so every row of one file
// counts ages to the same date.
QString ageText(const QDate& birth, const QDate& today)
{
    return AgeInYears(birth, QDateTime(today, QTime(12, 0)));
}

// The header is these 20 columns, 9 for each of two adults, AdultAnniv, and 5 for each of 10
// dependants: 20 + 18 + 1 + 50 = 89 names, and WriteExportRow must push its values in exactly this
// order.
const char* const ExportColumns[] = {
    "Family Last Name", "Full Adult Names", "Home Area Code", "Home Phone", "resAddress1", "resAddress2", "resCity",
    "resState", "resZip", "mailAddress1", "mailAddress2", "mailCity", "mailState", "mailZip", "altAddress1",
    "altAddress2", "altCity", "altState", "altZip", "IntlAddress"};
const char* const AdultColumns[] = {"Title", "Name", "StatMarker", "Birth", "Age", "WorkPhone", "MemStat", "FamStat",
                                    "E-Mail"};
const char* const DependantColumns[] = {"Name", "Birth", "Age", "MemStat", "FamStat"};

} // namespace

QString DateOrEmptyText(const QDate& date)
{
    return qel::text::shortDateText(date);
}

// Example with oneLine and dependants "Anna", "Ben", "Carl": the first goes onto an empty line,
// and ", " follows each name while the line is under 40 characters, giving "Anna, Ben, Carl". Once
// a line reaches 40 after a name, the next name starts a fresh line instead.
QStringList DirectoryFileDependantLines(const DirectoryFamily& f, bool oneLine)
{
    QStringList lines;
    const int count = int(f.Dependants.size());
    for (int i = 0; i < count; ++i) {
        const QString text = DependantFileText(f, f.Dependants.at(i));
        if (!oneLine) {
            lines << text;
            continue;
        }
        if (lines.isEmpty())
            lines << QString();
        lines.last() += text;
        if (i + 1 < count) {
            if (lines.last().size() < DependantLineLength)
                lines.last() += QStringLiteral(", ");
            else
                lines << QString();
        }
    }
    // A long last line gives its last name to a line of its own.
    if (oneLine && !lines.isEmpty() && lines.last().size() >= DependantLineLength) {
        const QString last = lines.last();
        // Searching from size - 2 finds the last ", " that parts two names; a last line holding a
        // single name has no comma and stays whole.
        const qsizetype comma = last.lastIndexOf(QLatin1Char(','), last.size() - 2);
        if (comma >= 1) {
            lines.last() = last.left(comma);
            lines << last.mid(comma + 2);
        }
    }
    // The list is cut to DirectoryFamily::MaxDependants lines after joining, so with oneLine more
    // names fit into the same number of lines.
    return lines.mid(0, DirectoryFamily::MaxDependants);
}

QString WriteEntryA(const DirectoryFamily& f, const DirectoryHousehold& h, const QString& familyName,
                    const DirectoryFileChoices& c)
{
    const SplitPhone home = homePhone(f);
    // The number leads the name line, parted from the name by a tab.
    QString text = home.number + Tab + nameOrProblem(f, c.style, familyName) + End;
    if (NameFormOf(f) == DirectoryNameForm::None)
        text += End;
    // The area code stands at the start of the next line, under the number; with nothing under
    // the name it is a line of its own, so that the blank lines still part this entry from the next.
    const QString below = belowName(f, h, c);
    text += home.prefix + below;
    if (below.isEmpty() && !home.prefix.isEmpty())
        text += End;
    return text + blankLines(c);
}

QString WriteEntryB(const DirectoryFamily& f, const DirectoryHousehold& h, const QString& familyName,
                    const DirectoryFileChoices& c, bool namesOnly)
{
    const SplitPhone home = homePhone(f);
    QString text;
    // With homePhoneFirst the full home number is a line of its own above the name; otherwise it
    // comes indented after the address and e-mail lines. An empty number is left out in both
    // places.
    if (c.homePhoneFirst && !home.number.isEmpty())
        text += home.prefix + home.number + End;
    text += nameOrProblem(f, c.style, familyName) + Tab + End;
    // Names only stops after the dependants, with no address, e-mail or other phones, though a
    // home phone asked for first is already written.
    if (namesOnly)
        return text + indentedLines(DirectoryFileDependantLines(f, c.dependantsOnOneLine)) + blankLines(c);
    text += belowName(f, h, c);
    if (!c.homePhoneFirst && !home.number.isEmpty())
        text += Tab + home.prefix + home.number + End;
    static const char* const kinds[] = {"'s work)", "'s fax)", "'s cell)", "'s pager)", "'s other ph)"};
    for (int kind = 0; kind < 5; ++kind)
        for (int person = 0; person < 2; ++person) {
            // Phones holds five kinds per adult, 0 to 4 for the head and 5 to 9 for the spouse, so
            // index 7 is the spouse's cell. The loops write the head's work, then the spouse's
            // work, then the fax pair, and so on.
            const size_t at = size_t(kind + 5 * person);
            if (!f.Phones[at].isEmpty())
                text += Tab + f.PhonePrefixes[at] + f.Phones[at] + QStringLiteral(" (")
                        + (person == 0 ? f.HeadFirst : f.SpouseFirst) + QLatin1String(kinds[kind]) + End;
        }
    return text + blankLines(c);
}

QString WriteEntryC(const DirectoryFamily& f, const DirectoryHousehold& h, const QString& familyName,
                    const DirectoryFileChoices& c)
{
    const SplitPhone home = homePhone(f);
    // Format C: the name, a tab, then the whole home number on the same line, with the lines below
    // following directly.
    return nameOrProblem(f, c.style, familyName) + Tab + home.prefix + home.number + End + belowName(f, h, c)
           + blankLines(c);
}

QString ExportHeaderLine()
{
    QStringList names;
    for (const char* name : ExportColumns)
        names << QLatin1String(name);
    for (const char* adult : {"Adult1", "Adult2"})
        for (const char* column : AdultColumns)
            names << QLatin1String(adult) + QLatin1Char(' ') + QLatin1String(column);
    names << QStringLiteral("AdultAnniv");
    for (int d = 1; d <= ExportedDependants; ++d)
        for (const char* column : DependantColumns)
            names << QStringLiteral("Dep%1 ").arg(d) + QLatin1String(column);
    // No blank after the commas: a reader would take it as the start of the next name.
    return names.join(QLatin1Char(',')) + End;
}

QString WriteExportRow(const DirectoryFamily& f, const DirectoryHousehold& h, const QList<DirectoryPerson>& people,
                       const DirectoryFileChoices& c, bool overridePhones)
{
    QStringList v;
    // The first four columns; then the address columns as exportedAddress lays them, nine for each
    // adult, the anniversary, and ten dependant groups padded with empty fields when a family has
    // fewer.
    v << f.HeadLast << ExportNameText(f, c.style) << f.HomeAreaPrefix << f.HomeNumber;
    v << exportedAddress(h);
    const auto adult = [&](qint32 id, const QString& title, const QString& first, const QString& marker,
                           const QDate& birth, const QString& email) {
        // The adults' statuses and work number, which the directory itself does not print.
        const DirectoryPerson* p = personOf(people, id);
        v << title << first << marker << DateOrEmptyText(birth) << ageText(birth, c.today)
          << (p ? ShownPhone(p->phones[0], p->confidential[0], overridePhones) : QString())
          << (p ? p->membershipStatus : QString())
          << (p ? p->familyStatus : QString()) << email;
    };
    adult(f.HeadID, f.HeadTitle, f.HeadFirst, f.HeadMarker, f.HeadBirth, f.HeadEMail);
    adult(f.SpouseID, f.SpouseTitle, f.SpouseFirst, f.SpouseMarker, f.SpouseBirth, f.SpouseEMail);
    v << DateOrEmptyText(f.HeadAnniversary);
    for (int i = 0; i < ExportedDependants; ++i) {
        if (i < f.Dependants.size()) {
            const DirectoryDependant& d = f.Dependants.at(i);
            v << d.first << DateOrEmptyText(d.birth) << ageText(d.birth, c.today) << d.membershipStatus
              << d.familyStatus;
        } else {
            v << QString() << QString() << QString() << QString() << QString();
        }
    }
    QStringList fields;
    for (const QString& value : v)
        fields << CsvField(value);
    return fields.join(QLatin1Char(',')) + End;
}

void ExportChurchDirectoryFile(PrintRunContext& run)
{
    const PrintRunChoices& choices = run.choices();
    const DirectoryChoices& d = choices.directory;
    const DirectoryFormat format = d.format;
    // Only A, B, C, Names only and ASCII Export have a file layout; any other format gets a
    // message and no file dialog.
    if (format != A && format != B && format != C && format != AsciiExport && format != NamesOnly) {
        qel::ui::prompts().information(
            PrintNamesCaption, QStringLiteral("This directory format has no file layout.\r"
                                              "Choose Format A, B or C, \"Names only\" or \"ASCII Export\" to write "
                                              "the directory to disk, or print it."));
        return;
    }
    const std::optional<QString> path = ExportFile::Choose(QStringLiteral("Save Church Directory File As..."),
                                                           format == AsciiExport ? QStringLiteral("csv")
                                                                                 : QStringLiteral("txt"));
    // A cancelled dialog ends the run with no file begun; a file that will not open is reported
    // through FailExport.
    if (!path)
        return ShowNoFileBegun(run);
    ExportFile file(*path);
    if (!file.open())
        return FailExport(run, file);
    DirectoryFileChoices c;
    c.format = format;
    c.style = DirectoryNameStyleOf(choices);
    c.dependantsOnOneLine = d.dependantsOnOneLine;
    c.includeEMail = d.includeEMail;
    c.homePhoneFirst = d.homePhoneFirst;
    c.linesBetween = d.linesBetween;
    c.today = choices.today;

    // The count of names printed starts over for this run, and the export gets its header before
    // the first row.
    run.ResetNamesPrinted();
    run.display().setStatusText(QStringLiteral("  Printing..."));
    if (format == AsciiExport)
        file.write(ExportHeaderLine());
    const QString defaultAreaCode = Program().GlobalPreferences.DefaultAreaCode();
    const bool upperAddress = choices.caseMode == PrintCaseMode::NameAndAddressUpper;
    DirectoryReader reader(run.connection());
    QStringList problems, withoutCountry;
    WalkDirectoryFamilies(run, [&](qint32 familyId, const QString& familyName) {
        const QList<DirectoryPerson> people = reader.people(familyId);
        // The format == B flag is true only for Format B itself, not for Names only, although both
        // are written by WriteEntryB.
        DirectoryFamily f = GatherDirectoryFamily(people, c.style, d, format == B, choices.areaCodeMode, defaultAreaCode);
        const DirectoryHousehold h = reader.household(familyId, d.overridePhones, upperAddress);
        // The home phone comes from the household record, split by the run's area-code mode, and
        // replaces the one in f for every layout.
        const SplitPhone home = SplitHomePhone(h.homePhone, choices.areaCodeMode, defaultAreaCode);
        f.HomeAreaPrefix = home.prefix;
        f.HomeNumber = home.number;
        // The household record's name, when it has one, labels the entry and the problem list; the
        // walk's name is the fallback and is the one the entry writers use for the problem text.
        const QString household = h.familyName.isEmpty() ? familyName : h.familyName;
        // Export rows never enter the problem list: a family with no name line still gets its row.
        if (format == AsciiExport) {
            file.writeEntry({WriteExportRow(f, h, people, c, d.overridePhones), household, exportedAddress(h)});
            if (const QStringList countries = exportedCountriesAbroad(h); !countries.isEmpty())
                withoutCountry << QStringLiteral("%1 (%2)").arg(household, countries.join(QStringLiteral(", ")));
            return;
        }
        if (NameFormOf(f) == DirectoryNameForm::None)
            problems << household;
        switch (format) {
        case A: file.writeEntry({WriteEntryA(f, h, familyName, c), household, h.addressLines()}); break;
        case C: file.writeEntry({WriteEntryC(f, h, familyName, c), household, h.addressLines()}); break;
        default:
            // Names only passes no address lines with its entry, as its text has none.
            file.writeEntry({WriteEntryB(f, h, familyName, c, format == NamesOnly), household,
                             format == NamesOnly ? QStringList() : h.addressLines()});
            break;
        }
    });
    // The problems are stored on the run and their notes appended after the last entry, before the
    // check for an aborted run.
    run.ProgressToEnd();
    run.DirectoryProblemFamilies = problems;
    if (!problems.isEmpty())
        file.write(WriteDirectoryProblemNotes(problems));
    // An aborted run leaves the older file as it was.
    if (!run.PrintRunActive)
        return;
    FinishExport(run, file);
    // The note about countries comes only when FinishExport has left a SavedFile name.
    if (!withoutCountry.isEmpty() && !run.SavedFile.isEmpty())
        qel::ui::prompts().information(PrintNamesCaption,
                                       WithoutCountryMessage(run.SavedFile, QStringLiteral("household"), withoutCountry,
                                                             QStringLiteral("The directory's export has no column for a country.")));
}

} // namespace qel::printing
