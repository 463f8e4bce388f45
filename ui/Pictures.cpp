#include "Pictures.h"

#include <QIcon>
#include <QImageReader>
#include <QResource>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

// libjpeg-turbo writes the pixmap's own byte order; its X orders leave the fourth byte
// undefined, which Format_RGB32 needs at 0xFF, so the alpha ones are used.
#if !defined(JCS_ALPHA_EXTENSIONS)
#error "libjpeg-turbo's extended colour spaces (JCS_EXT_BGRA) are needed"
#endif

namespace varnix {

namespace {

constexpr J_COLOR_SPACE Rgb32Order = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// libjpeg's own handler ends the process; this one jumps back to decode().
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf failed;
};

[[noreturn]] void jumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->failed, 1);
}

void failOnWarning(j_common_ptr info, int level) {
    if (level < 0) {
        jumpBack(info);
    }
}

bool covers(QSize picture, QSize place) {
    return picture.width() >= place.width() && picture.height() >= place.height();
}

// No object with a destructor may live in this frame: longjmp would skip it. Without `image`
// only the header is read.
bool decode(QByteArrayView data, QSize cover, QSize& size, QImage* image) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpBack;
    errors.base.emit_message = failOnWarning;
    if (setjmp(errors.failed)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    size = QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    if (image == nullptr) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    info.out_color_space = Rgb32Order;
    if (cover.isValid() && cover != size) {
        for (unsigned int eighths = 1; eighths <= 16; ++eighths) {
            info.scale_num = eighths;
            info.scale_denom = 8;
            jpeg_calc_output_dimensions(&info);
            if (covers(QSize(static_cast<int>(info.output_width),
                             static_cast<int>(info.output_height)),
                       cover)) {
                break;
            }
        }
    }
    jpeg_start_decompress(&info);
    *image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                    QImage::Format_RGB32);
    if (image->isNull() || info.output_components != 4) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// The resource's bytes where rcc stored them, not copied, unless it compressed them.
QByteArray resourceData(const QString& path) {
    const QResource resource(path);
    return resource.isValid() ? resource.uncompressedData() : QByteArray();
}

} // namespace

QImage decodeJpeg(QByteArrayView data, QSize cover) {
    QImage image;
    QSize size;
    if (!decode(data, cover, size, &image)) {
        return {};
    }
    return image;
}

QSize jpegSize(QByteArrayView data) {
    QSize size;
    if (!decode(data, {}, size, nullptr)) {
        return {};
    }
    return size;
}

QPixmap artworkPixmap(const QString& resourcePath, QSize size, qreal devicePixelRatio) {
    if (size.isEmpty()) {
        return {};
    }
    const QSize needed = (QSizeF(size) * devicePixelRatio).toSize();
    const auto coversNeeded = [needed](QSize s) { return covers(s, needed); };
    const auto area = [](QSize s) { return qint64(s.width()) * s.height(); };

    const qsizetype dot = resourcePath.lastIndexOf(u'.');
    const QString sharper = resourcePath.left(dot) + QLatin1String("@2x") + resourcePath.mid(dot);
    QByteArray chosen;
    QSize chosenSize;
    for (const QString& path : {resourcePath, sharper}) {
        QByteArray data = resourceData(path);
        const QSize picture = jpegSize(data);
        if (!picture.isValid()) {
            continue;
        }
        const bool better =
            !chosenSize.isValid() ||
            (coversNeeded(picture) ? !coversNeeded(chosenSize) || area(picture) < area(chosenSize)
                                   : !coversNeeded(chosenSize) && area(picture) > area(chosenSize));
        if (better) {
            chosen = std::move(data);
            chosenSize = picture;
        }
    }

    QImage image = decodeJpeg(chosen, needed);
    if (image.isNull()) {
        return {};
    }
    // A pixel more than the place, as eighths round, is cut off at the right or bottom edge;
    // only a picture that is not the place's size is drawn scaled.
    const QSize extra = image.size() - needed;
    const bool asItIs =
        extra.width() >= 0 && extra.width() <= 1 && extra.height() >= 0 && extra.height() <= 1;
    const qreal ratio = asItIs ? devicePixelRatio
                               : std::min(qreal(image.width()) / size.width(),
                                          qreal(image.height()) / size.height());
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QImage loadGlyph(const QString& resourcePath) {
    // Told the format, Qt loads no image plugin to guess it: the glyphs are bitmaps, which Qt
    // reads itself.
    QImageReader reader(resourcePath, "bmp");
    reader.setAutoDetectImageFormat(false);
    QImage glyph = reader.read();
    if (glyph.isNull()) {
        return {};
    }
    glyph = glyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
    for (int y = 0; y < glyph.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(glyph.scanLine(y));
        for (int x = 0; x < glyph.width(); ++x) {
            if (line[x] == transparent) {
                line[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    return glyph;
}

void showGlyph(QToolButton* button, const QString& resourcePath, qreal scaleFactor) {
    const int scale = std::max(1, static_cast<int>(std::lround(scaleFactor)));
    QImage glyph = loadGlyph(resourcePath);
    glyph = glyph.scaled(glyph.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    button->setIcon(QIcon(QPixmap::fromImage(glyph)));
    button->setIconSize(glyph.size());
}

} // namespace varnix
