/*
 * Draws fills, strokes, images, text, blurs and groups into a bitmap, under a stack of states that
 * hold the transform, clip, opacity and filter. Shapes are mapped to pixels, cut to the clip and
 * passed as painters to drawTiles, which readies the target, skips tiles outside the clip outlines
 * and restores what a clip's edge leaves out. A context for the screen also moves upright shapes
 * to whole pixels. One that is made by create stays marked as blank until something draws, so code
 * that touches the target's pixels must prepare it first.
 */
#include "Platform/Graphics/CGContext.h"

#include "Platform/Graphics/ImageSampler.h"
#include "Platform/Graphics/PixelOperations.h"
#include "Platform/Graphics/TextLine.h"

#include <QColorSpace>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace fendral {
namespace {

// Grey is accepted without alpha alone. The place of a skipped alpha is not kept: both variants
// give the same opaque layout. Combinations that are not listed give none, and so does a depth
// other than 8 or 16 bits.
std::optional<PixelFormat> formatFor(int bitsPerComponent, CGColorSpaceModel model, CGBitmapInfo info) {
    using enum PixelFormat;
    if (bitsPerComponent != 8 && bitsPerComponent != 16)
        return std::nullopt;
    const bool deep = bitsPerComponent == 16;
    if (model == CGColorSpaceModel::monochrome)
        return info == CGImageAlphaInfo::none ? std::optional(deep ? gray16 : gray8) : std::nullopt;

    switch (info) {
    case CGImageAlphaInfo::noneSkipLast:
    case CGImageAlphaInfo::noneSkipFirst: return deep ? rgb64 : rgb32;
    case CGImageAlphaInfo::last: return deep ? rgba64 : argb32;
    case CGImageAlphaInfo::premultipliedLast: return deep ? rgba64Premultiplied : argb32Premultiplied;
    default: return std::nullopt;
    }
}

/// None where the numbers can stay as they are. A missing profile means sRGB.
std::optional<QColorTransform> conversion(const QColorSpace& from, const QColorSpace& to) {
    const QColorSpace source = from.isValid() ? from : QColorSpace::SRgb;
    const QColorSpace target = to.isValid() ? to : QColorSpace::SRgb;
    if (source == target)
        return std::nullopt;
    return source.transformationToColorSpace(target);
}

// True for scales, flips and quarter turns, where one pair of coefficients vanishes beside the
// other. The allowance is relative, because the cosine of a quarter turn comes out near 6e-17
// instead of zero.
bool keepsAxes(const CGAffineTransform& t) {
    constexpr CGFloat negligible = 1e-9;
    const CGFloat straight = std::abs(t.a) + std::abs(t.d);
    const CGFloat swapped = std::abs(t.b) + std::abs(t.c);
    return std::min(straight, swapped) <= negligible * std::max(straight, swapped);
}

/// Moves both ends to whole pixels. A thin stripe keeps the same thickness wherever it lies.
void alignToPixels(CGFloat& start, CGFloat& length) {
    constexpr CGFloat thin = 8;
    if (length > 0.1 && length < thin) {
        // The stripe is widened or narrowed about its middle: a length of 1.4 at 10.5 becomes one
        // pixel, and its start is round(10.5 + 0.2), which is 11. The small addition keeps a
        // length that falls just short of a half from rounding down.
        const CGFloat thickness = std::max(1.0, std::round(length + 1e-6));
        start = std::round(start + (length - thickness) / 2);
        length = thickness;
    } else {
        // Rounding the two ends separately lets neighbours that share a side meet exactly: 10.3 to
        // 18.7 becomes 10 to 19. The length comes first because it needs the start before
        // rounding.
        length = std::round(start + length) - std::round(start);
        start = std::round(start);
    }
}

/// A path of level and upright lines only, in pixels and with its corners on whole ones. It then meets the rectangles
/// that are drawn along it without a half-covered pixel in between.
std::optional<UIBezierPath> alignedIfRectilinear(const UIBezierPath& path, const CGAffineTransform& toPixels) {
    using Kind = UIBezierPath::Element::Kind;
    UIBezierPath aligned;
    aligned.usesEvenOddFillRule = path.usesEvenOddFillRule;
    CGPoint previous;
    for (const auto& element : path.elements()) {
        // The direction is tested in the path's own coordinates, where a level line has an exact
        // zero; after the transform, rounding errors could make it look slanted. A move may go in
        // any direction, as it draws nothing.
        const CGPoint run = element.point - std::exchange(previous, element.point);
        if (element.kind == Kind::curve || (element.kind != Kind::move && run.x != 0 && run.y != 0))
            return std::nullopt;
        const CGPoint point = toPixels.apply(element.point);
        const CGPoint corner{std::round(point.x), std::round(point.y)};
        element.kind == Kind::move ? aligned.moveTo(corner) : aligned.addLineTo(corner);
    }
    return aligned;
}

QColor toQColor(UIColor color) {
    return QColor::fromRgbF(float(color.r), float(color.g), float(color.b), float(color.alpha));
}

QTransform toQTransform(const CGAffineTransform& t) {
    return {t.a, t.b, t.c, t.d, t.tx, t.ty};
}

} // namespace

