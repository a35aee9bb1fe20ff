#pragma once

#include "Platform/Views/UIButton.h"

namespace fendral {

/// A button, a view or a space in a navigation bar or a toolbar.
class UIBarButtonItem : public Object {
public:
    enum class SystemItem {
        done,
        close,
        /// Takes an equal share of the room that the other items of a toolbar leave.
        flexibleSpace,
    };

    explicit UIBarButtonItem(std::string title, std::function<void()> action = {});
    explicit UIBarButtonItem(SystemItem item, std::function<void()> action = {});
    /// An image says nothing to a screen reader, so it comes with a label.
    UIBarButtonItem(std::optional<UIImage> image, std::string accessibilityLabel, std::function<void()> action);
    /// The view gets the width that it asks for, and the bar's height.
    explicit UIBarButtonItem(std::shared_ptr<UIView> customView) : view_(std::move(customView)) {}

    /// Only a button has a title.
    void setTitle(std::string title);

    /// What the bar shows; null for a space.
    const std::shared_ptr<UIView>& view() const { return view_; }

    std::function<void()> action;

private:
    void makeButton();
    void makeImageButton(std::optional<UIImage> image, std::string accessibilityLabel);

    std::shared_ptr<UIView> view_;
    UIButton* button_ = nullptr;
};

} // namespace fendral
