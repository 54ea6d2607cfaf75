/*
 * An editable combo whose accepted texts form a most-recent-first list, cut to maxEntries_ and
 * saved through HistoryLists when history is on and a file is set. Every change to the list or to
 * its options ends in fillDropDown, which rebuilds the items and keeps the text being typed. The
 * file is read when history is switched on, or when the file is changed while history is on.
 */
#include "platform/ui/HistoryComboBox.h"

#include "platform/ui/HistoryLists.h"
#include "platform/ui/WholeValueClick.h"

#include <QLineEdit>

#include <algorithm>

namespace qel::ui {

HistoryComboBox::HistoryComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    // NoInsert stops Qt from adding items on Enter; rememberCurrentText orders the history
    // instead.
    setInsertPolicy(QComboBox::NoInsert);
    selectWholeValueOnClick(*lineEdit());
    connect(lineEdit(), &QLineEdit::editingFinished, this, &HistoryComboBox::rememberCurrentText);
}

void HistoryComboBox::setHistoryFile(const QString& filePath, const QString& section)
{
    filePath_ = filePath;
    section_ = section;
    if (enabled_)
        reloadHistory();
}

void HistoryComboBox::setMruCount(int count)
{
    // A negative count is treated as 0, which shows no recent block.
    mruCount_ = std::max(0, count);
    fillDropDown();
}

void HistoryComboBox::setMaxEntries(int count)
{
    maxEntries_ = std::max(0, count);
    if (maxEntries_ > 0 && history_.size() > maxEntries_)
        history_.resize(maxEntries_);
    fillDropDown();
}

void HistoryComboBox::setSorted(bool sorted)
{
    sorted_ = sorted;
    fillDropDown();
}

void HistoryComboBox::setHistoryEnabled(bool enabled)
{
    enabled_ = enabled;
    if (enabled_)
        reloadHistory();
}

void HistoryComboBox::reloadHistory()
{
    // An empty path gives an empty history without reading anything.
    history_ = filePath_.isEmpty() ? QStringList() : HistoryLists(filePath_).read(section_);
    if (maxEntries_ > 0 && history_.size() > maxEntries_)
        history_.resize(maxEntries_);
    fillDropDown();
}

bool HistoryComboBox::setHistoryItems(const QStringList& entries)
{
    history_ = entries;
    if (maxEntries_ > 0 && history_.size() > maxEntries_)
        history_.resize(maxEntries_);
    fillDropDown();
    // The new list is kept and shown even when the save fails; the result only reports the write.
    return save();
}

void HistoryComboBox::rememberCurrentText()
{
    if (!enabled_)
        return;
    const QString text = currentText();
    // Blank texts are never stored, but a stored text keeps its surrounding blanks.
    if (text.trimmed().isEmpty())
        return;
    // When the text is already first, nothing changes and nothing is written.
    if (!history_.isEmpty() && history_.first() == text)
        return;
    // Removing the text and then prepending it keeps each text once: [b, a, c] with a entered
    // gives [a, b, c].
    history_.removeAll(text);
    history_.prepend(text);
    if (maxEntries_ > 0 && history_.size() > maxEntries_)
        history_.resize(maxEntries_);
    fillDropDown();
    save();
}

void HistoryComboBox::fillDropDown()
{
    // The text is taken first because clear() empties the edit field.
    const QString text = currentText();
    QStringList all = history_;
    if (sorted_)
        std::stable_sort(all.begin(), all.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });

    // Signals are blocked so that clearing and refilling send no index or text changes to
    // listeners.
    const QSignalBlocker blocker(this);
    clear();
    // The recent block appears only when the history is longer than mruCount. With mruCount 2 and
    // five entries, the list is two items, a separator, then all five.
    if (mruCount_ > 0 && history_.size() > mruCount_) {
        addItems(history_.first(mruCount_));
        insertSeparator(count());
    }
    addItems(all);
    // No item is selected, so the field shows the saved text rather than the first entry.
    setCurrentIndex(-1);
    setEditText(text);
}

bool HistoryComboBox::save() const
{
    // With history off or no file set, saving counts as a success and nothing is written.
    if (!enabled_ || filePath_.isEmpty())
        return true;
    return HistoryLists(filePath_).write(section_, history_);
}

} // namespace qel::ui
