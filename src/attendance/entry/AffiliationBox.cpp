/*
 * Fills and reads the attendance windows' affiliation combo box, blocking its signals during each
 * change so that handlers never see the in-between states.
 */
#include "attendance/entry/AffiliationBox.h"

#include "core/ProgramState.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace qel::attendance {

void FillAffiliationBox(QComboBox& box)
{
    const QSignalBlocker quiet(box);
    box.clear();
    box.addItems(qel::core::Program().AffiliationPickList);
}

void ShowNoAffiliation(QComboBox& box)
{
    const QSignalBlocker quiet(box);
    box.setCurrentIndex(-1);
    box.setEditText(QString());
}

void ShowRememberedAffiliation(QComboBox& box)
{
    ShowNoAffiliation(box);
    const int index = qel::core::Program().AffiliationChoiceIndex;
    // A remembered index of -1, or one past the end of a shorter list, leaves the box empty, which
    // stands for "No Selection".
    if (index >= 0 && index < box.count()) {
        const QSignalBlocker quiet(box);
        box.setCurrentIndex(index);
    }
}

std::optional<QString> ChosenAffiliation(const QComboBox& box)
{
    const QString text = box.currentText().trimmed();
    // MatchFixedString ignores case, so typing "north" matches the item "North", but the trimmed
    // typed text is what gets returned.
    if (text.isEmpty() || box.findText(text, Qt::MatchFixedString) < 0)
        return std::nullopt;
    return text;
}

} // namespace qel::attendance
