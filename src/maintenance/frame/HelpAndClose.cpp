#include "maintenance/frame/HelpAndClose.h"

#include "core/help/TUseHTMLHelp.h"
#include "platform/ui/NamedWidget.h"

#include <QBoxLayout>
#include <QDialog>

namespace qel::maintenance {

QPushButton* AddHelpAndClose(QDialog& window, QBoxLayout& row, int helpContext)
{
    QPushButton* help = qel::ui::namedButton(&window, QStringLiteral("HelpButton"), QStringLiteral("&Help"));
    QPushButton* close = qel::ui::namedButton(&window, QStringLiteral("CloseButton"), QStringLiteral("&Close"));
    row.addWidget(help);
    row.addWidget(close);
    QObject::connect(help, &QPushButton::clicked, &window, [helpContext] { qel::core::ShowHelpContext(helpContext); });
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::reject);
    return close;
}

} // namespace qel::maintenance
