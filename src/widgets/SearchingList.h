#pragma once

// A search box over a grid of one table or query, shared by the windows that find a row by typing
// the beginning of a name (name lookups, reassign, quick lists, organizations, archive, interest
// file, attendance entry, gifts, offices, learning, school, pictures).
//
// Every change of the search text is a nearest-key search on the rows' current order with the
// whole text as the value of its first key field: the cursor goes to the first row at or after the
// text in that order; nothing is filtered out. A list of names picks the row the text names, or no
// one (NameRule.h says how a text names a row):
// - a text that names nobody leaves no row highlighted, near where the name would stand, and
//   MatchesNobody() holds until a row is picked or a name is typed: whatever the window does with
//   the chosen row (Enter, its buttons) it then does with no one, and the text stays to be mended.
//   Once Enter acted on no one, or a search was refused, the text is selected, so that the next
//   name typed or scanned replaces it ("Church", then a scanned 22, is 22, not "Church22"); while
//   it is typed it is not, so that "Churc" and "h" still make "Church".
//   The data cursor still stands on a row, so the panes and buttons beside the list that show or
//   act on the current row are named with SetFollowers: disabled and shown empty meanwhile.
// A search or move the data layer refuses (a statement the engine or the group's rights refuse)
// chooses no one in the same way, and says why.
// Where two rows of the list show the same name, the grid shows what tells them apart
// (NamesakeNotes.h).
// The box and the list never disagree: the box names the row chosen, or no one is chosen. A row
// picked in the grid, moved to with a key, or moved to by the window while a row is chosen puts
// its name into the box (selected, so that the next name typed replaces it, and selected again by
// a click into the box). The row chosen is held by its key (its bookmark), never by its name, which
// a namesake shares: when the rows are filtered, put in another order or read again, the cursor
// goes back to it; while the rows leave it out no one is chosen (as for a name of nobody), its name
// staying in the box, and once they hold it again it is chosen again. The text is searched again
// only when it changes. Letters typed in the grid are typed into the box, as a new name.
// In the search box, Page Up and Page Down move the cursor a page, Home, End, Up and Down to the
// first, last, previous and next row, and the caret stays at the end of the text; while the text
// names no one they only scroll the grid, choosing no one. Enter is left to the window's default
// button.

#include "widgets/DatasetGrid.h"
#include "platform/db/Table.h"

#include <QPalette>
#include <QPointer>

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace qel::db {
class Error;
}

namespace qel::widgets {

class SearchingList : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY(SearchingList)

public:
    static constexpr int MaxSearchLength = 40;

    // `caption` is the text above the search box.
    explicit SearchingList(const QString& caption, QWidget* parent = nullptr);
    ~SearchingList() override;

    // The rows the grid shows and the search moves (a table or a query); they must outlive this
    // widget or be replaced.
    void setDataset(qel::db::Dataset& rows, const QStringList& columns);
    qel::db::Dataset* dataset() const { return dataset_; }
    qel::db::Table* table() const { return qobject_cast<qel::db::Table*>(dataset_.data()); }

    QLineEdit* SearchEdit() const { return searchEdit_; }
    DatasetGrid* NamesList() const { return namesList_; }

