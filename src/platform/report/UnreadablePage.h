#pragma once

#include <QString>

#include <stdexcept>

namespace qel::report {

// A page of a long preview that its page file would not give back (a disk error, the file cut
// short), thrown by ReportDocument::items(): what was asked of that page is refused, never done
// with a blank page in its place. A paged output (printer, PDF) stops with a failure naming the
// page; the preview says so on the page.
class UnreadablePage : public std::runtime_error {
public:
    explicit UnreadablePage(int pageIndex);
    int pageIndex() const { return pageIndex_; }
    // What the user is told, naming the page.
    QString message() const { return QString::fromUtf8(what()); }

private:
    int pageIndex_;
};

} // namespace qel::report
