/*
 * Shows the live camera picture above a strip of controls, and passes the picture on show to a
 * callback when the shutter is pressed. The preview's image is the shared state: `showFrame` sets
 * it, and the shutter's action reads it back at the moment of the press.
 */
#include "Platform/Controllers/ImagePicker/CameraView.h"

namespace fendral {

namespace {

constexpr CGFloat controlsHeight = 104;
constexpr CGFloat shutterDiameter = 68;

class Shutter : public UIButton {
public:
    void draw(CGContext& context) override {
        UIBezierPath ring = UIBezierPath::ovalIn(bounds().insetBy(2, 2));
        // The stroke is centred on its path, so a width of 4 on an inset of 2 covers 0 to 4 from
        // the edge. The disc starts at 7, which leaves a gap of 3.
        ring.lineWidth = 4;
        context.stroke(ring, UIColor::white());
        context.fill(UIBezierPath::ovalIn(bounds().insetBy(7, 7)),
                     isHighlighted() ? UIColor::gray() : UIColor::white());
    }
};

} // namespace

CameraView::CameraView(std::function<void(UIImage)> onShutter, std::function<void()> onCancel)
    : shutter_(std::make_shared<Shutter>()) {
    setBackgroundColor(UIColor::black());
    preview_->setContentMode(UIImageView::ContentMode::scaleAspectFit);

    cancelButton_->setTitle("Cancel");
    cancelButton_->setTitleColor(UIColor::white());
    cancelButton_->action = std::move(onCancel);

    shutter_->accessibilityLabel = "Shutter";
    shutter_->action = weakly([this, onShutter = std::move(onShutter)] {
        if (preview_->image())
            onShutter(*preview_->image());
    });

    addSubview(preview_);
    addSubview(cancelButton_);
    addSubview(shutter_);
}

void CameraView::showFrame(std::optional<UIImage> frame) {
    // This test has to come before the move below, which empties the frame's image out.
    shutter_->setAlpha(frame ? 1 : 0.35);
    preview_->setImage(std::move(frame));
}

void CameraView::layoutSubviews() {
    const CGFloat controlsMidY = bounds().maxY() - controlsHeight / 2;
    preview_->setFrame(bounds().insetBy({.bottom = controlsHeight}));
    cancelButton_->setFrame(CGRect::centeredAt({60, controlsMidY}, {88, 44}));
    shutter_->setFrame(CGRect::centeredAt({bounds().midX(), controlsMidY}, {shutterDiameter, shutterDiameter}));
}

} // namespace fendral
