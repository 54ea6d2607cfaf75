/*
 * Reports the families whose name line could not be built, followed by a fixed explanation of the
 * usual causes. The report goes either onto a report canvas or into CR LF text for the directory
 * file. Both forms use the same constant lines in the same order. The printed form starts on a
 * fresh page, bolds the two headings and starts another page when too few lines remain for a
 * block.
 */
#include "printing/outputs/DirectoryProblemNotes.h"

#include "platform/report/ReportCanvas.h"

#include <initializer_list>

namespace qel::printing {

using qel::report::ReportCanvas;

namespace {

using Lines = std::initializer_list<const char*>;

constexpr const char* Heading = "Following is a list of families that need to be edited before printing your final directory:";
constexpr Lines Flagged = {"These families were flagged because QEL could not determine how to create",
                           "the appropriate family name line in the directory for this family. Generally this",
                           "is caused because one or more of the following is true:"};
constexpr Lines Causes = {"1  The family is marked to be included in the directory, but no individuals are.",
                          "2  There is a husband with no wife, or a wife with no husband.",
                          "3  There is a husband/wife AND a single adult and/or single parent.",
                          "4  There is more than one single adult/parent.",
                          "5  There is a minor child marked to be included but no adults are.",
                          "6  There is a minor child with no adult-level person in the family. In such",
                          "     cases, we suggest you mark the child as Independent Minor."};
constexpr const char* MissingHeading = "If there are missing names in the adult name line...";
constexpr Lines Missing = {"If you find some names missing in the adult name line, generally it is because",
                           "there are two single adults or single parents (or a combination of the two). It",
                           "might also be because there is a Partner and a single adult and/or parent.",
                           "You should have only ONE single adult or single parent in a family unit, and",
                           "never have a single adult/parent with a husband/wife or partner. Or, it might",
                           "be that one or more names in the family were not marked to be included."};
constexpr Lines Closing = {"If you cannot trace down all problems with your directory listing by eliminating",
                           "each of the above as causes, please contact us for additional help."};

} // namespace

void PrintDirectoryProblemNotes(ReportCanvas& canvas, const QStringList& families)
{
    // The notes always begin on a new page at the top margin, at the section's left edge.
    canvas.newPage();
    canvas.setLineTop(canvas.topMargin());
    canvas.setX(canvas.sectionLeft());
    // Each text goes on its own line at the section's left edge.
    const auto lines = [&](Lines texts) {
        for (const char* text : texts)
            canvas.printLeft(canvas.sectionLeft(), QString::fromLatin1(text)), canvas.newLine();
    };
    // A new page starts when the lines left are at most `count`. Example: with 10 lines left,
    // roomFor(10) moves to a new page.
    const auto roomFor = [&](int count) {
        if (canvas.linesLeft() <= count) {
            canvas.newPage();
            canvas.setLineTop(canvas.topMargin());
        }
    };
    canvas.setBold(true);
    lines({Heading});
    canvas.setBold(false);
    canvas.newLine();
    for (const QString& family : families) {
        // Checked before each family name, so a long list runs over as many pages as it needs.
        roomFor(1);
        canvas.printLeft(canvas.sectionLeft(), family);
        canvas.newLine();
    }
    canvas.newLine();
    roomFor(3);
    lines(Flagged);
    canvas.newLine();
    // One check covers the list of causes; the missing-names lines after it and the closing lines
    // print without another check.
    roomFor(10);
    lines(Causes);
    canvas.newLine();
    roomFor(10);
    canvas.setBold(true);
    lines({MissingHeading});
    canvas.setBold(false);
    canvas.newLine();
    lines(Missing);
    canvas.newLine();
    lines(Closing);
}

QString WriteDirectoryProblemNotes(const QStringList& families)
{
    const QString end = QStringLiteral("\r\n");
    // Two empty lines, the heading, then one empty line before the family names; the file form has
    // no bold.
    QString text = end + end + QLatin1String(Heading) + end + end;
    for (const QString& family : families)
        text += family + end;
    const auto lines = [&](Lines texts) {
        // Each block opens with an empty line, which matches the canvas's newLine calls between
        // blocks.
        text += end;
        for (const char* line : texts)
            text += QLatin1String(line) + end;
    };
    lines(Flagged);
    lines(Causes);
    lines({MissingHeading});
    lines(Missing);
    lines(Closing);
    return text;
}

} // namespace qel::printing
