#include "RefusalText.h"

#include "platform/ui/ButtonRow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qel::core {

void BuildRefusalWindow(QDialog& window, const QString& caption, const QString& heading, const QStringList& lines)
{
    window.setWindowTitle(caption);
    auto* title = new QLabel(heading, &window);
    title->setObjectName(QStringLiteral("HeadingLabel"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    auto* text = new QLabel(lines.join(QLatin1Char('\n')), &window);
    text->setObjectName(QStringLiteral("TextLabel"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(text);
    qel::ui::addHelpAndClose(window, *layout, {}, qel::ui::noticeOkRow(QStringLiteral("OKBtn")));
}

QStringList ConnectedNowLines(const QStringList& connected)
{
    if (connected.isEmpty())
        return {};
    QStringList lines{QString(), QStringLiteral("Connected now:")};
    for (const QString& program : connected)
        lines << QStringLiteral("    ") + program;
    lines << QString();
    return lines;
}

} // namespace qel::core
