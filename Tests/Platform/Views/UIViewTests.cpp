/*
 * Builds small view trees and checks what layout, coordinate conversion, touch handling and
 * drawing make of them. The layout tests set constraints or stack options, call layoutIfNeeded and
 * only then read frames. The touch tests share a fixture in which a driver sends fingers into a
 * window, and a listener behind the added views logs what reaches it. The drawing tests take a
 * snapshot of a window and read its pixels. Exact comparison is used where a value must come
 * through unchanged, and isNear where trigonometry rounds it.
 */
#include "Platform/Foundation/UIDevice.h"
#include "Platform/Views/UIButton.h"
#include "Platform/Views/UILabel.h"
#include "Platform/Views/UIScrollView.h"
#include "Platform/Views/UIStackView.h"
#include "Support/Geometry.h"
#include "Support/Images.h"
#include "Support/TouchDriver.h"

#include <gmock/gmock.h>
#include <map>
#include <numbers>

namespace fendral::test {
namespace {

using std::numbers::pi;
using testing::ElementsAre;

TEST(UIView, TheFrameIsDerivedFromCentreBoundsAndTransform) {
    struct Counting : UIView {
        void setFrame(const CGRect& frame) override { ++frames, UIView::setFrame(frame); }
        void setBounds(const CGRect& newBounds) override { ++boundses, UIView::setBounds(newBounds); }
        int frames = 0;
        int boundses = 0;
    };
    // The type under test counts calls through its overrides. One call of each setter below must
    // leave both counts at 1, so neither setter may reach the other through its virtual method, or
    // a subclass that overrides both would see changes that nobody asked for.
    const auto view = std::make_shared<Counting>();
    view->setBounds({7, 8, 0, 0});
    // Tenths have no exact binary form, so working the frame out again from centre and size could
    // differ in the last bit. The exact comparison demands the very numbers that were set.
    view->setFrame({0.1, 0.7, 40.3, 20.9});
    EXPECT_EQ(view->frame(), (CGRect{0.1, 0.7, 40.3, 20.9}));
    EXPECT_EQ(std::pair(view->frames, view->boundses), std::pair(1, 1));

    view->setTransform(CGAffineTransform::rotation(0.4));
    // A turned view's frame is the box around it. Setting that box again, moved by 5, must shift
    // the centre alone: the bounds still have to match 40.3 by 20.9 exactly, with no rounding from
    // a trip through the rotation.
    const CGRect moved = view->frame().offsetBy(5, 0);
    view->setFrame(moved);
    EXPECT_TRUE(isNear(view->frame(), moved));
    EXPECT_EQ(view->bounds(), (CGRect{7, 8, 40.3, 20.9}));

    view->setTransform(CGAffineTransform::rotation(pi / 2).scaledBy(2, 2));
    // A quarter turn swaps the sides and the scale halves them on the way back: the frame's height
    // 100 gives a bounds width of 50, and its width 60 a height of 30. The bounds origin (7, 8)
    // has no part in it.
    view->setFrame({0, 0, 60, 100});
    EXPECT_TRUE(isNear(view->bounds(), {7, 8, 50, 30}));
    EXPECT_EQ(view->center(), (CGPoint{30, 50}));
}

TEST(UIView, ConvertsThroughTransformsAndBoundsOrigins) {
    const auto root = std::make_shared<UIView>(CGRect{3, 3, 200, 200});
    const auto turned = std::make_shared<UIView>(CGRect{0, 0, 100, 100});
    const auto other = std::make_shared<UIView>(CGRect{10, 20, 5, 5});
    root->addSubview(turned);
    root->addSubview(other);
    turned->setBounds({1000, 0, 100, 100});
    turned->setTransform(CGAffineTransform::rotation(pi / 4));

    const CGFloat half = 50 * std::numbers::sqrt2;
    // The point is the top left corner of the bounds, (-50, -50) from the middle. An eighth of a
    // turn carries it straight above the middle, to (50, 50 - half) in root, and taking off the
    // other view's origin (10, 20) leaves (40, 30 - half). Root's own place at (3, 3) must not
    // enter.
    EXPECT_TRUE(isNear(turned->convertTo(CGPoint{1000, 0}, *other), {40, 30 - half}));
    EXPECT_TRUE(isNear(root->convertFrom(turned->bounds(), *turned), {50 - half, 50 - half, 2 * half, 2 * half}));
}

TEST(UIView, IgnoresValuesThatAreNotFinite) {
    const auto view = std::make_shared<UIScrollView>(CGRect{1, 2, 3, 4});
    for (const CGFloat bad : {CGFloat(NAN), CGFloat(INFINITY)}) {
        view->setFrame({0, 0, bad, 1});
        view->setBounds({bad, 0, 1, 1});
        view->setCenter({bad, 0});
        view->setTransform(CGAffineTransform::scale(bad, 1));
        view->setAlpha(bad);
        view->setContentOffset({0, bad});
        view->setContentSize({bad, 0});
        view->setMinimumZoomScale(bad);
    }
    EXPECT_EQ(view->frame(), (CGRect{1, 2, 3, 4}));
    EXPECT_EQ(view->bounds(), (CGRect{0, 0, 3, 4}));
    EXPECT_EQ(view->contentSize(), CGSize{});
    // Both factors start at 1. A NaN let through to either would make the product unequal to
    // everything, and an infinity would also show.
    EXPECT_EQ(view->alpha() * view->minimumZoomScale(), 1);
}

// Stands in for content with a natural size, so that a test can choose the lengths a layout starts
// from.
struct Sized : UIView {
    explicit Sized(CGSize size) : size(size) {}
    CGSize intrinsicContentSize() const override { return size; }
    CGSize size;
};

TEST(UIStackView, Distributes) {
    using enum UIStackView::Distribution;
    struct Case {
        UIStackView::Distribution distribution;
        CGFloat width;
        std::vector<CGFloat> edges;
    };
    // Three views that want 20, 60 and 40; the first resists shrinking most, and the second hugs least.
    for (const auto& [distribution, width, edges] :
         std::vector<Case>{{fill, 200, {0, 20, 20, 160, 160, 200}},
                           {fill, 70, {0, 20, 20, 50, 50, 70}},
                           {fillEqually, 90, {0, 30, 30, 60, 60, 90}},
                           {equalSpacing, 200, {0, 20, 60, 120, 160, 200}},
                           {equalCentering, 200, {0, 20, 65, 125, 160, 200}},
                           {equalCentering, 124, {0, 20, 24, 84, 84, 124}}}) {
        // The extra 10 points are taken up again by the right margin, so the views share exactly
        // the width of the case. Across the stack, a view 10 high centred in 50 starts at 20.
        const auto stack = std::make_shared<UIStackView>(CGRect{0, 0, width + 10, 50});
        stack->setDistribution(distribution);
        stack->setAlignment(UIStackView::Alignment::center);
        stack->setLayoutMargins({.right = 10});
        // The view 500 long takes part in the first layout and is then hidden. The second layout
        // must close its place completely, with neither length nor gap left over from it.
        for (const CGFloat length : {20, 60, 500, 40})
            stack->addArrangedSubview(std::make_shared<Sized>(CGSize{length, 10}));
        const auto& views = stack->arrangedSubviews();
        // These priorities decide the fill cases. At 200 the spare 80 goes to the second view,
        // which grows from 60 to 140. At 70 the first keeps its 20, and the other two share the
        // remaining 50 as 60 to 40, giving 30 and 20.
        views[0]->setContentCompressionResistancePriority(1000, NSLayoutAxis::horizontal);
        views[1]->setContentHuggingPriority(1, NSLayoutAxis::horizontal);
        stack->layoutIfNeeded();
        views[2]->setHidden(true);
        stack->layoutIfNeeded();

        // Index 2 is skipped because a hidden view stays in the arranged list. Edges come in
        // pairs, left then right. In the last case even centres would put the middle view at 27 to
        // 87, over the third view's start at 84, so it is expected at 24 to 84 instead.
        for (int index = 0; const int visible : {0, 1, 3}) {
            EXPECT_TRUE(isNear(views[visible]->frame(), {edges[index], 20, edges[index + 1] - edges[index], 10}))
                << int(distribution) << " in " << width;
            index += 2;
        }
    }
}

TEST(UIView, AnchorsPinCentreAndSizeScrollContent) {
    const auto root = std::make_shared<UIView>(CGRect{0, 0, 300, 200});
    const auto column = std::make_shared<UIStackView>();
    const auto flexible = std::make_shared<UIView>();
    const auto centred = std::make_shared<UIView>();
    const auto scrollView = std::make_shared<UIScrollView>();
    const auto row = std::make_shared<Sized>(CGSize{250, 30});
    root->addSubview(column);
    // Pinning refers to the superview, so it has to follow addSubview. The top inset leaves the
    // column 190 high.
    column->pinEdgesToSuperview({.top = 10});
    column->setAxis(NSLayoutAxis::vertical);
    column->addArrangedSubview(flexible);
    column->addArrangedSubview(scrollView);
    scrollView->addSubview(row);
    row->pinEdgesToSuperview();
    // The row is at least as wide as the scroll view but may be wider, which is what lets it
    // scroll sideways. The equal heights work the other way round: the scroll view takes its
    // height of 30 from the row.
    row->widthAnchor().constrainGreaterThanOrEqualTo(scrollView->widthAnchor());
    row->heightAnchor().constrainEqualTo(scrollView->heightAnchor());
    flexible->addSubview(centred);
    centred->translatesAutoresizingMaskIntoConstraints = false;
    centred->setTransform(CGAffineTransform::scale(2, 2));
    centred->centerXAnchor().constrainEqualTo(flexible->centerXAnchor());
    centred->centerYAnchor().constrainEqualTo(flexible->centerYAnchor());
    centred->widthAnchor().constrainEqualTo(80);
    centred->heightAnchor().constrainEqualTo(40);

    root->layoutIfNeeded();
    // The flexible view has no size of its own and takes what the scroll view leaves: 190 - 30 =
    // 160. Its middle is (150, 80), and the centred view, 80 by 40 drawn at twice the size,
    // therefore covers 160 by 80 from (70, 40).
    EXPECT_EQ(scrollView->frame(), (CGRect{0, 160, 300, 30}));
    EXPECT_EQ(scrollView->contentSize(), (CGSize{300, 30}));
    EXPECT_EQ(centred->frame(), (CGRect{70, 40, 160, 80}));

    // Now the scroll view is only 100 wide, so the row falls back to its natural 250 and the
    // content becomes wider than the view. A width kept from the first layout would show as 300.
    root->setFrame({0, 0, 100, 200});
    root->layoutIfNeeded();
    EXPECT_EQ(row->frame(), (CGRect{0, 0, 250, 30}));
    EXPECT_EQ(scrollView->contentSize(), (CGSize{250, 30}));

    // Content that is empty, in a scroll view narrower than what it is told to leave, is empty, not negative.
    const auto narrow = std::make_shared<UIScrollView>(CGRect{0, 0, 20, 30});
    const auto empty = std::make_shared<UIStackView>();
    narrow->addSubview(empty);
    empty->pinEdgesToSuperview();
    // The least width comes to 20 - 30 = -10, which must end as 0.
    empty->widthAnchor().constrainGreaterThanOrEqualTo(narrow->widthAnchor(), -30);
    narrow->layoutIfNeeded();
    EXPECT_EQ(empty->frame().size.width, 0);
}

// Logs each touch call by name and does not call the base class, so touches that arrive here go no
// further up.
struct Listener : UIView {
    using UIView::UIView;
    void touchesBegan(const Touches&) override { log.emplace_back("began"); }
    void touchesMoved(const Touches&) override { log.emplace_back("moved"); }
    void touchesEnded(const Touches&) override { log.emplace_back("ended"); }
    void touchesCancelled(const Touches&) override { log.emplace_back("cancelled"); }
    std::vector<std::string> log;
};

class Touching : public testing::Test {
protected:
    Touching() { window->addSubview(listener); }

