#pragma once

#include "Platform/Controllers/UIPopoverPresentationController.h"
#include "Platform/Controllers/UIViewController.h"

namespace fendral {

class AlertCard;
struct PopoverPlacement;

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
        /// A popover where it has a source view with room beside it and the device is not a phone; otherwise a sheet
        /// at the bottom edge.
        actionSheet,
        /// A message in the middle of the window.
        alert,
    };

    explicit UIAlertController(Style preferredStyle, std::string title = {}, std::string message = {});

    /// Actions are added before the controller is presented. The one with the cancel style is listed last.
    void addAction(UIAlertAction action) { actions_.push_back(std::move(action)); }
    const std::vector<UIAlertAction>& actions() const { return actions_; }

    /// Null unless this is an action sheet.
    UIPopoverPresentationController* popoverPresentationController() {
        return style_ == Style::actionSheet ? &popover_ : nullptr;
    }

    void loadView() override;
    void viewDidLayoutSubviews() override;
    void viewDidAppear() override;
    bool performEscape() override;

protected:
    void setOnStage(bool isOnStage) override;

private:
    std::optional<PopoverPlacement> placeAsPopover(const CGRect& area);
    const UIAlertAction* cancelAction() const;
    void choose(const UIAlertAction& action);
    void cancel();

    Style style_;
    std::string message_;
    std::vector<UIAlertAction> actions_;
    UIPopoverPresentationController popover_;
    std::shared_ptr<UIView> backdrop_ = std::make_shared<UIView>();
    std::shared_ptr<AlertCard> card_;
    bool isAtBottomEdge_ = false;
};

} // namespace fendral
