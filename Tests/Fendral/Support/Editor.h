#pragma once

#include "Fendral/Support/CropChecks.h"
#include "Support/TouchDriver.h"

namespace fendral::test {

/// Notes a crop view's reports by name.
struct CropViewRecorder : CropViewDelegate {
    void cropViewDidBecomeResettable(CropViewProtocol&) override { note("resettable"); }
    void cropViewDidBecomeUnResettable(CropViewProtocol&) override { note("unresettable"); }
    void cropViewDidBeginResize(CropViewProtocol&) override { note("beginResize"); }
    void cropViewDidEndResize(CropViewProtocol&) override { note("endResize"); }
    void cropViewDidBeginCrop(CropViewProtocol&) override { note("beginCrop"); }

    /// The reports since the last call.
    std::vector<std::string> take() { return std::exchange(reports, {}); }

    void note(std::string report) {
        reports.push_back(std::move(report));
        if (onReport)
            onReport();
    }

    std::vector<std::string> reports;
    std::function<void()> onReport;
};

struct EditorOptions {
    UIImage image = patternImage(300, 200);
    CGSize size{400, 600};
    CropViewConfig config{};
    PresetFixedRatioType presetRatio = PresetFixedRatioType::CanUseMultiplePresetFixedRatio{};
    std::shared_ptr<RotationControlViewProtocol> rotationControl{};
};

/// A crop view that fills a window, started the way its controller starts it. Its points are the window's.
struct Editor {
    explicit Editor(const EditorOptions& options = {});

    CGRect box() const { return view->cropAuxiliaryIndicatorView->frame(); }
    CropRegion region() const { return view->getCropInfo().cropRegion; }
    /// The point of the crop box at these shares of its width and height.
    CGPoint inBox(CGFloat x, CGFloat y) const { return box().origin + CGPoint{box().width() * x, box().height() * y}; }

    // None of these waits for what it sets going.
    void dragBy(CGPoint from, CGPoint distance) { touch.drag(from, from + distance); }
    /// As the rotation control would, or by call where there is none.
    void straighten(CGFloat degrees);
    void setRatio(double ratio, bool zoom = true) { view->setFixedRatio(ratio, zoom, presetRatio); }
    /// Takes the 0.1 s that lie between the two calls of a size transition.
    void resize(CGSize size);

    PresetFixedRatioType presetRatio;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<CropView> view;
    std::shared_ptr<CropViewRecorder> recorder = std::make_shared<CropViewRecorder>();
    TouchDriver touch{*window};
};

} // namespace fendral::test
