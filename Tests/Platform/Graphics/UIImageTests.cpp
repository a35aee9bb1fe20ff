#include "Platform/Qt/HostWidget.h"
#include "Support/Geometry.h"
#include "Support/Images.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryFile>
#include <QtEndian>

namespace fendral::test {
namespace {

QByteArray encode(const QImage& image, const char* format, int transformation = 0) {
    QBuffer buffer;
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    writer.setTransformation(QImageIOHandler::Transformations::fromInt(transformation));
    EXPECT_TRUE(writer.write(image)) << format;
    return buffer.data();
}

std::optional<UIImage> decode(const QByteArray& bytes) {
    QTemporaryFile file;
    EXPECT_TRUE(file.open() && file.write(bytes) == bytes.size() && file.flush());
    return UIImage::contentsOfFile(file.fileName().toStdString());
}

QByteArray bigEndian(quint32 number) {
    number = qToBigEndian(number);
    return {reinterpret_cast<const char*>(&number), 4};
}

QByteArray littleEndian(quint32 number) {
    return bigEndian(qbswap(number));
}

QByteArray pngChunk(const QByteArray& typeAndData) {
    quint32 checksum = ~0u;
    for (const char byte : typeAndData) {
        checksum ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            checksum = checksum >> 1 ^ (checksum & 1 ? 0xedb88320 : 0);
    }
    return bigEndian(typeAndData.size() - 4) + typeAndData + bigEndian(~checksum);
}

/// The file with an EXIF block that holds nothing but an orientation.
QByteArray withOrientation(QByteArray file, const std::string& format, int orientation) {
    const QByteArray exif =
        QByteArray::fromHex("4d4d002a 00000008 0001 0112 0003 00000001") + bigEndian(orientation << 16) + bigEndian(0);
    if (format == "jpeg")
        return file.insert(2, bigEndian(0xffe10000 + exif.size() + 8) + QByteArray("Exif\0\0", 6) + exif);
    if (format == "png")
        return file.insert(33, pngChunk("eXIf" + exif));
    file += "EXIF" + littleEndian(exif.size()) + exif;
    return file.replace(4, 4, littleEndian(file.size() - 8));
}

TEST(UIImage, ShowsEveryOrientationOfEveryFormatUpright) {
    const QImage stored = toQImage(gradientImage(64, 32));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        // Qt's own reading of a JPEG file is the reference.
        QByteArray jpeg = withOrientation(encode(stored, "jpeg"), "jpeg", orientation);
        QBuffer buffer(&jpeg);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        const int transformation = reader.transformation().toInt();
        const UIImage expected = toUIImage(reader.read());

        for (const QByteArray& file :
             {jpeg, withOrientation(encode(stored, "png"), "png", orientation),
              withOrientation(encode(stored, "webp"), "webp", orientation), encode(stored, "tiff", transformation)}) {
            SCOPED_TRACE(testing::Message() << orientation << ' ' << file.left(4).toHex().data());
            const UIImage image = decode(file).value();
            ASSERT_EQ(image.size(), expected.size());
            const UIImage shown = toUIImage(toQImage(image));
            EXPECT_TRUE(isNear(pixelAt(shown, 2, 2), pixelAt(expected, 2, 2), 0.05));
            EXPECT_TRUE(isNear(pixelAt(shown, 29, 2), pixelAt(expected, 29, 2), 0.05));
        }
    }
}

TEST(UIImage, DecodingKeepsDepthAlphaAndProfileAndExpandsPalettes) {
    using enum PixelFormat;
    for (const PixelFormat format : {gray8, gray16, rgb32, argb32, rgb64, rgba64}) {
        const UIImage source = noiseImage(9, 5, format);
        EXPECT_TRUE(hasSamePixels(decode(encode(toQImage(source), "png")).value(), source));
    }

    QImage wide = toQImage(gradientImage(16, 16));
    wide.setColorSpace(QColorSpace::DisplayP3);
    for (const char* format : {"jpeg", "png", "webp", "tiff"})
        EXPECT_EQ(toQImage(decode(encode(wide, format)).value()).colorSpace(), wide.colorSpace()) << format;

    QImage palette(2, 1, QImage::Format_Indexed8);
    palette.setColorTable({qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 51)});
    palette.setPixel(0, 0, 0);
    palette.setPixel(1, 0, 1);
    EXPECT_EQ(pixelAt(decode(encode(palette, "png")).value(), 1, 0), UIColor::blue().withAlphaComponent(0.2));
}

TEST(UIImage, BadFilesGiveNoImage) {
    EXPECT_FALSE(decode(""));
    EXPECT_FALSE(decode("This is no picture."));
    EXPECT_FALSE(UIImage::contentsOfFile("no such file.png"));
    EXPECT_FALSE(UIImage::contentsOfFile("."));

    const QImage image = toQImage(noiseImage(64, 64));
    for (const char* format : {"jpeg", "png", "webp", "tiff", "bmp"}) {
        const QByteArray file = encode(image, format);
        EXPECT_TRUE(decode(file)) << format;
        for (const qsizetype length : {qsizetype(20), file.size() / 2, file.size() * 9 / 10})
            EXPECT_FALSE(decode(file.left(length))) << format << " cut at " << length;
    }

    QByteArray png = encode(image, "png");
    EXPECT_FALSE(decode(png.replace(8, 25, pngChunk("IHDR" + bigEndian(900000) + bigEndian(900000) + png.mid(24, 5)))));
    QByteArray jpeg = encode(image, "jpeg");
    EXPECT_FALSE(decode(jpeg.replace(jpeg.indexOf("\xff\xc0") + 5, 4, bigEndian(60000u << 16 | 60000))));
}

TEST(UIImage, OpensAHundredMegapixelsAndLeavesTheHostsLimitAlone) {
    QImage large(12500, 8000, QImage::Format_RGB888);
    large.fill(Qt::red);
    const int limit = QImageReader::allocationLimit();
    const UIImage image = decode(encode(large, "jpeg")).value();
    EXPECT_EQ(image.size(), (CGSize{12500, 8000}));
    EXPECT_TRUE(isNear(pixelAt(image, 12499, 7999), UIColor::red()));
    EXPECT_EQ(QImageReader::allocationLimit(), limit);
}

TEST(UIImage, SharesPixelsWithQtUntilEitherSidePaints) {
    QImage original(4, 4, QImage::Format_RGB32);
    original.fill(Qt::red);
    original.setColorSpace(QColorSpace::SRgb);
    const UIImage image = toUIImage(original);
    QImage copy = toQImage(image);
    EXPECT_EQ(copy.constBits(), original.constBits());

    original.fill(Qt::blue);
    copy.fill(Qt::blue);
    EXPECT_EQ(pixelAt(image, 0, 0), UIColor::red());
}

} // namespace
} // namespace fendral::test
