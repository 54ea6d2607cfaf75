#include "platform/report/PageSetup.h"

namespace qel::report {

std::optional<PaperSize> findPaperSize(const QString& name)
{
    const QString wanted = name.trimmed();
    for (const PaperSize& paper : kPaperSizes) {
        const QString paperName = QString::fromLatin1(paper.name.data(), static_cast<qsizetype>(paper.name.size()));
        if (paperName.compare(wanted, Qt::CaseInsensitive) == 0)
            return paper;
    }
    return std::nullopt;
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