    // The search of one text (what a change of the search box does).
    void Search(const QString& text);
    // Where a number typed is a person's ID (scanned from a bar code) rather than a name, a text of
    // digits only searches nothing: the list stays where it was, and the ID is no name of nobody.
    void SetDigitsAreIds(bool on) { digitsAreIds_ = on; }
    // No row is offered for choosing: the search text matches no one, or its search failed.
    bool MatchesNobody() const { return matchesNobody_; }
    // The widgets beside the list that show or act on its current row (whole panes may be named):
    // disabled and shown empty (a grid's rows hidden, the texts of boxes and labels not drawn)
    // while no row is chosen. One that was disabled already is left as it is.
    void SetFollowers(const QList<QWidget*>& followers);
    // What a key pressed in the search box does; true when the key was taken.
    bool SearchEditKeyDown(int key);
    // Empties the search text, which searches for the empty text: the cursor goes to the first row.
    void ClearSearch();
    // The row the cursor stands on (the next person after an action on one) is chosen and named
    // in the box, selected: the next Enter acts on that row, the next name typed replaces it.
    void ChooseCursorRow();
    // Focus into the search box with the caret at the end; a name the list wrote there stays
    // selected.
    void FocusSearch();
    // No row is chosen, whatever the text, until one is picked or moved to, a search finds one, or
    // ChooseCursorRow takes the cursor's: for a window whose other finder (an envelope number)
    // has found no one yet.
    void ChooseNobody();
    // What was typed or scanned (`typed`) acted on no one (a scan refused): no one is chosen, and
    // the box holds it again, selected whole, so that a second Enter acts on no one either and the
    // next name typed or scanned replaces it.
    void ActedOnNoOne(const QString& typed);
    // The row chosen, also while the rows leave it out; nothing while no one is chosen otherwise.
    std::optional<qel::db::Bookmark> ChosenRow() const { return chosen_; }
    // Chooses `row` (ChosenRow before the window used the rows for something else) and names it in
    // the box; while the rows leave it out no one is chosen, until they hold it again. Nothing
    // chooses no one.
    void ChooseRow(std::optional<qel::db::Bookmark> row);
    // The chosen row's name as the search box takes it: a person's last name, a comma and the
    // name they go by ("Foster, Sarah"), a household's name; empty while no row is chosen.
    QString ChosenName() const;
    // A write for the chosen row was refused because its person or household is no longer on file
    // (deleted at another workstation): the rows are read again, and `name` (ChosenName before the
    // write) stays in the search box, selected, choosing no one, so that the next Enter or click
    // acts on nobody rather than on the row that took its place, and the next name typed or
    // scanned replaces it. An empty name (a list in an order that is no name's) leaves the text as
    // it is. No one is chosen also where the rows could not be read (that is thrown).
    void ChosenGone(const QString& name);
    // The table of the rows typed for the chosen row (a grid's, asked when needed): a search or a
    // move that would save such a row for someone deleted at another workstation meanwhile gives
    // the row up, since it belongs to no one now, goes on, and then says why the row was not kept.
    void SetRowsOfChosen(std::function<qel::db::Table*()> rows) { rowsOfChosen_ = std::move(rows); }

signals:
    // The search text came to match nobody (true), or a row is offered again (false).
    void matchesNobodyChanged(bool nobody);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* caption_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    DatasetGrid* namesList_ = nullptr;
    QPointer<qel::db::Dataset> dataset_;

    // Lets a row the user picks end MatchesNobody(), and keeps the choice in step with the rows.
    void watchPicks();
    // The row the cursor stands on is the choice.
    void choose();
    // A search or move the data layer refused: no one is chosen, and the user is told why.
    void refuse(const QString& typed, const qel::db::Error& error);
    // Runs a search or move; one refused for a row typed for someone no longer on file is run
    // again without that row, and the refusal said after it. Other refusals are thrown.
    void movingOn(const std::function<void()>& move);
    // The rows were reset (filtered, ordered, re-read): the cursor goes back to the row chosen, or
    // no one is chosen while the rows leave it out.
    void rowsReset();
    // Goes to the row chosen; false, choosing no one meanwhile, while the rows leave it out.
    bool backToChosen();
    // The cursor moved: a chosen row moves with it, and its name into the box; with none chosen
    // no row is highlighted.
    void cursorMoved();
    // The chosen row's name into the box, selected.
    void nameChoice();
    // The box's text selected whole, to be replaced by the next name typed or scanned.
    void selectForReplacing();
    // While the text names no one, a key of the box scrolls the grid alone.
    void scrollOnly(int key);
    // Letters typed in the grid begin a new name in the box; true when `event` was one.
    bool typedInGrid(QEvent* event);
    void showMatch(bool matched);
    void setMatchesNobody(bool nobody);
    void keepFollowersOff(bool nobody);
    // Draws the boxes of `widget` (the widget itself, or those it holds) empty.
    void drawEmpty(QWidget* widget);

    std::function<qel::db::Table*()> rowsOfChosen_;
    bool digitsAreIds_ = false;
    bool matchesNobody_ = false;
    bool searching_ = false;
    // The box's text is replaced whole by what is typed next: a name the list wrote, or a name of
    // nobody that an action or a refusal passed over; not one being typed.
    bool listNamed_ = false;
    QString searchedKey_; // the first key field of the order the box searches (last searched in)
    // The row chosen, while one is; kept while the rows leave it out (MatchesNobody() then holds).
    std::optional<qel::db::Bookmark> chosen_;
    QList<QPointer<QWidget>> followers_;
    // The followers this list disabled.
    QList<QPointer<QWidget>> disabled_;
    // The boxes among them drawn empty, with their own palettes, to be given back.
    struct Blanked {
        QPointer<QWidget> widget;
        std::optional<QPalette> palette; // nothing: the widget had none of its own
    };
    QList<Blanked> emptied_;
};

} // namespace qel::widgets
