#pragma once

#include "Platform/Controllers/ImagePicker/ImageSources.h"

namespace fendral {

/// The desktop's default camera; null in a build without Qt Multimedia.
std::shared_ptr<Camera> makeDesktopCamera();

} // namespace fendral
