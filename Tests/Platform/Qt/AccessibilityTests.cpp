/*
 * Drives the accessibility bridge of a HostWidget from outside, through Qt's accessible interfaces
 * and key events, and checks what reaches the views. The fixture hosts a button and a Knob, a view
 * that counts what is done to it. A typical test changes something, calls drawFrame so that the
 * elements catch up, and reads the container's children again. Two tests put a bridge on a bare
 * QWidget instead, so that they can replace postEvent, collect the events and call didDrawFrame
 * themselves.
 */
#include "Platform/Controllers/UIAlertController.h"
#include "Platform/Qt/HostWidget.h"
#include "Platform/Views/UIButton.h"
#include "Support/TouchDriver.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gmock/gmock.h>

namespace fendral {
namespace {

using testing::ElementsAre;
using Action = QAccessibleActionInterface;

// An adjustable view whose number leaves it only as text such as "3 steps". level is where it
// stands, while steps counts single steps in either direction: one up and one down leave level at
// 0 and steps at 2.
struct Knob : UIView {
    explicit Knob(const CGRect& frame) : UIView(frame) {
        isAccessibilityElement = true;
        accessibilityTraits = UIAccessibilityTraits::adjustable;
        accessibilityLabel = "Volume";
        accessibilityValue = "0 steps";
        // This inner label does not become an element of its own; the tests find only "Play" and
        // "Volume".
        addSubview(std::make_shared<UILabel>());
    }

    void accessibilityIncrement() override {
        ++steps;
        show(++level);
    }
    void accessibilityDecrement() override {
        ++steps;
        show(--level);
    }
    std::optional<UIAccessibilityValueRange> accessibilityValueRange() const override { return range; }
    // Refuses unless takesValues is set, and the caller then has to step to the value. An accepted
    // value is recorded as it came but shown rounded: -2.4 is kept as -2.4 and shown as "-2
    // steps".
    bool accessibilitySetValue(double value) override {
        if (!takesValues)
            return false;
        takenValues.push_back(value);
        show(level = int(std::lround(value)));
        return true;
    }
    // Updates the text only, so callers change level themselves.
    void show(int value) {
        accessibilityValue = std::to_string(value) + " steps";
        setNeedsDisplay();
    }

    int level = 0;
    int steps = 0;
    std::optional<UIAccessibilityValueRange> range;
    bool takesValues = false;
    std::vector<double> takenValues;
};

struct AccessibilityTest : testing::Test {
    AccessibilityTest() {
        button->setTitle("Play");
        button->accessibilityHint = "Starts the music";
        button->accessibilityIdentifier = "PlayButton";
        button->action = [this] { ++pressCount; };
        root->view()->addSubview(button);
        root->view()->addSubview(knob);
        // At a width of 400 the widget cuts the knob, which runs from x 350 to 450, in half.
        widget->setGeometry(100, 50, 400, 300);
        widget->show();
        drawFrame();
    }

    // Lets pending work finish, then has grab paint the widget at once rather than waiting for a
    // paint event. The picture itself is not needed.
    void drawFrame() {
        test::settle();
        widget->grab();
    }

    // Needs a living widget, so it must not be called after widget.reset().
    QAccessibleInterface& container() const { return *QAccessible::queryAccessibleInterface(widget.get()); }

    // The ASSERT needs a function that returns void, and a failure leaves only this helper, not
    // the test that called it.
    void focusWidget() {
        // The offscreen platform has no window manager to make the window active.
        QApplication::setActiveWindow(widget.get());
        widget->setFocus();
        drawFrame();
        ASSERT_TRUE(widget->hasFocus());
    }

    /// Presses each key, lets what it sets off finish, and answers which element had the focus after each.
    std::vector<std::string> press(std::initializer_list<Qt::Key> keys) {
        std::vector<std::string> focused;
        for (const Qt::Key key : keys) {
            QTest::keyClick(widget.get(), key);
            drawFrame();
            focused.push_back(focusedLabel());
        }
        return focused;
    }

    // Empty when no element has the focus.
    std::string focusedLabel() const {
        for (int index = 0; index < container().childCount(); ++index) {
            if (container().child(index)->state().focused)
                return container().child(index)->text(QAccessible::Name).toStdString();
        }
        return {};
    }

    std::vector<std::string> labels() const {
        std::vector<std::string> result;
        for (int index = 0; index < container().childCount(); ++index)
            result.push_back(container().child(index)->text(QAccessible::Name).toStdString());
        return result;
    }

