/*
 * Draws the face of a circular dial from layers: two rings of replicated dots, a ring of numbers
 * and a centre dot. `setup` places the view, empties its layer and adds the parts anew, so it can
 * run again for a new size without piling up marks. Nothing here stores an angle:
 * `getRotationAngle` reads it back from the transform.
 */
#include "Fendral/RotationDial/RotationDialPlate.h"

#include "Fendral/Extensions/CoreGraphicsExtensions.h"
#include "Platform/Layers/CAReplicatorLayer.h"
#include "Platform/Layers/CAShapeLayer.h"
#include "Platform/Layers/CATextLayer.h"

namespace fendral {

namespace {

// A big mark stands at every 10 degrees (360 / 36) and a small one at every 2 (360 / 180), so each
// big dot covers a small one.
constexpr int bigDegreeScaleNumber = 36;
constexpr int smallDegreeScaleNumber = 180;
constexpr CGFloat spaceBetweenScaleAndNumber = 10;

std::shared_ptr<CALayer> makeDot(CGPoint center, CGFloat diameter, UIColor color) {
    auto dot = std::make_shared<CAShapeLayer>();
    dot->setFrame(CGRect::centeredAt(center, {diameter, diameter}));
    dot->setPath(UIBezierPath::ovalIn(dot->bounds()));
    dot->setFillColor(color);
    return dot;
}

std::shared_ptr<CALayer> makeNumber(int degrees, UIColor color) {
    auto number = std::make_shared<CATextLayer>();
    // Only the size is set here; `setupAngleNumber` gives the position and the turn.
    number->setBounds({0, 0, 30, 15});
    number->setFont(UIFont::preferredFont(UIFont::TextStyle::caption2));
    number->setFontSize(12);
    number->setAlignmentMode(NSTextAlignment::center);
    number->setString(std::to_string(degrees));
    number->setForegroundColor(color);
    return number;
}

} // namespace

RotationDialPlate::RotationDialPlate(const CGRect& frame, const RotationDialConfig& config)
    : UIView(frame), config_(config) {}

void RotationDialPlate::setup(const CGRect& frame) {
    place(*this, frame);
    layer().removeAllSublayers();
    setupScaleMarks(smallDegreeScaleNumber, 2, config_.smallScaleColor);
    setupScaleMarks(bigDegreeScaleNumber, 4, config_.bigScaleColor);
    setupAngleNumber();
    setCenterPart();
}

void RotationDialPlate::reset() {
    setTransform({});
    layer().removeAllSublayers();
}

Angle RotationDialPlate::getRotationAngle() const {
    // A rotation by t has a = cos t and b = sin t, so the result lies between -pi and pi: a turn
    // of 190 degrees reads as -170.
    return Angle::fromRadians(std::atan2(transform().b, transform().a));
}

void RotationDialPlate::setupScaleMarks(int count, CGFloat diameter, UIColor color) {
    auto marks = std::make_shared<CAReplicatorLayer>();
    marks->setFrame(bounds());
    marks->setInstanceCount(count);
    marks->setInstanceTransform(CGAffineTransform::rotation(2 * std::numbers::pi / count));
    // The one real dot is centred on the top edge; the replicator repeats it around the centre of
    // its bounds.
    marks->addSublayer(makeDot({marks->bounds().midX(), 0}, diameter, color));
    layer().addSublayer(std::move(marks));
}

void RotationDialPlate::setupAngleNumber() {
    auto numbers = std::make_shared<CALayer>();
    numbers->setFrame(bounds());

    const CGPoint origin = numbers->bounds().mid();
    const CGVector toZero = vectorBetween(origin, {origin.x, numbers->bounds().maxY() - spaceBetweenScaleAndNumber});
    // A span of at least 1 keeps the loop below moving forward.
    const int span = std::clamp(config_.numberShowSpan(), 1, bigDegreeScaleNumber);
    for (int index = 0; index < bigDegreeScaleNumber; index += span) {
        const int degrees = index * 360 / bigDegreeScaleNumber;
        // The numbers run counterclockwise, so that a clockwise turn brings its own angle to the pointer.
        const RadiansAngle turn = -degreesToRadians(degrees);
        // The left and right halves count away from 0: index 19 is 190 degrees and shows -170,
        // while 180 keeps its sign.
        auto number = makeNumber(degrees <= 180 ? degrees : degrees - 360, config_.numberColor);
        number->setPosition(point(add(vector(origin), rotate(toZero, turn))));
        // Turned by the same angle as its position, each number keeps its foot towards the rim.
        number->setTransform(CGAffineTransform::rotation(turn));
        numbers->addSublayer(std::move(number));
    }
    layer().addSublayer(std::move(numbers));
}

void RotationDialPlate::setCenterPart() {
    layer().addSublayer(makeDot(bounds().mid(), 4, config_.centerAxisColor));
}

} // namespace fendral
