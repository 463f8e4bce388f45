/*
 * Checks decodeJpeg and loadGlyph against artwork compiled into the Qt resources. Intact JPEGs
 * must come out with known sizes and colours, and decoding to a requested size must stay close to
 * decoding in full and scaling afterwards. Damaged copies of one good JPEG, built in memory by
 * cutting or overwriting its bytes, must give a null image. Glyph bitmaps are compared pixel by
 * pixel with their originals to see which pixels became transparent.
 */
#include "Pictures.h"

#include <QFile>
#include <QTest>
#include <algorithm>
#include <cstdlib>

using namespace varnix;
using namespace Qt::StringLiterals;

namespace {

// A missing file ends the whole run through qFatal, so a test never mistakes an empty array for
// artwork.
QByteArray resource(const QString& name) {
    QFile file(u":/artwork/"_s + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing resource %s", qPrintable(name));
    return file.readAll();
}

// Where the entropy-coded data of the first scan begins: just after the SOS segment.
qsizetype scanStart(const QByteArray& jpeg) {
    const qsizetype sos = jpeg.indexOf("\xFF\xDA");
    // The two bytes after the marker are a big-endian length that counts itself but not the
    // marker. With bytes 0x00 0x0C the length is 12, so the scan data starts 14 bytes after the
    // marker's first byte.
    const auto length = (static_cast<unsigned char>(jpeg[sos + 2]) << 8) |
                        static_cast<unsigned char>(jpeg[sos + 3]);
    return sos + 2 + length;
}

} // namespace

// Qt Test runs each test slot once per row of the table that its _data slot fills; QFETCH finds a
// column by its name, so the names in both must agree.
class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void decodesIntactPictures_data();
    void decodesIntactPictures();
    void decodesToTheSizeAsked_data();
    void decodesToTheSizeAsked();
    void refusesBrokenPictures_data();
    void refusesBrokenPictures();
    void glyphsAreTransparentWhereTheBottomLeftPixelIs_data();
    void glyphsAreTransparentWhereTheBottomLeftPixelIs();
};

void PicturesTest::decodesIntactPictures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // An invalid QColor marks a row that checks the size only. For the overview rows the colour
    // belongs to a point near the corner, not to the centre.
    QTest::addColumn<QColor>("centre");

    // The swatches are one colour, so their centre shows whether red and blue come out swapped.
    QTest::newRow("sky blue swatch")
        << u"header-filler.jpg"_s << QSize(8, 8) << QColor(135, 206, 235);
    QTest::newRow("light blue swatch")
        << u"header-band.jpg"_s << QSize(8, 8) << QColor(216, 238, 255);
    QTest::newRow("overview, corner outside the device")
        << u"overview.jpg"_s << QSize(380, 360) << QColor(236, 246, 255);
    QTest::newRow("overview at twice its size, corner")
        << u"overview@2x.jpg"_s << QSize(760, 720) << QColor(236, 246, 255);
    QTest::newRow("lettering") << u"header-title.jpg"_s << QSize(323, 75) << QColor();
    QTest::newRow("lettering at twice its size")
        << u"header-title@2x.jpg"_s << QSize(646, 150) << QColor();
    QTest::newRow("propeller") << u"header-propeller.jpg"_s << QSize(112, 75) << QColor();
    QTest::newRow("propeller at twice its size")
        << u"header-propeller@2x.jpg"_s << QSize(224, 150) << QColor();
}

void PicturesTest::decodesIntactPictures() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QColor, centre);

    const QImage image = decodeJpeg(resource(name));

    QCOMPARE(image.size(), size);
    if (!centre.isValid())
        return;
    // (4, 4) is the middle of an 8 x 8 swatch.
    const QPoint probe = name.startsWith(u"overview"_s) ? QPoint(3, 3) : QPoint(4, 4);
    const QColor seen = image.pixelColor(probe);
    // JPEG is lossy, hence the tolerance of 3. Swapped channels still fail: sky blue would show
    // red 235 instead of 135, and the overview's background 255 instead of 236.
    QVERIFY2(qAbs(seen.red() - centre.red()) <= 3 && qAbs(seen.green() - centre.green()) <= 3 &&
                 qAbs(seen.blue() - centre.blue()) <= 3,
             qPrintable(seen.name()));
}

