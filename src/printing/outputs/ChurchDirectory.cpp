#include "printing/outputs/ChurchDirectory.h"

#include "printing/outputs/DirectoryFamily.h"
#include "printing/run/PrintRunContext.h"

#include "core/Core.h"
#include "core/settings/TPreferences.h"
#include "members/pictures/PictureFile.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/report/ReportCanvas.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

using namespace qel::core;
using qel::report::Justify;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

enum Format { A = 0, B = 1, BWithPictures = 2, C = 3, NamesOnly = 8 };

constexpr double PictureWidth = 2.22;
constexpr double PictureHeight = 1.85;
constexpr double PictureDrop = 2.05;
constexpr double DependantLineWidth = 3.0;
constexpr double PhoneGap = 0.15;  // least room between a name and the phone right of it

// What an entry reads of the family row.
struct DirectoryHousehold {
    QStringList addressLines;  // as printed: line 1, line 2, "City, ST ZIP"
    QString international;     // the "IntlAddress" memo when the family lists that
    QString homePhone;         // empty when confidential
    QString picFile;
};

QString quoted(const char* name) { return QLatin1Char('"') + QLatin1String(name) + QLatin1Char('"'); }

QString columnList(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << quoted(name);
    return list.join(QStringLiteral(", "));
}

bool flag(const QVariant& value) { return value.toInt() != 0; }

DirectoryHousehold readHousehold(qel::db::Connection& connection, qint32 familyId, bool overridePhones, bool upper)
{
    DirectoryHousehold h;
    QSqlQuery q = connection.exec(
        QStringLiteral("SELECT %1 FROM \"FamilyRecords\" WHERE \"Family ID Num\" = ?")
            .arg(columnList({"Address for Directory", "resAddress1", "resAddress2", "resCity", "resState", "resZip",
                             "mailAddress1", "mailAddress2", "mailCity", "mailState", "mailZip", "altAddress1",
                             "altAddress2", "altCity", "altState", "altZip", "IntlAddress", "Home Phone",
                             "Home Phone Confidential", "alt Home Phone", "alt Home Phone Confidential", "Pic File"})),
        {familyId});
    if (!q.next())
        return h;
    const auto text = [&](int i) {
        const QString value = q.value(i).toString().trimmed();
        return upper ? UpperAtoZ(value) : value;
    };
    const QString kind = q.value(0).toString().trimmed();
    if (kind.compare(QLatin1String("International"), Qt::CaseInsensitive) == 0) {
        h.international = text(16);
    } else {
        const int block = kind.compare(QLatin1String("Mail"), Qt::CaseInsensitive) == 0        ? 6
                          : kind.compare(QLatin1String("Alternate"), Qt::CaseInsensitive) == 0 ? 11
                                                                                             : 1;
        if (!text(block).isEmpty()) {
            h.addressLines << text(block);
            if (!text(block + 1).isEmpty())
                h.addressLines << text(block + 1);
            const QString city = text(block + 2);
            const QString stateZip = (text(block + 3) + QLatin1Char(' ') + text(block + 4)).trimmed();
            const QString last = city.isEmpty() || stateZip.isEmpty() ? city + stateZip : city + QStringLiteral(", ") + stateZip;
            if (!last.isEmpty())
                h.addressLines << last;
        }
    }
    const bool alternate = kind.compare(QLatin1String("Alternate"), Qt::CaseInsensitive) == 0;
    const int phone = alternate ? 19 : 17;
    if (overridePhones || !flag(q.value(phone + 1)))
        h.homePhone = q.value(phone).toString().trimmed();
    h.picFile = q.value(21).toString().trimmed();
    return h;
}

