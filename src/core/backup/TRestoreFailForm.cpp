#include "TRestoreFailForm.h"

#include "RefusalText.h"

namespace qel::core {

TRestoreFailForm::TRestoreFailForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RestoreFailForm"));
    BuildRefusalWindow(*this, QStringLiteral("Cannot Restore Data!"), QStringLiteral("Cannot restore data right now!"),
                       {QStringLiteral("Cannot restore because another user on your network is also connected"),
                        QStringLiteral("to QEL right now. Only one user can be running QEL when a Restore is"),
                        QStringLiteral("requested."),
                        QStringLiteral("Try the restore again when there are no other users running QEL.")});
}

} // namespace qel::core
