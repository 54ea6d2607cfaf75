/*
 * Looks up paper stocks by name and builds page setups, including a smaller stock fed onto a
 * larger page.
 */
#include "platform/report/PageSetup.h"

namespace qel::report {

std::optional<PaperSize> findPaperSize(const QString& name)
{
    const QString wanted = name.trimmed();
    for (const PaperSize& paper : kPaperSizes) {
        // The name is built from the view's data and explicit size, so no terminating null is
        // needed.
        const QString paperName = QString::fromLatin1(paper.name.data(), static_cast<qsizetype>(paper.name.size()));
        if (paperName.compare(wanted, Qt::CaseInsensitive) == 0)
            return paper;
    }
    return std::nullopt;
}

PageSetup PageSetup::stockPage() const
{
    if (!fedStock)
        return *this;
    // The stock's page keeps this page's orientation but carries no fed stock of its own.
    return PageSetup{fedStock->paperName, fedStock->paperWidth, fedStock->paperHeight, orientation};
}

PageSetup PageSetup::withFedStock(const PaperSize& stock, Feed feed) const
{
    const double spare = paperWidth - stock.width;
    // For Letter (8.5 wide) with Envelope #10 (4.125) centred, spare is 4.375 and across is
    // 2.1875.
    const double across = feed == Feed::Left ? 0.0 : feed == Feed::Center ? spare / 2.0 : spare;
    PageSetup page = *this;
    // In portrait the offset across the tray goes to `left`; in landscape the tray's width runs
    // down the page, so it goes to `top`.
    page.fedStock = FedStock{QString::fromLatin1(stock.name.data(), static_cast<qsizetype>(stock.name.size())),
                             stock.width, stock.height, orientation == Orientation::Landscape ? 0.0 : across,
                             orientation == Orientation::Landscape ? across : 0.0};
    return page;
}

PageSetup PageSetup::fromPaper(const PaperSize& paper, Orientation orientation)
{
    return PageSetup{QString::fromLatin1(paper.name.data(), static_cast<qsizetype>(paper.name.size())),
                     paper.width, paper.height, orientation};
}

PageSetup PageSetup::custom(double width, double height, Orientation orientation)
{
    return PageSetup{QStringLiteral("Custom"), width, height, orientation};
}

} // namespace qel::report
