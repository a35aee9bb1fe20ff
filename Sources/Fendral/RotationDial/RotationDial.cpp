#include "Fendral/RotationDial/RotationDial.h"

#include "Fendral/Enum.h"
#include "Platform/Layers/CAShapeLayer.h"

namespace fendral {

namespace {

constexpr CGFloat angleLimit = degreesToRadians(Constants::rotationDegreeLimit);
/// How much of the plate shows on either side of the pointer.
constexpr CGFloat showRadiansLimit = degreesToRadians(40);
/// Angles this close are the same but for rounding, or for the crop view's staying just inside the limit.
constexpr CGFloat angleTolerance = 1e-9;

bool isWithinLimit(const Angle& angle) {
    return std::abs(angle.radians()) <= angleLimit;
}

CGFloat degreesOf(RotationDialConfig::Orientation orientation) {
    using enum RotationDialConfig::Orientation;
    switch (orientation) {
    case normal: break;
    case right: return 90;
    case left: return -90;
    case upsideDown: return 180;
    }
    return 0;
}

} // namespace

RotationDial::RotationDial(const CGRect& frame, const RotationDialConfig& config,
                           std::shared_ptr<RotationDialViewModelProtocol> viewModel,
                           std::shared_ptr<RotationDialPlate> dialPlate)
    : RotationDialProtocol(frame), config_(config), viewModel_(std::move(viewModel)), dialPlate_(std::move(dialPlate)) {
}

bool RotationDial::updateRotationValue(const Angle& angle) {
    if (!isWithinLimit(angle))
        return false;
    rotateDialPlate(angle);
    setAccessibilityValue();
    return true;
}

void RotationDial::reset() {
    setTransform({});
    if (dialPlate_)
        dialPlate_->reset();
    config_.rotationCenterType = RotationDialConfig::RotationCenterType::UseDefault{};
}

void RotationDial::setupUI(const CGRect& allowableFrame) {
    setFrame(allowableFrame);
    setupUI();
    setupViewModel();
}

void RotationDial::setupUI() {
    setClipsToBounds(true);
    setBackgroundColor(config_.backgroundColor);
    setAccessibilities();

    if (dialPlateHolder_)
        dialPlateHolder_->removeFromSuperview();
    dialPlateHolder_ = getDialPlateHolder(config_.orientation);
    addSubview(dialPlateHolder_);
    if (dialPlate_) {
        setupDialPlate(*dialPlateHolder_);
        setupPointer(*dialPlateHolder_);
    }
    setDialPlateHolder(config_.orientation);
}

/// A view that has the dial's size once it is turned.
std::shared_ptr<UIView> RotationDial::getDialPlateHolder(RotationDialConfig::Orientation orientation) const {
    CGSize size = bounds().size;
    if (std::abs(degreesOf(orientation)) == 90)
        std::swap(size.width, size.height);
    return std::make_shared<UIView>(CGRect{{}, size});
}

void RotationDial::setDialPlateHolder(RotationDialConfig::Orientation orientation) {
    dialPlateHolder_->setTransform(CGAffineTransform::rotation(degreesToRadians(degreesOf(orientation))));
    dialPlateHolder_->setCenter(bounds().mid());
}

/// The plate is the largest disc whose visible cap fits the holder above the pointer.
void RotationDial::setupDialPlate(UIView& holder) {
    const CGSize room = holder.bounds().size;
    const CGFloat capHeightPerRadius = 1 - std::cos(showRadiansLimit);
    const CGFloat capWidthPerRadius = 2 * std::sin(showRadiansLimit);
    const CGFloat roomForCap = room.height - config_.margin() - pointerHeight - spanBetweenDialPlateAndPointer;

    const CGFloat radius = std::max(0.0, std::min(roomForCap / capHeightPerRadius, room.width / capWidthPerRadius));
    const CGFloat bottom = config_.margin() + radius * capHeightPerRadius;
    dialPlate_->setup({room.width / 2 - radius, bottom - 2 * radius, 2 * radius, 2 * radius});
    holder.addSubview(dialPlate_);
}

void RotationDial::setupPointer(UIView& holder) {
    // Not by the plate's frame, which grows when the plate is turned.
    const CGFloat radius = dialPlate_->bounds().height() / 2;
    const CGPoint apex = dialPlate_->center() + CGPoint{0, radius + spanBetweenDialPlateAndPointer};
    UIBezierPath triangle;
    triangle.moveTo(apex);
    triangle.addLineTo(apex + CGPoint{-pointerWidth / 2, pointerHeight});
    triangle.addLineTo(apex + CGPoint{pointerWidth / 2, pointerHeight});
    triangle.close();

    auto pointer = std::make_shared<CAShapeLayer>();
    pointer->setPath(std::move(triangle));
    pointer->setFillColor(config_.indicatorColor);
    holder.layer().addSublayer(std::move(pointer));
}

void RotationDial::setupViewModel() {
    viewModel_->didSetRotationAngle = weakly([this](const Angle& step) { handleRotation(step); });
    viewModel_->setup(getRotationCenter());
}

CGPoint RotationDial::getRotationCenter() const {
    if (!dialPlate_)
        return {};
    if (const auto* custom =
            std::get_if<RotationDialConfig::RotationCenterType::Custom>(&config_.rotationCenterType.value))
        return custom->center;
    return convertFrom(dialPlate_->bounds().mid(), *dialPlate_);
}

void RotationDial::setRotationCenter(CGPoint point, const UIView& view) {
    config_.rotationCenterType = RotationDialConfig::RotationCenterType::Custom{convertFrom(point, view)};
}

void RotationDial::rotateDialPlate(const Angle& angle, bool animated) {
    if (!dialPlate_ || !isWithinLimit(angle))
        return;
    const auto turn = [&] { dialPlate_->setTransform(CGAffineTransform::rotation(angle.radians())); };
    if (animated)
        animate(0.5, turn);
    else
        turn();
}

Angle RotationDial::getRotationAngle() const {
    return dialPlate_ ? dialPlate_->getRotationAngle() : Angle::fromDegrees(0);
}

// Every touch also goes on to the crop view, which tells its delegate that an edit begins.

void RotationDial::touchesBegan(const Touches& touches) {
    UIView::touchesBegan(touches);
    handle(touches);
}

void RotationDial::touchesMoved(const Touches& touches) {
    UIView::touchesMoved(touches);
    handle(touches);
}

void RotationDial::touchesEnded(const Touches& touches) {
    UIView::touchesEnded(touches);
    endTracking();
}

void RotationDial::touchesCancelled(const Touches& touches) {
    UIView::touchesCancelled(touches);
    endTracking();
}

bool RotationDial::gestureRecognizerShouldBegin(const UIGestureRecognizer& recognizer) const {
    return !dynamic_cast<const UIPanGestureRecognizer*>(&recognizer);
}

void RotationDial::handle(const Touches& touches) {
    if (touches.size() == 1)
        viewModel_->setTouchPoint(touches.front().location(*this));
}

void RotationDial::endTracking() {
    didFinishRotation();
    viewModel_->setTouchPoint(std::nullopt);
}

void RotationDial::handleRotation(const Angle& step) {
    if (step.radians() <= angleLimit && updateRotation(step))
        didUpdateRotationValue(getRotationAngle());
}

/// Answers whether the plate took the step, or as much of it as leads to the limit.
bool RotationDial::updateRotation(const Angle& step) {
    if (!dialPlate_)
        return false;

    const CGFloat current = getRotationAngle().radians();
    const CGFloat wanted = current + step.radians();
    const CGFloat reached = std::clamp(wanted, -angleLimit, angleLimit);
    // The step that arrives at the limit counts, or a fast drag would leave the picture behind the plate.
    const bool isHeldAtLimit = reached != wanted && std::abs(reached - current) < angleTolerance;
    if (isHeldAtLimit)
        return false;

    // Steps there and back again add up to an image that is not turned at all.
    return updateRotationValue(Angle::fromRadians(std::abs(reached) < angleTolerance ? 0 : reached));
}

void RotationDial::stepForAccessibility(CGFloat degrees) {
    const CGFloat before = getTotalRotationValue();
    viewModel_->setRotationAngle(Angle::fromDegrees(degrees));
    // A step is a whole gesture: without its end the crop view would stay dimmed.
    if (getTotalRotationValue() != before)
        didFinishRotation();
}

bool RotationDial::accessibilitySetValue(double degrees) {
    const CGFloat before = getTotalRotationValue();
    // One turn, past the check that keeps a finger's steps short.
    if (updateRotation(Angle::fromDegrees(degrees - before)))
        didUpdateRotationValue(getRotationAngle());
    if (getTotalRotationValue() != before)
        didFinishRotation();
    return true;
}

} // namespace fendral
