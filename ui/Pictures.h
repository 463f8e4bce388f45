#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace varnix {

// Decodes a JPEG (JFIF) picture held in memory with libjpeg into an RGB image. Returns a null
// image when the data is not a whole, intact JPEG: every libjpeg error and every warning counts
// as failure (a truncated picture only draws a warning).
QImage decodeJpeg(QByteArrayView data);

// Reads a JPEG from the program's resources and decodes it; null when it is missing or broken.
QImage loadJpeg(const QString& resourcePath);

// Reads a button glyph and makes the colour of its bottom-left pixel transparent, as the glyphs
// are drawn; null when the file is missing or not a picture.
QImage loadGlyph(const QString& resourcePath);

} // namespace varnix
