#include "Platform/Graphics/UIImage.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QSysInfo>
#include <QtEndian>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <mutex>

// Needs the standard I/O header first, and comes before its error codes.
#include <jpeglib.h>

#include <jerror.h>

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

/// What is known of a JPEG file before libjpeg reads it: where its data ends, how many bytes of coded picture its
/// scans hold, and the EXIF block and colour profile, which libjpeg is not asked to keep.
struct JPEGLayout {
    /// The whole file where it lacks its end marker: libjpeg tells whether its scans are whole.
    qint64 length = cutShort;
    qint64 scanBytes = 0;
    QByteArray exif;
    QByteArray colourProfile;
};

/// RST0 to RST7, which part the coded data of a scan into intervals.
bool isRestartMarker(int marker) {
    return marker >= 0xd0 && marker <= 0xd7;
}

JPEGLayout layoutOfJPEG(FileWindow& file) {
    constexpr char markerStart = '\xff';
    constexpr int fill = 0xff, stuffedZero = 0x00, startOfScan = 0xda, endOfImage = 0xd9, exifSegment = 0xe1,
                  profileSegment = 0xe2;
    // Every other marker from SOF0 on has a length, except the start of the image and the restarts.
    const auto hasLength = [&](int marker) { return marker >= 0xc0 && marker != 0xd8 && !isRestartMarker(marker); };

    JPEGLayout layout;
    // A profile may be split over up to 255 segments, numbered from 1.
    std::vector<QByteArray> profileParts;
    bool hasScan = false;
    for (qint64 position = file.indexOf(markerStart, 0); position >= 0;) {
        const int marker = file.byteAt(position + 1);
        if (marker < 0)
            break;
        if (marker == fill) {
            ++position;
            continue;
        }
        if (marker == endOfImage) {
            layout.length = position + 2;
            break;
        }
        if (!hasLength(marker)) {
            position = file.indexOf(markerStart, position + 2);
            continue;
        }
        const qint64 data = position + 4, end = position + 2 + file.numberAt<quint16>(position + 2, true);
        if (end > file.size() || end < data)
            break;
        if (marker == exifSegment && layout.exif.isEmpty()) {
            // The orientation is near the start of a block that may be long.
            const QByteArrayView block = file.at(data, std::min(end - data, qint64(1 << 16)));
            if (block.startsWith(QByteArrayView("Exif\0\0", 6)))
                layout.exif = block.sliced(6).toByteArray();
        } else if (marker == profileSegment) {
            constexpr QByteArrayView signature("ICC_PROFILE\0", 12);
            const QByteArrayView part = file.at(data, end - data);
            const int number = part.size() > 14 ? quint8(part[12]) : 0, count = part.size() > 14 ? quint8(part[13]) : 0;
            if (part.startsWith(signature) && number >= 1 && number <= count) {
                if (profileParts.empty())
                    profileParts.resize(count);
                if (qsizetype(profileParts.size()) == count)
                    profileParts[number - 1] = part.sliced(14).toByteArray();
            }
        } else if (marker == startOfScan) {
            // The coded data runs to the next marker that is neither a stuffed zero nor a restart.
            hasScan = true;
            qint64 next = file.indexOf(markerStart, end);
            for (int following; next >= 0 && (following = file.byteAt(next + 1)) >= 0;) {
                if (following != stuffedZero && following != fill && !isRestartMarker(following))
                    break;
                next = file.indexOf(markerStart, next + (following == fill ? 1 : 2));
            }
            layout.scanBytes += (next >= 0 ? next : file.size()) - end;
            position = next;
            continue;
        }
        // Stepping over whole segments also steps over a thumbnail's own end marker.
        position = file.indexOf(markerStart, end);
    }
    if (layout.length == cutShort && hasScan)
        layout.length = file.size();
    if (!profileParts.empty() && std::ranges::none_of(profileParts, &QByteArray::isEmpty))
        for (const QByteArray& part : profileParts)
            layout.colourProfile += part;
    return layout;
}

