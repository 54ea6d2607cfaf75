/*
 * Draws report pages into images at ScanDpi and reads bar codes from them. It runs the zbarimg
 * command on a PNG saved in a temporary folder, which goes when the call ends.
 */
#include "support/ScannedCodes.h"

#include "platform/report/PainterRenderer.h"
#include "platform/report/ReportDocument.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qel::test {

bool DecoderInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
}

QImage ScannedPage(const qel::report::ReportDocument& document, int page)
{
    const auto& setup = document.page(page).setup;
    // The pixel size is the page size times ScanDpi: a width of 8.5 gives 2550 pixels. The fill
    // gives white paper, because a new image's pixels are not set.
    QImage image(int(setup.width() * ScanDpi), int(setup.height() * ScanDpi), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    qel::report::PainterRenderer(document).renderPage(painter, page, ScanDpi, ScanDpi);
    return image;
}

QString DecodedCodes(const QImage& image, const QRectF& inches)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("scanned.png"));
    const QImage part = inches.isNull() ? image
                                        : image.copy(QRectF(inches.topLeft() * ScanDpi, inches.size() * ScanDpi).toRect());
    // EXPECT is used rather than ASSERT because gtest's fatal assertions only compile in functions
    // that return void.
    EXPECT_TRUE(part.save(file));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    EXPECT_TRUE(zbar.waitForFinished(30000));
    return QString::fromLatin1(zbar.readAllStandardOutput()).trimmed();
}

} // namespace qel::test
