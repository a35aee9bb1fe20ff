#pragma once

#include "ImagePicker.h"
#include "Storyboard.h"

namespace fendral::example {

/// The demo screen: it presents crop screens for one working image, and shows what comes back.
class ViewController : public UIViewController, public CropViewControllerDelegate, public ImagePickerDelegate {
public:
    /// What every demonstration starts from. Only picking a photo changes it; without one they do nothing.
    std::optional<UIImage> image = UIImage::named("sunflower.jpg");

    // Outlets
    UIImageView* croppedImageView = nullptr;
    UIButton* cropShapesButton = nullptr;

    void viewDidLoad() override;
    UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyle::lightContent; }
    void prepare(const StoryboardSegue& segue);

    void getImageFromAlbum(UIButton& sender);

    // The demonstrations
    void normalPresent();
    void customViewController();
    void presentWithPresetTransformation();
    void hideRotationDialPresent();
    void alwayUserOnPresetRatioPresent();
    void customizedCropToolbarButtonTouched();
    void customizedCropToolbarWithoutListButtonTouched();
    void clockwiseRotationButtonTouched();
    void cropShapes() { showCropShapeList(); }
    void darkBackgroundEffect() { presentWith(CropMaskVisualEffectType::Dark{}); }
    void lightBackgroundEffect() { presentWith(CropMaskVisualEffectType::Light{}); }
    void customColorBackgroundEffect();

    void cropViewControllerDidCrop(CropViewController&, const UIImage& cropped, const Transformation& transformation,
                                   const CropInfo& cropInfo) override;
    void cropViewControllerDidCancel(CropViewController&, const UIImage&) override;
    using CropViewControllerDelegate::cropViewControllerDidImageTransformed;
    void cropViewControllerDidImageTransformed(CropViewController&, const Transformation& transformation) override;
    void cropViewControllerDidBecomeResettable(CropViewController&, bool resettable) override;
    void cropViewControllerDidTransformImage(const Transformation&, const Transformation&, bool) override {}

    void didSelect(const std::optional<UIImage>& picked) override;

private:
    void showCropShapeList();
    void presentWith(const CropMaskVisualEffectType& backgroundEffect);
    void presentFullScreen(const std::shared_ptr<CropViewController>& controller);
    /// Makes the demo screen the controller's delegate and puts the controller in a navigation controller of its own.
    std::shared_ptr<UINavigationController> underNavigationBar(const std::shared_ptr<CropViewController>& controller);
    void showResult(const UIImage& cropped);

    std::shared_ptr<ImagePicker> imagePicker_;
};

} // namespace fendral::example
