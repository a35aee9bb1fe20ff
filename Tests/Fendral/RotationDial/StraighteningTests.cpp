// The built-in rotation controls on a real crop view.

#include "Fendral/CropView/CropView.h"
#include "Fendral/CropView/CropViewBuilder.h"
#include "Platform/Controllers/UIApplication.h"
#include "Platform/Views/UILabel.h"
#include "Support/Geometry.h"
#include "Support/Images.h"
#include "Support/TouchDriver.h"

namespace fendral {
namespace {

using ControlType = CropViewConfig::BuiltInRotationControlViewType;

// A crop view in its own window, with the chosen rotation control and a finger to work it. Each
// test makes a fresh one, so no angle carries over between control types.
struct Stage {
    explicit Stage(const ControlType& type) {
        CropViewConfig config;
        config.builtInRotationControlViewType = type;
        cropView = std::static_pointer_cast<CropView>(buildCropView(test::gradientImage(60, 40), config));
        window->addSubview(cropView);
        cropView->setFrame(window->bounds());
        cropView->resetComponents();
        // Looked up only after the layout and the component reset. The pointer does not own the
        // control and is valid only as long as the crop view keeps it.
        control = test::findView<RotationControlViewProtocol>(*cropView);
    }

    /// A point along the control, from 0 to 1.
    CGPoint along(CGFloat share) const {
        return test::pointInWindow(*control, {control->bounds().width() * share, 50});
    }

    /// Lets everything come to rest, checks that picture and control agree, and answers their angle in degrees.
    CGFloat restingAngle() const {
        test::settle();
        const Transformation state = cropView->makeTransformation();
        // The state's rotation includes the quarter turns, while the control shows only the
        // straightening. A rotation of -81 degrees with a type of -90 leaves 9.
        const CGFloat degrees = radiansToDegrees(state.rotation) - rawValue(state.rotationType);
        EXPECT_NEAR(control->getTotalRotationValue(), degrees, 1e-6);
        // Any other status would mean that the crop view still waits for the end of a gesture.
        EXPECT_TRUE(std::holds_alternative<CropViewStatus::BetweenOperation>(cropView->viewModel->viewStatus().value));
        return degrees;
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGSize{500, 400});
    // Declared after the window it refers to, because members are initialized in this order.
    test::TouchDriver finger{*window};
    std::shared_ptr<CropView> cropView;
    RotationControlViewProtocol* control = nullptr;
};

TEST(Straightening, PictureAndControlComeToRestAtTheSameAngle) {
    for (const ControlType& type : {ControlType(ControlType::RotationDial{}), ControlType(ControlType::SlideDial{})}) {
        SCOPED_TRACE(type.value.index());
        Stage stage(type);

        // A pull to the left over the full width raises the angle in both controls and passes the
        // limit, so each must stop at 45.
        stage.finger.drag(stage.along(0.9), stage.along(-0.1), 3);
        EXPECT_NEAR(stage.restingAngle(), 45, 1e-6);
        stage.cropView->horizontallyFlip();
        // A flip mirrors the picture, so only the size of the angle is checked here; restingAngle
        // itself checks that the control has the same sign.
        EXPECT_NEAR(std::abs(stage.restingAngle()), 45, 1e-6);

        stage.cropView->reset();
        stage.control->accessibilityIncrement();
        EXPECT_NEAR(stage.restingAngle(), 1, 1e-6);

        // These arrive while a ruler is still coasting.
        const std::function<void()> interruptions[] = {
            [&] { stage.cropView->verticallyFlip(); },
            [&] { stage.cropView->rotateBy90(RotateBy90DegreeType::clockwise); },
            [&] { stage.cropView->reset(); },
        };
        // The state is not restored between interruptions, so each starts from what the last one
        // left. The reset must stay last for the final angle to be zero.
        for (const auto& interrupt : interruptions) {
            stage.finger.flick(stage.along(0.8), stage.along(0.7));
            test::wait(0.05);
            interrupt();
            // Called for the checks inside it; the angle depends on how far the coast got, so it
            // is not compared.
            stage.restingAngle();
        }
        EXPECT_EQ(stage.restingAngle(), 0);
    }
}

TEST(Straightening, ATapOnTheNumberLeavesTheSlideDialBesideALandscapeCropBox) {
    UIDevice::current().userInterfaceIdiom = UIUserInterfaceIdiom::phone;
    // Set before the stage is built, so that the very first layout already puts the control beside
    // the crop box.
    UIApplication::shared().setInterfaceOrientation(UIInterfaceOrientation::landscapeLeft);
    Stage stage(ControlType::SlideDial{});
    const CGRect frame = stage.control->frame();

    stage.finger.drag(stage.along(0.8), stage.along(0.7));
    // Half the width makes 45 degrees, so a tenth of it makes 9.
    EXPECT_NEAR(stage.restingAngle(), 9, 1e-6);
    stage.finger.tap(*test::findView<UILabel>(*stage.control));
    EXPECT_EQ(stage.restingAngle(), 0);
    // Returning to zero through the label may not lay the control out anew in another place.
    EXPECT_TRUE(test::isNear(stage.control->frame(), frame));
}

} // namespace
} // namespace fendral
