#pragma once

#include "Fendral/Protocols/CropAuxiliaryIndicatorViewProtocol.h"

namespace fendral {

/// The border, handles and grid of the crop box. Border and handles lie just outside the bounds.
class CropAuxiliaryIndicatorView final : public CropAuxiliaryIndicatorViewProtocol {
public:
    static constexpr CGFloat handleThickness = 3;

    CropAuxiliaryIndicatorView(const CGRect& frame, CGFloat cropBoxHotAreaUnit, bool disableCropBoxDeformation = false,
                               CropAuxiliaryIndicatorStyleType style = CropAuxiliaryIndicatorStyleType::normal);

    bool gridHidden() const override { return gridHidden_; }
    void setGridHidden(bool hidden) override;
    void handleIndicatorHandleTouched(CropViewAuxiliaryIndicatorHandleType handleType) override;
    void handleEdgeUntouched() override;

    void setFrame(const CGRect& frame) override;
    void didMoveToSuperview() override { layoutLines(); }
    /// True only inside the `accessibilityHelperViews`.
    bool pointInside(CGPoint point) const override;
    void draw(CGContext& context) override;

    /// One invisible element for each handle, clockwise from the top left corner. There are none unless an assistive
    /// technology was running when this view was made.
    std::vector<std::shared_ptr<UIView>> accessibilityHelperViews;

private:
    void setup();
    /// Clear in the transparent style.
    UIColor inStyle(UIColor color) const;
    std::shared_ptr<UIView> createNewLine();
    void layoutLines();
    void layoutOuterLines();
    void layoutCornerHandles();
    void layoutEdgeLineHandles();
    void handleHintLine();

    void setupAccessibilityHelperViews();
    void layoutAccessibilityHelperViews();

    const bool disableCropBoxDeformation_;
    const CropAuxiliaryIndicatorStyleType style_;
    bool gridHidden_ = true;
    CropViewAuxiliaryIndicatorHandleType tappedEdge_ = CropViewAuxiliaryIndicatorHandleType::none;

    std::shared_ptr<UIView> borderLine_;
    std::array<std::shared_ptr<UIView>, 8> cornerHandles_;
    std::array<std::shared_ptr<UIView>, 4> edgeLineHandles_;
    const std::shared_ptr<UIView> hintLine_ = std::make_shared<UIView>();
};

} // namespace fendral
