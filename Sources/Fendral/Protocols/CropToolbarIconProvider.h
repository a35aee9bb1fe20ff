#pragma once

#include "Platform/Graphics/UIImage.h"

namespace fendral {

/// A host's icons for the built-in toolbar. Where it gives none, the button keeps its own image or title.
class CropToolbarIconProvider {
public:
    virtual ~CropToolbarIconProvider() = default;

    virtual std::optional<UIImage> getClockwiseRotationIcon() { return std::nullopt; }
    virtual std::optional<UIImage> getCounterClockwiseRotationIcon() { return std::nullopt; }
    virtual std::optional<UIImage> getResetIcon() { return std::nullopt; }
    virtual std::optional<UIImage> getSetRatioIcon() { return std::nullopt; }
    virtual std::optional<UIImage> getAlterCropper90DegreeIcon() { return std::nullopt; }
    virtual std::optional<UIImage> getCancelIcon() { return std::nullopt; }
    virtual std::optional<UIImage> getCropIcon() { return std::nullopt; }
    virtual std::optional<UIImage> getHorizontallyFlipIcon() { return std::nullopt; }
    virtual std::optional<UIImage> getVerticallyFlipIcon() { return std::nullopt; }
    virtual std::optional<UIImage> getAutoAdjustIcon() { return std::nullopt; }
};

} // namespace fendral
