#pragma once

#include "Platform/Graphics/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace fendral {

/// Premultiplied red, green, blue and alpha from 0 to 1: the form in which the general loops handle every layout.
using Pixel = float __attribute__((vector_size(16)));

inline Pixel loadPixel(PixelFormat format, const std::uint8_t* row, std::ptrdiff_t x) {
    using enum PixelFormat;
    Pixel pixel;
    if (format == gray8 || format == gray16) {
        const float gray =
            format == gray8 ? row[x] / 255.0f : reinterpret_cast<const std::uint16_t*>(row)[x] / 65535.0f;
        pixel = Pixel{gray, gray, gray, 1};
    } else if (format == rgb32 || format == argb32 || format == argb32Premultiplied) {
        const std::uint32_t word = reinterpret_cast<const std::uint32_t*>(row)[x];
        pixel = Pixel{float(word >> 16 & 255), float(word >> 8 & 255), float(word & 255), float(word >> 24)} / 255.0f;
    } else {
        const std::uint16_t* parts = reinterpret_cast<const std::uint16_t*>(row) + 4 * x;
        pixel = Pixel{float(parts[0]), float(parts[1]), float(parts[2]), float(parts[3])} / 65535.0f;
    }

    if (format == argb32 || format == rgba64)
        pixel *= Pixel{pixel[3], pixel[3], pixel[3], 1};
    else if (format == rgb32 || format == rgb64)
        pixel[3] = 1;
    return pixel;
}

/// A layout without alpha gets the pixel as it looks over black.
inline void storePixel(PixelFormat format, std::uint8_t* row, std::ptrdiff_t x, Pixel pixel) {
    using enum PixelFormat;
    if ((format == argb32 || format == rgba64) && pixel[3] > 0)
        pixel /= Pixel{pixel[3], pixel[3], pixel[3], 1};
    else if (format == rgb32 || format == rgb64)
        pixel[3] = 1;

    if (format == gray8 || format == gray16) {
        const float gray = 0.2126f * pixel[0] + 0.7152f * pixel[1] + 0.0722f * pixel[2];
        if (format == gray8)
            row[x] = std::uint8_t(gray * 255 + 0.5f);
        else
            reinterpret_cast<std::uint16_t*>(row)[x] = std::uint16_t(gray * 65535 + 0.5f);
        return;
    }

    using Integers = std::int32_t __attribute__((vector_size(16)));
    if (format == rgb32 || format == argb32 || format == argb32Premultiplied) {
        const auto parts = __builtin_convertvector(pixel * 255.0f + 0.5f, Integers);
        reinterpret_cast<std::uint32_t*>(row)[x] =
            std::uint32_t(parts[3]) << 24 | parts[0] << 16 | parts[1] << 8 | parts[2];
    } else {
        const auto parts = __builtin_convertvector(pixel * 65535.0f + 0.5f, Integers);
        for (int part = 0; part < 4; ++part)
            reinterpret_cast<std::uint16_t*>(row)[4 * x + part] = std::uint16_t(parts[part]);
    }
}

/// Whether the layout is a word whose four bytes can be mixed each by itself. The fast loops handle only these.
inline bool isPlainWord(PixelFormat format) {
    return format == PixelFormat::rgb32 || format == PixelFormat::argb32Premultiplied;
}

/// Mixes a row of plain words into `row`, byte by byte. `weightAt(x)` gives the share of `other`, from 0 to 256.
template <class Weights>
void mixWords(std::uint32_t* row, const std::uint32_t* other, int count, Weights weightAt) {
    using Words = std::uint32_t __attribute__((vector_size(16)));
    using Lanes = std::uint16_t __attribute__((vector_size(16)));
    const auto mixFour = [&](int x, std::size_t size, Words weights) {
        Lanes from{};
        Lanes to{};
        std::memcpy(&from, row + x, size);
        std::memcpy(&to, other + x, size);
        const auto weight = Lanes(weights | weights << 16);
        const Lanes low = (from & 255) * (256 - weight) + (to & 255) * weight + 128;
        const Lanes high = (from >> 8) * (256 - weight) + (to >> 8) * weight + 128;
        const Lanes mixed = low >> 8 | (high & 0xff00);
        std::memcpy(row + x, &mixed, size);
    };

    int x = 0;
    for (; x + 4 <= count; x += 4)
        mixFour(x, sizeof(Words), Words{weightAt(x), weightAt(x + 1), weightAt(x + 2), weightAt(x + 3)});
    for (; x < count; ++x)
        mixFour(x, sizeof *row, Words{weightAt(x)});
}

} // namespace fendral
