/*
 * Declares a controller that plays three parts: the screen with its bars, the delegate of the crop
 * screen inside it, and the delegate through which undo and redo are carried out. The buttons and
 * the undo interface lead to the same undo manager.
 */
#pragma once

#include "Storyboard.h"

namespace fendral::example {

/// Shows a crop screen as its child, between bars of its own, and offers undo and redo.
class EmbeddedCropViewController : public UIViewController,
                                   public CropViewControllerDelegate,
                                   public TransformDelegate {
public:
    /// The presenter sets these two before the view loads.
    std::optional<UIImage> image;
    // May be left empty; the image is then not passed on.
    std::function<void(const UIImage&)> didGetCroppedImage;

    /// Null without an image.
    std::shared_ptr<CropViewController> cropViewController;
    // Set to the same object as cropViewController, but without keeping it alive.
    Weak<CropToolbarDelegate> toolbarDelegate;

    // Outlets
    UIBarButtonItem* cancelButton = nullptr;
    UIBarButtonItem* doneButton = nullptr;
    UILabel* resolutionLabel = nullptr;
    UIBarButtonItem* undoButton = nullptr;
    UIBarButtonItem* redoButton = nullptr;

    // Uses the outlets without a check, so they must be connected before the view loads.
    void viewDidLoad() override;
    // Must run with `image` already set, since it hands the image to the crop screen.
    void prepare(const StoryboardSegue& segue);

    void undoButtonPressed() { undo(); }
    void redoButtonPressed() { redo(); }
    void cancel() { dismiss(/*animated=*/true); }
    void crop();

    void cropViewControllerDidCrop(CropViewController&, const UIImage& cropped, const Transformation&,
                                   const CropInfo&) override;
    // Leaving the crop screen closes this one too, and no image is handed over.
    void cropViewControllerDidCancel(CropViewController&, const UIImage&) override { cancel(); }
    void cropViewControllerDidBeginResize(CropViewController&) override;
    void cropViewControllerDidEndResize(CropViewController& controller, const UIImage&, const CropInfo&) override;
    void cropViewControllerDidTransformImage(const Transformation& previous, const Transformation& current,
                                             bool userGenerated) override;

    UndoManager& undoManager() override { return undoManager_; }
    // Answered from the history itself, so there is no second flag to keep in step.
    bool isUndoEnabled() override { return undoManager_.canUndo(); }
    bool isRedoEnabled() override { return undoManager_.canRedo(); }
    bool isUndoing() override { return true; }
    bool isRedoing() override { return true; }
    void undo() override { undoManager_.undo(); }
    void redo() override { undoManager_.redo(); }
    void transformState(const std::any& state) override;

private:
    // Belongs to this controller, so the history ends with it.
    UndoManager undoManager_;
};

} // namespace fendral::example