CGContext::CGContext(Bitmap target, CGColorSpace colorSpace, const CGAffineTransform& transform)
    : target_(std::move(target)), colorSpace_(std::move(colorSpace)), state_{transform, target_.rect()} {}

std::optional<CGContext> CGContext::create(std::int64_t width, std::int64_t height, int bitsPerComponent,
                                           std::int64_t bytesPerRow, const CGColorSpace& colorSpace,
                                           CGBitmapInfo bitmapInfo) {
    const auto format = formatFor(bitsPerComponent, colorSpace.model(), bitmapInfo);
    // Zero asks for no particular row size. Any other value is merely checked: 399 bytes hold 99
    // argb32 pixels and fail for a width of 100. The bitmap then uses its own stride.
    if (!format || (bytesPerRow != 0 && bytesPerRow / bytesPerPixel(*format) < width))
        return std::nullopt;
    const auto bitmap = Bitmap::allocate(width, height, *format);
    if (!bitmap)
        return std::nullopt;

    // Places the origin at the bottom left with y pointing up, while rows are stored from the top:
    // y = 0 maps to the bottom edge and y = height to row 0.
    CGContext context(*bitmap, colorSpace, {1, 0, 0, -1, 0, CGFloat(height)});
    context.isBlank_ = true;
    return context;
}

CGContext CGContext::forScreen(Bitmap target) {
    CGContext context(std::move(target), CGColorSpace::deviceRGB(), {});
    context.isScreen_ = true;
    return context;
}

void CGContext::saveGState() {
    savedStates_.push_back(state_);
}

void CGContext::restoreGState() {
    if (savedStates_.empty())
        return;
    state_ = std::move(savedStates_.back());
    savedStates_.pop_back();
}

// The new transform acts on a point before the current one does. One without an inverse flattens
// shapes to a line or a point, so the clip is emptied.
void CGContext::concatenate(const CGAffineTransform& transform) {
    state_.transform = transform.concatenating(state_.transform);
    if (!state_.transform.inverted())
        state_.clipRect = {};
}

// An upright rectangle on the screen narrows the clip rectangle alone, which spares the tiles the
// masks that an outline needs at its edges.
void CGContext::clip(const CGRect& rect) {
    if (const auto aligned = alignedPixelsOf(rect))
        state_.clipRect = *aligned;
    else
        clip(UIBezierPath::rect(rect));
}

// Outlines add up, and a tile has to pass each of them. The clip rectangle follows the newest
// outline, which was itself built within the previous rectangle. Saved states share the outlines
// through their pointers.
void CGContext::clip(const UIBezierPath& path) {
    state_.clipOutlines.push_back(std::make_shared<Outline>(outlineOf(path)));
    state_.clipRect = state_.clipOutlines.back()->bounds();
}

