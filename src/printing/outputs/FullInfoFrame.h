#pragma once

#include <QString>

#include <functional>

namespace qel::report {
class MemoBuffer;
class ReportCanvas;
}

namespace qel::printing {

class PrintRunContext;

// The frame of the "Full information" printouts of print names and of the interest file: by
// family, each family once at its first row, told apart by its number (two households of one
// name, or one whose members sort apart, are no trouble); by individual, each person. Between
// entries a new page, or empty lines and a new page when too little of the page is left; memo
// blocks that go on across a page break; and whether the user's group may read the comments.
class FullInfoFrame {
public:
    struct Layout {
        bool byFamily = true;
        bool onePerPage = true;
        int linesBetween = 1;  // empty lines after an entry, when not one per page
        int linesForNext = 1;  // fewer whole lines left: the next entry starts a new page
    };

    FullInfoFrame(PrintRunContext& run, const Layout& layout);

    // Walks the selection from its first row; `entry` prints the current row's family or person.
    // The margins and the first headline are the caller's. No totals line.
    void walk(const std::function<void()>& entry);

    // A line, then a new page when no whole line is left.
    void line(const QString& text);
    // The memo from the current line; what does not fit on the page goes on after a page break
    // and an empty line. The text is printed whole, however long.
    void printAcrossPages(qel::report::MemoBuffer& memo);

    // A group without the comments right gets the printout without its comment blocks.
    bool familyCommentsReadable() const { return familyComments_; }
    bool personCommentsReadable() const { return personComments_; }

private:
    PrintRunContext& run_;
    qel::report::ReportCanvas& canvas_;
    const Layout layout_;
    const bool familyComments_;
    const bool personComments_;
};

} // namespace qel::printing