    template <class View>
    std::shared_ptr<View> add(const CGRect& frame) {
        auto view = std::make_shared<View>(frame);
        listener->addSubview(view);
        return view;
    }

    // The order of these members matters: the listener takes its size from the window and the
    // driver holds on to it, so the window has to be constructed first.
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGSize{200, 200});
    std::shared_ptr<Listener> listener = std::make_shared<Listener>(window->bounds());
    TouchDriver user{*window};
};

TEST_F(Touching, APlainViewPassesTouchesUpAndAScrollViewDoesNot) {
    add<UIScrollView>({100, 0, 100, 100});
    const auto plain = add<UIView>({0, 0, 100, 100});
    // This drag starts in the scroll view and logs nothing even though it ends over the plain
    // view. The next one runs the other way and is logged to its end, so a touch belongs to the
    // view where it began.
    user.drag({150, 50}, {50, 50}, 1);
    user.drag({50, 50}, {150, 50}, 1);
    user.down({50, 50});
    // A second finger adds nothing to the log while the first is down, and lifting the first after
    // the cancel adds nothing either.
    user.down({150, 150}, 1);
    user.up(1);
    user.cancel();
    user.up();
    EXPECT_THAT(listener->log, ElementsAre("began", "moved", "ended", "began", "cancelled"));
}

TEST_F(Touching, ATapIsOneFingerThatStaysPut) {
    int taps = 0;
    const auto view = add<UIView>({0, 0, 100, 100});
    view->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([&] { ++taps; }));
    user.drag({10, 10}, {50, 50}, 1);
    user.pinch({50, 50}, 1);
    EXPECT_EQ(taps, 0);
    listener->log.clear();
    // A move of 3 points each way, about 4.2 in all, still counts as a tap. Once it is recognized,
    // the views below get a cancel in place of an end.
    user.drag({10, 10}, {13, 13}, 1);
    EXPECT_EQ(taps, 1);
    EXPECT_THAT(listener->log, ElementsAre("began", "moved", "cancelled"));
}

