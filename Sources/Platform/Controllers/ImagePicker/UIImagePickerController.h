#pragma once

#include "Platform/Controllers/ImagePicker/ImageSources.h"
#include "Platform/Controllers/UIViewController.h"

namespace fendral {

class CameraView;
class UIActivityIndicatorView;
class UIImagePickerController;

/// What a finished pick yields.
struct UIImagePickerMediaInfo {
    std::optional<UIImage> originalImage{};
};

/// Receives one of the two reports for each presentation of a picker, and dismisses the picker.
class UIImagePickerControllerDelegate {
public:
    virtual ~UIImagePickerControllerDelegate() = default;

    virtual void imagePickerControllerDidFinishPickingMedia(UIImagePickerController& picker,
                                                            const UIImagePickerMediaInfo& info) = 0;
    /// Also follows the message about a file that cannot be read or a camera that failed.
    virtual void imagePickerControllerDidCancel(UIImagePickerController& picker) = 0;
};

/// Lets the user choose an image file or take a photo. One picker can be presented again and again.
///
/// It is a library of its own, `Fendral::ImagePicker`, so that only programs that use it depend on Qt Multimedia.
class UIImagePickerController : public UIViewController {
public:
    /// The library is the file dialog, and the album the same dialog at the user's Pictures folder.
    enum class SourceType { photoLibrary, camera, savedPhotosAlbum };

    static bool isSourceTypeAvailable(SourceType type);

    UIImagePickerController();

    void loadView() override;
    void viewDidAppear() override;
    bool performEscape() override;

    Weak<UIImagePickerControllerDelegate> delegate;
    /// Read at each presentation.
    SourceType sourceType = SourceType::photoLibrary;
    /// The picker has no editing step and offers still images only; a debug build refuses other settings.
    bool allowsEditing = false;
    std::vector<std::string> mediaTypes{"public.image"};

protected:
    void setOnStage(bool isOnStage) override;

private:
    /// The sources at work for one presentation. Their answers count only while it lasts.
    struct Pick;

    void chooseFile();
    void readFile(const std::filesystem::path& file);
    void startCamera();
    /// Answers whether there was a pick to end.
    bool endPick();
    void finish(std::optional<UIImage> image);
    void fail(std::string title, std::string message);
    void report(std::optional<UIImage> image);

    std::shared_ptr<CameraView> cameraView_;
    std::shared_ptr<UIActivityIndicatorView> spinner_;
    std::shared_ptr<Pick> pick_;
};

} // namespace fendral