void CGContext::fill(const CGRect& rect, UIColor color) {
    // The negated comparison also turns away an opacity that is NaN.
    if (!(color.alpha > 0) || !isVisible(rect))
        return;
    if (const auto aligned = alignedPixelsOf(rect))
        drawTiles(*aligned, [paint = paintFor(color)](const Bitmap& tile, const PixelRect&) { fillTile(tile, paint); });
    else
        fill(UIBezierPath::rect(rect), color);
}

void CGContext::fill(const UIBezierPath& path, UIColor color) {
    if (color.alpha > 0)
        fillOutline(outlineOf(path), color);
}

void CGContext::stroke(const UIBezierPath& path, UIColor color) {
    if (color.alpha > 0 && !strokeAsHairlines(path, color))
        fillOutline(Outline::ofStroke(path, state_.transform, state_.clipRect), color);
}

// Takes paths made of separate level or upright lines, such as grids, and fills each line as a
// rectangle, so that it gets the whole-pixel alignment of fills. Every pair is checked before the
// first is drawn: when this returns false, nothing is painted yet and stroke can fall back to an
// outline.
bool CGContext::strokeAsHairlines(const UIBezierPath& path, UIColor color) {
    using Kind = UIBezierPath::Element::Kind;
    const auto& elements = path.elements();
    if (!isScreen_ || path.hasRoundStrokes || elements.size() % 2 != 0)
        return false;

    std::vector<CGRect> lines;
    for (std::size_t index = 0; index < elements.size(); index += 2) {
        const CGPoint run = elements[index + 1].point - elements[index].point;
        if (elements[index].kind != Kind::move || elements[index + 1].kind != Kind::line || (run.x != 0 && run.y != 0))
            return false;
        // A line from (10, 0) to (10, 40) of width 1 has the run (0, 40) and becomes a 1 by 40
        // rectangle around (10, 20).
        const CGSize size = run.x == 0 ? CGSize{path.lineWidth, run.y} : CGSize{run.x, path.lineWidth};
        lines.push_back(CGRect::centeredAt(elements[index].point + run * 0.5, size));
    }
    for (const CGRect& line : lines)
        fill(line, color);
    return true;
}

void CGContext::draw(const CGImage& image, const CGRect& rect) {
    // Maps image pixels into the rectangle with the top row at its largest y. An image 100 pixels
    // high in a rectangle from y 0 to 50 has the factor -0.5, so row 0 lands at 50 and the bottom
    // edge at 0.
    const CGAffineTransform placement{rect.width() / image.width(),    0,           0,
                                      -rect.height() / image.height(), rect.minX(), rect.maxY()};
    // On screen an upright image ends on whole pixels, exactly where a rectangle in its place would: a crop box on the
    // photo's edge then meets the photo without a half-covered pixel between them, and a neighbour without overlap.
    drawImage(image, placement.concatenating(state_.transform), pixelsOf(rect), alignedPixelsOf(rect));
}

