/*
 * Lays out the border, handles and hint line of the crop box as subviews, and paints its grid.
 * Setup creates the lines once, and a frame change places them again. Touching a handle records it
 * and shows the grid, along with a hint line if the handle is an edge; letting go undoes this. The
 * recorded handle is the state that links the two paths: while it is set, a frame change also
 * moves the hint line.
 */
#include "Fendral/CropView/CropAuxiliaryIndicatorView.h"

namespace fendral {
namespace {

constexpr CGFloat cornerHandleLength = 20;
constexpr CGFloat edgeLineHandleLength = 30;
constexpr CGFloat borderThickness = 1;
constexpr CGFloat hintLineThickness = 2;

constexpr UIColor boarderNormalColor = UIColor::white();
constexpr UIColor boarderHintColor = UIColor::white();
constexpr UIColor gridMainColor = UIColor::white();
constexpr UIColor gridSecondaryColor = UIColor::lightGray();

/// These two name the places in the arrays of handles.
enum class CornerHandleType {
    // Two bars meet at each corner, hence eight places for four corners.
    topLeftVertical,
    topLeftHorizontal,
    topRightVertical,
    topRightHorizontal,
    bottomRightVertical,
    bottomRightHorizontal,
    bottomLeftVertical,
    bottomLeftHorizontal,
};
enum class EdgeLineHandleType { top, right, bottom, left };

// Runs along the inner side of the given border frame. A box 100 wide has a border from x -1 to
// 101, so the right line covers 99 to 101: one point outside the box and one inside. Corners and
// none have no line.
std::optional<CGRect> hintLineFrame(CropViewAuxiliaryIndicatorHandleType handle, const CGRect& border) {
    using enum CropViewAuxiliaryIndicatorHandleType;
    constexpr CGFloat thickness = hintLineThickness;
    switch (handle) {
    case top: return CGRect{border.minX(), border.minY(), border.width(), thickness};
    case bottom: return CGRect{border.minX(), border.maxY() - thickness, border.width(), thickness};
    case left: return CGRect{border.minX(), border.minY(), thickness, border.height()};
    case right: return CGRect{border.maxX() - thickness, border.minY(), thickness, border.height()};
    default: return std::nullopt;
    }
}

} // namespace

CropAuxiliaryIndicatorView::CropAuxiliaryIndicatorView(const CGRect& frame, CGFloat hotAreaUnit,
                                                       bool disableCropBoxDeformation,
                                                       CropAuxiliaryIndicatorStyleType style)
    : CropAuxiliaryIndicatorViewProtocol(frame), disableCropBoxDeformation_(disableCropBoxDeformation), style_(style) {
    cropBoxHotAreaUnit = hotAreaUnit;
    // The base class received the frame before the lines existed, so they get their places only
    // when the view joins a superview or its frame is set again.
    setup();
}

void CropAuxiliaryIndicatorView::setGridHidden(bool hidden) {
    gridHidden_ = hidden;
    setNeedsDisplay();
}

void CropAuxiliaryIndicatorView::handleIndicatorHandleTouched(CropViewAuxiliaryIndicatorHandleType handleType) {
    // Ignoring none lets setFrame call this on every change, whether or not a handle is held.
    if (handleType == CropViewAuxiliaryIndicatorHandleType::none)
        return;

    // Kept for the length of the drag, so that frame changes can place the hint line again.
    tappedEdge_ = handleType;
    setGridHidden(false);
    gridLineNumberType = GridLineNumberType::crop;
    handleHintLine();
}

void CropAuxiliaryIndicatorView::handleEdgeUntouched() {
    setGridHidden(true);
    hintLine_->removeFromSuperview();
    // Without this, the next frame change would bring the grid and the hint line back.
    tappedEdge_ = CropViewAuxiliaryIndicatorHandleType::none;
}

void CropAuxiliaryIndicatorView::setFrame(const CGRect& frame) {
    UIView::setFrame(frame);
    layoutLines();
    // Must follow the layout, because the hint line is placed from the border's new frame.
    handleIndicatorHandleTouched(tappedEdge_);
}

bool CropAuxiliaryIndicatorView::pointInside(CGPoint point) const {
    // With no helper views any_of is false, so this view then claims no point at all.
    return std::ranges::any_of(accessibilityHelperViews,
                               [&](const auto& helper) { return helper->pointInside(convertTo(point, *helper)); });
}

void CropAuxiliaryIndicatorView::draw(CGContext& context) {
    if (style_ == CropAuxiliaryIndicatorStyleType::transparent || gridHidden_)
        return;

    const auto [width, height] = bounds().size;
    const int lineCount = getIndicatorLineNumber(gridLineNumberType);
    for (int line = 1; line <= lineCount; ++line) {
        // The lines cut each side into one part more than there are lines: two lines on a width of
        // 300 lie at 100 and 200.
        const CGFloat x = line * width / (lineCount + 1);
        const CGFloat y = line * height / (lineCount + 1);
        UIBezierPath path;
        path.moveTo({0, y});
        path.addLineTo({width, y});
        path.moveTo({x, 0});
        path.addLineTo({x, height});

        const bool isSecondary = gridLineNumberType == GridLineNumberType::rotate && line % 3 != 0;
        context.stroke(path, isSecondary ? gridSecondaryColor : gridMainColor);
    }
}

void CropAuxiliaryIndicatorView::setup() {
    borderLine_ = createNewLine();
    // createNewLine fills a line with its colour, which here would cover the whole crop box. This
    // view shows only its layer's border.
    borderLine_->setBackgroundColor(UIColor::clear());
    borderLine_->layer().setBorderWidth(borderThickness);
    borderLine_->layer().setBorderColor(inStyle(boarderNormalColor));
    // The hint line is not a subview yet; handleHintLine adds it when an edge is touched.
    hintLine_->setBackgroundColor(inStyle(boarderHintColor));

    for (auto& handle : cornerHandles_)
        handle = createNewLine();
    for (auto& handle : edgeLineHandles_)
        handle = createNewLine();
    setupAccessibilityHelperViews();
}

UIColor CropAuxiliaryIndicatorView::inStyle(UIColor color) const {
    return style_ == CropAuxiliaryIndicatorStyleType::normal ? color : UIColor::clear();
}

std::shared_ptr<UIView> CropAuxiliaryIndicatorView::createNewLine() {
    auto line = std::make_shared<UIView>();
    line->setBackgroundColor(inStyle(UIColor::white()));
    addSubview(line);
    return line;
}

void CropAuxiliaryIndicatorView::layoutLines() {
    // An empty box leaves the lines where they were.
    if (bounds().isEmpty())
        return;

    layoutOuterLines();
    // A box that cannot be reshaped needs no handles, so they and the helper views keep the frames
    // they were created with.
    if (disableCropBoxDeformation_)
        return;

    layoutCornerHandles();
    layoutEdgeLineHandles();
    layoutAccessibilityHelperViews();
}

void CropAuxiliaryIndicatorView::layoutOuterLines() {
    // A negative inset grows the rectangle: bounds of 100 by 50 give a border frame of 102 by 52
    // that starts at -1, -1.
    borderLine_->setFrame(bounds().insetBy(-borderThickness, -borderThickness));
}

void CropAuxiliaryIndicatorView::layoutCornerHandles() {
    using enum CornerHandleType;
    constexpr CGFloat thickness = handleThickness;
    constexpr CGFloat length = cornerHandleLength;
    const auto [width, height] = bounds().size;
    const auto place = [this](CornerHandleType type, const CGRect& frame) {
        cornerHandles_[static_cast<std::size_t>(type)]->setFrame(frame);
    };

    // The two bars of a corner overlap in its outer square and end flush. On a box 100 wide, the
    // top right horizontal bar runs from x 83 to 103 and the vertical one from 100 to 103.
    place(topLeftVertical, {-thickness, -thickness, thickness, length});
    place(topLeftHorizontal, {-thickness, -thickness, length, thickness});
    place(topRightVertical, {width, -thickness, thickness, length});
    place(topRightHorizontal, {width + thickness - length, -thickness, length, thickness});
    place(bottomRightVertical, {width, height + thickness - length, thickness, length});
    place(bottomRightHorizontal, {width + thickness - length, height, length, thickness});
    place(bottomLeftVertical, {-thickness, height + thickness - length, thickness, length});
    place(bottomLeftHorizontal, {-thickness, height, length, thickness});
}

void CropAuxiliaryIndicatorView::layoutEdgeLineHandles() {
    using enum EdgeLineHandleType;
    constexpr CGFloat thickness = handleThickness;
    constexpr CGFloat length = edgeLineHandleLength;
    const auto [width, height] = bounds().size;
    const auto place = [this](EdgeLineHandleType type, const CGRect& frame) {
        edgeLineHandles_[static_cast<std::size_t>(type)]->setFrame(frame);
    };

    // Each handle is centred on its side: on a width of 100 the top one runs from x 35 to 65.
    place(top, {(width - length) / 2, -thickness, length, thickness});
    place(right, {width, (height - length) / 2, thickness, length});
    place(bottom, {(width - length) / 2, height, length, thickness});
    place(left, {-thickness, (height - length) / 2, thickness, length});
}

void CropAuxiliaryIndicatorView::handleHintLine() {
    // Both lines are subviews of this view, so the border's frame needs no conversion.
    const auto frame = hintLineFrame(tappedEdge_, borderLine_->frame());
    if (!frame)
        return;

    // Added once per touch; later steps of the drag only move it.
    if (!hintLine_->superview())
        addSubview(hintLine_);
    hintLine_->setFrame(*frame);
}

} // namespace fendral
