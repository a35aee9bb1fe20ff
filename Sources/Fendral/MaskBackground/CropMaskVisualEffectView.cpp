/*
 * Turns an effect type into a blur or a plain colour, and cuts the crop opening out of the whole
 * view with a mask.
 */
#include "Fendral/MaskBackground/CropMaskVisualEffectView.h"

namespace fendral {

CropMaskVisualEffectView::Effect CropMaskVisualEffectView::getEffect(const CropMaskVisualEffectType& type) {
    using Type = CropMaskVisualEffectType;
    // Plain colours carry no blur, so the view's background colour alone does the covering.
    const auto plain = [](UIColor color) { return Effect{std::nullopt, color}; };
    return std::visit(Overloaded{
                          [](Type::BlurDark) {
                              return Effect{UIBlurEffect::dark, UIColor::clear()};
                          },
                          [&](Type::Dark) { return plain(UIColor::black().withAlphaComponent(0.75)); },
                          [&](Type::Light) { return plain(UIColor::black().withAlphaComponent(0.35)); },
                          [&](Type::Standard) { return plain(UIColor::black()); },
                          [&](Type::Custom custom) { return plain(custom.color); },
                      },
                      type.value);
}

CropMaskVisualEffectView::CropMaskVisualEffectView(CropShapeType shape, const CropMaskVisualEffectType& effectType)
    : UIVisualEffectView(getEffect(effectType).blur), CropMaskProtocol(std::move(shape)) {
    // The blur goes to the base class and the colour is set here; for the blurred type that colour
    // is clear, so it does not tint the blur.
    setBackgroundColor(getEffect(effectType).backgroundColor);
}

void CropMaskVisualEffectView::setMask(CGFloat cropRatio) {
    // This layer is not drawn but used as a mask: its alpha scales the view's own. With an opaque
    // fill colour, a 0.75 black shows at 0.75 * 0.98 = 0.735, and not at all in the opening.
    maskLayer = createMaskLayer(/*opacity=*/0.98, cropRatio);

    auto maskView = std::make_shared<UIView>(bounds());
    maskView->setClipsToBounds(true);
    maskView->layer().addSublayer(maskLayer);
    // Picks the `UIView` overload, which replaces the former mask view together with its layer, so
    // no old layer has to be removed.
    setMask(std::move(maskView));
}

} // namespace fendral
