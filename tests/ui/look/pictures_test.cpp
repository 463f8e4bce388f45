#include "look/Pictures.h"

#include <QFile>
#include <QTest>
#include <algorithm>
#include <cstdlib>

using namespace varnix;
using namespace Qt::StringLiterals;

namespace {

QByteArray resource(const QString& name) {
    QFile file(u":/artwork/"_s + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing resource %s", qPrintable(name));
    return file.readAll();
}

// Where the entropy-coded data of the first scan begins: just after the SOS segment.
qsizetype scanStart(const QByteArray& jpeg) {
    const qsizetype sos = jpeg.indexOf("\xFF\xDA");
    const auto length = (static_cast<unsigned char>(jpeg[sos + 2]) << 8) |
                        static_cast<unsigned char>(jpeg[sos + 3]);
    return sos + 2 + length;
}

// The largest difference of a channel between two images of one size, and its mean.
struct Difference {
    int worst = 0;
    double mean = 0;
};

Difference differenceOf(const QImage& a, const QImage& b) {
    Difference d;
    qint64 total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int channel =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
            d.worst = std::max(d.worst, channel);
            total += channel;
        }
    }
    d.mean = static_cast<double>(total) / (qint64(a.width()) * a.height());
    return d;
}

// Every fourth byte of a Format_RGB32 image must be 0xFF, which Qt does not check.
bool opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void decodesIntactPicturesAsQtDoes_data();
    void decodesIntactPicturesAsQtDoes();
    void decodesToTheEighthsThatCover_data();
    void decodesToTheEighthsThatCover();
    void readsTheSizeFromTheHeader();
    void artworkIsTakenForTheScreen_data();
    void artworkIsTakenForTheScreen();
    void refusesBrokenPictures_data();
    void refusesBrokenPictures();
    void glyphsAreTransparentWhereTheBottomLeftPixelIs_data();
    void glyphsAreTransparentWhereTheBottomLeftPixelIs();
};

void PicturesTest::decodesIntactPicturesAsQtDoes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<QColor>("colour");

    // The backgrounds' colours show whether red and blue come out swapped.
    QTest::newRow("overview") << u"overview.jpg"_s << QSize(304, 288) << QPoint(3, 3)
                              << QColor(236, 246, 255);
    QTest::newRow("overview at ratio 2")
        << u"overview@2x.jpg"_s << QSize(608, 576) << QPoint(3, 3) << QColor(236, 246, 255);
    QTest::newRow("lettering") << u"header-title.jpg"_s << QSize(345, 80) << QPoint(4, 4)
                               << QColor(135, 206, 235);
    QTest::newRow("lettering at ratio 2")
        << u"header-title@2x.jpg"_s << QSize(690, 160) << QPoint(4, 4) << QColor(135, 206, 235);
    QTest::newRow("propeller") << u"header-propeller.jpg"_s << QSize(119, 80) << QPoint(4, 4)
                               << QColor(135, 206, 235);
    QTest::newRow("propeller at ratio 2")
        << u"header-propeller@2x.jpg"_s << QSize(238, 160) << QPoint(4, 4) << QColor(135, 206, 235);
}

// Qt's own JPEG reader (its plugin, which the program never loads) decodes the same file into
// the same format; rows, strides and the byte order must come out as it has them.
void PicturesTest::decodesIntactPicturesAsQtDoes() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QPoint, probe);
    QFETCH(QColor, colour);

    const QImage image = decodeJpeg(resource(name));

    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QVERIFY(opaque(image));
    const QColor seen = image.pixelColor(probe);
    QVERIFY2(qAbs(seen.red() - colour.red()) <= 3 && qAbs(seen.green() - colour.green()) <= 3 &&
                 qAbs(seen.blue() - colour.blue()) <= 3,
             qPrintable(seen.name()));

    const QImage qt = QImage::fromData(resource(name), "jpeg");
    QVERIFY2(!qt.isNull(), "Qt's JPEG plugin is missing");
    const Difference d = differenceOf(image, qt.convertToFormat(QImage::Format_RGB32));
    QVERIFY2(d.worst <= 2, qPrintable(u"worst difference %1"_s.arg(d.worst)));
}

