/*
 * Creates a history drop-down whose entries are kept in one section of the history-lists file in
 * the program's system folder, with mruCount recent entries and sorting as the caller asks.
 */
#include "widgets/HistoryBox.h"

#include "core/ProgramState.h"
#include "core/FileInFolder.h"
#include "platform/ui/HistoryLists.h"
#include "platform/ui/NamedWidget.h"

#include <QCompleter>

namespace qel::widgets {

using namespace qel::core;

qel::ui::HistoryComboBox* HistoryBox(QWidget* parent, const QString& name, const QString& section, bool sorted,
                                     int mruCount)
{
    auto* box = new qel::ui::HistoryComboBox(parent);
    box->setObjectName(name);
    // Width follows five characters, not the longest entry, so long entries do not widen the
    // window.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(5);
    box->completer()->setCaseSensitivity(Qt::CaseSensitive);
    box->setHistoryFile(FileInFolder(Program().SystemDir.str(), qel::ui::HistoryListsFileName), section);
    box->setMruCount(mruCount);
    box->setSorted(sorted);
    box->setHistoryEnabled(true);
    return box;
}

} // namespace qel::widgets
