#pragma once

// The pick-list editor: one list at a time in an array of 300 rows of at most 30 characters. The
// rows after the last non-empty one are not part of the list; empty rows before it are blank items.
// Insert, Delete and Sort work on the program-wide list and refill the rows; Save, Sort and Restore
// defaults write the list to its memo. A list another workstation saved since the rows showed it
// is not changed: the first change of the rows, and a save, show the stored list instead (see
// ShownPickList).

#include "core/picklists/PickLists.h"
#include "core/picklists/ShownPickList.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QMenu;
class QPushButton;
class QTableWidget;

namespace qel::core {

class PickListStore;

class TEditMenusForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TEditMenusForm)

public:
    static constexpr int RowCount = 300;
    static constexpr int ItemWidth = 30;
    // What a row takes when typed into the companion programs' editor.
    static constexpr int CompanionTypedWidth = 20;

    // On the PickLists row of the data module `DM`.
    explicit TEditMenusForm(QWidget* parent = nullptr);
    // On another store (tests, the companions' text files).
    explicit TEditMenusForm(PickListStore& store, QWidget* parent = nullptr);
    ~TEditMenusForm() override;

    // The companion programs' editor: the first fifteen lists only, no "Restore defaults", help
    // topic 464, at most 20 characters typed into a row (a longer item loaded keeps its 30).
    void SetCompanionLists();

    // Edits list `listNumber` (1 to 18) in a modal window; returns when the window closes.
    int Execute(int listNumber);

    // Chooses the list to edit and fills the rows from its program-wide list.
    void SelectList(int listNumber);
    int ListNumber() const { return listNumber_; }

    // Empties the rows and copies the current list into them, each item cut to 30 characters.
    void FillEditor();
    // The list the rows hold: rows 1 to the last non-empty one, each item without the blanks typed
    // before or after it.
    QStringList ListFromEditor() const;
    // True when the rows differ from the list as it was loaded or last saved.
    bool HasUnsavedRows() const;

    // The buttons. Database errors of the saving ones reach the caller.
    void SaveChanges();
    void InsertLine();
    void DeleteLine();
    void SortList();
    void RestoreDefaults();

    // Run when the focus leaves the rows: warns about an apostrophe in the current row and gives the
    // focus back. True when the row is acceptable.
    bool EditorExit();

    // The user-list items of the menu take the user captions (done when the window is shown).
    void UpdateUserMenuCaptions();

    // Closing (Close, Escape, the window's own button) first asks about rows not saved.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TEditMenusForm(std::unique_ptr<PickListStore> owned, PickListStore* store, QWidget* parent);
    std::optional<PickListId> currentList() const;
    // Rebuilds the program-wide list from the rows; false when the rows are all empty.
    bool rebuildFromEditor();
    void focusChanged(QWidget* old, QWidget* now);
    // Takes the text of a row still being typed into the rows.
    void commitOpenRow();
    // Notes the rows and the program-wide list as they are stored now.
    void markSaved();
    // Before a change of the rows (the first one since they were filled or saved) and before every
    // save (`typed`: the rows to be saved): false, the rows showing the list as stored now, when
    // another workstation saved the list since the rows showed it.
    bool mayChange(const std::optional<QStringList>& typed = std::nullopt);
    // Asks whether rows typed but not saved are saved: true when the window may move on (saved or
    // dropped), false on Cancel or when the save failed.
    bool settleUnsavedRows();

    std::unique_ptr<PickListStore> ownedStore_;
    PickListStore& store_;
    int listNumber_ = 0;
    int typedWidth_ = ItemWidth;
    QTableWidget* editor_ = nullptr;
    QMenu* selectMenu_ = nullptr;
    QStringList savedRows_;
    QStringList savedItems_;
    ShownPickList shown_;
};

} // namespace qel::core
