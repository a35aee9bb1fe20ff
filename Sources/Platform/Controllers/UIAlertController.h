#pragma once

#include "Platform/Controllers/UIPopoverPresentationController.h"
#include "Platform/Controllers/UIViewController.h"

namespace fendral {

/// One choice of an alert or an action sheet.
struct UIAlertAction {
    enum class Style { standard, cancel };

    std::string title{};
    Style style = Style::standard;
    /// Runs once the alert has been dismissed, so it may present the next controller.
    std::function<void()> handler{};
};

/// Asks the user to choose an action, and dismisses itself. Escape chooses the cancel action, and so does a touch
/// outside an action sheet.
class UIAlertController : public UIViewController {
public:
    enum class Style {
        /// A popover where it has a source view and the device is not a phone; otherwise a sheet at the bottom edge.
        /// A popover does not list the cancel action.
        actionSheet,
        /// A message in the middle of the window.
        alert,
    };

    explicit UIAlertController(Style preferredStyle, std::string title = {}, std::string message = {});

    const std::string& message() const { return message_; }

    /// Actions are added before the controller is presented.
    void addAction(UIAlertAction action) { actions_.push_back(std::move(action)); }
    const std::vector<UIAlertAction>& actions() const { return actions_; }

    /// Null unless this is an action sheet.
    UIPopoverPresentationController* popoverPresentationController() {
        return style_ == Style::actionSheet ? &popover_ : nullptr;
    }

private:
    Style style_;
    std::string message_;
    std::vector<UIAlertAction> actions_;
    UIPopoverPresentationController popover_;
};

} // namespace fendral