QList<DirectoryPerson> readPeople(qel::db::Connection& connection, qint32 familyId)
{
    QSqlQuery q = connection.exec(
        QStringLiteral("SELECT %1 FROM \"Individuals\" WHERE \"Family ID Num\" = ? "
                       "ORDER BY \"Family Rank Order\", \"Indiv ID Num\"")
            .arg(columnList({"Indiv ID Num", "Title", "First Name", "Middle Name", "Last Name", "Goes By", "Suffix",
                             "EMail Address", "Occupation", "Family Status", "Membership Status", "Birth", "Anniversary",
                             "Include in Directory", "Work Phone", "Fax", "Cell", "Pager", "Other Phone",
                             "Work Phone Confidential", "Fax Confidential", "Cell Confidential", "Pager Confidential",
                             "Other Phone Confidential"})),
        {familyId});
    QList<DirectoryPerson> people;
    while (q.next()) {
        DirectoryPerson p;
        const auto text = [&](int i) { return q.value(i).toString().trimmed(); };
        p.id = q.value(0).toInt();
        p.title = text(1);
        p.firstName = text(2);
        p.middleName = text(3);
        p.lastName = text(4);
        p.goesBy = text(5);
        p.suffix = text(6);
        p.email = text(7);
        p.occupation = text(8);
        p.familyStatus = text(9);
        p.membershipStatus = text(10);
        p.birth = StoredDate(q.value(11));
        p.anniversary = StoredDate(q.value(12));
        p.includeInDirectory = flag(q.value(13));
        for (int i = 0; i < 5; ++i) {
            p.phones[size_t(i)] = text(14 + i);
            p.confidential[size_t(i)] = flag(q.value(19 + i));
        }
        people << p;
    }
    return people;
}

class DirectoryRun {
public:
    explicit DirectoryRun(PrintRunContext& run)
        : run_(run), canvas_(run.canvas()), d_(run.choices().directory), format_(d_.format)
    {
        const PrintRunChoices& c = run.choices();
        style_.formal = c.formalNames;
        style_.middleName = GlobalPreferences.FormalAddsMiddleName();
        style_.suffix = GlobalPreferences.FormalAddsSuffix();
        style_.caseMode = c.caseMode;
        style_.useTitles = c.useTitles;
        style_.invert = c.invertName;
        style_.lastNameBold = d_.lastNameBold;
        style_.coupleSeparator = d_.coupleSeparator;
        style_.titleSeparator = d_.titleSeparator;
    }

    void print();

private:
    void setTabs();
    QStringList entryLines(const DirectoryFamily& f, const DirectoryHousehold& h, const QString& familyName);
    QStringList dependantLines(const DirectoryFamily& f);
    QStringList wrapped(const QString& text, double width);
    std::optional<QString> pictureOf(const DirectoryHousehold& h) const;
    bool atColumnTop() const;
    void printEntry(const QStringList& lines, const std::optional<QString>& picture);
    void directoryBreak();
    void newLetter();
    void toColumnTwo();
    void newDirectoryPage();
    void printPageNumber();
    // A line kept free at the foot of every page or column for its number.
    int reserve() const { return d_.oddPageNumber != 0 || d_.evenPageNumber != 0 ? 1 : 0; }
    // Texts under the name wrap at the column's edge; dependants share a line up to three inches.
    double belowWidth() const { return canvas_.tab(1).width; }
    double dependantWidth() const { return std::min(belowWidth(), DependantLineWidth); }
    double pageBottom() const { return DirectoryColumnSize(d_.landscape, d_.columns).height; }
    // The headline spans the first portrait page, so both of its columns start two lines lower;
    // on a landscape sheet it tops the left half only.
    bool headlineRoom() const
    {
        return !run_.headline.isEmpty() && canvas_.pageNumber() == 1 && (column_ == 1 || !d_.landscape);
    }

    PrintRunContext& run_;
    ReportCanvas& canvas_;
    const DirectoryChoices& d_;
    int format_;
    DirectoryNameStyle style_;
    int pageCounter_ = 1;
    int column_ = 1;
    double centre_ = 0;
    double rightEdge_ = 0;
    QStringList problems_;
};

void DirectoryRun::setTabs()
{
    const double left = d_.marginLeft;
    // A cell never reaches into the next column or over the right margin; the second stop, where
    // the lines under the name go, has the rest of the column.
    const double right = DirectoryColumnSize(d_.landscape, d_.columns).width - d_.marginRight;
    const auto cell = [&](double at, double width, Justify justify = Justify::Left) {
        canvas_.addTab(TabStop::at(at, std::max(0.1, std::min(width, right - at)), justify));
    };
    canvas_.clearTabs();
    switch (format_) {
    case A:
        cell(left, d_.tabSpaceA);
        cell(left + d_.tabSpaceA, right);
        break;
    case C:
        cell(left, 3);
        cell(left + d_.tabSpaceC, right);
        cell(left + 2.9, 1.25, Justify::Right);
        break;
    default:
        cell(left, 3);
        cell(left + d_.tabSpaceB, right);
        break;
    }
}

