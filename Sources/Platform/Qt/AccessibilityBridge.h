#pragma once

#include "Platform/Views/UIView.h"

class QAccessibleEvent;
class QWidget;

namespace fendral {

/// Shows screen readers the visible accessibility elements under a view, as the children of the widget that draws it.
class AccessibilityBridge {
public:
    /// Both outlive the bridge, and have the same coordinates.
    AccessibilityBridge(QWidget& widget, UIView& root);
    AccessibilityBridge(const AccessibilityBridge&) = delete;
    AccessibilityBridge& operator=(const AccessibilityBridge&) = delete;
    ~AccessibilityBridge();

    /// Announces the elements that came, went or changed. Does nothing until a screen reader takes an interest.
    void didDrawFrame();

    /// Receives the announcements. At first it passes them to Qt, which drops them unless a screen reader listens.
    std::function<void(QAccessibleEvent*)> postEvent;

private:
    class Container;
    class Element;

    const std::vector<Element*>& elements();
    void refresh();

    QWidget& widget_;
    UIView& root_;
    /// Owned by Qt's cache of interfaces, from which this bridge removes them.
    std::vector<Element*> elements_;
    bool isInUse_ = false;
};

} // namespace fendral
