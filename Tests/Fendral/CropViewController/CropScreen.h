#pragma once

#include "Fendral/CropViewController/CropToolbar.h"
#include "Fendral/Helpers/TransformStack.h"
#include "Fendral/PublicEntry.h"
#include "Fendral/Support/CropChecks.h"
#include "Platform/Controllers/UIApplication.h"
#include "Support/Geometry.h"
#include "Support/Images.h"
#include "Support/TouchDriver.h"

#include <gmock/gmock.h>

namespace fendral::test {

using Events = std::vector<std::string>;

/// A host that notes what it hears, checks every record that it is given, and offers undo.
class RecordingHost : public CropViewControllerDelegate, public TransformDelegate {
public:
    void cropViewControllerDidCrop(CropViewController&, const UIImage& image, const Transformation& transformation,
                                   const CropInfo& cropInfo) override;
    void cropViewControllerDidFailToCrop(CropViewController&, const UIImage& image) override;
    void cropViewControllerDidCancel(CropViewController&, const UIImage& image) override;
    void cropViewControllerDidBeginResize(CropViewController&) override { hear("begin"); }
    void cropViewControllerDidEndResize(CropViewController&, const UIImage&, const CropInfo& cropInfo) override;
    void cropViewControllerDidImageTransformed(CropViewController&) override { hear("changed"); }
    void cropViewControllerDidImageTransformed(CropViewController&, const Transformation& transformation) override;
    void cropViewControllerDidBecomeResettable(CropViewController&, bool resettable) override;
    void cropViewControllerDidTransformImage(const Transformation& previous, const Transformation& current,
                                             bool userGenerated) override;

    UndoManager& undoManager() override { return undoManager_; }
    bool isUndoEnabled() override { return undoManager_.canUndo(); }
    bool isRedoEnabled() override { return undoManager_.canRedo(); }
    bool isUndoing() override { return false; }
    bool isRedoing() override { return false; }
    void undo() override { undoManager_.undo(); }
    void redo() override { undoManager_.redo(); }
    void transformState(const std::any& state) override;

    /// The events since the last call.
    Events takeEvents() { return std::exchange(events, {}); }

    Events events;
    std::vector<std::pair<Transformation, Transformation>> pairs;
    CropOutput output;
    std::optional<UIImage> original;
    Weak<CropToolbarDelegate> screen;
    std::function<void(const std::string&)> onEvent;

private:
    void hear(const std::string& event);

    UndoManager undoManager_;
};

/// A crop screen that is presented in a window, with a host and a user's fingers.
class CropScreen : public testing::Test {
protected:
    CropScreen();
    ~CropScreen() override;

    /// Presents a screen for `image` and `config` in place of any earlier one, and forgets what the host has heard.
    void open(std::shared_ptr<CropToolbarProtocol> toolbar = nullptr);
    void present(std::shared_ptr<CropViewController> screen);
    /// Turns the device; the window's sides change places where they have to.
    void turnDevice(UIInterfaceOrientation orientation);

    /// These wait until the screen is at rest.
    void press(const std::string& name);
    void dragCorner(CGPoint distance);
    void dragRotationControl(CGFloat distance);

    bool shows(const std::string& name) const { return findView(*window, name) != nullptr; }
    CGRect frameInWindow(const UIView& view) const { return view.convertTo(view.bounds(), *window); }
    Transformation state() const { return controller->cropView()->makeTransformation(); }
    CropRegion region() const { return controller->cropView()->getCropInfo().cropRegion; }
    /// In window coordinates.
    CGRect box() const { return controller->cropView()->convertTo(state().maskFrame, *window); }
    CGFloat boxRatio() const { return box().width() / box().height(); }
    CGPoint bottomRightHandle() const { return box().corners()[2] - CGPoint{2, 2}; }
    RotationControlViewProtocol& rotationControl() const { return *findView<RotationControlViewProtocol>(*window); }
    /// The crop view is at rest with its box on the image, and the box fills it on one axis.
    testing::AssertionResult isAtRest() const;

    UIImage image = gradientImage(300, 200);
    Config config;
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGSize{600, 800});
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    std::shared_ptr<CropViewController> controller;
    TouchDriver user{*window};
};

} // namespace fendral::test
