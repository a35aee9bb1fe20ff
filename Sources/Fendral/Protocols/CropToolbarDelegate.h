#pragma once

#include "Fendral/CropData.h"

namespace fendral {

class CropToolbarProtocol;

/// What a toolbar asks of the crop screen. The first argument is the sender; a caller that is no toolbar passes null.
class CropToolbarDelegate {
public:
    virtual ~CropToolbarDelegate() = default;

    virtual void didSelectCancel(CropToolbarProtocol*) = 0;
    virtual void didSelectCrop(CropToolbarProtocol*) = 0;
    virtual void didSelectCounterClockwiseRotate(CropToolbarProtocol*) {}
    virtual void didSelectClockwiseRotate(CropToolbarProtocol*) {}
    virtual void didSelectReset(CropToolbarProtocol*) {}
    /// The ratio button: offers the fixed ratios, or frees the one that is locked.
    virtual void didSelectSetRatio(CropToolbarProtocol*) {}
    /// `ratio` is width over height.
    virtual void didSelectRatio(CropToolbarProtocol*, double /*ratio*/) {}
    virtual void didSelectFreeRatio(CropToolbarProtocol*) {}
    virtual void didSelectAlterCropper90Degree(CropToolbarProtocol*) {}
    virtual void didSelectHorizontallyFlip(CropToolbarProtocol*) {}
    virtual void didSelectVerticallyFlip(CropToolbarProtocol*) {}
    virtual void didSelectAutoAdjust(CropToolbarProtocol*, bool /*isActive*/) {}
    /// Restores an editing state, as for undo and redo. It is not reported as an edit.
    virtual void didSelectTransform(const Transformation& transformation, bool isUpdateRotationControlView = false) = 0;
};

} // namespace fendral