// Works backwards from target pixels to the image, hence the inverse; an image squeezed to no
// width or height has none and draws nothing. Tiles that the image covers with unchanged, opaque
// pixels are overwritten, and others are blended through a layer.
void CGContext::drawImage(const CGImage& image, const CGAffineTransform& imageToPixels, PixelRect area,
                          std::optional<PixelRect> wholePixels) {
    const auto toImage = imageToPixels.inverted();
    if (!toImage || area.isEmpty())
        return;
    const ImageSampler sampler(image, *toImage, state_.filter, isScreen_ && !keepsAxes(imageToPixels), wholePixels);
    // An image without a colour space takes that of the context, so its numbers stay as they are.
    const auto colors = conversion(image.colorSpace().value_or(colorSpace_).profile(), colorSpace_.profile());
    const bool keepsValues = !colors && state_.alpha == 1;

    // Valid only when the whole target is open to drawing and still blank, as this path skips both
    // prepareTarget and the clip handling in drawTiles.
    if (isBlank_ && keepsValues && state_.clipOutlines.empty() && state_.clipRect == target_.rect()) {
        // The first picture needs no background: each page is written once, by the thread that faults it in.
        isBlank_ = false;
        forEachTile(target_.rect(), [&](const PixelRect& rect) { sampler.sample(target_.region(rect), rect); });
        return;
    }

    const bool replacesPixels = keepsValues && !hasAlpha(image.bitmap().format);
    // The layer is as deep as the target, so that 16-bit pixels do not lose precision on their way
    // through it.
    const PixelFormat layerFormat =
        isDeep(target_.format) ? PixelFormat::rgba64Premultiplied : PixelFormat::argb32Premultiplied;
    drawTiles(area, [&](const Bitmap& tile, const PixelRect& rect) {
        const Coverage coverage = sampler.coverage(rect);
        if (coverage == Coverage::none)
            return;
        if (coverage == Coverage::full && replacesPixels) {
            sampler.sample(tile, rect);
        } else {
            const TileBuffer layer(tile, layerFormat);
            sampler.sample(layer.bitmap, rect);
            QImage source = layer.bitmap.asQImage();
            if (colors)
                source.applyColorTransform(*colors);
            QImage target = tile.asQImage();
            QPainter painter(&target);
            painter.setOpacity(state_.alpha);
            painter.drawImage(0, 0, source);
        }
    });
}

void CGContext::drawText(const std::string& text, const CGRect& rect, const UIFont& font, UIColor color,
                         NSTextAlignment alignment) {
    if (text.empty() || !(color.alpha > 0) || !isVisible(rect))
        return;
    const QFontMetricsF metrics(font.asQFont());
    // One unit of slack keeps text that just fits from being shortened over a rounding difference.
    const TextLine line = TextLine(text, font).elided(rect.width() + 1);
    const CGFloat width = line.width();
    // The share of the free space that goes to the left: text 60 wide in a rectangle of 100 starts
    // at 0, 20 or 40. Alignments other than left and center count as right.
    const CGFloat share = alignment == NSTextAlignment::left ? 0 : alignment == NSTextAlignment::center ? 0.5 : 1;
    // Centres the capital letters, not the whole line height: with the middle at 50 and capitals
    // 14 high, the baseline lies at 57 and the capitals reach from 43 to 57.
    const CGPoint baseline{rect.minX() + (rect.width() - width) * share, rect.midY() + metrics.capHeight() / 2};
    CGAffineTransform toPixels = state_.transform.translatedBy(baseline.x, baseline.y);

    if (!keepsAxes(toPixels)) {
        // Cached glyphs would jump from pixel to pixel as the text turns.
        fillOutline({toQTransform(toPixels).map(line.outline()), state_.clipRect}, color);
        return;
    }

    toPixels.tx = std::round(toPixels.tx);
    toPixels.ty = std::round(toPixels.ty);
    const UIColor paint = paintFor(color);
    // The area decides which pixels get painted at all, so it is widened by 3 on each side for
    // glyphs that reach past their advance width or the font's metrics.
    const CGRect ink = CGRect{0, -metrics.ascent(), width, metrics.height()}.insetBy(-3, -3);
    drawTiles(enclosingPixels(toPixels.apply(ink), state_.clipRect), [&](const Bitmap& tile, const PixelRect& place) {
        QImage target = tile.asQImage();
        QPainter painter(&target);
        // Qt applies the left factor first: text goes to target pixels, then moves so that the
        // tile's corner becomes the painter's origin.
        painter.setTransform(toQTransform(toPixels) * QTransform::fromTranslate(-place.left, -place.top));
        painter.setPen(toQColor(paint));
        line.draw(painter, QPointF());
    });
}

