#pragma once

#include "Fendral/Enum.h"
#include "Fendral/Protocols/ActivityIndicatorProtocol.h"
#include "Fendral/RotationDial/RotationDialConfig.h"
#include "Fendral/RotationDial/SlideDialConfig.h"

namespace fendral {

/// The settings of a crop view, which keeps its own copy. Lengths are points.
class CropViewConfig {
public:
    struct BuiltInRotationControlViewType {
        struct RotationDial {
            RotationDialConfig config{};
        };
        struct SlideDial {
            SlideDialConfig config{};
        };

        BuiltInRotationControlViewType(const RotationDial& dial) : value(dial) {}
        BuiltInRotationControlViewType(const SlideDial& dial) : value(dial) {}

        std::variant<RotationDial, SlideDial> value;
    };

    /// The width of the band along the crop box's border in which a touch takes a handle. Above 0.
    CGFloat cropBoxHotAreaUnit() const { return cropBoxHotAreaUnit_; }
    void setCropBoxHotAreaUnit(CGFloat unit);

    /// The border that is drawn on the output along the crop shape. There is none until a width above 0 is set.
    CGFloat cropBorderWidth() const { return cropBorderWidth_; }
    void setCropBorderWidth(CGFloat width);

    /// Setting a colour also makes it the `cropMaskVisualEffectType`; setting none leaves that as it is.
    const std::optional<UIColor>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<UIColor> color);

    /// At least 1.
    CGFloat minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(CGFloat scale);

    /// Setting it also sets `showAttachedRotationControlView`, which is what counts.
    bool showRotationDial() const { return showRotationDial_; }
    void setShowRotationDial(bool show);

    /// Between the crop view's edges and the area of the crop box. At least 3.
    CGFloat padding() const { return padding_; }
    void setPadding(CGFloat padding);

    CropShapeType cropShapeType;
    UIColor cropBorderColor = UIColor::clear();
    CropMaskVisualEffectType cropMaskVisualEffectType;
    CropAuxiliaryIndicatorStyleType cropAuxiliaryIndicatorStyle = CropAuxiliaryIndicatorStyleType::normal;
    PresetTransformationType presetTransformationType;
    CGFloat maximumZoomScale = 15;
    bool showAttachedRotationControlView = true;
    /// Shown during an asynchronous crop, in place of the platform's indicator.
    std::shared_ptr<ActivityIndicatorProtocol> cropActivityIndicator;
    CGSize cropActivityIndicatorSize{100, 100};
    CGFloat rotationControlViewHeight = 60;
    /// Whether a quarter turn turns the crop box together with the image.
    bool rotateCropBoxFor90DegreeRotation = true;
    /// The shortest side that the user can drag the crop box to.
    CGFloat minimumCropBoxSize = 42;
    /// Takes the handles off the crop box.
    bool disableCropBoxDeformation = false;
    /// Used unless the host brings a rotation control of its own.
    BuiltInRotationControlViewType builtInRotationControlViewType = BuiltInRotationControlViewType::RotationDial{};

private:
    CGFloat cropBoxHotAreaUnit_ = 32;
    CGFloat cropBorderWidth_ = 0;
    std::optional<UIColor> backgroundColor_;
    CGFloat minimumZoomScale_ = 1;
    bool showRotationDial_ = true;
    CGFloat padding_ = 14;
};

} // namespace fendral
