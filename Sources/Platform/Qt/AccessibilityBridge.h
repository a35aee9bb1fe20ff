#pragma once

#include "Platform/Views/UIView.h"

#include <qnamespace.h>

class QAccessibleEvent;
class QKeyEvent;
class QPainter;
class QWidget;

namespace fendral {

/// Shows screen readers the visible accessibility elements under a view, as the children of the widget that draws it,
/// in reading order: top to bottom, and along each row from left to right. One element has the focus, which the
/// keyboard moves and presses; a new screen takes it to its first element.
class AccessibilityBridge {
public:
    /// Both outlive the bridge, and have the same coordinates.
    AccessibilityBridge(QWidget& widget, UIView& root);
    AccessibilityBridge(const AccessibilityBridge&) = delete;
    AccessibilityBridge& operator=(const AccessibilityBridge&) = delete;
    ~AccessibilityBridge();

    /// Announces the elements that came, went or changed, and a new screen. Does nothing until a screen reader or the
    /// keyboard takes an interest.
    void didDrawFrame();

    /// Tab and Shift+Tab move the focus, Space and Return press the focused element, and the arrow keys step it when it
    /// is adjustable. While the focus ring is hidden and no screen reader listens, those others only show the ring.
    /// Answers whether the key was used. What the key sets off may delete the widget and this bridge.
    bool handleKey(const QKeyEvent& event);
    /// Tells screen readers which element has the focus, now that the widget has it. Coming by Tab, the first element
    /// takes it, and coming by Shift+Tab the last. Coming otherwise, it wakes the bridge only for a screen reader.
    void widgetDidGainFocus(Qt::FocusReason reason);
    /// A pointer or a finger took over from the keyboard.
    void hideFocusRing();
    /// Around the focused element, while the widget has the focus and the keyboard or a screen reader moved it last.
    void drawFocusRing(QPainter& painter) const;

    /// The view that has the focus, if any.
    std::shared_ptr<UIView> focusedView() const { return focus_.lock(); }

    /// Receives the announcements. At first it passes them to Qt, which drops them unless a screen reader listens, and
    /// tells a screen reader itself where a child came or went.
    std::function<void(QAccessibleEvent*)> postEvent;

private:
    class Container;
    class Element;

    const std::vector<Element*>& elements();
    void refresh();
    void followScreen(UIView* screen, const std::vector<UIView*>& views, UIView* neighbourOfLostFocus);
    Element* elementFor(const UIView* view) const;
    /// Moves the focus by `step` elements; answers false when it would leave a widget that is not a window.
    bool moveFocus(int step);
    void setFocus(UIView* view, bool showsRing);
    void announceFocus();

    QWidget& widget_;
    UIView& root_;
    /// Owned by Qt's cache of interfaces, from which this bridge removes them.
    std::vector<Element*> elements_;
    bool isInUse_ = false;

    Weak<UIView> focus_;
    /// The frontmost modal view, or the root: the screen that the elements belong to.
    Weak<UIView> screen_;
    /// The focus of each screen that a later one covers, to go back to when it is uncovered.
    std::vector<std::pair<Weak<UIView>, Weak<UIView>>> coveredScreens_;
    bool showsFocusRing_ = false;
};

} // namespace fendral