void PicturesTest::decodesToTheSizeAsked_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");

    // The window's pictures at 96 dpi, at 144 dpi and at a device pixel ratio of 2.
    QTest::newRow("overview at 96 dpi") << u"overview.jpg"_s << QSize(304, 288);
    QTest::newRow("overview at 144 dpi from twice its size")
        << u"overview@2x.jpg"_s << QSize(456, 432);
    // Exactly six eighths both ways: 380 * 6 / 8 = 285 and 360 * 6 / 8 = 270. The 96 dpi row above
    // is 6.4 eighths, which no whole number of eighths gives.
    QTest::newRow("overview at an eighth, as libjpeg reduces")
        << u"overview.jpg"_s << QSize(285, 270);
    QTest::newRow("lettering stretched") << u"header-title.jpg"_s << QSize(345, 80);
    QTest::newRow("lettering at ratio 2") << u"header-title@2x.jpg"_s << QSize(690, 160);
    // The sides grow by different factors, 4.375 and 10, so the aspect ratio must not be kept.
    QTest::newRow("swatch stretched") << u"header-filler.jpg"_s << QSize(35, 80);
    QTest::newRow("swatch one pixel") << u"header-band.jpg"_s << QSize(1, 1);
}

// The same picture as decoded at full size and scaled, within what the reduced decoding and the
// scaling's rounding may move a colour.
void PicturesTest::decodesToTheSizeAsked() {
    QFETCH(QString, name);
    QFETCH(QSize, size);

    const QByteArray data = resource(name);
    const QImage image = decodeJpeg(data, size);
    QCOMPARE(image.size(), size);

    // Keeping the aspect ratio would turn the 8 x 8 swatch into 35 x 35 instead of 35 x 80, and
    // the loop below would read outside the reference.
    const QImage reference =
        decodeJpeg(data).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int worst = 0;
    qint64 total = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = reference.pixel(x, y);
            // A pixel counts by its worst channel, so an error in one colour is not thinned out by
            // the other two.
            const int difference =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))});
            worst = std::max(worst, difference);
            total += difference;
        }
    }
    const double mean = static_cast<double>(total) / (size.width() * size.height());
    // Only the mean decides; single pixels at sharp edges may differ more, and the worst one is
    // just reported.
    QVERIFY2(mean < 3.0, qPrintable(u"mean difference %1, worst %2"_s.arg(mean).arg(worst)));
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
    // The precision byte follows the frame marker's two bytes and the two length bytes, hence
    // offset 4.
    precision[precision.indexOf("\xFF\xC0") + 4] =
        12; // a sample precision libjpeg was not built for
    QTest::newRow("frame header damaged") << precision;

    QByteArray scanData = good;
    const QByteArray garbage(64, '\x5A');
    // Replaces 64 bytes with 64 others, so the file keeps its length and its end marker; only the
    // content of the scan is wrong.
    scanData.replace(scan + 2000, garbage.size(), garbage);
    scanData[scan + 2000 + 10] = '\xFF';
    scanData[scan + 2000 + 11] = '\xD3'; // a restart marker in a picture that has none
    QTest::newRow("picture data damaged") << scanData;
}

void PicturesTest::refusesBrokenPictures() {
    QFETCH(QByteArray, data);

    // A partly decoded picture counts as a failure too: the truncated rows have valid headers, yet
    // must give no image at all.
    QVERIFY(decodeJpeg(data).isNull());
}

void PicturesTest::glyphsAreTransparentWhereTheBottomLeftPixelIs_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // A point inside the drawing, which must keep its colour and stay opaque.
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
            // Position does not matter: a pixel of the background colour enclosed by the drawing
            // turns transparent as well. There is no partial alpha.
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
    // Flood fill from all four corners. A point can be queued by several neighbours; skipping
    // those already seen is what ends the loop.
    while (!open.isEmpty()) {
        const QPoint at = open.takeLast();
        if (seen.contains(at))
            continue;
        seen.append(at);
        QVERIFY2(qAlpha(glyph.pixel(at)) == 0,
                 qPrintable(u"background pixel %1,%2 is drawn"_s.arg(at.x()).arg(at.y())));
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint next = at + step;
            // The bounds are tested before the pixel is read. Comparing with the current point
            // keeps each fill to its own corner's colour, so a corner that differs from the
            // bottom-left pixel is still visited and fails the alpha check.
            if (original.rect().contains(next) && original.pixel(next) == original.pixel(at))
                open.append(next);
        }
    }
}

// No GUI application is created, which is enough for QImage; a QPixmap would need one.
QTEST_GUILESS_MAIN(PicturesTest)
#include "pictures_test.moc"
