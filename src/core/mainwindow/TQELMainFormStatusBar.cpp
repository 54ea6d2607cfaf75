// The main window's status bar: the set in use, the counts of families and names, today's date.

#include "TQELMainForm.h"

#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/config/SetNaming.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/TDM.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/text/ShortDate.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

namespace qel::core {

void TQELMainForm::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("mmStatusPanel"));
    bar->setSizeGripEnabled(false);
    FilePanel = new QLabel(QStringLiteral("No Data Files Installed Yet!"), bar);
    FilePanel->setObjectName(QStringLiteral("FilePanel"));
    CountPanel = new QLabel(bar);
    CountPanel->setObjectName(QStringLiteral("CountPanel"));
    DatePanel = new QLabel(bar);
    DatePanel->setObjectName(QStringLiteral("DatePanel"));
    DatePanel->setAlignment(Qt::AlignCenter);
    // 45 %, 30 % and 15 % of the width.
    bar->addWidget(FilePanel, 45);
    bar->addWidget(CountPanel, 30);
    bar->addWidget(DatePanel, 15);
}

void TQELMainForm::RefreshStatusBar()
{
    if (!QFileInfo::exists(FileInFolder(Program().SystemDir, TConfigurationTable::FileName)))
        return;
    showSetInStatusBar();
    GetNameCount();
    DatePanel->setText(QStringLiteral("Date : ") + qel::text::shortDateText(QDate::currentDate()));
}

void TQELMainForm::showSetInStatusBar()
{
    FilePanel->setText(QStringLiteral("File in Use : ") + NameSetInUse().Line());
}

void TQELMainForm::GetNameCount()
{
    QString counts = QStringLiteral("0/0");
    if (!Program().DataPath.isEmpty() && database_->isOpen()) {
        try {
            counts = QStringLiteral("%1/%2").arg(Program().DM->FamilyCount()).arg(Program().DM->IndividualCount());
        } catch (const qel::db::Error& e) {
            // A count that could not be read is no count of nought: the panel says so.
            qel::db::logError(e);
            counts = QStringLiteral("(not read)");
        }
    }
    CountPanel->setText(QStringLiteral("Families/Names : ") + counts);
}

bool TQELMainForm::event(QEvent* event)
{
    // Other workstations add and delete households and people too: the counts are read again
    // whenever the user comes back to this window, from another program or from a window of this
    // one that has closed.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowUnblocked) && database_->isOpen())
        GetNameCount();
    return QMainWindow::event(event);
}

void TQELMainForm::setStatusPanels(const QString& filePanel, const QString& countPanel)
{
    FilePanel->setText(filePanel);
    CountPanel->setText(countPanel);
}

} // namespace qel::core
