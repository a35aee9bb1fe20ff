/*
 * Checks scrolling, zooming and drawing by moving the X pointer with xdotool and reading pixels
 * back from the screen. Input and drawing arrive in their own time, so the tests poll for a result
 * instead of reading it once.
 */
#include "Platform/Qt/HostWidget.h"
#include "Support/Geometry.h"
#include "Support/PictureScreen.h"

#include <QProcess>
#include <QScreen>
#include <QTest>

namespace fendral::test {
namespace {

/// Runs on an X display of its own, at the scale that QT_SCALE_FACTOR gives. The pointer is real, and so are the
/// pixels.
class RealWindow : public testing::Test {
protected:
    void SetUp() override {
        // The test program defaults to "offscreen", so this fails unless the command line names
        // xcb.
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        widget.setGeometry(0, 0, 400, 300);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 60000));
    }

    static void pointer(const QString& commands) { ASSERT_EQ(QProcess::execute("xdotool", commands.split(' ')), 0); }
    // The window sits at the screen's origin, so scaling a window point gives its place on screen
    // in device pixels.
    QString moveTo(CGPoint point) const { return QString("mousemove %1 %2").arg(point.x * scale).arg(point.y * scale); }
    UIImage screenshot() const { return toUIImage(widget.screen()->grabWindow(widget.winId()).toImage()); }
    UIColor colorAt(CGPoint point) const { return pixelAt(screenshot(), int(point.x * scale), int(point.y * scale)); }

    /// Whether the gradient's colour for `inPicture` comes to show at `inWindow`.
    bool comesToShow(CGPoint inPicture, CGPoint inWindow) const {
        // The gradient spans the view's 600 points, so a tolerance of 0.008 allows a little under
        // 5 points of error.
        const UIColor expected{inPicture.x / 600, inPicture.y / 600, 0.5, 1};
        return QTest::qWaitFor([&] { return bool(isNear(colorAt(inWindow), expected, 0.008)); }, 60000);
    }

    std::shared_ptr<PictureScreen> screen = std::make_shared<PictureScreen>();
    HostWidget widget{screen};
    const CGFloat scale = widget.devicePixelRatio();
};

TEST_F(RealWindow, AnImageInATurnedScrollViewFollowsADragAndZoomsWithTheWheel) {
    const CGPoint start{200, 150};
    const CGPoint end{260, 120};
    const CGPoint grabbed = screen->pictureAt(start);
    ASSERT_TRUE(comesToShow(grabbed, start));

    pointer(moveTo(start) + " mousedown 1 " + moveTo({230, 140}) + ' ' + moveTo(end) + " mouseup 1");
    ASSERT_TRUE(comesToShow(grabbed, end));

    const CGPoint aside{120, 140};
    const CGPoint before = screen->pictureAt(aside);
    pointer("click 4 click 4 click 4");
    // Three notches enlarge by 1.15³, about 1.52, about the pointer. `aside` then shows a point
    // only 0.66 times as far from `grabbed` as before.
    EXPECT_TRUE(comesToShow(grabbed + (before - grabbed) * std::pow(1.15, -3), aside));
    EXPECT_TRUE(comesToShow(grabbed, end));
    saveScreenshot(screenshot(), "real-window-" + std::to_string(int(scale * 100)));
}

TEST_F(RealWindow, ShowsTheCompositorsPixelsUnscaled) {
    // Noise differs from pixel to pixel, so resampling or a shift would show.
    screen->picture->setImage(noiseImage(600, 600));
    const UIImage expected = widget.uiWindow()->snapshot(scale);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(hasSamePixels(screenshot(), expected)); }, 60000));
}

} // namespace
} // namespace fendral::test
