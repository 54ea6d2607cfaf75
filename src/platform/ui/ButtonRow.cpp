#include "platform/ui/ButtonRow.h"

#include "platform/ui/NamedWidget.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace qel::ui {

QPushButton* addHelpAndClose(QDialog& window, QBoxLayout& row, std::function<void()> help)
{
    QPushButton* helpButton = namedButton(&window, QStringLiteral("HelpButton"), QStringLiteral("&Help"));
    QPushButton* close = namedButton(&window, QStringLiteral("CloseButton"), QStringLiteral("&Close"));
    row.addWidget(helpButton);
    row.addWidget(close);
    QObject::connect(helpButton, &QPushButton::clicked, &window, std::move(help));
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::reject);
    return close;
}

QPushButton* addOkCancel(QDialog& dialog, QBoxLayout& row, std::function<bool()> ok, const QString& okCaption)
{
    QPushButton* okButton = namedButton(&dialog, QStringLiteral("OKButton"), okCaption);
    okButton->setDefault(true);
    QObject::connect(okButton, &QPushButton::clicked, &dialog, [&dialog, ok = std::move(ok)] {
        if (ok())
            dialog.accept();
    });
    QPushButton* cancel = namedButton(&dialog, QStringLiteral("CancelButton"), QStringLiteral("Cancel"));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    row.addStretch();
    row.addWidget(okButton);
    row.addWidget(cancel);
    return okButton;
}

} // namespace qel::ui
