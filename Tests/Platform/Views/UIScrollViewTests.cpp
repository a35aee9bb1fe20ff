/*
 * Exercises UIScrollView through code and through simulated fingers and wheel, and checks offsets,
 * zoom scales, delegate reports and the pixels of its indicators. Gestures come from a TouchDriver
 * on a window; wait and settle then let time pass, so coasts, bounces and fades are checked only
 * after one of them. The first fixture logs what the delegate hears, the second paints everything
 * blue so that indicators stand out. Offsets set by code are taken as they are, whereas gestures
 * and zooming come to rest within the content.
 */
#include "Platform/Views/UIScrollView.h"
#include "Support/Geometry.h"
#include "Support/Images.h"
#include "Support/TouchDriver.h"

#include <gmock/gmock.h>

namespace fendral::test {
namespace {

using testing::ElementsAre;

/// A scroll view, 200 by 100 in the middle of its window, that is its own delegate and keeps a log.
struct Logging : UIScrollView, UIScrollViewDelegate {
    Logging() : UIScrollView({100, 150, 200, 100}) {
        addSubview(content);
        setContentSize(content->bounds().size);
        setMaximumZoomScale(8);
        delegate = this;
    }

    // Answering null is how a test turns zooming off.
    UIView* viewForZooming(UIScrollView&) override { return zooms ? content.get() : nullptr; }
    void scrollViewDidScroll(UIScrollView&) override { ++scrolls; }
    void scrollViewWillBeginDragging(UIScrollView&) override { log.emplace_back("drag"); }
    void scrollViewDidEndDragging(UIScrollView&, bool coasts) override { log.emplace_back(coasts ? "coast" : "drop"); }
    void scrollViewDidEndDecelerating(UIScrollView&) override { log.emplace_back("rest"); }
    void scrollViewWillBeginZooming(UIScrollView&, UIView*) override { log.emplace_back("zoom"); }
    void scrollViewDidEndZooming(UIScrollView&, UIView*, CGFloat) override { log.emplace_back("zoomed"); }
    // Counts the touches taken away from the view, as happens when a finger's movement becomes a
    // scroll or a pinch.
    void touchesCancelled(const Touches&) override { ++cancels; }

    std::shared_ptr<UIView> content = std::make_shared<UIView>(CGRect{0, 0, 1000, 600});
    bool zooms = true;
    int scrolls = 0;
    int cancels = 0;
    std::vector<std::string> log;
};

class ScrollView : public testing::Test {
protected:
    ScrollView() {
        window->addSubview(view);
        // Offsets reach to 800 and 500, so this is the middle, with room in all directions.
        view->setContentOffset({400, 250});
    }

