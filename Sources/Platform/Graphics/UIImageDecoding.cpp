#include "Platform/Graphics/UIImage.h"

#include <QBuffer>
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
    if (position + qsizetype(sizeof(Number)) > bytes.size())
        return 0;
    return isBigEndian ? qFromBigEndian<Number>(bytes.data() + position)
                       : qFromLittleEndian<Number>(bytes.data() + position);
}

bool reachesEndOfJPEG(QByteArrayView bytes) {
    constexpr char markerStart = '\xff';
    for (qsizetype position = bytes.indexOf(markerStart); position >= 0 && position + 1 < bytes.size();) {
        const auto marker = quint8(bytes[position + 1]);
        if (marker == 0xd9)
            return true;
        // Stepping over whole segments also steps over a thumbnail's own end marker.
        const bool hasLength = marker >= 0xc0 && marker != 0xff && (marker < 0xd0 || marker > 0xd8);
        position =
            bytes.indexOf(markerStart, position + (hasLength ? 2 + numberAt<quint16>(bytes, position + 2, true) : 1));
    }
    return false;
}

/// These two decoders make up the rest of a file that was cut short, and call that a success.
bool isCutShort(const QByteArray& format, QByteArrayView bytes) {
    if (format == "bmp")
        return numberAt<quint32>(bytes, 2, false) > bytes.size();
    return format == "jpeg" && !reachesEndOfJPEG(bytes);
}

/// The EXIF block of a PNG or WebP file, which Qt does not read.
QByteArrayView exifChunk(QByteArrayView bytes, bool isPNG) {
    for (qsizetype position = isPNG ? 8 : 12; position + 8 <= bytes.size();) {
        const qsizetype length = numberAt<quint32>(bytes, position + (isPNG ? 0 : 4), isPNG);
        if (bytes.sliced(position + (isPNG ? 4 : 0)).startsWith(isPNG ? "eXIf" : "EXIF")) {
            const QByteArrayView chunk = bytes.sliced(position + 8, std::min(length, bytes.size() - position - 8));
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

Orientation orientationOf(QImageReader& reader, QByteArrayView bytes) {
    using enum UIImage::Orientation;
    if (const QByteArray format = reader.format(); format == "png" || format == "webp")
        return orientationIn(exifChunk(bytes, format == "png"));
    constexpr std::array byTransformation{up, upMirrored, downMirrored, down, right, rightMirrored, leftMirrored, left};
    return byTransformation[reader.transformation().toInt() % byTransformation.size()];
}

/// Qt's own limit refuses a 100-megapixel photo. It is the host's setting too, so ours holds only while we read.
QImage readWithinOurLimit(QImageReader& reader) {
    constexpr int megabytes = Bitmap::maximumPixelCount * 8 >> 20;
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    const int hostLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(megabytes);
    QImage image = reader.read();
    QImageReader::setAllocationLimit(hostLimit);
    return image;
}

} // namespace

std::optional<UIImage> UIImage::contentsOfFile(const std::filesystem::path& path) {
    std::error_code error;
    QFile file(path);
    if (!std::filesystem::is_regular_file(path, error) || !file.open(QIODevice::ReadOnly) ||
        QImageReader::imageFormat(&file).isEmpty() || !file.seek(0))
        return std::nullopt;

    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (std::int64_t(size.width()) * size.height() > Bitmap::maximumPixelCount || isCutShort(reader.format(), bytes))
        return std::nullopt;

    const Orientation orientation = orientationOf(reader, bytes);
    const UIImage image = fromQImage(readWithinOurLimit(reader), orientation);
    return image.cgImage() ? std::optional(image) : std::nullopt;
}

} // namespace fendral
