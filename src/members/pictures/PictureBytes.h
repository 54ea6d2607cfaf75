#pragma once

// The bytes of a picture kept in a table or read from a file: what type of picture they are, and
// the same picture as JPEG for readers that take nothing else.

#include <QByteArray>
#include <QString>

#include <optional>

namespace qel::members {

// The file extension of the picture's own type, with its dot (".jpg", ".png", ".bmp", ".gif"),
// read from the bytes; nothing when they are no picture that can be read.
std::optional<QString> PictureExtension(const QByteArray& bytes);

// The picture as JPEG: JPEG bytes as they are, any other picture converted (what is transparent
// on white); nothing when the bytes are no picture that can be read.
std::optional<QByteArray> PictureAsJpeg(const QByteArray& bytes);

} // namespace qel::members
