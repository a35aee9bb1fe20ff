/*
 * Lets the user pick a photo in two steps: a sheet with the sources this device offers, then one
 * platform picker set to the chosen source. Both are presented by a weakly held controller, and
 * both outcomes of the picker meet in pickerControllerDidSelect, which closes it and tells the
 * delegate. Cancelling the sheet itself has no handler, so the delegate hears nothing then.
 */
#include "ImagePicker.h"

namespace fendral::example {

ImagePicker::ImagePicker(Weak<UIViewController> presentationController, Weak<ImagePickerDelegate> delegate)
    : presentationController_(std::move(presentationController)), delegate_(std::move(delegate)) {
    pickerController_->delegate = this;
    pickerController_->allowsEditing = false;
    pickerController_->mediaTypes = {"public.image"};
}

void ImagePicker::present(UIView& sourceView) {
    using enum UIImagePickerController::SourceType;

    const auto sheet = std::make_shared<UIAlertController>(UIAlertController::Style::actionSheet);
    for (const auto& source : {action(camera, "Take photo"), action(savedPhotosAlbum, "Camera roll"),
                               action(photoLibrary, "Photo library")}) {
        if (source)
            sheet->addAction(*source);
    }
    sheet->addAction({.title = "Cancel", .style = UIAlertAction::Style::cancel});
    handlePopupInBigScreenIfNeeded(*sheet, sourceView, UIPopoverArrowDirection::down | UIPopoverArrowDirection::up);
    show(sheet);
}

void ImagePicker::imagePickerControllerDidCancel(UIImagePickerController& picker) {
    pickerControllerDidSelect(picker, std::nullopt);
}

void ImagePicker::imagePickerControllerDidFinishPickingMedia(UIImagePickerController& picker,
                                                             const UIImagePickerMediaInfo& info) {
    pickerControllerDidSelect(picker, info.originalImage);
}

std::optional<UIAlertAction> ImagePicker::action(UIImagePickerController::SourceType type, std::string title) {
    // An unavailable source yields no action, and present leaves it out of the sheet.
    if (!UIImagePickerController::isSourceTypeAvailable(type))
        return std::nullopt;
    const auto pick = [this, type] {
        // One picker serves all the sources, so its source is set at the moment of the tap, just
        // before it is shown.
        pickerController_->sourceType = type;
        show(pickerController_);
    };
    return UIAlertAction{.title = std::move(title), .handler = weakly(pick)};
}

void ImagePicker::show(std::shared_ptr<UIViewController> controller) {
    // Does nothing once the presenting controller is gone.
    if (const auto presenter = presentationController_.lock())
        presenter->present(std::move(controller), /*animated=*/true);
}

void ImagePicker::pickerControllerDidSelect(UIImagePickerController& picker, const std::optional<UIImage>& image) {
    picker.dismiss(/*animated=*/true);
    if (const auto delegate = delegate_.lock())
        delegate->didSelect(image);
}

} // namespace fendral::example