    // Goes through offset, zoom and transform, so the same result before and after a gesture means
    // that the content stayed under that point.
    CGPoint contentAt(CGPoint point) const { return window->convertTo(point, *view->content); }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGSize{400, 400});
    std::shared_ptr<Logging> view = std::make_shared<Logging>();
    TouchDriver user{*window};
};

// Out of four calls only the first moves the content. Setting the same offset again, shrinking the
// content and raising the minimum scale leave offset and scale alone, even outside their limits.
TEST_F(ScrollView, CodeIsNotClampedAndReportsOnlyRealScrolls) {
    view->scrolls = 0;
    view->setContentOffset({-70, 5000});
    view->setContentOffset({-70, 5000});
    view->setContentSize({1, 1});
    view->setMinimumZoomScale(3);
    settle();
    EXPECT_EQ(view->bounds(), (CGRect{-70, 5000, 200, 100}));
    EXPECT_EQ(view->zoomScale(), 1);
    EXPECT_EQ(view->scrolls, 1);

    // However many frames the animation takes, it adds one scroll report and nothing to the log.
    view->setZoomScale(4, true);
    settle();
    EXPECT_EQ(view->scrolls, 2);
    EXPECT_THAT(view->log, ElementsAre());
}

TEST_F(ScrollView, ZoomingKeepsTheMiddleAndClampsScaleAndOffset) {
    view->setZoomScale(2);
    EXPECT_EQ(view->content->frame(), (CGRect{0, 0, 2000, 1200}));
    EXPECT_EQ(view->contentSize(), (CGSize{2000, 1200}));
    // The middle (500, 300) becomes (1000, 600) at scale 2; less half the view, (100, 50), that is
    // (900, 550).
    EXPECT_EQ(view->contentOffset(), (CGPoint{900, 550}));

    // The width allows 200 / 50 = 4 and the height 100 / 10 = 10; the smaller wins, so that all of
    // the rectangle fits. Its middle (125, 105) lies at (500, 420), less (100, 50).
    view->zoomTo({100, 100, 50, 10});
    EXPECT_EQ(view->zoomScale(), 4);
    EXPECT_EQ(view->contentOffset(), (CGPoint{400, 370}));
    // A scale of 200 is cut to the maximum 8. The middle would put the offset at (7896, -206),
    // which is clamped to 8000 - 200 = 7800 and 0.
    view->zoomTo({999, -20, 1, 1});
    EXPECT_EQ(view->zoomScale(), 8);
    EXPECT_EQ(view->contentOffset(), (CGPoint{7800, 0}));

    // With the minimum above the maximum of 8, the minimum wins. NAN and an empty rectangle change
    // nothing.
    view->setMinimumZoomScale(10);
    view->setZoomScale(1);
    view->setZoomScale(NAN);
    view->zoomTo({});
    EXPECT_EQ(view->zoomScale(), 10);
}

TEST_F(ScrollView, ZoomsWithoutASizeOfItsOwnOrOfItsContent) {
    // The editor sets its zoom up before the view has been given a size.
    view->setFrame({100, 150, 0, 0});
    // A view without a size has no scale to fit, so 1 stays, and the offset is the rectangle's
    // middle itself because half the view is zero.
    view->zoomTo({100, 100, 50, 10});
    EXPECT_EQ(view->zoomScale(), 1);
    EXPECT_EQ(view->contentOffset(), (CGPoint{125, 105}));
    view->setZoomScale(2);
    EXPECT_EQ(view->contentOffset(), (CGPoint{250, 210}));

    // Empty content must not lead to a division by zero: the scale is still taken, and size and
    // offset stay zero.
    view->content->setBounds({});
    view->setFrame({100, 150, 200, 100});
    view->zoomTo({});
    view->setZoomScale(4);
    EXPECT_EQ(view->zoomScale(), 4);
    EXPECT_EQ(view->contentSize(), CGSize{});
    EXPECT_EQ(view->contentOffset(), CGPoint{});
}

TEST_F(ScrollView, TheContentFollowsTheFingerWhenTurnedAndMirrored) {
    view->setTransform(CGAffineTransform::rotation(0.7).scaledBy(-1, 1));
    // Remembers the content point under the finger, which holds for any transform, whereas an
    // expected offset would have to be worked out for this one.
    const CGPoint grabbed = contentAt({200, 200});
    user.drag({200, 200}, {260, 170});
    EXPECT_TRUE(isNear(contentAt({260, 170}), grabbed));
    EXPECT_THAT(view->log, ElementsAre("drag", "drop"));
    EXPECT_EQ(view->cancels, 1);
}

TEST_F(ScrollView, CoastsBouncesAndComesToRestInsideTheContent) {
    user.flick({200, 200}, {390, 200}, 4);
    // The finger moved 190 to the right, so the offset is 400 - 190 = 210 before the coast starts.
    EXPECT_EQ(view->contentOffset().x, 210);
    // Starts at the content's edge, so it records only how far the coast overshoots.
    CGFloat farthest = 0;
    for (int frame = 0; frame < 60; ++frame, wait(1.0 / 60))
        farthest = std::min(farthest, view->contentOffset().x);
    settle();
    EXPECT_LT(farthest, -10);
    EXPECT_EQ(view->contentOffset(), (CGPoint{0, 250}));

    user.drag({200, 200}, {300, 200});
    // The finger pulls 100 beyond the edge but the content gives way by less than 60.
    EXPECT_THAT(view->contentOffset().x, testing::AllOf(testing::Lt(-20), testing::Gt(-60)));
    settle();
    EXPECT_EQ(view->contentOffset().x, 0);
    // The second drag ends slowly, yet it reports a coast too, because the content still has to
    // spring back.
    EXPECT_THAT(view->log, ElementsAre("drag", "coast", "rest", "drag", "coast", "rest"));
}

TEST_F(ScrollView, AnInsetIsRoomAtTheEndsWhereTheContentMayRest) {
    // Resting offsets now run from -15 to 1000 - 200 + 25 = 825 across, and start at -5 down.
    view->setContentInset({.top = 5, .left = 15, .right = 25});
    user.flick({200, 200}, {390, 390}, 4);
    settle();
    EXPECT_EQ(view->contentOffset(), (CGPoint{-15, -5}));
    view->setContentOffset({790, 0});
    user.flick({290, 200}, {110, 200}, 4);
    settle();
    EXPECT_EQ(view->contentOffset(), (CGPoint{825, 0}));

    // Content that fits gives way as far.
    view->setContentSize(view->bounds().size);
    view->setContentOffset({});
    user.drag({250, 200}, {150, 200});
    settle();
    EXPECT_EQ(view->contentOffset(), (CGPoint{25, 0}));
}

TEST_F(ScrollView, EveryWayOfStoppingACoastReportsItsEndOnce) {
    const std::vector<std::function<void()>> stops{[&] {
                                                       user.tap(CGPoint{200, 200});
                                                   },
                                                   [&] {
                                                       // Lies outside the scroll view, which starts at
                                                       // (100, 150), yet still stops the coast.
                                                       user.tap(CGPoint{5, 5});
                                                   },
                                                   [&] { user.cancel(); },
                                                   [&] {
                                                       view->setContentOffset({3, 4});
                                                   },
                                                   [&] { view->stopMoving(); }};
    for (const auto& stop : stops) {
        view->setContentOffset({400, 250});
        view->log.clear();
        user.flick({200, 200}, {260, 200});
        // Long enough to be coasting, short enough not to have come to rest.
        wait(0.05);
        stop();
        // Taken after the stop, since one of the ways moves the content itself; from here on
        // nothing may move.
        const CGPoint offset = view->contentOffset();
        settle();
        EXPECT_EQ(view->contentOffset(), offset);
        EXPECT_THAT(view->log, ElementsAre("drag", "coast", "rest"));
    }
}

TEST_F(ScrollView, PinchAndWheelZoomAboutTheirPointAsOneGesture) {
    view->setTransform(CGAffineTransform::rotation(0.2));
    const CGPoint point{230, 210};
    const CGPoint fixed = contentAt(point);
    user.pinch(point, 2);
    EXPECT_NEAR(view->zoomScale(), 2, 1e-9);
    EXPECT_TRUE(isNear(contentAt(point), fixed));
    EXPECT_EQ(view->cancels, 1);

    // The pauses are short enough for the three notches to count as one zoom, with one pair of
    // reports.
    for (int notch = 0; notch < 3; ++notch, wait(0.1))
        user.wheel(point, 1);
    settle();
    // A notch multiplies the scale by 1.15, so three take it from 2 to about 3.04.
    EXPECT_NEAR(view->zoomScale(), 2 * std::pow(1.15, 3), 1e-9);
    EXPECT_TRUE(isNear(contentAt(point), fixed));
    EXPECT_THAT(view->log, ElementsAre("zoom", "zoomed", "zoom", "zoomed"));
}

TEST_F(ScrollView, TheWheelScrollsWhatCannotZoomAlongWhateverAxisItHas) {
    view->zooms = false;
    user.wheel({200, 200}, -1);
    // One notch scrolls by 40, and 100 of them run into the end at 600 - 100 = 500.
    user.wheel({200, 200}, -100);
    settle();
    EXPECT_EQ(view->contentOffset(), (CGPoint{400, 500}));

    // Content as high as the view leaves no room to scroll down, so the wheel moves it sideways:
    // 400 - 40 = 360.
    view->setContentSize({1000, 100});
    view->setContentOffset({400, 0});
    user.wheel({200, 200}, 1);
    settle();
    EXPECT_EQ(view->contentOffset(), (CGPoint{360, 0}));
    EXPECT_THAT(view->log, ElementsAre("drag", "drop", "drag", "drop"));
}

TEST_F(ScrollView, ContentAtRestAtItsStartMovesToTheNewStartWhenTheInsetChanges) {
    struct Case {
        const char* name;
        CGPoint offset;
        bool isDragged;
        /// None where it stays.
        std::optional<CGPoint> expected;
    };
    const UIEdgeInsets inset{.top = 5, .left = 15};
    const Case cases[] = {
        {"at the start", {0, 0}, false, CGPoint{-15, -5}},
        {"at the start along one axis", {0, 120}, false, CGPoint{-15, 120}},
        {"elsewhere", {400, 250}, false, std::nullopt},
        {"at the start, but dragged along the other axis", {0, 120}, true, std::nullopt},
    };
    for (const auto& [name, offset, isDragged, expected] : cases) {
        SCOPED_TRACE(name);
        // The inset is cleared before the offset is set, because changing the inset can move the
        // content.
        view->setContentInset({});
        view->setContentOffset(offset);
        // A purely vertical drag keeps x at its start, so the finger alone must be what prevents
        // the shift.
        if (isDragged) {
            user.down({200, 200});
            user.glide({200, 150});
            EXPECT_EQ(view->contentOffset().x, 0);
        }
        const CGPoint before = view->contentOffset();
        view->setContentInset(inset);
        // An axis moves only if it was at its start: from (0, 120) x goes to -15 and y stays.
        EXPECT_EQ(view->contentOffset(), expected.value_or(before));
        if (isDragged)
            user.up();
        settle();
    }

    // And back, when the inset goes.
    view->setContentOffset({-15, -5});
    view->setContentInset({});
    EXPECT_EQ(view->contentOffset(), CGPoint{});
}

TEST_F(ScrollView, IndicatorsThatAreOffAddNoLayersAndOthersLeaveOnceFaded) {
    const std::pair<const char*, std::function<void()>> gestures[] = {
        {"200 wheel steps that scroll",
         [&] {
             view->zooms = false;
             for (int step = 0; step < 200; ++step, wait(1.0 / 120))
                 user.wheel({200, 200}, step % 2 == 0 ? -1 : 1);
         }},
        {"200 wheel steps that zoom",
         [&] {
             for (int step = 0; step < 200; ++step, wait(1.0 / 120))
                 user.wheel({200, 200}, step % 2 == 0 ? -1 : 1);
         }},
        {"a flick that coasts",
         [&] {
             user.flick({200, 200}, {260, 200});
             wait(0.05);
         }},
    };
    const auto layers = [&] { return view->layer().sublayers().size(); };
    for (const bool shown : {false, true}) {
        for (const auto& [name, gesture] : gestures) {
            SCOPED_TRACE(testing::Message() << name << (shown ? ", shown" : ", switched off"));
            view->showsVerticalScrollIndicator = view->showsHorizontalScrollIndicator = shown;
            // The first gesture switches zooming off, so it is restored for each one.
            view->zooms = true;
            view->setZoomScale(1);
            view->setContentOffset({400, 250});
            gesture();
            // The content is one layer, and each of the two indicators adds one.
            EXPECT_EQ(layers(), shown ? 3u : 1u);
            settle();
            EXPECT_EQ(layers(), 1u);
        }
    }
}

/// A blue page of 1000 by 300 in a scroll view of 200 by 100, whose indicators are whatever of it is not blue.
class ScrollIndicators : public testing::Test {
protected:
    ScrollIndicators() {
        page->setBackgroundColor(blue);
        window->setBackgroundColor(blue);
        view->addSubview(page);
        view->setContentSize(page->bounds().size);
        window->addSubview(view);
    }