void PicturesTest::decodesToTheEighthsThatCover_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("cover");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("meanDifference");

    // The lettering at ratio 2 is 690 x 160; the window asks for these at other ratios.
    QTest::newRow("1.5 is six eighths")
        << u"header-title@2x.jpg"_s << QSize(518, 120) << QSize(518, 120) << 3.0;
    QTest::newRow("1.25 is five eighths, rounded up")
        << u"header-title@2x.jpg"_s << QSize(431, 100) << QSize(432, 100) << 3.0;
    QTest::newRow("a pixel beyond six eighths takes seven")
        << u"header-title@2x.jpg"_s << QSize(518, 121) << QSize(604, 140) << 3.0;
    // An eighth keeps only each block's mean, coarser than a smooth scaling's average.
    QTest::newRow("smaller than an eighth")
        << u"header-title@2x.jpg"_s << QSize(10, 10) << QSize(87, 20) << 5.0;
    QTest::newRow("ratio 3 is twelve eighths")
        << u"header-title@2x.jpg"_s << QSize(1035, 240) << QSize(1035, 240) << 3.0;
    QTest::newRow("beyond twice its size stops at sixteen eighths")
        << u"header-title@2x.jpg"_s << QSize(1725, 400) << QSize(1380, 320) << 3.0;
    QTest::newRow("overview at 144 dpi")
        << u"overview@2x.jpg"_s << QSize(456, 432) << QSize(456, 432) << 3.0;
    QTest::newRow("its own size is full scale")
        << u"overview.jpg"_s << QSize(304, 288) << QSize(304, 288) << 3.0;
}

// What libjpeg's reduced transform gives is the picture at that size, within what the transform
// and a smooth scaling's rounding may move a colour.
void PicturesTest::decodesToTheEighthsThatCover() {
    QFETCH(QString, name);
    QFETCH(QSize, cover);
    QFETCH(QSize, size);
    QFETCH(double, meanDifference);

    const QByteArray data = resource(name);
    const QImage image = decodeJpeg(data, cover);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QVERIFY(opaque(image));

    const QImage reference =
        decodeJpeg(data).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const Difference d = differenceOf(image, reference);
    QVERIFY2(d.mean < meanDifference,
             qPrintable(u"mean difference %1, worst %2"_s.arg(d.mean).arg(d.worst)));
}

void PicturesTest::readsTheSizeFromTheHeader() {
    QCOMPARE(jpegSize(resource(u"overview@2x.jpg"_s)), QSize(608, 576));
    QCOMPARE(jpegSize(resource(u"header-propeller.jpg"_s)), QSize(119, 80));
    QCOMPARE(jpegSize(QByteArray()), QSize());
    QCOMPARE(jpegSize(resource(u"varnix-tool.png"_s)), QSize());
    // Only the header is read: damage after it is the decoder's to find.
    const QByteArray good = resource(u"overview.jpg"_s);
    QCOMPARE(jpegSize(good.left(scanStart(good))), QSize(304, 288));
    QCOMPARE(jpegSize(good.left(scanStart(good) - 20)), QSize());
}

void PicturesTest::artworkIsTakenForTheScreen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("place"); // device-independent pixels
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<qreal>("pixmapRatio");

    // The lettering is 345 x 80 and 690 x 160; its place is 345 x 80 at 96 dpi, 431 x 100 at
    // 120, 517 x 120 at 144.
    const QString title = u"header-title.jpg"_s;
    const QString sharper = u"header-title@2x.jpg"_s;
    QTest::newRow("96 dpi, ratio 1: as shipped")
        << title << QSize(345, 80) << 1.0 << title << QSize(345, 80) << 1.0;
    QTest::newRow("96 dpi, ratio 2: as shipped")
        << title << QSize(345, 80) << 2.0 << sharper << QSize(690, 160) << 2.0;
    QTest::newRow("ratio 1.5: six eighths of the sharper")
        << title << QSize(345, 80) << 1.5 << sharper << QSize(518, 120) << 1.5;
    QTest::newRow("120 dpi: a pixel over, cut off")
        << title << QSize(431, 100) << 1.0 << sharper << QSize(432, 100) << 1.0;
    QTest::newRow("144 dpi: a pixel over, cut off")
        << title << QSize(517, 120) << 1.0 << sharper << QSize(518, 120) << 1.0;
    QTest::newRow("72 dpi: six eighths of the smaller")
        << title << QSize(259, 60) << 1.0 << title << QSize(259, 60) << 1.0;
    QTest::newRow("ratio 3: twelve eighths of the sharper")
        << title << QSize(345, 80) << 3.0 << sharper << QSize(1035, 240) << 3.0;
    QTest::newRow("ratio 5: the largest, drawn larger")
        << title << QSize(345, 80) << 5.0 << sharper << QSize(1380, 320) << 4.0;
    QTest::newRow("the overview at ratio 2") << u"overview.jpg"_s << QSize(304, 288) << 2.0
                                             << u"overview@2x.jpg"_s << QSize(608, 576) << 2.0;
}

