#pragma once

#include "Fendral/CropViewConfig.h"
#include "Fendral/Protocols/CropViewProtocol.h"
#include "Fendral/Protocols/RotationControlViewProtocol.h"

namespace fendral {

/// A `CropView` with all its collaborators. Without a `rotationControlView` it gets the built-in control that `config`
/// names; a control that would be attached is left out while `config` shows none.
std::shared_ptr<CropViewProtocol> buildCropView(const UIImage& image, const CropViewConfig& config,
                                                std::shared_ptr<RotationControlViewProtocol> rotationControlView = {});

} // namespace fendral
