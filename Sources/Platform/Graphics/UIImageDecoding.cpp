#include "Platform/Graphics/UIImage.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <mutex>

namespace fendral {
namespace {

using Orientation = UIImage::Orientation;

/// An unsigned number of a file; 0 where it would lie beyond the end.
template <class Number>
Number numberAt(QByteArrayView bytes, qsizetype position, bool isBigEndian) {
    if (position < 0 || position + qsizetype(sizeof(Number)) > bytes.size())
        return 0;
    return isBigEndian ? qFromBigEndian<Number>(bytes.data() + position)
                       : qFromLittleEndian<Number>(bytes.data() + position);
}

/// Random access to a file through a window of it, so that a check reads only what it looks at.
class FileWindow {
public:
    explicit FileWindow(QIODevice& file) : file_(file), size_(file.size()) {}

    qint64 size() const { return size_; }

    /// Up to `count` bytes from `position` on; fewer at the end of the file.
    QByteArrayView at(qint64 position, qint64 count) {
        count = std::min(count, size_ - position);
        if (position < 0 || count <= 0)
            return {};
        if (position < start_ || position + count > start_ + window_.size()) {
            start_ = position;
            window_ = file_.seek(position) ? file_.read(std::max(count, qint64(4096))) : QByteArray();
        }
        const QByteArrayView rest = QByteArrayView(window_).sliced(position - start_);
        return rest.first(std::min(count, rest.size()));
    }

    /// A number; 0 where it would lie beyond the end.
    template <class Number>
    Number numberAt(qint64 position, bool isBigEndian) {
        return fendral::numberAt<Number>(at(position, sizeof(Number)), 0, isBigEndian);
    }

    /// -1 beyond the end.
    int byteAt(qint64 position) {
        const QByteArrayView bytes = at(position, 1);
        return bytes.isEmpty() ? -1 : quint8(bytes[0]);
    }

