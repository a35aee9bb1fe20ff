/*
 * Assembles an editor from its settings: first the indicator and the image container, then the
 * view model, the workbench and the masks, and last the crop view that takes them all. The
 * workbench and the crop view share one image container. A rotation control is handed over only
 * once the view exists, since an attached one becomes its subview. Views start with empty
 * rectangles, because sizes come with the layout.
 */
#include "Fendral/CropView/CropViewBuilder.h"

#include "Fendral/CropView/CropAuxiliaryIndicatorView.h"
#include "Fendral/CropView/CropMaskViewManager.h"
#include "Fendral/CropView/CropView.h"
#include "Fendral/CropView/CropViewModel.h"
#include "Fendral/CropView/CropWorkbenchView.h"
#include "Fendral/CropView/ImageContainer.h"
#include "Fendral/MaskBackground/CropDimmingView.h"
#include "Fendral/MaskBackground/CropMaskVisualEffectView.h"
#include "Fendral/RotationDial/RotationDial.h"
#include "Fendral/RotationDial/RotationDialViewModel.h"
#include "Fendral/RotationDial/SlideDial.h"

namespace fendral {
namespace {

std::shared_ptr<CropViewModelProtocol> buildCropViewModel(const CropViewConfig& config) {
    return std::make_shared<CropViewModel>(config.padding(), config.cropBoxHotAreaUnit());
}

std::shared_ptr<CropWorkbenchViewProtocol> buildCropWorkbenchView(const CropViewConfig& config,
                                                                  std::shared_ptr<ImageContainerProtocol> container) {
    // The container passed in must be the one that the crop view gets: the view offers its own
    // container for zooming and measures the crop on it, so a second one would show one image and
    // measure another.
    return std::make_shared<CropWorkbenchView>(CGRect{}, config.minimumZoomScale(), config.maximumZoomScale,
                                               std::move(container));
}

std::shared_ptr<CropMaskViewManagerProtocol> buildCropMaskViewManager(const CropViewConfig& config) {
    const auto dimmingView = std::make_shared<CropDimmingView>(config.cropShapeType);
    const auto visualEffectView =
        std::make_shared<CropMaskVisualEffectView>(config.cropShapeType, config.cropMaskVisualEffectType);
    // Both masks take the colour that the crop view uses as its background. Without one they keep
    // the fill they were made with.
    if (const auto& color = config.backgroundColor()) {
        dimmingView->overLayerFillColor = *color;
        visualEffectView->overLayerFillColor = *color;
    }
    return std::make_shared<CropMaskViewManager>(dimmingView, visualEffectView);
}

std::shared_ptr<RotationControlViewProtocol> buildBuiltInRotationControlView(const CropViewConfig& config) {
    using Type = CropViewConfig::BuiltInRotationControlViewType;
    using Control = std::shared_ptr<RotationControlViewProtocol>;
    // Each case names its return type, because a visit needs the same type from all of them and
    // the two dials are different classes.
    return std::visit(
        Overloaded{
            [](const Type::RotationDial& dial) -> Control {
                auto viewModel = std::make_shared<RotationDialViewModel>();
                auto plate = std::make_shared<RotationDialPlate>(CGRect{}, dial.config);
                return std::make_shared<RotationDial>(CGRect{}, dial.config, std::move(viewModel), std::move(plate));
            },
            [](const Type::SlideDial& dial) -> Control {
                auto viewModel = std::make_shared<SlideDialViewModel>();
                auto ruler = std::make_shared<SlideRuler>(CGRect{}, dial.config);
                return std::make_shared<SlideDial>(CGRect{}, dial.config, std::move(viewModel), std::move(ruler));
            },
        },
        config.builtInRotationControlViewType.value);
}

void setupRotationControlViewIfNeeded(const CropViewConfig& config, CropView& cropView,
                                      std::shared_ptr<RotationControlViewProtocol> control) {
    // While the settings show an attached control, the host's control wins and the built-in one
    // fills the gap. Otherwise only a detached control from the host is used, and with none the
    // view stays without a control.
    if (config.showAttachedRotationControlView)
        cropView.setRotationControlView(control ? std::move(control) : buildBuiltInRotationControlView(config));
    else if (control && !control->isAttachedToCropView)
        cropView.setRotationControlView(std::move(control));
}

} // namespace

std::shared_ptr<CropViewProtocol> buildCropView(const UIImage& image, const CropViewConfig& config,
                                                std::shared_ptr<RotationControlViewProtocol> rotationControlView) {
    const auto indicatorView = std::make_shared<CropAuxiliaryIndicatorView>(
        CGRect{}, config.cropBoxHotAreaUnit(), config.disableCropBoxDeformation, config.cropAuxiliaryIndicatorStyle);
    // Kept as its concrete shared pointer, so that the same object can go to the workbench here
    // and to the crop view below.
    const auto imageContainer = std::make_shared<ImageContainer>(image);
    // Named one by one, since the arguments of a call are made in no fixed order.
    auto viewModel = buildCropViewModel(config);
    auto workbenchView = buildCropWorkbenchView(config, imageContainer);
    auto maskViewManager = buildCropMaskViewManager(config);
    const auto cropView = std::make_shared<CropView>(image, config, std::move(viewModel), indicatorView, imageContainer,
                                                     std::move(workbenchView), std::move(maskViewManager));
    setupRotationControlViewIfNeeded(config, *cropView, std::move(rotationControlView));
    return cropView;
}

} // namespace fendral
