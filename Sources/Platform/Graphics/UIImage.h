#pragma once

#include "Platform/Graphics/CGAffineTransform.h"
#include "Platform/Graphics/CGImage.h"

#include <filesystem>
#include <string>

class QIODevice;

namespace fendral {

class CGContext;

struct UIGraphicsImageRendererFormat {
    /// Pixels per point; 0 means the main screen's.
    CGFloat scale = 0;
    bool opaque = false;
    /// 8 or 16.
    int bitsPerComponent = 8;
    CGColorSpace colorSpace = CGColorSpace::deviceRGB();
};

/// A picture as it is shown: pixels, the turn that makes them upright, and pixels per point. Cheap to copy, and safe
/// to use from any thread.
class UIImage {
public:
    /// How the stored pixels are turned to show them: `right` is a quarter turn clockwise (EXIF 6), `left` EXIF 8,
    /// `leftMirrored` EXIF 5, `rightMirrored` EXIF 7.
    enum class Orientation { up, down, left, right, upMirrored, downMirrored, leftMirrored, rightMirrored };

    /// An image without pixels, of size zero.
    UIImage() = default;
    explicit UIImage(CGImage image, CGFloat scale = 1, Orientation orientation = Orientation::up);

    /// Shares the pixels where it can, and keeps depth, alpha and colour profile. One pixel is one point.
    static UIImage fromQImage(const QImage& image, Orientation orientation = Orientation::up);

    /// Decodes a file, keeping its depth, alpha, colour profile and EXIF orientation. None when the file is missing,
    /// damaged, cut short or absurdly large.
    static std::optional<UIImage> contentsOfFile(const std::filesystem::path& path);

    /// The same from a device that is open for reading and can seek, such as a file. Only what the picture needs is
    /// read: a file that cannot hold the picture it claims is refused from its header.
    static std::optional<UIImage> contentsOfDevice(QIODevice& file);

    /// The file of that name in the main bundle.
    static std::optional<UIImage> named(const std::string& name);

    /// One of the platform's own icons, drawn at the main screen's scale. None for an unknown name.
    static std::optional<UIImage> systemNamed(const std::string& name);

    /// In points, as shown.
    CGSize size() const;
    CGFloat scale() const { return scale_; }
    Orientation imageOrientation() const { return orientation_; }
    /// Turns the stored pixels upright about their centre, where y points down.
    CGAffineTransform uprightTransform() const;
    const std::optional<CGImage>& cgImage() const { return image_; }

    /// The format in which a renderer keeps this image's scale, depth and colours.
    UIGraphicsImageRendererFormat imageRendererFormat() const;

    /// Draws the image upright into `rect` of a context whose y axis points down.
    void draw(CGContext& context, const CGRect& rect) const;

    /// Identity: true for copies of one image.
    bool operator==(const UIImage&) const = default;

private:
    std::optional<CGImage> image_;
    CGFloat scale_ = 1;
    Orientation orientation_ = Orientation::up;
};

} // namespace fendral
