#pragma once

#include "Fendral/CropViewController/CropViewController.h"
// Declares `crop(image, cropInfo)`, which repeats a crop without any view.
#include "Fendral/Extensions/UIImageExtensions.h"
#include "Fendral/Protocols/RotationControlViewProtocol.h"

#include <typeinfo>

namespace fendral {

namespace detail {

/// Gives a controller its crop view and its toolbar, and leaves its configuration alone. Not for hosts.
void attachViews(CropViewController& controller, const UIImage& image, const CropViewConfig& config,
                 std::shared_ptr<CropToolbarProtocol> cropToolbar,
                 std::shared_ptr<RotationControlViewProtocol> rotationControlView);

} // namespace detail

/// Completes a controller that the host has made itself, before its view loads. The configuration is taken as it is:
/// no crop shape changes its ratio. Without a toolbar or a rotation control, the built-in ones are used.
void setupCropViewController(CropViewController& controller, const UIImage& image, const Config& config = {},
                             std::shared_ptr<CropToolbarProtocol> cropToolbar = nullptr,
                             std::shared_ptr<RotationControlViewProtocol> rotationControlView = nullptr);

/// Makes a crop screen for `image`; the host sets its delegate, and presents or embeds it. `Controller` may be a host's
/// own subclass that is constructed from a `Config`.
template <std::derived_from<CropViewController> Controller = CropViewController>
std::shared_ptr<Controller>
cropViewController(const UIImage& image, const Config& config = {},
                   std::shared_ptr<CropToolbarProtocol> cropToolbar = nullptr,
                   std::shared_ptr<RotationControlViewProtocol> rotationControlView = nullptr) {
    auto controller = std::make_shared<Controller>(config);
    detail::attachViews(*controller, image, config.cropViewConfig, std::move(cropToolbar),
                        std::move(rotationControlView));
    return controller;
}

/// Takes the library's texts from the "FendralResources.bundle" beside the program or shared library that defines a
/// host's class, if there is one: `locateResourceBundle(typeid(MyScreen))`.
void locateResourceBundle(const std::type_info& hostClass);

} // namespace fendral
