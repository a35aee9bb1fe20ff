/*
 * Gives the crop screen tests a window to work in and a host that writes down what it is told.
 * Delegate calls check or store their data first, then pass a short event name to `hear`, which
 * appends it and runs the test's own callback. Reported edits also become undo records, and undo
 * or redo comes back to the controller through `transformState`. `present` has to run before the
 * helpers that touch the screen, and those helpers settle before they return.
 */
#include "Fendral/CropViewController/CropScreen.h"

namespace fendral::test {

namespace {

void expectUsable(const Transformation& transformation) {
    for (const CGRect& rect :
         {transformation.maskFrame, transformation.initialMaskFrame, transformation.cropWorkbenchViewBounds})
        EXPECT_TRUE(rect.isFinite() && !rect.isEmpty()) << testing::PrintToString(rect);
    EXPECT_GT(transformation.scale, 0);
    EXPECT_TRUE(imageRotationTypeFromRawValue(rawValue(transformation.rotationType)));
}

} // namespace

void RecordingHost::cropViewControllerDidCrop(CropViewController&, const UIImage& image,
                                              const Transformation& transformation, const CropInfo& cropInfo) {
    expectUsable(transformation);
    output = {image, transformation, cropInfo};
    hear("crop");
}

void RecordingHost::cropViewControllerDidFailToCrop(CropViewController&, const UIImage& image) {
    original = image;
    hear("fail");
}

void RecordingHost::cropViewControllerDidCancel(CropViewController&, const UIImage& image) {
    original = image;
    hear("cancel");
}

void RecordingHost::cropViewControllerDidEndResize(CropViewController&, const UIImage&, const CropInfo& cropInfo) {
    EXPECT_GT(cropInfo.cropSize.width, 0);
    hear("end");
}

void RecordingHost::cropViewControllerDidImageTransformed(CropViewController&, const Transformation& transformation) {
    expectUsable(transformation);
    hear("state");
}

void RecordingHost::cropViewControllerDidBecomeResettable(CropViewController&, bool resettable) {
    hear(resettable ? "resettable" : "initial");
}

void RecordingHost::cropViewControllerDidTransformImage(const Transformation& previous, const Transformation& current,
                                                        bool userGenerated) {
    expectUsable(previous);
    expectUsable(current);
    EXPECT_TRUE(userGenerated);
    pairs.emplace_back(previous, current);
    // Both states go under the same key, so undo and redo each hand `transformState` a single
    // `Transformation`.
    std::make_shared<TransformRecord>("Change Crop", TransformRecord::Values{{kCurrentTransformState, previous}},
                                      TransformRecord::Values{{kCurrentTransformState, current}})
        ->addAdjustmentToStack();
    hear("pair");
}

void RecordingHost::transformState(const std::any& state) {
    // Needs a live screen and a state that holds a `Transformation`; for another type `any_cast`
    // throws.
    screen.lock()->didSelectTransform(std::any_cast<Transformation>(state), true);
}

void RecordingHost::hear(const std::string& event) {
    // The event is noted before the callback runs, so a callback that releases the screen still
    // leaves it in the list.
    events.push_back(event);
    if (onEvent)
        onEvent(event);
}

CropScreen::CropScreen() {
    window->setRootViewController(std::make_shared<UIViewController>());
    TransformStack::shared().sharedTransformDelegate = host;
}

CropScreen::~CropScreen() {
    // The shared stack outlives a single test, so it is dropped here along with its link to this
    // host.
    TransformStack::setShared(nullptr);
}

void CropScreen::open(std::shared_ptr<CropToolbarProtocol> toolbar) {
    present(cropViewController(image, config, std::move(toolbar)));
}

void CropScreen::present(std::shared_ptr<CropViewController> screen) {
    window->rootViewController()->dismiss(/*animated=*/false);
    controller = std::move(screen);
    controller->setDelegate(host);
    host->screen = controller;
    window->rootViewController()->present(controller, /*animated=*/true);
    // Opening may itself send events, so the screen settles before the lists are cleared. The undo
    // manager is replaced too, but `output` and `original` keep their earlier values.
    settle();
    host->events.clear();
    host->pairs.clear();
    host->undoManager() = {};
}

void CropScreen::turnDevice(UIInterfaceOrientation orientation) {
    UIApplication::shared().setInterfaceOrientation(orientation);
    const CGSize size = window->bounds().size;
    const bool isLandscape =
        orientation == UIInterfaceOrientation::landscapeLeft || orientation == UIInterfaceOrientation::landscapeRight;
    // A 600 by 800 window turned to landscape becomes 800 by 600; a turn from one landscape side
    // to the other leaves the size alone.
    if (isLandscape != (size.width > size.height))
        window->resize({size.height, size.width});
    settle();
}

void CropScreen::press(const std::string& name) {
    user.tap(name);
    settle();
}

void CropScreen::dragCorner(CGPoint distance) {
    user.drag(bottomRightHandle(), bottomRightHandle() + distance);
    settle();
}

void CropScreen::dragRotationControl(CGFloat distance) {
    const UIView& control = rotationControl();
    const CGPoint start = control.bounds().mid() + CGPoint{40, 10};
    user.drag(pointInWindow(control, start), pointInWindow(control, start + CGPoint{distance, 0}));
    settle();
}

testing::AssertionResult CropScreen::isAtRest() const {
    if (auto result = isAtRestOnImage(*findView<CropView>(*window)); !result)
        return result;

    const CGRect room = frameInWindow(*controller->cropView());
    const CGFloat padding = 2 * config.cropViewConfig.padding();
    // The tighter axis decides. With a padding of 10 and a control 50 high, the slack may be 19.5
    // to 70.5 and the centres may lie 25.5 apart, since the control can take its height from the
    // room.
    const CGFloat slack = std::min(room.width() - box().width(), room.height() - box().height());
    if (slack < padding - 0.5 || slack > padding + config.cropViewConfig.rotationControlViewHeight + 0.5 ||
        distance(box().mid(), room.mid()) > config.cropViewConfig.rotationControlViewHeight / 2 + 0.5)
        return testing::AssertionFailure()
               << testing::PrintToString(box()) << " is not fitted to " << testing::PrintToString(room);
    return testing::AssertionSuccess();
}

} // namespace fendral::test