qint64 lengthOfPNG(FileWindow& file) {
    constexpr qint64 signatureLength = 8, typeAt = 4, headerLength = 8, checksumLength = 4;
    for (qint64 position = signatureLength; position + headerLength <= file.size();) {
        const qint64 end = position + headerLength + file.numberAt<quint32>(position, true) + checksumLength;
        if (file.at(position + typeAt, 4) == "IEND")
            // Every row came before it, so a missing checksum of the end chunk is harmless.
            return std::min(end, file.size());
        position = end;
    }
    return cutShort;
}

/// The fields of a BMP file's headers that say where its pixel array is and how large.
struct BMPHeader {
    qint64 fileSize = 0;
    qint64 pixelsAt = 0;
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitsPerPixel = 0;
    quint32 compression = 0;
};

BMPHeader bmpHeaderOf(FileWindow& file) {
    constexpr qint64 fileSizeAt = 2, pixelsAt = 10, infoSizeAt = 14;
    // The core header of OS/2 has 16-bit sizes and no compression; the others a signed height, negative for rows
    // stored from the top.
    constexpr quint32 coreInfoSize = 12;
    constexpr qint64 coreWidthAt = 18, coreHeightAt = 20, coreBitsPerPixelAt = 24;
    constexpr qint64 widthAt = 18, heightAt = 22, bitsPerPixelAt = 28, compressionAt = 30;
    BMPHeader header{.fileSize = file.numberAt<quint32>(fileSizeAt, false),
                     .pixelsAt = file.numberAt<quint32>(pixelsAt, false)};
    if (file.numberAt<quint32>(infoSizeAt, false) == coreInfoSize) {
        header.width = file.numberAt<quint16>(coreWidthAt, false);
        header.height = file.numberAt<quint16>(coreHeightAt, false);
        header.bitsPerPixel = file.numberAt<quint16>(coreBitsPerPixelAt, false);
    } else {
        header.width = qAbs(qint64(file.numberAt<qint32>(widthAt, false)));
        header.height = qAbs(qint64(file.numberAt<qint32>(heightAt, false)));
        header.bitsPerPixel = file.numberAt<quint16>(bitsPerPixelAt, false);
        header.compression = file.numberAt<quint32>(compressionAt, false);
    }
    return header;
}

/// Where the pixel array that the header describes lies in the file. Encoded runs hold at most 255 pixels in two
/// bytes, and must reach the end of the bitmap.
qint64 lengthOfBMP(FileWindow& file) {
    const BMPHeader header = bmpHeaderOf(file);
    if (header.fileSize > file.size())
        return cutShort;
    if (header.height > 0 && header.width > Bitmap::maximumPixelCount / header.height)
        return cutShort;

    // A profile may follow the pixels.
    constexpr quint32 rle8 = 1, rle4 = 2;
    if (header.compression != rle8 && header.compression != rle4) {
        const qint64 rowBytes = (header.width * header.bitsPerPixel + 31) / 32 * 4;
        return header.pixelsAt + rowBytes * header.height <= file.size() ? file.size() : cutShort;
    }
    if (header.width * header.height > (file.size() - header.pixelsAt) * 128)
        return cutShort;
    constexpr int endOfLine = 0, endOfBitmap = 1, delta = 2;
    for (qint64 position = header.pixelsAt;;) {
        const int count = file.byteAt(position), value = file.byteAt(position + 1);
        if (value < 0)
            return cutShort;
        if (count > 0 || value == endOfLine)
            position += 2;
        else if (value == endOfBitmap)
            return file.size();
        else if (value == delta)
            position += 4;
        else {
            // As many pixels as `value` stored as they are, padded to a whole number of 16-bit words.
            const int storedBytes = header.compression == rle8 ? value : (value + 1) / 2;
            position += 2 + (storedBytes + 1) / 2 * 2;
        }
    }
}