    std::shared_ptr<UIViewController> root = std::make_shared<UIViewController>();
    std::shared_ptr<UIButton> button = std::make_shared<UIButton>(CGRect{10, 20, 80, 40});
    std::shared_ptr<Knob> knob = std::make_shared<Knob>(CGRect{350, 100, 100, 40});
    // Declared after root, which its initializer uses, and therefore destroyed before root and the
    // views.
    std::unique_ptr<HostWidget> widget = std::make_unique<HostWidget>(root);
    int pressCount = 0;
};

TEST_F(AccessibilityTest, AButtonIsDescribedFoundAndPressed) {
    ASSERT_THAT(labels(), ElementsAre("Play", "Volume"));
    QAccessibleInterface& element = *container().child(0);
    EXPECT_EQ(element.role(), QAccessible::Button);
    EXPECT_EQ(element.text(QAccessible::Description).toStdString(), "Starts the music");
    EXPECT_EQ(element.object()->objectName().toStdString(), "PlayButton");
    EXPECT_EQ(element.parent(), &container());

    // Accessible rectangles are in screen coordinates: the frame's corner goes through
    // mapToGlobal, its size stays 80 by 40.
    const QRect rect(widget->mapToGlobal(QPoint(10, 20)), QSize(80, 40));
    EXPECT_EQ(element.rect(), rect);
    EXPECT_EQ(container().childAt(rect.center().x(), rect.center().y()), &element);
    EXPECT_EQ(container().child(1)->rect().width(), 50) << "cut off by the window";

    // Takes the first name on offer, so pressing has to be listed first as well as obeyed.
    element.actionInterface()->doAction(element.actionInterface()->actionNames().value(0));
    EXPECT_EQ(pressCount, 1);
}

// The knob has no range here, so nothing stops it at 0: the action takes it to -1, the value to -2
// and the second action back to -1.
TEST_F(AccessibilityTest, AnAdjustableElementIsSteppedByActionAndByValue) {
    QAccessibleInterface& element = *container().child(1);
    EXPECT_EQ(element.role(), QAccessible::Slider);
    element.actionInterface()->doAction(Action::decreaseAction());
    element.valueInterface()->setCurrentValue(-2);
    // Read before any frame is drawn. The number comes out of the text "-2 steps", since the knob
    // offers it in no other form.
    EXPECT_EQ(element.valueInterface()->currentValue().toDouble(), -2);
    element.actionInterface()->doAction(Action::increaseAction());
    drawFrame();
    EXPECT_EQ(element.text(QAccessible::Value).toStdString(), "-1 steps");
}

TEST_F(AccessibilityTest, HiddenAndCoveredElementsAreOutOfReach) {
    // Fetched before the sheet appears and used before the next frame, so the press has to find
    // out at the time of the call that the button is covered.
    Action& press = *container().child(0)->actionInterface();
    const auto sheet = std::make_shared<UIAlertController>(UIAlertController::Style::actionSheet);
    sheet->addAction({"Choice"});
    root->present(sheet, false);
    press.doAction(Action::pressAction());
    EXPECT_EQ(pressCount, 0);
    drawFrame();
    ASSERT_THAT(labels(), ElementsAre("Choice"));

    button->setHidden(true);
    // Child 0 is now "Choice". Pressing it closes the sheet, and of the two elements below only
    // the knob returns, because the button has been hidden meanwhile.
    container().child(0)->actionInterface()->doAction(Action::pressAction());
    drawFrame();
    EXPECT_THAT(labels(), ElementsAre("Volume"));
}

TEST_F(AccessibilityTest, ChangesAreAnnouncedOnce) {
    QWidget other;
    AccessibilityBridge bridge(other, *root->view());
    // Asking for the children makes both elements before postEvent is replaced, which keeps their
    // creation out of the events.
    ASSERT_EQ(QAccessible::queryAccessibleInterface(&other)->childCount(), 2);
    std::vector<std::pair<QAccessible::Event, std::string>> events;
    // The name is read inside the callback, so an ObjectDestroyed event has to be posted while its
    // element can still answer.
    bridge.postEvent = [&](QAccessibleEvent* event) {
        events.emplace_back(event->type(), event->accessibleInterface()->text(QAccessible::Name).toStdString());
    };

    button->setTitle("Pause");
    button->accessibilityTraits = UIAccessibilityTraits::button | UIAccessibilityTraits::selected;
    knob->accessibilityIncrement();
    // The first frame reports the three changes made above, the second the button's going, the
    // third its return. The fourth changes nothing and must add no event.
    for (const bool isHidden : {false, true, false, false}) {
        button->setHidden(isHidden);
        bridge.didDrawFrame();
    }
    using testing::Pair;
    EXPECT_THAT(events,
                ElementsAre(Pair(QAccessible::NameChanged, "Pause"), Pair(QAccessible::StateChanged, "Pause"),
                            Pair(QAccessible::ValueChanged, "Volume"), Pair(QAccessible::ObjectDestroyed, "Pause"),
                            Pair(QAccessible::ObjectCreated, "Pause")));
    // Selected is reported as checkable and checked, also by the element made anew when the button
    // returned.
    const QAccessible::State state = QAccessible::queryAccessibleInterface(&other)->child(0)->state();
    EXPECT_TRUE(state.checkable && state.checked);

    // A toggle that is off is still a toggle; an element that was never on is none.
    button->accessibilityTraits = UIAccessibilityTraits::button;
    bridge.didDrawFrame();
    const QAccessible::State off = QAccessible::queryAccessibleInterface(&other)->child(0)->state();
    EXPECT_TRUE(off.checkable && !off.checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&other)->child(1)->state().checkable);
}

TEST_F(AccessibilityTest, OnlyTheKeyboardOrAScreenReaderWakesTheBridge) {
    QWidget other;
    AccessibilityBridge bridge(other, *root->view());
    int eventCount = 0;
    bridge.postEvent = [&](QAccessibleEvent*) { ++eventCount; };
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::MouseFocusReason, Qt::OtherFocusReason}) {
        bridge.widgetDidGainFocus(reason);
        // A new title each time gives the bridge something to report, had one of these reasons
        // woken it.
        button->setTitle("Pause " + std::to_string(reason));
        bridge.didDrawFrame();
        test::settle();
    }
    EXPECT_EQ(eventCount, 0) << "no element was even made";

    // No frame is announced after this; settling alone has to bring the two creations.
    bridge.widgetDidGainFocus(Qt::TabFocusReason);
    test::settle();
    EXPECT_EQ(eventCount, 2) << "both elements came";
}

