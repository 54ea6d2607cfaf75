/*
 * Adds a right-aligned OK/Cancel row to a dialog. OK closes the dialog as accepted only when its
 * check returns true, and Cancel rejects it.
 */
#include "printing/dialogs/OkCancelRow.h"

#include "platform/ui/NamedWidget.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace qel::printing {

QPushButton* AddOkCancel(QDialog& dialog, QBoxLayout* row, std::function<bool()> ok, const QString& okCaption)
{
    QPushButton* okButton = qel::ui::namedButton(&dialog, QStringLiteral("OKButton"), okCaption);
    okButton->setDefault(true);
    // The dialog is the connection's context, so the captured reference is used only while the
    // dialog exists.
    QObject::connect(okButton, &QPushButton::clicked, &dialog, [&dialog, ok = std::move(ok)] {
        if (ok())
            dialog.accept();
    });
    QPushButton* cancel = qel::ui::namedButton(&dialog, QStringLiteral("CancelButton"), QStringLiteral("Cancel"));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    row->addStretch();
    row->addWidget(okButton);
    row->addWidget(cancel);
    return okButton;
}

} // namespace qel::printing