// Halves a copy until the remaining radius is below 4, blurs that and draws it back enlarged. A
// radius of 20 becomes 10, 5 and then 2.5 at an eighth of the size. At least one halving takes
// place, and if a copy cannot be made the target stays as it was. The radius counts target pixels
// and is not scaled by the transform.
void CGContext::blur(const CGRect& rect, CGFloat radius) {
    const PixelRect area = pixelsOf(rect);
    if (area.isEmpty() || !(radius > 0))
        return;

    // A wide blur leaves no detail that a much smaller copy could not hold.
    constexpr CGFloat smallestRadius = 2;
    std::optional<Bitmap> small = target_.region(area);
    CGFloat reduction = 1;
    do {
        small = halved(*small);
        reduction *= 2;
    } while (small && radius / reduction >= 2 * smallestRadius);
    if (!small)
        return;
    blurPixels(*small, radius / reduction);

    saveGState();
    clip(rect);
    // The matrix leads straight from the small copy to target pixels, bypassing the current
    // transform. The copy carries no colour space, so its values are not converted.
    drawImage(CGImage(*small), {reduction, 0, 0, reduction, CGFloat(area.left), CGFloat(area.top)}, state_.clipRect);
    restoreGState();
}

// The area is fixed before the content runs, and the mask is drawn with the transform that holds
// afterwards, so the content must balance its saves and restores. Both buffers are allocated
// first: if either fails, or the clip is empty, the content does not run and the target is
// untouched.
void CGContext::drawGroup(CGFloat alpha, const std::function<void()>& content,
                          const std::function<void(CGContext&)>& mask) {
    // Drawing in place and then fading back to what was there gives the same picture as a separate layer would, and
    // lets a blur inside the group see its backdrop.
    const PixelRect area = state_.clipRect;
    const auto backdrop = Bitmap::allocate(area.width(), area.height(), target_.format);
    const auto coverage =
        mask ? Bitmap::allocate(area.width(), area.height(), PixelFormat::argb32Premultiplied) : std::nullopt;
    if (!backdrop || (mask && !coverage))
        return;

    prepareTarget();
    const Bitmap drawn = target_.region(area);
    forEachTile(drawn.rect(), [&](const PixelRect& rect) { copyPixels(backdrop->region(rect), drawn.region(rect)); });
    content();

    if (mask) {
        CGContext maskContext = forScreen(*coverage);
        // The mask bitmap begins at the corner of the area: with the area at (100, 30), target
        // pixel (120, 40) is mask pixel (20, 10). The shift has to come before the concatenation,
        // so that it acts on points last.
        maskContext.translateBy(-area.left, -area.top);
        maskContext.concatenate(state_.transform);
        mask(maskContext);
    }
    forEachTile(drawn.rect(), [&](const PixelRect& rect) {
        const Bitmap maskTile = coverage ? coverage->region(rect) : Bitmap{};
        fadeToBackdrop(drawn.region(rect), backdrop->region(rect), std::clamp(alpha, 0.0, 1.0),
                       coverage ? &maskTile : nullptr);
    });
}

// A context that was never drawn on is prepared here, so its image has valid pixels too. The image
// takes over the memory, and the emptied clip and discarded states keep later drawing on this
// context away from it.
CGImage CGContext::makeImage() && {
    prepareTarget();
    state_.clipRect = {};
    savedStates_.clear();
    return CGImage(std::move(target_), colorSpace_);
}

PixelRect CGContext::pixelsOf(const CGRect& rect) const {
    return enclosingPixels(state_.transform.apply(rect), state_.clipRect);
}

// None sends the caller to the outline path with its soft edges. A result may be empty, since it
// is cut to the clip after rounding.
std::optional<PixelRect> CGContext::alignedPixelsOf(const CGRect& rect) const {
    if (!isScreen_ || !keepsAxes(state_.transform))
        return std::nullopt;
    CGRect pixels = state_.transform.apply(rect);
    alignToPixels(pixels.origin.x, pixels.size.width);
    alignToPixels(pixels.origin.y, pixels.size.height);
    return enclosingPixels(pixels, state_.clipRect);
}