/// How many pixels a frame's compressed codes give, reading its sub-blocks from `position` on up to `end`. Each code
/// stands for the string of its table entry, which is one pixel longer than that of the code before it.
qint64 pixelsOfLZW(FileWindow& file, qint64 position, qint64 end) {
    const int minimumCodeSize = file.byteAt(position);
    if (minimumCodeSize < 1 || minimumCodeSize > 11)
        return 0;
    constexpr int largestCodeSize = 12, tableSize = 1 << largestCodeSize;
    const int clear = 1 << minimumCodeSize, endOfData = clear + 1;
    std::vector<quint16> lengths(tableSize, 1);
    int codeSize = minimumCodeSize + 1, next = clear + 2, previous = -1;
    qint64 pixels = 0;

    quint32 bits = 0;
    int bitCount = 0;
    // The byte to read next, and the end of the sub-block that it is in.
    qint64 byte = position + 1, blockEnd = byte;
    for (;;) {
        while (bitCount < codeSize) {
            if (byte == blockEnd) {
                // A sub-block of length 0 ends the data.
                const int length = byte < end ? file.byteAt(byte) : 0;
                if (length <= 0)
                    return pixels;
                blockEnd = byte + 1 + length;
                ++byte;
            }
            bits |= quint32(file.byteAt(byte++)) << bitCount;
            bitCount += 8;
        }
        const int code = int(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        bitCount -= codeSize;

        if (code == clear) {
            codeSize = minimumCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == endOfData || code > next || (code == next && previous < 0))
            return pixels;
        const int length = code == next ? lengths[previous] + 1 : lengths[code];
        pixels += length;
        if (previous >= 0 && next < tableSize) {
            lengths[next] = quint16(lengths[previous] + 1);
            if (++next == 1 << codeSize && codeSize < largestCodeSize)
                ++codeSize;
        }
        previous = code;
    }
}

/// Up to the trailer, with every frame whole, and neither the screen nor any frame's reach on it claiming more
/// pixels than the file can hold: at the densest, a code of 12 bits stands for 4096 pixels. The trailer itself may
/// be missing after a whole frame.
qint64 lengthOfGIF(FileWindow& file) {
    constexpr qint64 screenWidthAt = 6, screenHeightAt = 8, screenFlagsAt = 10, screenLength = 13;
    constexpr qint64 frameLeftAt = 1, frameTopAt = 3, frameWidthAt = 5, frameHeightAt = 7, frameFlagsAt = 9,
                     frameLength = 10;
    constexpr char extension = '!', frame = ',', trailer = ';';
    const auto canHold = [](qint64 bytes, qint64 pixels) {
        return pixels <= Bitmap::maximumPixelCount && pixels <= (bytes * 8 / 12 + 1) * 4096;
    };
    const auto colourTableLength = [](int flags) { return flags & 0x80 ? 3 << ((flags & 7) + 1) : 0; };
    const auto afterSubBlocks = [&](qint64 position) {
        for (int length; (length = file.byteAt(position)) > 0;)
            position += 1 + length;
        return file.byteAt(position) == 0 ? position + 1 : cutShort;
    };
    const auto number = [&](qint64 position) { return qint64(file.numberAt<quint16>(position, false)); };

    // The decoder draws each frame onto a canvas that reaches the frame's far corner, whatever the screen says.
    qint64 canvas = number(screenWidthAt) * number(screenHeightAt);
    if (!canHold(file.size(), canvas))
        return cutShort;
    bool hasFrame = false;
    for (qint64 position = screenLength + colourTableLength(file.byteAt(screenFlagsAt)); position >= 0;) {
        switch (file.byteAt(position)) {
        case -1: return hasFrame && canHold(position, canvas) ? position : cutShort;
        case trailer: return hasFrame && canHold(position + 1, canvas) ? position + 1 : cutShort;
        case extension: position = afterSubBlocks(position + 2); break;
        case frame: {
            const qint64 width = number(position + frameWidthAt), height = number(position + frameHeightAt);
            const qint64 right = number(position + frameLeftAt) + width,
                         bottom = number(position + frameTopAt) + height;
            const qint64 data = position + frameLength + colourTableLength(file.byteAt(position + frameFlagsAt));
            position = afterSubBlocks(data + 1);
            canvas = std::max(canvas, right * bottom);
            hasFrame =
                position >= 0 && canHold(file.size(), canvas) && pixelsOfLZW(file, data, position) >= width * height;
            if (!hasFrame)
                return cutShort;
            break;
        }
        default: return cutShort;
        }
    }
    return cutShort;
}

/// Qt's decoders of BMP, GIF and XBM files make up the rest of a file that was cut short, and call that a success.
/// That of WebP files reads all that it is given. JPEG files are read apart, below.
qint64 lengthOf(const QByteArray& format, FileWindow& file) {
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

/// The most pixels that one byte of a file can hold; 0 where that is not known. The text of an XBM file needs at
/// least four characters for 8 pixels.
qint64 densestPixelsPerByte(const QByteArray& format) {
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

/// libjpeg, read directly: Qt's handler keeps every segment, which costs time that grows with the square of their
/// number, and it hides whether the scans held the whole picture.
class JPEGReader {
public:
    explicit JPEGReader(QIODevice& file) {
        info_.err = jpeg_std_error(&errors_);
        errors_.error_exit = [](j_common_ptr info) { std::longjmp(readerOf(info).failure_, 1); };
        errors_.emit_message = [](j_common_ptr info, int level) {
            // Data that runs out inside a scan is made up as grey by libjpeg, which only warns of it. Where it runs
            // into a restart marker, only that interval was corrupt, and the scan goes on after it.
            const int marker = reinterpret_cast<j_decompress_ptr>(info)->unread_marker;
            if (level < 0 && info->err->msg_code == JWRN_HIT_MARKER && !isRestartMarker(marker))
                readerOf(info).isMissingData_ = true;
        };
        errors_.output_message = [](j_common_ptr) {};

        source_.file = &file;
        source_.init_source = [](j_decompress_ptr) {};
        source_.fill_input_buffer = [](j_decompress_ptr info) -> boolean {
            auto& source = *static_cast<Source*>(info->src);
            const qint64 read = source.file->read(reinterpret_cast<char*>(source.buffer.data()), source.buffer.size());
            source.next_input_byte = source.buffer.data();
            source.bytes_in_buffer = read > 0 ? size_t(read) : 0;
            if (read <= 0) {
                // The end of the file is taken for an end marker; a scan that it cuts short says so.
                source.buffer[0] = 0xff;
                source.buffer[1] = JPEG_EOI;
                source.bytes_in_buffer = 2;
            }
            return TRUE;
        };
        source_.skip_input_data = [](j_decompress_ptr info, long count) {
            auto& source = *static_cast<Source*>(info->src);
            if (count <= 0)
                return;
            if (size_t(count) <= source.bytes_in_buffer) {
                source.next_input_byte += count;
                source.bytes_in_buffer -= size_t(count);
                return;
            }
            const qint64 target = source.file->pos() + (count - qint64(source.bytes_in_buffer));
            source.file->seek(std::min(target, source.file->size()));
            source.bytes_in_buffer = 0;
        };
        source_.resync_to_restart = jpeg_resync_to_restart;
        source_.term_source = [](j_decompress_ptr) {};
    }
    ~JPEGReader() { jpeg_destroy_decompress(&info_); }
    JPEGReader(const JPEGReader&) = delete;
    JPEGReader& operator=(const JPEGReader&) = delete;

    /// The picture in `image`, unless libjpeg fails, the scans run out before it is whole, or it claims more pixels
    /// than `scanBytes` of coded data can hold: at least one bit for each block of 8 x 8 pixels in its first scan
    /// (arithmetic coding, which is rare, could pack a blank picture more densely).
    bool read(QImage& image, qint64 scanBytes) {
        constexpr qint64 densestPixelsPerByte = 512;
        if (setjmp(failure_))
            return false;
        jpeg_create_decompress(&info_);
        info_.client_data = this;
        info_.src = &source_;
        if (jpeg_read_header(&info_, TRUE) != JPEG_HEADER_OK)
            return false;
        const qint64 pixels = qint64(info_.image_width) * info_.image_height;
        if (pixels > Bitmap::maximumPixelCount || pixels > densestPixelsPerByte * scanBytes)
            return false;

        const bool isGrey = info_.jpeg_color_space == JCS_GRAYSCALE;
        const bool isCMYK = info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK;
        info_.out_color_space = isGrey ? JCS_GRAYSCALE
                                : isCMYK
                                    ? JCS_CMYK
                                    : (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB);
        info_.dct_method = JDCT_ISLOW;
        jpeg_start_decompress(&info_);
        image = QImage(int(info_.output_width), int(info_.output_height),
                       isGrey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
        if (image.isNull() || isMissingData_ || !hasEveryCoefficient())
            return false;
        // The rows after a scan runs out are made up, so reading stops there.
        while (info_.output_scanline < info_.output_height && !isMissingData_) {
            JSAMPROW row = image.scanLine(int(info_.output_scanline));
            jpeg_read_scanlines(&info_, &row, 1);
            if (isCMYK)
                inkToRGB(row, image.width());
        }
        return !isMissingData_;
    }

private:
    struct Source : jpeg_source_mgr {
        QIODevice* file = nullptr;
        std::array<JOCTET, 1 << 16> buffer{};
    };

    /// Whether the scans of a progressive picture, which are all read by now, refined every coefficient of every
    /// component to its last bit. One that was cut between two scans ends with no warning, but blurred.
    bool hasEveryCoefficient() const {
        if (!info_.progressive_mode || !info_.coef_bits)
            return true;
        for (int component = 0; component < info_.num_components; ++component)
            for (int coefficient = 0; coefficient < DCTSIZE2; ++coefficient)
                if (info_.coef_bits[component][coefficient] != 0)
                    return false;
        return true;
    }

    static JPEGReader& readerOf(j_common_ptr info) { return *static_cast<JPEGReader*>(info->client_data); }

    /// Inks as Adobe's programs store them, inverted, in place.
    static void inkToRGB(JSAMPROW row, int width) {
        for (int x = 0; x < width; ++x) {
            JSAMPLE* pixel = row + 4 * x;
            const int key = pixel[3];
            const QRgb rgb = qRgb(pixel[0] * key / 255, pixel[1] * key / 255, pixel[2] * key / 255);
            std::memcpy(pixel, &rgb, 4);
        }
    }

    jpeg_decompress_struct info_{};
    jpeg_error_mgr errors_{};
    Source source_{};
    std::jmp_buf failure_{};
    bool isMissingData_ = false;
};

std::optional<UIImage> contentsOfJPEG(QIODevice& file, FileWindow& window) {
    const JPEGLayout layout = layoutOfJPEG(window);
    if (layout.length == cutShort)
        return std::nullopt;
    FilePart part(file, layout.length);
    QImage image;
    if (!JPEGReader(part).read(image, layout.scanBytes))
        return std::nullopt;
    if (!layout.colourProfile.isEmpty())
        image.setColorSpace(QColorSpace::fromIccProfile(layout.colourProfile));
    const UIImage decoded = UIImage::fromQImage(image, orientationIn(layout.exif));
    return decoded.cgImage() ? std::optional(decoded) : std::nullopt;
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
    if (format == "jpeg")
        return contentsOfJPEG(file, window);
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
