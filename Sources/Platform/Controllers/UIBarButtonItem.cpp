#include "Platform/Controllers/UIBarButtonItem.h"

namespace fendral {

namespace {

class BarButton : public UIButton {
    bool wantsBezel() const override { return false; }
};

} // namespace

UIBarButtonItem::UIBarButtonItem(std::string title, std::function<void()> action) : action(std::move(action)) {
    makeButton();
    setTitle(std::move(title));
}

UIBarButtonItem::UIBarButtonItem(SystemItem item, std::function<void()> action) : action(std::move(action)) {
    switch (item) {
    case SystemItem::done:
        makeButton();
        setTitle("Done");
        button_->titleLabel().setFont(UIFont::systemFont(17, UIFont::Weight::semibold));
        break;
    case SystemItem::close: makeImageButton(UIImage::systemNamed("xmark"), "Close"); break;
    case SystemItem::flexibleSpace: break;
    }
}

UIBarButtonItem::UIBarButtonItem(std::optional<UIImage> image, std::string accessibilityLabel,
                                 std::function<void()> action)
    : action(std::move(action)) {
    makeImageButton(std::move(image), std::move(accessibilityLabel));
}

void UIBarButtonItem::setTitle(std::string title) {
    if (button_)
        button_->setTitle(std::move(title));
}

void UIBarButtonItem::makeButton() {
    const auto button = std::make_shared<BarButton>();
    button->titleLabel().setFont(UIFont::systemFont(17));
    button->setContentEdgeInsets({0, 10, 0, 10});
    button->action = weakly([this] {
        if (const auto run = action)
            run();
    });
    view_ = button;
    button_ = button.get();
}

void UIBarButtonItem::makeImageButton(std::optional<UIImage> image, std::string accessibilityLabel) {
    makeButton();
    button_->setImage(std::move(image));
    button_->accessibilityLabel = std::move(accessibilityLabel);
}

} // namespace fendral