    /// The first and the last pixel that is not blue, along a row or a column of the view.
    struct Extent {
        int first = -1;
        int last = -1;
        // Ask this before length(), which counts both ends and so gives 1 for an extent without
        // pixels.
        bool isEmpty() const { return first < 0; }
        int length() const { return last - first + 1; }
    };
    // Walks count points from from, one step at a time. Gaps do not show, as only the outermost
    // hits are kept.
    static Extent extent(const UIImage& shot, CGPoint from, CGPoint step, int count) {
        Extent found;
        for (int index = 0; index < count; ++index) {
            const CGPoint point = from + step * index;
            if (!isNear(pixelAt(shot, int(point.x), int(point.y)), blue, 0.02)) {
                found.first = found.first < 0 ? index : found.first;
                found.last = index;
            }
        }
        return found;
    }
    /// Along the right edge, and along the bottom edge.
    std::pair<Extent, Extent> indicators() const {
        // One snapshot serves both, so they belong to the same moment. Each line runs 4 inside the
        // view's edge and starts at the view's corner, which makes the indexes positions in the
        // view.
        const UIImage shot = window->snapshot();
        return {extent(shot, {296, 150}, {0, 1}, 100), extent(shot, {100, 246}, {1, 0}, 200)};
    }

    static constexpr UIColor blue{0, 0, 1, 1};
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGSize{400, 400});
    std::shared_ptr<UIScrollView> view = std::make_shared<UIScrollView>(CGRect{100, 150, 200, 100});
    std::shared_ptr<UIView> page = std::make_shared<UIView>(CGRect{0, 0, 1000, 300});
    TouchDriver user{*window};
};

