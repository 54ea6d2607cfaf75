/*
 * Reads a picture's type from its bytes with QImageReader, then turns it into a file extension or,
 * for pictures other than JPEG, into JPEG bytes. Both functions share formatOf, and an empty
 * format means the bytes are no readable picture.
 */
#include "members/pictures/PictureBytes.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace qel::members {

namespace {

QByteArray formatOf(const QByteArray& bytes)
{
    // The buffer is read only to detect the format, which imageFormat takes from the bytes
    // themselves, not from any file name.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

// A photograph keeps its detail at this quality; the file stays a fraction of a PNG's.
constexpr int JpegQuality = 90;

} // namespace

std::optional<QString> PictureExtension(const QByteArray& bytes)
{
    const QByteArray format = formatOf(bytes);
    if (format.isEmpty())
        return std::nullopt;
    if (format == "jpeg")
        return QStringLiteral(".jpg");
    if (format == "tiff")
        return QStringLiteral(".tif");
    // Other formats keep Qt's format name, so "png" becomes ".png".
    return QLatin1Char('.') + QString::fromLatin1(format);
}

std::optional<QByteArray> PictureAsJpeg(const QByteArray& bytes)
{
    const QByteArray format = formatOf(bytes);
    // JPEG bytes are returned untouched, so re-encoding loses no quality.
    if (format == "jpeg")
        return bytes;
    if (format.isEmpty())
        return std::nullopt;
    const QImage picture = QImage::fromData(bytes, format.constData());
    if (picture.isNull())
        return std::nullopt;
    // JPEG has no alpha channel. Painting onto an RGB32 image filled with white turns transparent
    // areas white.
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, picture);
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    if (!opaque.save(&out, "JPEG", JpegQuality))
        return std::nullopt;
    return jpeg;
}

} // namespace qel::members
