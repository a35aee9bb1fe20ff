#include "Platform/Qt/HostWidget.h"
#include "Support/Geometry.h"
#include "Support/ImageFiles.h"
#include "Support/Images.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtEndian>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <span>
#include <sys/resource.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif
#include <thread>

// Needs the standard I/O header first.
#include <jpeglib.h>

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

/// A picture in every format that the decoder reads and Qt cannot write.
QByteArray gifOf(int width, int height, int transparentIndex = -1) {
    return gifFile({width, height, [](int x, int y) { return (x / 4 + y / 4) % 128; }, transparentIndex, {}});
}

QByteArray xbmOf(int width, int height) {
    QByteArray bits;
    for (int byte = 0; byte < (width + 7) / 8 * height; ++byte)
        bits += char(byte * 37);
    return xbmFile(width, height, bits);
}

/// Runs of two colours in 8 bits a pixel, row by row, and the end of the bitmap.
QByteArray runLengthBMPOf(int width, int height) {
    QByteArray runs;
    for (int row = 0; row < height; ++row)
        for (const int byte : {width / 2, row, width - width / 2, 255 - row, 0, 0})
            runs += char(byte);
    runs += QByteArray("\0\1", 2);
    return bmpHeaders(width, height, 8, 1, int(runs.size())) + runs;
}

/// The file with the offsets of its first directory's strips replaced by `count` of them, from the eighth byte on.
QByteArray withStripOffsets(QByteArray tiff, quint32 count) {
    const quint32 directory = qFromLittleEndian<quint32>(tiff.constData() + 4);
    for (int entry = 0; entry < qFromLittleEndian<quint16>(tiff.constData() + directory); ++entry) {
        const qsizetype position = directory + 2 + 12 * entry;
        if (qFromLittleEndian<quint16>(tiff.constData() + position) == 273)
            tiff.replace(position + 2, 10, QByteArray::fromHex("0400") + littleEndian(count) + littleEndian(8));
    }
    return tiff;
}

/// The high water mark of this process's memory, in megabytes.
long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss >> 10;
}

TEST(UIImage, BadFilesGiveNoImage) {
    EXPECT_FALSE(decode(""));
    EXPECT_FALSE(decode("This is no picture."));
    EXPECT_FALSE(UIImage::contentsOfFile("no such file.png"));
    EXPECT_FALSE(UIImage::contentsOfFile("."));

    const QImage image = toQImage(noiseImage(64, 64));
    QByteArray bmpWithoutSize = encode(image, "bmp");
    bmpWithoutSize.replace(2, 4, littleEndian(0));
    const std::pair<const char*, QByteArray> files[] = {
        {"jpeg", encode(image, "jpeg")},
        {"png", encode(image, "png")},
        {"webp", encode(image, "webp")},
        {"tiff", encode(image, "tiff")},
        {"bmp", encode(image, "bmp")},
        {"bmp without its size", bmpWithoutSize},
        {"bmp of runs", runLengthBMPOf(64, 64)},
        {"gif", gifOf(600, 40)},
        {"gif with transparency", gifOf(64, 64, 3)},
        {"xbm", xbmOf(64, 64)},
    };
    for (const auto& [name, file] : files) {
        EXPECT_TRUE(decode(file)) << name;
        // The parts that are left are still sound.
        for (const int percent : {3, 10, 25, 50, 75, 90, 99})
            EXPECT_FALSE(decode(file.left(file.size() * percent / 100))) << name << " cut at " << percent << '%';
    }
    // These have no end marker, so their last byte is part of the picture.
    for (const auto& [name, file] : std::span(files).subspan(2, 4))
        EXPECT_FALSE(decode(file.chopped(1))) << name << " without its last byte";

    // These strips have more offsets than lengths. The library that reads them writes beyond its buffer when it can
    // seek beyond the end of the file.
    const QByteArray tiff = encode(toQImage(noiseImage(7, 5)), "tiff");
    ASSERT_TRUE(decode(withStripOffsets(tiff, 1)));
    EXPECT_FALSE(decode(withStripOffsets(tiff, 33)));

    QByteArray png = encode(image, "png");
    EXPECT_FALSE(decode(png.replace(8, 25, pngChunk("IHDR" + bigEndian(900000) + bigEndian(900000) + png.mid(24, 5)))));
    QByteArray jpeg = encode(image, "jpeg");
    EXPECT_FALSE(decode(jpeg.replace(jpeg.indexOf("\xff\xc0") + 5, 4, bigEndian(60000u << 16 | 60000))));
}