TEST_F(Touching, TheInnerViewsRecognizersKeepTheirGestureFromThoseAroundThem) {
    std::map<std::string, int> actions;
    const auto watch = [&](UIView& view, const std::string& name) {
        // The name is captured by value because the recognizer outlives this call, while the map
        // belongs to the test and is shared by reference.
        view.addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([&, name] { ++actions[name + " tap"]; }));
        view.addGestureRecognizer(std::make_shared<UIPanGestureRecognizer>([&, name] { ++actions[name + " pan"]; }));
    };
    watch(*add<UIView>({0, 0, 100, 100}), "inner");
    watch(*listener, "outer");

    // One has ended and the other is under way when those around them ask to begin.
    user.tap(CGPoint{50, 50});
    user.drag({50, 50}, {90, 50}, 2);
    // Comparing the whole map also proves that no outer action ran, since a key exists only once
    // it has been counted.
    EXPECT_EQ(actions, (std::map<std::string, int>{{"inner tap", 1}, {"inner pan", 3}}));
    actions.clear();
    user.tap(CGPoint{150, 150});
    EXPECT_EQ(actions, (std::map<std::string, int>{{"outer tap", 1}}));
}

TEST_F(Touching, AButtonShowsItsInheritedTintDimsWhilePressedAndMayRemoveItself) {
    // The listener alone owns the button. A strong pointer here or in the action would keep it
    // alive and hide whether removing it from inside its own action really frees it.
    std::weak_ptr<UIButton> weak = add<UIButton>({0, 0, 40, 40});
    int presses = 0;
    weak.lock()->setImage(gradientImage(10, 10));
    weak.lock()->action = [&] { ++presses, weak.lock()->removeFromSuperview(); };
    listener->setTintColor(UIColor::red());
    // The gradient's own colours must not show: the image serves as a shape filled with the tint
    // inherited from the listener.
    EXPECT_EQ(pixelAt(window->snapshot(), 20, 20), UIColor::red());

    user.down({20, 20});
    EXPECT_LT(pixelAt(window->snapshot(), 20, 20).r, 0.5);
    // Letting go outside the button must not count as a press.
    user.move({150, 20});
    user.up();
    EXPECT_EQ(presses, 0);

    // White on white can be read only with the bezel.
    UIDevice::current().userInterfaceIdiom = UIUserInterfaceIdiom::mac;
    listener->setBackgroundColor(UIColor::white());
    listener->setTintColor(UIColor::white());
    EXPECT_LT(pixelAt(window->snapshot(), 12, 20).r, 0.3);

    user.tap(CGPoint{20, 20});
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(weak.expired());
}