// Multiplies in the state's opacity, limits each number to 0 through 1, with NaN as 0, and
// converts from sRGB to the context's profile. Callers do this once before the tiles, not for each
// of them.
UIColor CGContext::paintFor(UIColor color) const {
    const auto unit = [](CGFloat value) { return value > 0 ? std::min(value, 1.0) : 0.0; };
    UIColor paint{unit(color.r), unit(color.g), unit(color.b), unit(color.alpha * state_.alpha)};
    if (const auto colors = conversion(QColorSpace::SRgb, colorSpace_.profile())) {
        const QColor converted = colors->map(toQColor(paint)).toRgb();
        paint = {unit(converted.redF()), unit(converted.greenF()), unit(converted.blueF()), paint.alpha};
    }
    return paint;
}

Outline CGContext::outlineOf(const UIBezierPath& path) const {
    if (isScreen_ && keepsAxes(state_.transform)) {
        // The aligned path is in pixels already, so it goes on with the identity; the current
        // transform would otherwise act twice.
        if (const auto aligned = alignedIfRectilinear(path, state_.transform))
            return Outline::ofFill(*aligned, {}, state_.clipRect);
    }
    return Outline::ofFill(path, state_.transform, state_.clipRect);
}

void CGContext::fillOutline(const Outline& outline, UIColor color) {
    if (outline.bounds().isEmpty())
        return;
    const UIColor paint = paintFor(color);
    drawTiles(outline.bounds(), [&](const Bitmap& tile, const PixelRect& rect) {
        // Masks are made just for the tiles that the edge crosses. Tiles inside are filled whole,
        // and those outside are left alone.
        const Coverage coverage = outline.coverage(rect);
        if (coverage == Coverage::full) {
            fillTile(tile, paint);
        } else if (coverage == Coverage::partial) {
            const TileBuffer mask(tile, PixelFormat::argb32Premultiplied);
            outline.rasterize(mask.bitmap, rect);
            fillTile(tile, paint, &mask.bitmap);
        }
    });
}

void CGContext::prepareTarget() {
    // Zeroed memory is already black or transparent in the grey and alpha layouts. The opaque
    // colour layouts must hold their unused alpha at the maximum, so they need a real clearing.
    const bool zerosAreValid = target_.format != PixelFormat::rgb32 && target_.format != PixelFormat::rgb64;
    if (isBlank_ && !zerosAreValid)
        forEachTile(target_.rect(), [&](const PixelRect& rect) { clearPixels(target_.region(rect)); });
    isBlank_ = false;
}

// The painter receives a view of the target for one tile and the tile's place in target pixels.
// The area must lie within the clip rectangle, because here tiles are tested against the clip
// outlines alone.
void CGContext::drawTiles(const PixelRect& area, const TilePainter& paint) {
    prepareTarget();
    forEachTile(area, [&](const PixelRect& rect) {
        std::vector<const Outline*> edges;
        for (const auto& outline : state_.clipOutlines) {
            const Coverage coverage = outline->coverage(rect);
            if (coverage == Coverage::none)
                return;
            if (coverage == Coverage::partial)
                edges.push_back(outline.get());
        }

        const Bitmap tile = target_.region(rect);
        if (edges.empty())
            return paint(tile, rect);

        // On the edge of a clip, paint everywhere and then bring back what lies outside.
        const TileBuffer backdrop(tile, tile.format);
        const TileBuffer mask(tile, PixelFormat::argb32Premultiplied);
        copyPixels(backdrop.bitmap, tile);
        paint(tile, rect);
        // Each mask fades the result of the one before, so a pixel keeps its new paint only as far
        // as every clip lets it through.
        for (const Outline* edge : edges) {
            edge->rasterize(mask.bitmap, rect);
            fadeToBackdrop(tile, backdrop.bitmap, 1, &mask.bitmap);
        }
    });
}

} // namespace fendral
