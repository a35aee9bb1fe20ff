#pragma once

#include "Fendral/Enum.h"

namespace fendral {

/// What a crop view is busy with. It decides how the crop box, the backgrounds and the rotation control look.
struct CropViewStatus {
    /// Fresh, or just reset.
    struct Initial {
        bool operator==(const Initial&) const = default;
    };
    /// The image is being straightened.
    struct Rotating {
        bool operator==(const Rotating&) const = default;
    };
    /// A quarter turn or a change of size is under way.
    struct Degree90Rotating {
        bool operator==(const Degree90Rotating&) const = default;
    };
    struct TouchImage {
        bool operator==(const TouchImage&) const = default;
    };
    struct TouchRotationBoard {
        bool operator==(const TouchRotationBoard&) const = default;
    };
    struct TouchCropboxHandle {
        CropViewAuxiliaryIndicatorHandleType tappedEdge = CropViewAuxiliaryIndicatorHandleType::none;
        bool operator==(const TouchCropboxHandle&) const = default;
    };
    /// At rest.
    struct BetweenOperation {
        bool operator==(const BetweenOperation&) const = default;
    };

    CropViewStatus(Initial status = {}) : value(status) {}
    CropViewStatus(Rotating status) : value(status) {}
    CropViewStatus(Degree90Rotating status) : value(status) {}
    CropViewStatus(TouchImage status) : value(status) {}
    CropViewStatus(TouchRotationBoard status) : value(status) {}
    CropViewStatus(TouchCropboxHandle status) : value(status) {}
    CropViewStatus(BetweenOperation status) : value(status) {}

    bool operator==(const CropViewStatus&) const = default;

    std::variant<Initial, Rotating, Degree90Rotating, TouchImage, TouchRotationBoard, TouchCropboxHandle,
                 BetweenOperation>
        value;
};

} // namespace fendral
