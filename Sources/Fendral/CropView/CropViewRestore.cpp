// Putting a stored editing state or a preset back, in a view of any size.

#include "Fendral/CropView/CropView.h"

#include "Fendral/Helpers/GeometryHelper.h"

namespace fendral {
namespace {

/// For a length or a zoom. Nothing that an editor produces comes near these limits, and within them nothing overflows.
bool isPlausible(CGFloat value) {
    return value > 1e-6 && value < 1e7;
}

bool isPlausible(const CGRect& rect) {
    return rect.isFinite() && isPlausible(rect.size.width) && isPlausible(rect.size.height);
}

/// The two rectangles may be left zero. A host may have cast any number to a rotation type.
bool isApplicable(const Transformation& transformation) {
    const auto isZeroOrPlausible = [](const CGRect& rect) { return rect == CGRect{} || isPlausible(rect); };
    return imageRotationTypeFromRawValue(rawValue(transformation.rotationType)) && isPlausible(transformation.scale) &&
           (transformation.offset * (1 / transformation.scale)).isFinite() && std::isfinite(transformation.rotation) &&
           isZeroOrPlausible(transformation.maskFrame) && isZeroOrPlausible(transformation.cropWorkbenchViewBounds);
}

} // namespace

Transformation CropView::getTransformInfo(const Transformation& transformation) const {
    if (!isApplicable(transformation) || !isPlausible(transformation.maskFrame))
        return makeTransformation();

    // The crop box grows to fill the content area, and the workbench with it. The zoom stays.
    Transformation rescaled = transformation;
    rescaled.maskFrame = GeometryHelper::getInscribeRect(contentArea_, transformation.maskFrame);
    const CGFloat factor = rescaled.maskFrame.width() / transformation.maskFrame.width();
    rescaled.offset = transformation.offset * factor;
    rescaled.cropWorkbenchViewBounds =
        CGAffineTransform::scale(factor, factor).apply(transformation.cropWorkbenchViewBounds);
    return rescaled;
}

Transformation CropView::getTransformInfo(const CGRect& normalizedInfo) const {
    return transformationShowing(normalizedInfo).value_or(makeTransformation());
}

std::optional<Transformation> CropView::transformationShowing(const CGRect& normalizedInfo) const {
    if (!isLaidOut() || !isPlausible(normalizedInfo) || !isPlausible(getInitialCropBoxRect()))
        return std::nullopt;

    const CGSize image = imageContainer->bounds().size;
    const CGRect part = CGAffineTransform::scale(image.width, image.height).apply(normalizedInfo);
    const CGRect box = GeometryHelper::getInscribeRect(getInitialCropBoxRect(), {{}, quarterTurned(part.size)});
    const CGSize visible = quarterTurned(box.size);

    // Where the zoom limits do not allow for the rectangle, the box stays on its middle.
    const CGFloat scale = std::max(std::min(visible.width / part.width(), cropViewConfig.maximumZoomScale),
                                   cropViewConfig.minimumZoomScale());
    return Transformation{.offset = CGRect::centeredAt(part.mid() * scale, visible).origin,
                          .rotation = degreesToRadians(rawValue(viewModel->rotationType)),
                          .scale = scale,
                          .isManuallyZoomed = scale != 1,
                          .maskFrame = box,
                          .horizontallyFlipped = viewModel->horizontallyFlip,
                          .verticallyFlipped = viewModel->verticallyFlip,
                          .rotationType = viewModel->rotationType};
}

std::optional<Transformation> CropView::fitToThisView(const Transformation& stored) const {
    if (!isLaidOut() || !isApplicable(stored) || !isPlausible(stored.maskFrame) ||
        !isPlausible(stored.initialMaskFrame))
        return std::nullopt;

    // A zoom counts from the initial crop box, so it goes with the share of that box that the crop box takes.
    Transformation fitted = getTransformInfo(stored);
    fitted.initialMaskFrame = initialCropBoxRect(stored.rotationType);
    fitted.scale *= (fitted.maskFrame.width() / fitted.initialMaskFrame.width()) /
                    (stored.maskFrame.width() / stored.initialMaskFrame.width());
    return isApplicable(fitted) ? std::optional(fitted) : std::nullopt;
}

void CropView::transform(const Transformation& record, bool isUpdateRotationControlView) {
    // A report may change what the argument refers to.
    const Transformation transformation = record;
    const auto operation = pending_.enter();
    if (!isLaidOut() || !isApplicable(transformation))
        return;

    skipAnimations();
    viewModel->horizontallyFlip = transformation.horizontallyFlipped;
    viewModel->verticallyFlip = transformation.verticallyFlipped;
    viewModel->rotationType = transformation.rotationType;
    layOutImageContainer();
    // The record's rotation includes its quarter turns.
    const CGFloat straightening = transformation.rotation - degreesToRadians(rawValue(transformation.rotationType));
    viewModel->setRotatingStatus(Angle::fromRadians(std::remainder(straightening, 2 * std::numbers::pi)));

    const CGSize box = (transformation.maskFrame.isEmpty() ? viewModel->cropBoxFrame() : transformation.maskFrame).size;
    const CGRect& storedBounds = transformation.cropWorkbenchViewBounds;
    const CGRect visible{transformation.offset,
                         storedBounds.isEmpty() ? boundingSize(box, getTotalRadians()) : storedBounds.size};
    showCrop(box, visible.mid() * (1 / transformation.scale), transformation.scale);
    isManuallyZoomed_ = transformation.isManuallyZoomed;

    if (isUpdateRotationControlView)
        updateRotationControlValue();
    viewModel->setBetweenOperationStatus();
}

void CropView::applyTransform(const Transformation& record, bool /*isUpdateRotationControlView*/) {
    const Transformation transformation = record;
    const auto operation = pending_.enter();
    // A control that showed another angle than the image would make it jump at the next step.
    if (const auto fitted = fitToThisView(transformation))
        transform(*fitted, /*isUpdateRotationControlView=*/true);
}

void CropView::processPresetTransformation(const std::function<void(const Transformation&)>& completion) {
    const auto operation = pending_.enter();
    // The owner hears of an unusable preset too, for it may have a ratio to apply afterwards.
    std::visit(Overloaded{
                   [](PresetTransformationType::None) {},
                   [&](const PresetTransformationType::PresetInfo& preset) {
                       const auto fitted = fitToThisView(preset.info);
                       if (fitted)
                           transform(*fitted);
                       completion(fitted ? preset.info : makeTransformation());
                   },
                   [&](const PresetTransformationType::PresetNormalizedInfo& preset) {
                       const auto showing = transformationShowing(preset.normalizedInfo);
                       if (showing)
                           transform(*showing);
                       completion(showing.value_or(makeTransformation()));
                   },
               },
               cropViewConfig.presetTransformationType.value);
}

} // namespace fendral
