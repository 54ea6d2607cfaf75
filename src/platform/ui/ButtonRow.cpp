#include "platform/ui/ButtonRow.h"

#include "platform/ui/NamedWidget.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace qel::ui {

HelpAndCloseButtons addHelpAndClose(QDialog& window, QBoxLayout& row, std::function<void()> help,
                                    const HelpAndCloseRow& style)
{
    // Made in the order shown, so that Tab visits them from left to right.
    HelpAndCloseButtons made;
    const bool helpFirst = style.order == HelpCloseOrder::HelpFirst;
    for (const bool isHelp : {helpFirst, !helpFirst}) {
        if (style.buttons == (isHelp ? RowButtons::CloseOnly : RowButtons::HelpOnly))
            continue;
        QPushButton* button = isHelp ? namedButton(&window, style.helpName, style.helpText, style.enter)
                                     : namedButton(&window, style.closeName, style.closeText, style.enter);
        (isHelp ? made.help : made.close) = button;
        row.addWidget(button, 0, style.alignment);
    }
    if (made.help)
        QObject::connect(made.help, &QPushButton::clicked, &window, std::move(help));
    if (!made.close)
        return made;
    if (style.closeDefault == CloseDefault::Yes)
        made.close->setDefault(true);
    if (style.closeRole == CloseRole::Accept)
        QObject::connect(made.close, &QPushButton::clicked, &window, &QDialog::accept);
    else
        QObject::connect(made.close, &QPushButton::clicked, &window, &QDialog::reject);
    return made;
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