    /// Where `byte` is next found from `position` on; -1 if nowhere.
    qint64 indexOf(char byte, qint64 position) {
        for (;;) {
            // What the window holds from there on, or else a new window.
            const qint64 held = start_ + window_.size() - position;
            const QByteArrayView bytes = at(position, position >= start_ && held > 0 ? held : 1 << 16);
            if (bytes.isEmpty())
                return -1;
            if (const qsizetype found = bytes.indexOf(byte); found >= 0)
                return position + found;
            position += bytes.size();
        }
    }

private:
    QIODevice& file_;
    const qint64 size_;
    QByteArray window_;
    qint64 start_ = 0;
};

/// The length of each format's own data: the decoder need read no further. -1 for a file that is cut short.
constexpr qint64 cutShort = -1;

qint64 lengthOfJPEG(FileWindow& file) {
    constexpr char markerStart = '\xff';
    for (qint64 position = file.indexOf(markerStart, 0); position >= 0 && position + 1 < file.size();) {
        const int marker = file.byteAt(position + 1);
        if (marker == 0xd9)
            return position + 2;
        // Stepping over whole segments also steps over a thumbnail's own end marker.
        const bool hasLength = marker >= 0xc0 && marker != 0xff && (marker < 0xd0 || marker > 0xd8);
        position =
            file.indexOf(markerStart, position + (hasLength ? 2 + file.numberAt<quint16>(position + 2, true) : 1));
    }
    return cutShort;
}

qint64 lengthOfPNG(FileWindow& file) {
    for (qint64 position = 8; position + 12 <= file.size();) {
        const qint64 end = position + 12 + file.numberAt<quint32>(position, true);
        if (file.at(position + 4, 4) == "IEND")
            return end <= file.size() ? end : cutShort;
        position = end;
    }
    return cutShort;
}

/// Where the pixel array that the header describes lies in the file. Encoded runs hold at most 255 pixels in two
/// bytes, and must reach the end of the bitmap.
qint64 lengthOfBMP(FileWindow& file) {
    if (file.numberAt<quint32>(2, false) > file.size())
        return cutShort;
    const qint64 start = file.numberAt<quint32>(10, false);
    const bool isCore = file.numberAt<quint32>(14, false) == 12;
    const qint64 width = isCore ? file.numberAt<quint16>(18, false) : qAbs(qint64(file.numberAt<qint32>(18, false)));
    const qint64 height = isCore ? file.numberAt<quint16>(20, false) : qAbs(qint64(file.numberAt<qint32>(22, false)));
    const qint64 bitsPerPixel = file.numberAt<quint16>(isCore ? 24 : 28, false);
    const quint32 compression = isCore ? 0 : file.numberAt<quint32>(30, false);
    if (height > 0 && width > Bitmap::maximumPixelCount / height)
        return cutShort;

    // A profile may follow the pixels.
    constexpr quint32 rle8 = 1, rle4 = 2;
    if (compression != rle8 && compression != rle4)
        return start + (width * bitsPerPixel + 31) / 32 * 4 * height <= file.size() ? file.size() : cutShort;
    if (width * height > (file.size() - start) * 128)
        return cutShort;
    for (qint64 position = start;;) {
        const int count = file.byteAt(position), value = file.byteAt(position + 1);
        if (value < 0)
            return cutShort;
        if (count > 0 || value == 0)
            position += 2;
        else if (value == 1)
            return file.size();
        else if (value == 2)
            position += 4;
        else
            position += 2 + ((compression == rle8 ? value : (value + 1) / 2) + 1) / 2 * 2;
    }
}

/// Up to the trailer, with every frame whole, and neither the screen nor a frame claiming more pixels than its data
/// can hold: at the densest, a code of 12 bits stands for 4096 pixels.
qint64 lengthOfGIF(FileWindow& file) {
    const auto canHold = [](qint64 bytes, qint64 pixels) { return pixels <= (bytes * 8 / 12 + 1) * 4096; };
    const auto colourTable = [](int flags) { return flags & 0x80 ? 3 << ((flags & 7) + 1) : 0; };
    const auto afterSubBlocks = [&](qint64 position) {
        for (int length; (length = file.byteAt(position)) > 0;)
            position += 1 + length;
        return file.byteAt(position) == 0 ? position + 1 : cutShort;
    };
    const qint64 screen = qint64(file.numberAt<quint16>(6, false)) * file.numberAt<quint16>(8, false);
    if (!canHold(file.size(), screen))
        return cutShort;
    bool hasFrame = false;
    for (qint64 position = 13 + colourTable(file.byteAt(10)); position >= 0;) {
        switch (file.byteAt(position)) {
        case ';': return hasFrame && canHold(position + 1, screen) ? position + 1 : cutShort;
        case '!': position = afterSubBlocks(position + 2); break;
        case ',': {
            const qint64 pixels =
                qint64(file.numberAt<quint16>(position + 5, false)) * file.numberAt<quint16>(position + 7, false);
            const qint64 data = position + 11 + colourTable(file.byteAt(position + 9));
            position = afterSubBlocks(data);
            hasFrame = position >= 0 && canHold(position - data, pixels);
            if (!hasFrame)
                return cutShort;
            break;
        }
        default: return cutShort;
        }
    }
    return cutShort;
}

/// The decoders of JPEG, BMP, GIF and XBM files make up the rest of a file that was cut short, and call that a
/// success. That of WebP files reads all that it is given.
qint64 lengthOf(const QByteArray& format, FileWindow& file) {
    if (format == "jpeg")
        return lengthOfJPEG(file);
    if (format == "png")
        return lengthOfPNG(file);
    if (format == "bmp")
        return lengthOfBMP(file);
    if (format == "gif")
        return lengthOfGIF(file);
    if (format == "webp")
        return std::min(file.size(), 8 + qint64(file.numberAt<quint32>(4, false)));
    if (format == "xbm") {
        // The array of pixels is closed at the end.
        const qint64 tail = std::max(file.size() - 4096, qint64(0));
        return file.at(tail, file.size() - tail).contains('}') ? file.size() : cutShort;
    }
    return file.size();
}

/// The first part of a file, which the decoder cannot read beyond.
class FilePart : public QIODevice {
public:
    FilePart(QIODevice& file, qint64 length) : file_(file), length_(length) { open(ReadOnly | Unbuffered); }

