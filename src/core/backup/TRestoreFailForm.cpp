/*
 * Builds the restore refusal: three fixed lines, then the lines ConnectedNowLines makes from the
 * connected programs (if any), then the advice to try again, all laid out by BuildRefusalWindow
 * under its title and heading.
 */
#include "TRestoreFailForm.h"

#include "RefusalText.h"

namespace qel::core {

TRestoreFailForm::TRestoreFailForm(const QStringList& connected, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RestoreFailForm"));
    QStringList lines{QStringLiteral("Cannot restore because another user on your network is also connected"),
                      QStringLiteral("to QEL right now. Only one user can be running QEL when a Restore is"),
                      QStringLiteral("requested.")};
    lines << ConnectedNowLines(connected);
    lines << QStringLiteral("Try the restore again when there are no other users running QEL.");
    BuildRefusalWindow(*this, QStringLiteral("Cannot Restore Data!"), QStringLiteral("Cannot restore data right now!"),
                       lines);
}

} // namespace qel::core
