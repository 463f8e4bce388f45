#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace varnix {

// Decodes a JPEG (JFIF) picture held in memory with libjpeg into an RGB image. Returns a null
// image when the data is not a whole, intact JPEG: every libjpeg error and every warning counts
// as failure (a truncated picture only draws a warning).
//
// Given a size, the image comes out at that size: libjpeg decodes straight to the smallest of
// its reduced sizes (eighths of the picture) that still covers it, and a smooth scaling does the
// rest, so a picture drawn smaller is never held at its full size.
QImage decodeJpeg(QByteArrayView data, QSize size = {});

// Reads a JPEG from the program's resources and decodes it, at its own size or at the size
// given; null when it is missing or broken.
QImage loadJpeg(const QString& resourcePath, QSize size = {});

// The pixmap that shows a picture of the window's artwork in a place of `size`
// device-independent pixels on a screen of the given device pixel ratio, decoded straight to
// those pixels and carrying the ratio, so that it is drawn as it is. The window is designed in
// pixels that designScale turns into device-independent ones; where it is drawn with more
// device pixels than its design has, the picture is taken from the artwork at twice its size
// ("name@2x.jpg" beside "name.jpg") if there is one. Only the picture taken is decoded. Null
// when the picture is missing or broken.
QPixmap artworkPixmap(const QString& resourcePath, QSize size, qreal devicePixelRatio,
                      qreal designScale);

// Reads a button glyph and makes the colour of its bottom-left pixel transparent, as the glyphs
// are drawn; null when the file is missing or not a picture.
QImage loadGlyph(const QString& resourcePath);

} // namespace varnix
