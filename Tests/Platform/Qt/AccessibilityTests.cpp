#include "Platform/Controllers/UIAlertController.h"
#include "Platform/Qt/HostWidget.h"
#include "Platform/Views/UIButton.h"
#include "Support/TouchDriver.h"

#include <QAccessible>
#include <gmock/gmock.h>

namespace fendral {
namespace {

using testing::ElementsAre;
using Action = QAccessibleActionInterface;

struct Knob : UIView {
    explicit Knob(const CGRect& frame) : UIView(frame) {
        isAccessibilityElement = true;
        accessibilityTraits = UIAccessibilityTraits::adjustable;
        accessibilityLabel = "Volume";
        accessibilityValue = "0 steps";
        addSubview(std::make_shared<UILabel>());
    }

    void accessibilityIncrement() override { show(++level); }
    void accessibilityDecrement() override { show(--level); }
    void show(int value) {
        accessibilityValue = std::to_string(value) + " steps";
        setNeedsDisplay();
    }

    int level = 0;
};

struct AccessibilityTest : testing::Test {
    AccessibilityTest() {
        button->setTitle("Play");
        button->accessibilityHint = "Starts the music";
        button->accessibilityIdentifier = "PlayButton";
        button->action = [this] { ++pressCount; };
        root->view()->addSubview(button);
        root->view()->addSubview(knob);
        widget->setGeometry(100, 50, 400, 300);
        widget->show();
        drawFrame();
    }

    void drawFrame() {
        test::settle();
        widget->grab();
    }

    QAccessibleInterface& container() const { return *QAccessible::queryAccessibleInterface(widget.get()); }

    std::vector<std::string> labels() const {
        std::vector<std::string> result;
        for (int index = 0; index < container().childCount(); ++index)
            result.push_back(container().child(index)->text(QAccessible::Name).toStdString());
        return result;
    }

    std::shared_ptr<UIViewController> root = std::make_shared<UIViewController>();
    std::shared_ptr<UIButton> button = std::make_shared<UIButton>(CGRect{10, 20, 80, 40});
    std::shared_ptr<Knob> knob = std::make_shared<Knob>(CGRect{350, 100, 100, 40});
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

    const QRect rect(widget->mapToGlobal(QPoint(10, 20)), QSize(80, 40));
    EXPECT_EQ(element.rect(), rect);
    EXPECT_EQ(container().childAt(rect.center().x(), rect.center().y()), &element);
    EXPECT_EQ(container().child(1)->rect().width(), 50) << "cut off by the window";

    element.actionInterface()->doAction(element.actionInterface()->actionNames().value(0));
    EXPECT_EQ(pressCount, 1);
}

TEST_F(AccessibilityTest, AnAdjustableElementIsSteppedByActionAndByValue) {
    QAccessibleInterface& element = *container().child(1);
    EXPECT_EQ(element.role(), QAccessible::Slider);
    element.actionInterface()->doAction(Action::decreaseAction());
    element.valueInterface()->setCurrentValue(-2);
    EXPECT_EQ(element.valueInterface()->currentValue().toDouble(), -2);
    element.actionInterface()->doAction(Action::increaseAction());
    drawFrame();
    EXPECT_EQ(element.text(QAccessible::Value).toStdString(), "-1 steps");
}

TEST_F(AccessibilityTest, HiddenAndCoveredElementsAreOutOfReach) {
    Action& press = *container().child(0)->actionInterface();
    const auto sheet = std::make_shared<UIAlertController>(UIAlertController::Style::actionSheet);
    sheet->addAction({"Choice"});
    root->present(sheet, false);
    press.doAction(Action::pressAction());
    EXPECT_EQ(pressCount, 0);
    drawFrame();
    ASSERT_THAT(labels(), ElementsAre("Choice"));

    button->setHidden(true);
    container().child(0)->actionInterface()->doAction(Action::pressAction());
    drawFrame();
    EXPECT_THAT(labels(), ElementsAre("Volume"));
}

TEST_F(AccessibilityTest, ChangesAreAnnouncedOnce) {
    QWidget other;
    AccessibilityBridge bridge(other, *root->view());
    ASSERT_EQ(QAccessible::queryAccessibleInterface(&other)->childCount(), 2);
    std::vector<std::pair<QAccessible::Event, std::string>> events;
    bridge.postEvent = [&](QAccessibleEvent* event) {
        events.emplace_back(event->type(), event->accessibleInterface()->text(QAccessible::Name).toStdString());
    };

    button->setTitle("Pause");
    knob->accessibilityIncrement();
    for (const bool isHidden : {false, true, false, false}) {
        button->setHidden(isHidden);
        bridge.didDrawFrame();
    }
    using testing::Pair;
    EXPECT_THAT(events,
                ElementsAre(Pair(QAccessible::NameChanged, "Pause"), Pair(QAccessible::ValueChanged, "Volume"),
                            Pair(QAccessible::ObjectDestroyed, "Pause"), Pair(QAccessible::ObjectCreated, "Pause")));
}

TEST_F(AccessibilityTest, ElementsOutliveTheirViewsSafelyAndGoWithTheWidget) {
    QAccessibleInterface& element = *container().child(1);
    const QAccessible::Id knobId = QAccessible::uniqueId(&element);
    const QAccessible::Id buttonId = QAccessible::uniqueId(container().child(0));
    std::exchange(knob, nullptr)->removeFromSuperview();
    element.valueInterface()->setCurrentValue(1);
    EXPECT_EQ(element.valueInterface()->currentValue().toDouble(), 0);

    drawFrame();
    EXPECT_EQ(QAccessible::accessibleInterface(knobId), nullptr);
    widget.reset();
    EXPECT_EQ(QAccessible::accessibleInterface(buttonId), nullptr);
}

} // namespace
} // namespace fendral