void DirectoryRun::print()
{
    problems_.clear();
    canvas_.setMargins(d_.marginTop, d_.marginBottom, d_.marginLeft, d_.marginRight);
    canvas_.setSectionBottom(pageBottom() - d_.marginBottom);
    if (d_.landscape) {
        centre_ = 2.75;
        rightEdge_ = d_.marginLeft + 4.15;
    } else if (d_.columns == 1) {
        centre_ = d_.marginLeft + 2.07;
        rightEdge_ = 5.5 - d_.marginLeft;
    } else {
        centre_ = 4.25;
        rightEdge_ = 8.0;
    }
    canvas_.clearTabs();
    // A landscape sheet folds into two pages: the headline and its date belong to the first.
    run_.PrintFirstHeadline(d_.landscape ? rightEdge_ : 8.0);
    setTabs();
    canvas_.home();
    if (!run_.headline.isEmpty()) {
        canvas_.println();
        canvas_.println();
    }
    pageCounter_ = 1;
    column_ = 1;

    const QString defaultAreaCode = GlobalPreferences.DefaultAreaCode();
    const bool upperAddress = run_.choices().caseMode == PrintCaseMode::NameAndAddressUpper;
    const bool withPhones = format_ == B || format_ == BWithPictures;
    QSet<qint32> printed;
    QString letter;
    run_.First();
    if (run_.Continues())
        letter = run_.RowText(QStringLiteral("Family Name")).left(1);
    while (run_.Continues()) {
        const qint32 familyId = run_.RowInt(QStringLiteral("Family ID Num"));
        // A family is one entry, however many of its rows the selection holds; two households of
        // one family name are two entries.
        if (printed.contains(familyId) || !run_.NamePassesFilters()) {
            run_.RowScanned(40);
            run_.Next();
            continue;
        }
        printed.insert(familyId);
        const QString familyName = run_.RowText(QStringLiteral("Family Name"));
        run_.CountName();
        const DirectoryFamily f = GatherDirectoryFamily(readPeople(run_.connection(), familyId), style_, d_, withPhones,
                                                        run_.choices().areaCodeMode, defaultAreaCode);
        const DirectoryHousehold h = readHousehold(run_.connection(), familyId, d_.overridePhones, upperAddress);

        // Letters are compared as the name order sorts them, without regard to case.
        const QString first = familyName.left(1);
        if (first.compare(letter, Qt::CaseInsensitive) != 0) {
            letter = first;
            if (d_.newPagePerLetter)
                newLetter();
        }
        const QStringList lines = entryLines(f, h, familyName);
        const std::optional<QString> picture = format_ == BWithPictures ? pictureOf(h) : std::nullopt;
        printEntry(lines, picture);
        run_.RowScanned(40);
        run_.Next();
    }
    if (column_ == 2 && !d_.landscape)
        canvas_.setOriginX(0);
    printPageNumber();
    run_.ProgressToEnd();
    if (!problems_.isEmpty())
        PrintDirectoryProblemNotes(canvas_, problems_);
    run_.DirectoryProblemFamilies = problems_;
}

QStringList DirectoryRun::wrapped(const QString& text, double width)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    for (const QString& paragraph : text.split(breaks)) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && canvas_.textWidth(longer) > width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

QStringList DirectoryRun::dependantLines(const DirectoryFamily& f)
{
    QStringList lines;
    for (const DirectoryDependant& d : f.Dependants) {
        const QString text = DependantEntryText(f, d);
        if (d_.dependantsOnOneLine && !lines.isEmpty()) {
            // Dependants share a line while they fit its cell; a name is never split.
            const QString longer = lines.last() + QStringLiteral(", ") + text;
            if (canvas_.textWidth(longer) <= dependantWidth()) {
                lines.last() = longer;
                continue;
            }
            lines.last() += QLatin1Char(',');
        }
        if (lines.size() < DirectoryFamily::MaxDependants)
            lines << text;
    }
    return lines;
}

