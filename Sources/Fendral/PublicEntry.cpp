/*
 * Equips a crop controller with its crop view and toolbar, and picks the bundle for the library's
 * texts. `setupCropViewController` and the header's factory template share `attachViews`, and
 * differ in how the controller gets its configuration: by assignment here, through the constructor
 * there.
 */
#include "Fendral/PublicEntry.h"

#include "Fendral/CropView/CropViewBuilder.h"
#include "Fendral/CropViewController/CropToolbar.h"
#include "Fendral/Helpers/LocalizedHelper.h"

namespace fendral {

void setupCropViewController(CropViewController& controller, const UIImage& image, const Config& config,
                             std::shared_ptr<CropToolbarProtocol> cropToolbar,
                             std::shared_ptr<RotationControlViewProtocol> rotationControlView) {
    controller.config = config;
    detail::attachViews(controller, image, config.cropViewConfig, std::move(cropToolbar),
                        std::move(rotationControlView));
}

void detail::attachViews(CropViewController& controller, const UIImage& image, const CropViewConfig& config,
                         std::shared_ptr<CropToolbarProtocol> cropToolbar,
                         std::shared_ptr<RotationControlViewProtocol> rotationControlView) {
    // A null rotation control is passed on as it is, whereas a null toolbar is replaced right
    // here.
    controller.setCropView(buildCropView(image, config, std::move(rotationControlView)));
    controller.cropToolbar = cropToolbar ? std::move(cropToolbar) : std::make_shared<CropToolbar>();
}

void locateResourceBundle(const std::type_info& hostClass) {
    LocalizedHelper::setBundle(Bundle::forClass(hostClass));
}

} // namespace fendral
