/*
 * Makes test images from a function of the pixel's position, reads single pixels back and compares
 * images, either by colour within a tolerance or byte for byte. The gradient and noise images are
 * both painted through makeImage, which alone deals with the pixel formats. Failures are worded by
 * compared, as for the geometry types.
 */
#include "Support/Images.h"

#include "Platform/Qt/HostWidget.h"
#include "Support/Geometry.h"

#include <QDir>
#include <random>

namespace fendral::test {

// `paint` gives colours that are not premultiplied, and is called row by row from the left, an
// order that noiseImage needs to be repeatable.
UIImage makeImage(int width, int height, const std::function<UIColor(int x, int y)>& paint, PixelFormat format) {
    // Painted in 16 bits and converted from there. Qt 6.4 gets the alpha wrong when it premultiplies 16-bit rows.
    const bool premultiplies = format == PixelFormat::rgba64Premultiplied || format == PixelFormat::argb32Premultiplied;
    QImage deep(width, height, premultiplies ? QImage::Format_RGBA64_Premultiplied : QImage::Format_RGBA64);
    // Out-of-range values are clamped, and adding a half rounds to the nearest step: 0.5 becomes
    // 32768 and 1 stays 65535.
    const auto component = [](CGFloat value) { return quint16(std::clamp(value, 0.0, 1.0) * 65535 + 0.5); };
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgba64*>(deep.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const UIColor color = paint(x, y);
            row[x] = qRgba64(component(color.r), component(color.g), component(color.b),
                             component(hasAlpha(format) ? color.alpha : 1));
            if (premultiplies)
                row[x] = row[x].premultiplied();
        }
    }
    // The one-pixel bitmap is made just to learn which QImage format matches `format`.
    return toUIImage(deep.convertToFormat(Bitmap::allocate(1, 1, format)->asQImage().format()));
}

UIImage gradientImage(int width, int height, PixelFormat format) {
    return makeImage(
        width, height,
        [&](int x, int y) {
            // Sampled at pixel centres, so a width of 4 gives reds of 0.125, 0.375, 0.625 and
            // 0.875, never quite 0 or 1.
            return UIColor{(x + 0.5) / width, (y + 0.5) / height, 0.5, 1};
        },
        format);
}

UIImage noiseImage(int width, int height, PixelFormat format, unsigned seed) {
    std::minstd_rand random(seed);
    const auto next = [&] { return CGFloat(random()) / std::minstd_rand::max(); };
    return makeImage(
        width, height,
        [&](int, int) {
            // Braces fix the order of the four draws from left to right, so a seed gives the same
            // colours each time; parentheses would leave it to the compiler.
            return UIColor{next(), next(), next(), next()};
        },
        format);
}

// Qt undoes premultiplication here, so colours compare alike across formats. A position outside
// the image fails the test but does not stop it.
UIColor pixelAt(const UIImage& image, int x, int y) {
    const QColor color = image.cgImage().value().bitmap().asQImage().pixelColor(x, y);
    EXPECT_TRUE(color.isValid()) << "there is no pixel at " << x << ", " << y;
    const QRgba64 parts = color.rgba64();
    return {parts.red() / 65535.0, parts.green() / 65535.0, parts.blue() / 65535.0, parts.alpha() / 65535.0};
}

testing::AssertionResult isNear(UIColor actual, UIColor expected, CGFloat tolerance) {
    // The worst component decides, so small differences in several do not add up.
    const CGFloat difference = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                                         std::abs(actual.b - expected.b), std::abs(actual.alpha - expected.alpha)});
    return compared(difference <= tolerance, actual, expected);
}

testing::AssertionResult hasSamePixels(const UIImage& actual, const UIImage& expected) {
    if (!actual.cgImage() || !expected.cgImage())
        return testing::AssertionFailure() << "an image has no pixels";
    const Bitmap& a = actual.cgImage()->bitmap();
    const Bitmap& b = expected.cgImage()->bitmap();
    // Has to come before the rows are compared, as the loop uses the first image's height, width
    // and pixel size for both.
    if (a.rect() != b.rect() || a.format != b.format) {
        return testing::AssertionFailure()
               << a.width << " x " << a.height << " in layout " << int(a.format) << " is not " << b.width << " x "
               << b.height << " in layout " << int(b.format);
    }
    const int size = bytesPerPixel(a.format);
    for (int y = 0; y < a.height; ++y) {
        if (std::memcmp(a.row(y), b.row(y), a.width * size) == 0)
            continue;
        // The first differing byte gives the pixel: byte 13 at 4 bytes a pixel lies in pixel 3.
        const int x = int(std::mismatch(a.row(y), a.row(y) + a.width * size, b.row(y)).first - a.row(y)) / size;
        return compared(false, pixelAt(actual, x, y), pixelAt(expected, x, y)) << " at " << x << ", " << y;
    }
    return testing::AssertionSuccess();
}

// Writes nothing unless FENDRAL_SCREENSHOTS names a folder, which is created if needed.
void saveScreenshot(const UIImage& image, const std::string& name) {
    const QString folder = qEnvironmentVariable("FENDRAL_SCREENSHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        toQImage(image).save(QDir(folder).filePath(QString::fromStdString(name + ".png")));
}

} // namespace fendral::test
