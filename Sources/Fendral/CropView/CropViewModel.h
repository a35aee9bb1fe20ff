/*
 * Keeps the state of a crop: the current box and status are private and change through setters
 * that notify, while the origin frame, turn and flips come from the protocol class. The box and
 * its origin frame work as a pair, the second being the reference for drags and for needCrop().
 */
#pragma once

#include "Fendral/Protocols/CropViewModelProtocol.h"

namespace fendral {

class CropViewModel final : public CropViewModelProtocol {
public:
    CropViewModel(CGFloat cropViewPadding, CGFloat hotAreaUnit)
        : cropViewPadding_(cropViewPadding), hotAreaUnit_(hotAreaUnit) {}

    CGRect cropBoxFrame() const override { return cropBoxFrame_; }
    void setCropBoxFrame(const CGRect& frame) override;
    void resetCropFrame(const CGRect& frame) override;
    CGRect getNewCropBoxFrame(CGPoint touchPoint, const CGRect& contentFrame,
                              bool aspectRatioLockEnabled) const override;
    void setCropBoxFrame(const CGRect& refCropBox, ImageHorizontalToVerticalRatio imageRatio) override;

    CropViewStatus viewStatus() const override { return viewStatus_; }
    void setViewStatus(CropViewStatus status) override;

    CGFloat radians() const override { return degrees * std::numbers::pi / 180; }

    void reset(bool forceFixedRatio = false) override;
    void rotateBy90(RotateBy90DegreeType rotateType) override;
    // Adds the fine straightening to the quarter turns: 10 degrees on top of a raw value of 90
    // gives 100 degrees, in radians.
    CGFloat getTotalRadians() const override { return radians() + degreesToRadians(rawValue(rotationType)); }
    RatioType getRatioType(bool isImageOriginallyHorizontal) const override;
    bool isUpOrUpsideDown() const override { return isRotatedByMultiple180(rotationType); }
    void prepareForCrop(CGPoint touchPoint) override;
    // Exact comparison suffices, because resetCropFrame() and prepareForCrop() copy one frame into
    // the other.
    bool needCrop() const override { return cropBoxFrame_ != cropBoxOriginFrame; }

private:
    const CGFloat cropViewPadding_;
    const CGFloat hotAreaUnit_;
    CGRect cropBoxFrame_;
    CropViewStatus viewStatus_;
};

} // namespace fendral
