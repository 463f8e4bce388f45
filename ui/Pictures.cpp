#include "Pictures.h"

#include <QFile>
#include <QImageReader>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace varnix {

namespace {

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

// No object with a destructor may live in this frame: longjmp would skip it. A width and height
// above 0 ask for the smallest reduced size that covers them.
bool decode(const unsigned char* data, unsigned long size, int width, int height, QImage& image) {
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
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    if (width > 0 && height > 0) {
        // Libraries that offer fewer reductions (halves, quarters, eighths) round the ones they
        // lack up to the next they have, which still covers the size.
        for (unsigned int eighths = 1; eighths <= 8; ++eighths) {
            info.scale_num = eighths;
            info.scale_denom = 8;
            jpeg_calc_output_dimensions(&info);
            if (info.output_width >= static_cast<JDIMENSION>(width) &&
                info.output_height >= static_cast<JDIMENSION>(height)) {
                break;
            }
        }
    }
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB888);
    if (image.isNull() || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QImage decodeJpeg(QByteArrayView data, QSize size) {
    QImage image;
    if (!decode(reinterpret_cast<const unsigned char*>(data.data()),
                static_cast<unsigned long>(data.size()), size.width(), size.height(), image)) {
        return {};
    }
    if (!size.isEmpty() && image.size() != size) {
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

QImage loadJpeg(const QString& resourcePath, QSize size) {
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return decodeJpeg(file.readAll(), size);
}

QPixmap artworkPixmap(const QString& resourcePath, QSize size, qreal devicePixelRatio,
                      qreal designScale) {
    QString source = resourcePath;
    if (designScale * devicePixelRatio > 1.01) {
        const qsizetype dot = source.lastIndexOf(u'.');
        const QString sharper = source.left(dot) + QLatin1String("@2x") + source.mid(dot);
        if (QFile::exists(sharper)) {
            source = sharper;
        }
    }
    QPixmap pixmap =
        QPixmap::fromImage(loadJpeg(source, (QSizeF(size) * devicePixelRatio).toSize()));
    pixmap.setDevicePixelRatio(devicePixelRatio);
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

} // namespace varnix