QStringList DirectoryRun::entryLines(const DirectoryFamily& f, const DirectoryHousehold& h, const QString& familyName)
{
    const QString name = DirectoryNameLine(f, style_, familyName);
    if (NameFormOf(f) == DirectoryNameForm::None)
        problems_ << familyName;
    const SplitPhone home = SplitHomePhone(h.homePhone, run_.choices().areaCodeMode, GlobalPreferences.DefaultAreaCode());

    // What goes under the name at the second stop.
    // Texts too wide for their cell continue on the next line.
    QStringList below = dependantLines(f);
    if (format_ != NamesOnly) {
        for (const QString& line : h.addressLines)
            below << wrapped(line, belowWidth());
        if (!h.international.isEmpty())
            below << wrapped(h.international, belowWidth());
        if (d_.includeEMail) {
            const auto email = [&](const QString& first, const QString& address) {
                if (!address.isEmpty())
                    below << wrapped(first + QStringLiteral("'s e-mail: ") + address, belowWidth());
            };
            email(f.HeadFirst, f.HeadEMail);
            email(f.SpouseFirst, f.SpouseEMail);
            for (const DirectoryDependant& d : f.Dependants)
                email(d.first, d.email);
        }
    }
    const QString tab = QStringLiteral("\t");
    const QString twoTabs = QStringLiteral("\t\t");
    QStringList lines;
    switch (format_) {
    case A:
        lines << tab + home.number + tab + name;
        if (below.isEmpty() && !home.prefix.isEmpty())
            below << QString();
        for (int i = 0; i < below.size(); ++i)
            lines << (i == 0 ? tab + home.prefix.trimmed() + tab : twoTabs) + below.at(i);
        break;
    case C: {
        // A name that would run into the phone leaves the phone the line below it.
        const QString phone = home.prefix + home.number;
        const double room = canvas_.tabLeft(2) + canvas_.tab(2).width - canvas_.tabLeft(0);
        const bool apart = !phone.isEmpty() && canvas_.textWidth(name) + canvas_.textWidth(phone) + PhoneGap > room;
        lines << tab + name + (apart ? QString() : twoTabs + phone);
        if (apart)
            lines << QStringLiteral("\t\t\t") + phone;
        for (const QString& line : below)
            lines << twoTabs + line;
        break;
    }
    default: {
        // "Names only" keeps the home phone printed before the name; the lines after it go.
        const bool homeLine = !home.number.isEmpty();
        if (homeLine && d_.homePhoneFirst)
            lines << tab + home.prefix + home.number;
        lines << tab + name;
        for (const QString& line : below)
            lines << twoTabs + line;
        if (format_ == NamesOnly)
            break;
        if (homeLine && !d_.homePhoneFirst)
            lines << twoTabs + home.prefix + home.number;
        static const char* const kinds[] = {"'s work)", "'s fax)", "'s cell)", "'s pager)", "'s other ph)"};
        for (int i = 0; i < 5; ++i)
            for (int person = 0; person < 2; ++person) {
                const size_t at = size_t(i + 5 * person);
                if (!f.Phones[at].isEmpty())
                    lines << twoTabs + f.PhonePrefixes[at] + f.Phones[at] + QStringLiteral(" (")
                                 + (person == 0 ? f.HeadFirst : f.SpouseFirst) + QLatin1String(kinds[i]);
            }
        break;
    }
    }
    return lines;
}

std::optional<QString> DirectoryRun::pictureOf(const DirectoryHousehold& h) const
{
    if (h.picFile.isEmpty())
        return std::nullopt;
    const std::optional<QString> path = PictureFilePath(QString(PicturesFolder), h.picFile);
    if (!path || !QFileInfo::exists(*path))
        return std::nullopt;  // the entry is printed without its picture
    return path;
}

bool DirectoryRun::atColumnTop() const
{
    const double top = d_.marginTop + (headlineRoom() ? 2 * canvas_.lineHeight() : 0);
    return canvas_.lineTop() <= top + 0.001;
}

void DirectoryRun::printEntry(const QStringList& lines, const std::optional<QString>& picture)
{
    // The blank lines go between entries, never at the top of a column; an entry and its picture
    // stay together in one column, with the line kept for the page number.
    const auto needed = [&] {
        const int gap = atColumnTop() ? 0 : d_.linesBetween;
        return (gap + int(lines.size()) + reserve()) * canvas_.lineHeight() + (picture ? PictureDrop : 0.0);
    };
    if (canvas_.lineTop() + needed() > canvas_.sectionBottom() + 0.001 && !atColumnTop())
        directoryBreak();
    if (!atColumnTop())
        for (int i = 0; i < d_.linesBetween; ++i)
            canvas_.newLine();
    if (picture) {
        const double top = canvas_.lineTop();
        canvas_.drawPicture(*picture, d_.marginLeft, top, d_.marginLeft + PictureWidth, top + PictureHeight,
                            qel::report::PictureFit::KeepAspect);
        canvas_.moveDown(PictureDrop);
    }
    for (const QString& line : lines)
        canvas_.println(line);
}

