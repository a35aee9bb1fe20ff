/*
 * Starts a crop view in a window and drives it for the tests. The constructor gives the view its
 * recorder first, lays it out in the window, and only then resets it and applies a preset
 * transformation, so that both meet the final size. `settle` ends the start, whereas `straighten`
 * and `resize` return without it.
 */
#include "Fendral/Support/Editor.h"

#include "Fendral/CropView/CropViewBuilder.h"

namespace fendral::test {

Editor::Editor(const EditorOptions& options)
    : presetRatio(options.presetRatio), window(std::make_shared<UIWindow>(options.size)),
      view(std::static_pointer_cast<CropView>(buildCropView(options.image, options.config, options.rotationControl))) {
    const auto* onlyRatio = std::get_if<PresetFixedRatioType::AlwaysUsingOnePresetFixedRatio>(&presetRatio.value);
    const bool hasPreset =
        !std::holds_alternative<PresetTransformationType::None>(options.config.presetTransformationType.value);

    view->initialSetup(recorder, presetRatio);
    // With a preset transformation the lone ratio waits for the callback below, which passes it on
    // with the transformation.
    if (onlyRatio && !hasPreset)
        setRatio(onlyRatio->ratio);

    window->addSubview(view);
    view->pinEdgesToSuperview();
    window->layoutIfNeeded();
    view->resetComponents();
    view->processPresetTransformation([&](const Transformation& transformation) {
        if (onlyRatio)
            view->handlePresetFixedRatio(onlyRatio->ratio, transformation);
    });
    settle();
}

void Editor::straighten(CGFloat degrees) {
    const auto angle = Angle::fromDegrees(degrees);
    const auto control = view->rotationControlView();
    if (!control)
        return view->rotate(angle);

    view->finishPendingOperations();
    control->updateRotationValue(angle);
    control->didUpdateRotationValue(angle);
    control->didFinishRotation();
}

void Editor::resize(CGSize size) {
    view->prepareForViewWillTransition();
    window->resize(size);
    window->layoutIfNeeded();
    wait(0.1);
    view->handleViewWillTransition();
}

} // namespace fendral::test
