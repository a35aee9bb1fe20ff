#include "Fendral/RotationDial/SlideDial.h"

#include "Fendral/Helpers/Orientation.h"

namespace fendral {

namespace {

/// In degrees: far more than rounding, and far less than anyone can see.
constexpr CGFloat hairsBreadth = 1e-10;

} // namespace

SlideDial::SlideDial(const CGRect& frame, const SlideDialConfig& config, std::shared_ptr<SlideDialViewModel> viewModel,
                     std::shared_ptr<SlideRuler> slideRuler)
    : RotationControlViewProtocol(frame), config_(config), viewModel_(std::move(viewModel)),
      slideRuler_(std::move(slideRuler)) {
    // The image turns no further than this, and the dial must not show an angle that the image does not have.
    if (!(config_.limitation > hairsBreadth && config_.limitation < Constants::rotationDegreeLimit))
        config_.limitation = Constants::rotationDegreeLimit;

    addSubview(slideRuler_);
    viewModel_->didSetRotationAngle = weakly([this](const Angle& angle) { handleRotation(angle); });
    setAccessibilities();
}

bool SlideDial::updateRotationValue(const Angle& angle) {
    if (!(std::abs(angle.radians()) < degreesToRadians(config_.limitation)))
        return false;
    viewModel_->adoptRotationAngle(angle);
    moveRulerToAngle();
    setIndicator(angle);
    return true;
}

void SlideDial::reset() {
    setTransform({});
    viewModel_->reset();
    slideRuler_->reset();
}

void SlideDial::handleDeviceRotation() {
    if (!indicator_)
        return;
    if (Orientation::treatAsPortrait())
        indicator_->setTransform({});
    else if (Orientation::isLandscape())
        indicator_->setTransform(
            CGAffineTransform::rotation(degreesToRadians(Orientation::isLandscapeLeft() ? 90 : -90)));
}

void SlideDial::setupUI(const CGRect& allowableFrame) {
    setFrame(allowableFrame);
    createIndicator();
    setupSlideRuler();
    moveRulerToAngle();
    setIndicator(viewModel_->rotationAngle());
}

void SlideDial::createIndicator() {
    if (!indicator_) {
        indicator_ = std::make_shared<UILabel>();
        indicator_->setTextAlignment(NSTextAlignment::center);
        indicator_->isUserInteractionEnabled = true;
        indicator_->addGestureRecognizer(
            std::make_shared<UITapGestureRecognizer>(weakly([this] { handleIndicatorTapped(); })));
        addSubview(indicator_);
    }
    place(*indicator_, {{(bounds().width() - config_.indicatorSize.width) / 2, 0}, config_.indicatorSize});
}

void SlideDial::setupSlideRuler() {
    slideRuler_->setFrame(
        {0, bounds().height() - config_.slideRulerHeight, bounds().width(), config_.slideRulerHeight});
    slideRuler_->delegate = this;
    slideRuler_->forceAlignCenterFeedback = true;
    slideRuler_->setupUI();
}

void SlideDial::setIndicator(const Angle& angle) {
    // The spoken value is the number in another form.
    setAccessibilityValue();
    if (!indicator_)
        return;
    indicator_->setText(std::to_string(std::lround(angle.degrees())));
    indicator_->setTextColor(angle.degrees() > 0 ? config_.positiveIndicatorColor : config_.notPositiveIndicatorColor);
}

void SlideDial::moveRulerToAngle() {
    slideRuler_->setOffsetRatio(getTotalRotationValue() / config_.limitation);
}

UIView* SlideDial::getTouchTarget(CGPoint point) {
    return indicator_ && indicator_->frame().contains(point) ? indicator_.get() : slideRuler_->getTouchTarget();
}

void SlideDial::didGetOffsetRatio(SlideRuler&, CGFloat offsetRatio) {
    viewModel_->setRotationAngle(limited(config_.limitation * offsetRatio));
}

/// Stops just short of the limit, so that the dial accepts the angle when a flip or a restore brings it back.
Angle SlideDial::limited(CGFloat degrees) const {
    const CGFloat limit = config_.limitation - hairsBreadth;
    return Angle::fromDegrees(std::clamp(degrees, -limit, limit));
}

void SlideDial::handleRotation(const Angle& angle) {
    setIndicator(angle);
    didUpdateRotationValue(angle);
}

void SlideDial::handleIndicatorTapped() {
    reset();
    didFinishRotation();
}

void SlideDial::turnForAccessibility(CGFloat total) {
    // Whole degrees there and back again add up to an image that is not turned at all.
    viewModel_->setRotationAngle(limited(std::abs(total) < 2 * hairsBreadth ? 0 : total));
    moveRulerToAngle();
    // A step is a whole gesture: without its end the crop view would stay dimmed.
    didFinishRotation();
}

} // namespace fendral
