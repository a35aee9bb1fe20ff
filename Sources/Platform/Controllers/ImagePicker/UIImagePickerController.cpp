/*
 * Runs one pick for each time the picker is on stage: it opens the file dialog or the camera, and
 * turns the outcome into a single report to the delegate. `setOnStage` creates the `Pick`,
 * `viewDidAppear` starts the source, and the answers meet in `finish` or `fail`. Both go on only
 * if `endPick` still finds a pick, so the first outcome wins and later ones are dropped.
 */
#include "Platform/Controllers/ImagePicker/UIImagePickerController.h"

#include "Platform/Controllers/ImagePicker/CameraView.h"
#include "Platform/Controllers/UIAlertController.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Views/UIActivityIndicatorView.h"

namespace fendral {

struct UIImagePickerController::Pick {
    // Dropping the last reference is what stops the sources, so no path that ends a pick has to
    // close them itself.
    ~Pick() {
        if (fileChooser)
            fileChooser->close();
        if (camera)
            camera->stop();
    }

    std::shared_ptr<FileChooser> fileChooser;
    std::shared_ptr<Camera> camera;
};

bool UIImagePickerController::isSourceTypeAvailable(SourceType type) {
    const ImageSources& sources = ImageSources::current();
    if (type == SourceType::camera)
        return sources.camera && sources.camera->isAvailable();
    return sources.fileChooser != nullptr;
}

UIImagePickerController::UIImagePickerController() {
    modalPresentationStyle = UIModalPresentationStyle::overFullScreen;
}

void UIImagePickerController::loadView() {
    cameraView_ = std::make_shared<CameraView>(weakly([this](UIImage photo) { finish(std::move(photo)); }),
                                               weakly([this] { finish(std::nullopt); }));
    spinner_ = std::make_shared<UIActivityIndicatorView>();
    spinner_->setColor(UIColor::white());
    spinner_->isUserInteractionEnabled = false;

    view()->setBackgroundColor(UIColor::fromWhite(0, 0.5));
    view()->addSubview(cameraView_);
    view()->addSubview(spinner_);
    cameraView_->pinEdgesToSuperview();
    spinner_->pinEdgesToSuperview();
}

void UIImagePickerController::setOnStage(bool isOnStage) {
    // An old pick ends here without a report, also when the picker leaves the stage by other means
    // than an answer. This touches the spinner, so `loadView` must have run before.
    endPick();
    if (isOnStage) {
        pick_ = std::make_shared<Pick>();
        cameraView_->setHidden(sourceType != SourceType::camera);
        cameraView_->showFrame(std::nullopt);
    }
    UIViewController::setOnStage(isOnStage);
}

void UIImagePickerController::viewDidAppear() {
    FENDRAL_ASSERT(!allowsEditing && mediaTypes == std::vector<std::string>{"public.image"});
    // Escape may already have ended the pick while the picker was appearing; no source is opened
    // then.
    if (!pick_)
        return;
    if (!isSourceTypeAvailable(sourceType))
        fail("Not available", "This source of pictures cannot be used now.");
    else if (sourceType == SourceType::camera)
        startCamera();
    else
        chooseFile();
}

bool UIImagePickerController::performEscape() {
    finish(std::nullopt);
    return true;
}

void UIImagePickerController::chooseFile() {
    using StartFolder = FileChooser::StartFolder;
    // The pick remembers the chooser it opened, so `close` reaches that one even if `ImageSources`
    // has been given another since.
    const auto chooser = pick_->fileChooser = ImageSources::current().fileChooser;
    chooser->open(sourceType == SourceType::savedPhotosAlbum ? StartFolder::pictures : StartFolder::lastUsed,
                  weakly([this](const std::optional<std::filesystem::path>& file) {
                      if (file)
                          readFile(*file);
                      else
                          finish(std::nullopt);
                  }));
}

void UIImagePickerController::readFile(const std::filesystem::path& file) {
    spinner_->startAnimating();
    // `pick_` holds the lasting reference, so the weak one expires when this pick ends. A slow
    // read from an earlier presentation thus cannot answer a later one, which a mere test of
    // `pick_` would let through.
    const auto deliver = weakly([this, file, pick = std::weak_ptr(pick_)](const std::optional<UIImage>& image) {
        if (pick.expired())
            return;
        if (image)
            finish(image);
        else
            fail("Cannot open the picture",
                 "“" + file.filename().string() + "” is damaged, too large, or not an image that can be read.");
    });
    // The file is read and decoded off the main thread, and the result returns to it because
    // `deliver` changes views.
    DispatchQueue::global().async([file, deliver] {
        DispatchQueue::main().async([deliver, image = UIImage::contentsOfFile(file)] { deliver(image); });
    });
}

void UIImagePickerController::startCamera() {
    spinner_->startAnimating();
    // The local reference keeps the camera alive through `start`, even if a failure reported from
    // within it ends the pick.
    const auto camera = pick_->camera = ImageSources::current().camera;
    camera->start(weakly([this](UIImage frame) {
                      spinner_->stopAnimating();
                      cameraView_->showFrame(std::move(frame));
                  }),
                  weakly([this](std::string reason) { fail("Cannot use the camera", std::move(reason)); }));
}

bool UIImagePickerController::endPick() {
    spinner_->stopAnimating();
    // `pick_` is already null when the old pick is destroyed at the end of this statement, so a
    // callback set off by closing a source finds nothing to end.
    return std::exchange(pick_, nullptr) != nullptr;
}

void UIImagePickerController::finish(std::optional<UIImage> image) {
    if (endPick())
        report(std::move(image));
}

void UIImagePickerController::fail(std::string title, std::string message) {
    if (!endPick())
        return;
    const auto alert =
        std::make_shared<UIAlertController>(UIAlertController::Style::alert, std::move(title), std::move(message));
    // The pick is over by now, so `finish` would do nothing here; the cancel is reported directly.
    alert->addAction({"OK", UIAlertAction::Style::cancel, weakly([this] { report(std::nullopt); })});
    present(alert, /*animated=*/true);
}

void UIImagePickerController::report(std::optional<UIImage> image) {
    // With a delegate the dismissal is left to it; without one the picker has to dismiss itself.
    const auto receiver = delegate.lock();
    if (!receiver)
        dismiss(/*animated=*/true);
    else if (image)
        receiver->imagePickerControllerDidFinishPickingMedia(*this, {std::move(image)});
    else
        receiver->imagePickerControllerDidCancel(*this);
}

} // namespace fendral
