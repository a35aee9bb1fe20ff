#pragma once

#include <QByteArray>
#include <QSize>
#include <functional>

namespace fendral::test {

/// A GIF file of one frame at the top left of its screen, with a fixed palette of 128 colours; `index` gives each
/// pixel's entry. The codes are all 8 bits wide, which is simple to write and a valid stream.
struct GIFFrame {
    int width = 1;
    int height = 1;
    std::function<int(int x, int y)> index = [](int, int) { return 0; };
    /// The palette entry that is transparent, if any.
    int transparentIndex = -1;
    /// The screen's size; the frame's if empty.
    QSize screen;
};
QByteArray gifFile(const GIFFrame& frame);

/// The headers of a BMP file, with a grey palette up to 8 bits a pixel, whose pixel array of `dataSize` bytes follows
/// them.
QByteArray bmpHeaders(int width, int height, int bitsPerPixel, int compression, int dataSize);

/// An XBM file whose array holds the given bytes.
QByteArray xbmFile(int width, int height, const QByteArray& bits);

} // namespace fendral::test
