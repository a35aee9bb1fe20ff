#pragma once

#include "Platform/Views/UIScrollView.h"

namespace fendral {

class SlideRuler;

/// Maps between a ruler's content offset, in points, and the offset ratio that it stands for.
class SlideRulerPositionHelper {
public:
    virtual ~SlideRulerPositionHelper() = default;

    /// The ruler that owns this object; it must be set before use.
    SlideRuler* slideRuler = nullptr;

    /// Where a newly laid-out scale stands, as a share of the ruler's width.
    virtual CGFloat getInitialOffsetRatio() const = 0;
    /// In the scroll view's content.
    virtual CGFloat getCentralDotOriginX() const = 0;
    virtual CGFloat getRulerOffsetX(CGFloat offsetRatio) const = 0;
    /// Whether the scale is less than `limit` points from zero.
    virtual bool checkIsCenterPosition(CGFloat limit) const = 0;
    /// The content offset of zero.
    virtual CGFloat getForceAlignCenterX() const = 0;
    virtual CGFloat getOffsetRatio() const = 0;
    /// Called after each scroll step that was reported.
    virtual void handleOffsetRatioWhenScrolling(const UIScrollView&) {}
    virtual void setOffset(CGFloat offsetRatio) = 0;
};

/// For a scale with zero in the middle, and ratios from -1 to 1.
class BilateralTypeSlideRulerPositionHelper : public SlideRulerPositionHelper {
public:
    CGFloat getInitialOffsetRatio() const override { return 0.5; }
    CGFloat getCentralDotOriginX() const override;
    CGFloat getRulerOffsetX(CGFloat offsetRatio) const override;
    bool checkIsCenterPosition(CGFloat limit) const override;
    CGFloat getForceAlignCenterX() const override;
    CGFloat getOffsetRatio() const override;
    void handleOffsetRatioWhenScrolling(const UIScrollView& scrollView) override;
    void setOffset(CGFloat offsetRatio) override;
};

} // namespace fendral
