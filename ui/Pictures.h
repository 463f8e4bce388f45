#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class QToolButton;

namespace varnix {

// Decodes a JPEG (JFIF) picture held in memory with libjpeg straight into an image of
// QImage::Format_RGB32, the format pixmaps keep, so that neither a conversion nor a scaling pass
// follows. Returns a null image when the data is not a whole, intact JPEG: every libjpeg error
// and every warning counts as failure (a truncated picture only draws a warning).
//
// It comes out at its own size, or, given a size it does not have, at the fewest eighths of its
// size (1 to 16, as libjpeg's inverse transform makes them) that cover that size, else at 16.
QImage decodeJpeg(QByteArrayView data, QSize cover = {});

// The size a JPEG says it has, from its header alone; invalid when the header is unreadable.
QSize jpegSize(QByteArrayView data);

// The pixmap that shows a picture of the window's artwork in a place of `size`
// device-independent pixels on a screen of the given device pixel ratio. The artwork comes at
// the pixels it covers at 96 dpi, at ratio 1 ("name.jpg") and 2 ("name@2x.jpg"); the one whose
// size is the place's device pixels, or else the smallest that covers them (else the largest),
// is taken, and only that one is decoded: at full scale where it fits, otherwise at the fewest
// eighths that cover the place. The pixmap carries the screen's ratio when it is the place's
// size to a pixel, so that it is drawn as it is. Null when the picture is missing or broken.
QPixmap artworkPixmap(const QString& resourcePath, QSize size, qreal devicePixelRatio);

// Reads a button glyph and makes the colour of its bottom-left pixel transparent, as the glyphs
// are drawn; null when the file is missing or not a picture.
QImage loadGlyph(const QString& resourcePath);

// Shows the glyph at resourcePath on button, grown by whole steps to follow the desktop's text
// scale (scaleFactor): pixel art blurs at fractional sizes.
void showGlyph(QToolButton* button, const QString& resourcePath, qreal scaleFactor);

} // namespace varnix