    qint64 size() const override { return length_; }
    /// Not beyond the end, where the file may go on: libtiff writes beyond a buffer when such a seek succeeds.
    bool seek(qint64 position) override { return position <= length_ && QIODevice::seek(position); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        return file_.seek(pos()) ? file_.read(data, std::min(maxSize, length_ - pos())) : -1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& file_;
    const qint64 length_;
};

/// The most pixels that one byte of a file can hold; 0 where that is not known. A JPEG needs at least one bit for
/// each block of 8 x 8 pixels in its first scan (arithmetic coding, which is rare, could pack a blank picture more
/// densely), and the text of an XBM file at least four characters for 8 pixels.
qint64 densestPixelsPerByte(const QByteArray& format) {
    if (format == "jpeg")
        return 512;
    return format == "xbm" ? 2 : 0;
}

/// The EXIF block of a PNG or WebP file whose own data ends at `end`, which Qt does not read.
QByteArray exifChunk(FileWindow& file, bool isPNG, qint64 end) {
    for (qint64 position = isPNG ? 8 : 12; position + 8 <= end;) {
        const qint64 length = file.numberAt<quint32>(position + (isPNG ? 0 : 4), isPNG);
        const QByteArrayView type = file.at(position + (isPNG ? 4 : 0), 4);
        if (type == (isPNG ? "eXIf" : "EXIF")) {
            // The orientation is near the start of a block that may be long.
            const QByteArray chunk = file.at(position + 8, std::min(length, qint64(1 << 16))).toByteArray();
            return chunk.size() > 6 && chunk.startsWith("Exif") ? chunk.sliced(6) : chunk;
        }
        position += 8 + length + (isPNG ? 4 : length % 2);
    }
    return {};
}

Orientation orientationIn(QByteArrayView exif) {
    using enum UIImage::Orientation;
    constexpr std::array byTagValue{up, up, upMirrored, down, downMirrored, leftMirrored, right, rightMirrored, left};
    constexpr quint16 orientationTag = 0x0112;
    const bool isBigEndian = exif.startsWith("MM");
    const qsizetype directory = numberAt<quint32>(exif, 4, isBigEndian);
    for (int index = 0; index < numberAt<quint16>(exif, directory, isBigEndian); ++index) {
        const qsizetype entry = directory + 2 + 12 * index;
        const quint16 value = numberAt<quint16>(exif, entry + 8, isBigEndian);
        if (numberAt<quint16>(exif, entry, isBigEndian) == orientationTag && value < byTagValue.size())
            return byTagValue[value];
    }
    return up;
}

Orientation orientationOf(const QImageReader& reader) {
    using enum UIImage::Orientation;
    constexpr std::array byTransformation{up, upMirrored, downMirrored, down, right, rightMirrored, leftMirrored, left};
    return byTransformation[reader.transformation().toInt() % byTransformation.size()];
}

/// Qt's own limit refuses a 100-megapixel photo. It is the host's setting too, so ours holds only while we read: the
/// first reader to begin puts it in place, and the last to end puts the host's back, however the reading ends. The
/// lock guards the count and the setting alone, and no reader waits for another's file.
class OurAllocationLimit {
public:
    OurAllocationLimit() {
        const std::lock_guard lock(mutex_);
        if (readerCount_++ == 0) {
            hostLimit_ = QImageReader::allocationLimit();
            QImageReader::setAllocationLimit(Bitmap::maximumPixelCount * 8 >> 20);
        }
    }

    ~OurAllocationLimit() {
        const std::lock_guard lock(mutex_);
        if (--readerCount_ == 0)
            QImageReader::setAllocationLimit(hostLimit_);
    }

    OurAllocationLimit(const OurAllocationLimit&) = delete;
    OurAllocationLimit& operator=(const OurAllocationLimit&) = delete;

private:
    static inline std::mutex mutex_;
    static inline int readerCount_ = 0;
    static inline int hostLimit_ = 0;
};

QImage readWithinOurLimit(QImageReader& reader) {
    const OurAllocationLimit limit;
    return reader.read();
}

} // namespace

std::optional<UIImage> UIImage::contentsOfFile(const std::filesystem::path& path) {
    std::error_code error;
    QFile file(path);
    if (!std::filesystem::is_regular_file(path, error) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return contentsOfDevice(file);
}

std::optional<UIImage> UIImage::contentsOfDevice(QIODevice& file) {
    if (!file.isReadable() || file.isSequential() || !file.seek(0))
        return std::nullopt;
    const QByteArray format = QImageReader::imageFormat(&file);
    FileWindow window(file);
    const qint64 length = format.isEmpty() ? cutShort : lengthOf(format, window);
    if (length == cutShort)
        return std::nullopt;
    const bool hasExifChunk = format == "png" || format == "webp";
    const QByteArray exif = hasExifChunk ? exifChunk(window, format == "png", length) : QByteArray();

    FilePart part(file, length);
    QImageReader reader(&part, format);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    const std::int64_t pixels = std::int64_t(size.width()) * size.height();
    const qint64 perByte = densestPixelsPerByte(format);
    if (pixels > Bitmap::maximumPixelCount || (perByte && pixels > perByte * length))
        return std::nullopt;

    const Orientation orientation = hasExifChunk ? orientationIn(exif) : orientationOf(reader);
    const UIImage image = fromQImage(readWithinOurLimit(reader), orientation);
    return image.cgImage() ? std::optional(image) : std::nullopt;
}

} // namespace fendral
