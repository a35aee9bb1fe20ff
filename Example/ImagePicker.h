#pragma once

#include "Fendral/Fendral.h"
#include "Platform/Controllers/ImagePicker/UIImagePickerController.h"

namespace fendral::example {

class ImagePickerDelegate {
public:
    virtual ~ImagePickerDelegate() = default;

    /// Comes once for each picker that was shown; with no image when the user cancelled it.
    virtual void didSelect(const std::optional<UIImage>& image) = 0;
};

/// Asks where a photo should come from, and shows the platform's picker for that source.
class ImagePicker : public Object, public UIImagePickerControllerDelegate {
public:
    ImagePicker(Weak<UIViewController> presentationController, Weak<ImagePickerDelegate> delegate);

    /// On a big screen the list of sources points at `sourceView`.
    void present(UIView& sourceView);

    void imagePickerControllerDidCancel(UIImagePickerController& picker) override;
    void imagePickerControllerDidFinishPickingMedia(UIImagePickerController& picker,
                                                    const UIImagePickerMediaInfo& info) override;

private:
    std::optional<UIAlertAction> action(UIImagePickerController::SourceType type, std::string title);
    void show(std::shared_ptr<UIViewController> controller);
    void pickerControllerDidSelect(UIImagePickerController& picker, const std::optional<UIImage>& image);

    const std::shared_ptr<UIImagePickerController> pickerController_ = std::make_shared<UIImagePickerController>();
    Weak<UIViewController> presentationController_;
    Weak<ImagePickerDelegate> delegate_;
};

} // namespace fendral::example
