#include "printing/outputs/PictorialDirectory.h"

#include "core/ProgramState.h"
#include "printing/outputs/ChurchDirectory.h"
#include "printing/outputs/DirectoryWalk.h"
#include "printing/outputs/PrintRunContext.h"

#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultColumn.h"
#include "platform/db/Select.h"
#include "platform/report/MemoBuffer.h"
#include "platform/report/ReportCanvas.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

namespace qel::printing {

using qel::report::ReportCanvas;

namespace {

// The picture grid: three cells a row, four rows a page.
constexpr int CellsPerRow = 3;
constexpr int RowsPerPage = 4;
constexpr double GridLeft = 0.69, GridTop = 0.5, CellPitch = 2.45, RowPitch = 2.5, TextDrop = 2.0;
constexpr std::array<double, CellsPerRow> CellCentres{1.8, 4.24, 6.7};
constexpr double CellTextWidth = 2.35;

// The family page: 5.5 by 8.5 inches, its texts 4.375 wide from the left margin.
constexpr double PageWidth = 4.375;
constexpr double PageBottom = 8.0;
constexpr double NumberBaseline = 8.3;  // the page number, centred under the closing rule
constexpr double HeadingGap = 0.08;  // between a wrapped text and the next heading
// The birthday block: its second column and the rule before the anniversary, from the margin.
constexpr double BirthdayColumn = 1.175;
constexpr double BirthdayRule = 2.225;
constexpr double ColumnGap = 0.1;

std::optional<QString> nameDefinition(qel::db::Connection& connection, qint32 familyId)
{
    const QString nameDefinitionField = QStringLiteral("Name Definition");
    qel::db::Select select(connection, QStringLiteral("PictorialDirectoryInfo"));
    const qel::db::CachedQuery found =
        select.column(nameDefinitionField)
            .where(qel::db::Filter::where(qel::core::schema::FamilyIdField, qel::db::Op::Equal, familyId))
            .orderBy(QStringLiteral("Pic Dir Rec Num"))
            .run();
    QSqlQuery& q = *found;
    if (!q.next())
        return std::nullopt;
    const QString text = q.value(qel::db::resultColumn(q, nameDefinitionField)).toString().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QString nameText(const DirectoryFamily& f, const DirectoryNameStyle& style)
{
    switch (NameFormOf(f)) {
    case DirectoryNameForm::Head: return HeadNameText(f, style);
    case DirectoryNameForm::Spouse: return SpouseNameText(f, style);
    case DirectoryNameForm::Couple: return CoupleNameText(f, style);
    case DirectoryNameForm::Separate: return SeparateNamesText(f, style);
    case DirectoryNameForm::None: break;
    }
    return {};
}

QStringList dependantNames(const DirectoryFamily& f)
{
    QStringList names;
    for (const DirectoryDependant& d : f.Dependants)
        names << DependantNameText(f, d);
    return names;
}

// The texts under a picture, centred on `centre`. A line wider than the cell goes on over the
// next, so it never runs into the picture beside it; and the lines take no more height than three
// lines of the run's type, the room the grid leaves above the next row's pictures: more of them
// print in smaller type.
void printCellText(ReportCanvas& canvas, const QStringList& lines, double centre)
{
    constexpr int RoomInLines = 3;
    constexpr double SmallestSize = 7;
    const double size = canvas.fontSize();
    const double room = RoomInLines * canvas.lineHeight() + 0.02;  // type sizes do not scale line heights exactly
    const auto wrapped = [&] {
        std::vector<qel::report::MemoBuffer> texts;
        int count = 0;
        for (const QString& line : lines) {
            texts.emplace_back(line, centre - CellTextWidth / 2, centre + CellTextWidth / 2);
            texts.back().setJustify(qel::report::Justify::Center);
            count += canvas.memoLinesLeft(texts.back());
        }
        return std::pair(std::move(texts), count);
    };
    auto [texts, count] = wrapped();
    while (count * canvas.lineHeight() > room && canvas.fontSize() > SmallestSize) {
        canvas.setFontSize(canvas.fontSize() - 1);
        std::tie(texts, count) = wrapped();
    }
    for (qel::report::MemoBuffer& text : texts)
        canvas.printMemo(text);
    canvas.setFontSize(size);
}

void pictorialDirectory(PrintRunContext& run)
{
    ReportCanvas& canvas = run.canvas();
    const DirectoryChoices& d = run.choices().directory;
    const DirectoryNameStyle style = DirectoryNameStyleOf(run.choices());
    DirectoryReader reader(run.connection());
    const bool upperAddress = run.choices().caseMode == PrintCaseMode::NameAndAddressUpper;
    const QString defaultAreaCode = qel::core::Program().GlobalPreferences.DefaultAreaCode();
    const auto measure = [&canvas](const QString& text) { return canvas.textWidth(text); };

    // The headline goes in the band above the first row of pictures.
    canvas.setMargins(0.1, 0, 0.5, 0.5);
    canvas.setSectionBottom(canvas.pageHeight());
    canvas.clearTabs();
    run.PrintFirstHeadline();
    int pictures = 0;
    int page = 0;
    WalkDirectoryFamilies(run, [&](qint32 familyId, const QString&) {
        const DirectoryHousehold h = reader.household(familyId, d.overridePhones, upperAddress);
        const std::optional<QByteArray> picture = h.picture(canvas);
        if (!picture) {
            --run.NamesPrinted;  // a household without its picture is not in this directory
            return;
        }
        const PictorialCell cell = PictorialCellOf(pictures++);
        // A page starts only before a picture, so a full last page is not followed by an empty one.
        if (cell.page != page) {
            canvas.newPage();
            page = cell.page;
        }
        canvas.drawPicture(*picture, cell.x, cell.y, cell.x + DirectoryPictureWidth, cell.y + DirectoryPictureHeight,
                           qel::report::PictureFit::KeepAspect);

        QStringList lines;
        if (const std::optional<QString> caption = nameDefinition(run.connection(), familyId)) {
            static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
            lines = caption->split(breaks).mid(0, 2);
        } else {
            const DirectoryFamily f = GatherDirectoryFamily(reader.people(familyId), style, d, false,
                                                            run.choices().areaCodeMode, defaultAreaCode);
            if (const QString names = nameText(f, style); !names.isEmpty())
                lines << names;
            lines << JoinNamesByWidth(dependantNames(f), CellTextWidth, measure);
        }
        if (d.format == DirectoryFormat::PictorialWithPhone) {
            // The household's own home phone, whichever address the directory lists.
            const SplitPhone home = SplitHomePhone(h.mainHomePhone, run.choices().areaCodeMode, defaultAreaCode);
            if (!home.number.isEmpty())
                lines << home.prefix + home.number;
        }
        canvas.setLineTop(cell.textTop);
        printCellText(canvas, lines, cell.centre);
    });
    run.ProgressToEnd();
}

class OneFamilyPages {
public:
    explicit OneFamilyPages(PrintRunContext& run)
        : run_(run), canvas_(run.canvas()), d_(run.choices().directory), style_(DirectoryNameStyleOf(run.choices())),
          // A group that may not read comments gets the pages without directions.
          directions_(!run.lookups().readRefusal(QStringLiteral("FamilyRecords"), QStringLiteral("Family Comments"))),
          reader_(run.connection(), directions_), left_(d_.marginLeft),
          shade_(qel::core::Program().GlobalLocalPreferences.LineShade())
    {
    }

    void print()
    {
        canvas_.setPageSetup(qel::report::PageSetup::fromPaper(*qel::report::findPaperSize(QStringLiteral("Half Letter"))));
        canvas_.setMargins(0.5, 0, left_, 0);
        canvas_.clearTabs();
        run_.ResetNamesPrinted();
        // A page per family: the households, their people and activities are read in a few
        // statements for the whole run rather than several for each page.
        reader_.readAll();
        activities_ = run_.lookups().allDetailItems(PersonLookups::DetailList::Activities);
        WalkDirectoryFamilies(run_, [this](qint32 familyId, const QString&) { page(familyId); });
        run_.ProgressToEnd();
    }

private:
    void page(qint32 familyId);
    // "Printed <month> <year>" in small type on the given baseline.
    void printPrintedMonth(double baseline);
    void heading(double x, double width, const QString& text, const QString& right = {});
    void doubleRule(double y);
    void memo(const QString& text);
    void person(const QString& first, const DirectoryFamily& f, int phoneBase, const QString& email,
                const QString& occupation);
    QString phoneText(const DirectoryFamily& f, size_t at) const
    {
        return f.Phones[at].isEmpty() ? QStringLiteral("n/a") : f.PhonePrefixes[at] + f.Phones[at];
    }

    PrintRunContext& run_;
    ReportCanvas& canvas_;
    const DirectoryChoices& d_;
    DirectoryNameStyle style_;
    bool directions_;
    DirectoryReader reader_;
    double left_;
    int shade_;
    QHash<qint32, QStringList> activities_;  // of everyone, read once for the run
    bool printed_ = false;
};

void OneFamilyPages::printPrintedMonth(double baseline)
{
    const double size = canvas_.fontSize();
    canvas_.setFontSize(8);
    canvas_.setY(baseline);
    const QDate today = run_.choices().today;
    canvas_.printLeft(left_, QStringLiteral("Printed ") + QLocale::c().standaloneMonthName(today.month()) + QLatin1Char(' ')
                                 + QString::number(today.year()));
    canvas_.setFontSize(size);
    canvas_.setY(baseline);
}

void OneFamilyPages::heading(double x, double width, const QString& text, const QString& right)
{
    canvas_.shadeRect(x, canvas_.lineTop(), x + width, canvas_.lineBottom(), shade_);
    canvas_.setBold(true);
    canvas_.printLeft(x + 0.03, text);
    if (!right.isEmpty())
        canvas_.printLeft(left_ + 2.435, right);
    canvas_.setBold(false);
    canvas_.newLine();
    canvas_.moveDown(0.03);
}

void OneFamilyPages::doubleRule(double y)
{
    canvas_.drawLine(left_, y, left_ + PageWidth, y);
    canvas_.drawLine(left_, y + 0.02, left_ + PageWidth, y + 0.02);
}

void OneFamilyPages::memo(const QString& text)
{
    const double size = canvas_.fontSize();
    canvas_.setFontSize(9);
    canvas_.setLinesPerInch(8);
    // Whatever does not fit above the closing rule is left off.
    qel::report::MemoBuffer buffer(text, left_, left_ + PageWidth);
    canvas_.printMemo(buffer, std::max(0, canvas_.linesLeft()));
    canvas_.useFontLineHeight();
    canvas_.setFontSize(size);
}

void OneFamilyPages::person(const QString& first, const DirectoryFamily& f, int phoneBase, const QString& email,
                         const QString& occupation)
{
    constexpr size_t Work = 0, Cell = 2;
    canvas_.setBold(true);
    canvas_.printLeft(left_, first);
    canvas_.setBold(false);
    canvas_.newLine();
    constexpr double NumberAt = 0.795, WorkAt = 1.9, Gap = 0.1;
    const QString cell = phoneText(f, size_t(phoneBase) + Cell);
    canvas_.printLeft(left_, QStringLiteral("Cell Phone:"));
    canvas_.printLeft(left_ + NumberAt, cell);
    // A cell number too long to leave room for the work phone beside it keeps the line to itself.
    if (NumberAt + canvas_.textWidth(cell) > WorkAt - Gap)
        canvas_.newLine();
    canvas_.printLeft(left_ + WorkAt, QStringLiteral("Work Phone: ") + phoneText(f, size_t(phoneBase) + Work));
    canvas_.newLine();
    // A label without its value is left out with its line.
    for (const auto& [label, value] : {std::pair{QStringLiteral("E-Mail:"), &email},
                                       std::pair{QStringLiteral("Occupation:"), &occupation}}) {
        if (value->isEmpty())
            continue;
        canvas_.printLeft(left_, label);
        canvas_.printLeft(left_ + 0.795, *value);
        canvas_.newLine();
    }
    canvas_.moveDown(0.1);
}

void OneFamilyPages::page(qint32 familyId)
{
    const DirectoryFamily f = GatherDirectoryFamily(reader_.people(familyId), style_, d_, true, run_.choices().areaCodeMode,
                                                    qel::core::Program().GlobalPreferences.DefaultAreaCode());
    const DirectoryHousehold h =
        reader_.household(familyId, d_.overridePhones, run_.choices().caseMode == PrintCaseMode::NameAndAddressUpper);
    if (printed_)
        canvas_.newPage();
    printed_ = true;
    canvas_.setSectionBottom(PageBottom - 0.05);
    const double size = canvas_.fontSize();
    const double right = left_ + PageWidth;

    // Head: the month printed and the family's last name on one baseline, then its first names.
    canvas_.home();
    canvas_.setFontSize(14);
    const double baseline = canvas_.y();
    canvas_.setBold(true);
    // A household of a spouse alone is named by her last name.
    canvas_.printRight(right, f.HeadLast.isEmpty() ? f.SpouseLast : f.HeadLast);
    canvas_.setBold(false);
    printPrintedMonth(baseline);
    canvas_.setFontSize(12);
    canvas_.newLine();
    QStringList firsts;
    for (const QString* first : {&f.HeadFirst, &f.SpouseFirst})
        if (!first->isEmpty())
            firsts << *first;
    QString names = firsts.join(QStringLiteral(", "));
    const auto measure = [this](const QString& text) { return canvas_.textWidth(text); };
    const QStringList dependants = JoinNamesByWidth(dependantNames(f), 2.85, measure);
    if (!dependants.isEmpty()) {
        QString line = dependants.first();
        if (line.endsWith(QLatin1Char(',')))
            line.chop(1);
        names += (names.isEmpty() ? QStringLiteral("(") : QStringLiteral(", (")) + line + QLatin1Char(')');
    }
    canvas_.printRight(right, names);
    canvas_.newLine();
    doubleRule(canvas_.lineTop() + 0.02);

    // Address and home phone beside the picture.
    canvas_.setFontSize(11);
    canvas_.setLineTop(1.25);
    const double block = left_ + 2.385;
    const double text = left_ + 2.525;
    heading(block, 1.99, QStringLiteral("ADDRESS"));
    for (const QString& line : h.addressLines()) {
        canvas_.printLeft(text, line);
        canvas_.newLine();
    }
    heading(block, 1.99, QStringLiteral("HOME PHONE NUMBER"));
    const SplitPhone home =
        SplitHomePhone(h.homePhone, run_.choices().areaCodeMode, qel::core::Program().GlobalPreferences.DefaultAreaCode());
    if (home.number.isEmpty()) {
        canvas_.printLeft(text, QStringLiteral("n/a"));
    } else {
        canvas_.printLeft(text, QStringLiteral("Home: ") + home.prefix);
        canvas_.setBold(true);
        canvas_.print(home.number);
        canvas_.setBold(false);
    }
    canvas_.newLine();
    if (const std::optional<QByteArray> picture = h.picture(canvas_))
        canvas_.drawPicture(*picture, left_, 1.05, left_ + DirectoryPictureWidth, 1.05 + DirectoryPictureHeight,
                            qel::report::PictureFit::KeepAspect);

    // Head and spouse.
    canvas_.setLineTop(std::max(3.15, canvas_.lineTop()));
    heading(left_, PageWidth, QStringLiteral("PERSONAL CONTACT & WORK INFORMATION"));
    if (!f.HeadFirst.isEmpty())
        person(f.HeadFirst, f, 0, f.HeadEMail, f.HeadOccupation);
    if (!f.SpouseFirst.isEmpty())
        person(f.SpouseFirst, f, 5, f.SpouseEMail, f.SpouseOccupation);

    // Birthdays in two columns, the wedding beside them, a rule between.
    heading(left_, PageWidth, QStringLiteral("BIRTHDAYS"), QStringLiteral("ANNIVERSARY"));
    const double blockTop = canvas_.lineTop();
    const BirthdayColumns birthdays = FamilyPageBirthdays(f, measure);
    const bool wedding = f.HeadAnniversary.isValid();
    const int rows = std::max<int>({int(birthdays.first.size()), int(birthdays.second.size()), wedding ? 1 : 0});
    for (int row = 0; row < rows; ++row) {
        canvas_.printLeft(left_, birthdays.first.value(row));
        canvas_.printLeft(left_ + BirthdayColumn, birthdays.second.value(row));
        if (row == 0 && wedding)
            canvas_.printLeft(left_ + 2.435, NameWithDateText(QStringLiteral("Wedding"), f.HeadAnniversary));
        canvas_.newLine();
    }
    canvas_.moveDown(0.1);
    canvas_.drawLine(left_ + BirthdayRule, blockTop - 0.03, left_ + BirthdayRule, canvas_.lineTop());

    // Interests of the whole household and the way to its home.
    QStringList activities;
    const auto collect = [&](qint32 id) { activities << activities_.value(id); };
    collect(f.HeadID);
    collect(f.SpouseID);
    for (const DirectoryDependant& d : f.Dependants)
        collect(d.id);
    canvas_.moveDown(HeadingGap);
    heading(left_, PageWidth, QStringLiteral("SPECIAL INTERESTS"));
    memo(CollectSpecialInterests(activities));
    if (directions_ && canvas_.linesLeft() > 1) {
        canvas_.moveDown(HeadingGap);
        heading(left_, PageWidth, QStringLiteral("DIRECTIONS TO RESIDENCE FROM CHURCH BUILDING"));
        memo(DirectionsText(h.comments));
    }
    doubleRule(PageBottom);
    canvas_.setFontSize(10);
    PrintDirectoryPageNumber(canvas_, canvas_.pageNumber(), PageNumberPlace::Centred,
                             {NumberBaseline, left_, left_ + PageWidth / 2, left_ + PageWidth});
    canvas_.setFontSize(size);
}

} // namespace

void PrintPictorialDirectory(PrintRunContext& run)
{
    pictorialDirectory(run);
}

void PrintOneFamilyDirectory(PrintRunContext& run)
{
    OneFamilyPages(run).print();
}

PictorialCell PictorialCellOf(int index)
{
    const int perPage = CellsPerRow * RowsPerPage;
    const int onPage = index % perPage;
    const int row = onPage / CellsPerRow;
    const int column = onPage % CellsPerRow;
    const double y = GridTop + row * RowPitch;
    return {index / perPage, GridLeft + column * CellPitch, y, CellCentres[size_t(column)], y + TextDrop};
}

QString NameWithDateText(const QString& name, const QDate& date)
{
    if (!date.isValid())
        return name;
    return name + QStringLiteral("  (") + QString::number(date.month()) + QLatin1Char('/') + QString::number(date.day())
           + QLatin1Char(')');
}

QString CollectSpecialInterests(QStringList activities)
{
    for (QString& item : activities)
        item = item.trimmed();
    activities.removeAll(QString());
    // Alphabetically without regard to case, each once: of spellings that differ only in case the
    // one that sorts first by code.
    std::sort(activities.begin(), activities.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    activities.erase(std::unique(activities.begin(), activities.end(),
                                 [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
                     activities.end());
    return activities.isEmpty() ? QStringLiteral("No special interests indicated.") : activities.join(QStringLiteral(", "));
}

QString DirectionsText(const QString& familyComments)
{
    static const QString marker = QStringLiteral("~DIR~");
    const qsizetype at = familyComments.indexOf(marker);
    return (at < 0 ? familyComments : familyComments.mid(at + marker.size())).trimmed();
}

BirthdayColumns FamilyPageBirthdays(const DirectoryFamily& f, const std::function<double(const QString&)>& measure)
{
    constexpr int ShownDependants = 6;
    QStringList all;
    if (!f.HeadFirst.isEmpty())
        all << NameWithDateText(f.HeadFirst, f.HeadBirth);
    if (!f.SpouseFirst.isEmpty())
        all << NameWithDateText(f.SpouseFirst, f.SpouseBirth);
    for (const DirectoryDependant& d : f.Dependants.mid(0, ShownDependants))
        all << NameWithDateText(d.first, d.birth);
    const qsizetype down = (all.size() + 1) / 2;
    BirthdayColumns columns{all.mid(0, down), all.mid(down)};
    const auto fits = [&](const QStringList& texts, double room) {
        return std::all_of(texts.begin(), texts.end(), [&](const QString& text) { return measure(text) <= room; });
    };
    // A long name would run into the column beside it.
    if (!fits(columns.first, BirthdayColumn - ColumnGap) || !fits(columns.second, BirthdayRule - BirthdayColumn - ColumnGap))
        return {all, {}};
    return columns;
}

} // namespace qel::printing
