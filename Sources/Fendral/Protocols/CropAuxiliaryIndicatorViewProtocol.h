#pragma once

#include "Fendral/Enum.h"
#include "Platform/Views/UIView.h"

namespace fendral {

enum class GridLineNumberType { none, crop, rotate };

/// The number of grid lines in each direction.
constexpr int getIndicatorLineNumber(GridLineNumberType type) {
    switch (type) {
    case GridLineNumberType::none: break;
    case GridLineNumberType::crop: return 2;
    case GridLineNumberType::rotate: return 8;
    }
    return 0;
}

/// What the user sees of the crop box. Its frame is the box.
class CropAuxiliaryIndicatorViewProtocol : public UIView {
public:
    using UIView::UIView;

    /// Shows at the next `setGridHidden`.
    GridLineNumberType gridLineNumberType = GridLineNumberType::crop;
    virtual bool gridHidden() const = 0;
    virtual void setGridHidden(bool hidden) = 0;
    /// The width of the band along the border in which a touch takes a handle.
    CGFloat cropBoxHotAreaUnit = 42;

    /// Shows the crop grid and marks a held edge, until `handleEdgeUntouched`.
    virtual void handleIndicatorHandleTouched(CropViewAuxiliaryIndicatorHandleType handleType) = 0;
    virtual void handleEdgeUntouched() = 0;
};

} // namespace fendral
