/*
 * Builds the About dialog. Two labels are centred one above the other, with the product name bold
 * and six points larger than the label's own font. Below them come the help-and-close row and an
 * OK button named OKButton.
 */
#include "TAboutBox.h"

#include "platform/ui/ButtonRow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qel::core {

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About QEL"));
    auto* product = new QLabel(QStringLiteral("Quellary 2009.1"), this);
    product->setObjectName(QStringLiteral("ProductName"));
    // The enlargement starts from the label's own font, so it follows the system size: an 8-point
    // default becomes 14.
    QFont big = product->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    product->setFont(big);
    auto* version = new QLabel(QStringLiteral("QEL for Windows 2009.1"), this);
    version->setObjectName(QStringLiteral("Version"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(product, 0, Qt::AlignHCenter);
    layout->addWidget(version, 0, Qt::AlignHCenter);
    qel::ui::addHelpAndClose(*this, *layout, {}, qel::ui::noticeOkRow(QStringLiteral("OKButton")));
}

} // namespace qel::core