QByteArray progressiveJPEGOf(const QImage& image) {
    QBuffer buffer;
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(image));
    return buffer.data();
}

/// A JPEG file with a restart marker after each row of blocks, which Qt's writer does not make.
QByteArray jpegWithRestartsOf(QImage image) {
    image.convertTo(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &data, &size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    info.restart_in_rows = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = image.scanLine(int(info.next_scanline));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    std::free(data);
    return file;
}

TEST(UIImage, RefusesACutPictureWhoseEndWasPutBack) {
    const QImage image = toQImage(noiseImage(256, 192));
    const QByteArray endChunk = pngChunk("IEND");
    const std::tuple<const char*, QByteArray, QByteArray> files[] = {
        {"jpeg", encode(image, "jpeg"), "\xff\xd9"},
        {"progressive jpeg", progressiveJPEGOf(image), "\xff\xd9"},
        {"jpeg with restarts", jpegWithRestartsOf(image), "\xff\xd9"},
        {"png", encode(image, "png"), endChunk},
        {"gif", gifOf(256, 192), QByteArray("\0;", 2)},
    };
    for (const auto& [name, file, end] : files) {
        ASSERT_TRUE(decode(file)) << name;
        ASSERT_TRUE(file.endsWith(end)) << name;
        for (const int percent : {10, 50, 90, 98})
            EXPECT_FALSE(decode(file.left(file.size() * percent / 100) + end)) << name << " cut at " << percent << '%';
    }

    // Cut between two of its scans, a progressive JPEG is sound in all but the detail that the later scans add.
    const QByteArray progressive = progressiveJPEGOf(image);
    int scans = 0;
    for (qsizetype scan = progressive.indexOf("\xff\xda"); scan >= 0;
         scan = progressive.indexOf("\xff\xda", scan + 2)) {
        if (scans++ == 0)
            continue;
        EXPECT_FALSE(decode(progressive.left(scan) + "\xff\xd9")) << "progressive jpeg of " << scans - 1 << " scans";
    }
    ASSERT_GT(scans, 2);

    // Cut between two sub-blocks of its frame, a GIF is sound in all but its number of pixels.
    const QByteArray gif = gifOf(256, 192);
    const qsizetype firstSubBlock = 13 + 3 * 128 + 10 + 1;
    ASSERT_EQ(gif[firstSubBlock], '\xff');
    for (const int blocks : {1, 60, 140})
        EXPECT_FALSE(decode(gif.left(firstSubBlock + 256 * blocks) + QByteArray("\0;", 2))) << blocks << " sub-blocks";
}

/// A JPEG file with `count` segments of the given kind and contents after its start marker.
QByteArray withSegments(QByteArray jpeg, int count, int marker, const QByteArray& contents) {
    QByteArray segment = QByteArray(1, '\xff') + char(marker) + char((contents.size() + 2) >> 8) +
                         char((contents.size() + 2) & 0xff) + contents;
    return jpeg.insert(2, segment.repeated(count));
}

TEST(UIImage, RefusesFromItsHeaderAFileThatCannotHoldThePictureItClaims) {
    QByteArray tinyJPEG = encode(toQImage(noiseImage(8, 8)), "jpeg");
    tinyJPEG.replace(tinyJPEG.indexOf("\xff\xc0") + 5, 4, bigEndian(16000u << 16 | 16000));
    QByteArray tinyProgressiveJPEG = progressiveJPEGOf(toQImage(noiseImage(16, 16)));
    tinyProgressiveJPEG.replace(tinyProgressiveJPEG.indexOf("\xff\xc2") + 5, 4, bigEndian(16000u << 16 | 16000));
    const std::pair<const char*, QByteArray> files[] = {
        // 35 bytes, with a palette of two colours, and a frame of the screen's size that holds one pixel.
        {"gif of 16000 x 16000", QByteArray::fromHex("474946383961 803e 803e 80 00 00 000000 ffffff"
                                                     "2c 00000000 803e 803e 00 02 02 4401 00 3b")},
        {"gif with a small frame on a screen of 16000 x 16000", gifFile({.screen = {16000, 16000}})},
        {"gif whose frame is larger than its data",
         gifFile({.width = 1, .screen = {}}).replace(13 + 384 + 5, 4, "\x80\x3e\x80\x3e")},
        {"bmp of 16384 x 16384", bmpHeaders(16384, 16384, 24, 0, 64) + QByteArray(64, '\x7f')},
        {"bmp of runs of 16384 x 16384", bmpHeaders(16384, 16384, 4, 2, 4) + QByteArray("\x10\x11\0\1", 4)},
        {"jpeg of 16000 x 16000", tinyJPEG},
        // The segments hold no picture, however many bytes they take.
        {"progressive jpeg of 16000 x 16000 padded with comments",
         withSegments(tinyProgressiveJPEG, 9000, 0xfe, QByteArray(65, 'c'))},
        {"xbm of 16000 x 16000", xbmFile(16000, 16000, "\xff")},
        // A screen of no width, and a frame of one pixel at its far corner.
        {"gif whose frame lies far beyond its screen",
         QByteArray::fromHex("474946383961 0000 ffff 80 00 00 000000 ffffff"
                             "2c b30f feff 0100 0100 00 02 02 4c01 00 3b")},
    };
    const long peak = peakMegabytes();
    for (const auto& [name, file] : files) {
        ASSERT_LT(file.size(), 1 << 20) << name;
        EXPECT_FALSE(decode(file)) << name;
    }
    // Each would take a gigabyte if it were decoded. Run alone, this test sees its own peak.
    EXPECT_LT(peakMegabytes() - peak, 100);
}

TEST(UIImage, OpensAWholeFileWhoseDecoderOnlyWarns) {
    const QImage image = toQImage(noiseImage(64, 64));
    const QByteArray jpeg = encode(image, "jpeg");
    const qsizetype scan = jpeg.indexOf("\xff\xda");
    const qsizetype end = jpeg.lastIndexOf("\xff\xd9");
    QByteArray corrupt = jpeg;
    for (qsizetype position = scan + 40; position < end - 40; position += 97)
        corrupt[position] = char(~corrupt[position]);
    // A stretch of an interval lost, so that the decoder meets the next restart marker early.
    QByteArray shortInterval = jpegWithRestartsOf(image);
    const qsizetype restart = shortInterval.indexOf("\xff\xd1");
    ASSERT_GT(restart, shortInterval.indexOf("\xff\xda") + 100);
    shortInterval.remove(restart - 60, 40);
    const QByteArray png = encode(image, "png"), gif = gifOf(64, 64);
    const std::pair<const char*, QByteArray> files[] = {
        {"jpeg without its end marker", jpeg.chopped(2)},
        {"jpeg without the last byte of its end marker", jpeg.chopped(1)},
        {"png whose end chunk lacks its last byte", png.chopped(1)},
        {"gif without its trailer", gif.chopped(1)},
        {"jpeg with garbage after its end", jpeg + QByteArray(5000, '\xab')},
        {"jpeg with bytes before its end marker", QByteArray(jpeg).insert(end, "garbage")},
        {"jpeg with corrupt data", corrupt},
        {"jpeg with a corrupt restart interval", shortInterval},
        {"png with garbage after its end", png + "garbage"},
        {"bmp with garbage after its pixels", encode(image, "bmp") + "garbage"},
        {"gif with garbage after its trailer", gif + "garbage"},
    };
    for (const auto& [name, file] : files) {
        const auto decoded = decode(file);
        EXPECT_TRUE(decoded) << name;
        if (!decoded)
            continue;
        EXPECT_EQ(decoded->size(), (CGSize{64, 64})) << name;
        // Nothing is made up: a whole picture is the same however its file ends.
        if (!QByteArray(name).contains("corrupt")) {
            const QByteArray whole = file.startsWith("\xff\xd8") ? jpeg : file.startsWith("GIF") ? gif : file;
            EXPECT_TRUE(hasSamePixels(*decoded, decode(whole).value())) << name;
        }
    }
}

/// A file that counts what is read of it.
class CountingFile : public QFile {
public:
    using QFile::QFile;
    qint64 bytesRead = 0;

protected:
    qint64 readData(char* data, qint64 size) override {
        const qint64 read = QFile::readData(data, size);
        bytesRead += std::max(read, qint64(0));
        return read;
    }
};

TEST(UIImage, KeepsNoSegmentThatThePictureDoesNotNeed) {
    const QImage image = toQImage(noiseImage(64, 64));
    const QByteArray jpeg = encode(image, "jpeg");
    const auto whole = decode(jpeg);
    ASSERT_TRUE(whole);
    const std::pair<const char*, QByteArray> files[] = {
        {"100,000 empty EXIF blocks", withSegments(jpeg, 100'000, 0xe1, QByteArray("Exif\0\0", 6))},
        {"200,000 empty comments", withSegments(jpeg, 200'000, 0xfe, "")},
    };
    for (const auto& [name, file] : files) {
        const long peak = peakMegabytes();
        const auto decoded = decode(file);
        ASSERT_TRUE(decoded) << name;
        EXPECT_TRUE(hasSamePixels(*decoded, *whole)) << name;
        // The picture takes 16 KB, and the file about a megabyte; kept, the segments would take tens of megabytes. The
        // peak only rises, so the smaller flood comes first.
        EXPECT_LT(peakMegabytes() - peak, 8) << name;
    }
}

TEST(UIImage, ReadsOfAFileOnlyWhatThePictureNeeds) {
    const QImage image = toQImage(noiseImage(160, 120));
    const std::pair<const char*, QByteArray> files[] = {
        {"jpeg", encode(image, "jpeg")},
        {"png", encode(image, "png")},
        {"webp", encode(image, "webp")},
        {"tiff", encode(image, "tiff")},
        {"bmp", encode(image, "bmp")},
        {"gif", gifOf(160, 120)},
        {"gif of 16000 x 16000", gifFile({.screen = {16000, 16000}})},
    };
    const QTemporaryDir folder;
    for (const auto& [name, bytes] : files) {
        // Three gigabytes of zeros follow, which cost no disk in a sparse file.
        CountingFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.write(bytes) == bytes.size() && file.resize(3ll << 30));
        ASSERT_TRUE(file.seek(0));
        const std::optional<UIImage> decoded = UIImage::contentsOfDevice(file);
        EXPECT_EQ(decoded.has_value(), !QByteArray(name).contains("16")) << name;
        if (decoded) {
            EXPECT_EQ(decoded->size(), (CGSize{160, 120})) << name;
        }
        EXPECT_LT(file.bytesRead, 1 << 20) << name;
    }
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

/// A file in memory that does something of its own at its `nth` read, or at none with 0.
class FileWithAnEvent : public QBuffer {
public:
    FileWithAnEvent(const QByteArray& bytes, int nth, std::function<void()> event = {})
        : bytes_(bytes), nth_(nth), event_(std::move(event)) {
        setBuffer(&bytes_);
        open(ReadOnly);
    }
    int reads = 0;

protected:
    qint64 readData(char* data, qint64 size) override {
        if (++reads == nth_)
            event_();
        return QBuffer::readData(data, size);
    }

private:
    QByteArray bytes_;
    const int nth_;
    const std::function<void()> event_;
};

/// The decoder reads the pixels last, after all that is looked at before.
int readsToTheLast(const QByteArray& bytes) {
    FileWithAnEvent file(bytes, 0);
    EXPECT_TRUE(UIImage::contentsOfDevice(file));
    return file.reads;
}

TEST(UIImage, PutsTheHostsLimitBackWhenReadingThePixelsFails) {
    const QByteArray bmp = encode(toQImage(noiseImage(64, 64)), "bmp");
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(77);
    FileWithAnEvent file(bmp, readsToTheLast(bmp), [] { throw std::runtime_error("the disk has gone"); });
    {
#ifdef __SANITIZE_ADDRESS__
        // Qt's decoders are built without exceptions: what they hold when the file throws is never freed.
        const __lsan::ScopedDisabler qtsLeaks;
#endif
        EXPECT_THROW(UIImage::contentsOfDevice(file), std::runtime_error);
    }
    EXPECT_EQ(QImageReader::allocationLimit(), 77);
    QImageReader::setAllocationLimit(limit);
}

TEST(UIImage, OpensAFileWhileAnotherIsStillBeingRead) {
    const QByteArray png = encode(toQImage(noiseImage(256, 256)), "png");
    std::mutex mutex;
    std::condition_variable changed;
    bool isReading = false, isReleased = false, hasGivenUp = false;
    // The first file's last read waits until the second is open, or gives up after a long while.
    FileWithAnEvent slowFile(png, readsToTheLast(png), [&] {
        std::unique_lock lock(mutex);
        isReading = true;
        changed.notify_all();
        hasGivenUp = !changed.wait_for(lock, std::chrono::seconds(20), [&] { return isReleased; });
    });
    const int limit = QImageReader::allocationLimit();
    std::optional<UIImage> slow;
    std::thread background([&] { slow = UIImage::contentsOfDevice(slowFile); });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return isReading; });
    }

    FileWithAnEvent quickFile(png, 0);
    const std::optional<UIImage> quick = UIImage::contentsOfDevice(quickFile);
    {
        const std::lock_guard lock(mutex);
        isReleased = true;
        changed.notify_all();
    }
    background.join();
    EXPECT_FALSE(hasGivenUp) << "the second file waited for the first";
    EXPECT_TRUE(quick);
    EXPECT_TRUE(slow);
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
