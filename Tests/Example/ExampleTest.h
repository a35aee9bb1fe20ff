#pragma once

#include "Storyboard.h"
#include "Support/Geometry.h"
#include "Support/Images.h"
#include "Support/TouchDriver.h"
#include "ViewController.h"

#include <iostream>
#include <sstream>

namespace fendral::test {

/// The example's demo screen in a window, and a user's fingers on it.
class ExampleTest : public testing::Test {
protected:
    ExampleTest() { standardOutput_ = std::cout.rdbuf(printed.rdbuf()); }
    ~ExampleTest() override {
        window.reset();
        demo.reset();
        settle();
        std::cout.rdbuf(standardOutput_);
    }

    /// Shows the demo screen with another working image in place of the sample picture.
    void launchWith(std::optional<UIImage> image) {
        demo->image = std::move(image);
        launch();
    }

    void launch() {
        window->setRootViewController(demo);
        rest();
    }

    void rest() {
        window->layoutIfNeeded();
        settle();
    }

    void tap(const std::string& name) {
        touch.tap(name);
        rest();
    }

    UIView* find(const std::string& name) { return findView(*window, name); }
    bool isOnDemoScreen() const { return window->frontmostViewController() == demo.get(); }
    UIImage shown() const { return demo->croppedImageView->image().value(); }

    /// The frontmost controller, or the one that it holds.
    CropViewController& cropScreen() {
        UIViewController* controller = window->frontmostViewController();
        while (!controller->children().empty())
            controller = controller->children().front().get();
        return dynamic_cast<CropViewController&>(*controller);
    }

    /// The middle of the view of that name, in the window.
    CGPoint pointOf(const std::string& name) {
        const UIView* view = find(name);
        if (!view)
            throw std::runtime_error("no view is named " + name);
        return pointInWindow(*view);
    }

    /// A place on the crop box, in fractions of its sides, in the window.
    CGPoint pointOnCropBox(CGFloat x, CGFloat y) {
        CropViewProtocol& cropView = *cropScreen().cropView();
        const CGRect box = cropView.makeTransformation().maskFrame;
        return pointInWindow(cropView, {box.minX() + x * box.width(), box.minY() + y * box.height()});
    }

    std::ostringstream printed;
    std::shared_ptr<example::ViewController> demo =
        std::dynamic_pointer_cast<example::ViewController>(example::instantiateInitialViewController());
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGSize{900, 760});
    TouchDriver touch{*window};

    /// Red grows to the right and green downwards.
    const UIImage photo = gradientImage(240, 360);

private:
    std::streambuf* standardOutput_;
};

} // namespace fendral::test