TEST_F(AccessibilityTest, ElementsOutliveTheirViewsSafelyAndGoWithTheWidget) {
    QAccessibleInterface& element = *container().child(1);
    const QAccessible::Id knobId = QAccessible::uniqueId(&element);
    const QAccessible::Id buttonId = QAccessible::uniqueId(container().child(0));
    focusWidget();
    ASSERT_THAT(press({Qt::Key_Tab}), ElementsAre("Volume"));
    // Both owners let go: the fixture's pointer is emptied, and the temporary that exchange
    // returns dies at the end of the statement.
    std::exchange(knob, nullptr)->removeFromSuperview();
    EXPECT_FALSE(element.state().focused) << "its view and the focus are gone";
    // The element stays registered until the next frame, so calls can still arrive: writing has no
    // effect and reading gives 0.
    element.valueInterface()->setCurrentValue(1);
    EXPECT_EQ(element.valueInterface()->currentValue().toDouble(), 0);

    // This frame removes the element. The reference must not be used from here on, so only the id
    // is looked up.
    drawFrame();
    EXPECT_EQ(QAccessible::accessibleInterface(knobId), nullptr);
    // The fixture still holds the button, so its element goes because of the widget and not
    // because of the view.
    widget.reset();
    EXPECT_EQ(QAccessible::accessibleInterface(buttonId), nullptr);
}

