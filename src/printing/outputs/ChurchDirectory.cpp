#include "printing/outputs/ChurchDirectory.h"

#include "printing/outputs/DirectoryFamily.h"
#include "printing/outputs/DirectoryProblemNotes.h"
#include "printing/outputs/DirectoryWalk.h"
#include "printing/outputs/PrintRunContext.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Dataset.h"
#include "platform/report/ReportCanvas.h"

#include <QRegularExpression>

#include <algorithm>

using namespace qel::core;

namespace qel::printing {
using qel::report::Justify;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

using enum DirectoryFormat;

constexpr double PictureDrop = 2.05;
constexpr double DependantLineWidth = 3.0;
constexpr double PhoneGap = 0.15;  // least room between a name and the phone right of it

class DirectoryRun {
public:
    explicit DirectoryRun(PrintRunContext& run)
        : run_(run), canvas_(run.canvas()), d_(run.choices().directory), format_(d_.format),
          style_(DirectoryNameStyleOf(run.choices())), reader_(run.connection())
    {
    }

    void print();

private:
    void setTabs();
    QStringList entryLines(const DirectoryFamily& f, const DirectoryHousehold& h, const QString& familyName);
    QStringList dependantLines(const DirectoryFamily& f);
    QStringList wrapped(const QString& text, double width);
    bool atColumnTop() const;
    void printEntry(const QStringList& lines, const std::optional<QByteArray>& picture);
    void directoryBreak();
    void newLetter();
    void toColumnTwo();
    void newDirectoryPage();
    void printPageNumber();
    // A line kept free at the foot of every page or column for its number.
    int reserve() const
    {
        return d_.oddPageNumber != PageNumberPlace::None || d_.evenPageNumber != PageNumberPlace::None ? 1 : 0;
    }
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
    DirectoryFormat format_;
    DirectoryNameStyle style_;
    DirectoryReader reader_;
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

    const QString defaultAreaCode = Program().GlobalPreferences.DefaultAreaCode();
    const bool upperAddress = run_.choices().caseMode == PrintCaseMode::NameAndAddressUpper;
    const bool withPhones = format_ == B || format_ == BWithPictures;
    std::optional<QString> letter;
    WalkDirectoryFamilies(run_, [&](qint32 familyId, const QString& familyName) {
        const DirectoryFamily f = GatherDirectoryFamily(reader_.people(familyId), style_, d_, withPhones,
                                                        run_.choices().areaCodeMode, defaultAreaCode);
        const DirectoryHousehold h = reader_.household(familyId, d_.overridePhones, upperAddress);

        // Letters are compared as the name order sorts them, without regard to case.
        const QString first = familyName.left(1);
        if (letter && first.compare(*letter, Qt::CaseInsensitive) != 0 && d_.newPagePerLetter)
            newLetter();
        letter = first;
        const QStringList lines = entryLines(f, h, familyName);
        const std::optional<QByteArray> picture = format_ == BWithPictures ? h.picture(canvas_) : std::nullopt;
        printEntry(lines, picture);
    });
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
    QStringList texts;
    for (const DirectoryDependant& d : f.Dependants)
        texts << DependantEntryText(f, d);
    if (!d_.dependantsOnOneLine)
        return texts.mid(0, DirectoryFamily::MaxDependants);
    // Dependants share a line while they fit its cell; a name is never split.
    return JoinNamesByWidth(texts, dependantWidth(), [this](const QString& text) { return canvas_.textWidth(text); });
}

QStringList DirectoryRun::entryLines(const DirectoryFamily& f, const DirectoryHousehold& h, const QString& familyName)
{
    const QString name = DirectoryNameLine(f, style_, familyName);
    if (NameFormOf(f) == DirectoryNameForm::None)
        problems_ << familyName;
    const SplitPhone home = SplitHomePhone(h.homePhone, run_.choices().areaCodeMode, Program().GlobalPreferences.DefaultAreaCode());

    // What goes under the name at the second stop.
    // Texts too wide for their cell continue on the next line.
    QStringList below = dependantLines(f);
    if (format_ != NamesOnly) {
        for (const QString& line : h.addressLines())
            below << wrapped(line, belowWidth());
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
    case A: {
        // The phone column holds the number, then its area code; a number wider than the column
        // (one written in the international form) goes on over the lines below, clear of the name.
        QStringList phone = home.number.isEmpty() ? QStringList{QString()} : wrapped(home.number, canvas_.tab(0).width - PhoneGap);
        if (!home.prefix.isEmpty())
            phone << home.prefix.trimmed();
        const QStringList beside = QStringList{name} + below;
        for (qsizetype i = 0; i < std::max(phone.size(), beside.size()); ++i)
            lines << tab + phone.value(i) + tab + beside.value(i);
        break;
    }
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

bool DirectoryRun::atColumnTop() const
{
    const double top = d_.marginTop + (headlineRoom() ? 2 * canvas_.lineHeight() : 0);
    return canvas_.lineTop() <= top + 0.001;
}

void DirectoryRun::printEntry(const QStringList& lines, const std::optional<QByteArray>& picture)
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
        canvas_.drawPicture(*picture, d_.marginLeft, top, d_.marginLeft + DirectoryPictureWidth, top + DirectoryPictureHeight,
                            qel::report::PictureFit::KeepAspect);
        canvas_.moveDown(PictureDrop);
    }
    for (const QString& line : lines)
        canvas_.println(line);
}

void DirectoryRun::printPageNumber()
{
    const PageNumberPlace placement = pageCounter_ % 2 == 1 ? d_.oddPageNumber : d_.evenPageNumber;
    PrintDirectoryPageNumber(canvas_, pageCounter_, placement,
                             {pageBottom() - d_.marginBottom, d_.marginLeft, centre_, rightEdge_});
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

void PrintChurchDirectory(PrintRunContext& run)
{
    DirectoryRun(run).print();
}

void PrintDirectoryPageNumber(ReportCanvas& canvas, int number, PageNumberPlace placement, const DirectoryPageFoot& foot)
{
    if (placement == PageNumberPlace::None)
        return;
    const double lineTop = canvas.lineTop();
    canvas.setY(foot.baseline);
    const QString text = QString::number(number);
    if (placement == PageNumberPlace::FlushLeft)
        canvas.printLeft(foot.left, text);
    else if (placement == PageNumberPlace::Centred)
        canvas.printCenter(foot.centre, text);
    else
        canvas.printRight(foot.right, text);
    canvas.setLineTop(lineTop);
}

DirectoryColumnPaper DirectoryColumnSize(bool landscape, int columns)
{
    if (landscape)
        return {5.5, 8.5};
    return {columns == 2 ? 4.25 : 8.5, 11.0};
}

} // namespace qel::printing
