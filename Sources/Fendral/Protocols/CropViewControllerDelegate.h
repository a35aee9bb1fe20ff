#pragma once

#include "Fendral/CropData.h"
#include "Platform/Graphics/UIImage.h"

namespace fendral {

class CropViewController;

/// The results and events of a crop screen, all on the main thread. The screen never dismisses itself; the host may
/// dismiss and release it in any of these calls.
class CropViewControllerDelegate {
public:
    virtual ~CropViewControllerDelegate() = default;

    /// `transformation` reopens this crop as a preset, and `cropInfo` repeats it on another copy of the image.
    virtual void cropViewControllerDidCrop(CropViewController& controller, const UIImage& cropped,
                                           const Transformation& transformation, const CropInfo& cropInfo) = 0;
    virtual void cropViewControllerDidFailToCrop(CropViewController&, const UIImage& /*original*/) {}
    virtual void cropViewControllerDidCancel(CropViewController& controller, const UIImage& original) = 0;

    virtual void cropViewControllerDidBeginResize(CropViewController&) {}
    virtual void cropViewControllerDidEndResize(CropViewController&, const UIImage& /*original*/, const CropInfo&) {}

    /// Whenever the screen comes to rest away from its initial state, these three follow each other.
    virtual void cropViewControllerDidImageTransformed(CropViewController&) {}
    virtual void cropViewControllerDidImageTransformed(CropViewController&, const Transformation&) {}
    /// With false it comes without the two above, when the screen comes to rest in its initial state.
    virtual void cropViewControllerDidBecomeResettable(CropViewController&, bool /*resettable*/) {}

    /// The states before and after one edit, for undo and redo; the last call for that edit. A reset, auto adjustment,
    /// turning the box alone and a restore make no report of their own.
    virtual void cropViewControllerDidTransformImage(const Transformation& previous, const Transformation& current,
                                                     bool userGenerated) = 0;
};

} // namespace fendral