TEST_F(ScrollIndicators, ShowWhileAGestureScrollsThenFadeAndNeverTakeATouch) {
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        view->showsVerticalScrollIndicator = view->showsHorizontalScrollIndicator = shown;
        view->setContentOffset({400, 100});
        settle();
        // Code that scrolls shows nothing.
        EXPECT_TRUE(indicators().first.isEmpty() && indicators().second.isEmpty());

        user.down({200, 200});
        // Moves along both axes, since each indicator depends on its own axis having scrolled.
        user.glide({150, 180});
        EXPECT_NE(indicators().first.isEmpty(), shown);
        EXPECT_NE(indicators().second.isEmpty(), shown);
        // A finger that rests keeps them, and lands on the content through them.
        wait(2);
        EXPECT_NE(indicators().first.isEmpty(), shown);
        EXPECT_EQ(window->hitTest({297, 200}), page.get());
        EXPECT_EQ(window->hitTest({200, 247}), page.get());

        user.up();
        // Still there shortly after the finger lifts, and gone a second later.
        wait(0.3);
        EXPECT_NE(indicators().second.isEmpty(), shown);
        wait(1);
        EXPECT_TRUE(indicators().first.isEmpty() && indicators().second.isEmpty());
    }
}

TEST_F(ScrollIndicators, StandForTheVisibleShareOfTheContentAndWhereItLies) {
    // The page is 5 views wide and 3 high. Each track leaves room at the ends, and for the other indicator's corner.
    const CGFloat horizontalTrack = 200 - 4 - 5;
    const CGFloat verticalTrack = 100 - 4 - 5;
    for (const CGFloat share : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(share);
        // 800 and 200 are the farthest offsets, 1000 - 200 and 300 - 100, so share runs from one
        // end to the other.
        view->setContentOffset({share * 800, share * 200});
        view->flashScrollIndicators();
        const auto [vertical, horizontal] = indicators();
        EXPECT_NEAR(horizontal.length(), horizontalTrack / 5, 1.5);
        EXPECT_NEAR(vertical.length(), verticalTrack / 3, 1.5);
        // The indicator travels over what its own length leaves of the track: halfway, it starts
        // at 2 + 0.5 * (191 - 38.2) = 78.4.
        EXPECT_NEAR(horizontal.first, 2 + share * (horizontalTrack - horizontalTrack / 5), 1.5);
        EXPECT_NEAR(vertical.first, 2 + share * (verticalTrack - verticalTrack / 3), 1.5);
    }

    // Along an axis where everything shows, there is none; content pulled beyond its end shortens the other.
    view->setContentSize({1000, 100});
    view->setContentOffset({-20, 0});
    view->flashScrollIndicators();
    const auto [vertical, horizontal] = indicators();
    EXPECT_TRUE(vertical.isEmpty());
    // Without the other indicator no corner is kept free, so the track is 196. A fifth of it is 39
    // in whole numbers, less the 20 pulled beyond the start.
    EXPECT_NEAR(horizontal.length(), (200 - 4) / 5 - 20, 1.5);
    EXPECT_EQ(horizontal.first, 2);

    // An inset is content too: at its far end the view shows the last fifth of 1000 and the inset.
    view->setContentInset({.left = 100, .right = 100});
    view->setContentOffset({900, 0});
    view->flashScrollIndicators();
    const CGFloat track = 200 - 4;
    // The insets make the content 1200 long, of which 200 is a sixth: about 32.7 of 196.
    EXPECT_NEAR(indicators().second.length(), track / 6, 1.5);
    EXPECT_NEAR(indicators().second.last, 2 + track - 1, 1.5);
}

} // namespace
} // namespace fendral::test
