/*
 * Tests PictureExtension and PictureAsJpeg on pictures encoded in memory. The extension must come
 * from the bytes' own format, and text or empty data must give no extension. A JPEG must pass
 * through unchanged, while a transparent PNG becomes a white JPEG of the same size, and bytes that
 * are no picture give none.
 */
#include "members/pictures/PictureBytes.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using namespace qel::members;

namespace {

// Encodes the image in the named format into a byte array through a QBuffer. If saving fails, the
// bytes stay empty.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Every picture is 40 by 30 pixels, so a converted picture can be checked for its original size.
QImage filled(QImage::Format format, const QColor& color)
{
    QImage image(40, 30, format);
    image.fill(color);
    return image;
}

} // namespace

TEST(PictureBytes, ThePicturesOwnTypeNamesItsExtension)
{
    const QImage red = filled(QImage::Format_RGB32, Qt::red);
    const struct {
        QByteArray bytes;
        std::optional<QString> extension;
    } cases[] = {
        {encoded(red, "PNG"), QStringLiteral(".png")},
        {encoded(red, "JPG"), QStringLiteral(".jpg")},
        {encoded(red, "BMP"), QStringLiteral(".bmp")},
        {QByteArray("no picture at all"), std::nullopt},
        {QByteArray(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureExtension(c.bytes), c.extension) << c.bytes.left(8).toHex().toStdString();
}

TEST(PictureBytes, AnyPictureBecomesJpegAndAJpegStaysAsItIs)
{
    const QByteArray jpeg = encoded(filled(QImage::Format_RGB32, Qt::blue), "JPG");
    EXPECT_EQ(PictureAsJpeg(jpeg), jpeg);
    // A transparent PNG comes out white, as paper shows it.
    const std::optional<QByteArray> converted = PictureAsJpeg(encoded(filled(QImage::Format_ARGB32, Qt::transparent), "PNG"));
    ASSERT_TRUE(converted);
    EXPECT_EQ(PictureExtension(*converted), QStringLiteral(".jpg"));
    const QImage back = QImage::fromData(*converted, "JPG");
    EXPECT_EQ(back.size(), QSize(40, 30));
    // The center pixel's lightness above 250 shows the transparent area was filled with white.
    EXPECT_GT(back.pixelColor(20, 15).lightness(), 250);
    EXPECT_EQ(PictureAsJpeg(QByteArray("no picture at all")), std::nullopt);
}
