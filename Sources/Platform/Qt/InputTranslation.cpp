/*
 * Turns Qt mouse, touch, wheel, pinch and Escape events into calls on a window. translateInput()
 * picks the translator by event type, and its answer tells the widget whether to accept the event
 * or pass it on. The left mouse button acts as one more finger with a fixed id, and a pinch is
 * sent as a wheel step that only zooms.
 */
#include "Platform/Qt/InputTranslation.h"

#include "Platform/Controllers/UIWindow.h"

#include <QKeyEvent>
#include <QPointingDevice>

namespace fendral {
namespace {

// Press, move and release share this id, which is how the receiver knows them as one finger.
constexpr int mouseTouchID = -1;

CGPoint toCGPoint(QPointF point) {
    return {point.x(), point.y()};
}

bool translateMouse(const QMouseEvent& event, UIWindow& window) {
    const Touches touches{{.id = mouseTouchID, .locationInWindow = toCGPoint(event.position()), .isPointer = true}};
    // Moves must be tested first: their button() is no button at all, so the next branch would
    // turn them away.
    if (event.type() == QEvent::MouseMove) {
        // The release went elsewhere if the button is no longer down.
        window.sendTouches(event.buttons() & Qt::LeftButton ? UITouchPhase::moved : UITouchPhase::cancelled, touches);
    } else if (event.button() != Qt::LeftButton) {
        return false;
    } else if (event.type() == QEvent::MouseButtonRelease) {
        window.sendTouches(UITouchPhase::ended, touches);
    } else {
        // Ends a press whose release never arrived. Otherwise the id would still count as down,
        // and TouchRouter would skip the new began. A double click comes here too, as Qt sends it
        // in place of the second press.
        window.sendTouches(UITouchPhase::cancelled, touches);
        window.sendTouches(UITouchPhase::began, touches);
    }
    return true;
}

bool translateTouch(const QTouchEvent& event, UIWindow& window) {
    // Fingers on a touchpad are not at any place in the window.
    if (event.deviceType() == QInputDevice::DeviceType::TouchPad)
        return false;
    // One event can carry fingers in different states, so it is split into up to three phases.
    // Known fingers move before new ones join, and lifted ones leave last. Fingers that did not
    // move are left out.
    for (const auto& [state, phase] :
         {std::pair{QEventPoint::Updated, UITouchPhase::moved}, std::pair{QEventPoint::Pressed, UITouchPhase::began},
          std::pair{QEventPoint::Released, UITouchPhase::ended}}) {
        Touches touches;
        for (const QEventPoint& point : event.points()) {
            if (point.state() == state)
                touches.push_back({.id = point.id(), .locationInWindow = toCGPoint(point.position())});
        }
        window.sendTouches(phase, touches);
    }
    // Qt sends the rest of a touch sequence only to a widget that accepted its beginning.
    return true;
}

bool translateWheel(const QWheelEvent& event, UIWindow& window) {
    constexpr CGFloat pointsPerNotch = 40;
    constexpr CGFloat zoomPerNotch = 1.15;
    // One usual wheel step is 120 units, hence one notch: 40 points, or a zoom of 1.15. Two
    // notches zoom by 1.15 squared, about 1.32, and one notch back by about 0.87.
    const QPointF notches = QPointF(event.angleDelta()) / QWheelEvent::DefaultDeltasPerStep;
    const QPointF distance = event.pixelDelta().isNull() ? notches * pointsPerNotch : QPointF(event.pixelDelta());
    // The sign turns round, so a notch away from the user gives a distance of -40 in y.
    window.sendWheel(toCGPoint(event.position()), toCGPoint(-distance), std::pow(zoomPerNotch, notches.y()));
    return true;
}

bool translateTouchpadPinch(const QNativeGestureEvent& event, UIWindow& window) {
    if (event.gestureType() != Qt::ZoomNativeGesture)
        return false;
    // The value is the change in scale: 0.05 gives a factor of 1.05.
    window.sendWheel(toCGPoint(event.position()), {}, 1 + event.value());
    return true;
}

} // namespace

bool translateInput(QEvent& event, UIWindow& window) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: return translateMouse(static_cast<QMouseEvent&>(event), window);
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return translateTouch(static_cast<QTouchEvent&>(event), window);
    case QEvent::Wheel: return translateWheel(static_cast<QWheelEvent&>(event), window);
    case QEvent::NativeGesture: return translateTouchpadPinch(static_cast<QNativeGestureEvent&>(event), window);
    case QEvent::KeyPress: return static_cast<QKeyEvent&>(event).key() == Qt::Key_Escape && window.sendEscape();
    case QEvent::TouchCancel:
    case QEvent::UngrabMouse:
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
    // The answer is false although the touches end here, so that QWidget still handles the event.
    case QEvent::Hide: window.cancelTouches(); return false;
    default: return false;
    }
}

} // namespace fendral
