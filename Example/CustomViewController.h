#pragma once

#include "Fendral/Fendral.h"

namespace fendral::example {

/// A subclass of the crop screen that has two items in the navigation bar in place of a toolbar.
class CustomViewController : public CropViewController {
public:
    using CropViewController::CropViewController;

    void viewDidLoad() override;

private:
    void onRotateClicked() { didSelectClockwiseRotate(nullptr); }
    void onDoneClicked() { crop(); }
};

} // namespace fendral::example
