/*
 * A scroll view for the image whose zoom limit follows from its bounds. Its touch overrides run
 * the inherited callbacks before the base class handles the touches.
 */
#pragma once

#include "Fendral/Protocols/CropWorkbenchViewProtocol.h"

namespace fendral {

class CropWorkbenchView final : public CropWorkbenchViewProtocol {
public:
    CropWorkbenchView(const CGRect& frame, CGFloat minimumZoomScale, CGFloat maximumZoomScale,
                      std::shared_ptr<ImageContainerProtocol> imageContainer);
    ~CropWorkbenchView() override;

    void updateContentOffset() override;
    void updateMinZoomScale() override { setMinimumZoomScale(getBoundZoomScale()); }
    void zoomScaleToBound(bool animated = false) override;
    bool shouldScale() const override;
    void updateLayout(CGSize newSize) override;
    void reset(const CGRect& rect) override;
    void resetImageContent(const CGRect& rect) override;
    void resizeImageContent(CGSize size) override;
    void showImagePoint(CGPoint point, CGFloat scale) override;

    void touchesBegan(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;

private:
    bool hasImageContainer() const;
    CGFloat coveringZoomScale() const;
    // A covering zoom of 0.5 with an initial minimum of 2 gives 1.
    CGFloat getBoundZoomScale() const { return coveringZoomScale() * initialMinimumZoomScale_; }

    // At least 1, whatever the constructor is given, so the bound zoom is never below the covering
    // one.
    const CGFloat initialMinimumZoomScale_;
};

} // namespace fendral
