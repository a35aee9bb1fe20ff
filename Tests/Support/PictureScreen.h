#pragma once

#include "Platform/Controllers/UIViewController.h"
#include "Platform/Views/UIImageView.h"
#include "Platform/Views/UIScrollView.h"
#include "Support/Images.h"

namespace fendral::test {

/// For a window of 400 by 300: a gradient in a turned, zoomable scroll view.
struct PictureScreen : UIViewController, UIScrollViewDelegate {
    void viewDidLoad() override {
        picture->setImage(gradientImage(300, 300));
        scrollView->addSubview(picture);
        scrollView->setContentSize(picture->bounds().size);
        scrollView->setContentOffset({170, 210});
        scrollView->setMaximumZoomScale(8);
        scrollView->setTransform(CGAffineTransform::rotation(0.3));
        scrollView->delegate = this;
        view()->addSubview(scrollView);
    }

    UIView* viewForZooming(UIScrollView&) override { return picture.get(); }

    /// The point of the picture that shows at a point of the window.
    CGPoint pictureAt(CGPoint point) { return view()->convertTo(point, *picture); }

    std::shared_ptr<UIScrollView> scrollView = std::make_shared<UIScrollView>(CGRect{70, 60, 260, 180});
    std::shared_ptr<UIImageView> picture = std::make_shared<UIImageView>(CGRect{0, 0, 600, 600});
};

} // namespace fendral::test