/// The boxes around the words of a label's picture, which blank columns as wide as a space part, in pixels.
std::vector<PixelRect> inkGroups(const std::string& text, CGFloat scale) {
    const auto window = std::make_shared<UIWindow>(CGSize{300, 40});
    const auto label = std::make_shared<UILabel>(CGRect{10, 0, 280, 40});
    label->setText(text);
    label->setFont(UIFont::systemFont(17));
    label->setTextColor(UIColor::white());
    window->addSubview(label);
    const UIImage shot = window->snapshot(scale);

    std::vector<PixelRect> groups;
    const int space = int(std::ceil(3 * scale));
    // Starts far enough back that the first inked column, even at x = 0, opens a group, so
    // groups.back() is never called on an empty list.
    int lastInk = -space - 1;
    for (int x = 0; x < int(300 * scale); ++x) {
        std::optional<PixelRect> column;
        for (int y = 0; y < int(40 * scale); ++y) {
            if (pixelAt(shot, x, y).r > 0.25)
                column = column ? PixelRect{x, column->top, x + 1, y + 1} : PixelRect{x, y, x + 1, y + 1};
        }
        if (!column)
            continue;
        // At scale 1 the limit is 3: ink at columns 10 and 13 stays in one group, while ink at 10
        // and 14, with three blank columns between, starts another.
        if (x - lastInk > space)
            groups.push_back(*column);
        else
            groups.back() = {groups.back().left, std::min(groups.back().top, column->top), x + 1,
                             std::max(groups.back().bottom, column->bottom)};
        lastInk = x;
    }
    return groups;
}

TEST(UILabel, DrawsTheCharactersThatItIsGivenAndNoneThatTheFontWouldSwapIn) {
    for (const CGFloat scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const auto groups = inkGroups("1600 x 2400 pixels", scale);
        const auto letter = inkGroups("x", scale);
        const auto sign = inkGroups("\u00D7", scale);
        ASSERT_EQ(groups.size(), 4u);
        ASSERT_EQ(letter.size(), 1u);
        ASSERT_EQ(sign.size(), 1u);
        // The letter stands on the baseline, and the sign floats above it. Each label has the same baseline.
        ASSERT_NE(letter[0].bottom, sign[0].bottom);

        // The four groups are 1600, x, 2400 and pixels, so this is the letter between the numbers,
        // where a font may put a multiplication sign. Its width may differ by a pixel because it
        // can start at another fraction of a pixel than the letter alone.
        const PixelRect& drawn = groups[1];
        EXPECT_EQ(drawn.top, letter[0].top);
        EXPECT_EQ(drawn.bottom, letter[0].bottom);
        EXPECT_NEAR(drawn.width(), letter[0].width(), 1);
    }
}

} // namespace
} // namespace fendral::test