// The pixmap is the file chosen, decoded once, at full scale where it is the place's size, so
// that nothing is decoded or scaled that is not drawn.
void PicturesTest::artworkIsTakenForTheScreen() {
    QFETCH(QString, name);
    QFETCH(QSize, place);
    QFETCH(qreal, ratio);
    QFETCH(QString, taken);
    QFETCH(QSize, pixels);
    QFETCH(qreal, pixmapRatio);

    const QPixmap pixmap = artworkPixmap(u":/artwork/"_s + name, place, ratio);

    QCOMPARE(pixmap.size(), pixels);
    QCOMPARE(pixmap.devicePixelRatio(), pixmapRatio);
    const QImage drawn = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fromTaken = decodeJpeg(resource(taken), pixels);
    QCOMPARE(fromTaken.size(), pixels);
    QVERIFY2(drawn == fromTaken, "not the file expected, or not as libjpeg decoded it");
    const QString other =
        taken.contains(u"@2x"_s) ? QString(taken).remove(u"@2x"_s) : name.chopped(4) + u"@2x.jpg"_s;
    QVERIFY(drawn != decodeJpeg(resource(other), pixels).scaled(pixels));
}

void PicturesTest::refusesBrokenPictures_data() {
    QTest::addColumn<QByteArray>("data");

    const QByteArray good = resource(u"overview.jpg"_s);
    const qsizetype scan = scanStart(good);

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a JPEG") << resource(u"varnix-tool.png"_s);
    QTest::newRow("only the start marker") << good.left(2);
    QTest::newRow("cut after the headers") << good.left(scan);
    QTest::newRow("cut in the middle of the picture") << good.left(scan + (good.size() - scan) / 2);
    QTest::newRow("end marker missing") << good.left(good.size() - 2);

    QByteArray precision = good;
    precision[precision.indexOf("\xFF\xC0") + 4] =
        12; // a sample precision libjpeg was not built for
    QTest::newRow("frame header damaged") << precision;

    QByteArray scanData = good;
    const QByteArray garbage(64, '\x5A');
    scanData.replace(scan + 2000, garbage.size(), garbage);
    scanData[scan + 2000 + 10] = '\xFF';
    scanData[scan + 2000 + 11] = '\xD3'; // a restart marker in a picture that has none
    QTest::newRow("picture data damaged") << scanData;
}

void PicturesTest::refusesBrokenPictures() {
    QFETCH(QByteArray, data);

    QVERIFY(decodeJpeg(data).isNull());
}

void PicturesTest::glyphsAreTransparentWhereTheBottomLeftPixelIs_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("drawn");

    QTest::newRow("open folder") << u"glyph-open.bmp"_s << QSize(16, 16) << QPoint(6, 10);
    QTest::newRow("floppy disk") << u"glyph-save.bmp"_s << QSize(17, 16) << QPoint(8, 4);
}

void PicturesTest::glyphsAreTransparentWhereTheBottomLeftPixelIs() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QPoint, drawn);

    const QImage original(u":/artwork/"_s + name);
    const QImage glyph = loadGlyph(u":/artwork/"_s + name);

    QCOMPARE(glyph.size(), size);
    const QRgb background = original.pixel(0, size.height() - 1);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const bool isBackground = original.pixel(x, y) == background;
            QCOMPARE(qAlpha(glyph.pixel(x, y)), isBackground ? 0 : 255);
        }
    }
    QCOMPARE(glyph.pixel(drawn), original.pixel(drawn));

    // What the artist drew as background, everything of a corner's colour that reaches that
    // corner, is what the rule must take away; a bottom-left pixel of another shade leaves it
    // standing as a square around the drawing.
    QList<QPoint> open{{0, 0},
                       {size.width() - 1, 0},
                       {0, size.height() - 1},
                       {size.width() - 1, size.height() - 1}};
    QList<QPoint> seen;
    while (!open.isEmpty()) {
        const QPoint at = open.takeLast();
        if (seen.contains(at))
            continue;
        seen.append(at);
        QVERIFY2(qAlpha(glyph.pixel(at)) == 0,
                 qPrintable(u"background pixel %1,%2 is drawn"_s.arg(at.x()).arg(at.y())));
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint next = at + step;
            if (original.rect().contains(next) && original.pixel(next) == original.pixel(at))
                open.append(next);
        }
    }
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
