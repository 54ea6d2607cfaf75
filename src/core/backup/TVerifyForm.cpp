/*
 * Shows the entry names of a zip archive in a list below its file name, with a Close button that
 * is the window's default. LoadArchive refills the window from scratch on each call; Execute loads
 * and then runs it modally, ignoring whether the read succeeded.
 */
#include "TVerifyForm.h"

#include "platform/ui/ButtonRow.h"
#include "platform/zip/ZipArchive.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::core {

TVerifyForm::TVerifyForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("VerifyForm"));
    setWindowTitle(QStringLiteral("Verify Data Backup"));
    FileNameLabel = new QLabel(this);
    FileNameLabel->setObjectName(QStringLiteral("FileNameLabel"));
    ItemList = new QListWidget(this);
    ItemList->setObjectName(QStringLiteral("ItemList"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FileNameLabel);
    layout->addWidget(ItemList, 1);
    qel::ui::HelpAndCloseRow closeRow =
        qel::ui::closeAloneRow(QStringLiteral("CloseBtn"), qel::ui::FocusedEnter::Presses);
    closeRow.closeDefault = qel::ui::WindowDefault::Yes;
    closeRow.alignment = Qt::AlignRight;
    CloseBtn = qel::ui::addHelpAndClose(*this, *layout, {}, closeRow).close;
    resize(460, 420);
}

bool TVerifyForm::LoadArchive(const QString& fileName)
{
    FileNameLabel->setText(QStringLiteral("Backup file : ") + fileName);
    ItemList->clear();
    QString error;
    QStringList names;
    // Entries read before an error are still listed; the list is sorted case-insensitively, and
    // any error text is added afterwards as the last row, outside the sort.
    for (const qel::zip::ZipEntry& entry : qel::zip::ZipArchive::list(fileName, &error))
        names << entry.name;
    names.sort(Qt::CaseInsensitive);
    ItemList->addItems(names);
    if (!error.isEmpty())
        ItemList->addItem(error);
    return error.isEmpty();
}

void TVerifyForm::Execute(const QString& fileName)
{
    LoadArchive(fileName);
    exec();
}

} // namespace qel::core