TEST_F(AccessibilityTest, TheKeyboardWalksTheElementsInReadingOrderAndUsesThem) {
    const auto title = std::make_shared<UILabel>(CGRect{150, 0, 100, 16});
    title->setText("Music");
    title->accessibilityTraits = UIAccessibilityTraits::staticText | UIAccessibilityTraits::header;
    const auto next = std::make_shared<UIButton>(CGRect{100, 30, 60, 20});
    next->setTitle("Next");
    root->view()->addSubview(next);
    // Added last but lying at the top, the title has to come first: the order follows position,
    // not the order of adding.
    root->view()->addSubview(title);
    focusWidget();
    ASSERT_THAT(labels(), ElementsAre("Music", "Play", "Next", "Volume"));
    EXPECT_EQ(container().child(0)->role(), QAccessible::Heading);
    EXPECT_EQ(focusedLabel(), "Music");

    // Looks 5 to the left of the button's edge at x 10, halfway down its height: 20 + 40 / 2 = 40.
    const auto ringColor = [&] { return widget->grab().toImage().pixelColor(5, 40); };
    const QColor background = ringColor();
    // The fourth Tab wraps from the last element to the first, and Backtab wraps the other way.
    EXPECT_THAT(press({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab}),
                ElementsAre("Play", "Next", "Volume", "Music", "Volume"));
    EXPECT_TRUE(container().child(3)->state().focusable);

    // Right and Up each add one and Left takes one away, which gives 1. Space does nothing to the
    // knob.
    press({Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_Space});
    EXPECT_EQ(knob->level, 1);
    // Two steps back from "Volume" reach "Play". Space and Return press it once each, and Up
    // neither moves the focus nor touches the knob.
    press({Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return, Qt::Key_Up});
    EXPECT_EQ(pressCount, 2);
    EXPECT_EQ(knob->level, 1);
    EXPECT_EQ(focusedLabel(), "Play");
    EXPECT_EQ(ringColor(), QColor(90, 170, 255)) << "a ring around the button";

    QTest::mouseClick(widget.get(), Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(ringColor(), background) << "the pointer took over";
    EXPECT_EQ(pressCount, 3);
}

TEST_F(AccessibilityTest, ANewScreenTakesTheFocusAndAnUncoveredOneGetsItBack) {
    focusWidget();
    // Moves off the first element, so that getting the focus back differs from starting over at
    // "Play".
    press({Qt::Key_Tab});
    const auto sheet = std::make_shared<UIAlertController>(UIAlertController::Style::actionSheet);
    sheet->addAction({"Choice"});
    sheet->addAction({"Other"});
    root->present(sheet, true);
    drawFrame();
    EXPECT_EQ(focusedLabel(), "Choice");

    // Return picks "Choice" and so closes the sheet.
    EXPECT_THAT(press({Qt::Key_Return}), ElementsAre("Volume"));
    container().child(0)->actionInterface()->doAction(Action::setFocusAction());
    EXPECT_EQ(focusedLabel(), "Play");
}

TEST_F(AccessibilityTest, AValueIsTakenWithinTheRange) {
    knob->range = UIAccessibilityValueRange{-10, 10};
    drawFrame();
    QAccessibleValueInterface& value = *container().child(1)->valueInterface();
    EXPECT_EQ(value.minimumValue().toDouble(), -10);
    EXPECT_EQ(value.maximumValue().toDouble(), 10);
    // An element that cannot take a value is stepped to it; one that can takes it at once, as a single change.
    for (const bool takesValues : {false, true}) {
        knob->takesValues = takesValues;
        // Resets the text along with level, because the current value is read from the text.
        knob->show(knob->level = 0);
        knob->steps = 0;
        // 100 is cut to the range's end at 10, and -2.4 is reached as -2.
        for (const auto& [wanted, reached] : {std::pair{7.0, 7}, {-3.0, -3}, {100.0, 10}, {-2.4, -2}}) {
            value.setCurrentValue(wanted);
            EXPECT_EQ(knob->level, reached) << wanted;
            EXPECT_EQ(value.currentValue().toDouble(), reached);
        }
        // Stepping from 0 to 7, -3, 10 and -2 takes 7 + 10 + 13 + 12 = 42 steps.
        EXPECT_EQ(knob->steps, takesValues ? 0 : 42);
    }
    // Only the second round adds to this. The value is clamped before it is handed over, but not
    // rounded.
    EXPECT_THAT(knob->takenValues, ElementsAre(7, -3, 10, -2.4));
}

TEST_F(AccessibilityTest, AKeyFirstShowsTheFocusThatThePointerHid) {
    focusWidget();
    const struct {
        std::vector<Qt::Key> toFocus;
        Qt::Key key;
        // A reference, so that the table reads the live counter and not its value when the table
        // was built.
        const int& uses;
        QPoint ring;
    } cases[] = {
        {{}, Qt::Key_Space, pressCount, {5, 40}},
        {{}, Qt::Key_Return, pressCount, {5, 40}},
        {{Qt::Key_Tab}, Qt::Key_Right, knob->steps, {345, 120}},
        {{}, Qt::Key_Down, knob->steps, {345, 120}},
    };
    // The focus carries over from one case to the next, which is why only the third needs a Tab to
    // reach the knob.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        for (const Qt::Key key : c.toFocus)
            press({key});
        const auto showsRing = [&] { return widget->grab().toImage().pixelColor(c.ring) == QColor(90, 170, 255); };
        // Hits neither the button nor the knob, so it hides the ring without counting as a use.
        QTest::mouseClick(widget.get(), Qt::LeftButton, {}, QPoint(200, 250));
        drawFrame();
        ASSERT_FALSE(showsRing());
        const int usesBefore = c.uses;
        press({c.key});
        EXPECT_EQ(c.uses, usesBefore) << "the key only showed where the focus is";
        EXPECT_TRUE(showsRing());
        press({c.key});
        EXPECT_EQ(c.uses, usesBefore + 1);
    }

    // Tab moves the focus at once, here round to the first element.
    QTest::mouseClick(widget.get(), Qt::LeftButton, {}, QPoint(200, 250));
    // The focus was on "Volume", the last element, and the ring was hidden by the click.
    EXPECT_THAT(press({Qt::Key_Tab}), ElementsAre("Play"));
}

} // namespace
} // namespace fendral
