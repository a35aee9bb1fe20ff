// Writes the fuzzer's first inputs into the folder given: a few tiny pictures in each format that the decoder reads.

#include "Support/ImageFiles.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

namespace {

// Draws in ARGB32 and converts last, because `setPixel` takes an index and not a colour in an
// indexed format. Colours follow from the place: at width 7, red runs from 0 to 6 * 255 / 7 = 218.
// Only the diagonal is translucent, with alpha 80, so that formats with alpha have something to
// store.
QImage picture(int width, int height, QImage::Format format) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 255 / width, y * 255 / height, (x * y * 37) % 256, x == y ? 80 : 255));
    return image.convertToFormat(format);
}

// A failed write is only printed here and the buffer returned as it is; `main` stops when that is
// empty.
QByteArray encoded(const QImage& image, const char* format, int transformation = 0) {
    QBuffer buffer;
    QImageWriter writer(&buffer, format);
    writer.setTransformation(QImageIOHandler::Transformations::fromInt(transformation));
    if (!writer.write(image))
        std::fprintf(stderr, "Cannot write %s: %s\n", format, qPrintable(writer.errorString()));
    return buffer.data();
}

} // namespace

int main(int argc, char** argv) {
    // Has to be set before the application object, which picks its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    // Checked after the application is constructed, since Qt takes its own options out of `argc`
    // and `argv`.
    if (argc != 2 || !QDir().mkpath(argv[1])) {
        std::fprintf(stderr, "Usage: %s FOLDER\n", argv[0]);
        return 1;
    }
    using namespace fendral::test;
    const QImage rgb = picture(7, 5, QImage::Format_RGB32), argb = picture(6, 9, QImage::Format_ARGB32);
    // Some entries are altered after encoding: `chopped(2)` cuts off the last two bytes,
    // `insert(2, ...)` puts 64 * 4 = 256 bytes behind the first two, and `replace(6, 2, ...)`
    // zeroes bytes 6 and 7 without changing the length.
    const std::pair<const char*, QByteArray> files[] = {
        {"photo.jpg", encoded(rgb, "jpeg")},
        {"endless.jpg", encoded(rgb, "jpeg").chopped(2)},
        {"comments.jpg", encoded(rgb, "jpeg").insert(2, QByteArray::fromHex("fffe0002").repeated(64))},
        {"turned.jpg", encoded(argb, "jpeg", 5)},
        {"grey.jpg", encoded(picture(9, 4, QImage::Format_Grayscale8), "jpeg")},
        {"photo.png", encoded(rgb, "png")},
        {"alpha.png", encoded(argb, "png")},
        {"deep.png", encoded(picture(3, 4, QImage::Format_RGBA64), "png")},
        {"palette.png", encoded(picture(5, 5, QImage::Format_Indexed8), "png")},
        {"photo.webp", encoded(rgb, "webp")},
        {"alpha.webp", encoded(argb, "webp")},
        {"photo.tiff", encoded(rgb, "tiff")},
        {"turned.tiff", encoded(argb, "tiff", 6)},
        {"photo.bmp", encoded(rgb, "bmp")},
        {"mono.bmp", encoded(picture(11, 3, QImage::Format_Mono), "bmp")},
        {"runs.bmp", bmpHeaders(4, 2, 8, 1, 10) + QByteArray::fromHex("0401 0000 0202 0203 0001")},
        {"photo.gif", gifFile({7, 5, [](int x, int y) { return x * 5 + y; }, -1, {}})},
        {"clear.gif", gifFile({4, 4, [](int x, int y) { return x ^ y; }, 3, {6, 5}})},
        {"narrow.gif", gifFile({3, 2, [](int x, int y) { return x + y; }, -1, {}}).replace(6, 2, QByteArray(2, '\0'))},
        {"mono.xbm", xbmFile(9, 2, QByteArray::fromHex("a5015a02"))},
        {"icon.ico", encoded(argb, "ico")},
        {"mono.pbm", encoded(rgb, "pbm")},
        {"grey.pgm", encoded(rgb, "pgm")},
        {"photo.ppm", encoded(rgb, "ppm")},
        {"photo.xpm", encoded(picture(3, 2, QImage::Format_RGB32), "xpm")},
        {"mono.wbmp", encoded(rgb, "wbmp")},
    };
    for (const auto& [name, bytes] : files) {
        QFile file(QDir(argv[1]).filePath(name));
        // Empty bytes mean that a format could not be encoded, so the run fails instead of leaving
        // a gap in the corpus.
        if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "Cannot write %s\n", name);
            return 1;
        }
    }
    return 0;
}
