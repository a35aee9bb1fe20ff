/*
 * Builds small GIF, BMP and XBM files in memory, byte by byte, so that tests need no encoder. The
 * two binary formats store their numbers with the low byte first, which littleEndian provides. The
 * GIF and XBM come out whole, while the BMP function stops where the pixel array begins and the
 * caller appends that.
 */
#include "Support/ImageFiles.h"

#include <QtEndian>

namespace fendral::test {
namespace {

// The argument's type sets how many bytes are written, hence the casts at the calls: quint16(300)
// gives 2C 01.
template <class Number>
QByteArray littleEndian(Number number) {
    QByteArray bytes(sizeof(Number), 0);
    qToLittleEndian(number, bytes.data());
    return bytes;
}

} // namespace

QByteArray gifFile(const GIFFrame& frame) {
    const QSize screen = frame.screen.isEmpty() ? QSize(frame.width, frame.height) : frame.screen;
    // A global table of 128 entries.
    QByteArray file = "GIF89a" + littleEndian(quint16(screen.width())) + littleEndian(quint16(screen.height())) +
                      QByteArray("\xf6\0\0", 3);
    for (int entry = 0; entry < 128; ++entry)
        for (const int component : {entry * 2, 255 - entry * 2, entry * 37 % 256})
            file += char(component);
    if (frame.transparentIndex >= 0)
        file += QByteArray("\x21\xf9\x04\x01\0\0", 6) + char(frame.transparentIndex) + '\0';
    file += ',' + littleEndian(quint32(0)) + littleEndian(quint16(frame.width)) + littleEndian(quint16(frame.height)) +
            QByteArray("\0\x07", 2);

    // With 7-bit pixels the codes start 8 bits wide, and a clear code before the table grows keeps them so.
    constexpr int clear = 128, end = 129, codesBetweenClears = 100;
    QByteArray codes;
    // The clear code empties the decoder's table every 100 pixels. By then it has grown by 99
    // entries, from 130 to 228, still below the 256 at which codes would become 9 bits wide, so
    // each code is one byte.
    for (int pixel = 0; pixel < frame.width * frame.height; ++pixel) {
        if (pixel % codesBetweenClears == 0)
            codes += char(clear);
        // The mask keeps an index from becoming the clear or end code: 128 turns into 0.
        codes += char(frame.index(pixel % frame.width, pixel / frame.width) & 127);
    }
    codes += char(end);
    // A block's length is a single byte, so 304 codes are split into 255 and 49.
    for (qsizetype start = 0; start < codes.size(); start += 255) {
        const QByteArray block = codes.mid(start, 255);
        file += char(block.size()) + block;
    }
    return file + QByteArray("\0;", 2);
}

QByteArray bmpHeaders(int width, int height, int bitsPerPixel, int compression, int dataSize) {
    QByteArray palette;
    for (int entry = 0; bitsPerPixel <= 8 && entry < 1 << bitsPerPixel; ++entry)
        for (const int component : {entry, entry, 255 - entry, 0})
            palette += char(component);
    // Also the offset of the pixels: 54 bytes at 24 bits a pixel, 54 + 256 * 4 = 1078 at 8.
    const int headersSize = 14 + 40 + int(palette.size());
    return "BM" + littleEndian(quint32(headersSize + dataSize)) + littleEndian(quint32(0)) +
           littleEndian(quint32(headersSize)) + littleEndian(quint32(40)) + littleEndian(qint32(width)) +
           littleEndian(qint32(height)) + littleEndian(quint16(1)) + littleEndian(quint16(bitsPerPixel)) +
           littleEndian(quint32(compression)) + littleEndian(quint32(dataSize)) + QByteArray(16, '\0') + palette;
}

QByteArray xbmFile(int width, int height, const QByteArray& bits) {
    QByteArray file = "#define picture_width " + QByteArray::number(width) + "\n#define picture_height " +
                      QByteArray::number(height) + "\nstatic char picture_bits[] = {\n";
    for (const char byte : bits)
        file += "0x" + QByteArray::number(quint8(byte), 16).rightJustified(2, '0') + ", ";
    // Takes off the separator after the last byte, so `bits` must hold at least one.
    file.chop(2);
    return file + "};\n";
}

} // namespace fendral::test