void DirectoryRun::printPageNumber()
{
    const int placement = pageCounter_ % 2 == 1 ? d_.oddPageNumber : d_.evenPageNumber;
    if (placement != 0) {
        const double lineTop = canvas_.lineTop();
        canvas_.setY(pageBottom() - d_.marginBottom);
        const QString number = QString::number(pageCounter_);
        if (placement == 1)
            canvas_.printLeft(d_.marginLeft, number);
        else if (placement == 2)
            canvas_.printCenter(centre_, number);
        else
            canvas_.printRight(rightEdge_, number);
        canvas_.setLineTop(lineTop);
    }
    ++pageCounter_;
}

void DirectoryRun::newDirectoryPage()
{
    if (column_ == 2 && !d_.landscape)
        canvas_.setOriginX(0);
    printPageNumber();
    canvas_.newPage();
    ++run_.PageNumber;
    column_ = 1;
    canvas_.setLineTop(d_.marginTop);
    canvas_.setX(canvas_.sectionLeft());
}

void DirectoryRun::toColumnTwo()
{
    if (d_.landscape)
        printPageNumber();
    canvas_.setOriginX(d_.landscape ? 5.5 : 4.25);
    column_ = 2;
    canvas_.setLineTop(d_.marginTop);
    canvas_.setX(canvas_.sectionLeft());
    if (headlineRoom()) {
        canvas_.newLine();
        canvas_.newLine();
    }
}

void DirectoryRun::directoryBreak()
{
    if (d_.columns == 2 && column_ == 1)
        toColumnTwo();
    else
        newDirectoryPage();
}

void DirectoryRun::newLetter()
{
    // Nothing printed yet on this page or column: the letter starts here.
    if (!atColumnTop())
        directoryBreak();
}

} // namespace

void PrintDirectoryProblemNotes(ReportCanvas& canvas, const QStringList& families)
{
    canvas.newPage();
    canvas.setLineTop(canvas.topMargin());
    canvas.setX(canvas.sectionLeft());
    const auto lines = [&](std::initializer_list<const char*> texts) {
        for (const char* text : texts)
            canvas.printLeft(canvas.sectionLeft(), QString::fromLatin1(text)), canvas.newLine();
    };
    const auto roomFor = [&](int count) {
        if (canvas.linesLeft() <= count) {
            canvas.newPage();
            canvas.setLineTop(canvas.topMargin());
        }
    };
    canvas.setBold(true);
    lines({"Following is a list of families that need to be edited before printing your final directory:"});
    canvas.setBold(false);
    canvas.newLine();
    for (const QString& family : families) {
        roomFor(1);
        canvas.printLeft(canvas.sectionLeft(), family);
        canvas.newLine();
    }
    canvas.newLine();
    roomFor(3);
    lines({"These families were flagged because QEL could not determine how to create",
           "the appropriate family name line in the directory for this family. Generally this",
           "is caused because one or more of the following is true:"});
    canvas.newLine();
    roomFor(10);
    lines({"1  The family is marked to be included in the directory, but no individuals are.",
           "2  There is a husband with no wife, or a wife with no husband.",
           "3  There is a husband/wife AND a single adult and/or single parent.",
           "4  There is more than one single adult/parent.",
           "5  There is a minor child marked to be included but no adults are.",
           "6  There is a minor child with no adult-level person in the family. In such",
           "     cases, we suggest you mark the child as Independent Minor."});
    canvas.newLine();
    roomFor(10);
    canvas.setBold(true);
    lines({"If there are missing names in the adult name line..."});
    canvas.setBold(false);
    canvas.newLine();
    lines({"If you find some names missing in the adult name line, generally it is because",
           "there are two single adults or single parents (or a combination of the two). It",
           "might also be because there is a Partner and a single adult and/or parent.",
           "You should have only ONE single adult or single parent in a family unit, and",
           "never have a single adult/parent with a husband/wife or partner. Or, it might",
           "be that one or more names in the family were not marked to be included."});
    canvas.newLine();
    lines({"If you cannot trace down all problems with your directory listing by eliminating",
           "each of the above as causes, please contact us for additional help."});
}

void PrintChurchDirectory(PrintRunContext& run)
{
    DirectoryRun(run).print();
}

DirectoryColumnPaper DirectoryColumnSize(bool landscape, int columns)
{
    if (landscape)
        return {5.5, 8.5};
    return {columns == 2 ? 4.25 : 8.5, 11.0};
}
