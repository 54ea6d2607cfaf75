#include "TBackupFailForm.h"

#include "RefusalText.h"

namespace qel::core {

TBackupFailForm::TBackupFailForm(const QStringList& connected, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BackupFailForm"));
    QStringList lines{
        QStringLiteral("You cannot backup your data at this time because another user is also connected to the"),
        QStringLiteral("QEL right now. Only ONE USER can be working with a given QEL File at the time a"),
        QStringLiteral("backup is made."),
        QStringLiteral("This is because the program needs to be able to temporarily close all QEL data files"),
        QStringLiteral("in order for them to be included in the backup. Since another user on your network is"),
        QStringLiteral("also using QEL, the files cannot be closed and thus a complete backup can't be made.")};
    lines << ConnectedNowLines(connected);
    lines << QStringLiteral("Wait until you're the only one using QEL and then return here to make a backup!");
    BuildRefusalWindow(*this, QStringLiteral("Backup warning!"), QStringLiteral("Warning! Cannot backup data!"), lines);
}

} // namespace qel::core
