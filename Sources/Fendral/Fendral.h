#pragma once

// Everything that a host needs. Start with `cropViewController` in PublicEntry.h.

#include "Fendral/Config.h"
#include "Fendral/CropViewController/CropToolbar.h"
#include "Fendral/CropViewController/CropViewController.h"
#include "Fendral/Extensions/UIAlertControllerExtensions.h"
#include "Fendral/Extensions/UIViewExtensions.h"
#include "Fendral/Helpers/LocalizedHelper.h"
#include "Fendral/Helpers/Orientation.h"
#include "Fendral/Helpers/TransformStack.h"
#include "Fendral/Language.h"
#include "Fendral/Protocols/RotationDialProtocol.h"
#include "Fendral/PublicEntry.h"

#include "Platform/Controllers/ImagePicker/UIImagePickerController.h"
#include "Platform/Controllers/UIAlertController.h"
#include "Platform/Controllers/UIApplication.h"
#include "Platform/Controllers/UIBarButtonItem.h"
#include "Platform/Controllers/UINavigationController.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Layers/CAShapeLayer.h"
#include "Platform/Views/UIActivityIndicatorView.h"
#include "Platform/Views/UIButton.h"
#include "Platform/Views/UIImageView.h"
#include "Platform/Views/UILabel.h"
#include "Platform/Views/UIScrollView.h"
#include "Platform/Views/UIStackView.h"

#ifdef QT_WIDGETS_LIB
#include "Platform/Qt/HostWidget.h"
#endif
