/*
 * Feeds repaints, touches, native gestures and mouse events to a HostWidget inside another widget,
 * and reads the outcome from the scroll view of the PictureScreen it shows. Because the layout
 * shifts the widget by (30, 20), positions in the widget and in its window differ, and an event
 * handled in the wrong coordinates would miss its point. Events go straight to the widget and take
 * effect before the next line.
 */
#include "Platform/Qt/HostWidget.h"
#include "Support/FailingAllocation.h"
#include "Support/Geometry.h"
#include "Support/PictureScreen.h"
#include "Support/TouchDriver.h"

#include <QHBoxLayout>
#include <QTest>

namespace fendral::test {
namespace {

/// The widget sits inside a host's layout, away from the window's corner.
class HostedWidget : public testing::Test {
protected:
    // The margins leave the widget 400 by 300 of the host's 430 by 320. The wait matters because
    // repaint does nothing for a widget that is not visible.
    HostedWidget() {
        (new QHBoxLayout(&host))->addWidget(widget);
        host.layout()->setContentsMargins(30, 20, 0, 0);
        host.resize(430, 320);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // button is the one that changed, buttons are those held down; a move therefore passes
    // NoButton as the first.
    void sendMouse(QEvent::Type type, QPointF point, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, point, widget->mapToGlobal(point), button, buttons, {});
        QCoreApplication::sendEvent(widget, &event);
    }

    std::shared_ptr<PictureScreen> screen = std::make_shared<PictureScreen>();
    QWidget host;
    // Owned by host once the layout takes it in, and deleted with it, while screen is still alive.
    HostWidget* widget = new HostWidget(screen);
};

TEST_F(HostedWidget, AFrameThatRunsOutOfMemoryIsDrawnAgain) {
    if (!FailingAllocation::isAvailable())
        GTEST_SKIP() << "allocations cannot be made to fail in this build";
    // The turned picture is drawn in bands on all cores.
    const CGPoint shown{170, 210}, elsewhere{150, 190};
    const auto frameAt = [&](CGPoint offset) {
        screen->scrollView->setContentOffset(offset);
        widget->repaint();
        return widget->grab().toImage();
    };
    const QImage expected = frameAt(shown);
    // Fails the first allocation of a repaint, then the second, and so on, until a repaint gets by
    // without reaching the nth.
    for (long nth = 1;; ++nth) {
        // Draws another place first; otherwise a frame that was never redrawn would still show the
        // expected picture.
        frameAt(elsewhere);
        screen->scrollView->setContentOffset(shown);
        bool hasFailed = false;
        {
            // Failures end with this scope, so hasFailed is read inside it and the repaint after
            // it has memory again.
            const auto failing = FailingAllocation::nthOfProgram(nth);
            widget->repaint();
            hasFailed = failing.hasFailed();
        }
        widget->repaint();
        ASSERT_EQ(widget->grab().toImage(), expected) << "failing allocation " << nth;
        if (!hasFailed)
            break;
    }
}

TEST_F(HostedWidget, TwoFingersOnATouchScreenPinchAndPan) {
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    const CGPoint between = screen->pictureAt({200, 150});
    QTest::touchEvent(widget, device.get()).press(0, {180, 150}, widget);
    // The resting finger is listed too, since a touch event describes all fingers that are down.
    QTest::touchEvent(widget, device.get()).stationary(0).press(1, {220, 150}, widget);
    QTest::touchEvent(widget, device.get()).move(0, {200, 150}, widget).move(1, {240, 150}, widget);
    // The fingers go from 40 apart to 120, a scale of 3, and their middle ends at (240, 170),
    // where the picture point first between them must now lie.
    QTest::touchEvent(widget, device.get()).move(0, {180, 170}, widget).move(1, {300, 170}, widget);
    QTest::touchEvent(widget, device.get()).release(0, {180, 170}, widget).release(1, {300, 170}, widget);

    EXPECT_NEAR(screen->scrollView->zoomScale(), 3, 1e-6);
    EXPECT_TRUE(isNear(screen->pictureAt({240, 170}), between));
    EXPECT_FALSE(screen->scrollView->isMoving());
}

TEST_F(HostedWidget, ATouchpadPinchZoomsAboutThePointer) {
    const QPointF point(230, 140);
    const CGPoint fixed = screen->pictureAt({230, 140});
    // The value is the change in scale: 1 + 0.5 gives 1.5.
    QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, point, point, point,
                              0.5, {});
    QCoreApplication::sendEvent(widget, &event);
    EXPECT_EQ(screen->scrollView->zoomScale(), 1.5);
    EXPECT_TRUE(isNear(screen->pictureAt({230, 140}), fixed));
}

TEST_F(HostedWidget, LosingThePointerOrTheWindowCancelsTheTouch) {
    const auto deactivate = [&] {
        QEvent event(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(widget, &event);
    };
    const auto moveWithoutButton = [&] { sendMouse(QEvent::MouseMove, {0, 0}, Qt::NoButton, Qt::NoButton); };
    // Hiding the host comes last, because nothing shows it again.
    for (const auto& lose : std::vector<std::function<void()>>{deactivate, moveWithoutButton, [&] { host.hide(); }}) {
        sendMouse(QEvent::MouseButtonPress, {200, 150}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(QEvent::MouseMove, {220, 150}, Qt::NoButton, Qt::LeftButton);
        EXPECT_TRUE(screen->scrollView->isMoving());
        lose();
        EXPECT_FALSE(screen->scrollView->isMoving());
    }
}

} // namespace
} // namespace fendral::test
