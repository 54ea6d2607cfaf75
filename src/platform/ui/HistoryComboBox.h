#pragma once

// An editable drop-down that remembers the texts entered into it. Each accepted text (Enter or leaving
// the box) moves to the front of the history, which is kept in one section of a history file
// (HistoryLists). The drop-down shows the `mruCount` most recent entries first, then the whole
// history, sorted when `sorted` is set.

#include <QComboBox>
#include <QString>
#include <QStringList>

namespace qel::ui {

class HistoryComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit HistoryComboBox(QWidget* parent = nullptr);

    // Where the history lives; call before setHistoryEnabled.
    void setHistoryFile(const QString& filePath, const QString& section);
    QString historyFile() const { return filePath_; }
    QString section() const { return section_; }

    // How many of the most recent entries head the drop-down (0: none).
    void setMruCount(int count);
    int mruCount() const { return mruCount_; }
    // The largest number of entries kept (0: no limit); the oldest go first.
    void setMaxEntries(int count);
    int maxEntries() const { return maxEntries_; }
    void setSorted(bool sorted);
    bool isSorted() const { return sorted_; }

    // Switching the history on reads it from its file and fills the drop-down.
    void setHistoryEnabled(bool enabled);
    bool isHistoryEnabled() const { return enabled_; }

    // The entries, most recent first (or in the order the history editor left them).
    QStringList historyItems() const { return history_; }
    // Replaces the history (for example with the entries of the history-list editor), saves it and
    // refills the drop-down. False when the file could not be written; the entries are kept anyway.
    bool setHistoryItems(const QStringList& entries);
    bool clearHistory() { return setHistoryItems({}); }
    // Rereads the history from its file and refills the drop-down.
    void reloadHistory();

    // Takes the current text into the history (what Enter and leaving the box do).
    void rememberCurrentText();

private:
    void fillDropDown();
    bool save() const;

    QString filePath_;
    QString section_;
    int mruCount_ = 0;
    int maxEntries_ = 0;
    bool sorted_ = false;
    bool enabled_ = false;
    QStringList history_;
};

} // namespace qel::ui
