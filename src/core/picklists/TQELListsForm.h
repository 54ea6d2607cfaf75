#pragma once

// The history-list editor. The caller sets the caption, fills `List` with the entries of a history
// drop-down, shows the window modally and, when ListChanged is set afterwards, takes the entries of
// `List` as the new history.

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace qel::core {

class TQELListsForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TQELListsForm)

public:
    static constexpr int EntryWidth = 40;

    explicit TQELListsForm(QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }
    QStringList Entries() const;
    void SetEntries(const QStringList& entries);

    bool ListChanged() const { return listChanged_; }

    // The window's commands, callable without showing it.
    void DeleteSelected();        // the Delete key in the list
    void SaveToList();            // "Save to list"
    void ClearAllItems();         // asks "Are you sure?" first
    void InsertBlankLine();
    void SortItems();
    void MoveEntry(int from, int to); // what dropping a dragged entry does

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* list_ = nullptr;
    QLineEdit* newEntry_ = nullptr;
    QPushButton* saveToList_ = nullptr;
    bool listChanged_ = false;
};

} // namespace qel::core
