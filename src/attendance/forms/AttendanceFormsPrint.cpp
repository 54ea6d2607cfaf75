/*
 * Lays out the attendance forms on a ReportCanvas from the choices and hooks the window hands in.
 * PrintAttendanceForms builds one FormsPrinter for a single print. Its run sets the font, margins
 * and tabs, prints the headline unless lists go class by class, and sets up either the roll-book
 * grid or the two-column sign-in sheet. It then prints one list, every class of the SS pick list,
 * or the classes chosen. Each list walks a Dataset through printNames, which asks keepGoing before
 * every row. The page number, the shading row count and the going flag carry across all lists of
 * one print.
 */
#include "attendance/forms/AttendanceFormsPrint.h"

#include "core/BarCodeIdText.h"
#include "core/ProgramState.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Dataset.h"
#include "platform/report/ReportCanvas.h"

using qel::report::BoxLine;
using qel::report::Justify;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace qel::attendance {

using qel::core::schema::IndivIdField;

namespace {

const QString FontName = QStringLiteral("Times New Roman");
constexpr double FontSize = 12;
// HeadlineTop lies above TopMargin, so a headline prints inside the top margin and the body starts
// below it.
constexpr double HeadlineTop = 0.5;
constexpr double TopMargin = 1.0;
constexpr double SideMargin = 0.5;
constexpr double BottomMargin = 0.5;
constexpr int NameWidth = 40;
constexpr int SignInNameWidth = 49;
constexpr int RollNameWidth = 41;
constexpr int ClassWidth = 20;
// ProgressStep makes printNames report progress at rows 0, 20, 40 and so on, not at every row.
constexpr int BarCodeDigits = 4;
constexpr int ProgressStep = 20;

class FormsPrinter {
public:
    // The canvas, choices and hooks are held by reference and must outlive run. byClass_ is true
    // for the every-class group or whenever several classes were chosen.
    FormsPrinter(ReportCanvas& canvas, const AttendanceFormsChoices& choices, const AttendanceFormsHooks& hooks)
        : c_(canvas)
        , ch_(choices)
        , hooks_(hooks)
        , rollBook_(choices.kind == AttendanceFormKind::RollBook)
        , byClass_(choices.group == AttendanceGroup::EverySSClass || !choices.classes.isEmpty())
    {
    }

    void run()
    {
        c_.setFont(FontName, FontSize);
        // Tabs are cleared before the set-up methods add theirs, so a canvas used before starts
        // from no tab stops.
        c_.clearTabs();
        c_.setMargins(TopMargin, BottomMargin, SideMargin, SideMargin);
        c_.setLinesPerInch(6);
        c_.home();
        // Lists printed class by class carry a title of their own instead.
        if (!byClass_) {
            // The headline is left out for UserDate1 and UserDate2 even when text is given. The
            // other groups print it only when it is not empty.
            const bool headlined = ch_.group != AttendanceGroup::UserDate1 && ch_.group != AttendanceGroup::UserDate2;
            if (headlined && !ch_.headline.isEmpty())
                boldAtHeadline(ch_.headline);
            // Reset whether or not a headline printed, so the first body line always starts at the
            // top margin.
            c_.setLineTop(TopMargin);
        }
        // Set-up comes after the headline, so a roll book's grid headers print below it.
        if (rollBook_)
            setUpRollBook();
        else
            setUpSignInSheet();
        if (ch_.group == AttendanceGroup::EverySSClass)
            everyClass();
        else if (!ch_.classes.isEmpty())
            severalClasses();
        else
            oneList();
    }

private:
    void setUpSignInSheet()
    {
        // With bar codes, three tab stops follow the bar code; without them, two stops hold the
        // blank to tick and the name. Either way the page has two columns.
        if (ch_.printBarCode) {
            c_.setLeftMargin(0.6);
            c_.useFontLineHeight();
            c_.addTab(TabStop::at(0.6, 1.2));
            c_.addTab(TabStop::following(0.7));
            c_.addTab(TabStop::following(2.85));
            c_.setColumns(2, 0.7);
        } else {
            c_.setLeftMargin(0.75);
            c_.addTab(TabStop::at(0.75, 0.75));
            c_.addTab(TabStop::following(3));
            c_.setColumns(2, 0.85);
        }
        // Starts at the section's left, so the first line goes into the first column.
        c_.setX(c_.sectionLeft());
    }

    void setUpRollBook()
    {
        // The first stop holds the name, then one centred, fully boxed stop per cell. cells_ holds
        // one tab per cell, so a name followed by cells_ draws the empty boxes, e.g. 13 tabs for
        // 13 cells.
        c_.addTab(TabStop::at(0.5, 2.925));
        for (int cell = 0; cell < ch_.cells; ++cell)
            c_.addTab(TabStop::following(0.35, Justify::Center).withBox(BoxLine::All));
        cells_ = QStringLiteral("\t").repeated(ch_.cells);
        headers_ = MakeRollBookHeaders(ch_.startDate, ch_.interval, ch_.cells);
        // Line spacing follows the box size: Small 6, Medium 5, Large 4 lines per inch.
        c_.setLinesPerInch(LinesPerInch(ch_.boxSize));
        // Lists printed by class get their grid headers under each class title in printClass
        // instead.
        if (!byClass_)
            printGridHeaders();
    }

    void boldAtHeadline(const QString& text)
    {
        c_.setLineTop(HeadlineTop);
        c_.setBold(true);
        c_.printLeft(c_.leftMargin(), text);
        c_.setBold(false);
    }

    void printGridHeaders()
    {
        const double size = c_.fontSize();
        // Header lines print smaller: at 7 points when the font is 10, otherwise at 10, so the
        // forms' 12 points give 10. The size is restored afterwards.
        c_.setFontSize(size == 10 ? 7 : 10);
        c_.setTabShade(0);
        c_.println(headers_.months);
        c_.println(headers_.days);
        c_.setFontSize(size);
    }

    // A new page once the current one is full: the headline with its page number and, for roll
    // books, the grid headers again.
    void checkLinesLeft()
    {
        // Runs after every printed line; a new page starts only when not even one line is left.
        if (c_.linesLeft() >= 1)
            return;
        c_.newPage();
        // The section is reset to the page margins, so the next line starts at the top left of the
        // new page.
        c_.setSectionTop(c_.topMargin());
        c_.setSectionLeft(c_.leftMargin());
        c_.setSectionBottom(c_.pageHeight() - BottomMargin);
        ++page_;
        c_.setBold(true);
        // Without a headline, the body of a continuation page starts right at the top margin.
        c_.setLineTop(c_.topMargin());
        if (!ch_.headline.isEmpty()) {
            c_.setLineTop(HeadlineTop);
            // page_ starts at 1, so the first continuation page reads e.g. "Weekly - Page 2".
            c_.printLeft(c_.leftMargin(), ch_.headline + QStringLiteral(" - Page ") + QString::number(page_));
            c_.setLineTop(c_.topMargin());
        }
        if (rollBook_) {
            c_.setTabShade(0);
            printGridHeaders();
        }
        c_.setBold(false);
        c_.setX(c_.sectionLeft());
    }

    void printNameLine(const qel::db::Dataset& row)
    {
        // Fields are read by their column names from the current row of the dataset.
        const auto text = [&row](const char* field) { return row.value(QString::fromLatin1(field)).toString(); };
        const QString name = AttendanceNameLine(text("Last Name"), text("Suffix"), text("Title"), text("Goes By"),
                                                ch_.printTitles, ch_.printSuffix);
        // rows_ counts across all lists and blank rows of a print, so shading keeps alternating:
        // rows 1, 3, 5 are shaded and rows 2, 4 are not.
        ++rows_;
        if (rollBook_) {
            c_.setTabShade(rows_ % 2 == 1 ? ch_.shade : 0);
            c_.println(QLatin1Char('\t') + name.left(RollNameWidth) + cells_);
        } else {
            // Sign-in line: a tab, the blank to tick, another tab, then the name.
            c_.println(QStringLiteral("\t_______\t") + name.left(SignInNameWidth));
        }
        checkLinesLeft();
    }

    // One person: on a sheet with bar codes the code and the name, then a blank line.
    void printPerson(const qel::db::Dataset& row)
    {
        // Roll books ignore printBarCode and always print plain name lines.
        if (rollBook_ || !ch_.printBarCode) {
            printNameLine(row);
            return;
        }
        const qint64 id = row.value(IndivIdField).toLongLong();
        // The bar code goes at the current x and 0.25 above the line, beside the name line printed
        // next.
        c_.printBarcode(c_.x(), c_.y() - 0.25, qel::core::BarCodeIdText(id, BarCodeDigits), qel::report::BarcodeStyle{});
        c_.print(QStringLiteral("\t"));
        printNameLine(row);
        // The extra line gives each bar-code entry room of its own. It is checked again because
        // this line can also fill the page.
        c_.newLine();
        checkLinesLeft();
    }

    // Walks the names while printing is to go on.
    void printNames(qel::db::Dataset& names)
    {
        int row = 0;
        for (names.first(); !names.eof(); names.next()) {
            // Asked before every row. Once it answers false, going_ stops this list and, through
            // printBlankLines and the class loops, every later one.
            going_ = hooks_.keepGoing();
            if (!going_)
                return;
            if (row % ProgressStep == 0)
                hooks_.progress(row);
            printPerson(names);
            ++row;
        }
    }

    void printBlankLines()
    {
        // Blank rows are printed for roll books only, and never after printing was stopped.
        if (!going_ || !rollBook_)
            return;
        for (int line = 0; line < ch_.blankLines; ++line) {
            ++rows_;
            c_.setTabShade(rows_ % 2 == 1 ? ch_.shade : 0);
            c_.println(QStringLiteral("\t\t") + cells_);
            checkLinesLeft();
        }
    }

    void oneList()
    {
        qel::db::Dataset& names = hooks_.names();
        // qMax keeps the range at 1 or more, so an empty dataset still gets a valid range.
        hooks_.progressRange(qMax(1, names.recordCount()));
        hooks_.progress(1);
        printNames(names);
        printBlankLines();
        hooks_.progress(names.recordCount());
    }

    // The names of one class under their title, on a new page after the first class.
    void printClass(const QString& ssClass, qel::db::Dataset& names)
    {
        hooks_.status(QStringLiteral("Printing ") + ssClass);
        // classPrinted_ is set after the first class, so every later class starts on a page of its
        // own.
        if (classPrinted_) {
            c_.newPage();
            c_.setX(c_.sectionLeft());
        }
        // The class title is the headline, a space and the class name; an empty headline leaves a
        // leading space.
        boldAtHeadline(ch_.headline + QLatin1Char(' ') + ssClass);
        c_.setLineTop(c_.topMargin());
        if (rollBook_) {
            c_.setTabShade(0);
            printGridHeaders();
        }
        hooks_.progress(1);
        printNames(names);
    }

    void everyClass()
    {
        for (const QString& ssClass : EveryClassList(qel::core::Program().SSPickList)) {
            // "&Abort printing" stops before the next class.
            if (!going_)
                return;
            // Each class numbers its continuation pages from 2 again.
            page_ = 1;
            // The program's current class is set before the class's names are fetched.
            qel::core::Program().CurrentAttendanceClass = ssClass;
            qel::db::Dataset& names = hooks_.classNames(ssClass);
            // A class without names prints no title and no names.
            if (names.recordCount() > 0)
                printClass(ssClass, names);
            // A class without names still leaves its blank rows, under the class before it.
            printBlankLines();
            classPrinted_ = true;
            // Reports the class's count even when it is zero.
            hooks_.progress(names.recordCount());
        }
    }

    void severalClasses()
    {
        int lastCount = 0;
        for (const QString& chosen : ch_.classes) {
            if (!going_)
                return;
            // Chosen classes are cut to 20 characters, as EveryClassList cuts them, but they are
            // not trimmed.
            const QString ssClass = chosen.left(ClassWidth);
            qel::core::Program().CurrentAttendanceClass = ssClass;
            qel::db::Dataset& names = hooks_.classNames(ssClass);
            // Kept across the loop, so the final progress call reports the last class's count,
            // even a zero one.
            lastCount = names.recordCount();
            if (lastCount == 0)
                continue;
            // Each printed class gets its own progress range.
            hooks_.progressRange(lastCount);
            printClass(ssClass, names);
            printBlankLines();
            classPrinted_ = true;
        }
        hooks_.progress(lastCount);
    }

    ReportCanvas& c_;
    const AttendanceFormsChoices& ch_;
    const AttendanceFormsHooks& hooks_;
    const bool rollBook_;
    const bool byClass_;
    QString cells_;
    RollBookHeaders headers_;
    int page_ = 1;
    int rows_ = 0;
    bool going_ = true;
    bool classPrinted_ = false;
};

} // namespace

QString AttendanceNameLine(const QString& lastName, const QString& suffix, const QString& title, const QString& goesBy,
                           bool withTitle, bool withSuffix)
{
    // Every addition is cut again to 40 characters. For example, "Smith", suffix "Jr", title "Dr."
    // and "Bob" give "Smith Jr, Dr. Bob". The ", " is always added, so an empty "Goes By" leaves
    // "Smith, ".
    QString line = lastName.left(NameWidth);
    const auto add = [&line](const QString& text) { line = (line + text).left(NameWidth); };
    if (withSuffix && !suffix.isEmpty())
        add(QLatin1Char(' ') + suffix);
    add(QStringLiteral(", "));
    if (withTitle && !title.isEmpty())
        add(title + QLatin1Char(' '));
    add(goesBy);
    return line;
}

QStringList EveryClassList(const QStringList& ssClasses)
{
    QStringList classes;
    for (const QString& item : ssClasses) {
        // Each item is checked after trimming and cutting, e.g. "  Adults  " becomes "Adults".
        // Duplicates are kept.
        const QString ssClass = item.trimmed().left(ClassWidth);
        if (!ssClass.isEmpty() && ssClass != QLatin1String("Unknown/Undefined") && ssClass != QLatin1String("No Class"))
            classes << ssClass;
    }
    return classes;
}

void PrintAttendanceForms(ReportCanvas& canvas, const AttendanceFormsChoices& choices, const AttendanceFormsHooks& hooks)
{
    // The printer lives for this one call only, so its page and row state never outlasts a print.
    FormsPrinter(canvas, choices, hooks).run();
}

} // namespace qel::attendance
