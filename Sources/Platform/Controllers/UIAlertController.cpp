/*
 * Builds a card of choices over a dimmed backdrop, places it, and closes it once a choice is made.
 * Each layout pass decides anew between a popover beside the source, a sheet at the bottom edge
 * and a card in the middle, and leaves the outcome in `isAtBottomEdge_`. The stage animation reads
 * that flag and the card's height, so layout has to come before it. A pressed row, Escape and a
 * tap beside a sheet all end in `choose`, which dismisses first and runs the handler second. Rows
 * are built when the view loads, so an action added later gets none.
 */
#include "Platform/Controllers/UIAlertController.h"

#include "Platform/Controllers/AlertCard.h"
#include "Platform/Controllers/PopoverPlacement.h"
#include "Platform/Foundation/UIDevice.h"

namespace fendral {

namespace {

constexpr CGFloat windowMargin = 10;
// The alert and sheet widths are upper limits, cut down in a narrow window; `popoverWidth` is the
// least width that a popover asks for.
constexpr CGFloat alertWidth = 300;
constexpr CGFloat sheetWidth = 420;
constexpr CGFloat popoverWidth = 220;
/// With less room than this a popover would be of no use, and the sheet takes its place.
constexpr CGSize smallestPopover{180, 160};

bool isPhone() {
    return UIDevice::current().userInterfaceIdiom == UIUserInterfaceIdiom::phone;
}

} // namespace

UIAlertController::UIAlertController(Style preferredStyle, std::string title, std::string message)
    : style_(preferredStyle), message_(std::move(message)) {
    setTitle(std::move(title));
    modalPresentationStyle = UIModalPresentationStyle::overFullScreen;
}

void UIAlertController::loadView() {
    card_ = std::make_shared<AlertCard>(isPhone() ? 52 : 44);
    card_->addText(title(), UIFont::systemFont(17, UIFont::Weight::semibold), UIColor::white());
    card_->addText(message_, UIFont::systemFont(14), UIColor::fromWhite(0.8));
    // Every action with the cancel style is left out of the rows, and only the first of them gets
    // the cancel button below.
    for (const UIAlertAction& action : actions_) {
        if (action.style != UIAlertAction::Style::cancel)
            card_->addButton(action.title, weakly([this, action] { choose(action); }));
    }
    if (const UIAlertAction* action = cancelAction())
        card_->setCancelButton(action->title, weakly([this] { cancel(); }));
    // Only a sheet closes on a touch outside; an alert waits for a button or Escape.
    if (style_ == Style::actionSheet)
        backdrop_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(weakly([this] { cancel(); })));

    view()->setBackgroundColor(UIColor::clear());
    view()->addSubview(backdrop_);
    view()->addSubview(card_);
    backdrop_->pinEdgesToSuperview();
}

void UIAlertController::viewDidLayoutSubviews() {
    const CGRect area = view()->bounds().insetBy(windowMargin, windowMargin);
    const auto popover = placeAsPopover(area);
    isAtBottomEdge_ = !popover && style_ == Style::actionSheet;
    backdrop_->setBackgroundColor(UIColor::fromWhite(0, popover ? 0.25 : 0.5));
    if (popover) {
        card_->place(popover->frame, popover->arrowTip);
        return;
    }

    // In a window of 900 by 760 the area runs from 10 to 890 and from 10 to 750. An alert that is
    // 200 high then stands at 300, 280. In a window 320 wide the area leaves 300, so a sheet gets
    // 300 and not 420.
    const CGFloat width = std::min(isAtBottomEdge_ ? sheetWidth : alertWidth, area.width());
    const CGFloat height = card_->fittingHeight(width, area.height());
    const CGFloat top = isAtBottomEdge_ ? area.maxY() - height : std::round(area.midY() - height / 2);
    card_->place({std::round(area.midX() - width / 2), top, width, height});
}

void UIAlertController::viewDidAppear() {
    // A list that is longer than the card says so at once, before anyone scrolls it.
    card_->flashScrollIndicators();
}

std::optional<PopoverPlacement> UIAlertController::placeAsPopover(const CGRect& area) {
    const auto sourceView = popover_.sourceView.lock();
    // An alert always ends here: `popoverPresentationController()` is null for it, so its source
    // view is never set.
    if (isPhone() || !sourceView || !sourceView->window())
        return std::nullopt;

    // After a resize the source may have shrunk under the rectangle that was taken from it.
    const CGRect bounds = sourceView->bounds();
    const CGRect& rect = popover_.sourceRect;
    // Only what hangs over the right and bottom edges is cut. A rectangle from 0 to 100 in a view
    // that is now 80 wide gets a right inset of 20.
    const CGRect remainder = rect.insetBy(
        {.bottom = std::max(0.0, rect.maxY() - bounds.maxY()), .right = std::max(0.0, rect.maxX() - bounds.maxX())});
    const CGRect source = view()->convertFrom(remainder, *sourceView);

    const CGFloat width = std::max(popoverWidth, card_->fittingWidth());
    const auto placeWithin = [&](CGFloat heightLimit, CGSize minimumSize) {
        return PopoverPlacement::find(source, popover_.permittedArrowDirections,
                                      {width, card_->fittingHeight(width, heightLimit)}, minimumSize, area);
    };
    // The first pass looks for a side with the card at its full height. The minimum is lowered for
    // a short card: one that is 120 high asks for 120, not 160, and is not refused for room it has
    // no use for. The second pass measures the card again within the height that was found, with
    // an empty minimum because the room has already been judged.
    const CGFloat fullHeight = card_->fittingHeight(width, HUGE_VAL);
    const auto roomiest =
        placeWithin(fullHeight, {smallestPopover.width, std::min(smallestPopover.height, fullHeight)});
    return roomiest ? placeWithin(roomiest->frame.height(), {}) : std::nullopt;
}

// A sheet stays opaque and slides by its own height, while the other forms fade. Going on stage
// clears the transform in every form, so a card that slid as a sheet is not left shifted after it
// has become a popover.
void UIAlertController::setOnStage(bool isOnStage) {
    backdrop_->setAlpha(isOnStage ? 1 : 0);
    card_->setAlpha(isOnStage || isAtBottomEdge_ ? 1 : 0);
    if (isOnStage)
        card_->setTransform({});
    else if (isAtBottomEdge_)
        card_->setTransform(CGAffineTransform::translation(0, card_->bounds().height()));
}

bool UIAlertController::performEscape() {
    cancel();
    return true;
}

// The pointer leads into `actions_`, so it is good only until an action is added.
const UIAlertAction* UIAlertController::cancelAction() const {
    const auto action = std::ranges::find(actions_, UIAlertAction::Style::cancel, &UIAlertAction::style);
    return action == actions_.end() ? nullptr : &*action;
}

// Without a cancel action an empty one is chosen, which dismisses the alert and runs nothing.
void UIAlertController::cancel() {
    const UIAlertAction* action = cancelAction();
    choose(action ? *action : UIAlertAction{});
}

// `dismiss` clears the presenting controller at once, not after the animation, so a second press
// stops at the check and no handler runs twice.
void UIAlertController::choose(const UIAlertAction& action) {
    // A screen reader can still press a row while the alert is on its way out.
    if (!presentingViewController())
        return;
    dismiss(/*animated=*/true);
    if (action.handler)
        action.handler();
}

} // namespace fendral
