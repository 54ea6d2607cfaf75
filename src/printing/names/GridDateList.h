#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace qel::printing {

// The dates of an attendance grid (GridListBox of the print-names window's grid page) with its
// two pickers, its fill and its "*.AGR" files: plain text, one date a line in the workstation's
// short date format. A grid has room for 30 dates; no way of filling the list puts more in it.
class GridDateList {
public:
    static constexpr int MaxDates = 30;
    enum class Interval { Weekly = 0, Daily = 1, Custom = 2 };

    // The pickers start at today.
    GridDateList();

    const QStringList& Dates() const { return dates_; }
    // The list's dates as dates, in the list's order.
    QList<QDate> Values() const;
    QDate FromDate() const { return from_; }
    QDate ToDate() const { return to_; }
    void GridDateFromEditChange(const QDate& date) { from_ = date; }
    void GridDateToEditChange(const QDate& date) { to_ = date; }
    // "Retrieve" while the list was just cleared, "Save" after any other change.
    QString SaveButtonCaption() const { return saveCaption_; }

    // "Custom" empties the list.
    void GridIntervalComboChange(Interval interval);
    // "Fill": the list becomes the first date and every 7th ("Weekly") or every ("Daily") day
    // after it up to the last date, the first date always; "Custom" adds nothing. A range of more
    // than 30 dates gives its first 30 and the message for the user, which says so.
    std::optional<QString> GridFillButtonClick(Interval interval);
    // "Add": the first picker's date, unless the list is full (then the message).
    std::optional<QString> DateAddButtonClick();
    void DateRemoveButtonClick(int row);
    void GridClearButtonClick();

    // What the user is told after a file was written or read.
    struct Notice {
        QString text;
        bool error = true;
    };
    // The list to or from a file; a failure leaves the list as it was. A file of more than 30
    // dates gives its first 30 and the message.
    std::optional<Notice> SaveToFile(const QString& path);
    std::optional<Notice> RetrieveFromFile(const QString& path);
    // "Save"/"Retrieve": asks for the file in the data folder and saves or loads it; a cancelled
    // choice changes nothing. Failures are shown to the user.
    void GridSaveButtonClick();

    // The message when more dates were offered than a grid takes, ending in what was kept.
    static QString TooManyDatesMessage(const QString& kept);

private:
    static QString FirstDatesKept(const char* source, qint64 count);

    QStringList dates_;
    QDate from_;
    QDate to_;
    QString saveCaption_;
};

} // namespace qel::printing
