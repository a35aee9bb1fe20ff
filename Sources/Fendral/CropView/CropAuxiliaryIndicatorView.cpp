#include "Fendral/CropView/CropAuxiliaryIndicatorView.h"

namespace fendral {
namespace {

constexpr CGFloat cornerHandleLength = 20;
constexpr CGFloat edgeLineHandleLength = 30;
constexpr CGFloat borderThickness = 1;
constexpr CGFloat hintLineThickness = 2;

constexpr UIColor gridMainColor = UIColor::white();
constexpr UIColor gridSecondaryColor = UIColor::lightGray();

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
    setup();
}

void CropAuxiliaryIndicatorView::setGridHidden(bool hidden) {
    gridHidden_ = hidden;
    setNeedsDisplay();
}

void CropAuxiliaryIndicatorView::handleIndicatorHandleTouched(CropViewAuxiliaryIndicatorHandleType handleType) {
    if (handleType == CropViewAuxiliaryIndicatorHandleType::none)
        return;

    tappedEdge_ = handleType;
    setGridHidden(false);
    gridLineNumberType = GridLineNumberType::crop;
    handleHintLine();
}

void CropAuxiliaryIndicatorView::handleEdgeUntouched() {
    setGridHidden(true);
    hintLine_->removeFromSuperview();
    tappedEdge_ = CropViewAuxiliaryIndicatorHandleType::none;
}

void CropAuxiliaryIndicatorView::setFrame(const CGRect& frame) {
    UIView::setFrame(frame);
    layoutLines();
    handleIndicatorHandleTouched(tappedEdge_);
}

bool CropAuxiliaryIndicatorView::pointInside(CGPoint point) const {
    return std::ranges::any_of(accessibilityHelperViews,
                               [&](const auto& helper) { return helper->pointInside(convertTo(point, *helper)); });
}

void CropAuxiliaryIndicatorView::draw(CGContext& context) {
    if (style_ == CropAuxiliaryIndicatorStyleType::transparent || gridHidden_)
        return;

    const auto [width, height] = bounds().size;
    const int lineCount = getIndicatorLineNumber(gridLineNumberType);
    for (int line = 1; line <= lineCount; ++line) {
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
    borderLine_->setBackgroundColor(UIColor::clear());
    borderLine_->layer().setBorderWidth(borderThickness);
    borderLine_->layer().setBorderColor(lineColor());
    hintLine_->setBackgroundColor(lineColor());

    for (auto& handle : cornerHandles_)
        handle = createNewLine();
    for (auto& handle : edgeLineHandles_)
        handle = createNewLine();
    setupAccessibilityHelperViews();
}

UIColor CropAuxiliaryIndicatorView::lineColor() const {
    return style_ == CropAuxiliaryIndicatorStyleType::normal ? UIColor::white() : UIColor::clear();
}

std::shared_ptr<UIView> CropAuxiliaryIndicatorView::createNewLine() {
    auto line = std::make_shared<UIView>();
    line->setBackgroundColor(lineColor());
    addSubview(line);
    return line;
}

void CropAuxiliaryIndicatorView::layoutLines() {
    if (bounds().isEmpty())
        return;

    layoutOuterLines();
    if (disableCropBoxDeformation_)
        return;

    layoutCornerHandles();
    layoutEdgeLineHandles();
    layoutAccessibilityHelperViews();
}

void CropAuxiliaryIndicatorView::layoutOuterLines() {
    borderLine_->setFrame(bounds().insetBy(-borderThickness, -borderThickness));
}

void CropAuxiliaryIndicatorView::layoutCornerHandles() {
    constexpr CGFloat thickness = handleThickness;
    constexpr CGFloat length = cornerHandleLength;
    const auto corners = bounds().insetBy(-thickness, -thickness).corners();

    for (std::size_t index = 0; index < corners.size(); ++index) {
        const CGPoint corner = corners[index];
        // Each piece reaches from the outer corner back towards the middle.
        const auto piece = [&](CGFloat width, CGFloat height) {
            return CGRect{corner.x < 0 ? corner.x : corner.x - width, corner.y < 0 ? corner.y : corner.y - height,
                          width, height};
        };
        cornerHandles_[2 * index]->setFrame(piece(thickness, length));
        cornerHandles_[2 * index + 1]->setFrame(piece(length, thickness));
    }
}

void CropAuxiliaryIndicatorView::layoutEdgeLineHandles() {
    constexpr CGSize lying{edgeLineHandleLength, handleThickness};
    constexpr CGSize standing{handleThickness, edgeLineHandleLength};
    const CGRect track = bounds().insetBy(-handleThickness / 2, -handleThickness / 2);

    const auto& [top, right, bottom, left] = edgeLineHandles_;
    top->setFrame(CGRect::centeredAt({track.midX(), track.minY()}, lying));
    right->setFrame(CGRect::centeredAt({track.maxX(), track.midY()}, standing));
    bottom->setFrame(CGRect::centeredAt({track.midX(), track.maxY()}, lying));
    left->setFrame(CGRect::centeredAt({track.minX(), track.midY()}, standing));
}

void CropAuxiliaryIndicatorView::handleHintLine() {
    const auto frame = hintLineFrame(tappedEdge_, borderLine_->frame());
    if (!frame)
        return;

    if (!hintLine_->superview())
        addSubview(hintLine_);
    hintLine_->setFrame(*frame);
}

} // namespace fendral
