#include "Fendral/MaskBackground/CropMaskProtocol.h"

#include "Fendral/MaskBackground/ShapePaths.h"
#include "Platform/Graphics/UIScreen.h"

namespace fendral {
namespace {

constexpr CGFloat minOverLayerUnit = 30;
constexpr CGFloat initialFrameLength = 1000;
constexpr CGFloat minimumScale = 0.0001;

} // namespace

void CropMaskProtocol::initialize(CGFloat cropRatio) {
    setInitialFrame();
    setMask(cropRatio);
}

void CropMaskProtocol::adaptMaskTo(const CGRect& cropRect, CGFloat cropRatio) {
    UIView& background = view();
    const CGSize opening = openingSize(cropRatio);
    const CGSize scale{std::max(cropRect.width() / opening.width, minimumScale),
                       std::max(cropRect.height() / opening.height, minimumScale)};
    const CGSize size = cropRect.isEmpty() ? background.bounds().size : sizeToCoverSuperview(scale);

    if (maskLayer && (opening != opening_ || size != background.bounds().size)) {
        // The new outline starts out where the old one was, so that an animation can take it from there.
        UIView::performWithoutAnimation([&] {
            background.setTransform(background.transform().scaledBy(opening_.width / opening.width, 1));
            background.setBounds({{}, size});
            setMask(cropRatio);
        });
    }
    background.setTransform(CGAffineTransform::scale(scale.width, scale.height));
    background.setCenter(cropRect.mid());
}

std::shared_ptr<CAShapeLayer> CropMaskProtocol::createMaskLayer(CGFloat opacity, CGFloat cropRatio) {
    const CGRect bounds = view().bounds();
    opening_ = openingSize(cropRatio);
    auto path = UIBezierPath::rect(bounds);
    path.append(outline(cropShapeType, CGRect::centeredAt(bounds.mid(), opening_)));

    auto layer = std::make_shared<CAShapeLayer>();
    layer->setPath(std::move(path));
    layer->setFillRule(CAShapeLayerFillRule::evenOdd);
    layer->setFillColor(overLayerFillColor);
    layer->setOpacity(opacity);
    return layer;
}

void CropMaskProtocol::setInitialFrame() {
    view().setBounds({0, 0, initialFrameLength, initialFrameLength});
    view().setCenter(UIScreen::main().bounds.mid());
}

CGSize CropMaskProtocol::openingSize(CGFloat cropRatio) const {
    // Only an opening of the box's own ratio is scaled evenly, which keeps corners circular, as they are in the output.
    const bool followsRatio = std::holds_alternative<CropShapeType::RoundedRect>(cropShapeType.value) &&
                              std::isfinite(cropRatio) && cropRatio > 0;
    return {minOverLayerUnit * (followsRatio ? cropRatio : 1), minOverLayerUnit};
}

/// Never less than the present size: while a small box grows, what is drawn still has the smaller scale.
CGSize CropMaskProtocol::sizeToCoverSuperview(CGSize scale) {
    CGSize size = view().bounds().size;
    if (const UIView* superview = view().superview()) {
        // Enough for a box anywhere in the superview, or dragged as far again beyond its edge.
        constexpr CGFloat reach = 4;
        size.width = std::max(size.width, reach * superview->bounds().width() / scale.width);
        size.height = std::max(size.height, reach * superview->bounds().height() / scale.height);
    }
    return size;
}

} // namespace fendral
